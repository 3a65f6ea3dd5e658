#pragma once

// The seam between the engine and what shows, sounds and listens. The runtime calls a Backend
// once per frame: BeginFrame, then (after the game's step) Present. The SDL backend and the
// headless backend implement it; game code never sees it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/engine/FrameClock.hpp"
#include "platform/engine/PictureCovers.hpp"

namespace rr {

// Keys the game reads. Escape is also the platform's back key (Android's back button). The Pad
// keys are a game controller's: its d-pad or stick pushed one way, and its A and B buttons.
enum class Key : int {
    Unknown = 0,
    Escape,
    Return,
    Space,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadA,
    PadB,
    Count
};

// What a pointer (the mouse's left button or one finger) did.
enum class PointerPhase : std::uint8_t {
    Press,    // went down inside the game's area
    Move,     // moved while down (possibly out of the game's area)
    Release,  // went up
    Cancel,   // stopped without going up on purpose (focus lost, the app sent away)
};

// One step of a pointer. Positions are game-area pixels, origin top-left, y down; after a
// press inside the area, moves and the release may lie outside it (on a letterbox bar or
// beyond the window). A pointer's events come in the order press, moves, release or cancel;
// pointers are told apart by `pointer`, which the backend keeps unique while it is down.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Press;
    std::int64_t pointer = 0;
    Vec2 position;
};

// A turn of the mouse wheel over the game's area: `steps` notches, positive away from the user
// (which shows what is above).
struct WheelEvent {
    Vec2 position;
    float steps = 0.0f;
};

// The app's life cycle as the platform tells it (a phone sends the app away and back, a desktop
// window loses focus or is hidden). The backend pauses game time itself; the events are kept so
// that a record of the run says when they came.
enum class LifeEvent : std::uint8_t {
    Background,
    Foreground,
    FocusLost,
    FocusGained,
    Hidden,
    Shown,
    Count
};

// What happened since the previous frame. The backend fills it; the vectors keep capacity.
struct FrameInput {
    // Game time this frame, in whole ticks (FrameClock::kTicksPerSecond a second; 0 while
    // paused). A backend that measures real time carries what falls between two ticks over to
    // the next frame, so no time is lost or gained by the rounding.
    Ticks dtTicks = 0;
    std::vector<PointerEvent> pointer;  // in the order they happened; every Press is a tap
    std::vector<WheelEvent> wheel;
    std::vector<Key> pressed;   // keys that went down this frame
    std::vector<Key> released;  // keys that went up this frame
    std::vector<LifeEvent> life;  // the app's life cycle, in the order it came
    bool quit = false;            // the window was closed or the app asked to stop

    void Clear() {
        dtTicks = 0;
        pointer.clear();
        wheel.clear();
        pressed.clear();
        released.clear();
        life.clear();
        quit = false;
    }
};

// Sound output: one voice per audio source, each with its own volume, so tracks can cross-fade.
// Clips are named like pictures, a file under assets/ without extension ("Audio/Bgm/Battle").
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    // Loads (and renders) a clip ahead of its first play, so playing it later does not stall.
    virtual void Preload(std::string_view clip) = 0;
    // Plays `clip` on `voice` from its start, replacing whatever the voice played.
    virtual void Play(int voice, std::string_view clip, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    // volume is 0..1.
    virtual void SetVolume(int voice, float volume) = 0;
    // Whether the voice is still sounding (a clip without loop ends by itself). A device that
    // cannot tell reports true until Stop.
    virtual bool IsPlaying(int voice) const {
        (void)voice;
        return true;
    }
};

// As PictureCovers it tells the culler which pictures hide what lies under them.
class Backend : public PictureCovers {
public:
    virtual ~Backend() = default;
    // The size of the game's area in window pixels (portrait; letterboxed inside the window).
    virtual Vec2 ScreenSize() const = 0;
    // Gathers the input of this frame and its step of game time (see "Time" in Engine.hpp).
    virtual void BeginFrame(FrameInput& input) = 0;
    // Shows the frame. The draw list is only read during the call.
    virtual void Present(const DrawList& frame) = 0;
    // Whether Present reads the draw list at all; when not, the engine does not build it and
    // presents an empty one (a headless run that nobody inspects).
    virtual bool WantsDrawList() const { return true; }
    virtual AudioDevice& Audio() = 0;
    // Saves what the last Present showed as a PNG. Returns false where there are no pixels.
    virtual bool SaveScreenshot(const std::string& path) {
        (void)path;
        return false;
    }
    // Asks the next Present to save its picture as a PNG at `path` (read back before the frame
    // is shown, which is when a GPU still has it). Backends without pixels ignore it.
    virtual void CaptureNextPresent(const std::string& path) { (void)path; }
};

}  // namespace rr
