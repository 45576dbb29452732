// Autoplay with limits: it plays the chosen count, stops at each limit, on a tap of SPIN or
// AUTO, when the table is hidden or the budget no longer covers the bet, and never gambles.
#include <gtest/gtest.h>

#include <string>

#include "slot/autoplay.h"
#include "slot/autoplay_panel.h"
#include "support/slot_table_fixture.h"
#include "table/big_win.h"
#include "table/table_parts.h"

namespace {

// Drives autoplay mostly through the buttons a player would press and judges it by its own
// counters and by the rounds kept in the store.
class AutoplayTest : public SlotTableTest {
protected:
    // A large budget keeps the stop for a budget below the bet out of the way, except where a test
    // lowers it on purpose.
    void BeforeBuild() override { user().SetBudget(1000000); }

    Autoplay& autoplay() { return *Object(kAutoButtonName).GetComponent<Autoplay>(); }
    std::string AutoLabel() {
        return Object(kAutoButtonName).FindChild("Label")->GetComponent<platform::Text>()->text;
    }
    // Opens the panel, picks one choice per row and starts.
    void StartFromPanel(int spins, int stopWin, int stopLoss) {
        // The arguments are positions in the panel's rows, not values: the button name is
        // "Choice", then the row (0 spins, 1 stop at a win, 2 stop at a loss), then the position.
        // Position 0 means 10 spins in the first row and no limit in the other two.
        Press(kAutoButtonName);
        EXPECT_TRUE(Object(kAutoplayPanelName).activeSelf());
        Press("Choice0" + std::to_string(spins));
        Press("Choice1" + std::to_string(stopWin));
        Press("Choice2" + std::to_string(stopLoss));
        Press("StartButton");
        EXPECT_FALSE(Object(kAutoplayPanelName).activeSelf());
    }
    // Steps until autoplay stops; the gamble must stay closed all the while.
    void RunAutoplay(int maxFrames = 100 * 400) {
        // The bound of 40000 frames keeps a run that never stops from hanging the test. Stepping
        // one frame at a time catches a gamble that opens only briefly. A failed ASSERT leaves
        // this helper only, not the test that called it.
        for (int i = 0; i < maxFrames && autoplay().Running(); ++i) {
            Frames(1);
            ASSERT_FALSE(cardGame->IsOpen()) << "autoplay opened the gamble";
        }
        ASSERT_FALSE(autoplay().Running());
    }
    // The rounds autoplay played, from the history.
    std::vector<platform::RoundRecord> Played() {
        // Holds only while the history contains nothing but the current run; a test that starts
        // autoplay twice has to drop the earlier rounds itself.
        auto rounds = store.LastRounds(1000);
        const auto played = static_cast<std::size_t>(autoplay().SpinsPlayed());
        EXPECT_EQ(rounds.size(), played);
        return rounds;
    }
};

TEST_F(AutoplayTest, ThePanelsCountIsPlayedSpinBySpinAndShownOnTheButton) {
    StartFromPanel(0, 0, 0);  // 10 spins, no limits
    ASSERT_TRUE(autoplay().Running());
    // One frame is enough for the first spin to start, and a spin counts as used when it starts:
    // 10 - 1 leaves 9.
    Frames(1);
    EXPECT_EQ(AutoLabel(), "STOP\n9") << "a tap stops it; 9 spins are left";
    RunAutoplay();
    EXPECT_EQ(autoplay().SpinsPlayed(), 10);
    EXPECT_EQ(autoplay().StopReason(), "all 10 spins played");
    EXPECT_EQ(AutoLabel(), "AUTO");
    EXPECT_EQ(Played().size(), 10u);
}

TEST_F(AutoplayTest, ThePanelsChoicesAreTheLimits) {
    auto& panel = *Object("Autoplay").GetComponent<AutoplayPanel>();
    // Positions 2, 3 and 1 stand for 50 spins, a win of 100 bets and a loss of 10 bets, as checked
    // below.
    StartFromPanel(2, 3, 1);
    const AutoplayLimits limits = panel.Limits();
    EXPECT_EQ(limits.spins, 50);
    EXPECT_EQ(limits.stopWinMultiple, 100);
    EXPECT_EQ(limits.stopLossMultiple, 10);
    EXPECT_TRUE(autoplay().Running());
}

TEST_F(AutoplayTest, EachLimitStopsAtTheFirstSpinThatReachesIt) {
    // Small multiples, so that a short run reaches them: a single win of 4x the bet, a fall
    // of 3x the bet from the start.
    constexpr int kWin = 4;
    constexpr int kLoss = 3;
    for (const bool winLimit : {true, false}) {
        SCOPED_TRACE(winLimit ? "stop at a win" : "stop at a loss");
        const std::size_t before = store.LastRounds(1000).size();
        // Read before the start, since the loss is measured from the budget at that moment and not
        // from the highest point reached later.
        const std::int64_t startBudget = user().Budget();
        // Begins directly with multiples chosen by the test; the order is spins, win, loss, and 0
        // switches a limit off. Each pass therefore has one limit, and the 100 spins are only a
        // backstop.
        autoplay().Begin({100, winLimit ? kWin : 0, winLimit ? 0 : kLoss});
        RunAutoplay();
        auto rounds = store.LastRounds(1000);
        // The history runs from oldest to newest, so the rounds of earlier passes are at the
        // front.
        rounds.erase(rounds.begin(), rounds.begin() + static_cast<std::ptrdiff_t>(before));
        ASSERT_EQ(rounds.size(), static_cast<std::size_t>(autoplay().SpinsPlayed()));
        ASSERT_FALSE(rounds.empty());
        ASSERT_LT(rounds.size(), 100u) << "the limit never came";
        for (std::size_t k = 0; k < rounds.size(); ++k) {
            const bool last = k + 1 == rounds.size();
            if (winLimit) {
                // Demands both directions at once: the last round reaches the limit and no earlier
                // one does. With a stake of 50, the first win of 200 or more must end the run.
                EXPECT_EQ(rounds[k].win >= kWin * rounds[k].stake, last) << "spin " << k;
            } else {
                // Checked before each spin: only after the last had it fallen far enough.
                const std::int64_t fell = startBudget - rounds[k].budgetAfter;
                // With a stake of 50, the run ends once the budget is 150 or more below its start.
                // Wins in between count against the fall.
                EXPECT_EQ(fell >= kLoss * rounds[k].stake, last) << "spin " << k;
            }
        }
        EXPECT_NE(autoplay().StopReason().find(winLimit ? "a win of" : "the budget fell"),
                  std::string::npos)
            << autoplay().StopReason();
        // The table says which limit stopped it, until the next spin.
        const platform::GameObject& note = Object("AutoplayNote");
        EXPECT_TRUE(note.activeInHierarchy());
        EXPECT_EQ(note.GetComponent<platform::Text>()->text,
                  winLimit ? "Autoplay stopped: a win of 4\u00d7 the bet"
                           : "Autoplay stopped: a loss of 3\u00d7 the bet");
        // The win that stopped autoplay may have opened the big-win overlay; it has to be gone and
        // the table at rest before the next pass begins.
        if (manager->bigWin) manager->bigWin->Skip();
        RunUntilIdle();
    }
    // A level-up popup left from the runs would still be in the way of the tap on SPIN below.
    manager->ClosePopUp();
    Press(kSpinButtonName);
    EXPECT_FALSE(Object("AutoplayNote").activeInHierarchy());
}

TEST_F(AutoplayTest, ATapOnSpinOrAutoHidingTheTableOrAShortBudgetStopsIt) {
    struct Case {
        const char* name;
        std::string reason;
    };
    const Case cases[] = {{"spin", "SPIN was tapped"},
                          {"auto", "AUTO was tapped"},
                          {"hide", "the table was left"},
                          {"budget", "the budget is below the bet"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunUntilIdle();
        manager->ClosePopUp();
        const std::string name = c.name;
        // One credit short of the bet is the closest budget that must stop autoplay; the panel
        // still lets it start.
        if (name == "budget") user().SetBudget(user().CurrentBet() - 1);
        StartFromPanel(3, 0, 0);
        Frames(1);
        // Taken before the stop, so that the later comparison shows that no further spin was
        // started.
        const int playedBefore = autoplay().SpinsPlayed();
        if (name == "spin") Press(kSpinButtonName);
        if (name == "auto") Press(kAutoButtonName);
        if (name == "hide") screen->SetActive(false);
        if (name == "budget") Frames(2);
        EXPECT_FALSE(autoplay().Running());
        EXPECT_EQ(autoplay().StopReason(), c.reason);
        // The note is for limits only; these stops have a reason but no message on the table.
        EXPECT_FALSE(Object("AutoplayNote").activeInHierarchy()) << "no limit stopped it";
        // The running spin lands as usual; no other starts.
        Frames(400);
        EXPECT_EQ(autoplay().SpinsPlayed(), playedBefore);
        // The screen has to be active again, with a frame to settle, before the next case can
        // press its buttons.
        if (name == "hide") {
            screen->SetActive(true);
            Frames(1);
        }
        // The tap on AUTO that stops a run must not open the panel as well.
        if (name == "auto") {
            EXPECT_FALSE(Object(kAutoplayPanelName).activeSelf());
        }
        // Undoes the lowered budget and the results of the spins, so each case starts from the
        // same amount.
        user().SetBudget(1000000);
    }
}

TEST_F(AutoplayTest, WhatCoversSpinPausesItAndALevelUpPopupIsClosedOnceSeen) {
    autoplay().Begin({10, 0, 0});
    Frames(1);
    ASSERT_TRUE(manager->bigWin->Show(1000, 50));  // as after a big win
    const int played = autoplay().SpinsPlayed();
    Frames(200);
    EXPECT_EQ(autoplay().SpinsPlayed(), played) << "no spin under the overlay";
    EXPECT_TRUE(autoplay().Running());
    // Seconds are turned into frames at 60 per second. With the 200 frames already stepped, this
    // outlasts the overlay's roll and hold.
    Frames(static_cast<int>((BigWin::kRollSeconds + BigWin::kHoldSeconds) * 60));
    EXPECT_GT(autoplay().SpinsPlayed(), played) << "it goes on once the overlay closes";

    // The spin under way has to land first; otherwise its end would blur the count taken next.
    RunUntilIdle();
    table_ui::ShowPopup(*manager->topBar->level_up_popup);
    const int before = autoplay().SpinsPlayed();
    // Stops 10 frames short of the popup's time, when nothing may have moved; the next 20 frames
    // pass the mark, close the popup and start exactly one spin.
    Frames(static_cast<int>(Autoplay::kPopupSeconds * 60) - 10);
    EXPECT_EQ(autoplay().SpinsPlayed(), before);
    Frames(20);
    EXPECT_FALSE(manager->topBar->level_up_popup->activeSelf());
    EXPECT_EQ(autoplay().SpinsPlayed(), before + 1);
}

TEST_F(AutoplayTest, OpeningTheGambleByHandEndsIt) {
    StartFromPanel(3, 0, 0);
    for (int frame = 0; frame < 100 * 400 && autoplay().Running(); ++frame) {
        Frames(1);
        // Keeps stepping until a win makes the gamble button pressable; the pointer is tested
        // before it is used.
        if (Idle() || !manager->gamble || !manager->gamble->interactable) continue;
        Press("GambleButton");
        ASSERT_TRUE(cardGame->IsOpen());
        // Autoplay notices the open gamble on its next update, so one frame has to pass before it
        // is checked.
        Frames(1);
        EXPECT_FALSE(autoplay().Running());
        EXPECT_EQ(autoplay().StopReason(), "the gamble was opened");
        return;
    }
    // Reached only if autoplay ended or the frame bound ran out without an offer, so the test
    // can't pass without having opened the gamble.
    FAIL() << "no win was offered to gamble";
}

}  // namespace
