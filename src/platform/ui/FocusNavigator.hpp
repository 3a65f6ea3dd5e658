#pragma once

// Plays the interface with keys and a gamepad. The arrow keys (a gamepad's d-pad or stick) move a
// focus between the buttons that a finger could press now: shown, fully faded in, interactable,
// and not covered by anything above them (a panel over the menu takes the focus for itself); the
// rows of a scroll view count while the view itself can be reached, and the view scrolls to keep
// the focused row in sight. A move goes to the nearest button in the arrow's direction; within a
// list, up and down go from row to row.
//
// Enter (a gamepad's A) presses the focused button through its own click, as a tap does, with
// the same look and whatever sound its listeners play. Space, and Enter while no focus is shown,
// press the attack button (clickOnPress) when one can be pressed: one strike a key press, and
// the button is held while the key stays down, as a finger holds it (so holding to strike
// works with keys too; SDL's key repeats never strike). Escape (a gamepad's B) presses the topmost button
// marked `cancel` (a panel's close, a dialogue's "no").
//
// The focus shows as a frame around the button (its colour and sizes are the theme's "focus",
// "focusRing" and "focusGap"; none around a button that covers the screen) from the first key or
// gamepad press on, and hides at the next touch or click. When the focused button goes (its panel closed, a new scene), the focus
// returns to the one focused before it if that can be pressed again, else it takes the topmost
// button that is no cancel button.

#include <memory>
#include <optional>
#include <vector>

#include "platform/Math.hpp"
#include "platform/engine/Backend.hpp"

namespace rr {

class Button;
class Input;
class Scene;
class ScrollView;
struct DrawList;

class FocusNavigator {
public:
    FocusNavigator();
    ~FocusNavigator();

    // Reads this frame's keys and presses (the engine calls this once a frame, after the
    // pointer steps have been handed out).
    void Step(Scene& scene, const Input& input);
    // Adds the focus frame to the interface layer, above everything.
    void Draw(const Scene& scene, DrawList& out);
    // How the focus frame looks: the theme's "focus" colour, and its "focusRing" (the frame's
    // width) and "focusGap" (from the button) in reference pixels. None draws no frame.
    struct Look {
        Color color;
        float ring = 0.0f;
        float gap = 0.0f;
    };
    void SetLook(std::optional<Look> look) {
        look_ = look;
        lookSet_ = true;
    }
    bool hasLook() const { return lookSet_; }
    // Forgets the focused buttons (call before the scene they belong to goes). Whether the
    // focus shows carries over to the next scene.
    void Clear();

    // Whether the focus is shown (a key or the gamepad was used since the last touch).
    bool shown() const { return shown_; }
    // The focused button, or null. It is one of Reachable()'s while the focus is shown.
    Button* focused() const;
    // Moves the focus to `button` (scrolling its list to it) and shows it.
    void Focus(Scene& scene, Button& button);

    // A button the keys can reach now, with where it is on the screen.
    struct Target {
        Button* button = nullptr;
        PixelRect rect;
        ScrollView* view = nullptr;  // the list it is a row of
        bool inView = true;          // a row: whether its centre is inside the list's area
    };
    // The buttons the keys can reach now, in drawing order (the topmost last).
    static std::vector<Target> Reachable(Scene& scene);

private:
    struct Kept {
        Button* button = nullptr;
        std::weak_ptr<const void> lifetime;
        Button* get() const { return lifetime.expired() ? nullptr : button; }
    };
    enum class Direction { Up, Down, Left, Right };

    void Move(const std::vector<Target>& targets, Direction d);
    void SetFocus(const Target& target);
    // The focus again after its button went: the one before, else a default.
    void Settle(const std::vector<Target>& targets);
    static void ScrollIntoView(const Target& target);
    // Clicks the attack button and holds it down until `key` goes up.
    void Strike(Button& attack, Key key);
    void Release();

    bool shown_ = false;
    Kept focus_;
    std::vector<Kept> before_;  // earlier focuses, the latest last
    bool inSight_ = false;      // whether the focused button can be pressed now
    Kept held_;                 // the attack button a key holds down
    Key heldKey_ = Key::Unknown;
    std::optional<Look> look_;
    bool lookSet_ = false;
};

}  // namespace rr
