/*
 * Tests where generators get their seeds and how a round can be replayed from them. SeedSource
 * hands out seeds from a stream of the process, which is either fixed to a number and repeatable
 * or free and unpredictable, and a thread can bind a stream of its own. A Random made without a
 * seed takes its seed from there, so the order in which generators are created matters. The mode
 * is shared by the whole process, so tests set the one they need first and go back to the free one
 * after fixing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "platform/random.h"
#include "platform/seed_source.h"

namespace {

TEST(SeedSource, NoTwoGeneratorsOfAProcessShareASeed) {
    platform::SeedSource::Unfix();
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 10000; ++i)
        seeds.insert(platform::SeedSource::Next());
    // A set drops duplicates, so its size equals the number of draws only if no seed came twice.
    EXPECT_EQ(seeds.size(), 10000u);
}

TEST(SeedSource, AFixedSourceReplaysEveryDraw) {
    auto draws = [] {
        // Fixing again restarts the stream, which is what makes the second call of this lambda
        // repeat the first.
        platform::SeedSource::Fix(99);
        std::vector<double> out;
        // Each generator adds four numbers, so index 4 is the first draw of the second generator.
        for (int g = 0; g < 3; ++g) {
            platform::Random generator;  // seeded when created, as the model's are
            for (int i = 0; i < 4; ++i)
                out.push_back(generator.NextDouble());
        }
        return out;
    };
    const auto first = draws();
    EXPECT_EQ(first, draws());
    // Generators created back to back (the same millisecond) still differ.
    EXPECT_NE(first[0], first[4]);
    platform::SeedSource::Unfix();
}

TEST(SeedSource, ABoundThreadStreamDoesNotDependOnOtherThreads) {
    auto seedsOnThread = [](std::uint64_t seed) {
        std::vector<std::uint64_t> out;
        std::thread worker([&] {
            // The binding belongs to the thread that makes it, so it has to happen inside the
            // worker.
            platform::SeedSource::BindThread(seed);
            for (int i = 0; i < 5; ++i)
                out.push_back(platform::SeedSource::Next());
            platform::SeedSource::UnbindThread();
        });
        worker.join();
        return out;
    };
    const auto alone = seedsOnThread(7);
    for (int i = 0; i < 100; ++i)
        platform::SeedSource::Next();  // the process stream moves on
    EXPECT_EQ(alone, seedsOnThread(7));
    EXPECT_NE(alone, seedsOnThread(8));
}

// SplitMix64 undone: what a seed's reader could work out from it.
std::uint64_t UndoSplitMix64(std::uint64_t y) {
    // Undoes v = x ^ (x >> k). The top k bits of v are already right, and each pass settles k
    // more: for k = 31 that is 31, 62, then all 64, within the three passes made.
    const auto unshift = [](std::uint64_t v, int k) {
        std::uint64_t x = v;
        for (int i = 0; i < 64 / k + 1; ++i)
            x = v ^ (x >> k);
        return x;
    };
    // Finds the inverse modulo 2^64, which exists only for odd m. An odd number is its own inverse
    // in the lowest three bits, so the steps give 6, 12, 24, 48 and then more than 64 correct
    // bits.
    const auto inverse = [](std::uint64_t m) {
        std::uint64_t inv = m;  // Newton's steps double the correct low bits each time
        for (int i = 0; i < 6; ++i)
            inv *= 2 - m * inv;
        return inv;
    };
    // The steps are undone last one first, and the final subtraction takes off the increment,
    // leaving the input that produced y.
    std::uint64_t x = unshift(y, 31) * inverse(0x94D049BB133111EBULL);
    x = unshift(x, 27) * inverse(0xBF58476D1CE4E5B9ULL);
    return unshift(x, 30) - 0x9E3779B97F4A7C15ULL;
}

TEST(SeedSource, AFreeSeedDoesNotGiveAwayTheNextOne) {
    // The stream steps by one odd constant: from a seed of a plain stream the next follows.
    const auto guessed = [](int pairs) {
        int right = 0;
        for (int i = 0; i < pairs; ++i) {
            const std::uint64_t seed = platform::SeedSource::Next();
            const std::uint64_t guess =
                platform::SplitMix64(UndoSplitMix64(seed) + 0x9E3779B97F4A7C15ULL);
            // Each pair uses up two seeds: one to guess from and one to check the guess against.
            right += platform::SeedSource::Next() == guess ? 1 : 0;
        }
        return right;
    };
    platform::SeedSource::Fix(5);
    EXPECT_TRUE(platform::SeedSource::Replays());
    EXPECT_EQ(guessed(100), 100) << "a fixed source is the plain stream: that is its point";
    platform::SeedSource::Unfix();
    EXPECT_FALSE(platform::SeedSource::Replays());
    EXPECT_EQ(guessed(100), 0);
}

TEST(Random, ARoundKeepsTheStateItStartedFromAndNothingOfTheNext) {
    const auto draws = [](platform::Random& generator) {
        std::vector<std::uint64_t> out;
        for (int i = 0; i < 6; ++i)
            out.push_back(generator.NextU64());
        return out;
    };
    // A fixed source: the stream goes on as it would without rounds, so a seed replays a run.
    platform::SeedSource::Fix(11);
    platform::Random plain;
    // A copy has the same state, so under a fixed source StartRound must report that state and
    // leave the draws unchanged.
    platform::Random rounds = plain;
    EXPECT_EQ(rounds.StartRound(), plain.GetState());
    EXPECT_EQ(draws(rounds), draws(plain));

    // A free source: every round starts from a fresh state, which replays that round alone.
    platform::SeedSource::Unfix();
    platform::Random generator;
    const platform::Random::State first = generator.StartRound();
    const std::vector<std::uint64_t> firstDraws = draws(generator);
    // The seed given here does not matter, since SetState replaces the state it leads to.
    platform::Random replayed(0);
    replayed.SetState(first);
    EXPECT_EQ(draws(replayed), firstDraws);
    const std::vector<std::uint64_t> after = draws(replayed);  // what the kept state leads to
    generator.StartRound();
    EXPECT_NE(draws(generator), after) << "the next round must not follow from the kept state";
}

TEST(SeedSource, ARecordOfARoundsSeedsReplaysItsGeneratorsExactly) {
    platform::SeedSource::Unfix();
    std::vector<double> played;
    std::vector<std::uint64_t> seeds;
    {
        // The record has to be alive while the generators are created, and its seeds are taken out
        // before it ends.
        platform::SeedRecord record;
        for (int g = 0; g < 2; ++g) {
            platform::Random generator;
            played.push_back(generator.NextDouble());
        }
        seeds = record.Seeds();
    }
    // Guards the indexing of `seeds` in the table below.
    ASSERT_EQ(seeds.size(), 2u);
    struct Case {
        const char* name;
        std::vector<std::uint64_t> given;
        int generators;
        bool exactly;
    };
    const Case cases[] = {
        {"the seeds the round took", seeds, 2, true},
        {"one seed too few", {seeds[0]}, 2, false},
        {"one seed too many", {seeds[0], seeds[1], 7}, 2, false},
    };
    for (const Case& c : cases) {
        // Lives for one case, so each case starts its replay from the first seed given.
        platform::SeedReplay replay(c.given);
        std::vector<double> again;
        for (int g = 0; g < c.generators; ++g) {
            platform::Random generator;
            again.push_back(generator.NextDouble());
        }
        EXPECT_EQ(replay.TookExactly(), c.exactly) << c.name;
        EXPECT_EQ(again[0], played[0]) << c.name;
        // With one seed too few, the second generator had none to replay, so its draw is not
        // compared.
        if (c.given.size() >= 2) {
            EXPECT_EQ(again[1], played[1]) << c.name;
        }
    }
}

TEST(Random, RangesExcludeTheUpperBound) {
    struct Case {
        std::int32_t a, b;
    };
    // Includes a range that crosses zero and {0, 1}, where 0 is the sole possible result.
    const Case cases[] = {{0, 3}, {20, 39}, {-5, 5}, {0, 1}, {1, 49}};
    platform::Random generator(42);
    for (const auto& c : cases) {
        std::set<std::int32_t> seen;
        for (int i = 0; i < 20000; ++i) {
            const std::int32_t v = generator.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        // Together with the bounds checked above, this count means that every value in the range
        // came up. The widest range has 48 values, so 20000 draws leave practically no chance of
        // missing one.
        EXPECT_EQ(static_cast<std::int32_t>(seen.size()), c.b - c.a) << c.a << ".." << c.b;
    }
    // An empty range gives back its bound.
    EXPECT_EQ(generator.Range(0, 0), 0);
    EXPECT_EQ(generator.Range(5, 5), 5);
}

TEST(Random, RealsAreUniformInTheHalfOpenUnitInterval) {
    platform::Random generator(7);
    constexpr int kDraws = 200000;
    double sum = 0;
    int below = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double x = generator.NextDouble();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        sum += x;
        below += x < 0.25 ? 1 : 0;
    }
    // Mean 1/2 with SD sqrt(1/12); share below 1/4 with SD sqrt(p(1-p)/n). Five standard errors.
    EXPECT_NEAR(sum / kDraws, 0.5, 5 * std::sqrt(1.0 / 12 / kDraws));
    // The slack is about 0.0048 here and about 0.0032 for the mean. The seed is fixed, so the
    // outcome is the same on each run.
    EXPECT_NEAR(static_cast<double>(below) / kDraws, 0.25, 5 * std::sqrt(0.25 * 0.75 / kDraws));
}

}  // namespace
