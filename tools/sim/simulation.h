// A whole run: the rounds split evenly over worker threads, each with a seed derived from the
// run's seed and its index, and their tallies merged in worker order. The same seed and thread
// count therefore give the same result, bit for bit.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/sim/exact.h"
#include "tools/sim/options.h"
#include "tools/sim/tally.h"

namespace sim {

struct RunResult {
    Game game = Game::Slot;
    std::int32_t bet = 50;
    std::uint64_t seed = 0;
    unsigned threads = 1;
    std::uint64_t requestedRounds = 0;
    std::optional<std::array<std::int32_t, 6>> picks;
    bool interrupted = false;  // stopped before every round was played
    double seconds = 0.0;
    GameTally tally{Game::Slot, 50};
    std::optional<ExactSheet> exact;  // with --exact
};

// The CPUs this process may run on (its affinity mask, as taskset or a container limits it).
unsigned UsableCpus();

// The rounds of each worker: equal shares, the first ones taking one more when it does not
// divide.
std::vector<std::uint64_t> SplitRounds(std::uint64_t rounds, unsigned workers);
std::uint64_t WorkerSeed(std::uint64_t runSeed, unsigned worker);

// Plays the run (and works out the exact figures when asked). `stop` ends it early; `progress` (if
// any) is called on this thread about five times a second with the rounds played so far.
RunResult Simulate(const Options& options, const std::atomic<bool>& stop,
                   const std::function<void(std::uint64_t played, double seconds)>& progress = {});

}  // namespace sim
