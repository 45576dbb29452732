// The process-wide source of generator seeds. Every generator takes its seed here, so a fixed
// source replays every draw exactly. A free source mixes fresh entropy of the system into
// every seed, so that no seed tells anything of another (a kept seed cannot be followed to
// the next one); two seeds of one process then meet only by a chance of 2^-64 per pair.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class SeedSource {
public:
    // A fresh seed: from this thread's replay or bound stream if there is one, else the
    // process stream.
    static std::uint64_t Next();

    // Replayable from now on: the process stream restarts from `seed`.
    static void Fix(std::uint64_t seed);
    // Back to the mix of clock tick, counter and OS entropy.
    static void Unfix();

    // Gives the calling thread its own replayable stream (the simulator's workers), so their
    // seeds do not depend on how threads interleave. Unbind returns it to the process stream.
    static void BindThread(std::uint64_t seed);
    static void UnbindThread();

    // Whether the seeds this thread takes follow a seed (Fix, BindThread): a run is replayed.
    static bool Replays();
};

// While one lives, it keeps every seed Next gives on its thread, in order: the seeds of the
// generators a round's draws made.
class SeedRecord {
public:
    SeedRecord();
    ~SeedRecord();
    SeedRecord(const SeedRecord&) = delete;
    SeedRecord& operator=(const SeedRecord&) = delete;

    const std::vector<std::uint64_t>& Seeds() const { return seeds_; }

private:
    friend class SeedSource;
    SeedRecord* outer_;
    std::vector<std::uint64_t> seeds_;
};

// While one lives, Next on its thread gives `seeds` in order, as a SeedRecord kept them; once
// they are used up it gives the stream's seeds again and counts them as missing.
class SeedReplay {
public:
    explicit SeedReplay(std::vector<std::uint64_t> seeds);
    ~SeedReplay();
    SeedReplay(const SeedReplay&) = delete;
    SeedReplay& operator=(const SeedReplay&) = delete;

    // Whether the draws so far took exactly the given seeds, no more and no fewer.
    bool TookExactly() const { return next_ == seeds_.size() && missing_ == 0; }

private:
    friend class SeedSource;
    SeedReplay* outer_;
    std::vector<std::uint64_t> seeds_;
    std::size_t next_ = 0;
    std::size_t missing_ = 0;
};

// The bijective 64-bit finaliser used to spread counters into seeds.
constexpr std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace platform
