#include "platform/seed_source.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <utility>

namespace platform {
namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

// 64 bits of the system's entropy, or 0 when it has none to give (the tick and the counter
// then still keep seeds apart). Taken 256 bytes at a time: one call of the system's own
// source costs about a microsecond, std::random_device's about twenty per word here.
std::uint64_t Entropy() {
    thread_local std::array<std::uint64_t, 32> pool{};
    thread_local std::size_t left = 0;
    if (left == 0) {
        if (::getentropy(pool.data(), sizeof pool) != 0) {
            try {
                std::random_device device;
                return (static_cast<std::uint64_t>(device()) << 32) ^ device();
            } catch (...) {
                return 0;
            }
        }
        left = pool.size();
    }
    const std::uint64_t word = pool[--left];
    pool[left] = 0;  // a word given out is not kept
    return word;
}

std::uint64_t ClockAndEntropyBase() {
    const auto tick =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return SplitMix64(tick ^ SplitMix64(Entropy()));
}

struct ProcessStream {
    std::atomic<std::uint64_t> base{ClockAndEntropyBase()};
    std::atomic<std::uint64_t> counter{0};
    std::atomic<bool> fixed{false};
};

ProcessStream& Process() {
    static ProcessStream stream;
    return stream;
}

struct ThreadStream {
    bool bound = false;
    std::uint64_t base = 0;
    std::uint64_t counter = 0;
};

thread_local ThreadStream threadStream;
thread_local SeedRecord* recording = nullptr;
thread_local SeedReplay* replaying = nullptr;

std::uint64_t StreamSeed() {
    if (threadStream.bound) return SplitMix64(threadStream.base + kGolden * ++threadStream.counter);
    ProcessStream& p = Process();
    const std::uint64_t n = p.counter.fetch_add(1, std::memory_order_relaxed) + 1;
    // base + n * odd constant is distinct for every n, and SplitMix64 is a bijection.
    const std::uint64_t seed = SplitMix64(p.base.load(std::memory_order_relaxed) + kGolden * n);
    // SplitMix64 can be undone, so the stream alone would give away every later seed; fresh
    // entropy in each keeps them apart from one another.
    return p.fixed.load(std::memory_order_relaxed) ? seed : seed ^ Entropy();
}

}  // namespace

std::uint64_t SeedSource::Next() {
    std::uint64_t seed = 0;
    if (replaying != nullptr && replaying->next_ < replaying->seeds_.size()) {
        seed = replaying->seeds_[replaying->next_++];
    } else {
        if (replaying != nullptr) ++replaying->missing_;
        seed = StreamSeed();
    }
    if (recording != nullptr) recording->seeds_.push_back(seed);
    return seed;
}

void SeedSource::Fix(std::uint64_t seed) {
    ProcessStream& p = Process();
    p.base.store(SplitMix64(seed), std::memory_order_relaxed);
    p.counter.store(0, std::memory_order_relaxed);
    p.fixed.store(true, std::memory_order_relaxed);
}

void SeedSource::Unfix() {
    ProcessStream& p = Process();
    p.base.store(ClockAndEntropyBase(), std::memory_order_relaxed);
    p.fixed.store(false, std::memory_order_relaxed);
}

bool SeedSource::Replays() {
    return threadStream.bound || Process().fixed.load(std::memory_order_relaxed);
}

void SeedSource::BindThread(std::uint64_t seed) {
    threadStream = {true, SplitMix64(seed ^ 0x5DEECE66DULL), 0};
}

void SeedSource::UnbindThread() {
    threadStream = {};
}

SeedRecord::SeedRecord() : outer_(recording) {
    recording = this;
}

SeedRecord::~SeedRecord() {
    recording = outer_;
}

SeedReplay::SeedReplay(std::vector<std::uint64_t> seeds)
    : outer_(replaying), seeds_(std::move(seeds)) {
    replaying = this;
}

SeedReplay::~SeedReplay() {
    replaying = outer_;
}

}  // namespace platform
