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

// The language the game speaks, as a code: "en" (the default) or "de".
const std::string& Language();
// Speaks `code` from now on (an unknown code speaks English). The language's catalogue and the
// texts already on screen follow.
void SetLanguage(std::string_view code);
// The language the system asks for (the locale's, the browser's), or "en".
std::string SystemLanguage();

// A whole number with its thousands grouped the spoken language's way.
std::string Count(std::int64_t value);

}  // namespace i18n
