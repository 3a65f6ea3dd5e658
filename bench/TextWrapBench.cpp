// Line breaking of label text (TextWrap::Lines) as a label's rendering does it once per change:
// the game's own kind of text (kanji, kana, katakana words, punctuation, digits) at a phone's
// label width, and one unbreakable katakana run, where every break is a last resort. The fitted
// complexity (BigO) shows the growth, which must stay linear in the glyphs.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/media/TextWrap.hpp"

namespace {

using namespace rr;

std::vector<WrapGlyph> Glyphs(const std::string& unit, std::size_t count) {
    std::vector<char32_t> codes;
    std::vector<std::size_t> offsets;
    TextWrap::Decode(unit, codes, offsets);
    std::vector<WrapGlyph> glyphs;
    glyphs.reserve(count);
    while (glyphs.size() < count) {
        for (char32_t c : codes) {
            if (glyphs.size() == count)
                break;
            glyphs.push_back(WrapGlyph{c, c < 0x80 ? 16.0f : 32.0f});
        }
    }
    return glyphs;
}

void Wrap(benchmark::State& state, const std::string& unit) {
    const std::vector<WrapGlyph> glyphs = Glyphs(unit, static_cast<std::size_t>(state.range(0)));
    std::vector<std::size_t> starts;
    for (auto _ : state) {
        TextWrap::Lines(glyphs, 490.0f, starts);
        benchmark::DoNotOptimize(starts.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void StoryText(benchmark::State& state) {
    Wrap(state, "ドラゴン襲来まで、あと11ターン！女神はあなたを見守っています。"
                "「こうげき」をタップするたびに1回攻撃！氷河ゴーレムが現れた……");
}
BENCHMARK(StoryText)->RangeMultiplier(8)->Range(64, 1 << 15)->Complexity();

void OneKatakanaRun(benchmark::State& state) {
    Wrap(state, "アイスゴーレムドラゴンスライム");
}
BENCHMARK(OneKatakanaRun)->RangeMultiplier(8)->Range(64, 1 << 15)->Complexity();

}  // namespace

BENCHMARK_MAIN();
