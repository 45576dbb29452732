// The shell driven headless: the real menu, audio switch and help panel as BuildShell wires
// them, over stand-in game screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"
#include "shell/audio_manager.h"
#include "shell/info_panel.h"
#include "shell/main_menu_manager.h"
#include "shell/pre_loader.h"
#include "shell/session_reminder.h"
#include "shell/shell_scene.h"
#include "shell/table_loading.h"
#include "support/profile_fixture.h"
#include "table/history_page.h"
#include "table/session_clock.h"

namespace {

using platform::GameObject;
using platform::Scene;

// Keeps each SetBanner argument in call order, so a test can compare the whole history: entering a
// game and going back to the menu leaves {false, true}, and an empty list proves that no switch
// happened.
class RecordingAds final : public platform::BannerAds {
public:
    void SetBanner(bool mode) override { calls.push_back(mode); }
    std::vector<bool> calls;
};

// The builder captures the name by value, so it can run after this function has returned. For "A"
// it creates an object "AScreen" under the parent it is given. filesArrived stays unset, and
// LoadGame opens such a game without waiting.
shell::GameScreen FakeGame(const std::string& name) {
    return {name, "Images/UI/game_slot", [name](Scene& scene, GameObject& parent) -> GameObject& {
                return scene.CreateObject(name + "Screen", &parent);
            }};
}

class ShellTest : public ProfileTest {
protected:
    // Three built games unless a test asks for stand-ins.
    void Build(std::vector<shell::GameScreen> games = {FakeGame("A"), FakeGame("B"),
                                                       FakeGame("C")}) {
        // The size is set before BuildShell so that the layout starts from a known canvas scale,
        // which is 1.0 at 1920x1080.
        scene.screenSize = {1920, 1080};
        root = &scene.canvas().gameObject();
        shell = std::make_unique<shell::Shell>(shell::BuildShell(scene, *root, games, &ads));
        // One frame passes here, so the first checks of a test see the shell after its first
        // update.
        Frame();
    }
    void Frame() { scene.Step(1.0f / 60.0f); }
    // A press and release at the centre of the named object, as a player's tap.
    void Tap(std::string_view name) {
        // The assertion below returns from Tap alone: after a missing object the calling test
        // still runs on, with the tap not made.
        GameObject* object = scene.Find(name);
        ASSERT_NE(object, nullptr) << name;
        const platform::Vec2 at = platform::ScreenRectOf(*object).center;
        scene.InjectPointer({platform::PointerEvent::Type::Down, at, 0});
        scene.InjectPointer({platform::PointerEvent::Type::Up, at, 0});
        Frame();
    }
    MainMenuManager& menu() { return shell->menu; }
    AudioManager& audio() { return shell->audio; }
    GameObject& infoPanel() { return shell->info.gameObject(); }

    // Indices of the carousel cards whose own flag is on. It reads activeSelf, so it tells which
    // card is chosen, not whether the menu around it is showing.
    std::vector<int> VisibleButtons() {
        std::vector<int> visible;
        for (std::size_t i = 0; i < menu().buttons.size(); ++i) {
            if (menu().buttons[i]->activeSelf()) visible.push_back(static_cast<int>(i));
        }
        return visible;
    }
    std::vector<int> ActiveGames() {
        std::vector<int> active;
        for (std::size_t i = 0; i < menu().games.size(); ++i) {
            if (menu().games[i]->activeSelf()) active.push_back(static_cast<int>(i));
        }
        return active;
    }
    // Indices into the help pages, which are one ahead of the game ids: page 0 belongs to the
    // menu, page 1 to game 0.
    std::vector<int> VisiblePages() {
        std::vector<int> visible;
        for (std::size_t i = 0; i < shell->info.pages.size(); ++i) {
            if (shell->info.pages[i]->activeSelf()) visible.push_back(static_cast<int>(i));
        }
        return visible;
    }
    float MusicVolume() { return audio().audioPlayers[AudioManager::kMusicPlayer]->volume; }
    // The clip the music player started last, if it still plays.
    std::string MusicPlaying() {
        const platform::AudioPlayer& music = *audio().audioPlayers[AudioManager::kMusicPlayer];
        return music.isPlaying() ? music.clip.path() : "";
    }

