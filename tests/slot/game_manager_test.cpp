// The slot table played as a player would: presses on the spin button, the reels, the
// highlights, the level-up popup, and what reaches the profile.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/line_scorer.h"
#include "platform/animation.h"
#include "support/slot_table_fixture.h"
#include "table/ammount_frame_update.h"
#include "table/shrink.h"

namespace {

// A fixture whose profile starts with 1000000 credits, so spins are not refused for want of budget
// unless a test lowers it. Tests drive the table through button presses and frame steps, then
// compare the views, the profile and the model's drawn result.
class SpinTest : public SlotTableTest {
protected:
    void BeforeBuild() override { user().SetBudget(1000000); }
    Column& Reel(int c) { return *manager->column[static_cast<std::size_t>(c)]; }
    // True when views 1..3 of every reel show rows 0..2 of the drawn matrix.
    void ExpectReelsShowMatrix() {
        // The matrix is indexed by reel, then row. Row r sits in element r + 1, so rows 0, 1 and 2
        // are read from elements 1, 2 and 3, and element 0 is left out of the comparison.
        const auto& matrix = GameManager::slotGameState->Matrix;
        for (int c = 0; c < GameManager::kReels; ++c) {
            for (int row = 0; row < 3; ++row) {
                const DataModel::Cell& shown =
                    Reel(c).element[static_cast<std::size_t>(row + 1)]->cell;
                EXPECT_EQ(shown.CollectionID, matrix[c][row]->CollectionID)
                    << "reel " << c << " row " << row;
                EXPECT_EQ(shown.CellId, matrix[c][row]->CellId);
            }
        }
    }
};

TEST_F(SpinTest, ASpinDebitsTheBetAndCreditsExactlyTheModelsWin) {
    int wins = 0;
    // Stops at the third win. The cap of 80 spins keeps a run without wins from looping forever,
    // and the count after the loop then fails.
    for (int spin = 0; spin < 80 && wins < 3; ++spin) {
        // A press while the reels turn would stop them instead of starting a spin, so the table
        // has to be idle first. A popup left by a level-up in the previous round is closed as
        // well.
        RunUntilIdle();
        manager->ClosePopUp();
        // Both are read before the press, because the press itself takes the stake. With a budget
        // of 1000000, a bet of 100 and a win of 250, the budget reads 999900 while spinning and
        // 1000150 after landing.
        const std::int32_t before = user().Budget();
        const std::int32_t bet = user().CurrentBet();
        Press(kSpinButtonName);
        ASSERT_TRUE(GameManager::isSpinning);
        // The result is drawn at the press, before the reels have turned, so the win is already
        // known here while the budget lacks only the stake.
        const auto win = static_cast<std::int32_t>(manager->lastSlotResult.LineCredits());
        EXPECT_EQ(user().Budget(), before - bet);
        EXPECT_EQ(user().PendingWin(), win);  // written with the stake

        // Single frames, so that the checks below run on the first frame after the spin has ended.
        while (GameManager::isSpinning)
            Frames(1);
        // A level-up pays its reward in the same step as the win. The amount is taken from the
        // popup's own text, or the sum below would not balance on such a spin.
        const bool levelUp = manager->topBar->level_up_popup->activeSelf();
        const std::int32_t reward = levelUp ? ShownNumber(*manager->topBar->reward) : 0;
        EXPECT_EQ(user().Budget(), before - bet + win + reward);
        EXPECT_EQ(user().PendingWin(), 0);
        EXPECT_EQ(manager->lastWonCredits, win);
        Frames(31);  // the counters have rolled
        EXPECT_EQ(Displayed("WonValue"), win);
        EXPECT_EQ(Displayed("BudgetValue"), user().Budget());
        EXPECT_EQ(manager->gamble->interactable, win > 0);
        if (win > 0) ++wins;
    }
    EXPECT_EQ(wins, 3);
    EXPECT_GE(Plays("Sounds/win"), 3);
}

TEST_F(SpinTest, TheBudgetMustCoverTheBet) {
    const std::int32_t bet = user().CurrentBet();
    // The two sides of the boundary: one credit short is refused, and a budget equal to the bet is
    // enough.
    const struct {
        std::int32_t budget;
        bool spins;
    } cases[] = {{bet - 1, false}, {bet, true}};
    for (const auto& c : cases) {
        RunUntilIdle();
        user().SetBudget(c.budget);
        // Setting the budget does not redraw the counter. It is refreshed and given time to roll,
        // so that a refused press can be seen to leave the shown number alone.
        manager->UpdateInterfaceData();
        Frames(31);
        const int spinSounds = Plays("Sounds/spin");
        Press(kSpinButtonName);
        EXPECT_EQ(GameManager::isSpinning, c.spins) << c.budget;
        // False in both cases for different reasons: either the budget is short or a spin is now
        // running.
        EXPECT_EQ(manager->AcceptsSpin(), false);
        EXPECT_EQ(Plays("Sounds/spin"), spinSounds + (c.spins ? 1 : 0));
        if (!c.spins) {
            Frames(31);
            EXPECT_EQ(user().Budget(), c.budget);
            EXPECT_EQ(Displayed("BudgetValue"), c.budget);
        } else {
            // The whole budget went into the stake. A win, if drawn, is still pending and is
            // credited when the spin ends.
            EXPECT_EQ(user().Budget(), 0);
        }
    }
}

TEST_F(SpinTest, SpinIsDimmedWithAHintOnlyWhileTheBudgetCannotCoverTheBet) {
    // Checks that the hint, the button's tint and SpinRefused agree, then returns the shared
    // answer. Each call below therefore tests the three together.
    const auto refused = [this] {
        const bool hint = Object("SpinHint").activeSelf();
        const platform::Button& spin = *manager->spinButton;
        EXPECT_EQ(hint, spin.tint() == spin.disabledColor) << "the hint goes with the dimming";
        EXPECT_EQ(hint, manager->SpinRefused());
        return hint;
    };
    EXPECT_FALSE(refused());
    user().SetBudget(100);
    manager->UpdateTopBar();  // as the shell does after a bonus
    EXPECT_FALSE(refused());
    Press("BetUpButton");  // 100: still covered
    EXPECT_FALSE(refused());
    Press("BetUpButton");  // 200
    EXPECT_TRUE(refused());
    Press("BetDownButton");
    EXPECT_FALSE(refused());

    // A spin that empties the budget: bright while the reels turn (a press stops them) and
    // while its lines are shown (a press is only early), dimmed once they are done.
    user().SetBudget(1000000);
    // A win is needed here so that lines are still being shown when the budget drops to 0. The
    // assertion on waitLinesToShow confirms that this moment was caught.
    SpinUntilWin(2, false);
    user().SetBudget(0);
    manager->UpdateTopBar();
    ASSERT_GT(manager->waitLinesToShow, 0);
    EXPECT_FALSE(refused());
    RunUntilIdle();
    EXPECT_TRUE(refused());
    // Credits that came without a refresh: the press is weighed against the budget itself.
    user().SetBudget(user().CurrentBet());
    Press(kSpinButtonName);
    EXPECT_TRUE(GameManager::isSpinning);
    EXPECT_EQ(user().Budget(), 0);
    EXPECT_FALSE(refused());
}

TEST_F(SpinTest, EveryWinningLinesNumberShowsInAPlaceOfItsOwn) {
    SpinUntilWin(3, false);
    RunUntilIdle();
    std::set<int> winning;
    for (const auto& [line, credits] : manager->lastSlotResult.WinLines)
        winning.insert(line);
    // Places are compared as pixel boxes on the screen. Hidden badges are measured too, so the
    // layout is checked for all 20 lines, whichever ones won.
    const platform::PixelBox reels =
        platform::PixelBox::Around(platform::ScreenRectOf(Object("Reels")));
    std::vector<platform::PixelBox> places;
    for (int line = 0; line < 20; ++line) {
        platform::GameObject& badge = Object("LineBadge" + std::to_string(line));
        EXPECT_EQ(badge.activeSelf(), winning.count(line) == 1) << "line " << line;
        places.push_back(platform::PixelBox::Around(platform::ScreenRectOf(badge)));
        EXPECT_TRUE(places.back().Intersect(reels).Empty()) << "line " << line << " over a reel";
    }
    // Compares each pair once, 20 * 19 / 2 = 190 pairs, since b starts after a.
    for (std::size_t a = 0; a < places.size(); ++a) {
        for (std::size_t b = a + 1; b < places.size(); ++b)
            EXPECT_TRUE(places[a].Intersect(places[b]).Empty()) << a << " and " << b;
    }
    // In the order of the line table: down the left side, then down the right.
    for (std::size_t line = 1; line < places.size(); ++line) {
        if (line == 10) {
            EXPECT_GT(places[line].left, places[line - 1].right);
        } else {
            EXPECT_GT(places[line].top, places[line - 1].top);
        }
    }
    // The next spin must clear the badges at the press, not when it lands.
    Press(kSpinButtonName);
    for (int line = 0; line < 20; ++line)
        EXPECT_FALSE(Object("LineBadge" + std::to_string(line)).activeSelf());
}

TEST_F(SpinTest, EachReelSoundsAsItLandsAndTheTablesButtonsClick) {
    const struct {
        // A normal landing sounds once per reel, five in all, while an early stop brings the reels
        // down together with a single sound.
        bool earlyStop;
        int landings;  // reel-stop sounds
    } cases[] = {{false, 5}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlyStop ? "early stop" : "landing");
        RunUntilIdle();
        manager->ClosePopUp();
        // Counted after the table is idle, so sounds of the previous case are not mixed in. The
        // assertions compare differences, not totals.
        const int stops = Plays("Sounds/reel_stop"), clicks = Plays("Sounds/click");
        Press(kSpinButtonName);
        EXPECT_EQ(Plays("Sounds/click"), clicks + 1);
        if (c.earlyStop) Press(kSpinButtonName);
        RunUntilIdle();
        EXPECT_EQ(Plays("Sounds/reel_stop"), stops + c.landings);
    }
    const int clicks = Plays("Sounds/click");
    for (const char* button : {"BetUpButton", "BetDownButton", "PaytableButton"})
        Press(button);
    Frames(1);
    Press("PaytableCloseButton");
    // Three clicks from the loop and one from the close button.
    EXPECT_EQ(Plays("Sounds/click"), clicks + 4);
}

