#include "model/line_scorer.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "profile/constants.h"
#include "profile/credits.h"
#include "profile/user.h"

namespace DataModel {
namespace {

constexpr std::string_view kWild = "bell";
constexpr std::string_view kFreeSpin = "strawberry";

constexpr std::int32_t kShapes[LineScorer::kLines][5] = {
    {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
    {1, 0, 1, 0, 1}, {1, 2, 1, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1},
    {1, 0, 1, 2, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
    {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {0, 2, 2, 2, 0},
};

std::vector<PatternEntry> BuildPatterns() {
    std::vector<PatternEntry> entries(LineScorer::kEntries);
    for (int length = 5; length >= 3; --length) {
        for (int s = 0; s < LineScorer::kLines; ++s) {
            PatternEntry& entry =
                entries[static_cast<std::size_t>((5 - length) * LineScorer::kLines + s)];
            for (int c = 0; c < length; ++c)
                entry.emplace_back(kShapes[s][c], c);
        }
    }
    return entries;
}

// Symbols compare by name (ordinal). A spin compares names about eighty times, so the
// fifteen cells of the scored reels are first turned into small keys, equal exactly when the
// names are equal; the rows of the symbol table have theirs worked out once.
struct SymbolKey {
    std::int32_t key;
    bool wild;
    bool freeSpin;
};

struct TableKeys {
    const Cell* begin = nullptr;
    const Cell* end = nullptr;
    std::vector<SymbolKey> rows;  // per table row; key = index of the first row of that name
};

const TableKeys& Table() {
    static const TableKeys table = [] {
        TableKeys t;
        const auto& cells = CellDatabase::cellList;
        t.begin = cells.data();
        t.end = cells.data() + cells.size();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            std::size_t first = 0;
            while (cells[first].CollectionID != cells[i].CollectionID)
                ++first;
            t.rows.push_back({static_cast<std::int32_t>(first), cells[i].CollectionID == kWild,
                              cells[i].CollectionID == kFreeSpin});
        }
        return t;
    }();
    return table;
}

bool InTable(const TableKeys& table, const Cell* cell) {
    return std::less_equal<const Cell*>()(table.begin, cell) &&
           std::less<const Cell*>()(cell, table.end);
}

// Keys for cells outside the table (forced-line copies, hand-built cells): the key of the table
// row with the same name, else a key of its own per distinct name within this one matrix.
class OtherKeys {
public:
    explicit OtherKeys(const TableKeys& table) : table_(table) {}

    SymbolKey KeyOf(const Cell& cell) {
        const auto& cells = CellDatabase::cellList;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].CollectionID == cell.CollectionID) return table_.rows[i];
        }
        std::size_t k = 0;
        while (k < count_ && *names_[k] != cell.CollectionID)
            ++k;
        if (k == count_) names_[count_++] = &cell.CollectionID;
        return {static_cast<std::int32_t>(cells.size() + k), cell.CollectionID == kWild,
                cell.CollectionID == kFreeSpin};
    }

private:
    const TableKeys& table_;
    std::array<const std::string*, 15> names_{};  // the first count_ are in use
    std::size_t count_ = 0;
};

std::int32_t LinePay(double multiFactor, std::int32_t bet, int cells) {
    const double pay = (multiFactor * bet) * (cells - 2);
    // Truncated toward zero; a pay past the 32-bit range stops at the limit.
    if (pay >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (pay <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(pay);
}

}  // namespace

const std::vector<PatternEntry> LineScorer::pattern = BuildPatterns();

SlotResult LineScorer::CalculateScore(const ReelMatrix& matrix, std::int32_t bet) {
    // A shape wins with the longest run from reel 0 (the wild counts after the first cell);
    // entry 40+s, 20+s, s wins when that run covers 3, 4, 5 cells. Each line keeps its
    // longest active winning entry, ordered 5-cell, then 4-cell, then 3-cell lines.
    // The paylines cross five reels of three rows: a smaller matrix cannot be scored.
    bool fits = matrix.size() >= 5;
    for (std::size_t c = 0; fits && c < 5; ++c)
        fits = matrix[c].size() >= 3;
    if (!fits) throw std::invalid_argument("LineScorer: the matrix needs 5 columns of 3 rows");
    const TableKeys& table = Table();
    SymbolKey keys[5][3];
    std::optional<OtherKeys> others;  // made only for a matrix with cells outside the table
    const Cell* lastOther = nullptr;
    SymbolKey lastOtherKey{0, false, false};
    for (std::size_t c = 0; c < 5; ++c) {
        for (std::size_t r = 0; r < 3; ++r) {
            const Cell* cell = matrix[c][r];
            if (InTable(table, cell)) {
                keys[c][r] = table.rows[static_cast<std::size_t>(cell - table.begin)];
            } else {
                // A forced line repeats one copy on every cell of its entry.
                if (cell != lastOther) {
                    lastOther = cell;
                    if (!others) others.emplace(table);
                    lastOtherKey = others->KeyOf(*cell);
                }
                keys[c][r] = lastOtherKey;
            }
        }
    }

    // Runs are counted without early exits: which cell breaks a line is random, and a
    // mispredicted branch per line costs more than the few extra comparisons.
    int winningEntries = 0;
    int winners[3][kLines];  // [5 - cells]: the lines whose longest win has that many cells
    int winnerCount[3] = {0, 0, 0};
    for (int s = 0; s < kLines; ++s) {
        const std::int32_t first = keys[0][kShapes[s][0]].key;
        int length = 1;
        bool running = true;
        for (int c = 1; c < 5; ++c) {
            const SymbolKey& cell = keys[c][kShapes[s][c]];
            running &= cell.wild | (cell.key == first);
            length += running ? 1 : 0;
        }
        int best = 0;
        for (int cells = 5; cells >= 3; --cells) {
            const bool wins = length >= cells &&
                              !lineCheckActive[static_cast<std::size_t>((5 - cells) * kLines + s)];
            winningEntries += wins ? 1 : 0;
            if (wins && best == 0) best = cells;
        }
        if (best != 0) winners[5 - best][winnerCount[5 - best]++] = s;
    }

    SlotResult result;
    const auto lines = static_cast<std::size_t>(winnerCount[0] + winnerCount[1] + winnerCount[2]);
    result.WinLines.reserve(lines);  // one allocation each, and none when nothing won
    result.Patterns.reserve(lines);
    for (int group = 0; group < 3; ++group) {
        const int cells = 5 - group;
        for (int k = 0; k < winnerCount[group]; ++k) {
            const int s = winners[group][k];
            const Cell& head = *matrix[0][static_cast<std::size_t>(kShapes[s][0])];
            result.WinLines.emplace_back(s, LinePay(head.MultiFactor, bet, cells));
            result.Patterns.push_back(&pattern[static_cast<std::size_t>(group * kLines + s)]);
        }
    }

    User& user = User::GetInstance();
    int freeSpinSymbols = 0;
    for (std::size_t c = 0; c < matrix.size(); ++c) {
        const auto& column = matrix[c];
        for (std::size_t r = 0; r < column.size(); ++r) {
            const bool freeSpin =
                c < 5 && r < 3 ? keys[c][r].freeSpin : column[r]->CollectionID == kFreeSpin;
            freeSpinSymbols += freeSpin ? 1 : 0;
        }
    }
    if (freeSpinSymbols >= 3) {
        const std::int32_t award = freeSpinSymbols == 3 ? 10 : freeSpinSymbols == 4 ? 20 : 50;
        user.SetBetFreeSpins(user.CurrentBet());
        user.SetFreeSpins(SaturatingAdd(user.FreeSpins(), award, "FreeSpins"));
    }
    if (platform::LogSink::Enabled()) {
        platform::Log("slotTesPatternsCount = ", winningEntries,
                      "\nFreeSpins = ", user.FreeSpins());
        for (const auto& line : result.WinLines)
            platform::Log(line.first, " ");
    }
    for (const auto& line : result.WinLines)
        user.AddTotalExperience(line.second / Constants::EXPFACTOR);
    return result;
}

}  // namespace DataModel
