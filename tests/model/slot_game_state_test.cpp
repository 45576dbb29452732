/*
 * Exercises SlotGameState from construction through drawing, forcing, scoring and logging, down to
 * exact replays. The tests on the ProfileTest fixture share its user, its store and the `logged`
 * message list; the check of the forced-entry chances needs none of these. A machine draws its
 * first matrix while it is constructed, so a seed has to be fixed before the machine is made, and
 * `logged` is cleared before the spins being counted. Frequencies are compared within five
 * standard deviations, exact chances within rounding. The second half feeds hand-made database
 * rows to InitializeResource to see which sizes load and which can then be spun.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/slot_game_state.h"
#include "support/profile_fixture.h"

namespace {

using DataModel::LineScorer;
using DataModel::SlotGameState;

using SlotGameStateTest = ProfileTest;

// Goes by address, not content: a pointer into the table's contiguous storage is a row, while a
// copy with the same name and weight is not. That is how the tests below tell a forced cell from a
// plain draw.
bool IsTableRow(const DataModel::Cell* cell) {
    const auto& table = DataModel::CellDatabase::cellList;
    return cell >= table.data() && cell < table.data() + table.size();
}

TEST_F(SlotGameStateTest, TheWorkingMachineIsFiveByThreeOverItsSymbols) {
    SlotGameState machine(1);
    EXPECT_EQ(machine.N, 5);
    EXPECT_EQ(machine.M, 3);
    EXPECT_EQ(machine.MaxBet, 1000);
    EXPECT_EQ(machine.Scorers.size(), 1u);
    // Eleven includes strawberry, whose weight is 0, so only ten of them can come up in a draw.
    ASSERT_EQ(machine.cellTypes.size(), 11u);
    for (std::size_t i = 1; i < machine.cellTypes.size(); ++i) {
        EXPECT_LE(machine.cellTypes[i - 1]->Probability, machine.cellTypes[i]->Probability);
    }
    ASSERT_EQ(machine.Matrix.size(), 5u);
    for (const auto& column : machine.Matrix) {
        ASSERT_EQ(column.size(), 3u);
        for (const auto* cell : column) {
            EXPECT_TRUE(IsTableRow(cell));  // plain draws place the rows themselves
            // A weight of 0 is never chosen while another symbol has a positive one, so no cell
            // may hold such a symbol.
            EXPECT_GT(cell->Probability, 0.0f);
        }
    }
}

TEST_F(SlotGameStateTest, TheOtherConstructorsSetOnlyWhatTheyAreGiven) {
    // Unlike the constructor that takes only an id, this one neither loads symbols nor draws, so
    // the three lists stay empty whatever size is given.
    SlotGameState bare(4, 6, 2, 900);
    EXPECT_EQ(bare.SlotId, 4);
    EXPECT_EQ(bare.N, 6);
    EXPECT_EQ(bare.M, 2);
    EXPECT_EQ(bare.MaxBet, 900);
    EXPECT_TRUE(bare.Matrix.empty());
    EXPECT_TRUE(bare.cellTypes.empty());
    EXPECT_TRUE(bare.Scorers.empty());
    EXPECT_EQ(SlotGameState().N, 0);
}

TEST_F(SlotGameStateTest, AMachineWithoutSymbolsIsNotCreated) {
    // The same exception type as a weighted choice from an empty list gives.
    EXPECT_THROW(SlotGameState(2), std::out_of_range);
}

TEST_F(SlotGameStateTest, AForcedEntryHoldsOneSharedCopy) {
    SlotGameState machine(1);
    // Entries 0-19 cover five cells, 20-39 four and 40-59 three, so these values touch each length
    // and both ends of the table. Entry 59 can be asked for here although a spin never picks it.
    for (int p : {0, 3, 19, 27, 40, 57, 59}) {
        machine.GenerateRandomMatrix({p});
        const auto& entry = LineScorer::pattern[p];
        // An entry stores (row, column) pairs but the matrix is indexed [column][row], hence the
        // swapped order.
        const DataModel::Cell* first = machine.Matrix[entry[0].second][entry[0].first];
        // Being outside the table shows a copy was made; the loop then compares pointers, so equal
        // symbols in separate copies would not pass.
        EXPECT_FALSE(IsTableRow(first)) << p;
        for (const auto& [row, column] : entry)
            EXPECT_EQ(machine.Matrix[column][row], first) << p;
    }
}

TEST_F(SlotGameStateTest, ACellDrawIsACopyOfADrawableSymbol) {
    SlotGameState machine(1);
    std::set<std::string> names;
    for (int i = 0; i < 2000; ++i)
        names.insert(machine.GenerateRandomCell().CollectionID);
    // The rarest symbol, seven, has weight 0.1 of 3.6, or 1 in 36. Missing it in 2000 draws has a
    // chance of about e^-56, so expecting exactly ten names does not make the test flaky.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names.count("strawberry"), 0u);
}

TEST_F(SlotGameStateTest, ASpinClearsTheLevelUpFlagEvenWithoutAWin) {
    SlotGameState machine(1);
    User& user = User::GetInstance();
    for (int i = 0; i < 50; ++i) {
        // Set again before each spin, so every pass checks a fresh clearing. With about 40 % of
        // spins winning, some 30 of the 50 are losing ones.
        user.SetLevelUp(true);
        machine.SpinResult();
        EXPECT_FALSE(user.LevelUp());
    }
}

TEST_F(SlotGameStateTest, SpinsScoreTheMatrixTheyLeave) {
    SlotGameState machine(1);
    LineScorer scorer;
    for (int i = 0; i < 300; ++i) {
        const auto result = machine.SpinResult();
        // The matrix has to be scored before the next spin replaces it. The bet is read after the
        // spin, which relies on a spin leaving the bet alone.
        const auto again = scorer.CalculateScore(machine.Matrix, User::GetInstance().CurrentBet());
        EXPECT_EQ(result.WinLines, again.WinLines);
        // Patterns are pointers into the static LineScorer::pattern table, so two separate scorers
        // yield equal pointers for equal entries.
        EXPECT_EQ(result.Patterns, again.Patterns);
    }
}

TEST_F(SlotGameStateTest, OneSpinInTwentyForcesAnEntry) {
    SlotGameState machine(1);
    constexpr int kSpins = 40000;
    // Drops whatever was logged while the machine was set up, so that only spins are counted.
    logged.clear();
    for (int i = 0; i < kSpins; ++i)
        machine.SpinResult();
    int forced = 0, widest = 0;
    for (const auto& line : logged) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("patt=", 0) != 0) continue;
        ++forced;
        // The number after the five characters of "patt=" is the exclusive bound, not the entry
        // finally forced.
        const int bound = std::stoi(line.substr(5));
        EXPECT_TRUE(bound >= 0 && bound < 59) << line;
        widest += bound >= 40 ? 1 : 0;  // k < 90 takes c from [40, 59)
    }
    const double p = 0.05;
    // For 40000 spins the tolerance is 5 x 0.00109, so the share must lie between about 0.0446 and
    // 0.0554.
    EXPECT_NEAR(static_cast<double>(forced) / kSpins, p, 5 * std::sqrt(p * (1 - p) / kSpins));
    // The divisor is the number of forced spins, about 2000, which widens the tolerance to roughly
    // 0.034.
    EXPECT_NEAR(static_cast<double>(widest) / forced, 0.9, 5 * std::sqrt(0.9 * 0.1 / forced));
}

TEST_F(SlotGameStateTest, ALosingSpinMayLogTheMatrixColumnByColumn) {
    SlotGameState machine(1);
    for (int i = 0; i < 200; ++i) {
        // Cleared for each spin, so the last messages belong to the spin just made.
        logged.clear();
        const auto result = machine.SpinResult();
        // Passes over wins and over losing spins that logged no matrix. The empty check must come
        // before back(), which needs at least one message.
        if (!result.WinLines.empty() || logged.empty() || logged.back().rfind("Matrix = ", 0) != 0)
            continue;
        // Each name is followed by a space and each column by a line break, the last ones
        // included.
        std::string expected = "Matrix = ";
        for (const auto& column : machine.Matrix) {
            for (const auto* cell : column)
                expected += cell->CollectionID + " ";
            expected += "\n";
        }
        EXPECT_EQ(logged.back(), expected);
        EXPECT_EQ(logged[logged.size() - 2], "INSERT COLUMN");
        EXPECT_EQ(logged[logged.size() - 3], "won=False");
        // One matching spin is enough; the failure below is reached only if none of the 200
        // qualified.
        return;
    }
    FAIL() << "no losing spin logged its matrix in 200 spins";
}

// The same fixed seed replays a thousand spins exactly.
TEST_F(SlotGameStateTest, AFixedSeedReplaysAThousandSpins) {
    // Each call starts from the same seed and an empty profile, because experience or a bet
    // carried over from the first run could change the second.
    auto play = [&] {
        platform::SeedSource::Fix(777);
        platform::MemoryPreferences fresh;
        User::Install(fresh, &leaderboard);
        SlotGameState machine(1);
        std::vector<std::string> record;
        for (int i = 0; i < 1000; ++i) {
            const auto result = machine.SpinResult();
            std::string line;
            for (const auto& column : machine.Matrix) {
                for (const auto* cell : column)
                    line += cell->CollectionID + ",";
            }
            for (const auto& [number, pay] : result.WinLines)
                line += std::to_string(number) + ":" + std::to_string(pay) + ";";
            record.push_back(line);
        }
        // The final experience joins the record, so a difference in the profile fails the
        // comparison even when the reels agree.
        record.push_back(std::to_string(User::GetInstance().TotalExperience()));
        // Puts the fixture's store back before `fresh` is destroyed at the end of this call.
        User::Install(store, &leaderboard);
        return record;
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(first, second);
    // Two runs stuck on one repeated matrix would also be equal, so this asks for more than 900
    // different entries among the 1001.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 900u);
}

// PlaySpin is SpinResult without the profile: from the same seeds it draws the same reels,
// forced entries included, and pays the same lines in the same order, spin after spin.
TEST_F(SlotGameStateTest, PlaySpinIsSpinResultWithoutTheProfile) {
    platform::LogSink::Off();
    User& user = User::GetInstance();
    user.IncreaseBet();
    // PlaySpin is handed the bet, while SpinResult plays the profile's current one; both runs must
    // use the same value for the pays to match.
    const std::int32_t bet = user.CurrentBet();
    const auto matrixText = [](const SlotGameState& machine) {
        std::string text;
        for (const auto& column : machine.Matrix) {
            for (const auto* cell : column)
                text += cell->CollectionID + ",";
        }
        return text;
    };
    constexpr int kSpins = 6000;
    platform::SeedSource::Fix(31);
    std::vector<std::string> played;
    const std::vector<std::string> keysBefore = store.Keys();
    const std::int32_t experienceBefore = user.TotalExperience();
    {
        SlotGameState machine(1);
        // Raised once before the loop: SpinResult would clear this flag, and PlaySpin must not.
        user.SetLevelUp(true);
        for (int i = 0; i < kSpins; ++i) {
            const DataModel::SpinWins& wins = machine.PlaySpin(bet);
            std::string text = matrixText(machine);
            std::int64_t credits = 0;
            // Only the first `count` elements of `lines` belong to this spin.
            for (int k = 0; k < wins.count; ++k) {
                const auto& line = wins.lines[static_cast<std::size_t>(k)];
                // Each win is written as line:cells:credits:symbol; and the text must match what
                // the second loop builds, character for character.
                text += std::to_string(line.line) + ":" + std::to_string(line.cells) + ":" +
                        std::to_string(line.credits) + ":" + line.symbol->CollectionID + ";";
                credits += line.credits;
            }
            EXPECT_EQ(wins.credits, credits);
            played.push_back(text + std::to_string(wins.freeSpinSymbols));
        }
    }
    // These checks come before the SpinResult run, which does work on the profile.
    EXPECT_EQ(store.Keys(), keysBefore);
    EXPECT_EQ(user.TotalExperience(), experienceBefore);
    EXPECT_TRUE(user.LevelUp()) << "left as it was";

    // Fixed again before the second machine is constructed, so its opening draw uses the same
    // numbers as the first machine's did.
    platform::SeedSource::Fix(31);
    SlotGameState machine(1);
    int forced = 0, won = 0;
    for (int i = 0; i < kSpins; ++i) {
        const auto result = machine.SpinResult();
        std::string text = matrixText(machine);
        for (std::size_t k = 0; k < result.WinLines.size(); ++k) {
            const auto& entry = *result.Patterns[k];
            // SpinResult reports no symbol or length per win, so both are recovered from the
            // pattern entry: its size is the cell count, and its first pair locates the paying
            // symbol.
            const auto* head = machine.Matrix[static_cast<std::size_t>(entry[0].second)]
                                             [static_cast<std::size_t>(entry[0].first)];
            text += std::to_string(result.WinLines[k].first) + ":" + std::to_string(entry.size()) +
                    ":" + std::to_string(result.WinLines[k].second) + ":" + head->CollectionID +
                    ";";
        }
        text += "0";  // the free-spin symbol is never drawn
        // Stops at the first difference, since once the two random streams part, the later spins
        // tell nothing.
        ASSERT_EQ(text, played[static_cast<std::size_t>(i)]) << "spin " << i;
        bool copies = false;
        for (const auto& column : machine.Matrix) {
            for (const auto* cell : column)
                copies |= !IsTableRow(cell);
        }
        forced += copies ? 1 : 0;
        won += result.WinLines.empty() ? 0 : 1;
    }
    // About 5 % of 6000 spins, or 300, should be forced. Forced spins are recognised by cells
    // lying outside the table.
    EXPECT_GT(forced, 200) << "forced entries were compared too";
    EXPECT_GT(won, 2000);
}

// The forced entry is uniform below a bound drawn from [40, 59) in 90 % of forced spins, from
// [20, 39) and [0, 19) in 5 % each (a bound of 0 giving entry 0), worked out by hand here.
TEST(ForcedEntries, TheChancesFollowTheBounds) {
    const auto chances = SlotGameState::ForcedEntryChances();
    // Averages over the equally likely bounds; each bound b gives the entries below it 1/b. For
    // entry 0 and bounds [0, 19) the sum is 1 for bound 0 plus 1 + 1/2 + ... + 1/18, about 4.495,
    // and dividing by 19 gives about 0.2366.
    const auto below = [](int low, int high, int entry) {  // P(entry) with a bound from [low, high)
        double sum = 0;
        for (int bound = low; bound < high; ++bound)
            sum += bound == 0 ? (entry == 0 ? 1.0 : 0.0) : (entry < bound ? 1.0 / bound : 0.0);
        return sum / (high - low);
    };
    double total = 0;
    for (int entry = 0; entry < LineScorer::kEntries; ++entry) {
        const double expected =
            0.9 * below(40, 59, entry) + 0.05 * below(20, 39, entry) + 0.05 * below(0, 19, entry);
        EXPECT_NEAR(chances[static_cast<std::size_t>(entry)], expected, 1e-15) << entry;
        total += chances[static_cast<std::size_t>(entry)];
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_NEAR(chances[57], 0.9 / 19 / 58, 1e-15) << "only a bound of 58 reaches entry 57";
    // The largest bound is 58 and is itself excluded, so no term is ever added for these two and
    // an exact comparison with 0 holds.
    EXPECT_EQ(chances[58], 0.0) << "entries 58 and 59 are never forced";
    EXPECT_EQ(chances[59], 0.0);
}

}  // namespace

namespace {

// A database row for InitializeResource: id, (unread), columns, rows, maximum bet, scorer flag.
struct MachineRow final : DataModel::RowReader {
    // Indexed by column number; at() throws for a column past the sixth.
    std::array<std::int32_t, 6> values{};
    std::int32_t GetInt32(int column) const override {
        return values.at(static_cast<std::size_t>(column));
    }
    std::string GetString(int) const override { return {}; }
    float GetFloat(int) const override { return 0; }
    double GetDouble(int) const override { return 0; }
};

TEST_F(SlotGameStateTest, ALoadedSizeIsGivenToTheMatrixOrRefused) {
    const struct {
        // n is the number of columns and m the number of rows, in the order the row stores them.
        std::int32_t n, m;
        bool loads;
    } cases[] = {{6, 4, true}, {5, 3, true}, {7, 3, true}, {-1, 3, false}, {5, 5000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.m));
        SlotGameState machine(1);
        MachineRow row;
        row.values = {1, 0, c.n, c.m, 900, 1};
        if (!c.loads) {
            EXPECT_THROW(machine.InitializeResource(row), std::invalid_argument);
            // For the 5 x 5000 case N would read 5 either way. The row carries a maximum bet of
            // 900, so MaxBet still being 1000 is what shows that the row was refused before
            // anything was stored.
            EXPECT_EQ(machine.N, 5);  // nothing changed
            EXPECT_EQ(machine.MaxBet, 1000);
            continue;
        }
        machine.InitializeResource(row);
        ASSERT_EQ(machine.Matrix.size(), static_cast<std::size_t>(c.n));
        for (const auto& column : machine.Matrix)
            ASSERT_EQ(column.size(), static_cast<std::size_t>(c.m));
        // The next draws fill every cell of the new size and score its first 5 x 3.
        machine.SpinResult();
        for (const auto& column : machine.Matrix) {
            for (const auto* cell : column)
                EXPECT_GT(cell->Probability, 0.0f);
        }
    }
}

TEST_F(SlotGameStateTest, AMatrixTooSmallForThePaylinesIsNotScored) {
    SlotGameState machine(1);
    MachineRow row;
    row.values = {1, 0, 4, 3, 1000, 1};
    // Four columns load without complaint; the refusal comes only at the spin, because the
    // five-cell entries need a fifth column.
    machine.InitializeResource(row);
    EXPECT_THROW(machine.SpinResult(), std::invalid_argument);
}

TEST_F(SlotGameStateTest, PlaySpinNeedsTheWorkingMachinesShape) {
    SlotGameState noScorer(1);
    noScorer.Scorers.clear();
    EXPECT_THROW(noScorer.PlaySpin(50), std::logic_error);
    SlotGameState wide(1);
    MachineRow row;
    row.values = {1, 0, 6, 3, 1000, 1};
    // A 6 x 3 machine can still be spun with SpinResult, which scores its first five columns, but
    // PlaySpin refuses it.
    wide.InitializeResource(row);
    EXPECT_THROW(wide.PlaySpin(50), std::logic_error);
}

}  // namespace
