// One frame of a busy scene on the headless backend: 1,000 running tweens, 200 routines waiting
// on timers, 500 sprites. Reports the time per frame and the heap allocations per frame (the
// counter in bench/support); the steady state should allocate nothing.

#include <benchmark/benchmark.h>

#include "platform/animation/ObjectTweens.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "support/AllocationCounter.hpp"

namespace rr {
namespace {

class Ticker : public Component {};

Routine Tick(int& ticks, float period) {
    for (;;) {
        co_await Wait(period);
        ++ticks;
    }
}

void BuildBusyScene(Scene& s, int& ticks) {
    for (int i = 0; i < 500; ++i) {
        GameObject& o = s.CreateObject("sprite");
        o.transform().SetPosition({static_cast<float>(i % 25), static_cast<float>(i / 25), 0.0f});
        auto& sprite = o.AddComponent<SpriteRenderer>();
        sprite.SetPicture("Sprites/Road#" + std::to_string(i % 4));
        sprite.sortingOrder = i % 3;
        // Two long tweens per sprite: 1,000 running all through the measurement.
        TweenPosition(o.transform(), {30.0f, 30.0f, 0.0f}, 1.0e6f).SetEase(Ease::InOutQuad);
        TweenColor(sprite, {1.0f, 1.0f, 1.0f, 0.0f}, 1.0e6f).SetEase(Ease::Linear);
    }
    Ticker& ticker = s.CreateObject("routines").AddComponent<Ticker>();
    for (int i = 0; i < 200; ++i) {
        (void)ticker.StartRoutine(Tick(ticks, 0.1f + 0.01f * static_cast<float>(i % 50)));
    }
}

void BM_Frame(benchmark::State& state) {
    headless::HeadlessBackend backend;
    Engine engine(backend);
    int ticks = 0;
    engine.RegisterScene("busy", [&ticks](Scene& s) { BuildBusyScene(s, ticks); });
    engine.LoadScene("busy");
    for (int i = 0; i < 120; ++i)
        engine.Step();  // warm up: every buffer at its size

    const long long before = bench::Allocations();
    for (auto _ : state)
        engine.Step();
    const long long allocs = bench::Allocations() - before;

    Scene& scene = *engine.currentScene();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(scene.tweens().Active());
    state.counters["routines"] = static_cast<double>(scene.routines().Running());
    state.counters["sprites"] = static_cast<double>(backend.lastFrame().sprites.size());
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();
