#include "model/line_scorer.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "platform/log.h"
#include "profile/constants.h"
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
    int winningEntries = 0;
    int best[kLines];
    for (int s = 0; s < kLines; ++s) {
        const std::string& first = matrix[0][static_cast<std::size_t>(kShapes[s][0])]->CollectionID;
        int length = 1;
        while (length < 5) {
            const std::string& name = matrix[static_cast<std::size_t>(length)]
                                            [static_cast<std::size_t>(kShapes[s][length])]
                                                ->CollectionID;
            if (name != kWild && name != first) break;
            ++length;
        }
        best[s] = 0;
        for (int cells = 5; cells >= 3; --cells) {
            if (length < cells ||
                lineCheckActive[static_cast<std::size_t>((5 - cells) * kLines + s)])
                continue;
            ++winningEntries;
            if (best[s] == 0) best[s] = cells;
        }
    }

    SlotResult result;
    for (int cells = 5; cells >= 3; --cells) {
        for (int s = 0; s < kLines; ++s) {
            if (best[s] != cells) continue;
            const Cell& head = *matrix[0][static_cast<std::size_t>(kShapes[s][0])];
            result.WinLines.emplace_back(s, LinePay(head.MultiFactor, bet, cells));
            result.Patterns.push_back(&pattern[static_cast<std::size_t>((5 - cells) * kLines + s)]);
        }
    }

    User& user = User::GetInstance();
    int freeSpinSymbols = 0;
    for (const auto& column : matrix) {
        for (const Cell* cell : column)
            freeSpinSymbols += cell->CollectionID == kFreeSpin ? 1 : 0;
    }
    if (freeSpinSymbols >= 3) {
        const std::int32_t award = freeSpinSymbols == 3 ? 10 : freeSpinSymbols == 4 ? 20 : 50;
        user.SetBetFreeSpins(user.CurrentBet());
        user.SetFreeSpins(user.FreeSpins() + award);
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
