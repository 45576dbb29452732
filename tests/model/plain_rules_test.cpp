// The weighted choice and the line scorer take short cuts for speed. These tests hold them to
// the rules written out plainly here: the same index, the same list order, the same wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/line_scorer.h"
#include "model/utils.h"
#include "support/profile_fixture.h"

namespace {

using DataModel::Cell;
using DataModel::LineScorer;
using DataModel::ReelMatrix;
using DataModel::Utils;

// The choice as the rule states it: sum in list order, sort, walk the running sums.
std::int32_t PlainChoice(std::vector<const Cell*>& items, double t) {
    double total = 0.0;
    for (const Cell* item : items)
        total += static_cast<double>(item->Probability);
    std::stable_sort(items.begin(), items.end(),
                     [](const Cell* a, const Cell* b) { return a->Probability < b->Probability; });
    const double target = t * total;
    double running = static_cast<double>(items[0]->Probability);
    if (target < running) return 0;
    const auto count = static_cast<std::int32_t>(items.size());
    for (std::int32_t i = 1;; ++i) {
        if (i >= count) return count - 1;
        running += static_cast<double>(items[static_cast<std::size_t>(i)]->Probability);
        if (running > target) return i;
    }
}

// Lists of 1 to 40 cells (past the short-list limit), with zeros, ties and weights of very
// different sizes, so that the sums round.
std::vector<std::unique_ptr<Cell>> RandomCells(platform::Random& rnd) {
    std::vector<std::unique_ptr<Cell>> cells;
    const int count = rnd.Range(1, 41);
    for (int i = 0; i < count; ++i) {
        const int kind = rnd.Range(0, 4);
        float weight = 0.0f;
        if (kind == 1) weight = static_cast<float>(rnd.Range(1, 4)) * 0.1f;
        if (kind == 2) weight = static_cast<float>(rnd.NextDouble() * 1e6);
        if (kind == 3) weight = static_cast<float>(rnd.NextDouble() * 1e-6);
        std::string name = "c";
        name += std::to_string(i);
        cells.push_back(std::make_unique<Cell>(i, name, weight, i, 1, 1.0));
    }
    return cells;
}

TEST(PlainRules, TheWeightedChoiceIsThePlainWalk) {
    platform::Random rnd(99);
    for (int list = 0; list < 2000; ++list) {
        const auto cells = RandomCells(rnd);
        std::vector<const Cell*> fast, plain;
        for (const auto& cell : cells)
            fast.push_back(cell.get());
        plain = fast;
        for (int draw = 0; draw < 20; ++draw) {
            // Some draws sit exactly on a running sum's boundary.
            const double t =
                draw % 5 == 0 ? static_cast<double>(rnd.Range(0, 8)) / 8.0 : rnd.NextDouble();
            ASSERT_EQ(Utils::ChooseForDraw(fast, t), PlainChoice(plain, t)) << "list " << list;
            ASSERT_EQ(fast, plain) << "list " << list;
        }
    }
}

TEST(PlainRules, ABatchOfChoicesIsThatManyChoicesInARow) {
    platform::Random rnd(7);
    for (int list = 0; list < 500; ++list) {
        const auto cells = RandomCells(rnd);
        std::vector<const Cell*> batched;
        batched.reserve(cells.size());
        for (const auto& cell : cells)
            batched.push_back(cell.get());
        std::vector<const Cell*> single = batched;
        const auto seed = static_cast<std::uint64_t>(list);
        platform::Random a(seed), b(seed);
        const std::size_t count = static_cast<std::size_t>(rnd.Range(0, 20));
        std::vector<std::int32_t> out(count + 1, -1);
        Utils::ChooseRandomItemsWithWeights(batched, a, out.data(), count);
        for (std::size_t k = 0; k < count; ++k)
            ASSERT_EQ(out[k], Utils::ChooseRandomItemWithWeights(single, b)) << list << "/" << k;
        EXPECT_EQ(out[count], -1) << "nothing written past the batch";
        EXPECT_EQ(batched, single);
        EXPECT_EQ(a.NextU64(), b.NextU64()) << "the same number of draws";
    }
}

// The scorer's rule, plainly: every entry compares names from its first cell, the wild
// passing; each line keeps its longest winning entry; 5-cell lines first, then 4, then 3.
std::vector<DataModel::WinLine> PlainLines(const ReelMatrix& matrix, std::int32_t bet,
                                           std::vector<int>& entries) {
    std::vector<std::pair<DataModel::WinLine, int>> wins;
    for (int i = 0; i < LineScorer::kEntries; ++i) {
        const auto& entry = LineScorer::pattern[static_cast<std::size_t>(i)];
        const auto cellAt = [&](std::size_t k) {
            return matrix[static_cast<std::size_t>(entry[k].second)]
                         [static_cast<std::size_t>(entry[k].first)];
        };
        const std::string& first = cellAt(0)->CollectionID;
        bool won = true;
        for (std::size_t k = 1; k < entry.size() && won; ++k) {
            const std::string& name = cellAt(k)->CollectionID;
            won = name == "bell" || name == first;
        }
        if (!won) continue;
        const auto pay = static_cast<std::int32_t>((cellAt(0)->MultiFactor * bet) *
                                                   static_cast<double>(entry.size() - 2));
        wins.push_back({{i % 20, pay}, i});
    }
    std::vector<DataModel::WinLine> lines;
    entries.clear();
    for (int line = 0; line < 20; ++line) {
        const auto best = std::find_if(wins.begin(), wins.end(),
                                       [&](const auto& w) { return w.first.first == line; });
        if (best == wins.end())
            continue;  // the first found is the longest: entries 0-19 come first
        lines.push_back(best->first);
        entries.push_back(best->second);
    }
    std::vector<std::size_t> order(lines.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entries[a] / 20 < entries[b] / 20;
    });
    std::vector<DataModel::WinLine> sortedLines;
    std::vector<int> sortedEntries;
    for (const std::size_t k : order) {
        sortedLines.push_back(lines[k]);
        sortedEntries.push_back(entries[k]);
    }
    entries = sortedEntries;
    return sortedLines;
}

