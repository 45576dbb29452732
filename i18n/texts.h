// The words a player reads, in the language the game speaks. Every text a screen shows goes
// through Tr with its English words, which are also its key in the language's catalogue
// (assets/i18n/<code>.po), so a translator reads the same sentence the player would; a text
// without a translation is shown in English, with one log line.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace i18n {

// `english` in the spoken language.
std::string Tr(std::string_view english);
// The same for a word whose translation depends on where it stands (a button's "BET" beside a
// counter's): `context` tells the two apart, as a catalogue's message context does.
std::string Tr(std::string_view context, std::string_view english);

// What a label says when it is to follow the spoken language: Tr of `english`, worked out
// again whenever the language changes (platform::Text::Say).
std::function<std::string()> Live(std::string_view english);
std::function<std::string()> Live(std::string_view context, std::string_view english);

// Marks words for the catalogue where they stand in a table, to be given to Tr later with the
// same context: it returns `english` as it is.
constexpr std::string_view Mark(std::string_view english) {
    return english;
}
constexpr std::string_view Mark(std::string_view /*context*/, std::string_view english) {
    return english;
}

// `pattern` with {0}, {1}, ... replaced by `parts`: Fill(Tr("YOU WIN {0}"), {Count(win)}).
// The pattern is the translated one, so a language may put the parts in another order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> parts);

// A text already on screen in the language spoken before the last SetLanguage (a label whose
// words were given once, without Live), in the language spoken now; the text itself when it
// is none of the catalogues' words (a number, a name).
std::string Retranslate(std::string_view shown);

// The languages the game speaks, as codes, English first.
const std::vector<std::string>& Languages();
// Whether `code` is one of Languages().
bool Speaks(std::string_view code);
// The language the game speaks, as a code: "en" (the default) or "de".
const std::string& Language();
// Speaks `code` from now on (an unknown code speaks English). The language's catalogue is read
// from the catalogue folders, and every listener is told, so the texts on screen follow.
void SetLanguage(std::string_view code);
// The language the system asks for (LC_ALL, LC_MESSAGES, LANG; in the browser LANG is the
// page's navigator.language), or "en" when it asks for none the game speaks.
std::string SystemLanguage();
// The language a locale name asks for: "de_DE.UTF-8" -> "de"; "" for one the game does not
// speak (and for "C" and "POSIX").
std::string LanguageOfLocale(std::string_view locale);
// The language to speak at start: the command line's if given, else the player's choice in
// the save ("" for the system's), else the system's.
std::string ChooseLanguage(std::string_view commandLine, std::string_view saved,
                           std::string_view system);

// Where the catalogues are, first found first used: <folder>/<code>.po.
void SetCatalogueFolders(std::vector<std::string> folders);
// The file of `code`'s catalogue in those folders, or "" when there is none.
std::string CatalogueFile(std::string_view code);

// Called after every SetLanguage, with the new language in force. Returns a number for
// StopListening.
int ListenForLanguage(std::function<void()> listener);
void StopListening(int id);

// A whole number with its thousands grouped the spoken language's way: 12,500 or 12.500.
std::string Count(std::int64_t value);
// A number with `places` decimals, with the spoken language's decimal mark: 96.04 or 96,04.
std::string Decimal(double value, int places);

}  // namespace i18n
