#pragma once

// What one frame shows, built by the runtime and handed to a backend's Present. The headless
// backend keeps it for tests to inspect; the SDL backend draws it. Fields may be added (with
// defaults); existing ones keep their meaning, since both sides depend on them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.hpp"

namespace rr {

// An interned picture reference. A reference names a file under assets/ without its extension,
// optionally followed by '#' and a frame index: "Sprites/Hero#3" is frame 3 of Sprites/Hero.px
// (or .png); "Sprites/Road" is frame 0. Id 0 means no picture: a solid rectangle of the colour.
struct PictureId {
    std::uint32_t value = 0;
    friend bool operator==(PictureId, PictureId) = default;
};

// The process-wide table of picture names. Interning allocates only the first time a name is
// seen, so per-frame code can carry ids instead of strings.
class PictureNames {
public:
    static PictureId Intern(std::string_view reference);
    // Precondition: id came from Intern. Id 0 gives the empty string.
    static const std::string& Name(PictureId id);
};

// The world camera: orthographic, `size` is half the visible height in world units, centred on
// `position`. World y grows upwards.
struct WorldCamera {
    Vec2 position;
    float size = 5.0f;
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
};

// A world sprite: an axis-aligned quad centred on `center`, `size` in world units.
struct SpriteDraw {
    PictureId picture;
    Vec2 center;
    Vec2 size{1.0f, 1.0f};
    Color color;
    bool flipX = false;
};

enum class TextAlign : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class UiDrawKind : std::uint8_t { Image, Text };

// One item of the interface layer, in window pixels. An image with no picture is a solid
// rectangle. Text is UTF-8 with rich-text markup (see RichText.hpp; a <size=N> is in reference
// pixels, so it is multiplied by `referenceScale`) and is laid out inside `rect` by the backend.
struct UiDraw {
    UiDrawKind kind = UiDrawKind::Image;
    PixelRect rect;
    Color color;
    PictureId picture;            // Image
    std::string_view text;        // Text: points into the label; valid until Present returns
    float fontSize = 32.0f;       // Text: in window pixels
    float referenceScale = 1.0f;  // Text: window pixels per reference pixel of the layout
    float drawScale = 1.0f;       // Text: drawn at this many times its laid-out size
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;      // Text: wrap at the rect's width, else one line per '\n'
    bool shrink = true;    // Text: drawn smaller where it would not fit `rect`
    bool clipped = false;  // draw only inside `clip` (scroll views)
    PixelRect clip;
};

struct DrawList {
    WorldCamera camera;
    std::vector<SpriteDraw> sprites;  // back to front: drawn in this order
    std::vector<UiDraw> ui;           // above the world, back to front

    // Empties the lists but keeps their capacity, so a steady frame does not allocate.
    void Clear() {
        sprites.clear();
        ui.clear();
    }
};

}  // namespace rr
