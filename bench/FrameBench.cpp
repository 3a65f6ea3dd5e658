// One frame of a busy scene on the headless backend: 1,000 running tweens, 200 routines waiting
// on timers, 500 sprites. Reports the time per frame and the heap allocations per frame (the
// global operator new is replaced below to count them); the steady state should allocate nothing.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ObjectTweens.hpp"
#include "platform/Routine.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/tween/TweenRunner.hpp"

namespace {

std::atomic<long long> allocations{0};

void* Allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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

    const long long before = allocations.load();
    for (auto _ : state)
        engine.Step();
    const long long allocs = allocations.load() - before;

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
