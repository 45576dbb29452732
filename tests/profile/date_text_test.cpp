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
