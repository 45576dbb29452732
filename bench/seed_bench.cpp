// What a seed costs: a fixed source (a replayed run) against a free one, which mixes fresh
// system entropy into every seed, and a round's start on a free source (a fresh seed, kept).
#include <benchmark/benchmark.h>

#include "platform/random.h"
#include "platform/seed_source.h"

namespace {

void BM_SeedFixed(benchmark::State& state) {
    platform::SeedSource::Fix(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::SeedSource::Next());
    platform::SeedSource::Unfix();
}
BENCHMARK(BM_SeedFixed);

void BM_SeedFree(benchmark::State& state) {
    platform::SeedSource::Unfix();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::SeedSource::Next());
}
BENCHMARK(BM_SeedFree);

void BM_StartRoundFree(benchmark::State& state) {
    platform::SeedSource::Unfix();
    platform::Random generator;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.StartRound());
}
BENCHMARK(BM_StartRoundFree);

}  // namespace
