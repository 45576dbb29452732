#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace app {

void FrameStats::Add(double milliseconds, bool spinning) {
    all_.push_back(milliseconds);
    if (spinning) spinning_.push_back(milliseconds);
}

std::string FrameStats::Summary(std::vector<double> samples) {
    if (samples.empty()) return "none";
    std::sort(samples.begin(), samples.end());
    const auto at = [&samples](double q) {
        return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    const double mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    char text[160];
    std::snprintf(text, sizeof text, "n=%zu mean=%.2f p50=%.2f p95=%.2f max=%.2f ms",
                  samples.size(), mean, at(0.5), at(0.95), samples.back());
    return text;
}

}  // namespace app
