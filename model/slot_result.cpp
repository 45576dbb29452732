/*
 * Joins the results of several scorers into one and totals line pays. The left operand's lines
 * come first, and its patterns likewise, so both lists stay parallel.
 */
#include "model/slot_result.h"

#include "profile/credits.h"

namespace DataModel {

SlotResult operator+(const SlotResult& a, const SlotResult& b) {
    SlotResult sum;
    sum.CreditWin = a.CreditWin + b.CreditWin;
    sum.WinLines.reserve(a.WinLines.size() + b.WinLines.size());
    sum.WinLines.insert(sum.WinLines.end(), a.WinLines.begin(), a.WinLines.end());
    sum.WinLines.insert(sum.WinLines.end(), b.WinLines.begin(), b.WinLines.end());
    // Free spins are a 32-bit count, hence the saturating sum.
    sum.FreeSpins = SaturatingAdd(a.FreeSpins, b.FreeSpins, "FreeSpins");
    sum.Patterns.reserve(a.Patterns.size() + b.Patterns.size());
    sum.Patterns.insert(sum.Patterns.end(), a.Patterns.begin(), a.Patterns.end());
    sum.Patterns.insert(sum.Patterns.end(), b.Patterns.begin(), b.Patterns.end());
    return sum;
}

std::int64_t SlotResult::LineCredits() const {
    // Wider than a single pay: two lines of 2000000000 already exceed 32 bits.
    std::int64_t total = 0;
    for (const auto& line : WinLines)
        total += line.second;
    return total;
}

}  // namespace DataModel
