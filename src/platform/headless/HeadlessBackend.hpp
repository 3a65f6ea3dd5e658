#pragma once

// The deterministic backend: no window, a fixed time step, input a test scripts ahead of the
// frame it arrives in, the last frame's DrawList kept (texts copied) and an audio log.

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
    AudioDevice& Audio() override { return audio_; }
    HeadlessAudioDevice& audio() { return audio_; }
    const HeadlessAudioDevice& audio() const { return audio_; }

    // The step of every frame, in seconds.
    float fixedDt() const { return dt_; }
    // The next frame alone lasts `seconds` (a long frame, or 0 for a paused one).
    void SetNextFrameDt(float seconds);

    // Input for the next frame. Taps are in window pixels (origin top-left, y down).
    void Tap(Vec2 windowPixel) { input_.taps.push_back(windowPixel); }
    // Taps the centre of the button's rectangle as it is laid out now.
    void TapButton(const Button& button);
    void KeyDown(Key key) { input_.pressed.push_back(key); }
    void KeyUp(Key key) { input_.released.push_back(key); }
    void RequestQuit() { input_.quit = true; }

    // Game time: the sum of the dt handed out so far.
    double time() const { return time_; }
    long long framesPresented() const { return presented_; }
    // What the last Present showed; its texts point into storage of this backend.
    const DrawList& lastFrame() const { return last_; }

private:
    Vec2 screen_;
    float dt_;
    float nextDt_ = -1.0f;
    double time_ = 0.0;
    long long presented_ = 0;
    FrameInput input_;
    DrawList last_;
    std::vector<std::string> texts_;
    HeadlessAudioDevice audio_;
};

}  // namespace rr::headless
