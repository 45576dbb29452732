// Quick play changes only time: quick spin lands the reels sooner and SKIP lands a lotto draw
// at once, and a seeded run plays the same rounds to the same budget with them or without.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "lotto/balls_engine.h"
#include "platform/memory_preferences.h"
#include "platform/seed_source.h"
#include "slot/game_manager.h"
#include "support/casino_app_fixture.h"
#include "table/outcome_display.h"

namespace {

// What a run played, as the save keeps it.
struct Played {
    std::vector<platform::RoundRecord> rounds;
    std::int32_t budget = 0;
    std::int32_t pending = 0;
    int frames = 0;                   // until the last round was paid and the table stood still
    platform::Random::State drawn{};  // the scene's generator at the end: what was drawn
};

class QuickPlayTest : public CasinoAppTest {
protected:
    // `plan` played from a fresh save with the seed 7, as `--seed 7` plays it, until `done`.
    template <typename Done>
    Played Play(app::PlayPlan plan, int rounds, Done done, int maxFrames) {
        platform::MemoryPreferences save;
        User::Install(save, &leaderboard);
        platform::SeedSource::Fix(7);
        GameManager::slotGameState.reset();
        GameManager::isSpinning = false;
        Played played;
        {
            platform::Scene own;
            app::CasinoApp run(std::move(plan));
            run.Build(own);
            for (; played.frames < maxFrames; ++played.frames) {
                if (run.player().roundsLeft() == 0 && done(run)) break;
                run.BeforeFrame();
                own.Step(1.0f / 60.0f);
                run.AfterFrame();
            }
            played.rounds = save.LastRounds(static_cast<std::size_t>(rounds) + 1);
            played.budget = User::GetInstance().Budget();
            played.pending = User::GetInstance().PendingWin();
            played.drawn = own.random().GetState();
        }
        GameManager::slotGameState.reset();
        User::Install(store, &leaderboard);
        return played;
    }

