/*
 * Feeds PixelArt::Parse small text pictures and checks either the decoded image or the message of
 * the exception it throws. The successful cases read pixels back through PixelAt, which packs four
 * bytes into one number so that expectations read like the hex colours in the text. The failing
 * cases are table rows run one by one through a single parameterised test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/media/PixelArt.hpp"

namespace rr {
namespace {

// Packs the pixel as 0xRRGGBBAA. Rows are stored top first without padding, so in a frame 3 wide
// the pixel (1, 1) starts at byte (1 * 3 + 1) * 4 = 16. Nothing is bounds checked here, so x and y
// must lie inside the frame.
std::uint32_t PixelAt(const PixelFrame& frame, int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y * frame.width + x) * 4;
    return (std::uint32_t{frame.rgba[i]} << 24) | (std::uint32_t{frame.rgba[i + 1]} << 16) |
           (std::uint32_t{frame.rgba[i + 2]} << 8) | frame.rgba[i + 3];
}

TEST(PixelArt, ReadsPaletteAndFramesInOrder) {
    // The second row ends in \r\n while the others end in \n. The width of 3 checked below
    // therefore also shows that the carriage return is not taken for a pixel.
    const PixelArtImage image = PixelArt::Parse(
        "# a two-frame blinker\n"
        "palette\n"
        "K = #102030\n"
        "g = #00FF0080\n"
        "\n"
        "frame open\n"
        "K.g\n"
        "gK.\r\n"
        "frame shut\n"
        "...\n"
        "KKK\n",
        "Blink.px");
    ASSERT_EQ(image.frames.size(), 2u);
    EXPECT_EQ(image.slice, 0);
    const PixelFrame& open = image.frames[0];
    EXPECT_EQ(open.width, 3);
    EXPECT_EQ(open.height, 2);
    // An ASSERT rather than an EXPECT, because PixelAt indexes this buffer directly and a short
    // one would be read past its end.
    ASSERT_EQ(open.rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(PixelAt(open, 0, 0), 0x102030FFu);  // alpha defaults to opaque
    EXPECT_EQ(PixelAt(open, 1, 0), 0x00000000u);  // '.' is transparent
    EXPECT_EQ(PixelAt(open, 2, 0), 0x00FF0080u);
    EXPECT_EQ(PixelAt(open, 1, 1), 0x102030FFu);
    EXPECT_EQ(PixelAt(image.frames[1], 0, 0), 0u);
    EXPECT_EQ(PixelAt(image.frames[1], 2, 1), 0x102030FFu);
}

// A key takes the colour in force when its frame is read, so giving A a new colour later must
// leave the first frame red.
TEST(PixelArt, LaterPaletteSectionsRecolourLaterFrames) {
    const PixelArtImage image = PixelArt::Parse(
        "palette\nA = #FF0000\nslice 1\nframe\nA\npalette\nA = #0000FF\nframe\nA\n", "Two.px");
    ASSERT_EQ(image.frames.size(), 2u);
    EXPECT_EQ(image.slice, 1);
    EXPECT_EQ(PixelAt(image.frames[0], 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(image.frames[1], 0, 0), 0x0000FFFFu);
}

struct BadCase {
    const char* text;
    const char* expected;  // part of the message, after the file name
};

class PixelArtErrors : public testing::TestWithParam<BadCase> {};

TEST_P(PixelArtErrors, NameTheFileLineAndFault) {
    try {
        PixelArt::Parse(GetParam().text, "Sprites/Bad.px");
        // Reached only when Parse returns normally. An exception that is not a runtime_error
        // passes the catch below and is reported by the test framework as a failure.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(message.rfind("Sprites/Bad.px", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, PixelArtErrors,
    testing::Values(BadCase{"", ": no frames"},
                    BadCase{"palette\nK = #000\n", ":2: bad colour \"#000\""},
                    BadCase{"palette\nK = #00000G\n", ":2: bad colour"},
                    BadCase{"palette\nKK = #000000\n", ":2: palette key must be one"},
                    BadCase{"palette\n. = #000000\n", ":2: '.' is transparent"},
                    BadCase{"palette\nK #000000\n", ":2: palette entry wants"},
                    BadCase{"KK\n", ":1: expected \"palette\" or \"frame\""},
                    BadCase{"palette\nK = #000000\nframe\nKK\nK\n", ":5: row is 1 pixels wide"},
                    BadCase{"frame\n.Z\n", ":2: colour 'Z' is not in the palette"},
                    BadCase{"palette\nK = #000000\nframe\nK\nframe\nKK\n",
                            "the first frame is 1x1"},
                    BadCase{"frame\nframe\n..\n", ":2: frame has no rows"},
                    BadCase{"slice x\nframe\n.\n", ":1: slice wants a whole number"},
                    // Bytes past ASCII (a stray UTF-8 letter) are no palette key.
                    BadCase{"palette\nK = #000000\nframe\nK\xE3\x81\x82\n",
                            ":4: byte 0xE3 is not a palette key"},
                    BadCase{"frame\n\x80\n", ":2: byte 0x80 is not a palette key"},
                    BadCase{"frame\n\xFF\n", ":2: byte 0xFF is not a palette key"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace rr
