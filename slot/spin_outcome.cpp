#include "slot/spin_outcome.h"

#include <utility>
#include <vector>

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
        std::string name = reel[static_cast<std::size_t>(row)]->CollectionID + " x" +
                           std::to_string(cells->size());
        bool counted = false;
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
