// Scores a reel matrix against the 20 paylines; also grants free spins and experience.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/cell.h"
#include "model/slot_result.h"

namespace DataModel {

// matrix[column][row]; the cells belong to the symbol table or to the slot state.
using ReelMatrix = std::vector<std::vector<const Cell*>>;

class IScorer {
public:
    virtual ~IScorer() = default;
    virtual SlotResult CalculateScore(const ReelMatrix& matrix, std::int32_t bet) = 0;
};

class LineScorer final : public IScorer {
public:
    static constexpr int kLines = 20;
    static constexpr int kEntries = 3 * kLines;

    // Entries 0-19: the 20 shapes over five reels; 20 + s and 40 + s: their first four and
    // three pairs. The shape number is the line number.
    static const std::vector<PatternEntry> pattern;

    SlotResult CalculateScore(const ReelMatrix& matrix, std::int32_t bet) override;

    std::array<bool, kEntries> lineCheckActive{};  // a raised flag leaves that entry out
};

}  // namespace DataModel
