// The lotto model's hot path: one play as the table makes it (a fresh model, six picks, the
// draw of 35 and the price), over an in-memory profile.
#include <benchmark/benchmark.h>

#include "lotto/lotto_game.h"
#include "platform/leaderboard.h"
#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/seed_source.h"
#include "profile/user.h"

namespace {

struct Profile {
    Profile() {
        platform::LogSink::Off();
        platform::SeedSource::Fix(2024);
        User::Install(store, &board);
        User::GetInstance();
    }
    ~Profile() { User::Uninstall(); }
    platform::MemoryPreferences store;
    platform::LocalLeaderboard board;
};

void BM_LottoPlay(benchmark::State& state) {
    Profile profile;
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
    Profile profile;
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
