// The settings panel as a player meets it: the gear on every screen, each control's choice in
// the save and in force at once, and the panel closing the ways the other panels close.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "i18n/texts.h"
#include "platform/audio.h"
#include "shell/audio_manager.h"
#include "shell/main_menu_manager.h"
#include "shell/settings_panel.h"
#include "slot/game_manager.h"
#include "support/screen_fixture.h"
#include "table/big_win.h"
#include "table/session_clock.h"

namespace {

// Helpers that look an object up by name in the scene that is open at the time of the call.
// Nothing is cached, so a test may call Open again and go on using them. The name has to exist in
// that scene and carry the component asked for, as the pointers are dereferenced without a check.
class SettingsPanelTest : public ScreenTest {
protected:
    // i18n keeps the language outside the fixture, and the language test ends on German. Setting
    // English here keeps that choice from reaching the tests that run after it in the same
    // process.
    void TearDown() override {
        i18n::SetLanguage("en");
        ScreenTest::TearDown();
    }

public:  // also for the checks a test keeps in a table
    platform::AudioPlayer& Player(std::string_view name) {
        return *scene().Find(name)->GetComponent<platform::AudioPlayer>();
    }
    // What the music (or another player) sounds at now, as the driver was last told.
    float Heard(std::string_view name) {
        // The recorder is asked by channel, so this reads the volume that reached the audio driver
        // and not a value merely set on the component.
        return scene().audio().recorder().VolumeOf(Player(name).channel());
    }
    SettingsPanel& Panel() {
        return *scene().Find(kSettingsPanelName)->GetComponent<SettingsPanel>();
    }
    // Taps on one control add up, since each gets two frames to be handled before the next:
    // MusicVolumeDown twice goes from 100 to 90 to 80.
    void TapAll(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            Tap(name);
            Frames(2);
        }
    }
};