    // Declared before the shell, and so destroyed after it: the shell refers to objects that live
    // in this scene and is given the address of ads.
    Scene scene;
    GameObject* root = nullptr;
    RecordingAds ads;
    // Null until Build runs, so menu(), audio(), infoPanel() and the helpers based on them may be
    // used only after it.
    std::unique_ptr<shell::Shell> shell;
};

TEST_F(ShellTest, StartsInTheMenuWithOnePreloader) {
    Build();
    // -1 is the id of the menu; games count from 0.
    EXPECT_EQ(menu().currentGameID, -1);
    EXPECT_TRUE(ActiveGames().empty());
    EXPECT_TRUE(menu().menuScreen->activeSelf());
    EXPECT_FALSE(menu().quitButton->activeSelf());
    EXPECT_FALSE(infoPanel().activeSelf());
    EXPECT_EQ(scene.targetFrameRate, 60);
    // The argument true makes the search take in inactive objects too, so a second, hidden
    // preloader would also be counted.
    EXPECT_EQ(scene.FindObjectsOfType<PreLoader>(true).size(), 1u);
    EXPECT_TRUE(ads.calls.empty()) << "the menu does not switch screens at start";
    EXPECT_EQ(audio().audioPlayers[AudioManager::kMusicPlayer]->clip.path(), "Music/menu");
    EXPECT_TRUE(audio().audioPlayers[AudioManager::kMusicPlayer]->loop);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
}

// The layout is drawn for 1920x1080. A screen narrower than 16:9 scales by width / 1920, others by
// height / 1080. At 1024x768 the width gives 0.533; the height would give 0.711, making the 1920
// units 1365 pixels wide on a 1024 pixel screen.
TEST_F(ShellTest, UiScaleFitsNarrowScreensByWidthAndOthersByHeight) {
    Build();
    const struct {
        float width, height, expected;
    } cases[] = {
        {1024, 768, 1024.0f / 1920.0f},   // 4:3, by width
        {1920, 1080, 1.0f},               // exactly 16:9 goes by height
        {1280, 720, 720.0f / 1080.0f},    // 16:9, smaller
        {2160, 1080, 1.0f},               // 2:1, by height
        {1919, 1080, 1919.0f / 1920.0f},  // a pixel narrower than 16:9
    };
    // Here InitialiseCanvas is called directly for each size. The checks after the loop only
    // change the size and run a frame, which shows that the scale is also brought up to date
    // without that call.
    for (const auto& c : cases) {
        scene.screenSize = {c.width, c.height};
        menu().InitialiseCanvas();
        EXPECT_FLOAT_EQ(scene.canvas().scaleFactor, c.expected) << c.width << "x" << c.height;
    }
    scene.screenSize = {1024, 768};
    Frame();
    EXPECT_FLOAT_EQ(scene.canvas().scaleFactor, 1024.0f / 1920.0f) << "follows a resized window";
    scene.screenSize = {2160, 1080};
    Frame();
    EXPECT_FLOAT_EQ(scene.canvas().scaleFactor, 1.0f);
}

TEST_F(ShellTest, LoadGameShowsExactlyThatGameAndStoresItsSlotId) {
    Build();
    menu().LoadGame(0);
    Frame();
    EXPECT_EQ(ActiveGames(), std::vector<int>{0});
    EXPECT_EQ(menu().currentGameID, 0);
    // The stored slot id is the game's index plus one: game 0 stores 1, game 1 stores 2. Going to
    // the menu stores nothing, so the last game's id remains.
    EXPECT_EQ(User::GetInstance().CurrentSlotId(), 1);
    EXPECT_TRUE(menu().quitButton->activeSelf());
    EXPECT_FALSE(menu().menuScreen->activeSelf());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.2f);
    EXPECT_EQ(MusicPlaying(), "Music/game");
    // One entry per real change of screen: the banner goes off on entering a game and on again in
    // the menu.
    EXPECT_EQ(ads.calls, std::vector<bool>{false});

    menu().LoadGame(-1);
    Frame();
    EXPECT_TRUE(ActiveGames().empty());
    EXPECT_EQ(menu().currentGameID, -1);
    EXPECT_EQ(User::GetInstance().CurrentSlotId(), 1) << "the menu keeps the last game's id";
    EXPECT_FALSE(menu().quitButton->activeSelf());
    EXPECT_TRUE(menu().menuScreen->activeSelf());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
    EXPECT_EQ(MusicPlaying(), "Music/menu");
    EXPECT_EQ(ads.calls, (std::vector<bool>{false, true}));
    // Counted before the repeated call, since the menu music has already been started more than
    // once or may be in a later version of the steps above; only the difference matters.
    const int musicStarts = scene.audio().recorder().CountPlays("Music/menu");
    menu().LoadGame(-1);
    EXPECT_EQ(scene.audio().recorder().CountPlays("Music/menu"), musicStarts)
        << "the loop already playing goes on";

