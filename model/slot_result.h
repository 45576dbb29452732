// The outcome of scoring one spin; results of several scorers add up with +.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace DataModel {

using WinLine = std::pair<std::int32_t, std::int32_t>;                    // (line number, credits)
using PatternEntry = std::vector<std::pair<std::int32_t, std::int32_t>>;  // (row, column) pairs

class SlotResult {
public:
    SlotResult() = default;
    SlotResult(std::int64_t creditWin, std::vector<WinLine> winLines, std::int32_t freeSpins)
        : CreditWin(creditWin), WinLines(std::move(winLines)), FreeSpins(freeSpins) {}

    friend SlotResult operator+(const SlotResult& a, const SlotResult& b);

    // The credits of a spin: the sum of the line pays.
    std::int64_t LineCredits() const;

    std::int64_t CreditWin = 0;
    std::vector<WinLine> WinLines;
    // Parallel to WinLines: the payline entry that pays each line. Entries belong to the
    // payline table and are never copied.
    std::vector<const PatternEntry*> Patterns;
    std::int32_t FreeSpins = 0;
};

}  // namespace DataModel
