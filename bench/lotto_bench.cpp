// The lotto model's hot path: one play as the table makes it (a fresh model, six picks, the
// draw of 35 and the price), over an in-memory profile.
#include <benchmark/benchmark.h>

#include "bench_profile.h"

#include "lotto/lotto_game.h"

namespace {

void BM_LottoPlay(benchmark::State& state) {
    BenchProfile profile;
    const std::vector<std::int32_t> picks = {3, 11, 19, 27, 35, 43};
    for (auto _ : state) {
        LottoGame game(48, 6, 35);
        game.PickedBalls = picks;
        game.GenerateRandomBalls();
        benchmark::DoNotOptimize(game.Win());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LottoPlay);

void BM_GenerateRandomBalls(benchmark::State& state) {
    BenchProfile profile;
    for (auto _ : state) {
        LottoGame game(48, 6, 35);
        game.GenerateRandomBalls();
        benchmark::DoNotOptimize(game.RandomBalls.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateRandomBalls);

}  // namespace

BENCHMARK_MAIN();
