/*
 * Sorts payouts into win buckets, adds up tallies and derives a run's return, hit rate, spread and
 * error margins. RoundStats::Add files each payout through BucketOf, Merge folds one tally into
 * another, and Summarize and SdStandardError only read the totals. The sums stay in credits and
 * are divided by the bet at the end, so tallies that are merged must share one bet; Merge does not
 * check it.
 */
#include "tools/sim/round_stats.h"

#include <cmath>
#include <limits>

namespace sim {

// With a bet of 50, a payout of 250 is not below 100 or 250 but is below 500, so i is 2 and the
// bucket is 4, "5-10x".
std::size_t BucketOf(std::int64_t paid, std::int64_t bet) {
    if (paid <= 0) return 0;
    if (paid < bet) return 1;
    constexpr std::int64_t kUpper[] = {2, 5, 10, 50, 100};
    for (std::size_t i = 0; i < 5; ++i) {
        if (paid < kUpper[i] * bet) return 2 + i;
    }
    return kBuckets - 1;
}

void RoundStats::Merge(const RoundStats& other) {
    rounds_ += other.rounds_;
    paid_ += other.paid_;
    paidSquares_ += other.paidSquares_;
    paidCubes_ += other.paidCubes_;
    paidFourths_ += other.paidFourths_;
    hits_ += other.hits_;
    maxWin_ = other.maxWin_ > maxWin_ ? other.maxWin_ : maxWin_;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        buckets_[i] += other.buckets_[i];
        bucketPaid_[i] += other.bucketPaid_[i];
    }
}

Summary Summarize(std::uint64_t rounds, std::int64_t paid, Uint128 paidSquares, std::uint64_t hits,
                  std::int64_t bet) {
    Summary s;
    s.rounds = rounds;
    if (rounds == 0 || bet <= 0) return s;
    const auto n = static_cast<long double>(rounds);
    const auto b = static_cast<long double>(bet);
    s.rtp = static_cast<double>(static_cast<long double>(paid) / (n * b));
    s.hitRate = static_cast<double>(static_cast<long double>(hits) / n);
    if (rounds < 2) return s;
    // n * sum(p^2) - (sum p)^2, exact while it fits (it does for any run this tool can make);
    // the long double form is the fallback.
    long double spread;
    const Uint128 max128 = ~static_cast<Uint128>(0);
    const auto absPaid = static_cast<Uint128>(paid < 0 ? -paid : paid);
    // Dividing the maximum tests both products for overflow without computing them, and the zero
    // test keeps absPaid from being a divisor of 0.
    if (paidSquares <= max128 / rounds && (absPaid == 0 || absPaid <= max128 / absPaid)) {
        spread = static_cast<long double>(paidSquares * rounds - absPaid * absPaid);
    } else {
        const long double mean = static_cast<long double>(paid) / n;
        spread = (static_cast<long double>(paidSquares) - n * mean * mean) * n;
    }
    // Payouts of 0 and 100 at bet 50 give a spread of 2 * 10000 - 10000 = 10000, a variance of
    // 5000 and an SD of about 1.41 bets.
    const long double variance = spread / (n * (n - 1.0L));
    s.sd = static_cast<double>(std::sqrt(variance > 0 ? variance : 0.0L) / b);
    s.rtpCi95 = 1.96 * s.sd / std::sqrt(static_cast<double>(rounds));
    s.volatility = 1.96 * s.sd;
    return s;
}

double SdStandardError(const RoundStats& stats) {
    if (stats.Rounds() < 2 || stats.Bet() <= 0) return 0.0;
    const auto n = static_cast<long double>(stats.Rounds());
    const auto b = static_cast<long double>(stats.Bet());
    const long double m1 = static_cast<long double>(stats.Paid()) / n / b;
    const long double m2 = static_cast<long double>(stats.PaidSquares()) / n / (b * b);
    const long double m3 = static_cast<long double>(stats.PaidCubes()) / n / (b * b * b);
    const long double m4 = static_cast<long double>(stats.PaidFourths()) / n / (b * b * b * b);
    const long double mu2 = m2 - m1 * m1;
    const long double mu4 = m4 - 4 * m1 * m3 + 6 * m1 * m1 * m2 - 3 * m1 * m1 * m1 * m1;
    // The negated comparisons also turn away NaN, which a plain "<=" would let through.
    if (!(mu2 > 0) || !(mu4 > mu2 * mu2)) return 0.0;
    return static_cast<double>(std::sqrt((mu4 - mu2 * mu2) / n) / (2 * std::sqrt(mu2)));
}

}  // namespace sim
