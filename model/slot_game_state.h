// The model of one slot machine: its symbols, its reel matrix, its scorers and generator.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/abstract_resource.h"
#include "model/cell.h"
#include "model/line_scorer.h"
#include "model/slot_result.h"
#include "platform/random.h"

namespace DataModel {

// What one spin pays, without the profile: the lines in SlotResult's order, each with the
// symbol that leads it (a row of cellTypes) and its pay, and the free-spin symbols on the reels.
struct SpinWins {
    struct Line {
        std::int32_t line = 0;
        std::int32_t cells = 0;  // 3, 4 or 5
        std::int32_t credits = 0;
        const Cell* symbol = nullptr;
    };
    std::array<Line, LineScorer::kLines> lines;
    int count = 0;  // lines in use
    std::int64_t credits = 0;
    int freeSpinSymbols = 0;
};

class SlotGameState final : public AbstractResource {
public:
    // A spin forces a payline entry when its first draw d is at most kForcedLineChance. It then
    // draws a bound from each of kForcedBounds (a in [0, 19), b in [20, 39), c in [40, 59)) and
    // k in [0, kForcedPercent): the bound is c for k below kForcedSecondFrom, b below
    // kForcedFirstFrom, else a; the entry is uniform below the bound (0 when the bound is 0).
    static constexpr double kForcedLineChance = 0.05;
    static constexpr std::array<std::array<std::int32_t, 2>, 3> kForcedBounds{
        {{0, 19}, {20, 39}, {40, 59}}};
    static constexpr std::int32_t kForcedPercent = 100;
    static constexpr std::int32_t kForcedSecondFrom = 90;
    static constexpr std::int32_t kForcedFirstFrom = 95;
    // The chance of each payline entry being the forced one, given that a spin forces one.
    static std::array<double, LineScorer::kEntries> ForcedEntryChances();

    SlotGameState() = default;
    SlotGameState(std::int32_t slotId, std::int32_t n, std::int32_t m, std::int32_t maxBet)
        : SlotId(slotId), N(n), M(m), MaxBet(maxBet) {}
    // The working machine: symbols of `slotId`, one line scorer, a first weighted draw.
    // Throws std::out_of_range when the machine has no symbols.
    explicit SlotGameState(std::int32_t slotId);
    SlotGameState(const SlotGameState&) = delete;
    SlotGameState& operator=(const SlotGameState&) = delete;

    void GenerateRandomMatrix();
    // Refills by weight, then fills each listed payline entry (0 to 59) with one symbol.
    void GenerateRandomMatrix(const std::vector<std::int32_t>& patterns);
    Cell GenerateRandomCell();
    SlotResult SpinResult();
    // The same spin as SpinResult (the same draws in the same order, the same lines and pays
    // at `bet`, the same matrix left behind) but scored on the drawn symbols directly and
    // leaving the profile alone: the caller keeps the experience, the free spins and the
    // level-up flag. For the simulator, which plays millions. Needs the working machine's
    // shape: 5 x 3 cells and one line scorer (std::logic_error otherwise).
    const SpinWins& PlaySpin(std::int32_t bet);

    // The generator only SpinResult draws from: a round keeps its state to replay the spin.
    platform::Random& SpinGenerator() { return random; }

    std::string GetInsertQuery() override;
    void InitializeResource(const RowReader& reader) override;

    ReelMatrix Matrix;  // Matrix[column][row]
    std::int32_t SlotId = 0;
    std::int32_t N = 0;
    std::int32_t M = 0;
    std::vector<const Cell*> cellTypes;  // sorted by weight by every draw
    std::int32_t MaxBet = 0;
    std::vector<std::unique_ptr<IScorer>> Scorers;

private:
    // SpinResult's draws before scoring: a plain refill, or one that forces an entry.
    void DrawSpin();
    // SpinResult's steps after scoring: the log lines and, after a loss, one more draw.
    void FinishSpin(bool won);
    std::int32_t DrawPick();
    void LogMatrix() const;
    // What the cellTypes the grid indexes stand for; worked out again when cellTypes changes.
    void KeyTypes();

    platform::Random random;
    // The forced-line copies the matrix points at; replaced by the next refill.
    std::vector<std::unique_ptr<Cell>> forcedCells_;
    // The drawn index into cellTypes of each cell (column * 3 + row) of a 5 x 3 matrix.
    std::array<std::uint8_t, LineScorer::kCells> picks_{};
    bool picksValid_ = false;
    // Per cellTypes index: a key equal exactly for equal names, whether it is the wild or the
    // free-spin symbol, and what a line of 5, 4, 3 of it pays at paysBet_.
    std::vector<const Cell*> keyedTypes_;
    std::vector<std::uint8_t> typeKeys_;
    std::vector<std::uint8_t> typeWild_;
    std::vector<std::uint8_t> typeFreeSpin_;
    std::int32_t paysBet_ = 0;
    std::vector<std::array<std::int32_t, 3>> typePays_;
    SpinWins wins_;
};

}  // namespace DataModel