    // No frame runs between the two calls, so the switch there and back must be complete within
    // LoadGame itself.
    menu().LoadGame(1);
    menu().LoadGame(-1);
    EXPECT_EQ(User::GetInstance().CurrentSlotId(), 2);
    EXPECT_TRUE(ActiveGames().empty());
}

TEST_F(ShellTest, TapsOnTheShellsButtonsSwitchScreensAndClick) {
    Build();
    Tap("GameButton0");
    EXPECT_EQ(ActiveGames(), std::vector<int>{0});
    const auto& clicker = *audio().audioPlayers[AudioManager::kClickPlayer];
    EXPECT_EQ(clicker.clip.path(), "Sounds/click");

    Tap("InfoButton");
    // Page 1, because game 0 is open when the button is tapped.
    EXPECT_EQ(VisiblePages(), std::vector<int>{1});
    Tap("Close");
    EXPECT_FALSE(infoPanel().activeSelf());

    // Two taps, so that the rest of the test goes on with the sound on as it began.
    Tap("SoundButton");
    EXPECT_FALSE(audio().currentMode);
    Tap("SoundButton");
    EXPECT_TRUE(audio().currentMode);

    Tap("QuitButton");
    EXPECT_TRUE(ActiveGames().empty());
    EXPECT_EQ(menu().currentGameID, -1);

    // The carousel still stands on card 0, so one step right brings up card 1, and only then can
    // GameButton1 be tapped.
    Tap("ArrowRight");
    EXPECT_EQ(VisibleButtons(), std::vector<int>{1});
    Tap("GameButton1");
    EXPECT_EQ(ActiveGames(), std::vector<int>{1});
}

// Goes from game to game without passing through the menu, so LoadGame itself has to switch off
// the game it leaves.
TEST_F(ShellTest, SwitchingBetweenGamesLeavesOnlyTheNewOneActive) {
    Build();
    menu().LoadGame(2);
    menu().LoadGame(1);
    EXPECT_EQ(ActiveGames(), std::vector<int>{1});
    EXPECT_EQ(User::GetInstance().CurrentSlotId(), 2);
}

TEST_F(ShellTest, GamesNotBuiltYetHaveNoCardAndNeverOpen) {
    // An empty builder marks a game as not built. It keeps its place in games, so the size is 3,
    // but gets no card in the carousel.
    Build({FakeGame("Slot"),
           {"Poker", "Images/UI/game_poker", {}},
           {"Lotto", "Images/UI/game_lotto", {}}});
    ASSERT_EQ(menu().games.size(), 3u);
    EXPECT_EQ(menu().buttons.size(), 1u);
    EXPECT_EQ(VisibleButtons(), std::vector<int>{0});
    EXPECT_EQ(scene.Find("ArrowLeft"), nullptr) << "no arrows with a single card";
    EXPECT_EQ(scene.Find("ArrowRight"), nullptr);

    for (int id : {1, 2, 3, -2}) {
        menu().LoadGame(id);
        EXPECT_TRUE(ActiveGames().empty()) << id;
        EXPECT_EQ(menu().currentGameID, -1) << id;
        EXPECT_EQ(User::GetInstance().CurrentSlotId(), 1) << id;
    }
    EXPECT_TRUE(ads.calls.empty());
}

// A page brings each table's files while the menu shows: a table opened before they are in
// shows how far they have come, and opens by itself once they are.
TEST_F(ShellTest, ATableWhoseFilesAreOnTheirWayOpensOnceTheyAreIn) {
    // The callback holds a reference to this local, so assigning to it plays the part of files
    // arriving: 0.25 is a quarter, 1 is all of them.
    float arrived = 0.25f;
    shell::GameScreen slow = FakeGame("A");
    slow.filesArrived = [&arrived] { return arrived; };
    Build({slow, FakeGame("B"), FakeGame("C")});
    TableLoading& loading = *menu().tableLoading;
    // The width of a full bar, taken as the measure for the checks below: at 0.25 the bar must be
    // a quarter of it.
    const float full = loading.barWidth;

    Tap("GameButton0");
    EXPECT_TRUE(ActiveGames().empty());
    EXPECT_TRUE(loading.gameObject().activeSelf());
    // While the table waits the player is still in the menu; the id changes only when the game
    // opens.
    EXPECT_EQ(menu().currentGameID, -1);
    EXPECT_EQ(loading.title->text, "Loading A...");
    EXPECT_FLOAT_EQ(loading.bar->size.x, 0.25f * full);
    arrived = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(loading.bar->size.x, 0.5f * full);
    // A left edge is the centre minus half the width, so the bar's centre has to move as its width
    // grows. A bar half as wide as its track and centred in it would start a quarter of the track
    // too far right.
    const platform::ScreenRect bar = platform::ScreenRectOf(*loading.bar);
    const platform::ScreenRect track = platform::ScreenRectOf(*loading.bar->parent());
    EXPECT_NEAR(bar.center.x - bar.size.x / 2, track.center.x - track.size.x / 2, 0.01f)
        << "the bar grows from the left end of its track";
    Tap("Panel");  // the panel itself: still waiting
    EXPECT_TRUE(loading.Waiting());

    // No second tap: the wait notices the full count during the next frame and opens the game.
    arrived = 1;
    Frame();
    EXPECT_EQ(ActiveGames(), std::vector<int>{0});
    EXPECT_FALSE(loading.gameObject().activeSelf());
    EXPECT_EQ(menu().currentGameID, 0);
    EXPECT_EQ(User::GetInstance().CurrentSlotId(), 1);
}

