// The name of a kind of poker hand, by pattern id: "Full House", "losing hand".
#pragma once

#include <cstdint>
#include <string>

std::string HandKindName(std::int32_t pattern);
// The same in capitals, as the table shows it: "FULL HOUSE".
std::string HandKindTitle(std::int32_t pattern);
// The title in a phone's width, the long ones in fewer letters: "STR. FLUSH", "4 OF A KIND".
std::string HandKindShortTitle(std::int32_t pattern);
