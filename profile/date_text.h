// The one text form of a local date and time in the profile: "MM/dd/yyyy HH:mm:ss".
// It does not depend on the locale, so the writer and the reader always agree.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

std::string FormatDateTime(std::time_t when);
// The local time the text names, or nothing unless the text is exactly of that form.
std::optional<std::time_t> ParseDateTime(std::string_view text);

// `when` in an strftime `format`, in local time or UTC (the round history's times).
std::string TimeText(std::time_t when, const char* format, bool utc);
