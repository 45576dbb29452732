// Drawn frames of the whole game (menu, tables, shell) in the headless driver's software
// renderer, as multiples of the floor (frame_floor.h) measured at the same size in the same
// run: the counter `floor_ratio`. Each benchmark times frames of one kind, in CPU time of the
// thread (manual time), while scripted rounds play:
//   SlotSpinning   the frames in which the reels turn (spins follow one another)
//   PokerRounds    every frame of a run of deals: cards turning, red/black, the outcome
//   LottoDraw      every frame of lotto draws: balls flying to their places
//   MenuIdle       the menu with nothing pressed
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "app/casino_app.h"
#include "bench_profile.h"
#include "frame_floor.h"
#include "platform/driver.h"
#include "platform/headless/headless_driver.h"
#include "slot/game_manager.h"

namespace {

struct Game {
    Game(platform::Vec2 size, app::PlayPlan plan) {
        GameManager::slotGameState.reset();
        GameManager::isSpinning = false;
        User::GetInstance().SetBudget(2000000000);
        platform::HeadlessOptions options;
        options.size = size;
        driver = std::make_unique<platform::HeadlessDriver>(options);
        game = std::make_unique<app::CasinoApp>(std::move(plan));
        app::CasinoApp* built = game.get();
        loop = std::make_unique<platform::GameLoop>(
            *driver, [built](platform::Scene& scene) { built->Build(scene); });
    }
    ~Game() {
        loop.reset();
        driver.reset();
        game.reset();
        GameManager::slotGameState.reset();
        GameManager::isSpinning = false;
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame; its CPU time in seconds.
    double Frame() {
        const double start = bench::ThreadSeconds();
        game->BeforeFrame();
        loop->RunFrame();
        game->AfterFrame();
        return bench::ThreadSeconds() - start;
    }

    std::unique_ptr<platform::HeadlessDriver> driver;
    std::unique_ptr<app::CasinoApp> game;
    std::unique_ptr<platform::GameLoop> loop;
};

// Rounds enough for any run: the script never runs out.
constexpr int kRounds = 100000;

app::PlayPlan SlotSpins() {
    app::PlayPlan plan;
    plan.openSlot = true;
    plan.spins = kRounds;
    return plan;
}

app::PlayPlan PokerDeals() {
    app::PlayPlan plan;
    plan.openPoker = true;
    plan.deals.deals = kRounds;
    return plan;
}

app::PlayPlan LottoDraws() {
    app::PlayPlan plan;
    plan.openLotto = true;
    plan.picks = {3, 7, 12, 25, 31, 44};
    plan.plays = kRounds;
    return plan;
}

void Report(benchmark::State& state, platform::Vec2 size, double seconds, int frames,
            double redrawnPixels) {
    const double floorMs =
        bench::FloorMilliseconds(static_cast<int>(size.x), static_cast<int>(size.y));
    const double frameMs = frames > 0 ? seconds * 1000.0 / frames : 0;
    state.counters["floor_ms"] = floorMs;
    state.counters["frame_ms"] = frameMs;
    state.counters["floor_ratio"] = floorMs > 0 ? frameMs / floorMs : 0;
    // The share of the screen's pixels a timed frame drew again, on average.
    state.counters["redrawn"] = frames > 0 ? redrawnPixels / frames / (size.x * size.y) : 0;
}

// Times only the frames for which `counts` holds; the others run untimed in between.
template <class Counts>
void TimeFrames(benchmark::State& state, platform::Vec2 size, app::PlayPlan plan,
                const Counts& counts) {
    BenchProfile profile;
    Game game(size, std::move(plan));
    if (!game.loop->open()) {
        state.SkipWithError("the headless driver did not open");
        return;
    }
    // The first screen's pictures load, and the steady copies are made, in the first frames.
    for (int i = 0; i < 120; ++i)
        game.Frame();
    double total = 0, redrawn = 0;
    int frames = 0;
    for (auto _ : state) {
        double seconds = game.Frame();
        for (int guard = 0; !counts(game) && guard < 10000; ++guard)
            seconds = game.Frame();
        state.SetIterationTime(seconds);
        total += seconds;
        ++frames;
        const platform::FramePainter::Stats& paint = game.driver->sceneRenderer()->lastPaint();
        redrawn += static_cast<double>(paint.pixels);
    }
    Report(state, size, total, frames, redrawn);
}

void BM_SlotSpinning(benchmark::State& state) {
    const platform::Vec2 size{static_cast<float>(state.range(0)),
                              static_cast<float>(state.range(1))};
    TimeFrames(state, size, SlotSpins(), [](const Game&) { return GameManager::isSpinning; });
}
BENCHMARK(BM_SlotSpinning)
    ->Args({1920, 1080})
    ->Args({1280, 720})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

void BM_PokerRounds(benchmark::State& state) {
    TimeFrames(state, {1920, 1080}, PokerDeals(), [](const Game&) { return true; });
}
BENCHMARK(BM_PokerRounds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1500);

void BM_LottoDraw(benchmark::State& state) {
    TimeFrames(state, {1920, 1080}, LottoDraws(),
               [](const Game& game) { return game.game->drawing(); });
}
BENCHMARK(BM_LottoDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1500);

void BM_MenuIdle(benchmark::State& state) {
    TimeFrames(state, {1920, 1080}, app::PlayPlan{}, [](const Game&) { return true; });
}
BENCHMARK(BM_MenuIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_Floor(benchmark::State& state) {
    bench::FloorFrame floor(1920, 1080);
    for (auto _ : state)
        floor.Draw();
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
