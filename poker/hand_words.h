// The names of the kinds of hands as the table shows them, in the spoken language: "FULL HOUSE",
// and in a phone's width "4 OF A KIND". The history keeps the English names of hand_kind.h.
#pragma once

#include <cstdint>
#include <string>

std::string HandWords(std::int32_t pattern);
std::string ShortHandWords(std::int32_t pattern);