TEST_F(SpinTest, ReelsStartStaggeredStepEveryNineFramesAndLandOnTheMatrix) {
    Press(kSpinButtonName);                                    // frame 0 of the spin
    std::vector<std::vector<int>> steps(GameManager::kReels);  // frames at which each reel stepped
    std::vector<int> started(GameManager::kReels, -1);
    std::vector<int> last(GameManager::kReels, 0);
    int ended = -1;
    for (int frame = 1; frame <= 130; ++frame) {
        Frames(1);
        for (int c = 0; c < GameManager::kReels; ++c) {
            // The counter jumps from 0 to 4 when a reel starts and falls by one per step. The
            // first 4 marks the start and each drop a step; since last begins at 0, the jump up is
            // not taken for a step.
            const int left = Reel(c).remaingSwitches;
            if (left == 4 && started[c] < 0) started[c] = frame;
            if (left < last[c]) steps[c].push_back(frame);
            last[c] = left;
        }
        if (ended < 0 && !GameManager::isSpinning) ended = frame;
    }
    // 0.32 s apart: a wait resumes on the first frame at which its time has passed.
    EXPECT_EQ(started, (std::vector<int>{1, 20, 39, 58, 77}));
    for (int c = 0; c < GameManager::kReels; ++c) {
        const int s = started[c];
        // Reel 1, for example, starts on frame 20 and steps on 29, 38, 47 and 56.
        EXPECT_EQ(steps[c], (std::vector<int>{s + 9, s + 18, s + 27, s + 36})) << "reel " << c;
    }
    // This is frame 113. The loop runs on to 130, which leaves the bounce time to finish before
    // the resting positions are compared.
    EXPECT_EQ(ended, 77 + 36);  // the rightmost reel's landing ends the spin
    ExpectReelsShowMatrix();
    for (int c = 0; c < GameManager::kReels; ++c) {
        EXPECT_FALSE(Reel(c).bottomActive);  // the bounce is over
        for (int i = 0; i < 4; ++i) {
            const auto& view = Reel(c).element[static_cast<std::size_t>(i)]->gameObject();
            EXPECT_EQ(view.localPosition, Column::RestPosition(i));
        }
    }
}

