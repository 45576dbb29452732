// The settings panel across restarts of the real program: a choice made with taps on the panel
// lands in the save and is in force when the game starts again on the same data folder, over
// the default the settings file gives.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "casino_process.h"
#include "support/scene_json.h"

namespace casino_test {
namespace {

// One headless run of 60 frames at phone size on `dir` with `taps`; what its last frame showed.
platform::ScreenDescription RunOn(const TempDir& dir, const std::string& name,
                                  const std::vector<std::string>& more) {
    const std::string scene = (dir.path() / (name + ".json")).string();
    const Outcome outcome =
        RunCasino(Plus({"--headless", "--window", "844x390", "--frames", "60", "--data-dir",
                        dir.str(), "--log", "off", "--print-scene", scene},
                       more));
    EXPECT_TRUE(outcome.exited && outcome.status == 0) << name << ": " << outcome.err;
    return scene_json::Read(scene);
}

std::string TextOf(const platform::ScreenDescription& screen, std::string_view name) {
    const platform::TextOnScreen* text = screen.FindText(name);
    return text != nullptr ? text->text : std::string("(not shown)");
}

TEST(SettingsRestart, AChoiceMadeInThePanelIsStillInForceAfterARestart) {
    TempDir data("settings-restart");
    std::ofstream(data.path() / "settings.toml") << "music_volume = 40\nquick_spin = false\n";

    // The panel starts from the file's 40; one tap on - takes it to 30. Quick spin, larger text
    // and a half-hour reminder are switched on the same way.
    const platform::ScreenDescription first =
        RunOn(data, "first",
              {"--tap",
               "SettingsButton@10,MusicVolumeDown@20,QuickSpinSwitch@25,"
               "LargerTextSwitch@30,ReminderPrevious@35"});
    EXPECT_EQ(TextOf(first, "MusicVolumeValue"), "30%");
    EXPECT_EQ(TextOf(first, "QuickSpinState"), "ON");
    EXPECT_EQ(TextOf(first, "ReminderValue"), "30 MIN");
    const auto profile = ReadProfile(data.path());
    EXPECT_EQ(Stored(profile, "MusicVolume"), 30);
    EXPECT_EQ(Stored(profile, "QuickSpin"), 1);
    EXPECT_EQ(Stored(profile, "LargerText"), 1);
    EXPECT_EQ(Stored(profile, "SessionReminderMinutes"), 30);

    // Started again on the slot table without a tap on the panel: quick spin is on, the texts
    // are larger than a fresh profile's, and the panel shows the saved choices, not the file's.
    const platform::ScreenDescription slot = RunOn(data, "slot", {"--open", "slot"});
    EXPECT_NE(slot.FindTextShowing("QUICK ON"), nullptr) << "the slot table's switch";
    TempDir fresh("settings-fresh");
    const platform::ScreenDescription plain = RunOn(fresh, "plain", {"--open", "slot"});
    const platform::TextOnScreen* larger = slot.FindText("BetButtonsCaption");
    const platform::TextOnScreen* normal = plain.FindText("BetButtonsCaption");
    ASSERT_TRUE(larger != nullptr && normal != nullptr);
    EXPECT_GT(larger->fontPx, normal->fontPx * 1.05f) << "larger text is in force";

    const platform::ScreenDescription again = RunOn(data, "again", {"--tap", "SettingsButton@10"});
    EXPECT_EQ(TextOf(again, "MusicVolumeValue"), "30%");
    EXPECT_EQ(TextOf(again, "QuickSpinState"), "ON");
    EXPECT_EQ(TextOf(again, "LargerTextState"), "ON");
    EXPECT_EQ(TextOf(again, "ReminderValue"), "30 MIN");
    EXPECT_EQ(TextOf(again, "LanguageValue"), "SYSTEM");
}

// A bad default in the settings file does not stop the game: the log says so once, with where
// it stands, and the panel starts from the built-in default.
TEST(SettingsRestart, ABadDefaultInTheSettingsFileIsLoggedOnceAndTheBuiltInOneStands) {
    TempDir data("settings-bad-default");
    std::ofstream(data.path() / "settings.toml") << "# volumes\nmusic_volume = 150\n";
    const std::string log = (data.path() / "casino.log").string();
    const std::string scene = (data.path() / "scene.json").string();
    const Outcome outcome = RunCasino({"--headless", "--window", "844x390", "--frames", "40",
                                       "--tap", "SettingsButton@10", "--data-dir", data.str(),
                                       "--log", log, "--print-scene", scene});
    ASSERT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
    const std::string logged = ReadText(log);
    const std::string line =
        "music_volume expects a whole number from 0 to 100, got 150; the "
        "full volume stands";
    const std::size_t first = logged.find(line);
    ASSERT_NE(first, std::string::npos) << logged;
    EXPECT_NE(logged.find("settings.toml:2:1: " + line), std::string::npos) << "where it stands";
    EXPECT_EQ(logged.find(line, first + 1), std::string::npos) << "said once";
    EXPECT_EQ(TextOf(scene_json::Read(scene), "MusicVolumeValue"), "100%");
}

}  // namespace
}  // namespace casino_test
