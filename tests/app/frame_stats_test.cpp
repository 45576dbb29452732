#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, SummarisesFrameTimesToABinAndKeepsSpinningFramesApart) {
    app::FrameStats stats;
    EXPECT_EQ(stats.AllSummary(), "none");
    for (int i = 1; i <= 100; ++i)
        stats.Add(i * 0.1, i > 50);  // 0.1 .. 10.0 ms
    stats.Add(450.0, false);         // past the last bin
    // A percentile is the upper edge of its sample's 0.05 ms bin: 5.1 ms reads 5.15.
    EXPECT_EQ(stats.AllSummary(), "n=101 mean=9.46 p50=5.15 p95=9.65 max=450.00 ms");
    EXPECT_EQ(stats.SpinningSummary(), "n=50 mean=7.55 p50=7.55 p95=9.75 max=10.00 ms");
}

}  // namespace
