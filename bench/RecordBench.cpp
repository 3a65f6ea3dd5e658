// What keeping a record of a run costs: the fight's frame time and the whole game's headless
// time with no record, with the session's rolling record (the default), and with --record on
// top; and one frame written, without input (most frames) and with a tap. Each pair of figures
// is read against its "none" row.
//   build/rr_bench_Record --benchmark_repetitions=5

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.hpp"
#include "app/GameRun.hpp"
#include "app/RunRecord.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;

fs::path Folder(const char* what) {
    return fs::temp_directory_path() /
           ("rr-bench-record-" + std::string(what) + "-" + std::to_string(::getpid()));
}

// 0: no record; 1: the rolling record; 2: the rolling record and --record.
CommandLine Options(int records, const fs::path& folder) {
    CommandLine options;
    options.headless = true;
    options.autoplay = true;
    options.seeded = true;
    options.seed = 7;
    options.dataDir = (folder / "data").string();
    options.assets = RR_ASSETS_DIR;
    options.sessionRecord = records >= 1;
    if (records >= 2)
        options.record = (folder / "run.rrrec").string();
    return options;
}

const char* Label(int records) {
    return records == 0 ? "none" : records == 1 ? "rolling" : "rolling+record";
}

// The fight of the developer battle scene, played by the bot: one iteration is one frame.
void BM_FightFrame(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const fs::path folder = Folder("fight");
    fs::remove_all(folder);
    fs::create_directories(folder);
    CommandLine options = Options(records, folder);
    options.scene = "debug_battle";
    {
        GameRun run(options);
        if (!run.Begin()) {
            state.SkipWithError("the fight did not start");
            return;
        }
        for (int i = 0; i < 120; ++i)  // past the scene's build and its first frames
            run.Frame();
        for (auto _ : state) {
            if (!run.Frame()) {
                state.SkipWithError("the fight ended the run");
                break;
            }
        }
        run.Finish();
    }
    fs::remove_all(folder);
    state.SetLabel(Label(records));
}
BENCHMARK(BM_FightFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One whole game, as rr_bench_WholeGame plays it.
void BM_WholeGame(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const fs::path folder = Folder("game");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        fs::create_directories(folder);
        CommandLine options = Options(records, folder);
        options.untilEnding = true;
        options.seconds = 20000.0f;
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
    }
    if (records >= 2 && fs::exists(folder / "run.rrrec"))
        state.counters["record_bytes"] = static_cast<double>(fs::file_size(folder / "run.rrrec"));
    fs::remove_all(folder);
    state.SetLabel(Label(records));
}
BENCHMARK(BM_WholeGame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One frame into a record: without input (an idle run grows), and with a tap (written through).
void BM_WriteFrame(benchmark::State& state) {
    const bool tap = state.range(0) != 0;
    const fs::path folder = Folder("write");
    fs::create_directories(folder);
    RecordHeader header;
    header.build = "bench";
    header.screen = Vec2{540.0f, 960.0f};
    {
        RecordWriter writer((folder / "w.rrrec").string(), header);
        FrameInput input;
        input.dtTicks = FrameClock::ToTicks(1.0 / 60.0);
        if (tap) {
            input.pointer.push_back({PointerPhase::Press, 1, {100.0f, 200.0f}});
            input.pointer.push_back({PointerPhase::Release, 1, {100.0f, 200.0f}});
        }
        for (auto _ : state)
            writer.Frame(input, header.screen);
        writer.Finish("bench");
    }
    fs::remove_all(folder);
    state.SetLabel(tap ? "tap" : "idle");
}
BENCHMARK(BM_WriteFrame)->Arg(0)->Arg(1);

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();
