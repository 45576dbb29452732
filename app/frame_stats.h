// Frame times as the program measures them (the work of a frame: input, update, drawing,
// without any pacing wait), kept apart for frames in which the slot reels turn.
#pragma once

#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    void Add(double milliseconds, bool spinning);
    // "n=.. mean=.. p50=.. p95=.. max=.. ms" or "none".
    static std::string Summary(std::vector<double> samples);
    std::string AllSummary() const { return Summary(all_); }
    std::string SpinningSummary() const { return Summary(spinning_); }

private:
    std::vector<double> all_;
    std::vector<double> spinning_;
};

}  // namespace app
