// A crash at any frame of a poker round loses no credits: the store always holds the stake
// with the win it is owed (the hand's during the pause, the red/black stake after each call),
// and a restart pays it once, with its experience.
#include <gtest/gtest.h>

#include <string>

#include "support/crashable_store.h"
#include "support/poker_table_fixture.h"

namespace {

class PokerCrashSafetyTest : public PokerTableTest {
protected:
    void BeforeBuild() override {
        User::Install(crashable, &leaderboard);
        user().SetBudget(100000);
        user().IncreaseBet();  // 100
    }

    Restarted AfterCrash(std::int32_t owed) {
        return RestartAfterCrash(crashable, leaderboard, owed);
    }
    // Steps `frames` frames, checking before each that a crash would pay `owed` and its
    // experience on top of what the round started with.
    void CrashAtEveryFrame(int frames, Restarted start, std::int32_t owed,
                           const std::string& step) {
        for (int f = 0; f < frames; ++f) {
            const Restarted r = AfterCrash(owed);
            ASSERT_EQ(r.budget, start.budget - 100 + owed) << step << " frame " << f;
            ASSERT_EQ(r.experience, start.experience + owed / 100) << step << " frame " << f;
            Frames(1);
        }
    }

    CrashableStore crashable;
};

TEST_F(PokerCrashSafetyTest, ACrashAtAnyFrameOfADealDoubleCollectRoundLosesNothing) {
    // A Straight on 100 pays 500; a right call makes it 1000, a wrong one 0.
    for (const bool right : {true, false}) {
        const Restarted before{user().Budget(), user().TotalExperience()};
        const std::int32_t start = before.budget;
        const std::int32_t experience = before.experience;
        ASSERT_EQ(AfterCrash(0).budget, start);
        crashable.Forget();
        RigHand(HandGenerator::kStraight);
        Press(kDealButtonName);
        EXPECT_TRUE(crashable.WroteTogether({"Budget", "PokerPendingWin"}));
        CrashAtEveryFrame(160, before, 500, "pause");
        ASSERT_NE(RedBlack(), nullptr);
        CrashAtEveryFrame(20, before, 500, "flicker");

        crashable.Forget();
        Call(true, right);
        EXPECT_TRUE(crashable.WroteTogether({"PokerPendingWin", "lastCard1", "lastCard4"}));
        const std::int32_t owed = right ? 1000 : 0;
        CrashAtEveryFrame(right ? 70 : 130, before, owed, right ? "after a right call" : "closing");
        if (right) {
            crashable.Forget();
            Press("RedBlackCollectButton");
            EXPECT_TRUE(crashable.WroteTogether({"Budget", "PokerPendingWin", "TotalExperience"}));
            EXPECT_EQ(user().TotalExperience(), experience + 10);
        }
        EXPECT_EQ(RedBlack(), nullptr);
        const Restarted settled = AfterCrash(0);
        EXPECT_EQ(settled.budget, start - 100 + owed);
        EXPECT_EQ(settled.experience, experience + owed / 100);
        EXPECT_EQ(user().Budget(), start - 100 + owed);
    }
}

}  // namespace
