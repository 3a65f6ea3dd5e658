// The whole game on the headless backend, played by the --autoplay bots as
// `rebirth-road --headless --autoplay --until-ending` plays it: from a first launch (an empty
// data folder) through the tutorial, every quest, deaths and rebirths, the dragons and the last
// quest to the ending and back to "main". One iteration is one whole game. Reported: the wall
// time, the game time covered, their ratio, and the process's peak resident memory.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.hpp"
#include "app/GameRun.hpp"

namespace rr {
namespace {

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_WholeGame(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("rr-bench-whole-game-" + std::to_string(::getpid()));
    double gameSeconds = 0.0;
    int games = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        CommandLine options;
        options.headless = true;
        options.autoplay = true;
        options.untilEnding = true;
        options.seeded = true;
        options.seed = 7;
        options.seconds = 20000.0f;  // a stuck game ends the iteration, and the check below says so
        options.dataDir = folder.string();
        options.assets = RR_ASSETS_DIR;
        state.ResumeTiming();
        GameRun run(options);
        if (!run.Begin()) {
            state.SkipWithError("the game did not start");
            break;
        }
        while (run.Frame()) {
        }
        if (run.Finish() != 0) {
            state.SkipWithError("the game run failed");
            break;
        }
        gameSeconds += run.GameTime();
        ++games;
    }
    std::filesystem::remove_all(folder);
    if (games > 0 && gameSeconds / games < 3600.0)
        state.SkipWithError("the run stopped before an hour of game time: no whole game");
    state.counters["game_s"] = games > 0 ? gameSeconds / games : 0.0;
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();
