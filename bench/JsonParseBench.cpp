// Reading the game's larger JSON files, as the first screen reads them: the English texts (one
// object of hundreds of members), the menu's scene and the theme. The reader's parse is timed
// beside the JSON library's own, which looks every new member up among those before it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/JsonReader.hpp"

namespace rr {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(std::string(RR_ASSETS_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_ReaderParse(benchmark::State& state, const std::string& path) {
    const std::string text = Read(path);
    if (text.empty()) {
        state.SkipWithError(("cannot read " + path).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonReader::Parse(text, path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LibraryParse(benchmark::State& state, const std::string& path) {
    const std::string text = Read(path);
    if (text.empty()) {
        state.SkipWithError(("cannot read " + path).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The pass that refuses too deep a text before anything is built, part of the reader's parse.
void BM_DepthCheck(benchmark::State& state, const std::string& path) {
    const std::string text = Read(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonReader::TooDeepAt(text));
}

BENCHMARK_CAPTURE(BM_ReaderParse, english, std::string("Lang/en/game.json"));
BENCHMARK_CAPTURE(BM_LibraryParse, english, std::string("Lang/en/game.json"));
BENCHMARK_CAPTURE(BM_ReaderParse, main_scene, std::string("Scenes/main.json"));
BENCHMARK_CAPTURE(BM_LibraryParse, main_scene, std::string("Scenes/main.json"));
BENCHMARK_CAPTURE(BM_ReaderParse, theme, std::string("Prefabs/Theme.json"));
BENCHMARK_CAPTURE(BM_LibraryParse, theme, std::string("Prefabs/Theme.json"));
BENCHMARK_CAPTURE(BM_DepthCheck, english, std::string("Lang/en/game.json"));
BENCHMARK_CAPTURE(BM_DepthCheck, main_scene, std::string("Scenes/main.json"));

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();