TEST_F(ShellTest, ATapBesideTheLoadingPanelStaysInTheMenuAndOtherTablesOpenAtOnce) {
    float arrived = 0;
    shell::GameScreen slow = FakeGame("A");
    slow.filesArrived = [&arrived] { return arrived; };
    Build({slow, FakeGame("B"), FakeGame("C")});
    TableLoading& loading = *menu().tableLoading;
    menu().LoadGame(0);
    Frame();
    ASSERT_TRUE(loading.Waiting());
    // A point near the corner of the 1920x1080 screen, outside the panel. Pressing there cancels
    // the wait, unlike the tap on the panel in the test above.
    const platform::Vec2 corner{20, 20};
    scene.InjectPointer({platform::PointerEvent::Type::Down, corner, 0});
    scene.InjectPointer({platform::PointerEvent::Type::Up, corner, 0});
    Frame();
    EXPECT_FALSE(loading.gameObject().activeSelf());
    arrived = 1;
    Frame();
    EXPECT_TRUE(ActiveGames().empty()) << "a cancelled wait opens nothing later";

    // A new wait for A begins, and opening B ends it. The last frame, with A's files complete,
    // checks that A does not then take the screen from B.
    arrived = 0;
    menu().LoadGame(0);
    menu().LoadGame(1);  // B's files are all there: it opens, and A no longer waits
    EXPECT_EQ(ActiveGames(), std::vector<int>{1});
    EXPECT_FALSE(loading.Waiting());
    arrived = 1;
    Frame();
    EXPECT_EQ(ActiveGames(), std::vector<int>{1});
}

// The carousel starts on card 0. The steps cross both ends: -1 from card 0 lands on 2, and +1 from
// card 2 lands on 0.
TEST_F(ShellTest, CarouselWrapsAndShowsExactlyOneCard) {
    Build();
    ASSERT_EQ(menu().buttons.size(), 3u);
    const struct {
        int offset;
        int expected;
    } steps[] = {{-1, 2}, {-1, 1}, {-1, 0}, {1, 1}, {1, 2}, {1, 0}, {1, 1}};
    for (const auto& step : steps) {
        menu().ChangeGameMenuButton(step.offset);
        EXPECT_EQ(menu().currentButtonId, step.expected);
        EXPECT_EQ(VisibleButtons(), std::vector<int>{step.expected});
    }
}

TEST_F(ShellTest, InfoPanelShowsThePageOfTheScreenThePlayerIsOn) {
    Build();
    const struct {
        int game;
        int page;
    } cases[] = {{-1, 0}, {0, 1}, {1, 2}, {2, 3}};
    for (const auto& c : cases) {
        menu().LoadGame(c.game);
        menu().ShowInfo();
        Frame();
        EXPECT_EQ(menu().WhereIAm(), c.game);
        // currentIndex holds the game's id, with -1 for the menu, while the visible page is that
        // id plus one.
        EXPECT_EQ(shell->info.currentIndex, c.game);
        EXPECT_EQ(VisiblePages(), std::vector<int>{c.page}) << "in game " << c.game;
        EXPECT_EQ(menu().currentGameID, c.game) << "the panel does not change the screen";

        // Quit must put the pages away as well as the panel, or the next case would find two pages
        // showing.
        shell->info.Quit();
        Frame();
        EXPECT_FALSE(infoPanel().activeSelf());
        EXPECT_TRUE(VisiblePages().empty());
    }
}

// With four games built, index 2 is the last that WhereIAm reports; for 3 it gives -1, the same
// answer as in the menu.
TEST_F(ShellTest, WhereIAmLooksOnlyAtTheFirstThreeGames) {
    Build({FakeGame("A"), FakeGame("B"), FakeGame("C"), FakeGame("D")});
    menu().LoadGame(3);
    EXPECT_EQ(menu().WhereIAm(), -1);
    menu().LoadGame(2);
    EXPECT_EQ(menu().WhereIAm(), 2);
}