using PlainScoring = ProfileTest;

// Table rows, copies of rows (as a forced line leaves them) and cells of names the table does
// not know, in few symbols so that lines win often.
TEST_F(PlainScoring, TheScorerPaysWhatThePlainRulePays) {
    User::GetInstance();
    platform::Random rnd(5);
    const auto& table = DataModel::CellDatabase::cellList;
    const Cell strangerA(20, "stranger", 1.0f, 20, 1, 3.0),
        strangerB(21, "stranger", 1.0f, 21, 1, 3.0);
    const Cell other(22, "other", 1.0f, 22, 1, 4.0);
    std::vector<std::unique_ptr<Cell>> copies;
    LineScorer scorer;
    int winning = 0;
    for (int round = 0; round < 4000; ++round) {
        ReelMatrix matrix(5, std::vector<const Cell*>(3));
        copies.clear();
        for (auto& column : matrix) {
            for (auto& cell : column) {
                const int kind = rnd.Range(0, 10);
                const Cell& row = table[static_cast<std::size_t>(
                    std::vector<int>{0, 4, 10, 9}[static_cast<std::size_t>(rnd.Range(0, 4))])];
                if (kind < 6) {
                    cell = &row;
                } else if (kind < 8) {
                    copies.push_back(std::make_unique<Cell>(row));
                    cell = copies.back().get();
                } else {
                    cell = kind == 8 ? (rnd.Range(0, 2) == 0 ? &strangerA : &strangerB) : &other;
                }
            }
        }
        const std::int32_t bet = 50;
        std::vector<int> entries;
        const auto expected = PlainLines(matrix, bet, entries);
        const auto result = scorer.CalculateScore(matrix, bet);
        ASSERT_EQ(result.WinLines, expected) << "round " << round;
        ASSERT_EQ(result.Patterns.size(), entries.size());
        for (std::size_t k = 0; k < entries.size(); ++k)
            EXPECT_EQ(result.Patterns[k],
                      &LineScorer::pattern[static_cast<std::size_t>(entries[k])]);
        winning += expected.empty() ? 0 : 1;
    }
    EXPECT_GT(winning, 1000) << "the mix wins often enough to test something";
}

}  // namespace
