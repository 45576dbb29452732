// The engine's per-frame costs on a scene the size of the busiest screen and more.
#include <benchmark/benchmark.h>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/sequence.h"
#include "platform/ui.h"

namespace {

// Measures a scene step, the building of the draw list and a hit test on the same generated scene,
// at 200 and 1000 items. Build fills the scene before the timed loop starts, so its cost is not
// counted. Each item carries a Spinner, which gives a step both an Update and a waiting sequence
// to run.
class Spinner : public platform::Component {
public:
    void Update() override { gameObject().localEulerAngles.z += time().deltaTime; }
    platform::Sequence Blink() {
        for (;;) {
            co_await platform::Wait(0.25f);
            gameObject().SetActive(true);
        }
    }
};

// `count` objects in rows of 10 under the canvas, each an Image with a Spinner that blinks.
void Build(platform::Scene& scene, int count) {
    platform::GameObject* row = nullptr;
    for (int i = 0; i < count; ++i) {
        // The first pass always makes a row, so the pointer is set before an item uses it; 200
        // items make 20 rows.
        if (i % 10 == 0) row = &scene.CreateObject("row", &scene.canvas().gameObject());
        platform::GameObject& object = scene.CreateObject("item", row);
        // Ten columns 100 apart run from -450 to 450, centred on the row.
        object.localPosition = {static_cast<float>(i % 10) * 100 - 450, 0, 0};
        object.size = {80, 80};
        object.AddComponent<platform::Image>();
        auto& spinner = object.AddComponent<Spinner>();
        spinner.StartSequence(spinner.Blink());
    }
}

void BM_Step(benchmark::State& state) {
    platform::LogSink::Off();
    platform::Scene scene;
    Build(scene, static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.Step(1.0f / 60.0f);
}
BENCHMARK(BM_Step)->Arg(200)->Arg(1000);

void BM_DrawList(benchmark::State& state) {
    platform::Scene scene;
    Build(scene, static_cast<int>(state.range(0)));
    // The result is otherwise unused, and DoNotOptimize keeps the compiler from dropping the work.
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::DrawList(scene));
}
BENCHMARK(BM_DrawList)->Arg(200)->Arg(1000);

void BM_HitTest(benchmark::State& state) {
    platform::Scene scene;
    Build(scene, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::HitTest(scene, {960, 540}));
}
BENCHMARK(BM_HitTest)->Arg(200)->Arg(1000);

}  // namespace
