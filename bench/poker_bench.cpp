// The poker hand generator's hot path: one deal as the table asks for it.
#include <benchmark/benchmark.h>

#include "platform/log.h"
#include "platform/seed_source.h"
#include "poker/hand_generator.h"

namespace {

void BM_GenerateHandAndEvaluate(benchmark::State& state) {
    platform::LogSink::Off();
    platform::SeedSource::Fix(2024);
    HandGenerator::rng = platform::Random();
    HandGenerator generator;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.GenerateHandAndEvaluate());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateHandAndEvaluate);

// The most frequent kind (three hands in four) with its redraw test.
void BM_GenerateLoseHand(benchmark::State& state) {
    platform::SeedSource::Fix(2024);
    HandGenerator generator;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.GenerateLoseHand());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateLoseHand);

}  // namespace

BENCHMARK_MAIN();
