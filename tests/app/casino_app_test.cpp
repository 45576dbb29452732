// The program's scene with the real slot table, driven headless: the keys and the scripted
// presses do what a player's taps would.
#include "app/casino_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "doubleup/red_black_manager.h"
#include "lotto/balls_engine.h"
#include "platform/screen_rect.h"
#include "poker/poker_game_manager.h"
#include "shell/main_menu_manager.h"
#include "shell/notification_manager.h"
#include "slot/game_manager.h"
#include "support/casino_app_fixture.h"
#include "table/big_win.h"

namespace app {
namespace {

// The order checked here is a rule the other tests lean on: a game's position is the number
// LoadGame takes and currentGameID reports, so 0 is the slot table, 1 poker and 2 lotto. A new
// game put in front would shift them all.
TEST_F(CasinoAppTest, TheMenuHoldsTheSlotTableFirstThenPokerAndLotto) {
    Build({});
    MainMenuManager& menu = *game->menu();
    ASSERT_EQ(menu.games.size(), 3u);
    EXPECT_EQ(menu.games[0]->name(), "SlotTable");
    EXPECT_EQ(menu.games[1]->name(), "PokerTable");
    EXPECT_EQ(menu.games[2]->name(), "LottoTable");
    EXPECT_EQ(menu.buttons.size(), 3u) << "one carousel card per game";
    ASSERT_NE(game->table(), nullptr);
    ASSERT_NE(game->pokerTable(), nullptr);
    Frames(2);
    // With no game open the menu reports -1, not 0, since 0 is already the slot table.
    EXPECT_EQ(menu.currentGameID, -1);
}

// What the start found wrong with the save is told in the shell's popup, with its own title.
TEST_F(CasinoAppTest, ANoticeShowsInTheNotificationPopupUnderItsOwnTitle) {
    Build({});
    Frames(1);
    game->ShowNotice("YOUR CREDITS", "Your saved credits could not\nbe read.");
    // This call passes no title, so the popup has to fall back to "GOOD NEWS!". Both are asked for
    // before the next frame runs, which shows that the notice's own title does not spill over to
    // the ordinary one.
    game->notifications()->ShowNotification("A reward");
    Frames(1);
    std::vector<std::pair<std::string, std::string>> shown;  // title, text
    // Both popups exist at once, so they are gathered from the whole scene. Each message is paired
    // with the title under its own parent; a look-up of titles alone could not tell which belongs
    // to which.
    for (auto* text : scene.FindObjectsOfType<platform::Text>()) {
        if (text->gameObject().name() != "TextShow") continue;
        const auto* title =
            text->gameObject().parent()->FindChild("Title")->GetComponent<platform::Text>();
        shown.emplace_back(title->text, text->text);
    }
    // The order in which the scene lists its texts is not part of the check, so the pairs are
    // sorted by title first.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"GOOD NEWS!", "A reward"},
                         {"YOUR CREDITS", "Your saved credits could not\nbe read."}}));
}

TEST_F(CasinoAppTest, SpaceSpinsAndStopsOnlyOnTheOpenTable) {
    Build({});
    Frames(2);
    game->Press(Key::Space);  // in the menu: the table is hidden
    Frames(1);
    EXPECT_FALSE(GameManager::isSpinning);
    // The key must not take a stake either: a hidden table that still heard Space would cost 50
    // here.
    EXPECT_EQ(User::GetInstance().Budget(), 2000);

    game->menu()->LoadGame(0);
    Frames(2);
    game->Press(Key::Space);
    Frames(1);
    EXPECT_TRUE(GameManager::isSpinning);
    // The bet of 50 leaves the budget when the spin starts, not when the reels stop, so one frame
    // after the press it already reads 1950.
    EXPECT_EQ(User::GetInstance().Budget(), 2000 - 50);
    EXPECT_EQ(game->spinsSeen(), 1);
    game->Press(Key::Space);  // the second press stops the reels at once
    Frames(1);
    EXPECT_FALSE(GameManager::isSpinning);
    // Still 1: the second press ended the running spin and did not start another in the same
    // frame.
    EXPECT_EQ(game->spinsSeen(), 1);
}

