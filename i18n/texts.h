// The words a player reads, in the language the game speaks. Every text a screen shows goes
// through Tr with its English words, which are also its key in the language's catalogue, so a
// translator reads the same sentence the player would; a text without a translation is shown
// in English.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace i18n {

// `english` in the spoken language.
std::string Tr(std::string_view english);
// The same for a word whose translation depends on where it stands (a button's "BET" beside a
// counter's): `context` tells the two apart, as a catalogue's message context does.
std::string Tr(std::string_view context, std::string_view english);

// A whole number with its thousands grouped the spoken language's way.
std::string Count(std::int64_t value);

}  // namespace i18n
