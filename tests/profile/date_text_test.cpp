#include <gtest/gtest.h>

#include <ctime>

#include "profile/date_text.h"

namespace {

TEST(DateText, WritesAndReadsBackOneFixedForm) {
    const std::time_t now = std::time(nullptr);
    const std::string text = FormatDateTime(now);
    EXPECT_EQ(text.size(), 19u);
    EXPECT_EQ(text[2], '/');
    EXPECT_EQ(text[10], ' ');
    ASSERT_TRUE(ParseDateTime(text).has_value());
    EXPECT_EQ(*ParseDateTime(text), now);
}

TEST(DateText, RefusesAnythingElse) {
    const char* bad[] = {"",
                         "12/24/2026",
                         "12/24/2026 25:00:00",
                         "13/01/2026 10:00:00",
                         "02/30/2026 10:00:00",
                         "2026-12-24 10:00:00",
                         "12/24/2026 10:00:00 PM",
                         "1a/24/2026 10:00:00"};
    for (const char* text : bad)
        EXPECT_FALSE(ParseDateTime(text).has_value()) << text;
    EXPECT_TRUE(ParseDateTime("02/29/2024 23:59:59").has_value());
}

}  // namespace

namespace {

TEST(DateText, CalendarSecondsCountWallClockTimeAcrossMonthsAndYears) {
    const struct {
        DateTime from;
        DateTime to;
        std::int64_t seconds;
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0}, {1970, 1, 1, 0, 0, 1}, 1},
        {{2019, 8, 31, 23, 0, 0}, {2019, 9, 1, 23, 0, 0}, 86400},
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2 * 86400},  // a leap year
        {{2023, 2, 28, 12, 0, 0}, {2023, 3, 1, 12, 0, 0}, 86400},
        {{2023, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 0}, 1},
        {{2026, 3, 29, 1, 0, 0}, {2026, 3, 30, 1, 0, 0}, 86400},  // no daylight saving
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarSeconds(c.to) - CalendarSeconds(c.from), c.seconds)
            << FormatDateTime(c.from) << " -> " << FormatDateTime(c.to);
    }
    EXPECT_EQ(CalendarSeconds({1970, 1, 1, 0, 0, 0}), 0);
    EXPECT_EQ(ParseDateTimeFields("08/30/2019 22:41:27"), (DateTime{2019, 8, 30, 22, 41, 27}));
    EXPECT_FALSE(IsValid({2023, 2, 29, 0, 0, 0}));
    EXPECT_TRUE(IsValid({2024, 2, 29, 0, 0, 0}));
}

}  // namespace
