// The par sheet of a run, as text for people and as one JSON object for programs.
#pragma once

#include <string>

#include "poker/hand_kind.h"
#include "tools/sim/simulation.h"

namespace sim {

std::string TextSheet(const RunResult& run);
std::string JsonSheet(const RunResult& run);
// The "schema" member of the JSON sheet; raised whenever a member changes name or meaning.
inline constexpr std::int32_t kJsonSchema = 3;

// Odds the sheets print beside the counts (the names are HandKindName's).
using ::HandKindName;
// The share of hands of a pattern id the generator's weights promise.
double ExpectedHandShare(std::int32_t pattern);

}  // namespace sim
