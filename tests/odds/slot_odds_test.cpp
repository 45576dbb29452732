// The slot's exact figures against cases worked out another way: by hand, and by scoring
// every reel matrix of a two-symbol machine with the game's own LineScorer.
#include "odds/slot_odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/line_scorer.h"
#include "model/slot_game_state.h"
#include "profile/user.h"
#include "support/profile_fixture.h"

namespace {

using DataModel::Cell;
using DataModel::LineScorer;
using DataModel::ReelMatrix;
using DataModel::SlotGameState;

Cell Symbol(int id, const char* name, float weight, double multiFactor) {
    return Cell(id, name, weight, id, 1, multiFactor);
}

// A table of one symbol fills every cell with it: all 20 lines win five cells, 15 free-spin
// symbols award 50 free spins, and nothing varies.
TEST(SlotOdds, OneSymbolPaysEveryLineInFull) {
    const odds::SlotFigures f = odds::SlotExact({Symbol(1, "strawberry", 2.0f, 1.5)}, 100);
    EXPECT_NEAR(f.rtp, 20 * 1.5 * 3, 1e-12);
    EXPECT_NEAR(f.variance, 0.0, 1e-9);
    EXPECT_NEAR(f.hitRate, 1.0, 1e-12);
    EXPECT_NEAR(f.freeSpins, 50.0, 1e-12);
}

// Two symbols of equal weight, no wild, no forced entries: a line's first symbol goes on
// with chance 1/2 per reel, so it runs exactly 3, 4 and 5 cells with chance 1/8, 1/16 and
// 1/16, paying 1, 2 and 3 bets: 7/16 of a bet per line, 8.75 bets for the 20.
TEST(SlotOdds, TwoEvenSymbolsWorkedByHand) {
    const odds::SlotFigures f =
        odds::SlotExact({Symbol(1, "cherry", 0.5f, 1.0), Symbol(2, "lemon", 0.5f, 1.0)}, 50, 0.0);
    EXPECT_NEAR(f.rtp, 8.75, 1e-12);
    EXPECT_EQ(f.freeSpins, 0.0);
    // Forced entries only: the forced line always wins.
    const odds::SlotFigures forced =
        odds::SlotExact({Symbol(1, "cherry", 0.5f, 1.0), Symbol(2, "lemon", 0.5f, 1.0)}, 50, 1.0);
    EXPECT_NEAR(forced.hitRate, 1.0, 1e-12);
    EXPECT_GT(forced.rtp, f.rtp);
}

// Every matrix of a two-symbol machine, plain and with each entry forced to each symbol,
// scored by LineScorer and weighted by its chance: the exact figures must agree to rounding.
class SlotOddsByEnumeration : public ProfileTest {
protected:
    struct Sums {
        double mean = 0, square = 0, hit = 0, freeSpins = 0;
        void Add(double chance, double pay, int freeSpinSymbols) {
            mean += chance * pay;
            square += chance * pay * pay;
            hit += pay > 0 ? chance : 0.0;
            freeSpins += chance * LineScorer::FreeSpinAward(freeSpinSymbols);
        }
    };

    // The cells of `fixed` hold `forcedSymbol`; every other cell runs over both symbols.
    void Enumerate(const std::vector<Cell>& symbols, std::int32_t bet, std::uint16_t fixed,
                   int forcedSymbol, double weight, Sums& sums) {
        const double p0 = static_cast<double>(symbols[0].Probability) /
                          (static_cast<double>(symbols[0].Probability) +
                           static_cast<double>(symbols[1].Probability));
        std::vector<int> open;
        for (int i = 0; i < LineScorer::kCells; ++i) {
            if (((fixed >> i) & 1) == 0) open.push_back(i);
        }
        ReelMatrix matrix(5, std::vector<const Cell*>(3));
        for (std::uint32_t bits = 0; bits < (1u << open.size()); ++bits) {
            double chance = weight;
            int freeSpins = 0;
            for (int i = 0; i < LineScorer::kCells; ++i)
                matrix[static_cast<std::size_t>(i / 3)][static_cast<std::size_t>(i % 3)] =
                    &symbols[static_cast<std::size_t>(forcedSymbol)];
            for (std::size_t k = 0; k < open.size(); ++k) {
                const int symbol = (bits >> k) & 1;
                chance *= symbol == 0 ? p0 : 1 - p0;
                matrix[static_cast<std::size_t>(open[k] / 3)]
                      [static_cast<std::size_t>(open[k] % 3)] =
                          &symbols[static_cast<std::size_t>(symbol)];
            }
            for (const auto& column : matrix) {
                for (const Cell* cell : column)
                    freeSpins += cell->CollectionID == LineScorer::kFreeSpin ? 1 : 0;
            }
            const auto result = scorer.CalculateScore(matrix, bet);
            sums.Add(chance, static_cast<double>(result.LineCredits()) / bet, freeSpins);
        }
    }