TEST_F(SpinTest, AnEarlyStopShowsTheResultAtOnceAndHighlightsAfterAFifthOfASecond) {
    SpinUntilWin(3, /*earlyStop=*/true);  // the second press came before any reel started
    ExpectReelsShowMatrix();
    for (int c = 0; c < GameManager::kReels; ++c)
        EXPECT_TRUE(Reel(c).bottomActive);
    const auto& lines = manager->lastSlotResult.WinLines;
    // Read after the stop has credited the win, so the presses below must leave it exactly as it
    // is.
    const std::int32_t budget = user().Budget();

    // Lines light at 0.2, 0.45 and 0.7 s; a press before the last one fired does nothing.
    const struct {
        int frame;
        std::size_t lit;
    } checks[] = {{11, 0}, {13, 1}, {26, 1}, {28, 2}, {41, 2}, {43, 3}};
    int frame = 0;
    for (const auto& check : checks) {
        Frames(check.frame - frame);
        frame = check.frame;
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(manager->lineImage[k]->enabled(), k < check.lit) << "frame " << frame;
        }
        // Presses only while some winning line is still unlit, because after the last one a press
        // would start a new spin. The press takes a frame of its own, which the counter has to
        // include.
        if (check.lit < lines.size()) {
            Press(kSpinButtonName);
            ++frame;
            EXPECT_FALSE(GameManager::isSpinning);
            EXPECT_EQ(user().Budget(), budget);
        }
    }
    // More than 40 frames have passed, beyond the starts that reels 1 and 2 would have had at
    // frames 20 and 39. The early stop must have cancelled those waiting starts.
    for (int c = 0; c < GameManager::kReels; ++c) {
        EXPECT_EQ(Reel(c).remaingSwitches, 0) << "an unstarted reel started";
    }
    RunUntilIdle();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(manager->lineImage[k]->sprite, manager->lineSprite[lines[k].first]);
    }
    // The first line's symbols glow.
    const auto& shape = DataModel::LineScorer::pattern[lines[0].first];
    // The row where the line crosses the leftmost reel. The view is one further on, so row 2 glows
    // in element 3.
    const auto row = static_cast<std::size_t>(shape[0].first);
    const auto* glow =
        Reel(0).element[row + 1]->gameObject().GetComponent<platform::AnimationPlayer>();
    EXPECT_EQ(glow->currentState(), GameManager::DefaultAnimationClips().at(
                                        Reel(0).element[row + 1]->cell.CollectionID)[0]);
    EXPECT_EQ(glow->speed, 1.0f);
    EXPECT_TRUE(manager->AcceptsSpin());
}

