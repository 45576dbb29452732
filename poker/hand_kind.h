// The name of a kind of poker hand, by pattern id: "Full House", "losing hand".
#pragma once

#include <cstdint>
#include <string>

std::string HandKindName(std::int32_t pattern);
// The same in capitals, as the table shows it: "FULL HOUSE".
std::string HandKindTitle(std::int32_t pattern);
