// A scene change as the player meets it, on the headless backend: the frame that builds the
// scene and the one after it (its components' first Start and its first draw), from a run
// started in that scene. The data folder holds the save of a player who has just finished the
// tutorial, made once by the bot (launch starts from an empty one, as on a first launch). In
// the window the same frames also upload pictures and lay out texts; `rebirth-road --stats`
// reports those per scene.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.hpp"
#include "app/GameRun.hpp"

namespace rr {
namespace {

CommandLine Options(const std::filesystem::path& folder) {
    CommandLine options;
    options.headless = true;
    options.seeded = true;
    options.seed = 7;
    options.dataDir = folder.string();
    options.assets = RR_ASSETS_DIR;
    return options;
}

// A data folder with the save of a player back in "main" after the tutorial; empty on failure.
std::filesystem::path SaveAfterTutorial() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path f =
            std::filesystem::temp_directory_path() /
            ("rr-bench-scene-load-save-" + std::to_string(::getpid()));
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        CommandLine options = Options(f);
        options.autoplay = true;
        options.seconds = 2000.0f;
        GameRun run(options);
        if (!run.Begin())
            return std::filesystem::path();
        int mains = 0;
        std::string last;
        while (run.Frame()) {
            const std::string now = run.SceneName();
            if (now != last && now == "main" && ++mains == 2)
                return f;  // the second visit: the first fight is behind
            last = now;
        }
        return std::filesystem::path();
    }();
    return folder;
}

// `language`: the texts' language (English: every asset's texts translated as it is read).
void BM_SceneLoad(benchmark::State& state, const std::string& scene,
                  Language language = Language::Japanese) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("rr-bench-scene-load-" + scene + "-" + std::to_string(::getpid()));
    const std::filesystem::path save =
        scene == "launch" ? std::filesystem::path() : SaveAfterTutorial();
    if (scene != "launch" && save.empty()) {
        state.SkipWithError("the bot did not reach \"main\" after the tutorial");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        if (save.empty())
            std::filesystem::create_directories(folder);
        else
            std::filesystem::copy(save, folder, std::filesystem::copy_options::recursive);
        CommandLine options = Options(folder);
        options.scene = scene;
        options.language = language;
        auto run = std::make_unique<GameRun>(options);
        state.ResumeTiming();
        if (!run->Begin() || !run->Frame() || !run->Frame()) {
            state.SkipWithError(("scene " + scene + " did not run two frames").c_str());
            break;
        }
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(BM_SceneLoad, launch, std::string("launch"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, opening0, std::string("opening0"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, opening1, std::string("opening1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, main, std::string("main"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, battle, std::string("battle"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, ending, std::string("ending"))->Unit(benchmark::kMillisecond);
// The scene the browser's measure opens first, in the language a browser asks for.
BENCHMARK_CAPTURE(BM_SceneLoad, debug_battle_en, std::string("debug_battle"), Language::English)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, main_en, std::string("main"), Language::English)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, battle_en, std::string("battle"), Language::English)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, ending_en, std::string("ending"), Language::English)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();
