/*
 * Turns a text description of pixel art into RGBA frames in a single pass over the lines. A small
 * state machine remembers which section is open, so a line that is not a header is read either as
 * a palette entry or as a row of pixels. Rows are turned into colour bytes at once, using the
 * palette as it stands at that point. An open frame is checked and stored only when the next
 * header or the end of the text closes it. The first problem found throws, so a caller never
 * receives a partial picture.
 */
#include "platform/media/PixelArt.hpp"

#include <array>
#include <stdexcept>

#include "platform/text/TextParsing.hpp"

namespace rr {
namespace {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool defined = false;
};

// Reads two hex digits per channel and leaves `out` untouched on failure. "#F4C9A0" gives 244,
// 201, 160 and keeps the preset alpha of 255; the nine-character form overwrites that alpha.
bool ParseHexColor(std::string_view s, Rgba& out) {
    if (s.size() != 7 && s.size() != 9)
        return false;
    if (s[0] != '#')
        return false;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < s.size(); i += 2) {
        const int hi = HexDigit(s[i]);
        const int lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        channels[(i - 1) / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = Rgba{channels[0], channels[1], channels[2], channels[3], true};
    return true;
}

// The word must end the line or be followed by a blank, so "frame" and "frame idle-0" match but
// "frames" does not.
bool StartsWithWord(std::string_view line, std::string_view word) {
    if (line.substr(0, word.size()) != word)
        return false;
    return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t';
}

// Good for one run: the result is moved out at the end, and line number, section and palette are
// not reset.
class Parser {
public:
    Parser(std::string_view text, const std::string& fileName) : text_(text), file_(fileName) {}

    PixelArtImage Run() {
        ForEachLine(text_, [this](std::string_view line) {
            ++line_;
            Line(TrimSpaces(line));
        });
        // No header follows the last frame, so it has to be closed here or it would be lost.
        EndFrame();
        if (image_.frames.empty())
            throw std::runtime_error(file_ + ": no frames");
        return std::move(image_);
    }

private:
    enum class Section { None, Palette, Frame };

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(file_ + ":" + std::to_string(line_) + ": " + what);
    }

    void Line(std::string_view line) {
        if (line.empty() || line.front() == '#')
            return;
        if (line == "palette") {
            EndFrame();
            section_ = Section::Palette;
            return;
        }
        if (StartsWithWord(line, "frame")) {
            EndFrame();
            section_ = Section::Frame;
            current_ = PixelFrame{};
            return;
        }
        if (StartsWithWord(line, "slice")) {
            EndFrame();
            const std::string_view value = TrimSpaces(line.substr(5));
            int n = 0;
            for (char c : value) {
                // Testing n before it grows keeps the multiplication from overflowing: the largest
                // value that can get through is 10009.
                if (c < '0' || c > '9' || n > 1000)
                    Fail("slice wants a whole number of pixels");
                n = n * 10 + (c - '0');
            }
            if (value.empty() || n <= 0)
                Fail("slice wants a whole number of pixels");
            image_.slice = n;
            // A slice line closes the section, so pixel rows or palette entries after it need a
            // new header.
            section_ = Section::None;
            return;
        }
        switch (section_) {
            case Section::None:
                Fail("expected \"palette\" or \"frame\" before \"" + std::string(line) + "\"");
            case Section::Palette:
                PaletteLine(line);
                return;
            case Section::Frame:
                GridLine(line);
                return;
        }
    }

    void PaletteLine(std::string_view line) {
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            Fail("palette entry wants \"c = #RRGGBB[AA]\"");
        const std::string_view key = TrimSpaces(line.substr(0, eq));
        const std::string_view value = TrimSpaces(line.substr(eq + 1));
        // The cast matters where char is signed: a byte of 0x80 or more would be negative and slip
        // past the comparison. Passing this test also keeps the index into the 128-entry palette
        // in range.
        if (key.size() != 1 || static_cast<unsigned char>(key[0]) >= 0x80) {
            Fail("palette key must be one ASCII character, got \"" + std::string(key) + "\"");
        }
        if (key[0] == '.')
            Fail("'.' is transparent and cannot be redefined");
        if (key[0] == '#')
            Fail("'#' starts a comment and cannot be a colour key");
        Rgba color;
        if (!ParseHexColor(value, color)) {
            Fail("bad colour \"" + std::string(value) + "\" (want #RRGGBB or #RRGGBBAA)");
        }
        // A repeated key replaces the earlier colour. Frames already read hold copies of the
        // bytes, so they keep the old one.
        palette_[static_cast<unsigned char>(key[0])] = color;
    }

    void GridLine(std::string_view line) {
        const int width = static_cast<int>(line.size());
        // Height 0 means no row has been read yet, so this row sets the width for the frame.
        if (current_.height == 0) {
            current_.width = width;
        } else if (width != current_.width) {
            Fail("row is " + std::to_string(width) + " pixels wide, the frame's first row is " +
                 std::to_string(current_.width));
        }
        for (char c : line) {
            if (c == '.') {
                current_.rgba.insert(current_.rgba.end(), {0, 0, 0, 0});
                continue;
            }
            // Unsigned so that a non-ASCII byte becomes a large index and is caught by the bound
            // below instead of indexing before the array. It is reported as hex, for example 0xE3,
            // since one byte of a multi-byte character is not printable alone.
            const auto key = static_cast<unsigned char>(c);
            if (key >= palette_.size()) {
                static constexpr char digits[] = "0123456789ABCDEF";
                Fail(std::string("byte 0x") + digits[key >> 4] + digits[key & 15] +
                     " is not a palette key (keys are ASCII characters)");
            }
            const Rgba& color = palette_[key];
            if (!color.defined)
                Fail(std::string("colour '") + c + "' is not in the palette");
            current_.rgba.insert(current_.rgba.end(), {color.r, color.g, color.b, color.a});
        }
        ++current_.height;
    }

    // Does nothing unless a frame is open, so every header can call it before switching section.
    // Errors raised here carry the number of the line that closed the frame, not the one that
    // opened it.
    void EndFrame() {
        if (section_ != Section::Frame)
            return;
        section_ = Section::None;
        if (current_.height == 0)
            Fail("frame has no rows");
        if (!image_.frames.empty()) {
            const PixelFrame& first = image_.frames.front();
            if (first.width != current_.width || first.height != current_.height) {
                Fail("frame is " + std::to_string(current_.width) + "x" +
                     std::to_string(current_.height) + ", the first frame is " +
                     std::to_string(first.width) + "x" + std::to_string(first.height));
            }
        }
        image_.frames.push_back(std::move(current_));
        // Moving from the frame leaves its width and height in place, so it is reset to an empty
        // one.
        current_ = PixelFrame{};
    }

    std::string_view text_;
    // Held by reference: the name passed in must outlive the parser.
    const std::string& file_;
    int line_ = 0;
    Section section_ = Section::None;
    std::array<Rgba, 128> palette_{};
    PixelFrame current_;
    PixelArtImage image_;
};

}  // namespace

PixelArtImage PixelArt::Parse(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).Run();
}

}  // namespace rr
