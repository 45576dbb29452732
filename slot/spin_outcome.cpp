/*
 * Turns a spin's scored result and its reel matrix into text, once as a single compact string and
 * once as a list of separate wins with their cells. Both functions walk the scorer's patterns,
 * whose cells are (row, column), while the matrix is indexed by column first. Neither changes its
 * inputs, and both skip a null or empty pattern.
 */
#include "slot/spin_outcome.h"

#include <utility>
#include <vector>

#include "table/table_texts.h"

namespace {

// Null means either a position outside the matrix or an empty cell within it, so one null check by
// the caller covers both.
const DataModel::Cell* CellAt(const DataModel::ReelMatrix& matrix, int column, int row) {
    if (column < 0 || row < 0 || static_cast<std::size_t>(column) >= matrix.size()) return nullptr;
    const auto& reel = matrix[static_cast<std::size_t>(column)];
    if (static_cast<std::size_t>(row) >= reel.size()) return nullptr;
    return reel[static_cast<std::size_t>(row)];
}

}  // namespace

std::string SpinOutcome(const DataModel::SlotResult& result, const DataModel::ReelMatrix& matrix) {
    // (symbol x length, lines), in the order the scorer lists the lines: longest first.
    std::vector<std::pair<std::string, int>> groups;
    for (const DataModel::PatternEntry* cells : result.Patterns) {
        if (cells == nullptr || cells->empty()) continue;
        // A line pays the symbol on its first reel; the wild only stands in after it.
        const auto [row, column] = cells->front();
        if (column < 0 || row < 0 || static_cast<std::size_t>(column) >= matrix.size()) continue;
        const auto& reel = matrix[static_cast<std::size_t>(column)];
        if (static_cast<std::size_t>(row) >= reel.size() ||
            reel[static_cast<std::size_t>(row)] == nullptr)
            continue;
        // Symbol and length together form the group key: cherry on three reels and cherry on four
        // give "cherry x3" and "cherry x4", counted apart.
        std::string name = reel[static_cast<std::size_t>(row)]->CollectionID + " x" +
                           std::to_string(cells->size());
        bool counted = false;
        // A linear search keeps the groups in the order they were first met, which a sorted map
        // would lose.
        for (auto& [text, lines] : groups) {
            if (text == name) {
                ++lines;
                counted = true;
            }
        }
        if (!counted) groups.emplace_back(std::move(name), 1);
    }
    if (groups.empty()) return "no win";
    std::string outcome;
    for (const auto& [text, lines] : groups) {
        if (!outcome.empty()) outcome += ", ";
        outcome += text;
        if (lines > 1) outcome += " (" + std::to_string(lines) + " lines)";
    }
    return outcome;
}

std::vector<WinOnShow> WinsOnShow(const DataModel::SlotResult& result,
                                  const DataModel::ReelMatrix& matrix) {
    using DataModel::LineScorer;
    std::vector<WinOnShow> wins;
    // WinLines and Patterns run in parallel, entry k of one describing entry k of the other; the
    // loop ends with the shorter list.
    for (std::size_t k = 0; k < result.WinLines.size() && k < result.Patterns.size(); ++k) {
        const DataModel::PatternEntry* cells = result.Patterns[k];
        if (cells == nullptr || cells->empty()) continue;
        WinOnShow win;
        win.line = static_cast<int>(k);
        // A line pays the symbol on its first reel; the wild stands in for it after that.
        const DataModel::Cell* first = CellAt(matrix, cells->front().second, cells->front().first);
        // With no cell there the name stays empty and the win is still listed, whereas SpinOutcome
        // drops such a line.
        const std::string name = first != nullptr ? first->CollectionID : std::string();
        const bool wildLine = name == LineScorer::kWild;
        bool wildHelped = false;
        // The pattern's first cell is included, so a line that starts on a wild sets both wildLine
        // and wildHelped.
        for (const auto& [row, column] : *cells) {
            win.cells.emplace_back(column, row);
            const DataModel::Cell* cell = CellAt(matrix, column, row);
            wildHelped = wildHelped || (cell != nullptr && cell->CollectionID == LineScorer::kWild);
        }
        // Everything is captured by value, so the text can be made again after `result` and
        // `matrix` are gone.
        win.words = [line = result.WinLines[k].first, length = static_cast<int>(cells->size()),
                     name, wildHelped, wildLine, credits = result.WinLines[k].second] {
            return table_texts::SlotLine(line, length, name, wildHelped, wildLine, credits);
        };
        win.text = win.words();
        wins.push_back(std::move(win));
    }
    // The free-spin symbol counts anywhere on the reels.
    WinOnShow freeSpins;
    for (std::size_t c = 0; c < matrix.size(); ++c) {
        for (std::size_t r = 0; r < matrix[c].size(); ++r) {
            const DataModel::Cell* cell = matrix[c][r];
            if (cell != nullptr && cell->CollectionID == LineScorer::kFreeSpin)
                freeSpins.cells.emplace_back(static_cast<int>(c), static_cast<int>(r));
        }
    }
    const auto symbols = static_cast<int>(freeSpins.cells.size());
    // The cells gathered above are kept only if their count earns an award; the entry then goes
    // last, with line still -1.
    if (const std::int32_t award = LineScorer::FreeSpinAward(symbols); award > 0) {
        freeSpins.words = [symbols, award] {
            return table_texts::FreeSpins(symbols, LineScorer::kFreeSpin, award);
        };
        freeSpins.text = freeSpins.words();
        wins.push_back(std::move(freeSpins));
    }
    return wins;
}