TEST_F(SpinTest, HoldingTheSpinButtonAutospinsUntilReleased) {
    Down(kSpinButtonName);
    Frames(29);
    EXPECT_FALSE(GameManager::isSpinning);  // not held long enough yet
    Frames(3);
    ASSERT_TRUE(GameManager::isSpinning);

    int spins = 1;
    bool wasAccepting = false;
    for (int frame = 0; frame < 1500; ++frame) {
        const bool wasSpinning = GameManager::isSpinning;
        Frames(1);
        if (!wasSpinning && GameManager::isSpinning) ++spins;
        // The next spin starts on the first frame the table is ready.
        EXPECT_FALSE(wasAccepting && manager->AcceptsSpin()) << "frame " << frame;
        wasAccepting = manager->AcceptsSpin();
    }
    EXPECT_GE(spins, 5);

    // Released mid-spin: that spin lands normally and nothing follows.
    while (!GameManager::isSpinning)
        Frames(1);
    Frames(10);
    Up(kSpinButtonName);
    Frames(1);
    EXPECT_TRUE(GameManager::isSpinning);
    // Reel 0 still has steps to go, so the release did not act as a stop press.
    EXPECT_GT(Reel(0).remaingSwitches, 0);
    RunUntilIdle();
    const std::int32_t budget = user().Budget();
    Frames(300);
    EXPECT_FALSE(GameManager::isSpinning);
    EXPECT_EQ(user().Budget(), budget);
}

TEST_F(SpinTest, AShortPressSpinsOnceAndAHeldPressWithoutCreditsDoesNothing) {
    Press(kSpinButtonName);
    EXPECT_TRUE(GameManager::isSpinning);
    RunUntilIdle();
    Frames(120);
    EXPECT_FALSE(GameManager::isSpinning);

    user().SetBudget(user().CurrentBet() - 1);
    Down(kSpinButtonName);
    // Far longer than the roughly half second after which a hold starts a spin, so it is the
    // missing credit that prevents one.
    Frames(120);
    EXPECT_FALSE(GameManager::isSpinning);
    EXPECT_EQ(user().Budget(), user().CurrentBet() - 1);
    Up(kSpinButtonName);
    Frames(1);
}

TEST_F(SpinTest, HidingTheTableEndsAHold) {
    Down(kSpinButtonName);
    // Too short for autospin to begin. If the hold survived the hiding, the 120 frames after the
    // table returns would be enough to start a spin.
    Frames(10);
    screen->SetActive(false);  // the player went back to the menu, still pressing
    Up(kSpinButtonName);       // released while the button is not there
    Frames(1);
    screen->SetActive(true);
    Frames(120);
    EXPECT_FALSE(GameManager::isSpinning);
}

