// An SVG picture of a run: the win distribution (share of rounds and of credits paid per
// bucket, log scale) and the RTP converging, with its 95 % confidence band.
#pragma once

#include <string>

#include "tools/sim/simulation.h"

namespace sim {

std::string SvgChart(const RunResult& run);

}  // namespace sim
