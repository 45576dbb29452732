// The one text form of a local date and time in the profile: "MM/dd/yyyy HH:mm:ss".
// It does not depend on the locale, so the writer and the reader always agree.
// It names wall-clock time without the zone's offset. The daily bonus compares such texts as
// calendar fields (ParseDateTimeFields, CalendarSeconds), so no clock change can move it.
// Read as an instant (ParseDateTime), a text of the hour the clocks go back names two; it is
// read as the later one, so a time of the first pass comes back 3600 s late, never early.
// Every other second reads back exactly.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// A wall-clock date and time of no particular time zone, as the world-time service tells it.
struct DateTime {
    int year = 1;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    int hour = 0;
    int minute = 0;
    int second = 0;
    auto operator<=>(const DateTime&) const = default;
};

// Seconds from 1 January 1970 00:00:00 to `when`, counted on the calendar alone (no zone,
// no daylight saving), so the difference of two values is their distance in wall-clock time.
std::int64_t CalendarSeconds(const DateTime& when);
// The fields are a day that exists and a time of day (second 0 to 59).
bool IsValid(const DateTime& when);

std::string FormatDateTime(std::time_t when);
std::string FormatDateTime(const DateTime& when);
// The local time the text names, or nothing unless the text is exactly of that form.
std::optional<std::time_t> ParseDateTime(std::string_view text);
// The same form read as calendar fields, with no time zone applied.
std::optional<DateTime> ParseDateTimeFields(std::string_view text);

// `when` in an strftime `format`, in local time or UTC (the round history's times).
std::string TimeText(std::time_t when, const char* format, bool utc);
