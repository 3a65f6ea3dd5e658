/*
 * Measures how long an automatic run has gone without progress and reports when that reaches the
 * limit. Observe moves since_ forward for a scene load, a tap or a tappable button, then compares
 * what is left with StuckSeconds. It keeps its state between calls, so one instance has to follow
 * the whole run.
 */
#include "scenes/AutoplayWatchdog.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/MenuBot.hpp"

namespace rr {

namespace {

// How often the screen is searched for a button, in frames: a search looks at every component.
constexpr std::uint64_t LookFrames = 15;

bool OffersATap(const Scene& scene) {
    for (const Button* button : scene.FindObjectsOfType<Button>()) {
        if (MenuBot::Tappable(*button))
            return true;
    }
    return false;
}

}  // namespace

bool AutoplayWatchdog::Observe(const Engine& engine, double lastTapAt) {
    const double now = engine.time();
    const Scene* scene = engine.currentScene();
    if (engine.sceneLoads() != sceneLoads_) {
        sceneLoads_ = engine.sceneLoads();
        since_ = now;
    }
    // A negative lastTapAt loses to since_ and changes nothing.
    since_ = std::max(since_, lastTapAt);
    if (scene && engine.frameCount() >= nextLook_) {
        nextLook_ = engine.frameCount() + LookFrames;
        if (OffersATap(*scene))
            since_ = now;
    }
    const double idle = now - since_;
    longestIdle_ = std::max(longestIdle_, idle);
    // With since_ at 12.0 this fires from 72.0 on; fired_ makes later calls return true.
    if (fired_ || idle < StuckSeconds)
        return true;
    fired_ = true;
    char text[160];
    std::snprintf(text, sizeof text,
                  "autoplay: stuck in scene \"%s\": nothing to tap and no scene change for %.0f s "
                  "(since %.1f s)",
                  scene != nullptr ? scene->name().c_str() : "", StuckSeconds, since_);
    problem_ = text;
    return false;
}

}  // namespace rr
