#pragma once

// Whether a frame's scenery reaches every edge of the screen: the points of a grid over what the
// world camera shows that no backdrop sprite (a picture under Sprites/Backdrop/, drawn opaque)
// covers, in world units. An empty result means no strip of bare camera colour anywhere.

#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/scene/CameraFit.hpp"

namespace rr::test {

inline std::vector<Vec2> UncoveredByBackdrop(const DrawList& frame, Vec2 screen,
                                             int steps = 24) {
    const float ppu = CameraFit::PixelsPerUnit(screen, frame.camera.size);
    const float halfW = screen.x / ppu / 2.0f;
    const float halfH = screen.y / ppu / 2.0f;
    std::vector<const SpriteDraw*> backdrop;
    for (const SpriteDraw& s : frame.sprites) {
        if (s.color.a >= 0.999f &&
            PictureNames::Name(s.picture).rfind("Sprites/Backdrop/", 0) == 0)
            backdrop.push_back(&s);
    }
    std::vector<Vec2> bare;
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
            // The outermost points lie just inside the edges, where a missing strip shows.
            const float u = (static_cast<float>(i) / steps) * 0.998f + 0.001f;
            const float v = (static_cast<float>(j) / steps) * 0.998f + 0.001f;
            const Vec2 p{frame.camera.position.x - halfW + 2.0f * halfW * u,
                         frame.camera.position.y - halfH + 2.0f * halfH * v};
            bool covered = false;
            for (const SpriteDraw* s : backdrop) {
                if (p.x >= s->center.x - s->size.x / 2 && p.x <= s->center.x + s->size.x / 2 &&
                    p.y >= s->center.y - s->size.y / 2 && p.y <= s->center.y + s->size.y / 2) {
                    covered = true;
                    break;
                }
            }
            if (!covered)
                bare.push_back(p);
        }
    }
    return bare;
}

// The shapes of screen a player may have: 9:16, a tall 9:19.5 phone, a 3:4 tablet, landscape
// (16:9 and a wide 19.5:9).
struct ScreenShape {
    const char* name;
    Vec2 size;
};
inline const ScreenShape kScreenShapes[] = {
    {"9:16", {1080.0f, 1920.0f}},   {"9:19.5", {1080.0f, 2340.0f}}, {"3:4", {1536.0f, 2048.0f}},
    {"16:9", {1920.0f, 1080.0f}},   {"19.5:9", {2340.0f, 1080.0f}},
};

}  // namespace rr::test
