// An SVG picture of a run: the win distribution (share of rounds and of credits paid per
// bucket, log scale) and the RTP converging, with its 95 % confidence band.
#pragma once

#include <string>

#include "tools/sim/simulation.h"

namespace sim {

std::string SvgChart(const RunResult& run);

// Axis ticks at round numbers (1, 2 or 5 times a power of ten apart) that cover [low, high]
// with about `count` steps; the first and last tick lie on or outside the range.
struct Ticks {
    double first = 0;
    double step = 1;
    int steps = 1;     // ticks: first + i * step for i = 0 .. steps
    int decimals = 0;  // what a label needs to show the step
};
Ticks RoundTicks(double low, double high, int count = 5);

// Labels of a log axis: a share of 10^-decades as a percentage ("100 %", "1 %", "0.001 %",
// then "10⁻⁴ %"), and a count of 10^power rounds ("1", "100", "10k", "1M").
std::string ShareDecadeLabel(int decades);
std::string RoundsPowerLabel(int power);

}  // namespace sim
