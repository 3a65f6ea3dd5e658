#pragma once

// Turns what a desktop's mouse and a phone's fingers do into the pointer steps of a frame
// (PointerEvent): which pointers are down, the id the game knows each by, and where each was
// last seen. A backend feeds it the device's events in game-area pixels, in the order they came;
// it knows nothing of SDL, so the headless tests drive it as the SDL backend does.
//
// The rules: a press outside the game's area is dropped, and so are that pointer's moves and
// release; a pointer pressed inside is followed wherever it goes until it lifts. A press from a
// pointer that is already down means its release was lost (it went up outside the window): that
// one is cancelled first. The mouse's position is kept even while no button is down, for the
// wheel.

#include <cstdint>
#include <vector>

#include "platform/engine/Backend.hpp"

namespace rr {

class PointerTracker {
public:
    // The game's area, in pixels from its top-left corner; presses outside it are dropped.
    void SetArea(Vec2 size) { area_ = size; }

    // The mouse's left button; other buttons are not pointers.
    void MouseDown(Vec2 at, std::vector<PointerEvent>& out);
    void MouseUp(Vec2 at, std::vector<PointerEvent>& out);
    // The mouse moved, with or without its button down (hovering is no step).
    void MouseMoved(Vec2 at, std::vector<PointerEvent>& out);
    // A wheel turn of `steps` notches counts where the mouse is, if that is inside the area.
    void MouseWheel(float steps, std::vector<WheelEvent>& out) const;

    // One finger of one touch device; fingers of two devices may share an id.
    void FingerDown(std::int64_t device, std::int64_t finger, Vec2 at,
                    std::vector<PointerEvent>& out);
    void FingerMoved(std::int64_t device, std::int64_t finger, Vec2 at,
                     std::vector<PointerEvent>& out);
    void FingerUp(std::int64_t device, std::int64_t finger, Vec2 at,
                  std::vector<PointerEvent>& out);

    // Every pointer that is down stops without a release, where it was last seen: the release
    // may never come to a window that lost focus or an app sent to the background.
    void CancelAll(std::vector<PointerEvent>& out);

    // How many pointers are down now.
    std::size_t HeldCount() const { return held_.size(); }

private:
    struct Source {
        bool mouse = false;
        std::int64_t device = 0;
        std::int64_t finger = 0;
        bool operator==(const Source&) const = default;
    };
    struct Held {
        Source source;
        std::int64_t pointer = 0;  // the id the game sees
        Vec2 at;                   // where it was last seen
    };
    bool InArea(Vec2 p) const;
    void Press(Source source, Vec2 at, std::vector<PointerEvent>& out);
    void Step(PointerPhase phase, Source source, Vec2 at, std::vector<PointerEvent>& out);

    Vec2 area_;
    std::vector<Held> held_;
    std::int64_t nextPointer_ = 0;
    Vec2 mouse_{-1.0f, -1.0f};  // where the mouse was last seen
};

}  // namespace rr
