/*
 * Feeds hand-picked payouts to RoundStats and checks its counts, sums and buckets, then what
 * Summarize derives from them, against figures reached another way. A RoundStats is built for one
 * bet, takes one payout per Add and absorbs another's rounds through Merge. The last test turns to
 * how a run is divided: shares of rounds, checkpoints and worker seeds.
 */
#include "tools/sim/round_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/sim/simulation.h"
#include "tools/sim/tally.h"

namespace {

using sim::RoundStats;

// Twelve rounds at a bet of 10, one or more in every bucket.
const std::vector<std::int64_t> kPaid = {0, 0, 5, 10, 15, 20, 50, 100, 500, 1000, 0, 30};

TEST(RoundStats, FiguresOfAHandMadeSequence) {
    RoundStats stats(10);
    for (const std::int64_t paid : kPaid)
        stats.Add(paid);
    EXPECT_EQ(stats.Rounds(), 12u);
    EXPECT_EQ(stats.Staked(), 120);
    EXPECT_EQ(stats.Paid(), 1730);
    EXPECT_EQ(stats.Hits(), 9u);
    EXPECT_EQ(stats.MaxWin(), 1000);
    // At a bet of 10 the second bucket holds the win below the bet (5), the third 10 and 15, the
    // fourth 20 and 30, and the last the win of 100 bets (1000).
    const std::array<std::uint64_t, sim::kBuckets> buckets = {3, 1, 2, 2, 1, 1, 1, 1};
    EXPECT_EQ(stats.Buckets(), buckets);
    const std::array<std::int64_t, sim::kBuckets> paid = {0, 5, 25, 50, 50, 100, 500, 1000};
    EXPECT_EQ(stats.BucketPaid(), paid);

    // Two passes over the returns in bets: the mean, then the squared deviations from it.
    double mean = 0.0;
    for (const std::int64_t p : kPaid)
        mean += static_cast<double>(p) / 10.0;
    mean /= 12.0;
    double squares = 0.0;
    for (const std::int64_t p : kPaid)
        squares += (static_cast<double>(p) / 10.0 - mean) * (static_cast<double>(p) / 10.0 - mean);
    // Divides by n - 1 = 11, not 12: the expected spread is that of a sample.
    const double sd = std::sqrt(squares / 11.0);

    const sim::Summary s = sim::Summarize(stats);
    EXPECT_DOUBLE_EQ(s.rtp, 1730.0 / 120.0);
    // Paid over staked equals the mean return because each round has the same bet: 1730 / 120 and
    // 173 / 12 are both 14.4167.
    EXPECT_DOUBLE_EQ(s.rtp, mean);
    EXPECT_DOUBLE_EQ(s.hitRate, 0.75);
    EXPECT_NEAR(s.sd, sd, 1e-12);
    EXPECT_NEAR(s.sd, 30.3726, 1e-4);  // worked out by hand
    EXPECT_NEAR(s.rtpCi95, 1.96 * sd / std::sqrt(12.0), 1e-12);
    EXPECT_NEAR(s.volatility, 1.96 * sd, 1e-12);
}

TEST(RoundStats, BucketEdgesBelongToTheBucketAbove) {
    // With a bet of 50 the edges lie at 1, 2, 5, 10, 50 and 100 bets, so 249 credits stay in
    // bucket 3 and 250 open bucket 4. Bucket 1 starts at a single credit, and the last one has no
    // upper edge.
    const struct {
        std::int64_t paid;
        std::size_t bucket;
    } cases[] = {{0, 0},    {1, 1},    {49, 1},   {50, 2},   {99, 2},
                 {100, 3},  {249, 3},  {250, 4},  {499, 4},  {500, 5},
                 {2499, 5}, {2500, 6}, {4999, 6}, {5000, 7}, {1'000'000, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(sim::BucketOf(c.paid, 50), c.bucket) << c.paid;
}

// Merging is exact, so any split of the rounds over workers adds up to the same figures.
TEST(RoundStats, MergedPartsEqualTheWhole) {
    RoundStats whole(10), first(10), second(10);
    for (std::size_t i = 0; i < kPaid.size(); ++i) {
        whole.Add(kPaid[i]);
        (i < 5 ? first : second).Add(kPaid[i]);
    }
    // The largest win, 1000, is in the second part, so the merge has to carry the maximum over as
    // well as add the sums.
    first.Merge(second);
    EXPECT_EQ(first.Rounds(), whole.Rounds());
    EXPECT_EQ(first.Paid(), whole.Paid());
    EXPECT_TRUE(first.PaidSquares() == whole.PaidSquares());
    EXPECT_EQ(first.Buckets(), whole.Buckets());
    EXPECT_EQ(first.MaxWin(), whole.MaxWin());
    EXPECT_EQ(sim::Summarize(first).sd, sim::Summarize(whole).sd);
}

TEST(RoundStats, FewRoundsGiveNoSpread) {
    RoundStats none(50), one(50);
    one.Add(100);
    // With nothing staked the return reads 0 instead of 0 / 0; with one round n - 1 is 0, so the
    // spread reads 0 too.
    EXPECT_EQ(sim::Summarize(none).rtp, 0.0);
    EXPECT_EQ(sim::Summarize(one).rtp, 2.0);
    EXPECT_EQ(sim::Summarize(one).sd, 0.0);
}

// Squares of big wins over many rounds pass 64 bits; the sums stay exact.
TEST(RoundStats, HugeSumsStayExact) {
    RoundStats stats(1000);
    // 200000 wins, each 10^14 when squared, add up to 2 x 10^19, past the 1.8 x 10^19 that an
    // unsigned 64-bit integer holds.
    for (int i = 0; i < 400000; ++i)
        stats.Add(i % 2 == 0 ? 10'000'000 : 0);
    const sim::Summary s = sim::Summarize(stats);
    EXPECT_DOUBLE_EQ(s.rtp, 5000.0);
    // Half the rounds 10000 bets, half 0: SD 5000 x sqrt(n / (n - 1)).
    EXPECT_NEAR(s.sd, 5000.0 * std::sqrt(400000.0 / 399999.0), 1e-6);
}

TEST(WorkSplit, EqualSharesAndRisingCheckpoints) {
    const auto shares = sim::SplitRounds(1000003, 4);
    // 1000003 is 4 x 250000 + 3, so the first three shares take one extra round each and none is
    // lost.
    EXPECT_EQ(shares, (std::vector<std::uint64_t>{250001, 250001, 250001, 250000}));
    for (const std::uint64_t rounds : {1ULL, 7ULL, 100ULL, 12345ULL, 100000000ULL}) {
        const auto schedule = sim::CheckpointSchedule(rounds);
        ASSERT_FALSE(schedule.empty());
        EXPECT_EQ(schedule.back(), rounds);
        for (std::size_t i = 1; i < schedule.size(); ++i)
            EXPECT_LT(schedule[i - 1], schedule[i]);
        EXPECT_LE(schedule.size(), 49u);
    }
    EXPECT_NE(sim::WorkerSeed(1, 0), sim::WorkerSeed(1, 1));
    EXPECT_NE(sim::WorkerSeed(1, 0), sim::WorkerSeed(2, 0));
}

}  // namespace
