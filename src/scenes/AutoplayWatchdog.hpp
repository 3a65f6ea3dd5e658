#pragma once

// Stops an --autoplay run that has got stuck. A screen that offers nothing to tap and moves on
// to no other scene for StuckSeconds of game time is a fault, not a wait: every scene of the
// game either takes taps (menus, fights, the review prompt, the stories' buttons that hurry
// their lines) or leaves by itself sooner (the title, the results, the credits). "Something to
// do" is a tap by either bot, a change of scene, or a button a finger could tap on the screen
// (looked for a few times a second); a screen that only animates is caught.

#include <cstdint>
#include <string>

namespace rr {

class Engine;

class AutoplayWatchdog {
public:
    static constexpr double StuckSeconds = 60.0;

    // Call once after every frame with the game time of the bots' latest tap (negative before
    // the first). Returns false, once, when the run is stuck; Problem() then says where.
    bool Observe(const Engine& engine, double lastTapAt);
    const std::string& Problem() const { return problem_; }
    // The longest stretch seen without a tap or a scene change, in game seconds.
    double LongestIdle() const { return longestIdle_; }

private:
    std::uint64_t sceneLoads_ = 0;  // Engine::sceneLoads when last seen
    std::uint64_t nextLook_ = 0;
    double since_ = 0.0;
    double longestIdle_ = 0.0;
    bool fired_ = false;
    std::string problem_;
};

}  // namespace rr
