#include "platform/sdl/SdlTextLayout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/sdl/FontLocator.hpp"

namespace rr::sdl {
namespace {

class SdlTextLayoutTest : public ::testing::Test {
protected:
    SdlTextLayoutTest() : font(FontLocator::Locate("")), layout(font.file, font.index) {}

    // The text laid out at `size` times `factor`, wrapped at `width`.
    LaidOutText At(const std::string& text, float size, float factor, int width) {
        LaidOutText out;
        layout.LayOut(text, Color{}, size * factor, factor, width, out);
        return out;
    }

    FontChoice font;
    SdlTextLayout layout;
};

TEST_F(SdlTextLayoutTest, AShrinkingLabelIsDrawnAsLargeAsFitsItsRectangle) {
    struct Case {
        const char* text;
        bool wrap;
        float width;
        float height;
    };
    const Case cases[] = {
        {"Attack", false, 100, 60},                              // a word too wide
        {"Signs of Growth", true, 220, 90},                      // wraps, then too tall
        {"Supercalifragilistic", true, 260, 200},                // one word wider than the line
        {"最後まで遊んでいただき\nありがとうございました！", true, 300, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const float factor = layout.FitScale(c.text, 48, 1, c.wrap, c.width, c.height);
        ASSERT_LT(factor, 1.0f) << "the case must not fit at full size";
        ASSERT_GT(factor, SdlTextLayout::MinShrink);
        const int wrap = c.wrap ? static_cast<int>(c.width) : 0;
        const LaidOutText fitted = At(c.text, 48, factor, wrap);
        EXPECT_LE(fitted.fitWidth, c.width + 0.5f);
        EXPECT_LE(fitted.textHeight, c.height + 0.5f);
        EXPECT_FALSE(fitted.brokeWord);
        // A step bigger would not have fitted: the label is not shrunk more than it must be.
        const LaidOutText bigger = At(c.text, 48, factor / 0.95f, wrap);
        EXPECT_TRUE(bigger.fitWidth > c.width + 0.5f || bigger.textHeight > c.height + 0.5f ||
                    bigger.brokeWord)
            << bigger.fitWidth << "x" << bigger.textHeight;
    }
}

TEST_F(SdlTextLayoutTest, WhatFitsStaysAsItIsAndWhatNeverFitsStopsAtTheLeast) {
    EXPECT_EQ(layout.FitScale("Close", 48, 1, false, 400, 80), 1.0f);
    // A full Japanese line whose closing "！" hangs past the width fits as Japanese breaks it.
    const std::string line = "女神の加護で、もう一度立ち上がろう！";
    LaidOutText out;
    layout.LayOut(line, Color{}, 40, 1, 0, out);
    const float lineWidth = static_cast<float>(out.width);
    const float withoutMark = lineWidth - 40 * 0.5f;
    EXPECT_EQ(layout.FitScale(line, 40, 1, true, withoutMark, 200), 1.0f);
    EXPECT_EQ(layout.FitScale(std::string(400, 'W'), 48, 1, true, 100, 40),
              SdlTextLayout::MinShrink);
}

}  // namespace
}  // namespace rr::sdl
