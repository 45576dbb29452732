// The player's choices: the save's win over the settings file's defaults, values out of range
// are brought in, and the save is read once, then again only after a change.
#include <gtest/gtest.h>

#include "platform/memory_preferences.h"
#include "profile/player_settings.h"

namespace {

PlayerChoices FileDefaults() {
    PlayerChoices file;
    file.musicVolume = 40;
    file.soundVolume = 70;
    file.quickSpin = true;
    file.reminderMinutes = 30;
    file.reduceMotion = true;
    file.largerText = true;
    file.language = "de";
    return file;
}

TEST(PlayerSettings, AnEmptySaveStandsForTheDefaultsAndAChoiceInTheSaveWinsOverThem) {
    platform::MemoryPreferences store;
    PlayerSettings settings(store);
    EXPECT_EQ(settings.Current(), PlayerChoices{}) << "the built-in defaults";
    settings.SetDefaults(FileDefaults());
    EXPECT_EQ(settings.Current(), FileDefaults());

    // Each choice made wins over its default, the others still follow the file.
    struct Case {
        const char* name;
        void (*choose)(PlayerSettings&);
        bool (*chosen)(const PlayerChoices&);
        const char* key;
        std::int32_t stored;
    };
    const Case cases[] = {
        {"music", [](PlayerSettings& s) { s.SetMusicVolume(90); },
         [](const PlayerChoices& c) { return c.musicVolume == 90; }, "MusicVolume", 90},
        {"sound", [](PlayerSettings& s) { s.SetSoundVolume(0); },
         [](const PlayerChoices& c) { return c.soundVolume == 0; }, "SoundVolume", 0},
        {"quick spin", [](PlayerSettings& s) { s.SetQuickSpin(false); },
         [](const PlayerChoices& c) { return !c.quickSpin; }, "QuickSpin", 0},
        {"reminder", [](PlayerSettings& s) { s.SetReminderMinutes(0); },
         [](const PlayerChoices& c) { return c.reminderMinutes == 0; }, "SessionReminderMinutes",
         0},
        {"reduce motion", [](PlayerSettings& s) { s.SetReduceMotion(false); },
         [](const PlayerChoices& c) { return !c.reduceMotion; }, "ReduceMotion", 0},
        {"larger text", [](PlayerSettings& s) { s.SetLargerText(false); },
         [](const PlayerChoices& c) { return !c.largerText; }, "LargerText", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryPreferences own;
        PlayerSettings chosen(own);
        chosen.SetDefaults(FileDefaults());
        c.choose(chosen);
        EXPECT_TRUE(c.chosen(chosen.Current()));
        EXPECT_EQ(own.GetInt(c.key, -1), c.stored);
        EXPECT_EQ(own.Keys().size(), 1u) << "only the choice made is written";
        // A restart with the same file finds the choice, not the file's default.
        PlayerSettings restarted(own);
        restarted.SetDefaults(FileDefaults());
        EXPECT_TRUE(c.chosen(restarted.Current()));
    }
    // "" in the save is a choice too: the system's language, over the file's "de".
    settings.SetLanguage("");
    EXPECT_TRUE(store.HasKey("Language"));
    PlayerSettings restarted(store);
    restarted.SetDefaults(FileDefaults());
    EXPECT_EQ(restarted.Current().language, "");
}

TEST(PlayerSettings, ValuesOutOfRangeAreBroughtIn) {
    platform::MemoryPreferences store;
    PlayerSettings settings(store);
    settings.SetMusicVolume(150);
    EXPECT_EQ(settings.Current().musicVolume, 100);
    settings.SetSoundVolume(-5);
    EXPECT_EQ(settings.Current().soundVolume, 0);
    for (const auto& [asked, kept] : {std::pair{45, 30}, std::pair{50, 60}, std::pair{10, 0},
                                      std::pair{999, 60}, std::pair{-30, 0}}) {
        settings.SetReminderMinutes(asked);
        EXPECT_EQ(settings.Current().reminderMinutes, kept) << asked;
    }
    settings.SetLanguage("fr");
    EXPECT_EQ(settings.Current().language, "");
    // A save written by hand (or damaged) is read the same way.
    store.SetInt("MusicVolume", 1000);
    store.SetString("Language", "klingon");
    settings.Reload();
    EXPECT_EQ(settings.Current().musicVolume, 100);
    EXPECT_EQ(settings.Current().language, "");
}

TEST(PlayerSettings, TheSaveIsReadOnceAndAgainOnlyAfterAChange) {
    platform::MemoryPreferences store;
    PlayerSettings settings(store);
    const std::uint64_t before = settings.Revision();
    EXPECT_EQ(settings.Current().musicVolume, 100);
    // Written behind its back: not read again until something changes.
    store.SetInt("MusicVolume", 20);
    EXPECT_EQ(settings.Current().musicVolume, 100);
    EXPECT_EQ(settings.Revision(), before);
    settings.SetLargerText(true);
    EXPECT_GT(settings.Revision(), before);
    EXPECT_EQ(settings.Current().musicVolume, 20);
    EXPECT_TRUE(settings.Current().largerText);
}

}  // namespace
