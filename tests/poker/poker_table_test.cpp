// The poker table as a player meets it: a deal takes the bet, shows bet x multiplier, pauses,
// and a win waits in red/black until it is collected with its experience.
#include <gtest/gtest.h>

#include <limits>

#include "poker/hand_kind.h"
#include "shell/help_texts.h"
#include "support/crashable_store.h"
#include "support/poker_table_fixture.h"
#include "table/big_win.h"
#include "table/confirm_panel.h"
#include "table/outcome_display.h"

namespace {

// The stake check has to let a deal through when the budget equals the bet. With 50 in hand and a
// bet of 50 the deal leaves 0, and only the next press falls below the bet and is refused.
TEST_F(PokerTableTest, ABudgetEqualToTheBetDealsAndLeavesNothing) {
    user().SetBudget(50);
    DealAndWait(HandGenerator::kLoseHand);
    EXPECT_EQ(user().Budget(), 0);
    EXPECT_EQ(Plays("Sounds/click"), 1) << "DEAL clicks as the menu's buttons do";
    EXPECT_TRUE(Logged("deal: stake 50 won 0"));
    EXPECT_TRUE(Object("DealHint").activeSelf()) << "DEAL says why it takes no press";
    Press(kDealButtonName);  // 0 is below the bet
    EXPECT_EQ(user().Budget(), 0);
    EXPECT_FALSE(manager->timerActive);
}

TEST_F(PokerTableTest, AFullHouseOnABetOf100RollsTo15000AndOpensRedBlackAfterItsPause) {
    {
        // Level 10 spans 2250 to 2750: the hand's experience raises no level here.
        platform::PreferencesTransaction setup(store);
        // With 15000 won the hand earns 150 experience, so the total ends at 2400, inside level
        // 10. A level reward would otherwise be added to the budget checked after the collect.
        store.SetInt("Level", 10);
        store.SetInt("TotalExperience", 2250);
    }
    user().IncreaseBet();
    RigHand(HandGenerator::kFullHouse);
    Press(kDealButtonName);
    EXPECT_EQ(user().Budget(), 1900);
    // The press settles the hand in the store before anything is shown: the stake is gone and the
    // whole win is pending, while the outcome display still reads Nothing.
    EXPECT_EQ(user().PokerPendingWin(), 15000) << "the win waits in the save from the deal on";
    // A full house uses all five cards, so no highlight may stay dark.
    for (int k = 0; k < PokerGameManager::kCards; ++k)
        EXPECT_TRUE(Object("Highlight" + std::to_string(k)).activeSelf()) << k;
    EXPECT_EQ(manager->outcome->showing(), OutcomeDisplay::Showing::Nothing)
        << "told once the cards show";
    Seconds(1.0f);
    EXPECT_EQ(Displayed("WonValue"), 15000);
    EXPECT_EQ(manager->outcome->Title(), "YOU WIN 15,000");
    EXPECT_EQ(manager->outcome->Detail(), "FULL HOUSE \u00b7 150 \u00d7 100");
    EXPECT_EQ(LitPayRows(), (std::vector<std::int32_t>{HandGenerator::kFullHouse}));
    // 150 times the stake: MEGA WIN shows once the cards do, with its own sound instead of the
    // win's, and the pause waits for it.
    ASSERT_TRUE(manager->bigWin->Showing());
    EXPECT_EQ(manager->bigWin->title->text, "MEGA WIN!");
    EXPECT_EQ(Plays("Sounds/mega_win"), 1);
    EXPECT_EQ(Plays("Sounds/win"), 0);
    // Four seconds have now passed since the deal, well over the 2.5 s pause, so a closed
    // red/black here proves that the overlay holds the pause back.
    Seconds(3.0f);
    EXPECT_EQ(RedBlack(), nullptr) << "no double-up opens over it";
    Press("BigWinOverlay");  // a tap closes it
    EXPECT_FALSE(manager->bigWin->Showing());
    // About 0.8 s of the pause had run before the overlay came up. Adding 1.6 s gives 2.4, just
    // short of 2.5, and the next 0.2 s crosses it.
    Seconds(1.6f);
    EXPECT_EQ(RedBlack(), nullptr) << "2.4 s of pause: it runs";
    Seconds(0.2f);
    ASSERT_NE(RedBlack(), nullptr);
    EXPECT_EQ(RedBlack()->Bet, 15000);

    Press("RedBlackCollectButton");
    Frames(1);
    EXPECT_EQ(RedBlack(), nullptr);
    EXPECT_EQ(user().Budget(), 1900 + 15000);
    // Experience is a hundredth of the win, and it arrives with the collect, not with the deal.
    EXPECT_EQ(user().TotalExperience(), 2250 + 150);
    EXPECT_EQ(user().PokerPendingWin(), 0);
    EXPECT_EQ(Plays("Sounds/collect"), 1);
    EXPECT_TRUE(Logged("deal: stake 100 won 15000"));
    const auto rounds = store.LastRounds(1);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].game, "poker");
    EXPECT_EQ(rounds[0].stake, 100);
    // The round is recorded with its full win, not the win less the stake.
    EXPECT_EQ(rounds[0].win, 15000);
    EXPECT_EQ(rounds[0].outcome, "Full House");
    // The won amount stays on display after the collect; it is not reset along with the pending
    // win.
    Seconds(1.0f);
    EXPECT_EQ(Displayed("WonValue"), 15000);
}

