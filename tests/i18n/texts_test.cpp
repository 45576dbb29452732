#include "i18n/texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(Count, GroupsThousandsOfEveryMagnitudeAndSign) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-12500, "-12,500"},
        {2147483647, "2,147,483,647"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(i18n::Count(c.value), c.text) << c.value;
}

TEST(Tr, AnUntranslatedTextIsItsEnglishWords) {
    EXPECT_EQ(i18n::Tr("SPIN"), "SPIN");
    EXPECT_EQ(i18n::Tr("button", "BET"), "BET");
}

TEST(SetLanguage, SpeaksAKnownLanguageAndEnglishForAnyOther) {
    const struct {
        const char* code;
        const char* spoken;
    } cases[] = {{"de", "de"}, {"en", "en"}, {"fr", "en"}, {"", "en"}};
    for (const auto& c : cases) {
        i18n::SetLanguage(c.code);
        EXPECT_EQ(i18n::Language(), c.spoken) << c.code;
    }
    i18n::SetLanguage("en");
}
