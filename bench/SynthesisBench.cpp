// The rendering of each shipped score to samples, as the sound device does it when a clip is
// first wanted: parse, synthesise at 44.1 kHz, convert to 16 bits. A long track costs tens of
// milliseconds, more than a frame, which is why the device renders off the frame thread.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/media/Score.hpp"
#include "platform/media/Synthesizer.hpp"
#include "platform/text/TextParsing.hpp"

namespace rr {
namespace {

void BM_RenderScore(benchmark::State& state, const std::string& clip) {
    const std::string file = std::string(RR_ASSETS_DIR) + "/Audio/" + clip + ".score";
    std::string text;
    if (!ReadWholeFile(file, text)) {
        state.SkipWithError(("cannot read " + file).c_str());
        return;
    }
    std::size_t samples = 0;
    for (auto _ : state) {
        const Score score = Score::Parse(text, file);
        const auto pcm = Synthesizer::ToInt16(Synthesizer::Render(score, 44100));
        samples = pcm.size();
        benchmark::DoNotOptimize(pcm.data());
    }
    state.counters["seconds_of_sound"] = static_cast<double>(samples) / 44100.0;
}

// A streamed track's note table, built whole (the slices a frame add up to this): what its first
// play would hold a frame for were it not built ahead.
void BM_StreamTable(benchmark::State& state, const std::string& clip) {
    const std::string file = std::string(RR_ASSETS_DIR) + "/Audio/" + clip + ".score";
    std::string text;
    if (!ReadWholeFile(file, text)) {
        state.SkipWithError(("cannot read " + file).c_str());
        return;
    }
    const auto score = std::make_shared<const Score>(Score::Parse(text, file));
    for (auto _ : state) {
        Synthesizer::Stream::TableSteps steps(score, 44100);
        while (!steps.Step(static_cast<std::size_t>(-1))) {
        }
        auto table = steps.Take();
        benchmark::DoNotOptimize(table.get());
    }
}

BENCHMARK_CAPTURE(BM_StreamTable, Main, std::string("Bgm/Main"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StreamTable, Battle, std::string("Bgm/Battle"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StreamTable, Boss, std::string("Bgm/Boss"))->Unit(benchmark::kMicrosecond);

// The game's music and effects (assets/Audio).
BENCHMARK_CAPTURE(BM_RenderScore, Main, std::string("Bgm/Main"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScore, Battle, std::string("Bgm/Battle"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScore, Boss, std::string("Bgm/Boss"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScore, Win, std::string("Bgm/Win"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScore, GameOver, std::string("Bgm/GameOver"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScore, Attack, std::string("Se/Attack"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScore, LevelUpCount, std::string("Se/LevelUpCount"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();
