// The uniform generator used by every rule: xoshiro256** seeded from the seed source.
#pragma once

#include <array>
#include <cstdint>

#include "platform/seed_source.h"

namespace platform {

class Random {
public:
    // Everything the next draws depend on; a round keeps it to be replayed.
    using State = std::array<std::uint64_t, 4>;

    // Seeded when created, from the process-wide seed source.
    Random() : Random(SeedSource::Next()) {}
    explicit Random(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        for (auto& word : s_) {
            seed += 0x9E3779B97F4A7C15ULL;
            word = SplitMix64(seed);
        }
    }

    State GetState() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    // Draws on from `state`, as the generator that had it did. A state of four zero words
    // draws only zeros: a kept one is refused before it gets here.
    void SetState(const State& state) {
        for (std::size_t i = 0; i < state.size(); ++i)
            s_[i] = state[i];
    }

    // A round begins on this generator; returns the state its draws start from. While the
    // seed source replays a run (a fixed seed, a bound thread) the stream goes on as it is, so
    // a seed still replays the whole run; otherwise the generator first takes a fresh seed,
    // so that what one round keeps tells nothing of the next round's draws.
    State StartRound() {
        if (!SeedSource::Replays()) Seed(SeedSource::Next());
        return GetState();
    }

    std::uint64_t NextU64() {
        const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }

    // Uniform real in [0, 1).
    double NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

    // Uniform integer in [a, b): b is never returned; an empty range (b <= a) gives a.
    std::int32_t Range(std::int32_t a, std::int32_t b) {
        if (b <= a) return a;
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
        return static_cast<std::int32_t>(a + static_cast<std::int64_t>(Below(span)));
    }

private:
    static constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
        return (x << k) | (x >> (64 - k));
    }

    // Lemire's unbiased multiply-and-reject draw in [0, span).
    std::uint32_t Below(std::uint32_t span) {
        std::uint64_t m =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(NextU64() >> 32)) * span;
        auto low = static_cast<std::uint32_t>(m);
        if (low < span) {
            const std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(NextU64() >> 32)) * span;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }

    std::uint64_t s_[4]{};
};

}  // namespace platform
