#pragma once

// The deterministic backend: no window, a fixed time step (a whole number of ticks: a step
// given in seconds is rounded to the nearest), input a test scripts ahead of the frame it
// arrives in, the last frame's DrawList kept (texts copied) and an audio log.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Backend.hpp"
#include "platform/headless/HeadlessAudioDevice.hpp"

namespace rr {
class Button;
}

namespace rr::headless {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vec2 screen = {1080.0f, 1920.0f}, float dt = 1.0f / 60.0f);

    Vec2 ScreenSize() const override { return screen_; }
    void SetScreenSize(Vec2 screen) { screen_ = screen; }
    void BeginFrame(FrameInput& input) override;
    void Present(const DrawList& frame) override;
    bool WantsDrawList() const override { return keepDrawList_; }
    // Whether frames are drawn into a list that lastFrame keeps (tests look at it). A run that
    // nobody inspects turns it off: building and copying the list is most of a headless frame.
    void SetKeepDrawList(bool keep) { keepDrawList_ = keep; }
    AudioDevice& Audio() override { return audio_; }
    HeadlessAudioDevice& audio() { return audio_; }
    const HeadlessAudioDevice& audio() const { return audio_; }

    // The step of every frame, in seconds and in ticks.
    float fixedDt() const { return static_cast<float>(FrameClock::ToSeconds(dt_)); }
    Ticks fixedTicks() const { return dt_; }
    // The next frame alone lasts `seconds` (a long frame, or 0 for a paused one).
    void SetNextFrameDt(float seconds);
    void SetNextFrameTicks(Ticks ticks) { nextDt_ = ticks < 0 ? 0 : ticks; }

    // Input for the next frame, in the order the calls are made. Points are window pixels
    // (origin top-left, y down).
    //
    // A press and a release at the same point in one frame, by a pointer of its own (so it can
    // come while the scripted finger is held). Outside scroll views it clicks on the press.
    void Tap(Vec2 windowPixel);
    // Taps the centre of the button's rectangle as it is laid out now.
    void TapButton(const Button& button);
    // The scripted finger goes down. Precondition: it is up (else std::logic_error).
    void Press(Vec2 windowPixel);
    // The scripted finger moves to the point. Precondition: it is down (else std::logic_error).
    void MoveTo(Vec2 windowPixel);
    // The scripted finger goes up at the point. Precondition: it is down (else
    // std::logic_error).
    void Release(Vec2 windowPixel);
    // The scripted finger is taken away without a release (the window lost focus).
    // Precondition: it is down (else std::logic_error).
    void CancelPress();
    // Whether the scripted finger is down.
    bool pressed() const { return fingerDown_; }
    // The mouse wheel turns `steps` notches (positive away from the user) over the point.
    void Wheel(Vec2 windowPixel, float steps) { input_.wheel.push_back({windowPixel, steps}); }
    void KeyDown(Key key) { input_.pressed.push_back(key); }
    void KeyUp(Key key) { input_.released.push_back(key); }
    void RequestQuit() { input_.quit = true; }

    // Game time: the steps handed out so far.
    double time() const { return FrameClock::ToSeconds(ticks_); }
    long long framesPresented() const { return presented_; }
    // What the last Present showed; its texts point into storage of this backend. Empty while
    // the draw list is not kept.
    const DrawList& lastFrame() const { return last_; }

private:
    static constexpr std::int64_t kFinger = 0;
    void RequireFingerDown(const char* what) const;

    Vec2 screen_;
    Ticks dt_;
    Ticks nextDt_ = -1;
    Ticks ticks_ = 0;
    long long presented_ = 0;
    FrameInput input_;
    bool fingerDown_ = false;
    Vec2 fingerAt_;
    std::int64_t nextTapPointer_ = kFinger + 1;
    bool keepDrawList_ = true;
    DrawList last_;
    std::vector<std::string> texts_;
    HeadlessAudioDevice audio_;
};

}  // namespace rr::headless
