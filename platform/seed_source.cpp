#include "platform/seed_source.h"

#include <atomic>
#include <chrono>
#include <random>

namespace platform {
namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

std::uint64_t ClockAndEntropyBase() {
    const auto tick =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t entropy = 0;
    try {
        std::random_device device;
        entropy = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // No OS entropy: the tick and the counter still keep seeds apart.
    }
    return SplitMix64(tick ^ SplitMix64(entropy));
}

struct ProcessStream {
    std::atomic<std::uint64_t> base{ClockAndEntropyBase()};
    std::atomic<std::uint64_t> counter{0};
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

}  // namespace

std::uint64_t SeedSource::Next() {
    if (threadStream.bound) return SplitMix64(threadStream.base + kGolden * ++threadStream.counter);
    ProcessStream& p = Process();
    const std::uint64_t n = p.counter.fetch_add(1, std::memory_order_relaxed) + 1;
    // base + n * odd constant is distinct for every n, and SplitMix64 is a bijection.
    return SplitMix64(p.base.load(std::memory_order_relaxed) + kGolden * n);
}

void SeedSource::Fix(std::uint64_t seed) {
    ProcessStream& p = Process();
    p.base.store(SplitMix64(seed), std::memory_order_relaxed);
    p.counter.store(0, std::memory_order_relaxed);
}

void SeedSource::Unfix() {
    ProcessStream& p = Process();
    p.base.store(ClockAndEntropyBase(), std::memory_order_relaxed);
}

void SeedSource::BindThread(std::uint64_t seed) {
    threadStream = {true, SplitMix64(seed ^ 0x5DEECE66DULL), 0};
}

void SeedSource::UnbindThread() {
    threadStream = {};
}

}  // namespace platform
