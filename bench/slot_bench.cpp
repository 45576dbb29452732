// The slot model's hot paths: scoring a matrix, a whole spin with the profile in memory, the
// simulator's spin, and the exact figures.
#include <benchmark/benchmark.h>

#include "bench_profile.h"

#include <vector>

#include "model/line_scorer.h"
#include "model/slot_game_state.h"
#include "odds/slot_odds.h"

namespace {

// A fixed set of drawn matrices, so every run scores the same mix of wins and losses.
std::vector<DataModel::ReelMatrix> FixedMatrices(DataModel::SlotGameState& machine, int count) {
    std::vector<DataModel::ReelMatrix> matrices;
    for (int i = 0; i < count; ++i) {
        machine.GenerateRandomMatrix();
        matrices.push_back(machine.Matrix);
    }
    return matrices;
}

void BM_CalculateScore(benchmark::State& state) {
    BenchProfile profile;
    DataModel::SlotGameState machine(1);
    const auto matrices = FixedMatrices(machine, 1024);
    DataModel::LineScorer scorer;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scorer.CalculateScore(matrices[i++ & 1023], 50));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculateScore);

void BM_SpinResult(benchmark::State& state) {
    BenchProfile profile;
    DataModel::SlotGameState machine(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(machine.SpinResult());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpinResult);

// The simulator's spin: the same draws and lines, scored on the drawn symbols, no profile.
void BM_PlaySpin(benchmark::State& state) {
    BenchProfile profile;
    DataModel::SlotGameState machine(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(machine.PlaySpin(50).credits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaySpin);

// The exact figures: the return alone (what the help page states) and the full set.
void BM_SlotReturn(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(odds::SlotReturn(1, 50));
}
BENCHMARK(BM_SlotReturn)->Unit(benchmark::kMicrosecond);

void BM_SlotExact(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(odds::SlotExact(1, 50).variance);
}
BENCHMARK(BM_SlotExact)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
