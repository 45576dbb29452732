// Scores a reel matrix against the 20 paylines; also grants free spins and experience.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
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
    static constexpr int kColumns = 5;
    static constexpr int kRows = 3;
    static constexpr int kCells = kColumns * kRows;
    static constexpr std::string_view kWild = "bell";  // stands in for any symbol after reel 0
    static constexpr std::string_view kFreeSpin = "strawberry";

    // Entries 0-19: the 20 shapes over five reels; 20 + s and 40 + s: their first four and
    // three pairs. The shape number is the line number.
    static const std::vector<PatternEntry> pattern;

    // A matrix as scoring sees it. Cell i is column i / 3, row i % 3; keys are equal exactly
    // when the symbols' names are; bit i of `wild` marks a wild cell.
    struct KeyGrid {
        std::array<std::uint8_t, kCells> key{};
        std::uint16_t wild = 0;
    };
    // The lines a grid wins: bit s of lines[5 - n] is set when the longest active winning entry
    // of line s has n cells; of entries[5 - n] when that entry of n cells wins at all.
    struct GridWins {
        std::array<std::uint32_t, 3> lines{};
        std::array<std::uint32_t, 3> entries{};
        int EntryCount() const;  // every active winning entry, before keeping the longest
    };
    GridWins ScoreGrid(const KeyGrid& grid) const;

    // What a winning line pays: MultiFactor x bet x (cells - 2), truncated toward zero (and
    // kept within 32 bits).
    static std::int32_t LinePay(double multiFactor, std::int32_t bet, int cells);
    // Free spins for so many free-spin symbols on the reels: 10, 20 and 50 for 3, 4 and 5 or
    // more; none below 3.
    static std::int32_t FreeSpinAward(int symbols);

    SlotResult CalculateScore(const ReelMatrix& matrix, std::int32_t bet) override;

    std::array<bool, kEntries> lineCheckActive{};  // a raised flag leaves that entry out
};

}  // namespace DataModel
