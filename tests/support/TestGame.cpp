#include "support/TestGame.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/text/RichText.hpp"

namespace rr::headless {

TestGame::TestGame(Vec2 screen, float dt) : backend_(screen, dt), engine_(backend_) {}

Scene& TestGame::scene() const {
    Scene* s = engine_.currentScene();
    if (!s)
        throw std::logic_error("TestGame: no scene is loaded (call Start first)");
    return *s;
}

TestGame& TestGame::AddScene(std::string name, SceneBuilder builder) {
    engine_.RegisterScene(std::move(name), std::move(builder));
    return *this;
}

void TestGame::Start(std::string_view sceneName) {
    engine_.LoadScene(sceneName);
    if (engine_.currentScene())
        Step();  // the load happens at the end of this frame
    Step();
}

void TestGame::Start(std::string_view sceneName, SceneBuilder builder) {
    AddScene(std::string(sceneName), std::move(builder));
    Start(sceneName);
}

void TestGame::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_.Step();
}

void TestGame::Advance(float seconds) {
    const Ticks end = engine_.ticks() + FrameClock::ToTicks(static_cast<double>(seconds));
    while (engine_.ticks() < end)
        engine_.Step();
}

bool TestGame::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const Ticks end = engine_.ticks() + FrameClock::ToTicks(static_cast<double>(maxSeconds));
    while (engine_.ticks() < end) {
        engine_.Step();
        if (done())
            return true;
    }
    return false;
}

void TestGame::Tap(Vec2 windowPixel) {
    backend_.Tap(windowPixel);
    Step();
}

void TestGame::TapButton(const Button& button) {
    backend_.TapButton(button);
    Step();
}

void TestGame::Press(Vec2 p) {
    backend_.Press(p);
    Step();
}

void TestGame::MoveTo(Vec2 p) {
    backend_.MoveTo(p);
    Step();
}

void TestGame::Release(Vec2 p) {
    backend_.Release(p);
    Step();
}

void TestGame::Drag(Vec2 from, Vec2 to, float seconds) {
    if (!(seconds >= 0.0f)) {
        throw std::invalid_argument("TestGame::Drag: seconds must be 0 or more, not " +
                                    std::to_string(seconds));
    }
    Press(from);
    const float dt = backend_.fixedDt();
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-3f)));
    for (int k = 1; k < frames; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(frames);
        MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    Release(to);
}

void TestGame::Wheel(Vec2 p, float steps) {
    backend_.Wheel(p, steps);
    Step();
}

void TestGame::PressKey(Key key) {
    backend_.KeyDown(key);
    Step();
    backend_.KeyUp(key);
    Step();
}

GameObject& TestGame::Object(std::string_view name) const {
    if (GameObject* o = scene().Find(name, true))
        return *o;
    throw std::logic_error("No object \"" + std::string(name) + "\" in scene \"" + scene().name() +
                           "\"");
}

std::vector<std::string> TestGame::VisibleTexts() const {
    std::vector<std::string> texts;
    for (const UiDraw& d : frame().ui) {
        if (d.kind == UiDrawKind::Text && d.color.a > 0.0f)
            texts.push_back(RichText::Strip(d.text));
    }
    return texts;
}

bool TestGame::ShowsText(std::string_view fragment) const {
    for (const std::string& t : VisibleTexts()) {
        if (t.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace rr::headless
