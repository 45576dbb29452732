/*
 * Collects frame times into fixed-width bins, once for all frames and again for spinning ones, so
 * memory stays constant however long the run.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace app {

void FrameStats::Add(double milliseconds, bool spinning) {
    all_.Add(milliseconds);
    if (spinning) spinning_.Add(milliseconds);
}

void FrameStats::Series::Add(double milliseconds) {
    const double ms = std::max(0.0, milliseconds);
    // Capped before the cast, so very long frames land in the last bin instead of past the array.
    const double bin = std::min(ms / kBinWidth, static_cast<double>(kBins - 1));
    ++bins_[static_cast<std::size_t>(bin)];
    ++count_;
    sum_ += ms;
    max_ = std::max(max_, ms);
}

// The upper edge of the bin holding the sample of rank q x (n - 1), never above the largest.
double FrameStats::Series::Percentile(double q) const {
    // With 100 samples and q 0.95 the rank is 94, the 95th smallest. Needs at least one sample;
    // Summary returns earlier when there are none.
    const auto rank = static_cast<std::uint64_t>(q * static_cast<double>(count_ - 1));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBins; ++i) {
        seen += bins_[i];
        if (seen > rank) return std::min(static_cast<double>(i + 1) * kBinWidth, max_);
    }
    return max_;
}

std::string FrameStats::Series::Summary() const {
    if (count_ == 0) return "none";
    char text[160];
    std::snprintf(text, sizeof text, "n=%llu mean=%.2f p50=%.2f p95=%.2f max=%.2f ms",
                  static_cast<unsigned long long>(count_), sum_ / static_cast<double>(count_),
                  Percentile(0.5), Percentile(0.95), max_);
    return text;
}

}  // namespace app
