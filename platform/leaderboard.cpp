/*
 * Keeps just the last score and a report count per board, and calls done before returning.
 */
#include "platform/leaderboard.h"

namespace platform {

void LocalLeaderboard::ReportScore(std::int64_t score, std::string_view board,
                                   const ReportDone& done) {
    auto it = boards_.find(board);
    if (it == boards_.end()) it = boards_.emplace(std::string(board), Board{}).first;
    it->second.lastScore = score;
    ++it->second.reports;
    if (done) done(true);
}

}  // namespace platform
