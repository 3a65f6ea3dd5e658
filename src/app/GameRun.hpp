#pragma once

// One run of the game: the backend the command line asks for, the engine with every scene
// registered, the services, and what the frame loop keeps between frames (screenshots due,
// frame statistics, the autoplay bot, the web page's bridge). Frame() is one frame, so the loop
// is a plain loop on the desktop and the browser's frame callback on the web.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/DesktopServices.hpp"
#include "app/FrameStats.hpp"
#include "app/RunRecord.hpp"
#include "platform/engine/Engine.hpp"
#include "scenes/AutoplayBot.hpp"
#include "scenes/AutoplayWatchdog.hpp"
#include "scenes/MenuBot.hpp"

namespace rr {

class Backend;
class RecordingBackend;
class ReplayBackend;
class WebBridge;

namespace sdl {
class SdlBackend;
}

// An error that reached the frame loop, already written to the trace (as the run's last line,
// before the rolling record and the trace were kept aside): the caller only reports it.
class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
    // One frame. Returns false when the run is over. An error that reaches it is thrown on as
    // a RunError.
    bool Frame();
    // After the last frame: what was missed, the statistics, and the exit status.
    int Finish();

    bool HasWindow() const { return window_ != nullptr; }
    // Seconds of game time played so far.
    double GameTime() const { return engine_.time(); }
    // The current scene's name, or "" before the first.
    // Why the screenshot `file` is not a whole PNG on disk; empty when it is.
    static std::string CheckPicture(const std::string& file);
    std::string SceneName() const;
    // The session's rolling record in the data folder, or "" when none is kept.
    std::string SessionRecordPath() const;

    // The rolling record's file in the data folder, and the previous session's beside it.
    static constexpr const char* kSessionRecord = "session.rrrec";
    static constexpr const char* kPreviousSessionRecord = "session.previous.rrrec";
    // The rolling record stops growing here (the end mark says so). A headless or fixed-step
    // run adds only its input; a window's varying frame steps add some 7 bytes a frame.
    static constexpr std::size_t kSessionRecordBound = 4u << 20;
    // The records kept after errors (kept/ in the data folder): the newest this many.
    static constexpr std::size_t kKeptErrors = 8;

private:
    // What the run is built from: the command line with its assets found and, for a replay,
    // the record with the options and seed it holds.
    struct Prepared {
        CommandLine options;
        std::unique_ptr<RecordReader> replay;
        std::uint64_t seed = 0;
    };
    explicit GameRun(Prepared prepared);
    static Prepared Prepare(const CommandLine& options);
    // --record and the rolling record: their headers hold the data folder as it is now.
    void StartRecords();
    // Finishes the records, saying how the run ended.
    void FinishRecords(const std::string& why);
    // After an error: the rolling record (and the trace) kept aside, and where said.
    void KeepSessionRecord(const std::string& why);

    // --scene-shots: the file to save this frame as, or empty.
    std::string TakeSceneShots();
    std::unique_ptr<Backend> MakeBackend();
    static std::unique_ptr<Backend> MakeBareBackend(const CommandLine& options,
                                                    sdl::SdlBackend*& window);

    std::unique_ptr<RecordReader> replay_;  // --replay: the record played back
    CommandLine options_;
    std::uint64_t randomSeed_;  // the random source's, which a record keeps
    sdl::SdlBackend* window_ = nullptr;  // set by MakeBackend, before backend_ is
    RecordingBackend* recording_ = nullptr;  // the backend, when the run is recorded
    ReplayBackend* replaying_ = nullptr;     // the backend, when it replays
    std::unique_ptr<Backend> backend_;
    Engine engine_;
    DesktopServices services_;
    std::unique_ptr<RecordWriter> record_;   // --record
    std::unique_ptr<RecordWriter> session_;  // the rolling record
    std::string endWhy_;                     // how the run ended, for the records
    bool kept_ = false;                      // the rolling record was kept aside once
    std::string scene_;
    FrameStats stats_;
    std::vector<ScreenshotRequest> shots_;
    int failures_ = 0;
    bool first_ = true;
    double lastCpuMs_ = 0.0;  // the thread's CPU clock at the end of the last frame (--stats)
    double lastProcessMs_ = 0.0;  // and the process's
    double coveredFrom_ = -1.0;   // the window's covered pixels when counting began
    double screensFrom_ = 0.0;
    // --stats: the longest frame among those that changed the scene and the ones after them.
    std::uint64_t statsSceneLoads_ = 0;  // Engine::sceneLoads when last measured
    bool afterChange_ = false;
    double sceneChangeMaxMs_ = 0.0;
    double sceneChangeMaxWallMs_ = 0.0;  // the same frames' wall time (other threads compete)
    // The same by the scene changed to, in the order first reached.
    std::vector<std::pair<std::string, double>> sceneChangeMs_;
    std::vector<std::pair<std::string, double>> sceneChangeWallMs_;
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
