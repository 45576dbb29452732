// The par sheet of a run, as text for people and as one JSON object for programs.
#pragma once

#include <string>

#include "tools/sim/simulation.h"

namespace sim {

std::string TextSheet(const RunResult& run);
std::string JsonSheet(const RunResult& run);
// The "schema" member of the JSON sheet; raised whenever a member changes name or meaning.
inline constexpr std::int32_t kJsonSchema = 2;

// Names and odds the sheets print beside the counts.
std::string HandKindName(std::int32_t pattern);
// The share of hands of a pattern id the generator's weights promise.
double ExpectedHandShare(std::int32_t pattern);
// Lotto: the share of plays whose sixth hit comes at `draw` (6 to 35; above 35: never).
double ExpectedSixthHitShare(std::int32_t draw);

}  // namespace sim
