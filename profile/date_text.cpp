/*
 * Converts between clock instants, calendar fields and the profile's fixed date text. Writing an
 * instant goes through local time to the field formatter; reading first checks shape and calendar
 * range, and only then asks the C library for the instant. Calendar arithmetic stays apart from
 * that path and never consults a time zone. No state is kept between calls.
 */
#include "profile/date_text.h"

#include <cstdio>

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

std::int64_t CalendarSeconds(const DateTime& when) {
    return DaysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600 +
           when.minute * 60 + when.second;
}

// The month test must stay ahead of the day test: DaysInMonth indexes its table with month - 1,
// and the short circuit keeps a month such as 13 out of it.
bool IsValid(const DateTime& when) {
    return when.year >= 1 && when.year <= 9999 && when.month >= 1 && when.month <= 12 &&
           when.day >= 1 && when.day <= DaysInMonth(when.year, when.month) && when.hour >= 0 &&
           when.hour <= 23 && when.minute >= 0 && when.minute <= 59 && when.second >= 0 &&
           when.second <= 59;
}

std::string FormatDateTime(const DateTime& when) {
    char text[80];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", when.month, when.day,
                  when.year, when.hour, when.minute, when.second);
    return text;
}

std::string TimeText(std::time_t when, const char* format, bool utc) {
    std::tm parts{};
    if (utc) {
        gmtime_r(&when, &parts);
    } else {
        localtime_r(&when, &parts);
    }
    char text[80];
    // A zero return leaves the buffer's contents unspecified, so text that does not fit becomes an
    // empty string.
    if (std::strftime(text, sizeof text, format, &parts) == 0) return {};
    return text;
}

std::string FormatDateTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return FormatDateTime(DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec});
}

std::optional<DateTime> ParseDateTimeFields(std::string_view text) {
    // Exactly MM/dd/yyyy HH:mm:ss: nineteen characters, digits where digits belong.
    constexpr std::string_view kShape = "99/99/9999 99:99:99";
    // The length check comes first because the loop and the fixed offsets below index the text
    // unchecked.
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == '9' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const DateTime when{number(6, 4),  number(0, 2),  number(3, 2),
                        number(11, 2), number(14, 2), number(17, 2)};
    if (!IsValid(when)) return std::nullopt;
    return when;
}

std::optional<std::time_t> ParseDateTime(std::string_view text) {
    const std::optional<DateTime> fields = ParseDateTimeFields(text);
    if (!fields) return std::nullopt;
    std::tm local{};
    local.tm_year = fields->year - 1900;
    local.tm_mon = fields->month - 1;
    local.tm_mday = fields->day;
    local.tm_hour = fields->hour;
    local.tm_min = fields->minute;
    local.tm_sec = fields->second;
    local.tm_isdst = -1;
    // Copied before the call because mktime normalises its argument in place.
    const std::tm asked = local;
    const std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1)) return std::nullopt;
    // In the hour the clocks go back the text names two instants; take the later one.
    std::optional<std::time_t> latest;
    // Each daylight-saving guess is converted back and kept only if it shows the same clock
    // fields; a wrong guess comes back shifted.
    for (int dst : {0, 1}) {
        std::tm guess = asked;
        guess.tm_isdst = dst;
        const std::time_t candidate = std::mktime(&guess);
        std::tm back{};
        if (candidate == static_cast<std::time_t>(-1) || localtime_r(&candidate, &back) == nullptr)
            continue;
        const bool same = back.tm_year == asked.tm_year && back.tm_mon == asked.tm_mon &&
                          back.tm_mday == asked.tm_mday && back.tm_hour == asked.tm_hour &&
                          back.tm_min == asked.tm_min && back.tm_sec == asked.tm_sec;
        if (same && (!latest || candidate > *latest)) latest = candidate;
    }
    // A time skipped when the clocks go forward matches neither guess, so mktime's own choice
    // stands.
    return latest ? *latest : when;
}
