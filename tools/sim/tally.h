// One worker's (or the merged) record of a run: the round statistics, checkpoints of them for
// the convergence chart, and what each game counts besides.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/sim/round_stats.h"

namespace sim {

enum class Game { Slot, Poker, Lotto };
std::string_view GameName(Game game);

// The sums after a given number of rounds.
struct Checkpoint {
    std::uint64_t rounds = 0;
    std::int64_t paid = 0;
    Uint128 paidSquares = 0;
    std::uint64_t hits = 0;
};

// Round counts, rising roughly evenly on a log scale up to `rounds`, at which a worker records
// its sums: about `points` of them, the last being `rounds` itself.
std::vector<std::uint64_t> CheckpointSchedule(std::uint64_t rounds, int points = 48);

inline constexpr std::int32_t kLowestPattern = 94;  // poker pattern ids 94 (lose) to 100
inline constexpr std::size_t kHandKinds = 7;
inline constexpr std::int32_t kFirstPrizeDraw = 6;  // lotto: the sixth hit at draws 6 to 35
inline constexpr std::size_t kPrizeDraws = 30;

struct GameTally {
    GameTally(Game game, std::int64_t bet);
    // Adds another worker's tally; the checkpoints add up index by index (a worker that was
    // stopped early cuts the merged curve short).
    void Merge(const GameTally& other);
    void RecordCheckpoint() {
        convergence.push_back({stats.Rounds(), stats.Paid(), stats.PaidSquares(), stats.Hits()});
    }

    Game game;
    RoundStats stats;
    std::vector<Checkpoint> convergence;
    // Slot: winning lines per symbol (by row of the symbol table) and length 3, 4, 5.
    std::vector<std::array<std::uint64_t, 3>> symbolWins;
    std::int64_t freeSpins = 0;
    // Poker: hands per pattern id, index id - 94.
    std::array<std::uint64_t, kHandKinds> handKinds{};
    // Lotto: plays by the draw of the sixth hit, index d - 6; the last entry: never.
    std::array<std::uint64_t, kPrizeDraws + 1> sixthHit{};
};

}  // namespace sim
