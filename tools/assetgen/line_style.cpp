#include "tools/assetgen/line_style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

// Solid, long dashes, short dashes, dots (a round cap on a dash of 1), dash-dot and
// dash-dot-dot: told apart on a still picture at a glance.
const std::array<LineDash, 6>& Dashes() {
    static const std::array<LineDash, 6> dashes{{
        {{}, "solid"},
        {{48, 18}, "long dash"},
        {{18, 14}, "short dash"},
        {{1, 17}, "dots"},
        {{36, 14, 1, 14}, "dash-dot"},
        {{36, 12, 1, 12, 1, 12}, "dash-dot-dot"},
    }};
    return dashes;
}

// Which pattern each line draws with: chosen so that every two lines whose colours come
// closer than kConfusableBelow for some vision draw different ones (the generator test
// checks this against the simulation).
constexpr std::array<int, kPaylines> kLineDash{0, 2, 2, 3, 3, 2, 0, 3, 1, 4,
                                               1, 4, 0, 3, 1, 4, 2, 5, 0, 5};

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

// Hues a golden-ratio step apart, so that any two lines, and neighbours above all, differ.
Rgba LineColor(int line) {
    const double hue = std::fmod(line * 0.381966, 1.0);
    return FromHsv(hue, line % 2 == 0 ? 0.85 : 0.62, 1.0);
}

int LineDashIndex(int line) {
    return kLineDash[static_cast<std::size_t>(line % kPaylines)];
}

LineDash LineDashOf(int line) {
    return Dashes()[static_cast<std::size_t>(LineDashIndex(line))];
}

std::vector<LinePair> ConfusableLines() {
    std::vector<LinePair> pairs;
    for (int one = 0; one < kPaylines; ++one) {
        for (int other = one + 1; other < kPaylines; ++other) {
            LinePair closest{one, other, Vision::Normal, 1e9};
            for (const Vision vision : kVisions) {
                const double d = DeltaE2000(ToLab(Simulate(LineColor(one), vision)),
                                            ToLab(Simulate(LineColor(other), vision)));
                if (d < closest.deltaE) {
                    closest.vision = vision;
                    closest.deltaE = d;
                }
            }
            if (closest.deltaE < kConfusableBelow) pairs.push_back(closest);
        }
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const LinePair& a, const LinePair& b) { return a.deltaE < b.deltaE; });
    return pairs;
}

std::string ColourVisionReport() {
    std::string out = "| vision | closest pair of lines | CIEDE2000 | pairs below " +
                      Fixed(kConfusableBelow) + " |\n|---|---|---|---|\n";
    for (const Vision vision : kVisions) {
        LinePair closest{0, 0, vision, 1e9};
        int below = 0;
        for (int one = 0; one < kPaylines; ++one) {
            for (int other = one + 1; other < kPaylines; ++other) {
                const double d = DeltaE2000(ToLab(Simulate(LineColor(one), vision)),
                                            ToLab(Simulate(LineColor(other), vision)));
                if (d < kConfusableBelow) ++below;
                if (d < closest.deltaE) closest = {one, other, vision, d};
            }
        }
        out += "| " + std::string(VisionName(vision)) + " | " + std::to_string(closest.one + 1) +
               " and " + std::to_string(closest.other + 1) + " | " + Fixed(closest.deltaE) + " | " +
               std::to_string(below) + " |\n";
    }
    out += "\n| lines | closest for | CIEDE2000 | patterns |\n|---|---|---|---|\n";
    for (const LinePair& pair : ConfusableLines()) {
        out += "| " + std::to_string(pair.one + 1) + " and " + std::to_string(pair.other + 1) +
               " | " + std::string(VisionName(pair.vision)) + " | " + Fixed(pair.deltaE) + " | " +
               LineDashOf(pair.one).name + " / " + LineDashOf(pair.other).name + " |\n";
    }
    return out;
}

}  // namespace assetgen
