#pragma once

// The frame loop: owns the scene registry, the current scene, game time and input, and drives a
// Backend. Step() runs exactly one frame, so a browser callback can drive it; Run() loops.
// Declared here, below the scenes and widgets that reach it; the loop itself, which drives them
// all, is platform/loop/Engine.cpp.
//
// One frame, in this order:
//   1. the backend gathers input and the frame's step; game time advances by it (see "Time")
//   2. Start of components that have not started yet (and are active)
//   3. input: each press goes to the topmost widget that takes it, in order with the moves and
//      releases (button listeners run here: on the press, or for a row of a scroll view on the
//      release of a press that did not drag); wheel turns scroll the view under the mouse; then
//      the keys move the focus and press buttons (FocusNavigator)
//   4. Update(dt) of every active, enabled component, in creation order
//   5. routines whose waits have ended resume
//   6. tweens advance
//   7. delayed stream values and timers are delivered
//   8. routines waiting for the end of the frame resume
//   9. objects destroyed during the frame go
//  10. the frame is drawn (DrawList) and presented
//  11. a pending scene load happens: the old scene and all it owns are destroyed, the new one is
//      built and its components awake; they start on the next frame.
// Steps 2 and 4 to 9 run first for the persistent scene, when there is one (persistentScene()).
//
// Time. Game time is a count of ticks (FrameClock, 36000 a second) that the backend's step
// advances once per frame (step 1); seconds are derived from the count and never summed, so
// sixty frames of 1/60 s, or fifty of 1/50 s, are exactly one second. A duration in seconds is
// rounded to the nearest tick when it starts. Every timed thing (Wait, a tween's delay and
// duration, the Delay and Timer of streams, a timer a component counts from deltaTicks())
// follows one rule:
//   - It counts from the time of the frame it is started in; but when it is started by
//     something that fell due earlier than that frame's time (a Wait that ended, a tween that
//     completed, a delayed value delivered, or whatever these started in turn), it counts from
//     the moment that fell due. So waits and tweens in a row keep their summed length, and the
//     overshoot of the frames does not add up.
//   - It ends in the first frame whose time is at or after its start plus its length: a Wait
//     resumes in that frame's routine step (5), and never in the frame it began (Wait(0) takes
//     one frame); a tween reaches its end value and completes in that frame's tween step (6),
//     and a routine awaiting it continues right there; a delayed value or timer arrives in
//     that frame's stream step (7). A tween started before the tween step of its frame shows
//     its start value in that step, none of its time having run yet.
//   - A routine awaiting another (co_await OtherRoutine(), co_await handle) continues at the
//     moment the awaited one ends, in the same step of the same frame, and counts on from the
//     moment the awaited one counted from. (One that is stopped, not ended, releases those
//     awaiting its handle in the next routine step.)
//   - A long frame is not split into short ones: whatever fell due within it happens in it, in
//     the order of the steps, each counting what it starts from the moment it fell due, so a
//     sequence catches up over the next frames instead of slipping. (The SDL backend counts
//     at most a tenth of a second for one frame, and nothing while the app is paused.)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Backend.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/engine/Input.hpp"

namespace rr {

class ComponentTypes;
class FocusNavigator;
class PointerRouter;
class Scene;
class SceneRenderer;

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // A scene built in code. Every other scene is its file: a name with no builder loads
    // "Scenes/<name>" when the asset catalogue has it, so a new scene file needs no C++.
    void RegisterScene(std::string name, SceneBuilder builder);
    // Whether `name` has a builder or a scene file.
    bool HasScene(std::string_view name) const;
    // Replaces the current scene at the end of this frame (at the start of the first frame when
    // there is none yet). The last request of a frame wins. Throws std::invalid_argument naming
    // the scene when it has neither a builder nor a scene file.
    void LoadScene(std::string_view name);
    Scene* currentScene() const { return scene_.get(); }
    // How many scenes have been loaded, a reload of the current one included: a watcher that
    // keeps the last count it saw knows when the scene changed.
    std::uint64_t sceneLoads() const { return sceneLoads_; }
    // A scene beside the current one that no load replaces, made on first use: an object that
    // has to outlive scene changes (the back-key handler) is made here. Each frame, before the
    // current scene, its components start and update and its routines, tweens and streams
    // advance; it draws nothing and takes no taps. It goes when the engine goes.
    Scene& persistentScene();

    // Runs one frame. Returns false once the game should stop (Quit, or the window closed).
    bool Step();
    // Runs frames until Step returns false.
    void Run();
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Game time of this frame in ticks, and in seconds derived from them.
    Ticks ticks() const { return ticks_; }
    double time() const { return FrameClock::ToSeconds(ticks_); }
    // This frame's step, in ticks and in seconds.
    Ticks deltaTicks() const { return deltaTicks_; }
    float deltaTime() const { return deltaTime_; }
    std::uint64_t frameCount() const { return frame_; }
    const Input& input() const { return input_; }
    // The component types scene files may name: the engine's own from the start; the program's
    // shell adds the game's once, before the first scene loads.
    ComponentTypes& componentTypes() { return *componentTypes_; }
    Backend& backend() const { return *backend_; }
    Vec2 screenSize() const;
    // What the last frame drew.
    const DrawList& drawList() const { return drawList_; }
    SceneRenderer& renderer() { return *renderer_; }
    // The key and gamepad focus over the current scene.
    FocusNavigator& focus() { return *focus_; }
    const FocusNavigator& focus() const { return *focus_; }

private:
    void DoLoad();

    Backend* backend_;
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    bool hasPending_ = false;
    bool quit_ = false;
    Ticks ticks_ = 0;
    Ticks deltaTicks_ = 0;
    float deltaTime_ = 0.0f;
    std::uint64_t frame_ = 0;
    std::uint64_t sceneLoads_ = 0;
    FrameInput frameInput_;
    Input input_;
    // Behind a pointer, so that this header needs nothing of the scene files.
    std::unique_ptr<ComponentTypes> componentTypes_;
    DrawList drawList_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<PointerRouter> pointers_;
    std::unique_ptr<FocusNavigator> focus_;
};

}  // namespace rr
