// The one text form of a local date and time in the profile: "MM/dd/yyyy HH:mm:ss".
// It does not depend on the locale, so the writer and the reader always agree.
// It names wall-clock time without the zone's offset, so in the hour the clocks go back each
// text names two instants. It is read as the later one: a time written in the first pass of
// that hour comes back 3600 s late, never early, so a daily bonus dated then is at worst due
// an hour late, once a year, and never paid early. Every other second reads back exactly.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

std::string FormatDateTime(std::time_t when);
// The local time the text names, or nothing unless the text is exactly of that form.
std::optional<std::time_t> ParseDateTime(std::string_view text);
