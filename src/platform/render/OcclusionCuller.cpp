#include "platform/render/OcclusionCuller.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/scene/CameraFit.hpp"

namespace rr {
namespace {

// Enough for a cover, a panel and a few opaque rows; a frame with more gives up on the rest
// rather than spend more on testing than the draws would cost.
constexpr std::size_t kMaxCovers = 8;
constexpr float kFar = std::numeric_limits<float>::infinity();

}  // namespace

bool OcclusionCuller::Hidden(const Box& b) const {
    if (b.x1 <= b.x0 || b.y1 <= b.y0)
        return true;  // nothing of it is on the screen
    return std::any_of(covers_.begin(), covers_.end(), [&](const Box& c) {
        return b.x0 >= c.x0 && b.y0 >= c.y0 && b.x1 <= c.x1 && b.y1 <= c.y1;
    });
}

void OcclusionCuller::AddCover(const Box& box) {
    const auto area = [](const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
    if (covers_.size() < kMaxCovers) {
        covers_.push_back(box);
        return;
    }
    auto smallest = std::min_element(covers_.begin(), covers_.end(), [&](const Box& a, const Box& b) {
        return area(a) < area(b);
    });
    if (area(*smallest) < area(box))
        *smallest = box;
}

void OcclusionCuller::AddCoverWithMargin(const Box& box, const Box& view) {
    // An edge at or past the screen's edge covers everything beyond it.
    AddCover(Box{box.x0 <= view.x0 ? -kFar : box.x0 + 1.0f, box.y0 <= view.y0 ? -kFar : box.y0 + 1.0f,
                 box.x1 >= view.x1 ? kFar : box.x1 - 1.0f, box.y1 >= view.y1 ? kFar : box.y1 - 1.0f});
}

void OcclusionCuller::Cull(DrawList& frame, Vec2 screen, PictureCovers* pictures) {
    covers_.clear();
    const Box view{0.0f, 0.0f, screen.x, screen.y};
    const auto clamp = [&](Box b) {
        return Box{std::max(b.x0, view.x0), std::max(b.y0, view.y0), std::min(b.x1, view.x1),
                   std::min(b.y1, view.y1)};
    };
    const auto intersect = [](Box a, const Box& b) {
        return Box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                   std::min(a.y1, b.y1)};
    };
    const auto clipOf = [](const UiDraw& d) {
        return Box{d.clip.x, d.clip.y, d.clip.x + d.clip.w, d.clip.y + d.clip.h};
    };

    // Top to bottom, so that each draw meets only the covers above it; the survivors are
    // packed towards the back of the list and keep their order.
    std::vector<UiDraw>& ui = frame.ui;
    std::size_t write = ui.size();
    for (std::size_t i = ui.size(); i-- > 0;) {
        const UiDraw& d = ui[i];
        Box box = view;
        if (d.kind == UiDrawKind::Image)
            box = Box{d.rect.x, d.rect.y, d.rect.x + d.rect.w, d.rect.y + d.rect.h};
        if (d.clipped)
            box = intersect(box, clipOf(d));
        box = clamp(box);
        const bool transparent = d.color.a <= 0.0f;
        if (transparent || Hidden(box))
            continue;
        if (d.kind == UiDrawKind::Image && d.color.a >= 1.0f) {
            if (d.picture.value == 0) {
                AddCoverWithMargin(box, view);
            } else if (PixelRect part; pictures != nullptr &&
                                       pictures->OpaquePart(d.picture, d.rect, part)) {
                Box opaque = clamp(Box{part.x, part.y, part.x + part.w, part.y + part.h});
                if (d.clipped)
                    opaque = intersect(opaque, clipOf(d));
                if (opaque.x1 > opaque.x0 && opaque.y1 > opaque.y0)
                    AddCoverWithMargin(opaque, view);
            }
        }
        if (--write != i)
            ui[write] = ui[i];
    }
    ui.erase(ui.begin(), ui.begin() + static_cast<std::ptrdiff_t>(write));

    // Without a cover from the interface a sprite off the screen stays in the list: the
    // backends pass over it anyway.
    const bool uiCovers = !covers_.empty();
    if (!uiCovers && pictures == nullptr)
        return;
    // The world lies under every widget, each sprite under those drawn after it. Sprites map
    // onto the screen as the backends draw them.
    const WorldCamera& camera = frame.camera;
    const float ppu = CameraFit::PixelsPerUnit(screen, std::max(camera.size, 1e-4f));
    const float cx = screen.x * 0.5f;
    const float cy = screen.y * 0.5f;
    std::vector<SpriteDraw>& sprites = frame.sprites;
    write = sprites.size();
    for (std::size_t i = sprites.size(); i-- > 0;) {
        const SpriteDraw& s = sprites[i];
        const float w = s.size.x * ppu;
        const float h = s.size.y * ppu;
        const float x = cx + (s.center.x - camera.position.x) * ppu - w * 0.5f;
        const float y = cy - (s.center.y - camera.position.y) * ppu - h * 0.5f;
        const Box box = clamp(
            Box{std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h)});
        const bool onScreen = box.x1 > box.x0 && box.y1 > box.y0;
        if ((onScreen || uiCovers) && Hidden(box))
            continue;
        if (onScreen && s.color.a >= 1.0f && pictures != nullptr &&
            (s.picture.value == 0 || pictures->PictureOpaque(s.picture)))
            AddCoverWithMargin(box, view);
        if (--write != i)
            sprites[write] = sprites[i];
    }
    sprites.erase(sprites.begin(), sprites.begin() + static_cast<std::ptrdiff_t>(write));
}

}  // namespace rr
