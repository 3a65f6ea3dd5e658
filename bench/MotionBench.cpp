// Per-frame cost of the motion facilities in a steady state: 1,000 running tweens, and values
// flowing through subscribed streams (plain, filtered and mapped, delayed). Heap allocations
// are counted (bench/support); the "allocs/frame" counter must stay 0.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Math.hpp"
#include "platform/rx/BehaviorSubject.hpp"
#include "platform/rx/StreamScheduler.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "support/AllocationCounter.hpp"

namespace rr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 1,000 tweens of positions, colours and numbers, each long enough never to end while measured.
void BM_TweenFrame(benchmark::State& state) {
    TweenRunner runner;
    std::vector<Vec3> positions(600);
    std::vector<Color> colors(200);
    std::vector<float> values(200);
    const Ease eases[] = {Ease::OutQuad, Ease::Linear, Ease::InOutSine, Ease::OutBack};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vec3* p = &positions[i];
        TweenTo<Vec3>(
            runner, [p] { return *p; }, [p](Vec3 v) { *p = v; },
            Vec3{static_cast<float>(i), 1.0f, 0.0f}, 1e6f)
            .SetEase(eases[i % 4]);
    }
    for (Color& c : colors) {
        Color* p = &c;
        TweenTo<Color>(
            runner, [p] { return *p; }, [p](Color v) { *p = v; }, Color{0, 0, 0, 0}, 1e6f);
    }
    for (float& f : values) {
        float* p = &f;
        TweenTo<float>(
            runner, [p] { return *p; }, [p](float v) { *p = v; }, 100.0f, 1e6f)
            .SetDelay(0.0f);
    }
    runner.Update(kFrame);  // the tweens start and read their start values
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        runner.Update(kFrame);
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["tweens"] = static_cast<double>(runner.Active());
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenFrame);

// The battle's streams: a timer ratio feeding the strike trigger and a bar, 50 subscribers of
// hit points, a delayed reaction to damage (30 values always in flight).
struct BattleStreams {
    StreamScheduler scheduler;
    BehaviorSubject<float> ratio{0.0f};
    BehaviorSubject<int> hp{100};
    Subject<int> damage;
    CompositeDisposable subscriptions;
    int strikes = 0;
    float bar = 0.0f;
    long long sum = 0;
    float timer = 0.0f;

    BattleStreams() {
        StreamScheduler::SetCurrent(&scheduler);
        const Observable<float> r = ratio.AsObservable();
        r.SkipUntil(r.Where([](float v) { return v == 0.0f; }))
            .Where([](float v) { return v >= 1.0f; })
            .First()
            .Repeat()
            .Subscribe([this](float) { ++strikes; })
            .AddTo(subscriptions);
        r.Select([](float v) { return v * 100.0f; })
            .Subscribe([this](float v) { bar = v; })
            .AddTo(subscriptions);
        for (int i = 0; i < 50; ++i) {
            hp.AsObservable().Subscribe([this](int v) { sum += v; }).AddTo(subscriptions);
        }
        damage.AsObservable()
            .Delay(0.5f)
            .Subscribe([this](int v) { sum -= v; })
            .AddTo(subscriptions);
    }
    ~BattleStreams() { StreamScheduler::SetCurrent(nullptr); }

    // `period` seconds per fill of the timer; the frame that fills it strikes and resets it.
    void Frame(float period) {
        timer += kFrame / period;
        const bool full = timer >= 1.0f;
        ratio.OnNext(full ? 1.0f : timer);
        if (full) {
            timer = 0.0f;
            ratio.OnNext(0.0f);
        }
        hp.OnNext(100);
        damage.OnNext(1);
        scheduler.Update(kFrame);
    }
};

// Frames without a strike: values only flow, no subscription starts or ends.
void BM_StreamFrame(benchmark::State& state) {
    BattleStreams streams;
    for (int i = 0; i < 240; ++i)
        streams.Frame(1e6f);  // sizes the delayed queue
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        streams.Frame(1e6f);
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(streams.bar);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StreamFrame);

// One second of battle with a timer that fills once: the strike re-arms the trigger, which
// subscribes its chain again (the allocations of that are counted per strike).
void BM_StrikeSecond(benchmark::State& state) {
    BattleStreams streams;
    for (int i = 0; i < 240; ++i)
        streams.Frame(1.0f);
    long long allocations = 0;
    const int strikesBefore = streams.strikes;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        for (int i = 0; i < 60; ++i)
            streams.Frame(1.0f);
        allocations += bench::Allocations() - before;
    }
    const int strikes = streams.strikes - strikesBefore;
    state.counters["strikes/s"] = static_cast<double>(strikes) / state.iterations();
    state.counters["allocs/strike"] =
        strikes > 0 ? static_cast<double>(allocations) / strikes : 0.0;
}
BENCHMARK(BM_StrikeSecond);

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();
