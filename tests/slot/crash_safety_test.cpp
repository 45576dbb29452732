// A crash at any frame loses no credits: the store always holds the stake together with the
// win it bought (or the collectable bank of an open gamble), and a restart pays it once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/crashable_store.h"
#include "support/slot_table_fixture.h"

namespace {

class CrashSafetyTest : public SlotTableTest {
protected:
    void BeforeBuild() override {
        User::Install(crashable, &leaderboard);
        user().SetBudget(1000000);
    }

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
        EXPECT_EQ(BudgetAfterCrash(0), before);
        crashable.Forget();
        Press(kSpinButtonName);
        const auto win = static_cast<std::int32_t>(manager->lastSlotResult.LineCredits());
        if (win == 0 || user().LevelUp()) {
            Press(kSpinButtonName);
            continue;
        }
        EXPECT_TRUE(crashable.WroteTogether({"Budget", "PendingWin"}));
        crashable.Forget();
        while (GameManager::isSpinning) {
            ASSERT_EQ(BudgetAfterCrash(win), before - bet + win);
            Frames(1);
        }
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
    EXPECT_EQ(BudgetAfterCrash(0), open - 300 + 600);
}

}  // namespace
