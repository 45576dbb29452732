/*
 * Checks that a local time written as `MM/DD/YYYY HH:MM:SS` has one accepted form and reads back
 * as the time it came from. FormatDateTime writes a time, ParseDateTime reads it, and the two ends
 * are compared, also across the clock changes of a zone set through TZ. The last test uses
 * DateTime fields and CalendarSeconds instead, which count calendar time without a zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "profile/date_text.h"

namespace {

TEST(DateText, WritesAndReadsBackOneFixedForm) {
    const std::time_t now = std::time(nullptr);
    const std::string text = FormatDateTime(now);
    // Ten characters of date, a space and eight of time, so the first slash is at index 2 and the
    // space at 10.
    EXPECT_EQ(text.size(), 19u);
    EXPECT_EQ(text[2], '/');
    EXPECT_EQ(text[10], ' ');
    ASSERT_TRUE(ParseDateTime(text).has_value());
    EXPECT_EQ(*ParseDateTime(text), now);
}

TEST(DateText, RefusesAnythingElse) {
    // Each text breaks one rule: empty, no time, hour 25, month 13, 30 February, another layout,
    // trailing text, a letter among the digits.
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

// Runs the test in a zone with daylight saving time, the zone's of the bonus service.
class InBucharest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Copied before setenv, which may invalidate the pointer from getenv; nullopt records that
        // TZ was unset, so TearDown removes it again.
        saved_ = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
        ::setenv("TZ", "Europe/Bucharest", 1);
        ::tzset();
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Around both changes of 2026 every second reads back exactly, except the first pass of the
// repeated autumn hour (03:00 to 03:59 EEST), which reads back as the second pass: late, never
// early.
TEST_F(InBucharest, EverySecondAroundTheClockChangesReadsBackAndNeverEarly) {
    const struct {
        std::time_t from;           // UTC
        std::time_t repeatedFirst;  // first pass of the repeated hour, or 0
    } days[] = {
        {1774746000 - 6 * 3600, 0},           // 29 March 2026, 01:00 UTC: 03:00 -> 04:00
        {1792890000 - 6 * 3600, 1792886400},  // 25 October 2026, 01:00 UTC: 04:00 -> 03:00
    };
    for (const auto& day : days) {
        int late = 0;
        // A step of 7 shares no factor with 60, so the samples still meet every value of the
        // seconds field.
        for (std::time_t t = day.from; t < day.from + 12 * 3600; t += 7) {
            const auto back = ParseDateTime(FormatDateTime(t));
            ASSERT_TRUE(back.has_value()) << FormatDateTime(t);
            const bool firstPass =
                day.repeatedFirst != 0 && t >= day.repeatedFirst && t < day.repeatedFirst + 3600;
            // For example 1792886400 is 03:00 EEST and reads back as 1792890000, 03:00 EET,
            // because the text cannot tell the two passes apart.
            EXPECT_EQ(*back, firstPass ? t + 3600 : t) << FormatDateTime(t) << " at " << t;
            late += firstPass ? 1 : 0;
        }
        EXPECT_EQ(late > 0, day.repeatedFirst != 0);
    }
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
        // The difference ignores the zone: 01:00 on 29 March 2026 to 01:00 the next day is 86400
        // here, though clocks in Bucharest skip an hour that day.
        EXPECT_EQ(CalendarSeconds(c.to) - CalendarSeconds(c.from), c.seconds)
            << FormatDateTime(c.from) << " -> " << FormatDateTime(c.to);
    }
    EXPECT_EQ(CalendarSeconds({1970, 1, 1, 0, 0, 0}), 0);
    EXPECT_EQ(ParseDateTimeFields("08/30/2019 22:41:27"), (DateTime{2019, 8, 30, 22, 41, 27}));
    EXPECT_FALSE(IsValid({2023, 2, 29, 0, 0, 0}));
    EXPECT_TRUE(IsValid({2024, 2, 29, 0, 0, 0}));
}

}  // namespace
