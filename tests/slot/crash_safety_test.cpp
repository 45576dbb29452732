// A crash at any frame loses no credits: the store always holds the stake together with the
// win it bought (or the collectable bank of an open gamble), and a restart pays it once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/crashable_store.h"
#include "support/slot_table_fixture.h"

namespace {

// The table under test writes its profile to a store that can be copied as a crash would leave it,
// so a restart can be simulated between two frames while the real table goes on playing.
class CrashSafetyTest : public SlotTableTest {
protected:
    // The store has to be installed before the budget is set and the table is built; otherwise the
    // million credits would go to another profile store than the one the crashes are taken from.
    void BeforeBuild() override {
        User::Install(crashable, &leaderboard);
        user().SetBudget(1000000);
    }

    // The leading :: reaches the free helper. Inside the class the plain name finds this member
    // first, and that one takes a single argument.
    std::int32_t BudgetAfterCrash(std::int32_t expectedRecovery) {
        return ::BudgetAfterCrash(crashable, leaderboard, expectedRecovery);
    }

    CrashableStore crashable;
};

TEST_F(CrashSafetyTest, ACrashAtAnyFrameOfASpinLosesNothing) {
    for (int spin = 0; spin < 100; ++spin) {
        RunUntilIdle();
        const std::int32_t before = user().Budget();
        const std::int32_t bet = user().CurrentBet();
        // Nothing is owed between spins, so a restart here recovers 0 and leaves the budget as it
        // was.
        EXPECT_EQ(BudgetAfterCrash(0), before);
        crashable.Forget();
        Press(kSpinButtonName);
        const auto win = static_cast<std::int32_t>(manager->lastSlotResult.LineCredits());
        // Only a plain win fits the sums below: a level reward would be recovered on top of it.
        // For other spins the second press stops the reels early, and the next round is tried.
        if (win == 0 || user().LevelUp()) {
            Press(kSpinButtonName);
            continue;
        }
        EXPECT_TRUE(crashable.WroteTogether({"Budget", "PendingWin"}));
        crashable.Forget();
        while (GameManager::isSpinning) {
            // The stake is gone and the win is owed from the press until the landing. With a bet
            // of 100 and a win of 300, a crash at any of these frames must come back at before +
            // 200.
            ASSERT_EQ(BudgetAfterCrash(win), before - bet + win);
            Frames(1);
        }
        // On landing the win moves from pending to the budget. Were the two written apart, a crash
        // between them would pay the win twice or not at all.
        EXPECT_TRUE(crashable.WroteTogether({"Budget", "PendingWin"}));
        EXPECT_EQ(BudgetAfterCrash(0), before - bet + win);
        return;
    }
    FAIL() << "no winning spin";
}

TEST_F(CrashSafetyTest, ALevelRewardDrawnWithTheSpinIsPendingWithItsWin) {
    for (int i = 0; i < 6; ++i)
        user().IncreaseBet();  // 1000: any line pays experience
    // The spin ends by landing, or by the player leaving the table while the reels turn.
    for (const bool leftMidSpin : {false, true}) {
        bool levelled = false;
        for (int spin = 0; spin < 200 && !levelled; ++spin) {
            RunUntilIdle();
            manager->ClosePopUp();
            {
                // Level 1 ends at 50 points, so 49 leaves the next win to raise the level. Both
                // passes need this state again, since the first one ends with the level raised.
                platform::PreferencesTransaction setup(crashable);
                crashable.SetInt("Level", 1);
                crashable.SetInt("TotalExperience", 49);
            }
            const std::int32_t before = user().Budget();
            crashable.Forget();
            Press(kSpinButtonName);
            if (!user().LevelUp()) {
                Press(kSpinButtonName);
                continue;
            }
            levelled = true;
            const auto win = static_cast<std::int32_t>(manager->lastSlotResult.LineCredits());
            const std::int32_t reward = user().AmountLevel();
            ASSERT_EQ(reward, 100);
            EXPECT_EQ(BudgetAfterCrash(win + reward), before - 1000 + win + reward);
            user().SetAmountLevel(reward);  // the simulated restart rebuilt the live profile
            // Hiding the table ends the spin at once, so the loop below has no frames left to run
            // in this pass and the payment must already have been made.
            if (leftMidSpin) {
                Frames(30);
                screen->SetActive(false);
                screen->SetActive(true);
            }
            while (GameManager::isSpinning)
                Frames(1);
            EXPECT_EQ(user().Budget(), before - 1000 + win + reward) << leftMidSpin;
            EXPECT_EQ(user().AmountLevel(), 0) << leftMidSpin;
            EXPECT_EQ(BudgetAfterCrash(0), before - 1000 + win + reward) << leftMidSpin;
        }
        EXPECT_TRUE(levelled) << "no spin raised the level";
    }
}

TEST_F(CrashSafetyTest, AnOpenGambleReturnsWhatCouldLastBeCollected) {
    const std::int32_t start = user().Budget();
    crashable.Forget();
    OpenGamble(100);
    EXPECT_TRUE(crashable.WroteTogether({"Budget", "PendingWin"}));
    const std::int32_t open = start - 100;
    EXPECT_EQ(user().Budget(), open);

    const struct {
        const char* step;
        // The steps build on each other and must stay in this order. A won pick turns the 100 into
        // 200; doubling only puts that bank at risk, so 200 is still recovered until the losing
        // pick makes it 0.
        std::int32_t recovered;
    } expected[] = {{"opened", 100}, {"won", 200}, {"doubled", 200}, {"lost", 0}};
    for (const auto& e : expected) {
        const std::string step = e.step;
        if (step == "won") {
            Pick(1, true);
            RevealPick();
        }
        if (step == "doubled") Press("DoubleButton");
        if (step == "lost") Pick(2, false);
        EXPECT_EQ(BudgetAfterCrash(e.recovered), open + e.recovered) << step;
    }

    Frames(160);  // the lost gamble closes by itself
    OpenGamble(300);
    Pick(4, true);
    RevealPick();
    crashable.Forget();
    Press("CollectButton");
    EXPECT_TRUE(crashable.WroteTogether({"Budget", "PendingWin"}));
    // The first gamble lost its 100, the second staked 300 and won 600, so the budget ends at
    // start + 200 with nothing left to recover.
    EXPECT_EQ(BudgetAfterCrash(0), open - 300 + 600);
}

// Each settled round has its history row, and each row its credit, whatever frame a crash
// hits: after the restart the rows account for every credit the budget moved by.
TEST_F(CrashSafetyTest, ACrashAtAnyFrameLeavesEveryRoundWithItsRowAndItsCredit) {
    crashable.SetInt("Level", 1000);  // no level reward moves the budget beside the rounds
    const std::int32_t start = user().Budget();
    std::size_t roundsStarted = 0;
    int checks = 0;
    // Plays one crash: a copy of the store becomes the profile, recovers its pending round and is
    // compared with its history rows. Rows of stake 100 with win 0 and stake 100 with win 300 must
    // have moved the budget by 100.
    const auto checkCrashNow = [&] {
        auto saved = crashable.AfterCrash();
        User::Install(*saved);
        User& restarted = User::GetInstance();
        restarted.RecoverPendingWin();
        const auto rounds = saved->LastRounds(1000);
        std::int64_t moved = 0;
        for (const auto& round : rounds)
            moved += round.win - round.stake;
        ASSERT_EQ(rounds.size(), roundsStarted);
        EXPECT_EQ(restarted.Budget() - start, moved);
        if (!rounds.empty()) {
            EXPECT_EQ(rounds.back().budgetAfter, restarted.Budget());
        }
        EXPECT_FALSE(restarted.HasPendingRound());
        // The live store goes back in before the table runs another frame, or play would continue
        // on the restarted copy.
        User::Install(crashable, &leaderboard);
        ++checks;
    };
    bool gambled = false;
    for (int spin = 0; spin < 40 && !gambled; ++spin) {
        RunUntilIdle();
        checkCrashNow();
        Press(kSpinButtonName);
        // Counted before the first check after the press: a crash with the reels still turning
        // must already yield a row for this round.
        ++roundsStarted;
        while (!Idle()) {
            checkCrashNow();
            Frames(1);
        }
        checkCrashNow();
        if (manager->lastWonCredits <= 0 || spin < 3) continue;
        // A won pick, a double, then a lost pick: one gamble round.
        Press("GambleButton");
        ++roundsStarted;
        checkCrashNow();
        Pick(1, true);
        checkCrashNow();
        // Waits for the outcome one frame at a time, so that a crash is tried at each frame of the
        // reveal as well.
        for (int frame = 0; frame < 60 && !OutcomeTold(); ++frame) {
            Frames(1);
            checkCrashNow();
        }
        Press("DoubleButton");
        checkCrashNow();
        Pick(3, false);
        for (int frame = 0; frame < 160; ++frame) {
            checkCrashNow();
            Frames(1);
        }
        gambled = true;
    }
    EXPECT_TRUE(gambled) << "no win to gamble";
    // Guards against loops that ended early and proved little.
    EXPECT_GT(checks, 400);
    const auto rounds = crashable.LastRounds(1000);
    ASSERT_EQ(rounds.size(), roundsStarted);
    EXPECT_EQ(rounds.back().game, "gamble");
    EXPECT_EQ(rounds.back().win, 0);
    EXPECT_EQ(rounds.back().outcome, "lost after 1 double");
}

}  // namespace
