// Every text of the game's screens lies inside its panel (support/screen_checks.h says which
// panel that is and how far inside) at every shape of window, from a phone held sideways to a
// 21:9 monitor: the menu and its panels, each table idle and after a round with its pages and
// overlays, and the popups. On a phone every text is large enough to read and every button
// large enough for a finger.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "doubleup/card_game.h"
#include "doubleup/red_black_manager.h"
#include "lotto/balls_engine.h"
#include "poker/hand_generator.h"
#include "poker/poker_game_manager.h"
#include "shell/main_menu_manager.h"
#include "shell/notification_manager.h"
#include "shell/session_reminder.h"
#include "shell/table_loading.h"
#include "slot/autoplay.h"
#include "slot/game_manager.h"
#include "support/screen_checks.h"
#include "support/screen_fixture.h"
#include "table/big_win.h"
#include "table/outcome_display.h"
#include "table/table_parts.h"
#include "table/table_texts.h"

namespace {

class ScreenFitTest : public ScreenTest {
public:
    // A poker deal that wins (a straight), left until red/black has opened over the table.
    void WinAPokerHand() {
        PokerGameManager& poker = *game().pokerTable();
        for (auto& [generate, weight] : poker.handGenerator->handGeneratorFuncs)
            weight = generate().second == HandGenerator::kStraight ? 1.0 : 0.0;
        Tap("DealButton");
        Seconds(3);
        ASSERT_NE(poker.redBlack(), nullptr);
    }
    // The profile carries over from one screen to the next: each starts with the same budget,
    // whatever the rounds before it staked.
    void OpenScreen(platform::Vec2 size, const app::PlayPlan& plan) {
        User::GetInstance().SetBudget(User::kFirstRunBudget);
        // Larger text is chosen by the screens that show it.
        User::GetInstance().Settings().SetLargerText(false);
        Open(size, plan);
    }
    // A poker deal of `pattern`, left until its outcome is told.
    void DealAPokerHand(std::int32_t pattern) {
        PokerGameManager& poker = *game().pokerTable();
        for (auto& [generate, weight] : poker.handGenerator->handGeneratorFuncs)
            weight = generate().second == pattern ? 1.0 : 0.0;
        Tap("DealButton");
        Seconds(0.85f);
    }
};

using table_texts::WinTitle;

struct Screen {
    const char* name;
    app::PlayPlan plan;
    std::function<void(ScreenFitTest&)> show;  // from the plan's first frames to the screen
    const char* shows;                         // a text the screen must show, so it is reached
};

// A table played for one round by the scripted player (a seed fixes what it draws).
app::PlayPlan OneSpin() {
    app::PlayPlan plan = ScreenTest::OpenSlot();
    plan.spins = 1;
    return plan;
}
app::PlayPlan OneDeal() {
    app::PlayPlan plan = ScreenTest::OpenPoker();
    plan.deals.deals = 1;
    return plan;
}
app::PlayPlan OneDraw() {
    app::PlayPlan plan = ScreenTest::OpenLotto();
    plan.picks = {3, 7, 12, 25, 31, 44};
    plan.plays = 1;
    return plan;
}

const std::vector<Screen>& Screens() {
    using Test = ScreenFitTest;
    static const std::vector<Screen> screens{
        {"menu", {}, [](Test&) {}, "CASINO"},
        {"monthly reward popup",
         {},
         [](Test& t) {
             t.game().notifications()->ShowNotification(NotificationManager::kMonthlyRewardText);
         },
         NotificationManager::kMonthlyRewardText.c_str()},
        {"daily bonus popup",
         {},
         [](Test& t) {
             t.game().notifications()->ShowNotification(NotificationManager::kDailyBonusText, {},
                                                        std::string(table_texts::kCollect));
         },
         NotificationManager::kDailyBonusText.c_str()},
        {"store purchase popup",
         {},
         [](Test& t) {
             t.game().notifications()->ShowNotification(table_texts::CreditsAdded(120000),
                                                        std::string(table_texts::kStoreTitle));
         },
         "120,000 credits added"},
        {"menu help", {}, [](Test& t) { t.game().menu()->ShowInfo(); }, "Welcome to the Casino"},
        {"menu history", {}, [](Test& t) { t.Tap("HistoryButton"); }, "THIS SESSION"},
        {"leaderboard", {}, [](Test& t) { t.Tap("LeaderboardButton"); }, "LEADERBOARD"},
        {"a table's files on their way",
         {},
         [](Test& t) {
             TableLoading& loading = *t.game().menu()->tableLoading;
             loading.arrived[1] = [] { return 0.4f; };
             loading.Wait(1);
         },
         "Loading Poker..."},
        {"store", Test::OpenStore(), [](Test&) {}, "STORE"},
        {"session reminder",
         {},
         [](Test& t) {
             const auto reminders = t.scene().FindObjectsOfType<SessionReminder>(true);
             ASSERT_EQ(reminders.size(), 1u);
             reminders.front()->Show();
         },
         nullptr},
        {"slot table", Test::OpenSlot(), [](Test&) {}, "BUDGET"},
        {"slot table after a spin", OneSpin(), [](Test& t) { t.Seconds(6); }, "BUDGET"},
        {"slot help", Test::OpenSlot(), [](Test& t) { t.game().menu()->ShowInfo(); }, "Fruit Slot"},
        {"slot paytable", Test::OpenSlot(), [](Test& t) { t.Tap("PaytableButton"); }, "PAYTABLE"},
        {"slot autoplay panel", Test::OpenSlot(), [](Test& t) { t.Tap("AutoButton"); }, nullptr},
        {"slot level-up popup", Test::OpenSlot(),
         [](Test& t) { table_ui::ShowPopup(*t.game().table()->topBar->level_up_popup); }, nullptr},
        {"slot big win", Test::OpenSlot(),
         [](Test& t) { t.game().table()->bigWin->Show(5000, 50); }, nullptr},
        {"card double-up", Test::OpenSlot(),
         [](Test& t) { t.game().table()->cardGame->StartGame(100); }, "DOUBLE UP"},
        // The outcomes, with the longest texts they can have.
        {"slot win with its line", Test::OpenSlot(),
         [](Test& t) {
             t.game().table()->outcome->ShowWin(
                 125000, 1000, table_texts::SlotLine(19, 5, "watermelon", true, false, 12500));
             t.game().table()->bigWin->Skip();
         },
         "LINE 20 \u00b7 5 \u00d7 WATERMELON + WILD \u00b7 12500"},
        {"slot free spins", Test::OpenSlot(),
         [](Test& t) {
             t.game().table()->outcome->ShowBanner(table_texts::FreeSpinsTitle(),
                                                   table_texts::FreeSpins(5, "strawberry", 50));
         },
         "5 \u00d7 STRAWBERRY \u00b7 50 FREE SPINS"},
        {"slot loss", Test::OpenSlot(),
         [](Test& t) { t.game().table()->outcome->ShowLine(table_texts::NoWin()); }, "No win"},
        {"slot autoplay running", Test::OpenSlot(),
         [](Test& t) {
             t.game().autoplay()->Begin({100, 0, 0});
             ASSERT_TRUE(t.game().autoplay()->Running());
         },
         nullptr},
        {"slot autoplay stopped at a limit", Test::OpenSlot(),
         [](Test& t) {
             platform::Text& note = *t.game().autoplay()->note;
             note.text = table_texts::AutoplayStoppedAtLoss(100);
             note.gameObject().SetActive(true);
         },
         "Autoplay stopped: a loss of 100\u00d7 the bet"},
        {"slot quick spin on", Test::OpenSlot(),
         [](Test& t) {
             User::GetInstance().SetQuickSpin(true);  // the profile carries over between sizes
             t.game().table()->ShowQuickSpin();
         },
         "QUICK ON"},
        {"card double-up won", Test::OpenSlot(),
         [](Test& t) {
             CardGame& gamble = *t.game().table()->cardGame;
             gamble.StartGame(100);
             gamble.outcome->ShowBanner(WinTitle(1600000), table_texts::DoubleRight(true));
         },
         "HIGHER \u00b7 the stake is doubled"},
        {"card double-up lost", Test::OpenSlot(),
         [](Test& t) {
             CardGame& gamble = *t.game().table()->cardGame;
             gamble.StartGame(100);
             gamble.outcome->ShowLine(table_texts::DoubleWrong(true));
         },
         "NOT HIGHER \u00b7 the stake is lost"},
        {"slot gamble collected", Test::OpenSlot(),
         [](Test& t) {
             t.game().table()->outcome->ShowBanner(WinTitle(1600000),
                                                   table_texts::DoubleCollected(14));
         },
         "doubled 14 times, collected"},
        {"poker table", Test::OpenPoker(), [](Test&) {}, "FULL HOUSE"},
        {"poker table after a deal", OneDeal(), [](Test& t) { t.Seconds(4); }, "FULL HOUSE"},
        {"poker help", Test::OpenPoker(), [](Test& t) { t.game().menu()->ShowInfo(); },
         "Three of a kind or better wins: the winning cards light up and the bet is "
         "multiplied,"},
        {"poker win", Test::OpenPoker(),
         [](Test& t) { t.DealAPokerHand(HandGenerator::kStraight); },
         "STRAIGHT \u00b7 5 \u00d7 50"},
        {"poker loss", Test::OpenPoker(),
         [](Test& t) { t.DealAPokerHand(HandGenerator::kLoseHand); },
         "No win \u00b7 three of a kind or better pays"},
        {"red/black", Test::OpenPoker(), [](Test& t) { t.WinAPokerHand(); }, nullptr},
        {"red/black right call", Test::OpenPoker(),
         [](Test& t) {
             t.WinAPokerHand();
             t.game().pokerTable()->redBlack()->outcome->ShowBanner(
                 WinTitle(1600000), table_texts::DoubleRight(false));
         },
         "RIGHT \u00b7 the stake is doubled"},
        {"red/black wrong call", Test::OpenPoker(),
         [](Test& t) {
             t.WinAPokerHand();
             t.game().pokerTable()->redBlack()->outcome->ShowLine(table_texts::DoubleWrong(false));
         },
         "WRONG \u00b7 the stake is lost"},
        {"leaving red/black", Test::OpenPoker(),
         [](Test& t) {
             t.WinAPokerHand();
             t.game().Press(app::Key::Escape);
         },
         nullptr},
        {"lotto table", Test::OpenLotto(), [](Test&) {}, "BUDGET"},
        {"lotto table after a draw", OneDraw(), [](Test& t) { t.Seconds(75); }, "x10000"},
        {"lotto draw under way", OneDraw(), [](Test& t) { t.Seconds(20); }, "SKIP"},
        {"lotto draw skipped", OneDraw(),
         [](Test& t) {
             t.Seconds(1);
             t.Tap("LottoSkipButton");
             t.Frames(1);
             ASSERT_TRUE(t.game().lotto()->ShowingResult());
         },
         nullptr},
        {"lotto win", Test::OpenLotto(),
         [](Test& t) {
             BallsEngine& lotto = *t.game().lotto();
             lotto.playground->SetActive(true);
             lotto.outcome->ShowWin(500000, 50, table_texts::LottoWin(35));
             lotto.bigWin->Skip();
         },
         "all six by ball 35"},
        {"lotto big win", Test::OpenLotto(),
         [](Test& t) { t.game().lotto()->bigWin->Show(500000, 50); }, "MEGA WIN!"},
        {"lotto loss", Test::OpenLotto(),
         [](Test& t) { t.game().lotto()->outcome->ShowLine(table_texts::LottoLoss(5, 6)); },
         "5 of 6 drawn \u00b7 try again"},
        {"table history", OneSpin(),
         [](Test& t) {
             t.Seconds(6);
             t.Tap("HistoryButton");
         },
         "SLOT"},
        {"lotto help", Test::OpenLotto(), [](Test& t) { t.game().menu()->ShowInfo(); }, "Lotto"},
        // The settings panel over each screen, and the screens with larger text.
        {"settings panel", {}, [](Test& t) { t.Tap("SettingsButton"); }, "REDUCE MOTION"},
        {"settings panel over the slot table", Test::OpenSlot(),
         [](Test& t) { t.Tap("SettingsButton"); }, "LARGER TEXT"},
        {"settings panel over red/black", Test::OpenPoker(),
         [](Test& t) {
             t.WinAPokerHand();
             t.Tap("SettingsButton");
         },
         "QUICK SPIN"},
        {"settings panel with larger text", Test::OpenLotto(),
         [](Test& t) {
             t.Tap("SettingsButton");
             t.Frames(2);
             t.Tap("LargerTextSwitch");
         },
         "LANGUAGE"},
        {"menu with larger text",
         {},
         [](Test&) { User::GetInstance().Settings().SetLargerText(true); },
         "CASINO"},
        {"slot table after a spin with larger text", OneSpin(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.Seconds(6);
         },
         "BUDGET"},
        {"poker win with larger text", Test::OpenPoker(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.DealAPokerHand(HandGenerator::kStraight);
         },
         "STRAIGHT \u00b7 5 \u00d7 50"},
        {"red/black with larger text", Test::OpenPoker(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.WinAPokerHand();
         },
         nullptr},
        {"lotto draw under way with larger text", OneDraw(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.Seconds(20);
         },
         "SKIP"},
        {"slot help with larger text", Test::OpenSlot(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.game().menu()->ShowInfo();
         },
         "Fruit Slot"},
        {"table history with larger text", OneSpin(),
         [](Test& t) {
             User::GetInstance().Settings().SetLargerText(true);
             t.Seconds(6);
             t.Tap("HistoryButton");
         },
         "SLOT"},
    };
    return screens;
}

std::string Named(const Screen& screen, platform::Vec2 size) {
    return std::string(screen.name) + " at " + std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y));
}

