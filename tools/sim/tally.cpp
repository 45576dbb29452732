/*
 * Sets the round counts at which a run's sums are recorded and adds tallies together. Merge works
 * by position throughout, so both tallies should come from the same game and symbol table.
 */
#include "tools/sim/tally.h"

#include <algorithm>
#include <cmath>

#include "model/cell.h"

namespace sim {

std::string_view GameName(Game game) {
    switch (game) {
        case Game::Slot:
            return "slot";
        case Game::Poker:
            return "poker";
        case Game::Lotto:
            return "lotto";
    }
    return "?";
}

std::vector<std::uint64_t> CheckpointSchedule(std::uint64_t rounds, int points) {
    std::vector<std::uint64_t> schedule;
    if (rounds == 0) return schedule;
    const double first = static_cast<double>(std::min<std::uint64_t>(rounds, 100));
    const double ratio = static_cast<double>(rounds) / first;
    for (int j = 0; j < points; ++j) {
        // Geometric steps: for 1,000,000 rounds `first` is 100 and the ratio 10,000, so j = 0
        // gives 100 and the last j gives 1,000,000. `points` must be at least 2, as the exponent
        // divides by points - 1.
        const double at = first * std::pow(ratio, static_cast<double>(j) / (points - 1));
        const auto count =
            std::min<std::uint64_t>(rounds, static_cast<std::uint64_t>(std::llround(at)));
        // Keeps the schedule strictly rising when rounding repeats a count. Up to 100 rounds the
        // ratio is 1 and a single entry remains.
        if (count > 0 && (schedule.empty() || count > schedule.back())) schedule.push_back(count);
    }
    if (schedule.back() != rounds) schedule.push_back(rounds);
    return schedule;
}

GameTally::GameTally(Game g, std::int64_t bet)
    : game(g), stats(bet), symbolWins(DataModel::CellDatabase::cellList.size()) {}

void GameTally::Merge(const GameTally& other) {
    stats.Merge(other.stats);
    // A fresh tally has no checkpoints and would empty the curve, so merging has to start from a
    // tally that has recorded some.
    const std::size_t points = std::min(convergence.size(), other.convergence.size());
    convergence.resize(points);
    for (std::size_t i = 0; i < points; ++i) {
        const Checkpoint& o = other.convergence[i];
        convergence[i].rounds += o.rounds;
        convergence[i].paid += o.paid;
        convergence[i].paidSquares += o.paidSquares;
        convergence[i].hits += o.hits;
    }
    for (std::size_t s = 0; s < symbolWins.size() && s < other.symbolWins.size(); ++s) {
        for (std::size_t k = 0; k < 3; ++k)
            symbolWins[s][k] += other.symbolWins[s][k];
    }
    freeSpins += other.freeSpins;
    for (std::size_t i = 0; i < handKinds.size(); ++i)
        handKinds[i] += other.handKinds[i];
    for (std::size_t i = 0; i < sixthHit.size(); ++i)
        sixthHit[i] += other.sixthHit[i];
}

}  // namespace sim
