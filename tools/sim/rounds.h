// One worker's share of a run: it plays its rounds through the game's own model classes, with
// its own profile over its own in-memory store and its own seed stream.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "tools/sim/tally.h"

namespace sim {

struct WorkerPlan {
    Game game = Game::Slot;
    std::uint64_t rounds = 0;
    std::int32_t bet = 50;
    std::uint64_t seed = 0;  // bound to the worker's thread for every generator it creates
    std::optional<std::array<std::int32_t, 6>> picks;
};

// Shared with the thread that watches: a stop request and this worker's progress.
struct WorkerSignals {
    const std::atomic<bool>* stop = nullptr;
    std::atomic<std::uint64_t>* played = nullptr;
};

// Runs on the calling thread, which it binds to plan.seed for the time of the call. Stops early
// (at a multiple of a few thousand rounds) once *signals.stop is set.
GameTally PlayRounds(const WorkerPlan& plan, const WorkerSignals& signals);

}  // namespace sim