TEST_F(ScreenFitTest, EveryTextLiesInsideItsPanelAtEveryShapeOfWindow) {
    // Phones at 19.5:9 and 16:9, a 4:3 tablet, full HD, a 21:9 monitor.
    const platform::Vec2 sizes[] = {
        {844, 390}, {854, 480}, {1024, 768}, {1920, 1080}, {2560, 1080}};
    for (const platform::Vec2 size : sizes) {
        for (const Screen& screen : Screens()) {
            SCOPED_TRACE(Named(screen, size));
            OpenScreen(size, screen.plan);
            screen.show(*this);
            Seconds(2);  // popups and panels grow into place
            const platform::ScreenDescription shown = Describe();
            if (screen.shows != nullptr) {
                EXPECT_NE(shown.FindTextShowing(screen.shows), nullptr) << "not on the screen";
            }
            for (const std::string& fault : screen_checks::TextsOutsidePanels(shown))
                ADD_FAILURE() << fault;
        }
    }
}

// A phone held sideways: no text under 11 pixels, no button a finger cannot hit (44 pixels),
// on any screen, the table beneath an open panel included.
TEST_F(ScreenFitTest, OnAPhoneEveryTextCanBeReadAndEveryButtonHitByAFinger) {
    const platform::Vec2 phone{844, 390};
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(Named(screen, phone));
        OpenScreen(phone, screen.plan);
        screen.show(*this);
        Seconds(2);
        const platform::ScreenDescription shown = Describe();
        EXPECT_FALSE(shown.texts.empty());
        for (const std::string& fault : screen_checks::TooSmall(shown, 11, 44))
            ADD_FAILURE() << fault;
    }
}

