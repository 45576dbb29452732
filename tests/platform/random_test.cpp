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
    EXPECT_EQ(seeds.size(), 10000u);
}

TEST(SeedSource, AFixedSourceReplaysEveryDraw) {
    auto draws = [] {
        platform::SeedSource::Fix(99);
        std::vector<double> out;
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

TEST(Random, RangesExcludeTheUpperBound) {
    struct Case {
        std::int32_t a, b;
    };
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
        EXPECT_EQ(static_cast<std::int32_t>(seen.size()), c.b - c.a) << c.a << ".." << c.b;
    }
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
    EXPECT_NEAR(static_cast<double>(below) / kDraws, 0.25, 5 * std::sqrt(0.25 * 0.75 / kDraws));
}

}  // namespace
