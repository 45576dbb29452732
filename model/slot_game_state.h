// The model of one slot machine: its symbols, its reel matrix, its scorers and generator.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/abstract_resource.h"
#include "model/cell.h"
#include "model/line_scorer.h"
#include "model/slot_result.h"
#include "platform/random.h"

namespace DataModel {

class SlotGameState final : public AbstractResource {
public:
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
    void LogMatrix() const;

    platform::Random random;
    // The forced-line copies the matrix points at; replaced by the next refill.
    std::vector<std::unique_ptr<Cell>> forcedCells_;
};

}  // namespace DataModel
