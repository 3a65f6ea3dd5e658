// The "debug_battle" developer scene on the headless backend, played by the --autoplay bot as
// `rebirth-road --headless --scene debug_battle --autoplay` plays it: the time of one frame
// (fights, deaths and the scene loaded again after each fight, in their real proportions), and
// the time of loading the scene once more. Heap allocations are counted (bench/support).

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "scenes/AutoplayBot.hpp"
#include "scenes/GameComponents.hpp"
#include "support/AllocationCounter.hpp"

namespace rr {
namespace {

// The game's services for the scene: the shipped assets, a store in memory, a fixed seed.
struct Battle {
    Battle()
        : assets(RR_ASSETS_DIR),
          random(12345),
          engine(backend),
          services({.preferences = &preferences, .assets = &assets, .random = &random}) {
        RegisterGameComponents(engine);
        engine.LoadScene("debug_battle");
    }

    void Step() {
        engine.Step();
        bot.AfterFrame(engine);
    }

    FileAssetCatalogue assets;
    SeededRandomSource random;
    MemoryPreferenceStore preferences;
    headless::HeadlessBackend backend;
    Engine engine;
    AutoplayBot bot;
    ScopedServices services;  // last: uninstalled before the scene goes
};

void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    for (int i = 0; i < 600; ++i)
        battle.Step();  // the first fight under way, every asset read once
    const int fightsBefore = battle.bot.FightsEnded();
    const long long before = bench::Allocations();
    for (auto _ : state)
        battle.Step();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["fights"] = static_cast<double>(battle.bot.FightsEnded() - fightsBefore);
    state.counters["sim_s_per_s"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BattleReload(benchmark::State& state) {
    Battle battle;
    battle.Step();
    const long long before = bench::Allocations();
    for (auto _ : state) {
        battle.engine.LoadScene("debug_battle");
        battle.Step();  // the load happens at the end of this frame
        battle.Step();  // and the new scene's first frame (its Start) runs here
    }
    state.counters["allocs_per_reload"] = static_cast<double>(bench::Allocations() - before) /
                                          static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleReload)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();
