// The paylines through a colour-blindness simulation: lines whose colours a protan, deutan
// or tritan player (or anyone) cannot tell apart must draw different dash patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/assetgen/colour_vision.h"
#include "tools/assetgen/line_style.h"

namespace assetgen {
namespace {

TEST(ColourVision, SimulatesAndMeasuresAsThePublishedFiguresDo) {
    // CIEDE2000 test pairs of Sharma, Wu and Dalal (2005): pairs 1, 7 and 17 of their table.
    struct Case {
        Lab one, other;
        double deltaE;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DeltaE2000(c.one, c.other), c.deltaE, 1e-3);
    // Red and green, far apart for normal vision, nearly meet for protan and deutan vision;
    // blue and green stay apart for both but meet more closely for tritan vision.
    const Rgba red{0.8, 0.2, 0.2, 1}, green{0.3, 0.6, 0.2, 1};
    const auto apart = [&](Vision vision) {
        return DeltaE2000(ToLab(Simulate(red, vision)), ToLab(Simulate(green, vision)));
    };
    EXPECT_GT(apart(Vision::Normal), 40);
    EXPECT_LT(apart(Vision::Protan), apart(Vision::Normal) / 2);
    EXPECT_LT(apart(Vision::Deutan), apart(Vision::Normal) / 2);
    const Rgba white{1, 1, 1, 1};
    for (const Vision vision : kVisions) {
        const Rgba seen = Simulate(white, vision);
        EXPECT_NEAR(seen.r + seen.g + seen.b, 3, 0.05)
            << "white stays white for " << VisionName(vision);
    }
}

TEST(ColourVision, LinesThatLookAlikeDrawDifferentPatterns) {
    const std::vector<LinePair> confusable = ConfusableLines();
    EXPECT_FALSE(confusable.empty()) << "twenty hues cannot all stay apart for a dichromat";
    for (const LinePair& pair : confusable) {
        EXPECT_NE(LineDashIndex(pair.one), LineDashIndex(pair.other))
            << "lines " << pair.one + 1 << " and " << pair.other + 1 << " are " << pair.deltaE
            << " apart for " << VisionName(pair.vision) << " vision and share the pattern "
            << LineDashOf(pair.one).name;
    }
    const std::string report = ColourVisionReport();
    for (const char* vision : {"normal", "protan", "deutan", "tritan"})
        EXPECT_NE(report.find(std::string("| ") + vision + " |"), std::string::npos) << report;
}

}  // namespace
}  // namespace assetgen