// Escape takes one step back for each press: help, then the table, then nothing. A frame runs
// after every press before the result is read, so each step is judged alone.
TEST_F(CasinoAppTest, EscapeClosesHelpFirstThenGoesBackToTheMenu) {
    Build(OpenSlot());
    Frames(2);
    MainMenuManager& menu = *game->menu();
    EXPECT_EQ(menu.currentGameID, 0);
    // The two numbers count from different starts: currentGameID is 0 for the slot table while
    // CurrentSlotId is 1. Poker gives 1 and 2, lotto 2 and 3.
    EXPECT_EQ(User::GetInstance().CurrentSlotId(), 1);
    menu.ShowInfo();
    Frames(1);
    game->Press(Key::Escape);
    Frames(1);
    EXPECT_FALSE(menu.infoPanel->activeSelf());
    EXPECT_EQ(menu.currentGameID, 0);
    game->Press(Key::Escape);
    Frames(1);
    EXPECT_EQ(menu.currentGameID, -1);
    EXPECT_FALSE(menu.games[0]->activeSelf());
    game->Press(Key::Escape);  // nothing further back than the menu
    Frames(1);
    EXPECT_EQ(menu.currentGameID, -1);
}

TEST_F(CasinoAppTest, EscapeClosesAnOpenPageAndSpaceABigWinBeforeAnythingElse) {
    Build(OpenSlot());
    Frames(2);
    MainMenuManager& menu = *game->menu();
    platform::GameObject& table = *menu.games[0];
    for (const char* page : {"HistoryPage", "AutoplayPanel"}) {
        SCOPED_TRACE(page);
        platform::GameObject* object = table.FindChild(page);
        // The pages do not hang at the same depth. One that is not found from the table itself is
        // looked for under its "Autoplay" child.
        if (object == nullptr) object = table.FindChild("Autoplay")->FindChild(page);
        ASSERT_NE(object, nullptr);
        // The page is switched on directly, not through its button, so closing it must depend on
        // its being active and not on how it was opened.
        object->SetActive(true);
        Frames(1);
        game->Press(Key::Escape);
        Frames(1);
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(menu.currentGameID, 0) << "the table stays open";
    }
    // This has to succeed before Space is pressed. With no overlay up, the same key would go to
    // the table and start a spin, and the last check would fail for the wrong reason.
    ASSERT_TRUE(game->table()->bigWin->Show(5000, 50));
    game->Press(Key::Space);
    Frames(1);
    EXPECT_FALSE(game->table()->bigWin->Showing());
    EXPECT_FALSE(GameManager::isSpinning) << "the tap only closed the overlay";
}

TEST_F(CasinoAppTest, OnThePokerTableSpaceDealsAndEscapeAsksBeforeARedBlackStakeIsLost) {
    Build({});
    Frames(2);
    MainMenuManager& menu = *game->menu();
    // The carousel is turned to the poker card first, and the card must be active, so that the
    // load below stands for a tap a player could make.
    menu.ChangeGameMenuButton(1);
    ASSERT_TRUE(menu.buttons[1]->activeSelf());
    menu.LoadGame(1);  // what the poker card does
    Frames(1);
    EXPECT_EQ(User::GetInstance().CurrentSlotId(), 2);
    PokerGameManager& poker = *game->pokerTable();
    // Makes the deal certain. Each generator is run once to see which hand it gives; the straight
    // gets weight 1 and the others 0, so the next deal can only be a winning hand that leads to
    // the red-black game.
    for (auto& [generate, weight] : poker.handGenerator->handGeneratorFuncs)
        weight = generate().second == HandGenerator::kStraight ? 1.0 : 0.0;
    game->Press(Key::Space);
    Frames(1);
    EXPECT_EQ(User::GetInstance().Budget(), 1950) << "Space dealt";
    // Gives the deal time to play out. The assertion after it stops the test if the red-black game
    // has not opened, since poker.redBlack() is what the rest depends on.
    Frames(160);
    ASSERT_NE(poker.redBlack(), nullptr);

    // The first Escape only opens the question. The game and the stake must both still be there
    // afterwards.
    game->Press(Key::Escape);
    Frames(1);
    EXPECT_EQ(menu.currentGameID, 1) << "the stake in play is not left without a word";
    EXPECT_TRUE(poker.confirmPanel->IsOpen());
    game->Press(Key::Escape);  // Escape again is STAY
    Frames(1);
    EXPECT_FALSE(poker.confirmPanel->IsOpen());
    EXPECT_NE(poker.redBlack(), nullptr);

    game->Press(Key::Escape);
    Frames(1);
    poker.confirmPanel->Leave();
    Frames(1);
    EXPECT_EQ(menu.currentGameID, -1);
    // 2000 less the stake of 50: the straight's win was at stake in the red-black game and is
    // given up by leaving. PokerPendingWin must be 0 too, or the win would still be recorded as
    // owed.
    EXPECT_EQ(User::GetInstance().Budget(), 1950);
    EXPECT_EQ(User::GetInstance().PokerPendingWin(), 0);
}

