// The language the game speaks from its start: --lang, else the player's choice (the save's,
// else the settings file's), else the system's locale, else English; and the catalogue found
// among the game's assets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "app/start_language.h"
#include "i18n/texts.h"
#include "platform/memory_preferences.h"
#include "platform/resources.h"
#include "profile/player_settings.h"

namespace {

class StartLanguageTest : public ::testing::Test {
protected:
    // The locale's variables as the test found them come back after it.
    void SetUp() override {
        for (std::size_t k = 0; k < std::size(kVariables); ++k) {
            const char* value = std::getenv(kVariables[k]);
            found_[k] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (std::size_t k = 0; k < std::size(kVariables); ++k) {
            if (found_[k]) {
                setenv(kVariables[k], found_[k]->c_str(), 1);
            } else {
                unsetenv(kVariables[k]);
            }
        }
        i18n::SetLanguage("en");
    }
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> found_[3];
    platform::MemoryPreferences save;
    platform::Resources resources;  // the build's assets, the repository's catalogues over them
};

TEST_F(StartLanguageTest, TheCommandLineWinsThenTheSaveThenTheLocale) {
    const struct {
        const char* commandLine;
        const char* saved;  // nullptr: no such key in the save
        const char* lang;
        const char* spoken;
    } cases[] = {
        {"de", "en", "en_US.UTF-8", "de"}, {"en", "de", "de_DE.UTF-8", "en"},
        {"", "de", "en_US.UTF-8", "de"},   {"", "en", "de_DE.UTF-8", "en"},
        {"", "", "de_DE.UTF-8", "de"},     {"", nullptr, "de_AT", "de"},
        {"", nullptr, "fr_FR", "en"},      {"", nullptr, "C.UTF-8", "en"},
    };
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const auto& c : cases) {
        save.DeleteKey(PlayerSettings::kLanguageKey);
        if (c.saved != nullptr) save.SetString(PlayerSettings::kLanguageKey, c.saved);
        PlayerSettings settings(save);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(app::SpeakAtStart(c.commandLine, settings.Current().language, resources),
                  c.spoken)
            << c.commandLine << "/" << (c.saved ? c.saved : "-") << "/" << c.lang;
        EXPECT_EQ(i18n::Language(), c.spoken);
    }
}

TEST_F(StartLanguageTest, GermanIsReadFromTheGamesOwnCatalogue) {
    app::SpeakAtStart("de", "", resources);
    EXPECT_EQ(i18n::Tr("HISTORY"), "VERLAUF");
    EXPECT_FALSE(i18n::CatalogueFile("de").empty());
    EXPECT_EQ(i18n::CatalogueFile("xx"), "");
}

}  // namespace
