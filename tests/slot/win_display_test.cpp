// What the slot table says of a spin: every win it shows in turn, each line's symbols framed
// under its text, until the next spin; a gamble's end leaves only what it paid.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/line_scorer.h"
#include "model/matrix_builder.h"
#include "platform/memory_preferences.h"
#include "slot/spin_outcome.h"
#include "support/slot_table_fixture.h"
#include "table/big_win.h"
#include "table/outcome_display.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;
using CellSet = std::set<std::pair<int, int>>;

// The wins of a hand-built matrix, as the table shows them in turn: the line as a player
// counts it, the symbol (the wild standing in says so, a line of wilds is WILD), and the free
// spins the strawberries won, wherever they lie.
TEST(WinsOnShow, NameEachLineItsSymbolTheWildAndTheFreeSpins) {
    // This plain TEST has no fixture to supply a profile, so it installs one on a local store and
    // uninstalls it before the store goes out of scope.
    platform::MemoryPreferences store;
    User::Install(store);
    DataModel::LineScorer scorer;
    const struct {
        const char* name;
        DataModel::ReelMatrix matrix;
        std::vector<std::string> texts;
        std::vector<Cells> cells;
    } cases[] = {
        {"cherry with a wild on line 4",
         MatrixOf({{{"cherry", "lemon", "banana", "lemon", "plum"},
                    {"orange", "bell", "lemon", "orange", "banana"},
                    {"plum", "orange", "cherry", "banana", "orange"}}}),
         {"LINE 4 \u00b7 3 \u00d7 CHERRY + WILD \u00b7 10"},
         {{{0, 0}, {1, 1}, {2, 2}}}},
        {"a line of wilds",
         MatrixOf({{{"bell", "bell", "bell", "bell", "bell"},
                    {"orange", "banana", "plum", "banana", "orange"},
                    {"lemon", "plum", "orange", "banana", "cherry"}}}),
         {"LINE 2 \u00b7 5 \u00d7 WILD \u00b7 60"},
         {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}},
        {"three free-spin symbols anywhere",
         MatrixOf({{{"strawberry", "plum", "orange", "lemon", "plum"},
                    {"orange", "banana", "strawberry", "banana", "lemon"},
                    {"plum", "orange", "lemon", "banana", "strawberry"}}}),
         {"3 \u00d7 STRAWBERRY \u00b7 10 FREE SPINS"},
         {{{0, 0}, {2, 1}, {4, 2}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataModel::SlotResult result = scorer.CalculateScore(c.matrix, 10);
        const std::vector<WinOnShow> wins = WinsOnShow(result, c.matrix);
        ASSERT_EQ(wins.size(), c.texts.size());
        for (std::size_t k = 0; k < wins.size(); ++k) {
            EXPECT_EQ(wins[k].text, c.texts[k]);
            EXPECT_EQ(wins[k].cells, c.cells[k]);
            // Line wins come first, in the order of WinLines, and carry their index there; an
            // entry after them, such as the free spins, carries -1. With one line win, k = 0
            // expects 0; with no line wins, k = 0 already expects -1.
            EXPECT_EQ(wins[k].line, k < result.WinLines.size() ? static_cast<int>(k) : -1);
        }
    }
    User::Uninstall();
}

// Reads the lit frames and lines back from the table as plain data, so that a test can compare
// them directly with the cells and indexes of winsOnShow.
class WinDisplayTest : public SlotTableTest {
protected:
    void BeforeBuild() override { user().SetBudget(1000000); }
    OutcomeDisplay& Told() { return *manager->outcome; }
    // The cells whose frame is lit, as (reel, row).
    CellSet Framed() {
        CellSet lit;
        for (int c = 0; c < GameManager::kReels; ++c) {
            for (int r = 0; r < 3; ++r) {
                // Frames are stored reel by reel, three rows to a reel: reel 2, row 1 is at 2 * 3
                // + 1 = 7.
                if (manager->symbolFrame[static_cast<std::size_t>(c * 3 + r)]->activeSelf())
                    lit.emplace(c, r);
            }
        }
        return lit;
    }
    // Collects the indexes of the enabled line images in ascending order. An index is the win's
    // place in the turn, not the line number in its text: while win k shows alone, the expected
    // result is just {k}.
    std::vector<std::size_t> LitLines() {
        std::vector<std::size_t> lit;
        for (std::size_t k = 0; k < manager->lineImage.size(); ++k) {
            if (manager->lineImage[k]->enabled()) lit.push_back(k);
        }
        return lit;
    }
};

TEST_F(WinDisplayTest, EachWinShowsAloneInTurnWithItsSymbolsFramedUntilTheNextSpin) {
    SpinUntilWin(2, false);
    // Kept for the whole test as the reference that each step of the turn is compared with.
    const std::vector<WinOnShow> wins = manager->winsOnShow();
    ASSERT_GE(wins.size(), 2u);
    EXPECT_EQ(Told().Title(), "YOU WIN " + std::to_string(manager->lastWonCredits));
    RunUntilIdle();
    // All together first.
    EXPECT_EQ(manager->WinShown(), -1);
    // One line is lit for each win, so the spin must hold line wins only; the check for "LINE " in
    // each text below relies on the same.
    EXPECT_EQ(LitLines().size(), wins.size());
    EXPECT_TRUE(Framed().empty());
    EXPECT_EQ(Told().Detail(), std::to_string(wins.size()) + " WINNING LINES");
    // The extra frame carries the table past the phase that shows all wins together, and keeps the
    // checks below just inside each win's own time.
    Frames(static_cast<int>(GameManager::kAllWinsSeconds * 60) + 1);
    // Then one at a time, round and round.
    for (std::size_t turn = 0; turn <= wins.size(); ++turn) {
        const std::size_t k = turn % wins.size();
        SCOPED_TRACE("win " + std::to_string(k));
        EXPECT_EQ(manager->WinShown(), static_cast<int>(k));
        EXPECT_EQ(LitLines(), std::vector<std::size_t>{k});
        EXPECT_EQ(Framed(), CellSet(wins[k].cells.begin(), wins[k].cells.end()));
        EXPECT_EQ(Told().Detail(), wins[k].text);
        EXPECT_NE(Told().Detail().find("LINE "), std::string::npos);
        Frames(static_cast<int>(GameManager::kWinAloneSeconds * 60));
    }
    manager->ClosePopUp();
    // There may be no big win object, so the pointer is checked first. Both it and the pop-up are
    // dismissed before the spin button is pressed.
    if (manager->bigWin) manager->bigWin->Skip();
    Press(kSpinButtonName);
    // The old win must be gone once the new spin is pressed, without waiting for that spin to
    // land.
    EXPECT_TRUE(Framed().empty());
    EXPECT_TRUE(LitLines().empty());
    EXPECT_EQ(Told().showing(), OutcomeDisplay::Showing::Nothing);
    EXPECT_EQ(manager->WinShown(), -1);
}

TEST_F(WinDisplayTest, ALosingSpinSaysSoQuietly) {
    // Spins until a result has no winning line. If all 50 win, the loop simply ends and the
    // assertion after it fails the test.
    for (int spin = 0; spin < 50; ++spin) {
        RunUntilIdle();
        manager->ClosePopUp();
        Press(kSpinButtonName);
        // Waits only for the reels to stop, so the message is read right after the landing; the
        // wait for an idle table comes at the start of the next pass.
        while (GameManager::isSpinning)
            Frames(1);
        if (manager->lastSlotResult.WinLines.empty()) break;
    }
    ASSERT_TRUE(manager->lastSlotResult.WinLines.empty());
    EXPECT_EQ(Told().showing(), OutcomeDisplay::Showing::Line);
    EXPECT_EQ(Told().Line(), "No win");
}

// A lost gamble leaves nothing of the spin's win on the table (no line, no frame, no banner);
// a collected one shows what it paid.
TEST_F(WinDisplayTest, AGamblesEndLeavesOnlyWhatItPaid) {
    // Both endings are played on the same table, the lost one first, so the second pass also
    // starts from what the first left behind.
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "collected" : "lost");
        SpinUntilWin(2, false);
        RunUntilIdle();
        // No frame is lit while all wins show together. Moving on to the first single win lights
        // some, without which the later check for no frames would prove nothing.
        Frames(static_cast<int>(GameManager::kAllWinsSeconds * 60) + 1);
        ASSERT_FALSE(Framed().empty());
        manager->ClosePopUp();
        if (manager->bigWin) manager->bigWin->Skip();
        // Read before the gamble starts, as the amount that the payout is measured against.
        const std::int32_t stake = manager->lastWonCredits;
        Press("GambleButton");
        ASSERT_TRUE(cardGame->IsOpen());
        Pick(2, win);
        RevealPick();
        // A won gamble stays open until the player collects; a lost one closes by itself after
        // WAIT_TIME, with two frames of margin here.
        if (win) {
            Press("CollectButton");
        } else {
            Frames(static_cast<int>(CardGame::WAIT_TIME * 60) + 2);
        }
        ASSERT_FALSE(cardGame->IsOpen());
        EXPECT_TRUE(Framed().empty());
        EXPECT_TRUE(LitLines().empty());
        for (const auto& badge : manager->lineBadge)
            EXPECT_FALSE(badge->activeSelf());
        // Keeps stepping after the gamble, because a turn that was still running could light its
        // next frame later.
        Frames(200);
        EXPECT_TRUE(Framed().empty()) << "the turn of the spin's wins is over";
        if (win) {
            // One right pick doubles the stake: a win of 40 is collected as "YOU WIN 80".
            EXPECT_EQ(Told().Title(), "YOU WIN " + std::to_string(2 * stake));
            EXPECT_EQ(Told().Detail(), "doubled 1 time, collected");
        } else {
            EXPECT_EQ(Told().showing(), OutcomeDisplay::Showing::Nothing);
        }
    }
}

}  // namespace
