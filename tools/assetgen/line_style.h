// How the 20 paylines tell themselves apart: a colour each, a dash pattern each (so that lines
// whose colours a colour-blind player cannot tell apart still differ), and their number drawn
// on the path. The report checks the colours with a colour-blindness simulation.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/color.h"
#include "tools/assetgen/colour_vision.h"

namespace assetgen {

inline constexpr int kPaylines = 20;
// Two line colours closer than this (CIEDE2000) for any vision are taken as confusable.
inline constexpr double kConfusableBelow = 10.0;

Rgba LineColor(int line);

// The pattern of a line's stroke, as lengths of dash and gap in picture pixels (empty:
// solid), and a short name of it for the report.
struct LineDash {
    std::vector<double> lengths;
    const char* name;
};
LineDash LineDashOf(int line);
int LineDashIndex(int line);  // which of the patterns

// One pair of lines and how close their colours come, for the vision they come closest in.
struct LinePair {
    int one = 0, other = 0;
    Vision vision = Vision::Normal;
    double deltaE = 0;
};
// Every pair closer than kConfusableBelow, closest first.
std::vector<LinePair> ConfusableLines();
// The report in Markdown: the closest pair for each vision, and each confusable pair with
// its two patterns.
std::string ColourVisionReport();

}  // namespace assetgen