// The pause after a deal: 0.8 s after a loss, 2.5 s after a win; the deal button does nothing
// until it is over.
TEST_F(PokerTableTest, TheDealButtonDoesNothingUntilThePauseIsOver) {
    const struct {
        std::int32_t pattern;
        float pause;
        const char* sound;
    } cases[] = {{HandGenerator::kLoseHand, 0.8f, "Sounds/lose"},
                 {HandGenerator::kStraight, 2.5f, "Sounds/win"}};
    for (const auto& c : cases) {
        // Sounds are counted per case, so those left from the previous pass have to be cleared
        // first.
        scene->audio().recorder().Clear();
        RigHand(c.pattern);
        const std::int32_t before = user().Budget();
        Press(kDealButtonName);
        EXPECT_EQ(Plays(c.sound), 1) << c.pattern;
        // This stops 0.1 s before the end of the pause, at 0.7 s or 2.4 s. The press that follows
        // must not take a second stake, so the budget is still down by a single 50.
        Seconds(c.pause - 0.1f);
        Press(kDealButtonName);
        EXPECT_EQ(user().Budget(), before - 50) << c.pattern << ": pressed during the pause";
        // Now 0.05 s past the end, at 0.85 s or 2.55 s. Only the straight opens red/black, with 5
        // x 50 = 250, and it has to be collected before the table takes another deal.
        Seconds(0.15f);
        if (RedBlack() != nullptr) {
            EXPECT_EQ(RedBlack()->Bet, 250);
            Press("RedBlackCollectButton");
            Frames(1);
        }
        // Read after the collect, so the straight's 250 is already in the base and the difference
        // below is the new stake alone.
        const std::int32_t settled = user().Budget();
        Press(kDealButtonName);
        EXPECT_EQ(user().Budget(), settled - 50) << c.pattern << ": the next deal is taken";
        // Three seconds outlast either pause. This hand is not rigged anew, so red/black is
        // collected only if it opened, leaving the table free for the next case.
        Seconds(3.0f);
        if (RedBlack() != nullptr) Press("RedBlackCollectButton");
    }
}

TEST_F(PokerTableTest, ABetChangedDuringThePauseChangesNothingTheHandPays) {
    RigHand(HandGenerator::kFlush);
    Press(kDealButtonName);
    for (int i = 0; i < 6; ++i)
        Press("BetUpButton");
    EXPECT_EQ(user().CurrentBet(), 1000);
    Seconds(2.6f);
    ASSERT_NE(RedBlack(), nullptr);
    // The flush pays 9 times the stake taken at the deal, which is 450. Using the raised bet of
    // 1000 would give 9000.
    EXPECT_EQ(RedBlack()->Bet, 9 * 50);
    Press("RedBlackCollectButton");
    EXPECT_EQ(user().Budget(), 2000 - 50 + 450);
}

