#include "model/line_scorer.h"

#include <bit>
#include <cmath>
#include <cstring>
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

// The cells (bit column * 3 + row) of the first 5, 4 and 3 pairs of each shape.
constexpr std::array<std::array<std::uint16_t, LineScorer::kLines>, 3> kLineCells = [] {
    std::array<std::array<std::uint16_t, LineScorer::kLines>, 3> cells{};
    for (int group = 0; group < 3; ++group) {
        for (int s = 0; s < LineScorer::kLines; ++s) {
            for (int c = 0; c < 5 - group; ++c)
                cells[group][s] |= static_cast<std::uint16_t>(1u << (c * 3 + kShapes[s][c]));
        }
    }
    return cells;
}();

// Bit i is set where byte i of `bytes` (little-endian) equals `value`: each byte is tested at
// once, without a carry from one byte to the next.
std::uint32_t BytesEqual(std::uint64_t bytes, std::uint8_t value) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = bytes ^ (0x0101010101010101ULL * value);
    const std::uint64_t nonzero = (((x & kLow7) + kLow7) | x) & ~kLow7;  // top bit of each
    const std::uint64_t zero = ~nonzero & ~kLow7;
    return static_cast<std::uint32_t>(((zero >> 7) * 0x0102040810204080ULL) >> 56);  // gathered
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
            t.rows.push_back({static_cast<std::int32_t>(first),
                              cells[i].CollectionID == LineScorer::kWild,
                              cells[i].CollectionID == LineScorer::kFreeSpin});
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
        return {static_cast<std::int32_t>(cells.size() + k), cell.CollectionID == LineScorer::kWild,
                cell.CollectionID == LineScorer::kFreeSpin};
    }

private:
    const TableKeys& table_;
    std::array<const std::string*, 15> names_{};  // the first count_ are in use
    std::size_t count_ = 0;
};

}  // namespace

