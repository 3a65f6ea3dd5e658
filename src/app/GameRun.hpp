#pragma once

// One run of the game: the backend the command line asks for, the engine with every scene
// registered, the services, and what the frame loop keeps between frames (screenshots due,
// frame statistics, the autoplay bot, the web page's bridge). Frame() is one frame, so the loop
// is a plain loop on the desktop and the browser's frame callback on the web.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/DesktopServices.hpp"
#include "app/FrameStats.hpp"
#include "platform/engine/Engine.hpp"
#include "scenes/AutoplayBot.hpp"
#include "scenes/AutoplayWatchdog.hpp"
#include "scenes/MenuBot.hpp"

namespace rr {

class Backend;
class WebBridge;

namespace sdl {
class SdlBackend;
}

class GameRun {
public:
    // Finds the assets, opens the window (unless headless) and the services. Throws
    // std::runtime_error when any of them cannot be had.
    explicit GameRun(const CommandLine& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Loads the first scene; false (and a message) when there is no such scene, or a tour of
    // the scenes is asked for without a window.
    bool Begin();
    // One frame. Returns false when the run is over.
    bool Frame();
    // After the last frame: what was missed, the statistics, and the exit status.
    int Finish();

    bool HasWindow() const { return window_ != nullptr; }
    // Seconds of game time played so far.
    double GameTime() const { return engine_.time(); }
    // The current scene's name, or "" before the first.
    std::string SceneName() const;

private:
    // --scene-shots: the file to save this frame as, or empty.
    std::string TakeSceneShots();
    static std::unique_ptr<Backend> MakeBackend(const CommandLine& options,
                                                sdl::SdlBackend*& window);

    CommandLine options_;
    sdl::SdlBackend* window_ = nullptr;  // set by MakeBackend, before backend_ is
    std::unique_ptr<Backend> backend_;
    Engine engine_;
    DesktopServices services_;
    std::string scene_;
    FrameStats stats_;
    std::vector<ScreenshotRequest> shots_;
    int failures_ = 0;
    bool first_ = true;
    double lastCpuMs_ = 0.0;  // the thread's CPU clock at the end of the last frame (--stats)
    // --stats: the longest frame among those that changed the scene and the ones after them.
    std::uint64_t statsSceneLoads_ = 0;  // Engine::sceneLoads when last measured
    bool afterChange_ = false;
    double sceneChangeMaxMs_ = 0.0;
    // The same by the scene changed to, in the order first reached.
    std::vector<std::pair<std::string, double>> sceneChangeMs_;
    // --scene-shots: the scene load last seen, how many shots were taken, when the next is due.
    std::uint64_t tourSceneLoads_ = 0;
    int tourShots_ = 0;
    double tourNextAt_ = 0.0;
    AutoplayBot bot_;
    MenuBot menuBot_;
    AutoplayWatchdog watchdog_;
    bool endingSeen_ = false;  // --until-ending
#ifdef __EMSCRIPTEN__
    std::unique_ptr<WebBridge> web_;
#endif
};

}  // namespace rr