TEST_F(PokerTableTest, HidingDuringThePauseKeepsTheWinAndOpensRedBlackOnTheWayBack) {
    RigHand(HandGenerator::kThreeOfaKind);
    Press(kDealButtonName);
    Seconds(1.0f);
    screen->SetActive(false);
    // The time spent hidden must not use up the pause: 1.0 s before hiding and 1.6 s after the
    // return make 2.6, just over the 2.5 s a win waits.
    Frames(600);
    EXPECT_EQ(user().PokerPendingWin(), 150);
    screen->SetActive(true);
    Frames(1);
    Press(kDealButtonName);  // the pending hand still owns the table
    EXPECT_EQ(user().Budget(), 1950);
    Seconds(1.6f);
    ASSERT_NE(RedBlack(), nullptr);
    EXPECT_EQ(RedBlack()->Bet, 150);
}

// Leaving with a stake in red/black asks first: LEAVE forfeits it, STAY changes nothing.
TEST_F(PokerTableTest, LeavingRedBlackAsksFirst) {
    // STAY goes first and ends in a collect, so the LEAVE pass starts with no stake left over from
    // it.
    for (const bool leave : {false, true}) {
        RedBlackManager& game = OpenRedBlack(100, 800);
        const std::int32_t budget = user().Budget();
        bool left = false;
        // AllowLeave returns false and holds on to the callback while the question is open. LEAVE
        // runs it and STAY drops it, which is what `left` records.
        EXPECT_FALSE(manager->AllowLeave([&] {
            left = true;
            screen->SetActive(false);
        }));
        ASSERT_TRUE(manager->confirmPanel->IsOpen());
        EXPECT_EQ(manager->confirmPanel->question->text,
                  "Leave the table?\nThe 800 in play will be lost.");
        Press(leave ? "ConfirmLeaveButton" : "ConfirmStayButton");
        EXPECT_FALSE(manager->confirmPanel->IsOpen());
        EXPECT_EQ(left, leave);
        EXPECT_EQ(user().Budget(), budget);
        // Forfeiting clears the pending win, so a restart has nothing left to pay. The budget
        // stays put because the stake was taken at the deal.
        EXPECT_EQ(user().PokerPendingWin(), leave ? 0 : 800) << leave;
        if (leave) {
            EXPECT_EQ(RedBlack(), nullptr);
            EXPECT_TRUE(Logged("deal: stake 100 won 0"));
            EXPECT_EQ(store.LastRounds(1).at(0).outcome, "Three of a Kind, left");
            screen->SetActive(true);
            Frames(1);
        } else {
            // The same object must still be there: STAY resumes the game in progress and does not
            // open a new one.
            EXPECT_EQ(RedBlack(), &game);
            Press("RedBlackCollectButton");
            EXPECT_EQ(user().Budget(), budget + 800);
        }
    }
    // Nothing at stake: leaving needs no question.
    EXPECT_TRUE(manager->AllowLeave([] {}));
}

TEST_F(PokerTableTest, ALevelReachedByACollectShowsItsRewardAndPaysItOnce) {
    {
        platform::PreferencesTransaction setup(store);
        // The collect of 300 brings 3 experience, taking 49 to 52 and across the threshold of
        // level 2.
        store.SetInt("TotalExperience", 49);
    }
    OpenRedBlack(100, 300);
    const std::int32_t before = user().Budget();
    Press("RedBlackCollectButton");
    EXPECT_EQ(user().Level(), 2);
    EXPECT_EQ(user().Budget(), before + 300 + 100) << "the stake and the level-2 reward";
    EXPECT_TRUE(manager->topBar->level_up_popup->activeSelf());
    EXPECT_EQ(manager->topBar->reward->text, "100");
    // Showing the popup also uses up the stored flag and reward amount, so the 100 is paid a
    // single time.
    EXPECT_FALSE(user().LevelUp()) << "shown here, so no other table shows it again";
    EXPECT_EQ(user().AmountLevel(), 0);
    EXPECT_TRUE(Logged("level-up: reward 100"));
    Press("PopupCloseButton");
    EXPECT_FALSE(manager->topBar->level_up_popup->activeSelf());
}

