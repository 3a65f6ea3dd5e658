#pragma once

// Lays labels out in lines with the game's font, without drawing them: where each line breaks
// (TextWrap), each run's segment and width, and the whole text's size. The text cache draws
// what this lays out, so what is measured is what is drawn; a label marked to shrink is measured
// here at smaller sizes until it fits its rectangle.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.hpp"
#include "platform/media/TextWrap.hpp"
#include "platform/text/RichText.hpp"

typedef struct _TTF_Font TTF_Font;

namespace rr::sdl {

struct TextSegment {
    std::size_t run = 0;
    std::string text;
    int x = 0;
    int width = 0;
    int inkHeight = 0;  // the rendered glyphs' height, which may exceed the line's skip
};

struct TextLine {
    std::vector<TextSegment> segments;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

struct LaidOutText {
    std::vector<RichTextRun> runs;
    std::vector<TTF_Font*> runFonts;
    std::vector<TextLine> lines;
    // The box of every line, and the glyphs that hang below the last one.
    int width = 0;
    int height = 0;
    // How tall the text reads: every line's skip but the last, whose glyphs take about its
    // font's size. A line's skip holds room above and below the letters that may overhang a
    // label's rectangle without anything looking cut, so fitting goes by this.
    int textHeight = 0;
    // The widest line without a punctuation mark that hangs past the wrapping width, which
    // Japanese line breaking allows.
    int fitWidth = 0;
    // A word of Latin letters or digits was broken across lines: it was wider than a line.
    bool brokeWord = false;
};

class SdlTextLayout {
public:
    // Opens nothing yet; throws std::runtime_error if the font file cannot be opened at its
    // first use, or has no kana (it would draw boxes).
    SdlTextLayout(std::string fontFile, int fontIndex);
    ~SdlTextLayout();
    SdlTextLayout(const SdlTextLayout&) = delete;
    SdlTextLayout& operator=(const SdlTextLayout&) = delete;

    // Lays `markup` out at `size` pixels (<size=N> times `sizeScale`), wrapped at `wrapWidth`
    // pixels (0: only at '\n'). False, with an empty `out`, when nothing shows.
    bool LayOut(std::string_view markup, const Color& color, float size, float sizeScale,
                int wrapWidth, LaidOutText& out);
    // The factor (at most 1) a label's sizes are multiplied by so that its width and text
    // height fit `width` x `height` pixels (wrapped at the width when `wrap`): 1 when it fits
    // as it is, and never breaking a word of Latin letters across lines while a smaller size
    // keeps it whole; and never
    // below MinShrink, where a text too long for any size stops shrinking.
    float FitScale(std::string_view markup, float size, float sizeScale, bool wrap, float width,
                   float height);

    TTF_Font* FontFor(float size, bool bold);
    int FontsOpen() const { return static_cast<int>(fonts_.size()); }

    static constexpr float MinShrink = 0.4f;
    // Faces kept open at once: a popping number asks for a new size every frame, and each
    // face holds its own glyph cache.
    static constexpr std::size_t kMaxFonts = 6;

private:
    struct Font {
        int pixels = 0;
        bool bold = false;
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;  // the LayOut that last asked for it
    };
    std::uint64_t fontUse_ = 0;  // counts LayOuts: a face the current one holds is not resized
    std::string fontFile_;
    int fontIndex_;
#ifdef __EMSCRIPTEN__
    std::string fontBytes_;  // the font file, read once for every size's face
#endif
    std::vector<Font> fonts_;
    // scratch, kept for capacity
    LaidOutText scratch_;
    std::vector<char32_t> codes_;
    std::vector<std::size_t> offsets_;
    std::vector<WrapGlyph> glyphs_;
    std::vector<std::size_t> lineStarts_;
};

}  // namespace rr::sdl