// The two texts that ran out: the monthly reward's message now wraps inside its window, and
// the poker help's long line keeps clear of the panel's frame.
TEST_F(ScreenFitTest, TheMonthlyRewardWrapsAndTheLongHelpLineShrinksInsideTheirPanels) {
    Open({1920, 1080});
    game().notifications()->ShowNotification(NotificationManager::kMonthlyRewardText);
    Seconds(2);
    const platform::ScreenDescription popup = Describe();
    const platform::TextOnScreen* message =
        popup.FindTextShowing(NotificationManager::kMonthlyRewardText);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->fontPx, 40) << "wrapped, not shrunk";
    EXPECT_GT(message->rect.h, 1.8f * 40) << "two lines";
    EXPECT_EQ(screen_checks::PanelOf(*message).name, "Window");

    Open({1920, 1080}, OpenPoker());
    game().menu()->ShowInfo();
    Frames(2);
    const platform::ScreenDescription help = Describe();
    const platform::TextOnScreen* line = help.FindText("Line1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(screen_checks::PanelOf(*line).name, "Panel");
    EXPECT_LT(line->fontPx, 34) << "drawn a little smaller than the other lines";
    EXPECT_GT(line->fontPx, 32);
    EXPECT_EQ(help.FindText("Line0")->fontPx, 34);
}

}  // namespace