// A store whose writes stopped landing (a full disk): the table starts no deal.
class FailingSaveTest : public PokerTableTest {
protected:
    class FailingStore : public platform::MemoryPreferences {
    public:
        // Only the reported error is overridden. The table therefore has to ask for it before
        // dealing; it cannot rely on a write going wrong.
        std::string WriteError() const override { return error; }
        std::string error;
    };
    void BeforeBuild() override { User::Install(failing, &leaderboard); }
    FailingStore failing;
};

TEST_F(FailingSaveTest, ADealThatCannotBeSavedIsNotDealt) {
    failing.error = "disk full";
    const std::int32_t before = user().Budget();
    // The second press checks that the refusal repeats while its log line does not.
    for (int press = 0; press < 2; ++press) {
        RigHand(HandGenerator::kFullHouse);
        Press(kDealButtonName);
        EXPECT_FALSE(manager->timerActive) << press;
        EXPECT_EQ(user().Budget(), before);
        EXPECT_EQ(user().PokerPendingWin(), 0);
    }
    int refusals = 0;
    for (const auto& line : logged)
        refusals += line == "poker table: the save takes no writes; no deal starts" ? 1 : 0;
    EXPECT_EQ(refusals, 1) << "said once";
    // The same table deals again as soon as the error is gone, so the refusal must not be
    // remembered from an earlier press.
    failing.error.clear();
    Press(kDealButtonName);
    EXPECT_EQ(user().Budget(), before - 50);
}

// The disk fills as the deal is written: its stake and hand are undone, and no cards turn over
// a hand the save does not hold.
class FailingDealTest : public PokerTableTest {
protected:
    void BeforeBuild() override { User::Install(crashable, &leaderboard); }
    CrashableStore crashable;
};

TEST_F(FailingDealTest, ADealWhoseWriteFailsTurnsNoCardsAndOpensNothing) {
    const std::int32_t before = user().Budget();
    // No error is reported when the button is pressed, so the deal gets past the check made up
    // front and fails only at its commit. The table has to look at the result of the write before
    // it starts the timer, the sound or the cards.
    crashable.failNextCommit = true;
    RigHand(HandGenerator::kFullHouse);
    Press(kDealButtonName);
    EXPECT_EQ(user().Budget(), before);
    EXPECT_EQ(user().PokerPendingWin(), 0);
    EXPECT_FALSE(manager->timerActive);
    EXPECT_EQ(Plays("Sounds/win"), 0);
    for (const auto& card : manager->cardButtons)
        EXPECT_EQ(card->gameObject().GetComponent<platform::Image>()->sprite.path(),
                  "Images/Cards/back");
    // Waiting beyond the 2.5 s pause of a win shows that no red/black was left scheduled by the
    // undone hand.
    Seconds(3.0f);
    EXPECT_EQ(RedBlack(), nullptr);
    EXPECT_EQ(user().Budget(), before);
}

// The poker help page (page 2) states every multiplier the table pays.
TEST(PokerHelp, NamesTheMultiplierOfEachHand) {
    const std::string body(shell::HelpPageAt(2).body);
    for (const std::int32_t pattern :
         {HandGenerator::kStraightFlush, HandGenerator::kFourOfaKind, HandGenerator::kFullHouse,
          HandGenerator::kFlush, HandGenerator::kStraight, HandGenerator::kThreeOfaKind}) {
        std::string kind = HandKindName(pattern);
        // The multiplier comes from the function that sets the pay, so changing a payout without
        // the help text fails here. A full house, for example, must be followed by "150x".
        const std::string stated =
            kind + " " + std::to_string(HandGenerator::GetMoneyWon(pattern)) + "x";
        EXPECT_NE(body.find(stated), std::string::npos) << stated;
    }
}

}  // namespace
