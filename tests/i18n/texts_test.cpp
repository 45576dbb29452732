/*
 * Checks the i18n text functions: lookup, change of language, number formats, pattern filling and
 * the choice of language at the start. The language, the catalogue folders, the listeners and the
 * log sink outlive a single test, so tests that change them put them back. The plain tests expect
 * English, while those on GermanTest start in German with the game's catalogue and collect the log
 * lines.
 */
#include "i18n/texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"

// The lowest int64 has no positive counterpart in its type, so a formatter that simply negates the
// value would overflow on it. 999 and 1000 stand on either side of the first separator.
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

namespace {

// The game's own German catalogue, as the program reads it.
class GermanTest : public ::testing::Test {
protected:
    // The sink comes first so that lines logged during the change of language land in log. The
    // first folder does not exist, so the catalogue has to come from the second.
    void SetUp() override {
        platform::LogSink::ToFunction([this](std::string_view line) { log.emplace_back(line); });
        i18n::SetCatalogueFolders({"/nonexistent", CASINO_CATALOGUE_DIR});
        i18n::SetLanguage("de");
    }
    // The sink's lambda holds this fixture's address, so it must be replaced before the fixture is
    // destroyed.
    void TearDown() override {
        i18n::SetLanguage("en");
        i18n::SetCatalogueFolders({});
        platform::LogSink::ToStderr();
    }
    std::vector<std::string> log;
};

TEST_F(GermanTest, TextsComeFromTheCatalogueAndAMissingOneIsEnglishWithOneLogLine) {
    EXPECT_EQ(i18n::Tr("YOU WIN {0}"), "DU GEWINNST {0}");
    EXPECT_EQ(i18n::Tr("hand", "THREE OF A KIND"), "DRILLING");
    EXPECT_EQ(i18n::Tr("symbol", "BELL"), "GLOCKE");
    EXPECT_EQ(i18n::Tr("BELL"), "BELL") << "another context";
    EXPECT_EQ(i18n::Live("HISTORY")(), "VERLAUF");
    // The lookup of BELL without its context may have logged a line, and the count below is to
    // cover just the missing text.
    log.clear();
    EXPECT_EQ(i18n::Tr("A TEXT NO CATALOGUE HAS"), "A TEXT NO CATALOGUE HAS");
    EXPECT_EQ(i18n::Tr("A TEXT NO CATALOGUE HAS"), "A TEXT NO CATALOGUE HAS");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no de text for \"A TEXT NO CATALOGUE HAS\""), std::string::npos)
        << log[0];
    i18n::SetLanguage("en");
    EXPECT_EQ(i18n::Tr("YOU WIN {0}"), "YOU WIN {0}");
}

TEST_F(GermanTest, NumbersAreWrittenTheLanguagesWay) {
    EXPECT_EQ(i18n::Count(12500), "12.500");
    EXPECT_EQ(i18n::Count(-2147483647), "-2.147.483.647");
    EXPECT_EQ(i18n::Decimal(96.041, 2), "96,04");
    i18n::SetLanguage("en");
    EXPECT_EQ(i18n::Count(12500), "12,500");
    EXPECT_EQ(i18n::Decimal(96.041, 2), "96.04");
}

TEST_F(GermanTest, EveryListenerHearsOfAChangeWithTheNewLanguageInForce) {
    std::vector<std::string> heard;
    // The change to en adds STAKE and then en, in the order of registration; with the first
    // listener gone, the change to de adds only de, and the last change adds nothing. Both lambdas
    // write to a local vector, so both must stop before the test returns, as TearDown changes the
    // language again.
    const int first = i18n::ListenForLanguage([&] { heard.push_back(i18n::Tr("STAKE")); });
    const int second = i18n::ListenForLanguage([&] { heard.push_back(i18n::Language()); });
    i18n::SetLanguage("en");
    i18n::StopListening(first);
    i18n::SetLanguage("de");
    i18n::StopListening(second);
    i18n::SetLanguage("en");
    EXPECT_EQ(heard, (std::vector<std::string>{"STAKE", "en", "de"}));
}

