// Frame times as the program measures them (the work of a frame: input, update, drawing,
// without any pacing wait), kept apart for frames in which the slot reels turn. Held as
// fixed histograms, so a day of play in a window costs no more memory than a minute.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace app {

class FrameStats {
public:
    void Add(double milliseconds, bool spinning);
    // "n=.. mean=.. p50=.. p95=.. max=.. ms" or "none"; percentiles to 0.05 ms.
    std::string AllSummary() const { return all_.Summary(); }
    std::string SpinningSummary() const { return spinning_.Summary(); }

private:
    class Series {
    public:
        void Add(double milliseconds);
        std::string Summary() const;

    private:
        static constexpr double kBinWidth = 0.05;   // ms
        static constexpr std::size_t kBins = 4000;  // up to 200 ms; longer frames share the last
        double Percentile(double q) const;

        std::uint64_t count_ = 0;
        double sum_ = 0;
        double max_ = 0;
        std::array<std::uint64_t, kBins> bins_{};
    };

    Series all_;
    Series spinning_;
};

}  // namespace app
