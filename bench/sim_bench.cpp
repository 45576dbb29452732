// Whole simulator runs: rounds per second of each game by thread count, so that the parallel
// efficiency (rate at T threads / (T x rate at 1 thread)) can be read off.
#include <benchmark/benchmark.h>

#include <atomic>

#include "tools/sim/round_stats.h"
#include "tools/sim/simulation.h"

namespace {

void RunGame(benchmark::State& state, sim::Game game) {
    sim::Options options;
    options.game = game;
    options.threads = static_cast<unsigned>(state.range(0));
    options.rounds = std::uint64_t{400000} * options.threads;  // the same work per thread
    options.seed = 1;
    const std::atomic<bool> keepGoing{false};
    std::uint64_t rounds = 0;
    for (auto _ : state) {
        const sim::RunResult run = sim::Simulate(options, keepGoing);
        rounds += run.tally.stats.Rounds();
        benchmark::DoNotOptimize(run.tally.stats.Paid());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(rounds));
}

void BM_SimulateSlot(benchmark::State& state) {
    RunGame(state, sim::Game::Slot);
}
void BM_SimulatePoker(benchmark::State& state) {
    RunGame(state, sim::Game::Poker);
}
void BM_SimulateLotto(benchmark::State& state) {
    RunGame(state, sim::Game::Lotto);
}
BENCHMARK(BM_SimulateSlot)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulatePoker)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateLotto)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// The statistics of one round, paid by every round of every game.
void BM_RoundStatsAdd(benchmark::State& state) {
    sim::RoundStats stats(50);
    std::int64_t paid = 0;
    for (auto _ : state) {
        stats.Add(paid);
        paid = (paid + 37) % 400;
    }
    benchmark::DoNotOptimize(stats.Paid());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundStatsAdd);

}  // namespace

BENCHMARK_MAIN();