std::int32_t LineScorer::LinePay(double multiFactor, std::int32_t bet, int cells) {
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

std::int32_t LineScorer::FreeSpinAward(int symbols) {
    return symbols < 3 ? 0 : symbols == 3 ? 10 : symbols == 4 ? 20 : 50;
}

const std::vector<PatternEntry> LineScorer::pattern = BuildPatterns();

int LineScorer::GridWins::EntryCount() const {
    return std::popcount(entries[0]) + std::popcount(entries[1]) + std::popcount(entries[2]);
}

LineScorer::GridWins LineScorer::ScoreGrid(const KeyGrid& grid) const {
    // A line runs over the cells that hold its first symbol's name or the wild (a wild first
    // symbol runs over wilds only); it wins with n cells when its first n all do. Lines that
    // start on the same row share that set. Branch-free: which cell breaks a line is random.
    std::array<std::uint64_t, 2> keys{};  // bytes 0-7 and 8-14 of the key grid
    std::memcpy(keys.data(), grid.key.data(), grid.key.size());
    std::uint16_t runs[kRows];
    for (std::size_t r = 0; r < kRows; ++r) {
        const std::uint8_t head = grid.key[r];
        runs[r] = static_cast<std::uint16_t>(BytesEqual(keys[0], head) |
                                             (BytesEqual(keys[1], head) << 8) | grid.wild);
    }
    // Bit s of won[g]: the first 5 - g cells of line s all run.
    std::uint32_t won[3] = {0, 0, 0};
    for (int s = 0; s < kLines; ++s) {
        const auto misses = static_cast<std::uint16_t>(~runs[kShapes[s][0]]);
        for (std::size_t group = 0; group < 3; ++group) {
            const bool running = (kLineCells[group][static_cast<std::size_t>(s)] & misses) == 0;
            won[group] |= static_cast<std::uint32_t>(running) << s;
        }
    }
    // Raised flags leave their entries out; no flag is ever raised in play, so look first.
    std::uint64_t raised[(kEntries + 7) / 8] = {};
    static_assert(sizeof lineCheckActive <= sizeof raised);
    std::memcpy(raised, lineCheckActive.data(), sizeof lineCheckActive);
    std::uint64_t any = 0;
    for (const std::uint64_t word : raised)
        any |= word;
    if (any != 0) {
        for (std::size_t group = 0; group < 3; ++group) {
            for (std::size_t s = 0; s < kLines; ++s)
                won[group] &= lineCheckActive[group * kLines + s] ? ~(1u << s) : ~0u;
        }
    }
    // A line keeps its longest active winning entry.
    GridWins wins;
    wins.lines = {won[0], won[1] & ~won[0], won[2] & ~(won[0] | won[1])};
    wins.entries = {won[0], won[1], won[2]};
    return wins;
}

SlotResult LineScorer::CalculateScore(const ReelMatrix& matrix, std::int32_t bet) {
    // The paylines cross five reels of three rows: a smaller matrix cannot be scored.
    bool fits = matrix.size() >= 5;
    for (std::size_t c = 0; fits && c < 5; ++c)
        fits = matrix[c].size() >= 3;
    if (!fits) throw std::invalid_argument("LineScorer: the matrix needs 5 columns of 3 rows");
    const TableKeys& table = Table();
    KeyGrid grid;
    int freeSpinSymbols = 0;
    std::optional<OtherKeys> others;  // made only for a matrix with cells outside the table
    const Cell* lastOther = nullptr;
    SymbolKey lastOtherKey{0, false, false};
    for (std::size_t c = 0; c < 5; ++c) {
        for (std::size_t r = 0; r < 3; ++r) {
            const Cell* cell = matrix[c][r];
            SymbolKey key{};
            if (InTable(table, cell)) {
                key = table.rows[static_cast<std::size_t>(cell - table.begin)];
            } else {
                // A forced line repeats one copy on every cell of its entry.
                if (cell != lastOther) {
                    lastOther = cell;
                    if (!others) others.emplace(table);
                    lastOtherKey = others->KeyOf(*cell);
                }
                key = lastOtherKey;
            }
            const std::size_t i = c * 3 + r;
            grid.key[i] = static_cast<std::uint8_t>(key.key);
            grid.wild |= static_cast<std::uint16_t>((key.wild ? 1u : 0u) << i);
            freeSpinSymbols += key.freeSpin ? 1 : 0;
        }
    }
    const GridWins wins = ScoreGrid(grid);

    SlotResult result;
    int lines = 0;
    for (const std::uint32_t group : wins.lines)
        lines += std::popcount(group);
    result.WinLines.reserve(
        static_cast<std::size_t>(lines));  // one allocation each, none for a loss
    result.Patterns.reserve(static_cast<std::size_t>(lines));
    for (int group = 0; group < 3; ++group) {
        for (std::uint32_t left = wins.lines[static_cast<std::size_t>(group)]; left != 0;
             left &= left - 1) {
            const int s = std::countr_zero(left);
            const Cell& head = *matrix[0][static_cast<std::size_t>(kShapes[s][0])];
            result.WinLines.emplace_back(s, LinePay(head.MultiFactor, bet, 5 - group));
            result.Patterns.push_back(&pattern[static_cast<std::size_t>(group * kLines + s)]);
        }
    }

    User& user = User::GetInstance();
    // A larger matrix has cells beyond the paylines; free-spin symbols count there too.
    for (std::size_t c = 0; c < matrix.size(); ++c) {
        for (std::size_t r = c < 5 ? 3 : 0; r < matrix[c].size(); ++r)
            freeSpinSymbols += matrix[c][r]->CollectionID == LineScorer::kFreeSpin ? 1 : 0;
    }
    if (const std::int32_t award = FreeSpinAward(freeSpinSymbols); award > 0) {
        user.SetBetFreeSpins(user.CurrentBet());
        user.SetFreeSpins(SaturatingAdd(user.FreeSpins(), award, "FreeSpins"));
    }
    if (platform::LogSink::Enabled()) {
        platform::Log("slotTesPatternsCount = ", wins.EntryCount(),
                      "\nFreeSpins = ", user.FreeSpins());
        for (const auto& line : result.WinLines)
            platform::Log(line.first, " ");
    }
    for (const auto& line : result.WinLines)
        user.AddTotalExperience(line.second / Constants::EXPFACTOR);
    return result;
}

}  // namespace DataModel