TEST_F(CasinoAppTest, ScriptedSpinsEachStartOnTheFirstFrameTheTableTakesOne) {
    Build(OpenSlot(3));
    int frames = 0;
    int starts = 0;
    bool wasSpinning = false;
    while (game->player().roundsLeft() > 0 || GameManager::isSpinning) {
        // Read before the frame runs, because the frame itself changes these values. If the table
        // would take a spin now, the script has to start one in this very frame and not a frame
        // later.
        const bool accepted = !GameManager::isSpinning && game->table()->generatedRandomSteady &&
                              game->table()->AcceptsSpin();
        Frames(1);
        ++frames;
        // Counts only the change from still to spinning, so a spin lasting many frames counts
        // once.
        if (GameManager::isSpinning && !wasSpinning) ++starts;
        // The rounds left are read after the frame. When none are left by then this check is
        // skipped, and the total of three starts below covers that spin.
        if (accepted && game->player().roundsLeft() > 0) {
            EXPECT_TRUE(GameManager::isSpinning) << "frame " << frames << " took no spin";
        }
        wasSpinning = GameManager::isSpinning;
        // A spin that never ends fails here rather than hanging the test run.
        ASSERT_LT(frames, 2000);
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(game->spinsSeen(), 3);
}

// With --picks alone the numbers are picked in the order given and Space plays them; with
// --plays the draws start by themselves, REPLAY keeping the numbers.
TEST_F(CasinoAppTest, ScriptedLottoPicksArePickedAndSpacePlaysThem) {
    PlayPlan plan;
    plan.openLotto = true;
    // The numbers are deliberately out of order: with 44 in front, a list that had been sorted on
    // the way would not match.
    plan.picks = {44, 3, 7, 12, 25, 31};
    Build(plan);
    Frames(10);
    ASSERT_NE(game->lotto(), nullptr);
    EXPECT_EQ(game->menu()->currentGameID, 2);
    EXPECT_EQ(User::GetInstance().CurrentSlotId(), 3);
    EXPECT_EQ(game->lotto()->lottoGame->PickedBalls, plan.picks) << "in the order given";
    EXPECT_FALSE(game->drawing()) << "picked, not played";
    game->Press(Key::Space);
    Frames(1);
    EXPECT_TRUE(game->drawing());
    EXPECT_EQ(User::GetInstance().Budget(), 2000 - 50);
}

TEST_F(CasinoAppTest, ScriptedLottoPlaysReplayTheirNumbersUntilAllArePlayed) {
    PlayPlan plan;
    plan.openLotto = true;
    plan.picks = {44, 3, 7, 12, 25, 31};
    plan.plays = 2;
    Build(plan);
    int draws = 0;
    bool wasDrawing = false;
    // 9600 frames, run to the end even when both draws are over, so that an unwanted third draw
    // would have time to show up in the count.
    for (int frame = 0; frame < 60 * 160; ++frame) {
        Frames(1);
        if (game->drawing() && !wasDrawing) {
            ++draws;
            // Checked as each draw starts, so the second pass proves that the replay kept the
            // numbers and their order.
            EXPECT_EQ(game->lotto()->lottoGame->PickedBalls, plan.picks) << draws;
        }
        wasDrawing = game->drawing();
    }
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(game->player().roundsLeft(), 0);
    EXPECT_TRUE(game->lotto()->ShowingResult()) << "no third draw";
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST_F(CasinoAppTest, ScriptedTapsPressTheNamedObjectOnTheirFrame) {
    // The middle tap names an object that does not exist. It must be logged and skipped without
    // holding up the tap on frame 5.
    Build(OpenSlot(0, {{"BetUpButton", 3}, {"NoSuchButton", 4}, {"BetUpButton", 5}}));
    Frames(4);
    // After four frames only the tap on frame 3 has happened, so the bet has gone up one step to
    // 100. Two more frames take in the tap on frame 5, and it reaches 200.
    EXPECT_EQ(User::GetInstance().CurrentBet(), 100);
    Frames(2);
    EXPECT_EQ(User::GetInstance().CurrentBet(), 200);
    EXPECT_TRUE(Logged("casino: --tap NoSuchButton@4: nothing shown by that name"));
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Compares objects by the box they cover on screen, so two objects can be checked against each
// other even when they hang under different parents.
platform::PixelBox BoxOf(const platform::GameObject& object) {
    return platform::PixelBox::Around(platform::ScreenRectOf(object));
}

TEST_F(CasinoAppTest, ButtonsPanelsAndBoxesOfTheSlotTableKeepClearOfEachOther) {
    Build(OpenSlot());
    Frames(2);
    // The shell's buttons stand over every screen: clear of the panels the table opens.
    const platform::GameObject& gamblePanel = *scene.Find("CardGamePanel")->FindChild("Panel");
    // The test opens none of these panels. It measures where they stand, so the look-up has to
    // find them whether or not they are showing.
    const platform::GameObject& paytablePanel = *scene.Find("PaytablePage")->FindChild("Panel");
    const platform::GameObject& historyPanel = *scene.Find("HistoryPage")->FindChild("Panel");
    const platform::GameObject& autoplayPanel = *scene.Find("AutoplayPanel")->FindChild("Window");
    const platform::GameObject& bigWinPanel = *scene.Find("BigWinOverlay")->FindChild("Glow");
    for (const char* button : {"InfoButton", "SoundButton", "QuitButton"}) {
        // The failure message names the panel's parent, because several of the panels are
        // themselves just called "Panel".
        for (const platform::GameObject* panel :
             {&gamblePanel, &paytablePanel, &historyPanel, &autoplayPanel, &bigWinPanel}) {
            EXPECT_TRUE(BoxOf(*scene.Find(button)).Intersect(BoxOf(*panel)).Empty())
                << button << " over the " << panel->parent()->name();
        }
    }
    // The top bar, left to right, with room between neighbours.
    const char* bar[] = {"QuitButton", "BudgetBox", "BetBox",
                         "WonBox",     "LevelBox",  "ExperienceBar"};
    // Six boxes give five neighbouring pairs. A gap of at least 20 checks the order as well: two
    // boxes that swapped places would give a negative gap.
    for (std::size_t i = 1; i < std::size(bar); ++i) {
        EXPECT_GE(BoxOf(*scene.Find(bar[i])).left - BoxOf(*scene.Find(bar[i - 1])).right, 20)
            << bar[i - 1] << " and " << bar[i];
    }
}

TEST_F(CasinoAppTest, TheShellsButtonsKeepClearOfThePokerTablesPanels) {
    PlayPlan plan;
    plan.openPoker = true;
    Build(plan);
    Frames(2);
    PokerGameManager& poker = *game->pokerTable();
    // Forces a flush in the same way as the straight above, so that the red-black panel is sure to
    // open and can be measured.
    for (auto& [generate, weight] : poker.handGenerator->handGeneratorFuncs)
        weight = generate().second == HandGenerator::kFlush ? 1.0 : 0.0;
    poker.Flip();
    Frames(160);
    ASSERT_NE(poker.redBlack(), nullptr);
    // Asked while a stake is in play, so that the confirm panel comes up. The empty action means
    // that nothing would happen on leaving.
    poker.AllowLeave([] {});
    const platform::GameObject* panels[] = {poker.redBlack()->gameObject().FindChild("Panel"),
                                            scene.Find("ConfirmPanel")->FindChild("Window")};
    for (const char* button : {"InfoButton", "SoundButton", "QuitButton"}) {
        for (const platform::GameObject* panel : panels) {
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(BoxOf(*scene.Find(button)).Intersect(BoxOf(*panel)).Empty())
                << button << " over the " << panel->parent()->name();
        }
    }
}

TEST_F(CasinoAppTest, TheShellsButtonsKeepClearOfTheLottoTable) {
    PlayPlan plan;
    plan.openLotto = true;
    Build(plan);
    Frames(2);
    BallsEngine& lotto = *game->lotto();
    std::vector<const platform::GameObject*> parts;
    for (const char* name : {"ChooseLabel", "ErrorLabel", "PlayButton", "NewGameButton",
                             "ReplayButton", "BetUpButton", "BetDownButton", "PickSlotsCaption",
                             "OutcomeBanner", "LottoSkipButton", "LottoPrizes", "DrawProgress"}) {
        // A name that is not found goes in as null. The loop below asserts on each part, so a
        // renamed object fails the test instead of dropping out of the check.
        parts.push_back(scene.Find(name));
    }
    for (const auto& slot : lotto.pickSlotImages)
        parts.push_back(slot->gameObject().parent()->GetChild(1));  // its hit marker, the widest
    // Balls are numbered from 1, so the last one, kBalls, is included.
    for (std::int32_t n = 1; n <= BallsEngine::kBalls; ++n)
        parts.push_back(lotto.GridBall(n));
    const platform::GameObject& board = *lotto.playground->FindChild("Board");
    for (int i = 0; i < board.childCount(); ++i)
        parts.push_back(board.GetChild(i));
    for (const char* button : {"InfoButton", "SoundButton", "QuitButton"}) {
        for (const platform::GameObject* part : parts) {
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(BoxOf(*scene.Find(button)).Intersect(BoxOf(*part)).Empty())
                << button << " over " << part->name();
        }
    }
}

}  // namespace
}  // namespace app
