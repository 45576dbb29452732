#include "model/slot_game_state.h"

#include <stdexcept>
#include <string>

#include "model/utils.h"
#include "platform/log.h"
#include "profile/user.h"

namespace DataModel {
namespace {

constexpr std::int32_t kColumns = 5;
constexpr std::int32_t kRows = 3;
constexpr std::int32_t kMaxBet = 1000;
constexpr std::int32_t kMostCells = 1000;  // columns or rows a loaded machine may have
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
    forcedCells_.clear();
    // Column by column, row by row: one weighted draw per cell, all from `generator`.
    constexpr std::size_t kBatch = 64;
    std::int32_t picks[kBatch];
    const auto cells = static_cast<std::size_t>(N) * static_cast<std::size_t>(M);
    const bool batched = N > 0 && M > 0 && cells <= kBatch;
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
}

void SlotGameState::GenerateRandomMatrix(const std::vector<std::int32_t>& patterns) {
    GenerateRandomMatrix();
    for (const std::int32_t p : patterns) {
        forcedCells_.push_back(std::make_unique<Cell>(GenerateRandomCell()));
        const Cell* cell = forcedCells_.back().get();
        for (const auto& [row, column] : LineScorer::pattern.at(static_cast<std::size_t>(p))) {
            Matrix[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = cell;
        }
    }
}

Cell SlotGameState::GenerateRandomCell() {
    platform::Random generator;
    return *cellTypes[static_cast<std::size_t>(
        Utils::ChooseRandomItemWithWeights(cellTypes, generator))];
}

SlotResult SlotGameState::SpinResult() {
    User& user = User::GetInstance();
    user.SetLevelUp(false);
    const double d = random.NextDouble();
    if (d > 0.05) {
        GenerateRandomMatrix();
    } else {
        const std::int32_t a = random.Range(0, 19);
        const std::int32_t b = random.Range(20, 39);
        const std::int32_t c = random.Range(40, 59);
        const std::int32_t k = random.Range(0, 100);
        const std::int32_t bound = k < 90 ? c : (k < 95 ? b : a);
        platform::Log("patt=", bound);
        GenerateRandomMatrix({random.Range(0, bound)});
    }
    SlotResult result;
    for (const auto& scorer : Scorers)
        result = result + scorer->CalculateScore(Matrix, user.CurrentBet());
    const bool won = !result.WinLines.empty();
    platform::Log("won=", won ? "True" : "False");
    if (!won && random.NextDouble() < 0.75) {
        platform::Log("INSERT COLUMN");
        LogMatrix();
    }
    return result;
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
    for (auto& column : Matrix)
        column.resize(static_cast<std::size_t>(M), &kBlank);
    Scorers.clear();
    if (reader.GetInt32(5) == 1) Scorers.push_back(std::make_unique<LineScorer>());
}

}  // namespace DataModel
