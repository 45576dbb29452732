/*
 * Fills a reel matrix by weighted draws, sometimes forces a payline entry onto it, and has the
 * result scored. Both ways to spin run DrawSpin, then scoring, then FinishSpin, so they consume
 * the same draws from `random`. SpinResult hands the matrix of cell pointers to the scorers, while
 * PlaySpin scores the drawn indexes kept in picks_ through tables cached per symbol and bet. Those
 * indexes refer to the order of cellTypes, which a draw may sort, so the tables are checked after
 * drawing. Refills use generators of their own and leave `random` untouched.
 */
#include "model/slot_game_state.h"

#include <bit>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "model/utils.h"
#include "platform/log.h"
#include "profile/user.h"

namespace DataModel {
namespace {

constexpr std::int32_t kColumns = LineScorer::kColumns;
constexpr std::int32_t kRows = LineScorer::kRows;
constexpr std::size_t kMostTypes = 255;  // symbols a drawn index of picks_ can name
constexpr std::int32_t kMaxBet = 1000;
constexpr std::int32_t kMostCells = 1000;  // columns or rows a loaded machine may have
// Placeholder for cells not drawn yet, so that code reading the matrix finds a cell with an empty
// or default content rather than a null pointer.
const Cell kBlank;

}  // namespace

SlotGameState::SlotGameState(std::int32_t slotId)
    : SlotId(slotId), N(kColumns), M(kRows), MaxBet(kMaxBet) {
    Scorers.push_back(std::make_unique<LineScorer>());
    Matrix.assign(static_cast<std::size_t>(N),
                  std::vector<const Cell*>(static_cast<std::size_t>(M), &kBlank));
    for (const Cell& cell : CellDatabase::cellList) {
        if (cell.SlotId == SlotId) cellTypes.push_back(&cell);
    }
    if (cellTypes.empty()) {
        throw std::out_of_range("SlotGameState: machine " + std::to_string(slotId) +
                                " has no symbols");
    }
    GenerateRandomMatrix();
}

void SlotGameState::GenerateRandomMatrix() {
    platform::Random generator;
    // Matrix may still point at these copies, but the loop below overwrites every cell before
    // anything reads one.
    forcedCells_.clear();
    // Column by column, row by row: one weighted draw per cell, all from `generator`.
    constexpr std::size_t kBatch = 64;
    std::int32_t picks[kBatch];
    const auto cells = static_cast<std::size_t>(N) * static_cast<std::size_t>(M);
    const bool batched = N > 0 && M > 0 && cells <= kBatch;
    // The first draw sorts cellTypes, so the indexes in `picks` are looked up only afterwards, in
    // the sorted order.
    if (batched) Utils::ChooseRandomItemsWithWeights(cellTypes, generator, picks, cells);
    std::size_t next = 0;
    for (std::int32_t c = 0; c < N; ++c) {
        auto& column = Matrix[static_cast<std::size_t>(c)];
        for (std::int32_t r = 0; r < M; ++r) {
            const std::int32_t pick =
                batched ? picks[next++] : Utils::ChooseRandomItemWithWeights(cellTypes, generator);
            column[static_cast<std::size_t>(r)] = cellTypes[static_cast<std::size_t>(pick)];
        }
    }
    // picks_ holds 15 one-byte indexes, so other shapes or longer symbol lists go unrecorded. When
    // this is true the batch was used too, since 15 cells fit in 64, and `picks` is filled.
    picksValid_ = N == kColumns && M == kRows && cellTypes.size() <= kMostTypes;
    if (picksValid_) {
        for (std::size_t i = 0; i < picks_.size(); ++i)
            picks_[i] = static_cast<std::uint8_t>(picks[i]);
    }
}

void SlotGameState::GenerateRandomMatrix(const std::vector<std::int32_t>& patterns) {
    // Must come first: it clears forcedCells_ and decides picksValid_, both of which the loop
    // relies on.
    GenerateRandomMatrix();
    for (const std::int32_t p : patterns) {
        const PatternEntry& entry = LineScorer::pattern.at(static_cast<std::size_t>(p));
        const std::int32_t pick = DrawPick();
        // Each copy has its own allocation, so the pointers put in the matrix survive growth of
        // the vector. Where two entries share a cell, the later one wins.
        forcedCells_.push_back(std::make_unique<Cell>(*cellTypes[static_cast<std::size_t>(pick)]));
        const Cell* cell = forcedCells_.back().get();
        for (const auto& [row, column] : entry) {
            Matrix[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = cell;
            // Keeps the index in step with the matrix: row 2 of column 3 is cell 3 * 3 + 2 = 11.
            if (picksValid_)
                picks_[static_cast<std::size_t>(column * kRows + row)] =
                    static_cast<std::uint8_t>(pick);
        }
    }
}

std::int32_t SlotGameState::DrawPick() {
    platform::Random generator;
    return Utils::ChooseRandomItemWithWeights(cellTypes, generator);
}

Cell SlotGameState::GenerateRandomCell() {
    return *cellTypes[static_cast<std::size_t>(DrawPick())];
}

std::array<double, LineScorer::kEntries> SlotGameState::ForcedEntryChances() {
    // The three bounds are drawn whichever is kept, each uniform in its range; the entry is
    // uniform below the kept one. Worked out from the same constants DrawSpin draws with.
    std::array<double, LineScorer::kEntries> chances{};
    // In the order of kForcedBounds: 0.05, 0.05 and 0.90.
    const double keep[3] = {
        static_cast<double>(kForcedPercent - kForcedFirstFrom) / kForcedPercent,
        static_cast<double>(kForcedFirstFrom - kForcedSecondFrom) / kForcedPercent,
        static_cast<double>(kForcedSecondFrom) / kForcedPercent};
    for (std::size_t i = 0; i < kForcedBounds.size(); ++i) {
        const std::int32_t low = kForcedBounds[i][0], high = kForcedBounds[i][1];
        for (std::int32_t bound = low; bound < high; ++bound) {
            const double chance = keep[i] / (high - low);
            if (bound <= 0) {  // an empty range gives its lower end
                chances[0] += chance;
                continue;
            }
            // A bound's share is split evenly over the entries below it. The largest bound is 58,
            // so entry 57 is the last with a chance above zero, and low entries, lying under more
            // bounds, gather the most.
            for (std::int32_t p = 0; p < bound; ++p)
                chances[static_cast<std::size_t>(p)] += chance / bound;
        }
    }
    return chances;
}

void SlotGameState::DrawSpin() {
    const double d = random.NextDouble();
    if (d > kForcedLineChance) {
        GenerateRandomMatrix();
        return;
    }
    std::int32_t bounds[3];
    // All three are drawn though one is kept; skipping the others would shift every later draw and
    // break replay from a saved generator state.
    for (std::size_t i = 0; i < 3; ++i)
        bounds[i] = random.Range(kForcedBounds[i][0], kForcedBounds[i][1]);
    const std::int32_t k = random.Range(0, kForcedPercent);
    // For example, k = 89 keeps the third bound, 92 the second and 95 the first.
    const std::int32_t bound =
        k < kForcedSecondFrom ? bounds[2] : (k < kForcedFirstFrom ? bounds[1] : bounds[0]);
    platform::Log("patt=", bound);
    GenerateRandomMatrix({random.Range(0, bound)});
}

void SlotGameState::FinishSpin(bool won) {
    platform::Log("won=", won ? "True" : "False");
    // The draw happens after a loss only, and it advances `random` even when nothing is logged, so
    // it is part of the replayable sequence. The matrix stays as it is.
    if (!won && random.NextDouble() < 0.75) {
        platform::Log("INSERT COLUMN");
        LogMatrix();
    }
}

SlotResult SlotGameState::SpinResult() {
    User& user = User::GetInstance();
    // Cleared before scoring, so a flag left by an earlier spin does not carry over.
    user.SetLevelUp(false);
    DrawSpin();
    SlotResult result;
    for (const auto& scorer : Scorers)
        result = result + scorer->CalculateScore(Matrix, user.CurrentBet());
    FinishSpin(!result.WinLines.empty());
    return result;
}

void SlotGameState::KeyTypes() {
    keyedTypes_ = cellTypes;
    const std::size_t count = cellTypes.size();
    typeKeys_.assign(count, 0);
    typeWild_.assign(count, 0);
    typeFreeSpin_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t first = 0;
        // Stops at i at the latest. Names A, B, A get keys 0, 1, 0.
        while (cellTypes[first]->CollectionID != cellTypes[i]->CollectionID)
            ++first;
        typeKeys_[i] = static_cast<std::uint8_t>(first);
        typeWild_[i] = cellTypes[i]->CollectionID == LineScorer::kWild ? 1 : 0;
        typeFreeSpin_[i] = cellTypes[i]->CollectionID == LineScorer::kFreeSpin ? 1 : 0;
    }
    typePays_.clear();  // worked out again for the next bet
}

const SpinWins& SlotGameState::PlaySpin(std::int32_t bet) {
    const IScorer* only = Scorers.size() == 1 ? Scorers.front().get() : nullptr;
    // The exact type is checked because the static_cast below does no checking itself.
    const bool oneLineScorer = only != nullptr && typeid(*only) == typeid(LineScorer);
    if (N != kColumns || M != kRows || !oneLineScorer || cellTypes.size() > kMostTypes) {
        throw std::logic_error("SlotGameState::PlaySpin plays 5 x 3 cells with one line scorer");
    }
    const auto& scorer = static_cast<const LineScorer&>(*only);
    DrawSpin();
    // Compares pointers in order, so a re-sort by the draw also rebuilds the tables.
    if (keyedTypes_ != cellTypes) KeyTypes();
    if (paysBet_ != bet || typePays_.size() != cellTypes.size()) {
        paysBet_ = bet;
        typePays_.resize(cellTypes.size());
        for (std::size_t i = 0; i < cellTypes.size(); ++i) {
            // Group 0 is five cells, group 2 three. A factor of 2.5 at bet 10 gives 75, 50 and 25.
            for (int group = 0; group < 3; ++group)
                typePays_[i][static_cast<std::size_t>(group)] =
                    LineScorer::LinePay(cellTypes[i]->MultiFactor, bet, 5 - group);
        }
    }
    LineScorer::KeyGrid grid;
    int freeSpinSymbols = 0;
    for (std::size_t i = 0; i < picks_.size(); ++i) {
        const std::uint8_t type = picks_[i];
        grid.key[i] = typeKeys_[type];
        grid.wild |= static_cast<std::uint16_t>(typeWild_[type] << i);
        freeSpinSymbols += typeFreeSpin_[type];
    }
    const LineScorer::GridWins won = scorer.ScoreGrid(grid);
    wins_.count = 0;
    wins_.credits = 0;
    wins_.freeSpinSymbols = freeSpinSymbols;
    for (int group = 0; group < 3; ++group) {
        for (std::uint32_t left = won.lines[static_cast<std::size_t>(group)]; left != 0;
             left &= left - 1) {
            const int s = std::countr_zero(left);
            // The row alone serves as index because the leading cell is in column 0. That symbol
            // sets the pay, whatever wilds follow.
            const std::uint8_t head = picks_[static_cast<std::size_t>(
                LineScorer::pattern[static_cast<std::size_t>(s)][0].first)];
            const std::int32_t credits = typePays_[head][static_cast<std::size_t>(group)];
            wins_.lines[static_cast<std::size_t>(wins_.count++)] = {s, 5 - group, credits,
                                                                    cellTypes[head]};
            wins_.credits += credits;
        }
    }
    FinishSpin(wins_.count > 0);
    // The reference is to a member that the next call overwrites, and entries past `count` may be
    // left from earlier spins.
    return wins_;
}

void SlotGameState::LogMatrix() const {
    if (!platform::LogSink::Enabled()) return;
    std::string text = "Matrix = ";
    for (const auto& column : Matrix) {
        for (const Cell* cell : column)
            text += cell->CollectionID + " ";
        text += "\n";
    }
    platform::Log(text);
}

std::string SlotGameState::GetInsertQuery() {
    throw NotImplemented("SlotGameState::GetInsertQuery is not implemented");
}

void SlotGameState::InitializeResource(const RowReader& reader) {
    const std::int32_t n = reader.GetInt32(2), m = reader.GetInt32(3);
    // The next draw fills N x M cells: a size the matrix cannot take is refused before
    // anything changes, any other is given to the matrix at once.
    if (n < 0 || m < 0 || n > kMostCells || m > kMostCells) {
        throw std::invalid_argument("SlotGameState: a machine of " + std::to_string(n) + " x " +
                                    std::to_string(m) + " cells cannot be drawn");
    }
    SlotId = reader.GetInt32(0);
    N = n;
    M = m;
    MaxBet = reader.GetInt32(4);
    Matrix.resize(static_cast<std::size_t>(N));
    // Cells that remain keep their pointers; added ones start blank until the next draw.
    for (auto& column : Matrix)
        column.resize(static_cast<std::size_t>(M), &kBlank);
    Scorers.clear();
    // Any other value leaves no scorer: SpinResult then finds no wins and PlaySpin throws.
    if (reader.GetInt32(5) == 1) Scorers.push_back(std::make_unique<LineScorer>());
}

}  // namespace DataModel
