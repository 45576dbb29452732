// Every text of the game's screens lies inside its panel (support/screen_checks.h says which
// panel that is and how far inside), on a phone held sideways (844 x 390) and at 1920 x 1080:
// the menu and its panels, each table with its pages and overlays, and the popups.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "doubleup/card_game.h"
#include "poker/hand_generator.h"
#include "poker/poker_game_manager.h"
#include "shell/main_menu_manager.h"
#include "shell/notification_manager.h"
#include "shell/session_reminder.h"
#include "slot/game_manager.h"
#include "support/screen_checks.h"
#include "support/screen_fixture.h"
#include "table/big_win.h"
#include "table/table_parts.h"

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
};

struct Screen {
    const char* name;
    app::PlayPlan plan;
    std::function<void(ScreenFitTest&)> show;  // from the plan's first frames to the screen
    const char* shows;                         // a text the screen must show, so it is reached
};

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
             t.game().notifications()->ShowNotification(NotificationManager::kDailyBonusText);
         },
         NotificationManager::kDailyBonusText.c_str()},
        {"menu help", {}, [](Test& t) { t.game().menu()->ShowInfo(); }, "Welcome to the Casino"},
        {"menu history", {}, [](Test& t) { t.Tap("HistoryButton"); }, "NO ROUNDS PLAYED YET"},
        {"leaderboard", {}, [](Test& t) { t.Tap("LeaderboardButton"); }, "LEADERBOARD"},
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
        {"slot help", Test::OpenSlot(), [](Test& t) { t.game().menu()->ShowInfo(); }, "Fruit Slot"},
        {"slot paytable", Test::OpenSlot(), [](Test& t) { t.Tap("PaytableButton"); }, "PAYTABLE"},
        {"slot autoplay panel", Test::OpenSlot(), [](Test& t) { t.Tap("AutoButton"); }, nullptr},
        {"slot level-up popup", Test::OpenSlot(),
         [](Test& t) { table_ui::ShowPopup(*t.game().table()->topBar->level_up_popup); }, nullptr},
        {"slot big win", Test::OpenSlot(),
         [](Test& t) { t.game().table()->bigWin->Show(5000, 50); }, nullptr},
        {"card double-up", Test::OpenSlot(),
         [](Test& t) { t.game().table()->cardGame->StartGame(100); }, "DOUBLE UP"},
        {"poker table", Test::OpenPoker(), [](Test&) {}, "STRAIGHT FLUSH"},
        {"poker help", Test::OpenPoker(), [](Test& t) { t.game().menu()->ShowInfo(); },
         "Three of a kind or better wins: the winning cards light up and the bet is "
         "multiplied,"},
        {"red/black", Test::OpenPoker(), [](Test& t) { t.WinAPokerHand(); }, nullptr},
        {"leaving red/black", Test::OpenPoker(),
         [](Test& t) {
             t.WinAPokerHand();
             t.game().Press(app::Key::Escape);
         },
         nullptr},
        {"lotto table", Test::OpenLotto(), [](Test&) {}, "YOUR BALLS"},
        {"lotto help", Test::OpenLotto(), [](Test& t) { t.game().menu()->ShowInfo(); }, "Lotto"},
    };
    return screens;
}

TEST_F(ScreenFitTest, EveryTextLiesInsideItsPanelAtPhoneAndFullHdSizes) {
    for (const platform::Vec2 size : {platform::Vec2{844, 390}, platform::Vec2{1920, 1080}}) {
        for (const Screen& screen : Screens()) {
            SCOPED_TRACE(std::string(screen.name) + " at " +
                         std::to_string(static_cast<int>(size.x)) + "x" +
                         std::to_string(static_cast<int>(size.y)));
            Open(size, screen.plan);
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
