#pragma once

// How the world camera fills a screen of any shape. The game is composed for a 9:16 portrait
// frame; that frame is fitted whole into the screen, and the camera's orthographic size is half
// the frame's height in world units. A screen taller than 9:16 then shows more world above and
// below, a wider one more at the sides, and the composed frame is never cut. At 9:16 this is
// the plain mapping: the screen's height is twice the orthographic size.

#include <algorithm>

#include "platform/Math.hpp"

namespace rr {

struct CameraFit {
    static constexpr float FrameWidth = 9.0f;
    static constexpr float FrameHeight = 16.0f;

    // Screen pixels per world unit for a camera of `orthographicSize` on a `screen` of pixels;
    // 0 for a camera of size 0 or less.
    static float PixelsPerUnit(Vec2 screen, float orthographicSize) {
        if (!(orthographicSize > 0.0f))
            return 0.0f;
        const float frameHeight = std::min(screen.y, screen.x * FrameHeight / FrameWidth);
        return frameHeight / (2.0f * orthographicSize);
    }
};

}  // namespace rr
