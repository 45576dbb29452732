// The process-wide source of generator seeds. Every generator takes its seed here, so no two
// generators of one process share a seed, and a fixed source replays every draw exactly.
#pragma once

#include <cstdint>

namespace platform {

class SeedSource {
public:
    // A fresh seed: from this thread's bound stream if there is one, else the process stream.
    static std::uint64_t Next();

    // Replayable from now on: the process stream restarts from `seed`.
    static void Fix(std::uint64_t seed);
    // Back to the mix of clock tick, counter and OS entropy.
    static void Unfix();

    // Gives the calling thread its own replayable stream (the simulator's workers), so their
    // seeds do not depend on how threads interleave. Unbind returns it to the process stream.
    static void BindThread(std::uint64_t seed);
    static void UnbindThread();
};

// The bijective 64-bit finaliser used to spread counters into seeds.
constexpr std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace platform
