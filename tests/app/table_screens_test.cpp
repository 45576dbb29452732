// What every table shows as a player meets it in the program's scene: its counters when it
// opens, a way on when the player is broke, its buttons while the save takes no writes, and
// scripted runs that go on past the hourly session panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/texts.h"
#include "lotto/balls_engine.h"
#include "platform/ui.h"
#include "poker/hand_generator.h"
#include "poker/poker_game_manager.h"
#include "profile/constants.h"
#include "services/services_scene.h"
#include "shell/main_menu_manager.h"
#include "shell/session_reminder.h"
#include "slot/autoplay_panel.h"
#include "slot/game_manager.h"
#include "support/casino_app_fixture.h"
#include "support/crashable_store.h"
#include "table/level_display.h"
#include "table/session_clock.h"
#include "table/top_bar.h"

namespace {

using platform::GameObject;

constexpr int kSlot = 0;
constexpr int kPoker = 1;
constexpr int kLotto = 2;
const char* const kTableNames[] = {"slot", "poker", "lotto"};
const std::vector<int> kPicks{3, 7, 12, 25, 31, 44};

class TableScreensTest : public CasinoAppTest {
protected:
    GameObject& Screen(int game) { return *game_menu().games[static_cast<std::size_t>(game)]; }
    MainMenuManager& game_menu() { return *game->menu(); }
    platform::Text& Label(int table, std::string_view name) {
        GameObject* object = Screen(table).FindChild(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<platform::Text>();
    }
    platform::Button& ButtonOf(int table, std::string_view name) {
        GameObject* object = Screen(table).FindChild(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<platform::Button>();
    }
    bool Shown(std::string_view name) {
        const GameObject* object = scene.Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    static bool Dimmed(const platform::Button& button) {
        const platform::Color tint = button.tint();
        const platform::Color dim = button.disabledColor;
        return tint.r == dim.r && tint.g == dim.g && tint.b == dim.b && tint.a == dim.a;
    }
    TopBar& Bar(int table) { return *Screen(table).GetComponentInChildren<TopBar>(true); }

    // The player's way to a table from the menu: the carousel's arrows to its card, the card.
    void OpenByThePlayersPath(int table) {
        for (int steps = 0; game_menu().currentButtonId != table; ++steps) {
            ASSERT_LT(steps, 3);
            Tap("ArrowRight");
        }
        Tap("GameButton" + std::to_string(table));
        ASSERT_EQ(game_menu().currentGameID, table);
    }
    void Home() {
        Tap("QuitButton");
        ASSERT_EQ(game_menu().currentGameID, -1);
    }
    // A round's stake taken (and, left at once, settled as leaving settles it), a bet moved.
    void PlayARound(int table) {
        Tap("BetUpButton");
        Frames(2);
        if (table == kSlot) Tap("SpinButton");
        if (table == kPoker) {
            // A losing hand: a win would open its double-up when the table is shown again.
            for (auto& [generate, weight] : game->pokerTable()->handGenerator->handGeneratorFuncs)
                weight = generate().second == HandGenerator::kLoseHand ? 1.0 : 0.0;
            Tap("DealButton");
        }
        if (table == kLotto) {
            for (const int number : kPicks) {
                const GameObject* ball = game->lotto()->GridBall(number);
                ASSERT_NE(ball, nullptr);
                app::TapObject(scene, *ball->GetChild(0));
                Frames(1);
            }
            Tap("PlayButton");
        }
        // Experience a win would bring, so that the level display changes too.
        User::GetInstance().AddTotalExperience(60);
        Frames(20);
    }
};

// Each ordered pair of tables, by the player's path: open the second table once, leave it,
// play a round on the first, and come back to the second. On its first frame it shows the
// profile as it is now, not as it was when it was last left.
TEST_F(TableScreensTest, EveryTableShowsTheProfilesCountersOnTheFrameItOpens) {
    Build({});
    Frames(2);
    for (int to = 0; to < 3; ++to) {
        for (int from = 0; from < 3; ++from) {
            if (from == to) continue;
            SCOPED_TRACE(std::string(kTableNames[from]) + " then " + kTableNames[to]);
            OpenByThePlayersPath(to);
            Frames(40);
            Home();
            OpenByThePlayersPath(from);
            Frames(2);
            PlayARound(from);
            Home();
            Frames(5);
            OpenByThePlayersPath(to);  // the tap and the frame it opens in

            User& user = User::GetInstance();
            EXPECT_EQ(Label(to, "BudgetValue").text, i18n::Count(user.Budget()));
            EXPECT_EQ(Label(to, "BetValue").text, i18n::Count(user.CurrentBet()));
            EXPECT_EQ(Label(to, "LevelNumber").text, std::to_string(user.Level()));
            const platform::Image& bar =
                *Screen(to).FindChild("ExperienceBar")->GetComponent<platform::Image>();
            EXPECT_NE(bar.sprite.path().find(ExperienceBarFrameName(user.GetProcentExp())),
                      std::string::npos)
                << bar.sprite.path();
            Frames(40);  // and it stays there: nothing rolls from an old value
            EXPECT_EQ(Label(to, "BudgetValue").text, i18n::Count(user.Budget()));
            Home();
        }
    }
}

// With 20 credits, below the lowest bet of 50, every table offers GET CREDITS in place of the
// bet buttons; it opens the store over the table, and the free video there pays the way on.
TEST_F(TableScreensTest, ABrokePlayerIsOfferedCreditsOnEveryTable) {
    User::GetInstance().SetBudget(20);
    Build({});
    Frames(60);  // the video loads meanwhile
    for (int table = 0; table < 3; ++table) {
        SCOPED_TRACE(kTableNames[table]);
        OpenByThePlayersPath(table);
        Frames(2);
        const platform::Button& credits = ButtonOf(table, "GetCreditsButton");
        ASSERT_TRUE(credits.gameObject().activeInHierarchy());
        EXPECT_TRUE(credits.interactable);
        EXPECT_TRUE(app::Reachable(scene, credits.gameObject()));
        EXPECT_FALSE(ButtonOf(table, "BetUpButton").gameObject().activeInHierarchy());
        EXPECT_EQ(Bar(table).hint->text, TopBar::kBrokeHint);
        EXPECT_TRUE(Bar(table).hint->gameObject().activeInHierarchy());
        EXPECT_TRUE(Bar(table).Refused());

        Tap("GetCreditsButton");
        EXPECT_TRUE(Shown("StorePanel"));
        EXPECT_TRUE(Shown("Pack1Buy"));
        const GameObject& video = *scene.Find(services::kStoreVideoButtonName);
        EXPECT_TRUE(video.activeInHierarchy());
        EXPECT_TRUE(video.GetComponent<platform::Button>()->interactable) << "it can play";
        EXPECT_TRUE(app::Reachable(scene, video));
        Tap("StoreCloseButton");
        EXPECT_FALSE(Shown("StorePanel"));
        Home();
    }

    // Where a lower bet would do, the hint says so and the bet buttons stay.
    User::GetInstance().SetBudget(120);
    store.SetInt("_currentBet", 2);  // 200
    OpenByThePlayersPath(kPoker);
    Frames(1);
    EXPECT_EQ(Bar(kPoker).hint->text, TopBar::kShortHint);
    EXPECT_FALSE(ButtonOf(kPoker, "GetCreditsButton").gameObject().activeInHierarchy());
    Tap("BetDownButton");
    Tap("BetDownButton");
    EXPECT_FALSE(Bar(kPoker).hint->gameObject().activeInHierarchy()) << "50 is within 120";
    Home();

    // The video, watched from the table's store, pays the way back to play.
    User::GetInstance().SetBudget(20);
    OpenByThePlayersPath(kSlot);
    Tap("GetCreditsButton");
    Tap(services::kStoreVideoButtonName);
    Frames(60 * 6);
    EXPECT_EQ(User::GetInstance().Budget(), 1020);
    Tap("StoreCloseButton");
    Frames(31);
    EXPECT_EQ(Label(kSlot, "BudgetValue").text, "1,020");
    EXPECT_FALSE(ButtonOf(kSlot, "GetCreditsButton").gameObject().activeInHierarchy());
    EXPECT_TRUE(ButtonOf(kSlot, "BetUpButton").gameObject().activeInHierarchy());
    EXPECT_FALSE(Bar(kSlot).Refused());
}

// While the save takes no writes, every table dims its main buttons and shows the banner; when
// writes land again they light up.
TEST_F(TableScreensTest, MainButtonsDimWhileTheSaveTakesNoWrites) {
    CrashableStore failing;
    User::Install(failing, &leaderboard);
    Build({});
    Frames(2);
    const struct {
        int table;
        std::vector<const char*> buttons;
    } cases[] = {
        {kSlot, {"SpinButton", "AutoButton"}}, {kPoker, {"DealButton"}}, {kLotto, {"PlayButton"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(kTableNames[c.table]);
        OpenByThePlayersPath(c.table);
        failing.writeError = "disk full";
        Frames(1);
        for (const char* name : c.buttons)
            EXPECT_TRUE(Dimmed(ButtonOf(c.table, name))) << name;
        EXPECT_TRUE(Screen(c.table).FindChild("SaveWarningLine")->activeInHierarchy());
        EXPECT_FALSE(Bar(c.table).hint->gameObject().activeInHierarchy()) << "credits are fine";
        failing.writeError.clear();
        Frames(1);
        for (const char* name : c.buttons)
            EXPECT_FALSE(Dimmed(ButtonOf(c.table, name))) << name;
        EXPECT_FALSE(Screen(c.table).FindChild("SaveWarningLine")->activeInHierarchy());
        Home();
    }
    game.reset();  // before the store it plays on
    User::Install(store, &leaderboard);
}

// A purchase says what it added, over the table it was made from; PAYS and HELP look
// different, and the sound switch says what it is.
TEST_F(TableScreensTest, APurchaseSaysWhatItAddedAndTheCornerButtonsSayWhatTheyAre) {
    Build({});
    Frames(2);
    OpenByThePlayersPath(kSlot);
    Frames(2);
    const auto sprite = [this](std::string_view name) {
        return scene.Find(name)->GetComponent<platform::Image>()->sprite.path();
    };
    EXPECT_NE(sprite("PaytableButton"), sprite("InfoButton"));
    const GameObject* caption = scene.Find("SoundButton")->FindChild("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<platform::Text>()->text, "SOUND");

    const std::int32_t before = User::GetInstance().Budget();
    game->menu()->SetShop(true);
    Frames(30);  // the store is ready
    Tap("Pack2Buy");
    Tap("StoreConfirmButton");
    Frames(120);
    EXPECT_EQ(User::GetInstance().Budget(), before + 12500);
    bool told = false;
    for (const auto* text : scene.FindObjectsOfType<platform::Text>()) {
        told = told ||
               (text->gameObject().name() == "TextShow" && text->text == "12,500 credits added" &&
                text->gameObject().activeInHierarchy());
    }
    EXPECT_TRUE(told);
}

// Each scripted run meets the hourly session panel during its first round: it taps CONTINUE,
// once, says so in one line, and plays all its rounds.
TEST_F(TableScreensTest, ScriptedRunsTapContinueOnTheHourlyPanelAndPlayOn) {
    const std::string line = "casino: the scripted run tapped CONTINUE on the hourly session panel";
    struct Case {
        const char* name;
        app::PlayPlan plan;
        int frames;
    };
    std::vector<Case> cases(4);
    cases[0] = {"spins", OpenSlot(3), 60 * 30};
    cases[1].name = "deals";
    cases[1].plan.openPoker = true;
    cases[1].plan.deals.deals = 3;
    cases[1].frames = 60 * 40;
    cases[2].name = "plays";
    cases[2].plan.openLotto = true;
    cases[2].plan.picks = kPicks;
    cases[2].plan.plays = 2;
    cases[2].frames = 60 * 160;
    cases[3].name = "autoplay";
    cases[3].plan.openSlot = true;
    cases[3].plan.autoplay = {4, 0, 0};
    cases[3].frames = 60 * 40;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        GameManager::isSpinning = false;
        platform::Scene own;
        app::CasinoApp run(c.plan);
        run.Build(own);
        SessionClock::Of(own)->played = SessionClock::kReminderEvery - 0.5;
        for (int frame = 0; frame < c.frames; ++frame) {
            run.BeforeFrame();
            own.Step(1.0f / 60.0f);
            run.AfterFrame();
        }
        EXPECT_EQ(run.player().continues(), 1);
        int lines = 0;
        for (const auto& l : logged)
            lines += l == line ? 1 : 0;
        EXPECT_EQ(lines, 1);
        EXPECT_FALSE(own.Find(kSessionReminderName)->activeSelf());
        EXPECT_EQ(run.player().roundsLeft(), 0);
        if (c.plan.autoplay.spins > 0) {
            ASSERT_NE(run.autoplay(), nullptr);
            EXPECT_EQ(run.autoplay()->StopReason(), "all 4 spins played");
        }
    }
}

}  // namespace