// Each control: the taps that make a choice, the save's value after them, and the choice in
// force at once (what the player hears or sees change).
TEST_F(SettingsPanelTest, EachControlWritesItsChoiceToTheSaveAndItTakesEffectAtOnce) {
    using Test = SettingsPanelTest;
    // plan picks the screen to open, an empty one being the menu. stored is an integer for
    // switches too, with 1 for on. inForce takes the fixture as an argument because the lambdas in
    // the table capture nothing.
    struct Case {
        const char* name;
        app::PlayPlan plan;
        std::vector<std::string> taps;
        const char* key;
        std::int32_t stored;
        std::function<void(Test&)> inForce;
    };
    // The heard volume is the player's own level times the chosen share. Music plays at 0.5 on the
    // menu, so 90 % gives 0.45 and the track's middle 0.25; in the slot game it plays at 0.2, so
    // 80 % gives 0.16. Sound goes 100, 90, 80, 90. The reminder starts at 60 minutes: one step
    // back is 30, or 1800 seconds, and one step forward comes round to 0, which is off.
    const std::vector<Case> cases{
        {"music down",
         {},
         {"MusicVolumeDown"},
         "MusicVolume",
         90,
         [](Test& t) { EXPECT_NEAR(t.Heard("MusicPlayer"), 0.5f * 0.9f, 1e-4); }},
        {"music on the track's middle",
         {},
         {"MusicVolumeTrack"},
         "MusicVolume",
         50,
         [](Test& t) { EXPECT_NEAR(t.Heard("MusicPlayer"), 0.25f, 1e-4); }},
        {"music in a game",
         ScreenTest::OpenSlot(),
         {"MusicVolumeDown", "MusicVolumeDown"},
         "MusicVolume",
         80,
         [](Test& t) { EXPECT_NEAR(t.Heard("MusicPlayer"), 0.2f * 0.8f, 1e-4); }},
        {"sound down and up",
         {},
         {"SoundVolumeDown", "SoundVolumeDown", "SoundVolumeUp"},
         "SoundVolume",
         90,
         [](Test& t) {
             EXPECT_NEAR(t.Heard("ClickPlayer"), 0.9f, 1e-4);
             EXPECT_NEAR(t.Heard("MusicPlayer"), 0.5f, 1e-4) << "the music is apart";
         }},
        {"quick spin",
         ScreenTest::OpenSlot(),
         {"QuickSpinSwitch"},
         "QuickSpin",
         1,
         [](Test& t) {
             EXPECT_TRUE(User::GetInstance().QuickSpin());
             EXPECT_EQ(t.game().table()->quickSpinLabel->text, "QUICK ON");
         }},
        {"reminder every half hour",
         {},
         {"ReminderPrevious"},
         "SessionReminderMinutes",
         30,
         [](Test& t) { EXPECT_EQ(SessionClock::Of(t.scene())->Period(), 1800.0); }},
        {"reminder off",
         {},
         {"ReminderNext"},
         "SessionReminderMinutes",
         0,
         [](Test& t) { EXPECT_EQ(SessionClock::Of(t.scene())->Period(), 0.0); }},
        {"reduce motion",
         ScreenTest::OpenSlot(),
         {"ReduceMotionSwitch"},
         "ReduceMotion",
         1,
         [](Test& t) {
             // The celebration is started directly, so no winning spin is needed. Reduced motion
             // must not suppress it: it still shows, and just the coin shower stays inactive.
             BigWin& celebration = *t.game().table()->bigWin;
             celebration.Show(5000, 50);
             t.Frames(2);
             EXPECT_TRUE(celebration.Showing());
             EXPECT_FALSE(celebration.coinShower->activeSelf()) << "no coin shower";
         }},
        {"larger text",
         {},
         {"LargerTextSwitch"},
         "LargerText",
         1,
         [](Test& t) {
             EXPECT_FLOAT_EQ(t.scene().canvas().textScale, PlayerSettings::kLargerTextScale);
             const platform::ScreenDescription shown = t.Describe();
             const platform::TextOnScreen* label = shown.FindText("MusicVolumeLabel");
             // A failed ASSERT leaves this lambda and not the test, so the loop below still
             // restores the default after the case.
             ASSERT_NE(label, nullptr);
             // With 34 pixels as the label's plain size here, the accepted range runs from just
             // above 37.4 to 40.81.
             EXPECT_GT(label->fontPx, 34 * 1.1f) << "grown";
             EXPECT_LE(label->fontPx, 34 * 1.2f + 0.01f) << "by 20 % at most";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // User is a singleton that holds its choices across Open, so deleting the key is not
        // enough: without Reload the case would start from the choice held in memory. Both come
        // before Open so that the scene is built with the defaults.
        store.DeleteKey(c.key);
        User::GetInstance().Settings().Reload();
        Open({1920, 1080}, c.plan);
        Tap(std::string(kSettingsButtonName));
        Frames(2);
        ASSERT_TRUE(Panel().gameObject().activeSelf());
        TapAll(c.taps);
        // The fallback of -1 is no valid choice. With 0 as the fallback, "reminder off" would pass
        // even if nothing had been written.
        EXPECT_EQ(store.GetInt(c.key, -1), c.stored);
        c.inForce(*this);
        // The same clearing again, so that the choice made here does not carry over into what runs
        // next.
        store.DeleteKey(c.key);
        User::GetInstance().Settings().Reload();
    }
}

// The steps run on one open panel and each starts where the last one ended. The list goes from the
// system's language to English to German and round again, so the third step tests the wrap
// forwards and the fourth the wrap backwards.
TEST_F(SettingsPanelTest, TheLanguageIsChosenRoundTheListAndSpokenAtOnce) {
    Open({1920, 1080});
    Tap(std::string(kSettingsButtonName));
    Frames(2);
    const struct {
        const char* tap;
        const char* stored;
        const char* spoken;
        const char* shown;
    } steps[] = {
        {"LanguageNext", "en", "en", "ENGLISH"},
        {"LanguageNext", "de", "de", "DEUTSCH"},
        {"LanguageNext", "", nullptr, "SYSTEM"},
        {"LanguagePrevious", "de", "de", "DEUTSCH"},
    };
    // A null spoken stands for the system's language. It depends on the machine, so the expected
    // value is asked of i18n at run time.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tap + std::string(" -> ") + step.stored);
        Tap(step.tap);
        Frames(2);
        // No step expects "(none)", so a key that was never written fails here.
        EXPECT_EQ(store.GetString("Language", "(none)"), step.stored);
        EXPECT_EQ(i18n::Language(),
                  step.spoken != nullptr ? std::string(step.spoken) : i18n::SystemLanguage());
        EXPECT_EQ(Panel().language->text, step.shown);
    }
}

// A drag along the track moves the volume with the finger; the release keeps the last place.
TEST_F(SettingsPanelTest, DraggingAlongTheTrackSetsTheVolumeWhereTheFingerIs) {
    Open({844, 390});
    Tap(std::string(kSettingsButtonName));
    Frames(2);
    // The places are worked out from the bar's rectangle on screen, so they hold at whatever size
    // the layout gives it. A tenth of the width from the left edge is volume 10, and three
    // quarters is 75.
    const platform::ScreenRect bar =
        platform::ScreenRectOf(*Shown("MusicVolumeTrack")->FindChild("Bar"));
    const float left = bar.center.x - bar.size.x / 2, y = bar.center.y;
    using Type = platform::PointerEvent::Type;
    scene().InjectPointer({Type::Down, {left + bar.size.x * 0.1f, y}, 0});
    Frames(1);
    // The finger is still down here, so the choice has to follow the drag and not wait for the
    // release.
    EXPECT_EQ(User::GetInstance().Settings().Current().musicVolume, 10);
    scene().InjectPointer({Type::Move, {left + bar.size.x * 0.75f, y}, 0});
    Frames(1);
    EXPECT_EQ(User::GetInstance().Settings().Current().musicVolume, 75);
    // Twice the bar's width would be 200 %, which is held to 100. The point is also 40 pixels
    // below the bar: a drag that began on the track keeps hold of it when the finger leaves, up to
    // and including the release.
    scene().InjectPointer({Type::Move, {left + bar.size.x * 2, y + 40}, 0});  // past its end
    scene().InjectPointer({Type::Up, {left + bar.size.x * 2, y + 40}, 0});
    Frames(2);
    EXPECT_EQ(store.GetInt("MusicVolume"), 100);
    EXPECT_EQ(Panel().music.value->text, "100%");
    EXPECT_TRUE(Panel().gameObject().activeSelf()) << "a drag is not a tap beside the panel";
}

// The speaker still silences everything for the moment; the chosen volumes stay as chosen, and
// choosing one is meant to be heard, so it ends the silence.
TEST_F(SettingsPanelTest, TheSpeakerMutesWithoutTouchingTheVolumesAndAChosenVolumeIsHeard) {
    Open({1920, 1080});
    Tap("SoundButton");
    Frames(2);
    EXPECT_EQ(Heard("MusicPlayer"), 0.0f);
    // Muting must leave no volume in the save. Had it stored a 0, the next start would be silent
    // and the player's own choice lost.
    EXPECT_FALSE(store.HasKey("MusicVolume"));
    Tap(std::string(kSettingsButtonName));
    Frames(2);
    Tap("MusicVolumeDown");
    Frames(2);
    // The step down counts from the untouched 100 and not from the silence, so the music comes
    // back at 0.5 * 0.9 = 0.45.
    EXPECT_NEAR(Heard("MusicPlayer"), 0.5f * 0.9f, 1e-4);
    EXPECT_TRUE(scene().FindObjectsOfType<AudioManager>().front()->currentMode);
}

// QUICK on the slot table and the panel's switch are one choice: each shows the other's at once.
TEST_F(SettingsPanelTest, TheSlotTablesQuickSwitchAndThePanelsFollowEachOther) {
    Open({1920, 1080}, OpenSlot());
    GameManager& table = *game().table();
    // There is one choice behind both switches, and each action flips it: off at the start, then
    // on, off and on again. The second flip happens with the panel already open, so the panel must
    // refresh its word without being reopened.
    Tap("QuickSpinButton");
    Frames(2);
    Tap(std::string(kSettingsButtonName));
    Frames(2);
    EXPECT_EQ(Panel().quickSpin.word->text, "ON");
    table.ToggleQuickSpin();  // as a tap would, were the panel not over it
    Frames(1);
    EXPECT_EQ(Panel().quickSpin.word->text, "OFF");
    Tap("QuickSpinSwitch");
    Frames(2);
    EXPECT_EQ(table.quickSpinLabel->text, "QUICK ON");
}

TEST_F(SettingsPanelTest, ThePanelClosesByItsButtonByATapBesideItAndByEscape) {
    const std::vector<std::pair<const char*, std::function<void(SettingsPanelTest&)>>> ways{
        {"close button", [](SettingsPanelTest& t) { t.Tap("SettingsClose"); }},
        {"tap beside",
         [](SettingsPanelTest& t) {
             // The middle of the top edge, over the table's top bar.
             using Type = platform::PointerEvent::Type;
             // 422 is half of the 844-pixel width given to Open below, so the two have to change
             // together.
             t.scene().InjectPointer({Type::Down, {422, 3}, 0});
             t.scene().InjectPointer({Type::Up, {422, 3}, 0});
         }},
        {"Escape", [](SettingsPanelTest& t) { t.game().Press(app::Key::Escape); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // Opening the screen afresh for each way gives it a closed panel and an open poker table
        // to start from.
        Open({844, 390}, OpenPoker());
        Tap(std::string(kSettingsButtonName));
        Frames(2);
        ASSERT_TRUE(Panel().gameObject().activeSelf());
        close(*this);
        Frames(2);
        EXPECT_FALSE(Panel().gameObject().activeSelf());
        // The tap or key that closes the panel has to be used up by it. If it also reached the
        // table underneath, the game could close along with the panel.
        EXPECT_EQ(game().menu()->currentGameID, 1) << "the table stays open";
    }
}

// Without a pointer: the ring reaches the gear, Return opens the panel, the ring stays on the
// panel's controls while it is open, Return presses one, and Escape closes it.
TEST_F(SettingsPanelTest, TheKeyboardOpensThePanelWorksItsControlsAndClosesIt) {
    Open({844, 390}, OpenSlot());
    const auto key = [this](const char* name) {
        game().OnKey({name});
        Frames(1);
    };
    // Gives an empty name while nothing has the focus, so the loop can compare before the first
    // Tab.
    const auto focused = [this]() -> std::string {
        const platform::GameObject* on = scene().focus().focused();
        return on != nullptr ? on->name() : "";
    };
    // The limit of 40 steps ends the test with a failure, not a hang, if the ring never comes to
    // the gear.
    for (int step = 0; step < 40 && focused() != kSettingsButtonName; ++step)
        key("Tab");
    ASSERT_EQ(focused(), kSettingsButtonName);
    key("Return");
    Frames(1);
    ASSERT_TRUE(Panel().gameObject().activeSelf());
    bool pressed = false;
    for (int step = 0; step < 40; ++step) {
        key("Tab");
        const platform::GameObject* on = scene().focus().focused();
        ASSERT_NE(on, nullptr);
        bool onPanel = false;
        // Focus rests on a control somewhere inside the panel, so the parents are climbed until
        // the panel itself or the root is passed.
        for (const platform::GameObject* up = on; up != nullptr; up = up->parent())
            onPanel = onPanel || up == &Panel().gameObject();
        EXPECT_TRUE(onPanel) << on->name() << " is behind the panel";
        if (on->name() == "ReduceMotionSwitch") {
            key("Return");
            Frames(1);
            pressed = true;
            break;
        }
    }
    EXPECT_TRUE(pressed) << "the ring never reached REDUCE MOTION";
    EXPECT_EQ(store.GetInt("ReduceMotion"), 1);
    key("Escape");
    EXPECT_FALSE(Panel().gameObject().activeSelf());
}

// The gear on the menu and each table, at every shape of window: shown, a finger's size on a
// phone, and clear of every other button.
TEST_F(SettingsPanelTest, TheGearIsOnEveryScreenAndOverlapsNoOtherButton) {
    const std::vector<std::pair<const char*, app::PlayPlan>> screens{
        {"menu", {}}, {"slot", OpenSlot()}, {"poker", OpenPoker()}, {"lotto", OpenLotto()}};
    const platform::Vec2 sizes[] = {
        {844, 390}, {854, 480}, {1024, 768}, {1920, 1080}, {2560, 1080}};
    for (const platform::Vec2 size : sizes) {
        for (const auto& [name, plan] : screens) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(static_cast<int>(size.x)) +
                         "x" + std::to_string(static_cast<int>(size.y)));
            Open(size, plan);
            const platform::ScreenDescription shown = Describe();
            const platform::ButtonOnScreen* gear = shown.FindButton(kSettingsButtonName);
            ASSERT_NE(gear, nullptr);
            // This picks the two phone-sized windows, 390 and 480 high. The 0.01 allows for
            // rounding in the layout.
            if (size.y < 600) {
                EXPECT_GE(gear->rect.w, 44 - 0.01f);
                EXPECT_GE(gear->rect.h, 44 - 0.01f);
            }
            const auto inside = [&size](const platform::PixelRect& r) {
                return r.x >= -0.5f && r.y >= -0.5f && r.right() <= size.x + 0.5f &&
                       r.bottom() <= size.y + 0.5f;
            };
            EXPECT_TRUE(inside(gear->rect));
            for (const platform::ButtonOnScreen& other : shown.buttons) {
                // FindButton points into shown.buttons, so the address tells the gear from the
                // others. A second button with the same name would still be checked.
                if (&other == gear) continue;
                const platform::PixelRect& a = gear->rect;
                const platform::PixelRect& b = other.rect;
                // The comparisons are strict, so rectangles that merely touch do not overlap: one
                // ending at x = 100 and another beginning at 100 pass.
                const bool overlap =
                    a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
                EXPECT_FALSE(overlap) << "the gear overlaps " << other.name;
            }
        }
    }
}

}  // namespace
