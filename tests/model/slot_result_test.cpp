/*
 * Checks that adding two SlotResults sums their numbers and joins their lists, left operand first,
 * without changing either operand. Pattern pointers refer to the static LineScorer table, so they
 * can be compared by address after a sum. Credits are summed in 64 bits, while free spins stop at
 * the ends of the 32-bit range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/line_scorer.h"
#include "model/slot_result.h"

namespace {

using DataModel::LineScorer;
using DataModel::SlotResult;

// `entries` are indices into LineScorer::pattern; the callers give one per line, in the same order
// as `lines`.
SlotResult Result(std::int64_t credit, std::vector<DataModel::WinLine> lines,
                  const std::vector<int>& entries, int free) {
    SlotResult r(credit, std::move(lines), free);
    for (int e : entries)
        r.Patterns.push_back(&LineScorer::pattern[e]);
    return r;
}

TEST(SlotResult, AddsLeftOperandFirstAndLeavesBothAlone) {
    const SlotResult a = Result(5, {{0, 30}}, {0}, 1);
    const SlotResult b = Result(7, {{3, 10}, {4, 20}}, {43, 24}, 2);
    const SlotResult sum = a + b;
    EXPECT_EQ(sum.CreditWin, 12);
    EXPECT_EQ(sum.FreeSpins, 3);
    EXPECT_EQ(sum.WinLines, (std::vector<DataModel::WinLine>{{0, 30}, {3, 10}, {4, 20}}));
    EXPECT_EQ(sum.Patterns,
              (std::vector<const DataModel::PatternEntry*>{
                  &LineScorer::pattern[0], &LineScorer::pattern[43], &LineScorer::pattern[24]}));
    EXPECT_EQ(a.WinLines.size(), 1u);
    EXPECT_EQ(b.WinLines.size(), 2u);
    // 30 + 10 + 20 from the lines alone; the CreditWin of 12 is not part of it.
    EXPECT_EQ(sum.LineCredits(), 60);
}

TEST(SlotResult, SelfSumDoublesAndEmptySumIsEmpty) {
    const SlotResult a = Result(3, {{1, 10}}, {41}, 10);
    // Both operands are the same object here, so the sum must not grow a list it is still reading
    // from.
    const SlotResult twice = a + a;
    EXPECT_EQ(twice.CreditWin, 6);
    EXPECT_EQ(twice.FreeSpins, 20);
    EXPECT_EQ(twice.WinLines.size(), 2u);
    EXPECT_EQ(twice.Patterns[0], twice.Patterns[1]);
    const SlotResult empty = SlotResult() + SlotResult();
    EXPECT_TRUE(empty.WinLines.empty());
    EXPECT_TRUE(empty.Patterns.empty());
    EXPECT_EQ(empty.CreditWin, 0);
}

TEST(SlotResult, CreditWinSumsPastThe32BitRange) {
    const SlotResult big = Result(3'000'000'000LL, {}, {}, 0);
    EXPECT_EQ((big + big).CreditWin, 6'000'000'000LL);
}

}  // namespace

namespace {

TEST(SlotResult, FreeSpinsSumStopsAtThe32BitLimit) {
    // Twice 2147483642 is 4294967284, which does not fit in 32 bits; the sum has to be limited,
    // not wrapped around. The negative case mirrors it.
    const SlotResult many = Result(0, {}, {}, std::numeric_limits<std::int32_t>::max() - 5);
    EXPECT_EQ((many + many).FreeSpins, std::numeric_limits<std::int32_t>::max());
    const SlotResult owed = Result(0, {}, {}, std::numeric_limits<std::int32_t>::min() + 5);
    EXPECT_EQ((owed + owed).FreeSpins, std::numeric_limits<std::int32_t>::min());
}

}  // namespace