    void Check(const std::vector<Cell>& symbols, std::int32_t bet, double forcedLineChance) {
        platform::LogSink::Off();
        User::GetInstance();
        Sums sums;
        Enumerate(symbols, bet, 0, 0, 1 - forcedLineChance, sums);
        const auto chances = SlotGameState::ForcedEntryChances();
        const double p0 = static_cast<double>(symbols[0].Probability) /
                          (static_cast<double>(symbols[0].Probability) +
                           static_cast<double>(symbols[1].Probability));
        for (std::size_t entry = 0; entry < chances.size() && forcedLineChance > 0; ++entry) {
            if (chances[entry] == 0) continue;
            std::uint16_t cells = 0;
            for (const auto& [row, column] : LineScorer::pattern[entry])
                cells |= static_cast<std::uint16_t>(1u << (column * 3 + row));
            for (int symbol = 0; symbol < 2; ++symbol)
                Enumerate(symbols, bet, cells, symbol,
                          forcedLineChance * chances[entry] * (symbol == 0 ? p0 : 1 - p0), sums);
        }
        const odds::SlotFigures f = odds::SlotExact(symbols, bet, forcedLineChance);
        EXPECT_NEAR(f.rtp, sums.mean, 1e-12 * sums.mean);
        EXPECT_NEAR(f.variance, sums.square - sums.mean * sums.mean, 1e-11 * sums.square);
        EXPECT_NEAR(f.hitRate, sums.hit, 1e-12);
        EXPECT_NEAR(f.freeSpins, sums.freeSpins, 1e-10 * (1 + sums.freeSpins));
    }

    LineScorer scorer;
};

TEST_F(SlotOddsByEnumeration, ASymbolAndTheWildWithForcedEntries) {
    Check({Symbol(1, "cherry", 0.6f, 1.0), Symbol(2, "bell", 0.4f, 2.0)}, 50,
          SlotGameState::kForcedLineChance);
}

TEST_F(SlotOddsByEnumeration, TheFreeSpinSymbolAndTheWildAtATruncatedPay) {
    // 1.5 x 25 pays 37 for three cells, 75 for four and 112 for five.
    Check({Symbol(1, "strawberry", 0.7f, 1.5), Symbol(2, "bell", 0.3f, 10.0)}, 25, 0.2);
}

TEST_F(SlotOddsByEnumeration, TwoSymbolsWithoutAWild) {
    Check({Symbol(1, "cherry", 0.35f, 1.0), Symbol(2, "lemon", 0.65f, 1.5)}, 100, 0.5);
}

// The game's own table: the return is the same at every step of the bet ladder (every pay
// is a whole number of credits), and the quick return is the full one's.
TEST(SlotOdds, TheGamesTableAtEveryBet) {
    const double quick = odds::SlotReturn(1, 50);
    const odds::SlotFigures full = odds::SlotExact(1, 50);
    EXPECT_NEAR(quick, full.rtp, 1e-12);
    for (const std::int32_t bet : User::BetLevels)
        EXPECT_NEAR(odds::SlotReturn(1, bet), quick, 1e-12) << bet;
    EXPECT_GT(full.rtp, 1.4);
    EXPECT_LT(full.rtp, 1.46);
    EXPECT_GT(full.hitRate, 0.39);
    EXPECT_LT(full.hitRate, 0.41);
    EXPECT_EQ(full.freeSpins, 0.0) << "the free-spin symbol has weight 0";
    EXPECT_THROW(odds::SlotExact(2, 50), std::out_of_range);
}

}  // namespace
