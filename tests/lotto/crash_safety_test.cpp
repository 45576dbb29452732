// A crash at any moment of a lotto draw loses no credits: from the play on, the store holds
// the stake taken together with the decided prize (and its level reward) as the pending win,
// and a restart pays it once; after the payout nothing is pending.
#include <gtest/gtest.h>

#include "support/crashable_store.h"
#include "support/lotto_table_fixture.h"

namespace {

class LottoCrashSafetyTest : public LottoTableTest {
protected:
    void BeforeBuild() override { User::Install(crashable, &leaderboard); }

    std::int32_t BudgetAfterCrash(std::int32_t expectedRecovery) {
        return ::BudgetAfterCrash(crashable, leaderboard, expectedRecovery);
    }

    CrashableStore crashable;
};

TEST_F(LottoCrashSafetyTest, ACrashAtAnyMomentOfADrawLosesNothing) {
    // A loss, a win, and a win that raises the level (its reward waits with it).
    const struct {
        int lastPickAt;
        std::int32_t pending;
    } cases[] = {{0, 0}, {35, 50}, {15, 100 * 50 + 100}};
    for (const auto& c : cases) {
        {
            platform::PreferencesTransaction setup(crashable);
            crashable.SetInt("Level", 1);
            crashable.SetInt("TotalExperience", 0);
        }
        engine->ResetGame();
        Frames(1);
        const std::int32_t before = user().Budget();
        EXPECT_EQ(BudgetAfterCrash(0), before);
        crashable.Forget();
        PlayWinningAt(c.lastPickAt);
        EXPECT_TRUE(crashable.WroteTogether({"Budget", "PendingWin"})) << c.lastPickAt;
        crashable.Forget();
        for (int frame = 0; engine->Drawing(); ++frame) {
            if (frame % 97 == 0) {
                ASSERT_EQ(BudgetAfterCrash(c.pending), before - 50 + c.pending)
                    << c.lastPickAt << " at frame " << frame;
            }
            Frames(1);
        }
        if (c.pending > 0) {
            EXPECT_TRUE(crashable.WroteTogether({"Budget", "PendingWin"}));
        }
        EXPECT_EQ(BudgetAfterCrash(0), before - 50 + c.pending) << c.lastPickAt;
        EXPECT_EQ(user().Budget(), before - 50 + c.pending) << c.lastPickAt;
        engine->ClosePopUp();
    }
}

TEST_F(LottoCrashSafetyTest, APlayTheSaveCannotKeepTakesNothingAndKeepsThePicks) {
    const std::vector<std::int32_t> picks = PicksWinningAt(6);
    Pick(picks);
    crashable.failNextCommit = true;
    Press(kPlayButtonName);
    EXPECT_FALSE(engine->Drawing());
    EXPECT_EQ(user().Budget(), 2000);
    EXPECT_EQ(user().PendingWin(), 0);
    EXPECT_EQ(user().TotalExperience(), 0);
    EXPECT_EQ(user().AmountLevel(), 0) << "no reward of an undone level waits in memory";
    EXPECT_EQ(Picks(), picks);
    EXPECT_TRUE(Shown(kPlayButtonName));
    EXPECT_EQ(BudgetAfterCrash(0), 2000);
    Press(kPlayButtonName);
    EXPECT_FALSE(engine->Drawing()) << "no play while the save takes no writes";
}

}  // namespace