TEST_F(ShellTest, SoundOffSilencesEveryPlayerIncludingOnesCreatedLater) {
    Build();
    menu().LoadGame(0);
    audio().ChangeAudioMode();
    EXPECT_FALSE(audio().currentMode);
    // Created at full volume after the sound went off, so silence cannot be a single pass made at
    // the moment of the switch: the next frame has to find this player and the inactive one below.
    auto& late = scene.CreateObject("LatePlayer", root).AddComponent<platform::AudioPlayer>();
    late.volume = 1.0f;
    auto& hidden = scene.CreateObject("HiddenPlayer", root);
    auto& hiddenPlayer = hidden.AddComponent<platform::AudioPlayer>();
    hidden.SetActive(false);
    Frame();
    for (platform::AudioPlayer* player : scene.FindObjectsOfType<platform::AudioPlayer>(true)) {
        EXPECT_EQ(player->volume, 0.0f) << player->gameObject().name();
    }
    EXPECT_EQ(hiddenPlayer.volume, 0.0f);
    menu().LoadGame(-1);  // the menu raises the music...
    Frame();              // ...and the next frame puts it back to 0
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(audio().audioButton->gameObject().GetComponent<platform::Image>()->sprite.path(),
              audio().inactive.path());

    // Each player gets back the volume last asked for, not one common level. The late one returns
    // to 1.0, and the music to the menu's 0.5 that was set while muted, not to the game's 0.2 in
    // force when the sound went off.
    audio().ChangeAudioMode();
    Frame();
    EXPECT_EQ(late.volume, 1.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
    menu().LoadGame(0);
    Frame();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.2f);
    EXPECT_EQ(audio().audioButton->gameObject().GetComponent<platform::Image>()->sprite.path(),
              audio().active.path());
}

TEST_F(ShellTest, AfterAnHourAReminderShowsTheSessionAndLeaveGoesToTheMenu) {
    Build();
    Tap("GameButton0");
    {
        // The transaction ends with this block, before the clock moves on. The round stakes 50 and
        // wins 200, which is the +150 expected in the reminder.
        platform::PreferencesTransaction round(store);
        User::GetInstance().RecordRound("slot", 50, 200, "bell x3");
    }
    GameObject& reminder = *scene.Find(kSessionReminderName);
    // 59 steps of 60 seconds, on top of two short frames from Build and Tap, stay under the hour;
    // the next step crosses it, and the message reads 1:00 as hours and minutes.
    for (int minute = 0; minute < 59; ++minute)
        scene.Step(60.0f);
    EXPECT_FALSE(reminder.activeSelf());
    scene.Step(60.0f);
    ASSERT_TRUE(reminder.activeSelf());
    const std::string message = reminder.GetComponent<SessionReminder>()->message->text;
    EXPECT_NE(message.find("PLAYED FOR 1:00"), std::string::npos) << message;
    EXPECT_NE(message.find("+150"), std::string::npos) << message;
    Tap("ContinueButton");
    EXPECT_FALSE(reminder.activeSelf());
    EXPECT_EQ(ActiveGames(), std::vector<int>{0});

    // Continue does not end the reminders: after another sixty minutes the next one is up, and
    // this time the player leaves.
    for (int minute = 0; minute < 60; ++minute)
        scene.Step(60.0f);
    ASSERT_TRUE(reminder.activeSelf());
    Tap("LeaveButton");
    EXPECT_FALSE(reminder.activeSelf());
    EXPECT_TRUE(ActiveGames().empty());
    EXPECT_EQ(menu().currentGameID, -1);

    shell->clock.reminders = false;  // the settings file's session_reminder = false
    // Two hours, twice the time that brought up a reminder before.
    for (int minute = 0; minute < 120; ++minute)
        scene.Step(60.0f);
    EXPECT_FALSE(reminder.activeSelf());
}

TEST_F(ShellTest, TheMenusHistoryPageOpensOverItAndClosesWithIt) {
    Build();
    GameObject& page = shell->historyPage;
    Tap("HistoryButton");
    EXPECT_TRUE(page.activeInHierarchy());
    Tap("HistoryCloseButton");
    EXPECT_FALSE(page.activeInHierarchy());
    Tap("HistoryButton");
    menu().LoadGame(0);  // as a carousel card does
    Frame();
    // Checks the page's own flag: activeInHierarchy would also be false if just a parent were
    // hidden, and the page could then reappear with the menu.
    EXPECT_FALSE(page.activeSelf()) << "it belongs to the menu";
}

}  // namespace
