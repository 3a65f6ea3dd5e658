// Rich text parsing on label text that is mostly not markup: a '<' never closed (a hand-typed
// "<" in a message, or damaged text) must cost no more than plain text. The fitted complexity
// (BigO) shows the growth: linear, where searching afresh for '>' from every '<' was quadratic.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/text/RichText.hpp"

namespace {

using namespace rr;

void Parse(benchmark::State& state, const std::string& markup) {
    std::vector<RichTextRun> runs;
    for (auto _ : state) {
        RichText::Parse(markup, Color{}, 10.0f, 1.0f, runs);
        benchmark::DoNotOptimize(runs.data());
    }
    state.SetComplexityN(static_cast<std::int64_t>(markup.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markup.size()));
}

void OpenAngles(benchmark::State& state) {
    Parse(state, std::string(static_cast<std::size_t>(state.range(0)), '<'));
}
BENCHMARK(OpenAngles)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

// Unknown tags that all end at the one '>' at the very end.
void UnknownTagsClosedOnceAtTheEnd(benchmark::State& state) {
    std::string markup;
    while (markup.size() < static_cast<std::size_t>(state.range(0)))
        markup += "<color=<size=";
    Parse(state, markup + ">");
}
BENCHMARK(UnknownTagsClosedOnceAtTheEnd)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

void StyledText(benchmark::State& state) {
    std::string markup;
    while (markup.size() < static_cast<std::size_t>(state.range(0)))
        markup += "a <b>bold</b> and <color=#ff0000>red</color> 1 < 2 ";
    Parse(state, markup);
}
BENCHMARK(StyledText)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

}  // namespace

BENCHMARK_MAIN();