TEST_F(SpinTest, TheBetButtonsMoveAlongTheLadderAtAnyTime) {
    Press("BetUpButton");
    Press("BetUpButton");
    EXPECT_EQ(user().CurrentBet(), 200);
    Frames(31);
    EXPECT_EQ(Displayed("BetValue"), 200);
    Press(kSpinButtonName);
    const std::int32_t budget = user().Budget();
    Press("BetDownButton");  // while the reels turn: the running spin keeps its stake
    EXPECT_EQ(user().CurrentBet(), 100);
    EXPECT_EQ(user().Budget(), budget);
}

TEST_F(SpinTest, ALevelUpShowsItsRewardAndPaysIt) {
    for (int i = 0; i < 6; ++i)
        user().IncreaseBet();       // 1000: every line win earns experience
    user().AddTotalExperience(49);  // one point short of level 2
    for (int spin = 0; spin < 100 && user().Level() == 1; ++spin) {
        RunUntilIdle();
        const std::int32_t before = user().Budget();
        Press(kSpinButtonName);
        // The level-up is known as soon as the result is drawn. Other spins are cut short by a
        // second press, which saves waiting for the reels.
        if (!user().LevelUp()) {
            Press(kSpinButtonName);
            continue;
        }
        const auto win = static_cast<std::int32_t>(manager->lastSlotResult.LineCredits());
        while (GameManager::isSpinning)
            Frames(1);
        EXPECT_TRUE(manager->topBar->level_up_popup->activeSelf());
        EXPECT_EQ(Plays("Sounds/level_up"), 1);
        EXPECT_EQ(manager->topBar->reward->text, "100");
        EXPECT_EQ(manager->topBar->levelReached->text, "YOU REACHED LEVEL 2");
        // Stake, win and reward meet in one sum: with a win of 300 the budget ends 600 below where
        // it began.
        EXPECT_EQ(user().Budget(), before - 1000 + win + 100);
        // The reward still owed is back at zero once it has been paid.
        EXPECT_EQ(user().AmountLevel(), 0);
    }
    ASSERT_EQ(user().Level(), 2);

    // Closing the popup readies its window to grow again next time.
    RunUntilIdle();
    Press("PopupCloseButton");
    EXPECT_FALSE(manager->topBar->level_up_popup->activeSelf());
    platform::GameObject* window = manager->topBar->level_up_popup->GetChild(1);
    EXPECT_EQ(window->localScale, (platform::Vec3{0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(window->GetComponent<Shrink>()->speed, 1.5f);
}

TEST_F(SpinTest, HidingTheTableMidSpinStillPaysTheDrawnWin) {
    for (int spin = 0; spin < 100; ++spin) {
        RunUntilIdle();
        const std::int32_t before = user().Budget();
        Press(kSpinButtonName);
        const auto win = static_cast<std::int32_t>(manager->lastSlotResult.LineCredits());
        // Needs a win without a level-up, since a reward would upset the sum below. Other spins
        // are stopped early and the next one is tried.
        if (win == 0 || user().LevelUp()) {
            Press(kSpinButtonName);
            continue;
        }
        // Only the first reels have started by now, so the win cannot have been credited by a
        // landing.
        Frames(30);
        screen->SetActive(false);
        EXPECT_FALSE(GameManager::isSpinning);
        EXPECT_EQ(user().Budget(), before - user().CurrentBet() + win);
        // Cleared together with the payment, so the same win is not still owed when the table is
        // shown again.
        EXPECT_EQ(user().PendingWin(), 0);
        EXPECT_FALSE(manager->gamble->interactable);

        screen->SetActive(true);
        Frames(2);
        EXPECT_TRUE(manager->AcceptsSpin());  // an idle face, ready to play
        return;
    }
    FAIL() << "no winning spin";
}

class UnknownMachineTest : public SpinTest {
protected:
    void BeforeBuild() override {
        // Keeps the large budget of the base fixture, which the spin at the end relies on.
        SpinTest::BeforeBuild();
        user().SetCurrentSlotId(3);  // the lotto table was open last
    }
};

TEST_F(UnknownMachineTest, AStoredGameWithoutSymbolsPlaysTheSlotMachine) {
    ASSERT_TRUE(GameManager::slotGameState);
    EXPECT_EQ(GameManager::slotGameState->SlotId, 1);
    int lines = 0;
    for (const auto& line : logged) {
        lines += line == "slot table: CurrentSlotId 3 has no symbols; playing machine 1" ? 1 : 0;
    }
    // The fallback is logged exactly once, with the whole text matching.
    EXPECT_EQ(lines, 1);
    Press(kSpinButtonName);
    EXPECT_TRUE(GameManager::isSpinning);
    RunUntilIdle();
    ExpectReelsShowMatrix();
}

}  // namespace
