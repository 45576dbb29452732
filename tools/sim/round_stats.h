// What a run of rounds adds up to: exact integer sums of the credits paid (and of their
// squares), so that sums from several workers merge without rounding and a par sheet follows
// from them alone.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sim {

__extension__ typedef unsigned __int128 Uint128;

// Win distribution in multiples of the bet: 0, below 1x, [1, 2), [2, 5), [5, 10), [10, 50),
// [50, 100), 100x and more.
inline constexpr std::size_t kBuckets = 8;
inline constexpr std::array<std::string_view, kBuckets> kBucketLabels = {
    "0", "below 1x", "1-2x", "2-5x", "5-10x", "10-50x", "50-100x", "100x+"};
std::size_t BucketOf(std::int64_t paid, std::int64_t bet);

// Every round stakes the same bet.
class RoundStats {
public:
    explicit RoundStats(std::int64_t bet = 1) : bet_(bet) {}

    void Add(std::int64_t paid) {
        ++rounds_;
        paid_ += paid;
        const auto magnitude = static_cast<std::uint64_t>(paid < 0 ? -paid : paid);
        paidSquares_ += static_cast<Uint128>(magnitude) * magnitude;
        const auto x = static_cast<double>(paid);  // the higher powers only feed error estimates
        paidCubes_ += x * x * x;
        paidFourths_ += (x * x) * (x * x);
        hits_ += paid > 0 ? 1 : 0;
        maxWin_ = paid > maxWin_ ? paid : maxWin_;
        const std::size_t bucket = BucketOf(paid, bet_);
        ++buckets_[bucket];
        bucketPaid_[bucket] += paid;
    }
    void Merge(const RoundStats& other);

    std::int64_t Bet() const { return bet_; }
    std::uint64_t Rounds() const { return rounds_; }
    std::int64_t Staked() const { return static_cast<std::int64_t>(rounds_) * bet_; }
    std::int64_t Paid() const { return paid_; }
    Uint128 PaidSquares() const { return paidSquares_; }
    double PaidCubes() const { return paidCubes_; }
    double PaidFourths() const { return paidFourths_; }
    std::uint64_t Hits() const { return hits_; }
    std::int64_t MaxWin() const { return maxWin_; }
    const std::array<std::uint64_t, kBuckets>& Buckets() const { return buckets_; }
    const std::array<std::int64_t, kBuckets>& BucketPaid() const { return bucketPaid_; }

private:
    std::int64_t bet_;
    std::uint64_t rounds_ = 0;
    std::int64_t paid_ = 0;
    Uint128 paidSquares_ = 0;
    double paidCubes_ = 0.0;
    double paidFourths_ = 0.0;
    std::uint64_t hits_ = 0;
    std::int64_t maxWin_ = 0;
    std::array<std::uint64_t, kBuckets> buckets_{};
    std::array<std::int64_t, kBuckets> bucketPaid_{};
};

// The par-sheet figures. Returns are in bets per round; the RTP is the mean return.
struct Summary {
    std::uint64_t rounds = 0;
    double rtp = 0.0;
    double rtpCi95 = 0.0;  // half-width of the 95 % confidence interval of the RTP
    double hitRate = 0.0;
    double sd = 0.0;          // sample standard deviation of one round's return, in bets
    double volatility = 0.0;  // 1.96 x sd
};

// From the sums alone, so a checkpoint of the sums gives the same figures as a full tally.
Summary Summarize(std::uint64_t rounds, std::int64_t paid, Uint128 paidSquares, std::uint64_t hits,
                  std::int64_t bet);
inline Summary Summarize(const RoundStats& stats) {
    return Summarize(stats.Rounds(), stats.Paid(), stats.PaidSquares(), stats.Hits(), stats.Bet());
}

// The standard error of the run's SD per round (in bets), from the run's own second and fourth
// moments about the mean: sqrt((m4 - m2^2) / n) / (2 sd), for many rounds. 0 without spread.
double SdStandardError(const RoundStats& stats);

}  // namespace sim