// A label given its words once follows a change by what it shows.
TEST_F(GermanTest, ATextOnScreenIsRetranslatedByWhatItShows) {
    i18n::SetLanguage("en");
    i18n::SetLanguage("de");
    EXPECT_EQ(i18n::Retranslate("HISTORY"), "VERLAUF");
    EXPECT_EQ(i18n::Retranslate("12,500"), "12,500") << "not a catalogue's words";
    i18n::SetLanguage("en");
    EXPECT_EQ(i18n::Retranslate("VERLAUF"), "HISTORY");
    EXPECT_EQ(i18n::Retranslate("STRASSE"), "STRAIGHT") << "with its context";
    EXPECT_EQ(i18n::Retranslate("Credits"), "Credits");
}

TEST_F(GermanTest, ALanguageWithoutACatalogueSpeaksEnglishWordsAndSaysSo) {
    i18n::SetCatalogueFolders({"/nonexistent"});
    log.clear();
    i18n::SetLanguage("de");
    // A known code stays in force without its catalogue, unlike fr above, which turns into en.
    EXPECT_EQ(i18n::Language(), "de");
    EXPECT_EQ(i18n::Tr("SPIN"), "SPIN");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("no catalogue de.po"), std::string::npos) << log[0];
}

}  // namespace

TEST(Fill, PutsThePartsWhereThePatternSays) {
    EXPECT_EQ(i18n::Fill("{0} of {1}", {"4", "6"}), "4 of 6");
    EXPECT_EQ(i18n::Fill("{1} von {0}", {"4", "6"}), "6 von 4");
    // {0} may repeat, and the part b is dropped as nothing asks for it. {2} is past the two parts,
    // {x} is no number and the last brace is not closed, so all three stay as written.
    EXPECT_EQ(i18n::Fill("{0}{0} {2} {x} {", {"a", "b"}), "aa {2} {x} {");
}

// Letter case is ignored, so DE_at gives de. A language that is not spoken gives an empty string
// rather than en, which leaves the fallback to the caller.
TEST(LanguageOfLocale, TakesTheLanguageOfAnyFormOfLocaleName) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "de"}, {"de", "de"},          {"DE_at", "de"}, {"de-CH", "de"},
                 {"de_DE@euro", "de"},  {"en_GB.UTF-8", "en"}, {"fr_FR", ""},   {"C", ""},
                 {"POSIX", ""},         {"C.UTF-8", ""},       {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(i18n::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguage, FollowsLcAllThenLcMessagesThenLang) {
    // An empty variable counts as unset: with LC_ALL empty, de_CH in LC_MESSAGES decides. A set
    // one ends the search even if its language is not spoken.
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"}, {nullptr, "en_US", "de_DE", "en"},
        {"de_AT", "en_US", "en_US", "de"},       {"", "de_CH", "", "de"},
        {nullptr, nullptr, "fr_FR.UTF-8", "en"}, {nullptr, nullptr, nullptr, "en"},
        {"C", nullptr, "de_DE", "en"},  // C is set, and speaks no language of ours
    };
    for (const auto& c : cases) {
        for (const auto& [name, value] :
             {std::pair{"LC_ALL", c.all}, std::pair{"LC_MESSAGES", c.messages},
              std::pair{"LANG", c.lang}}) {
            if (value == nullptr) {
                unsetenv(name);
            } else {
                setenv(name, value, 1);
            }
        }
        EXPECT_EQ(i18n::SystemLanguage(), c.language) << (c.lang ? c.lang : "-");
    }
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}

// An empty or unknown choice passes on to the next: no command line and a saved xx leave the
// system's de. With all three empty the result is en.
TEST(ChooseLanguage, TheCommandLineThenTheSavedChoiceThenTheSystem) {
    const struct {
        const char* commandLine;
        const char* saved;
        const char* system;
        const char* chosen;
    } cases[] = {{"de", "en", "en", "de"}, {"en", "de", "de", "en"}, {"", "de", "en", "de"},
                 {"", "", "de", "de"},     {"", "", "en", "en"},     {"", "xx", "de", "de"},
                 {"", "", "", "en"}};
    for (const auto& c : cases) {
        EXPECT_EQ(i18n::ChooseLanguage(c.commandLine, c.saved, c.system), c.chosen)
            << c.commandLine << "/" << c.saved << "/" << c.system;
    }
}
