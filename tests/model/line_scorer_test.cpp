/*
 * Checks how a reel matrix and a bet become winning lines, experience and free spins. The pattern
 * table holds 20 lines three times over, as five-, four- and three-cell entries, so entry e
 * belongs to line e % 20. The returned lines and entries are compared directly, while side effects
 * are read from the user, the leaderboard, the store and the log. The expected amounts are the bet
 * times the symbol's multiplier times 3, 2 or 1 for five, four or three cells.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matrix_builder.h"
#include "model/line_scorer.h"
#include "profile/constants.h"
#include "support/profile_fixture.h"

namespace {

using DataModel::LineScorer;
using DataModel::WinLine;

class LineScorerTest : public ProfileTest {
protected:
    // The user is fetched before the log is cleared, so whatever that fetch logs is dropped.
    // Without the clearing, a count logged by an earlier case could satisfy a later one. Each call
    // uses a new scorer, so no raised flag carries over.
    DataModel::SlotResult Score(const DataModel::ReelMatrix& matrix, int bet) {
        User::GetInstance();
        logged.clear();
        return LineScorer().CalculateScore(matrix, bet);
    }
    // Subtracting the start of the table gives an index only while Patterns points into
    // LineScorer::pattern itself and not at copies of its entries.
    std::vector<int> EntryIndices(const DataModel::SlotResult& result) {
        std::vector<int> out;
        for (const auto* entry : result.Patterns)
            out.push_back(static_cast<int>(entry - LineScorer::pattern.data()));
        return out;
    }
};

TEST(PaylineTable, SixtyEntriesOfFiveFourAndThreeCells) {
    const auto& p = LineScorer::pattern;
    ASSERT_EQ(p.size(), 60u);
    // A cell is given as row, then reel: this line goes from row 0 down to row 2 on the middle
    // reel and back.
    EXPECT_EQ(p[3], (DataModel::PatternEntry{{0, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}}));
    EXPECT_EQ(p[23], (DataModel::PatternEntry{{0, 0}, {1, 1}, {2, 2}, {1, 3}}));
    EXPECT_EQ(p[43], (DataModel::PatternEntry{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(p[19], (DataModel::PatternEntry{{0, 0}, {2, 1}, {2, 2}, {2, 3}, {0, 4}}));
    for (int s = 0; s < 20; ++s) {
        EXPECT_EQ(p[s].size(), 5u);
        // The shorter entries are the first four or three cells of the same line, so a run has to
        // start on the first reel.
        EXPECT_EQ(p[20 + s], DataModel::PatternEntry(p[s].begin(), p[s].begin() + 4));
        EXPECT_EQ(p[40 + s], DataModel::PatternEntry(p[s].begin(), p[s].begin() + 3));
    }
}

TEST_F(LineScorerTest, ScoresTheLongestRunOfEachLine) {
    const struct {
        const char* why;
        std::array<std::array<std::string_view, 5>, 3> rows;
        int bet;
        std::vector<WinLine> lines;
        std::vector<int> entries;
        // Five cherries count 3, because entries 0, 20 and 40 all match, though only entry 0 stays
        // in the result.
        int patternsCount;  // winning entries before grouping, as logged
    } cases[] = {
        {"five cherries on the middle row",
         {{{"lemon", "orange", "lemon", "orange", "lemon"},
           {"cherry", "cherry", "cherry", "cherry", "cherry"},
           {"orange", "lemon", "orange", "lemon", "orange"}}},
         10,
         {{0, 30}},
         {0},
         3},
        // The wilds also complete three-cell lines 11 to 14 through the middle of reels 1-2.
        {"the wild after the first cell, broken at reel 4",
         {{{"lemon", "orange", "lemon", "orange", "lemon"},
           {"cherry", "bell", "bell", "cherry", "lemon"},
           {"orange", "lemon", "orange", "lemon", "orange"}}},
         10,
         {{0, 20}, {11, 10}, {12, 10}, {13, 10}, {14, 10}},
         {20, 51, 52, 53, 54},
         6},
        {"a wild first cell compares the rest with the wild",
         {{{"lemon", "orange", "lemon", "orange", "lemon"},
           {"bell", "cherry", "cherry", "cherry", "cherry"},
           {"orange", "lemon", "orange", "lemon", "orange"}}},
         10,
         {},
         {},
         0},
        {"a 1.5 multiplier truncates",
         {{{"lemon", "orange", "lemon", "orange", "lemon"},
           {"banana", "banana", "banana", "orange", "lemon"},
           {"orange", "lemon", "orange", "lemon", "orange"}}},
         5,
         {{0, 7}},
         {40},
         1},
        {"five sevens",
         {{{"lemon", "orange", "lemon", "orange", "lemon"},
           {"seven", "seven", "seven", "seven", "seven"},
           {"orange", "lemon", "orange", "lemon", "orange"}}},
         100,
         {{0, 3000}},
         {0},
         3},
        {"five-cell lines come before three-cell lines",
         {{{"plum", "plum", "plum", "orange", "lemon"},
           {"seven", "seven", "seven", "seven", "seven"},
           {"orange", "lemon", "orange", "lemon", "orange"}}},
         10,
         {{0, 300}, {1, 20}},
         {0, 41},
         4},
        {"nothing wins",
         {{{"lemon", "orange", "lemon", "orange", "lemon"},
           {"cherry", "plum", "cherry", "plum", "cherry"},
           {"orange", "lemon", "orange", "lemon", "orange"}}},
         10,
         {},
         {},
         0},
    };
    for (const auto& c : cases) {
        const auto result = Score(MatrixOf(c.rows), c.bet);
        EXPECT_EQ(result.WinLines, c.lines) << c.why;
        EXPECT_EQ(EntryIndices(result), c.entries) << c.why;
        // The credit total stays 0 even when lines win; the amounts are in WinLines.
        EXPECT_EQ(result.CreditWin, 0);
        EXPECT_EQ(result.FreeSpins, 0);
        EXPECT_TRUE(
            Logged("slotTesPatternsCount = " + std::to_string(c.patternsCount) + "\nFreeSpins = 0"))
            << c.why;
    }
}

TEST_F(LineScorerTest, EveryShapeWinsAndGroupsOnAFullReel) {
    // All fifteen cells the same: every line wins with five cells, in line order.
    const auto result = Score(MatrixOf({{{"lemon", "lemon", "lemon", "lemon", "lemon"},
                                         {"lemon", "lemon", "lemon", "lemon", "lemon"},
                                         {"lemon", "lemon", "lemon", "lemon", "lemon"}}}),
                              50);
    ASSERT_EQ(result.WinLines.size(), 20u);
    for (int s = 0; s < 20; ++s) {
        EXPECT_EQ(result.WinLines[s], (WinLine{s, 150}));
        EXPECT_EQ(result.Patterns[s], &LineScorer::pattern[s]);
    }
    // Grouping keeps 20 of these 60 matches, the five-cell entry of each line.
    EXPECT_TRUE(Logged("slotTesPatternsCount = 60\nFreeSpins = 0"));
}

TEST_F(LineScorerTest, ExperienceIsAddedOncePerLine) {
    const auto rows = std::array<std::array<std::string_view, 5>, 3>{
        {{"plum", "plum", "plum", "orange", "lemon"},
         {"seven", "seven", "seven", "seven", "seven"},
         {"orange", "lemon", "orange", "lemon", "orange"}}};
    User& user = User::GetInstance();
    // The baseline is read after the user is fetched, so a report made by that fetch is not
    // counted as one of the score's.
    const auto reports = leaderboard.Boards().at(Constants::LEADERBOARDID).reports;
    Score(MatrixOf(rows), 100);  // 3000 and 200: 30 + 2 experience, two reports
    EXPECT_EQ(user.TotalExperience(), 32);
    EXPECT_EQ(leaderboard.Boards().at(Constants::LEADERBOARDID).reports, reports + 2);
    // Each win is divided by 100 and truncated, so 30 and 2 both give 0. The report count still
    // rises by two, which shows that the lines are handled one by one.
    Score(MatrixOf(rows), 1);  // 30 and 2: 0 experience, still reported per line
    EXPECT_EQ(user.TotalExperience(), 32);
    EXPECT_EQ(leaderboard.Boards().at(Constants::LEADERBOARDID).reports, reports + 4);
}

TEST_F(LineScorerTest, FreeSpinSymbolsAnywhereAwardFreeSpins) {
    const struct { int symbols, award; } cases[] = {{2, 0}, {3, 10}, {4, 20}, {5, 50}, {6, 50}};
    User& user = User::GetInstance();
    user.IncreaseBet();  // 100
    for (const auto& c : cases) {
        std::array<std::array<std::string_view, 5>, 3> rows{
            {{"lemon", "orange", "lemon", "orange", "lemon"},
             {"cherry", "plum", "cherry", "plum", "cherry"},
             {"orange", "lemon", "orange", "lemon", "orange"}}};
        // Row and reel advance together, so up to six symbols land on different cells: (0,0),
        // (1,2), (2,4), (0,1), (1,3), (2,0). The award depends on their number alone and stops
        // growing at five.
        for (int i = 0; i < c.symbols; ++i)
            rows[i % 3][(i * 2) % 5] = "strawberry";
        // Starting from 5 shows that an award is added to the spins left and does not replace
        // them. The key is deleted so that finding it afterwards proves this case wrote it.
        store.SetInt("FreeSpins", 5);
        store.DeleteKey("BetFreeSpins");
        const auto result = Score(MatrixOf(rows), 10);
        EXPECT_EQ(user.FreeSpins(), 5 + c.award) << c.symbols;
        EXPECT_EQ(store.HasKey("BetFreeSpins"), c.award > 0);
        if (c.award > 0) {
            // The stored bet is the user's current 100, not the 10 passed to the scorer.
            EXPECT_EQ(user.BetFreeSpins(), 100);
        }
        // The award goes straight to the user, so the result reports 0 even when spins were won.
        EXPECT_EQ(result.FreeSpins, 0);
    }
}

TEST_F(LineScorerTest, ARaisedFlagLeavesItsEntryOut) {
    LineScorer scorer;
    scorer.lineCheckActive[0] = true;  // the 5-cell entry of line 0
    User::GetInstance();
    const auto result =
        scorer.CalculateScore(MatrixOf({{{"lemon", "orange", "lemon", "orange", "lemon"},
                                         {"cherry", "cherry", "cherry", "cherry", "cherry"},
                                         {"orange", "lemon", "orange", "lemon", "orange"}}}),
                              10);
    EXPECT_EQ(result.WinLines, (std::vector<WinLine>{{0, 20}}));
    EXPECT_EQ(result.Patterns,
              (std::vector<const DataModel::PatternEntry*>{&LineScorer::pattern[20]}));
}

}  // namespace
