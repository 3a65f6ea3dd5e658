#include "platform/scene/CameraFit.hpp"

#include <gtest/gtest.h>

namespace rr {
namespace {

// The 9:16 frame is fitted whole into the screen: the visible world is that frame, plus more
// along the screen's longer side. The 9:16 screen keeps the plain mapping (the screen's height
// is twice the orthographic size), which the headless 1080x1920 tests rely on.
TEST(CameraFit, FitsTheNineBySixteenFrameWholeIntoAnyScreen) {
    struct Case {
        Vec2 screen;
        float size;
        float visibleWidth, visibleHeight;  // in world units
    };
    const Case cases[] = {
        {{1080, 1920}, 5.0f, 5.625f, 10.0f},     // 9:16
        {{1170, 2532}, 5.0f, 5.625f, 12.1731f},  // 9:19.5 phone: more above and below
        {{1536, 2048}, 5.0f, 7.5f, 10.0f},       // 3:4 tablet: more at the sides
        {{1080, 1080}, 2.0f, 4.0f, 4.0f},        // square
        {{960, 540}, 5.0f, 17.7778f, 10.0f},     // landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const float ppu = CameraFit::PixelsPerUnit(c.screen, c.size);
        EXPECT_NEAR(c.screen.x / ppu, c.visibleWidth, 1e-3f);
        EXPECT_NEAR(c.screen.y / ppu, c.visibleHeight, 1e-3f);
    }
    EXPECT_FLOAT_EQ(CameraFit::PixelsPerUnit({1080, 1920}, 5.0f), 192.0f);
    EXPECT_EQ(CameraFit::PixelsPerUnit({1080, 1920}, 0.0f), 0.0f);
    EXPECT_EQ(CameraFit::PixelsPerUnit({1080, 1920}, -1.0f), 0.0f);
}

}  // namespace
}  // namespace rr
