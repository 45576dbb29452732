// Time of one whole headless frame (input, scene step, software drawing, end of frame): the
// renderer's load test of 200 alpha-blended 128 px sprites and 30 cached labels, at full HD
// (pictures copied 1:1), in a 1280 x 720 window (pre-scaled copies), with every sprite half
// turned (stretched on every draw), with every sprite tinted, and the engine demo scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "demo_scene.h"
#include "platform/driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/log.h"
#include "platform/render/picture_file.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/seed_source.h"
#include "sprite_field.h"

namespace {

std::string PictureRoot() {
    static const std::string root = [] {
        const auto dir = std::filesystem::temp_directory_path() / "render_bench_assets";
        std::filesystem::create_directories(dir / "Images");
        platform::WriteDiscPng((dir / "Images" / "disc.png").string(), 128, {0.9f, 0.5f, 0.2f, 1});
        return dir.string();
    }();
    return root;
}

void RunFrames(benchmark::State& state, platform::Vec2 size, const platform::SceneBuilder& build) {
    platform::LogSink::Off();
    platform::SeedSource::Fix(99);
    platform::HeadlessOptions options;
    options.size = size;
    // The load scene stands still: drawn whole each frame, as if everything in it moved.
    options.render.wholeFrames = true;
    platform::HeadlessDriver driver(options);
    platform::GameLoop loop(driver, build);
    if (!loop.open()) {
        state.SkipWithError("headless driver did not open");
        return;
    }
    // Pictures and fonts load, and pre-scaled copies are made, in the first frames.
    for (int i = 0; i < 10; ++i)
        loop.RunFrame();
    for (auto _ : state)
        loop.RunFrame();
    state.counters["images"] = driver.sceneRenderer()->lastFrame().images;
    state.counters["texts"] = driver.sceneRenderer()->lastFrame().texts;
}

platform::SceneBuilder Field(bool turning, bool tinted = false) {
    return [turning, tinted](platform::Scene& scene) {
        scene.resources().SetAssetRoot(PictureRoot());
        demo::SpriteFieldOptions field;
        field.spritePath = "Images/disc";
        field.turning = turning;
        field.tinted = tinted;
        demo::BuildSpriteField(scene, field);
    };
}

void BM_SpriteFieldFullHd(benchmark::State& state) {
    RunFrames(state, {1920, 1080}, Field(false));
}
void BM_SpriteField1280x720(benchmark::State& state) {
    RunFrames(state, {1280, 720}, Field(false));
}
void BM_SpriteFieldTurnedFullHd(benchmark::State& state) {
    RunFrames(state, {1920, 1080}, Field(true));
}
void BM_SpriteFieldTintedFullHd(benchmark::State& state) {
    RunFrames(state, {1920, 1080}, Field(false, true));
}
void BM_EngineDemoFullHd(benchmark::State& state) {
    RunFrames(state, {1920, 1080}, demo::BuildEngineDemo);
}

}  // namespace

BENCHMARK(BM_SpriteFieldFullHd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteField1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteFieldTurnedFullHd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteFieldTintedFullHd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDemoFullHd)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
