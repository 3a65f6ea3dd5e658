#pragma once

// A game on the headless backend for tests: register or build a scene, run it for some seconds
// of game time, tap its buttons, and look at its components, its draw list and its audio log.
//
//   TestGame game;
//   game.AddScene("menu", [](Scene& s) { ... });
//   game.Start("menu");                       // builds it and runs its first frame
//   game.TapButton(game.Get<Button>("Play"));  // taps the button and runs a frame
//   game.Advance(1.5f);                         // 90 frames of 1/60 s
//   game.Drag({540, 1500}, {540, 900}, 0.25f);  // drags a list up over 15 frames
//   EXPECT_TRUE(game.ShowsText("ようこそ"));

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TypeName.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace rr::headless {

class TestGame {
public:
    explicit TestGame(Vec2 screen = {1080.0f, 1920.0f}, float dt = 1.0f / 60.0f);

    HeadlessBackend& backend() { return backend_; }
    Engine& engine() { return engine_; }
    const Engine& engine() const { return engine_; }
    // The current scene; throws std::logic_error when none is loaded yet.
    Scene& scene() const;
    double time() const { return engine_.time(); }

    TestGame& AddScene(std::string name, SceneBuilder builder);
    // Loads the scene and runs one frame: afterwards it is built, awake and started.
    void Start(std::string_view sceneName);
    // Registers `builder` under `sceneName` and starts it.
    void Start(std::string_view sceneName, SceneBuilder builder);

    void Step(int frames = 1);
    // Runs whole frames until at least `seconds` more game time has passed.
    void Advance(float seconds);
    // Runs frames until `done` holds (tested after each frame); false if `maxSeconds` passed
    // first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);

    // Taps, then runs one frame so the tap is handled.
    void Tap(Vec2 windowPixel);
    void TapButton(const Button& button);
    // The scripted finger's steps (see HeadlessBackend, whose preconditions hold), each followed
    // by one frame so that it is handled.
    void Press(Vec2 windowPixel);
    void MoveTo(Vec2 windowPixel);
    void Release(Vec2 windowPixel);
    // Presses at `from`, moves in a straight line at an even speed and releases at `to`
    // `seconds` later: the press has a frame, each later frame moves the finger on, and the
    // release comes with the frame that reaches `to` (at least one frame after the press).
    // Preconditions: the finger is up and seconds >= 0 (else std::logic_error or
    // std::invalid_argument).
    void Drag(Vec2 from, Vec2 to, float seconds);
    // Turns the mouse wheel over the point and runs one frame.
    void Wheel(Vec2 windowPixel, float steps);
    void PressKey(Key key);  // down on the next frame, up on the one after

    // The first active component of type T; throws naming the type when there is none.
    template <class T>
    T& Find() const {
        if (T* t = scene().FindObjectOfType<T>())
            return *t;
        throw std::logic_error("No active " + TypeName(typeid(T)) + " in scene \"" +
                               scene().name() + "\"");
    }
    // The first object with this name, shown or hidden (in creation order); throws naming it
    // when there is none.
    GameObject& Object(std::string_view name) const;
    // The component of type T on the named object; throws when either is missing.
    template <class T>
    T& Get(std::string_view objectName) const {
        GameObject& o = Object(objectName);
        if (T* t = o.GetComponent<T>())
            return *t;
        throw std::logic_error("Object \"" + std::string(objectName) + "\" has no " +
                               TypeName(typeid(T)));
    }

    const DrawList& frame() const { return backend_.lastFrame(); }
    // The plain texts of the last frame's labels that are not fully transparent, back to front.
    std::vector<std::string> VisibleTexts() const;
    // Whether a visible label of the last frame contains `fragment` (markup stripped).
    bool ShowsText(std::string_view fragment) const;
    const std::vector<AudioEvent>& audioLog() const { return backend_.audio().log(); }

private:
    HeadlessBackend backend_;
    Engine engine_;
};

}  // namespace rr::headless