    static void ExpectSameRounds(const Played& a, const Played& b) {
        ASSERT_EQ(a.rounds.size(), b.rounds.size());
        for (std::size_t k = 0; k < a.rounds.size(); ++k) {
            EXPECT_EQ(a.rounds[k].stake, b.rounds[k].stake) << "round " << k;
            EXPECT_EQ(a.rounds[k].win, b.rounds[k].win) << "round " << k;
            EXPECT_EQ(a.rounds[k].outcome, b.rounds[k].outcome) << "round " << k;
            EXPECT_EQ(a.rounds[k].budgetAfter, b.rounds[k].budgetAfter) << "round " << k;
        }
        EXPECT_EQ(a.budget, b.budget);
        EXPECT_EQ(a.pending, 0);
        EXPECT_EQ(b.pending, 0);
    }
};

// The quick-spin switch, tapped before the first spin, lands twenty spins in at most 60 % of
// the frames they take without it, on the same draws; its state is on the switch, in the save,
// and on the table again after a restart.
TEST_F(QuickPlayTest, QuickSpinLandsTwentySpinsInUnderSixtyPercentOfTheTimeOnTheSameDraws) {
    const auto landed = [](const app::CasinoApp& run) {
        return !run.spinning() && run.table()->waitLinesToShow == 0 && run.spinsSeen() == 20;
    };
    const Played normal = Play(OpenSlot(20), 20, landed, 6000);
    const Played quick = Play(OpenSlot(20, {{"QuickSpinButton", 0}}), 20, landed, 6000);
    ASSERT_EQ(normal.rounds.size(), 20u);
    ExpectSameRounds(normal, quick);
    EXPECT_LE(quick.frames, normal.frames * 6 / 10) << quick.frames << " of " << normal.frames;
    EXPECT_GT(normal.frames, 20 * 100) << "a spin lasts about two seconds";

    Build(OpenSlot(0, {{"QuickSpinButton", 0}}));
    Frames(3);
    GameManager& table = *game->table();
    EXPECT_TRUE(User::GetInstance().QuickSpin());
    EXPECT_EQ(store.GetInt("QuickSpin"), 1);
    EXPECT_EQ(table.quickSpinLabel->text, "QUICK ON");
    EXPECT_EQ(table.quickSpinButton->gameObject().GetComponent<platform::Image>()->sprite,
              table.quickSpinOn);
    // A restart finds it as it was left; a tap turns it off again.
    GameManager::isSpinning = false;
    platform::Scene again;
    app::CasinoApp restarted(OpenSlot());
    restarted.Build(again);
    for (int frame = 0; frame < 3; ++frame)
        again.Step(1.0f / 60.0f);
    EXPECT_EQ(restarted.table()->quickSpinLabel->text, "QUICK ON");
    app::TapObject(again, restarted.table()->quickSpinButton->gameObject());
    again.Step(1.0f / 60.0f);
    EXPECT_FALSE(User::GetInstance().QuickSpin());
    EXPECT_EQ(restarted.table()->quickSpinLabel->text, "QUICK OFF");
}

// SKIP a few frames into a draw lands every ball at once and pays what PLAY decided, the same
// rounds as draws left to fly; REPLAY plays the numbers again, and SKIP ends that draw too.
TEST_F(QuickPlayTest, SkipLandsTheDrawAtOnceAndPaysWhatPlayDecided) {
    app::PlayPlan plan;
    plan.openLotto = true;
    plan.picks = {3, 7, 12, 25, 31, 44};
    plan.plays = 2;
    const auto paid = [](const app::CasinoApp& run) { return run.lotto()->ShowingResult(); };
    const Played flown = Play(plan, 2, paid, 20000);
    ASSERT_EQ(flown.rounds.size(), 2u);

    // A draw starts at frame 8 (six picks, then PLAY); the second after REPLAY.
    app::PlayPlan skipped = plan;
    skipped.taps = {{"LottoSkipButton", 20}};
    const Played quick = Play(skipped, 2, paid, 20000);
    ExpectSameRounds(flown, quick);
    EXPECT_LT(quick.frames, flown.frames / 2 + 120) << "the first draw took no time at all";

    // Told as a draw that ran to its end is told, and the table takes the next play at once.
    plan.plays = 1;
    plan.taps = {{"LottoSkipButton", 20}};
    Build(plan);
    Frames(20);
    BallsEngine& lotto = *game->lotto();
    ASSERT_TRUE(lotto.Drawing());
    Frames(1);
    EXPECT_FALSE(lotto.Drawing()) << "paid in the frame of the tap";
    EXPECT_TRUE(lotto.ShowingResult());
    EXPECT_EQ(lotto.Hits() == 6, lotto.outcome->showing() == OutcomeDisplay::Showing::Win);
    EXPECT_EQ(lotto.index, BallsEngine::kDraws) << "every ball is on the playground";
    EXPECT_FALSE(lotto.skipButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(lotto.AcceptsReplay());
}

// Reduce motion takes the coin shower, the pulses and the red/black flicker away and nothing
// else: a seeded run plays the same rounds, each with the same kept draw states (the flicker's
// draws are still made), to the same budget.
TEST_F(QuickPlayTest, ReduceMotionPlaysTheSameRoundsOnTheSameDraws) {
    struct Case {
        const char* name;
        app::PlayPlan plan;
        int rounds;
        int frames;
    };
    std::vector<Case> cases(3);
    cases[0] = {"slot spins with their gambles' pulses", OpenSlot(12), 12, 60 * 40};
    cases[1].name = "poker deals with red/black calls";
    cases[1].plan.openPoker = true;
    cases[1].plan.deals = {8, app::DoubleCall::Alternate, 3};
    cases[1].rounds = 40;
    cases[1].frames = 60 * 60;
    cases[2].name = "a lotto draw";
    cases[2].plan.openLotto = true;
    cases[2].plan.picks = {3, 7, 12, 25, 31, 44};
    cases[2].plan.plays = 1;
    cases[2].rounds = 1;
    cases[2].frames = 60 * 80;
    const auto never = [](const app::CasinoApp&) { return false; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::PlayPlan still = c.plan;
        still.playerDefaults.reduceMotion = true;
        // Each on a thread of its own: the poker shuffle's generator is one per thread, and
        // must start both runs afresh.
        const auto playAlone = [&](const app::PlayPlan& plan) {
            Played played;
            std::thread([&] { played = Play(plan, c.rounds, never, c.frames); }).join();
            return played;
        };
        const Played moving = playAlone(c.plan);
        const Played calm = playAlone(still);
        ASSERT_FALSE(moving.rounds.empty());
        ExpectSameRounds(moving, calm);
        for (std::size_t k = 0; k < moving.rounds.size() && k < calm.rounds.size(); ++k)
            EXPECT_EQ(moving.rounds[k].replay, calm.rounds[k].replay) << "round " << k;
        EXPECT_EQ(moving.drawn, calm.drawn) << "the scene drew as much either way";
    }
}

}  // namespace
