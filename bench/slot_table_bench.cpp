// The slot table's frame while the reels keep spinning: the game logic alone (Scene::Step),
// and a whole frame drawn by the headless driver's software renderer at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/scene.h"
#include "platform/seed_source.h"
#include "profile/user.h"
#include "slot/game_manager.h"
#include "slot/slot_table.h"

namespace {

struct Table {
    Table() {
        platform::LogSink::Off();
        platform::SeedSource::Fix(1);
        User::Install(store);
        User::GetInstance().SetBudget(2000000000);
        GameManager::slotGameState.reset();
        GameManager::isSpinning = false;
    }
    ~Table() { User::Uninstall(); }

    // Starts the next spin as soon as the table takes one, so every frame is a spinning one.
    static void KeepSpinning(GameManager& manager) {
        if (manager.AcceptsSpin()) manager.Spin();
    }

    platform::MemoryPreferences store;
};

void BM_SlotTableStepWhileSpinning(benchmark::State& state) {
    Table table;
    platform::Scene scene;
    BuildSlotTable(scene, scene.canvas().gameObject());
    auto* manager = scene.Find(kGameManagerName)->GetComponent<GameManager>();
    for (int i = 0; i < 10; ++i)
        scene.Step(1.0f / 60.0f);
    for (auto _ : state) {
        Table::KeepSpinning(*manager);
        scene.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SlotTableStepWhileSpinning)->Unit(benchmark::kMicrosecond);

void BM_SlotTableDrawnFrameWhileSpinning(benchmark::State& state) {
    Table table;
    platform::HeadlessDriver driver;
    platform::GameLoop loop(
        driver, [](platform::Scene& scene) { BuildSlotTable(scene, scene.canvas().gameObject()); });
    auto* manager = loop.scene().Find(kGameManagerName)->GetComponent<GameManager>();
    for (int i = 0; i < 10; ++i)
        loop.RunFrame();
    for (auto _ : state) {
        Table::KeepSpinning(*manager);
        loop.RunFrame();
    }
}
BENCHMARK(BM_SlotTableDrawnFrameWhileSpinning)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
