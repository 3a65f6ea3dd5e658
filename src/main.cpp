// Rebirth Road: picks a backend, registers the scenes and runs the frame loop.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/sdl/CommandLine.hpp"
#include "platform/sdl/DesktopServices.hpp"
#include "platform/sdl/FrameStats.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "scenes/AutoplayBot.hpp"
#include "scenes/DebugScenes.hpp"
#include "scenes/DevSceneManager.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/services/PreferenceStore.hpp"
#endif

namespace {

// The scene a plain start shows, until the launch scene takes over.
constexpr const char* kDefaultScene = "dev";

#ifdef __EMSCRIPTEN__
// What the page sees of the game (window.rrGame.state), and the dev scene's count kept in the
// preference store so that a reload can show the save was found again.
class WebBridge {
public:
    explicit WebBridge(rr::PreferenceStore& store) : store_(store) {
        saved_ = store_.GetString(kHitsKey).value_or("");
    }
    // After each frame: stores a changed count and tells the page.
    void AfterFrame(const rr::Engine& engine) {
        int hits = -1;
        if (engine.currentScene() != nullptr) {
            if (auto* dev = engine.currentScene()->FindObjectOfType<rr::DevSceneManager>())
                hits = dev->hits();
        }
        if (hits == shownHits_)
            return;
        shownHits_ = hits;
        if (hits > 0) {
            store_.SetString(kHitsKey, std::to_string(hits));
            store_.Save();
        }
        std::string json = "{\"hits\":" + std::to_string(hits) + ",\"savedHits\":" +
                           (saved_.empty() ? std::string("null") : "\"" + saved_ + "\"") + "}";
        EM_ASM(
            {
                if (window.rrGame)
                    window.rrGame.onState(UTF8ToString($0));
            },
            json.c_str());
    }

private:
    static constexpr const char* kHitsKey = "DevHits";
    rr::PreferenceStore& store_;
    std::string saved_;  // the count a previous visit stored, as read at start
    int shownHits_ = -2;
};
#endif

// One run of the game: the backend, the engine and what the frame loop keeps between frames.
// Frame() is one frame, so the loop is a plain loop on the desktop and the browser's frame
// callback on the web.
class GameRun {
public:
    explicit GameRun(const rr::sdl::CommandLine& options)
        : options_(options),
          backend_(MakeBackend(options, window_)),
          engine_(*backend_),
          services_(engine_, options_) {
        // Other code reads the command line (ads mode, autoplay) as a service.
        engine_.services().Set<rr::sdl::CommandLine>(&options_);
        rr::DevSceneManager::Register(engine_);
        rr::DebugScenes::Register(engine_);
        scene_ = options.scene.empty() ? kDefaultScene : options.scene;
        shots_ = options.screenshots;
#ifdef __EMSCRIPTEN__
        web_ = std::make_unique<WebBridge>(services_.preferences());
#endif
    }

    // Loads the first scene; false (and a message) when there is no such scene.
    bool Begin() {
        if (!engine_.HasScene(scene_)) {
            std::fprintf(stderr, "rebirth-road: unknown scene \"%s\"\n", scene_.c_str());
            return false;
        }
        engine_.LoadScene(scene_);
        return true;
    }

    // One frame. Returns false when the run is over.
    bool Frame() {
        std::string shot;
        for (auto it = shots_.begin(); it != shots_.end(); ++it) {
            if (engine_.time() >= static_cast<double>(it->time)) {
                shot = it->file;
                shots_.erase(it);
                break;
            }
        }
        if (!shot.empty())
            backend_->CaptureNextPresent(shot);
        const double cpu0 = rr::sdl::FrameStats::ThreadCpuMs();
        const bool go = engine_.Step();
        if (options_.autoplay)
            bot_.AfterFrame(engine_);
        const double cpu1 = rr::sdl::FrameStats::ThreadCpuMs();
        stats_.FirstPresent();
        if (first_) {
            first_ = false;
            if (options_.autoplay && engine_.currentScene() != nullptr) {
                if (auto* dev = engine_.currentScene()->FindObjectOfType<rr::DevSceneManager>()) {
                    dev->autoplay = true;
                }
            }
        }
        if (shot.empty()) {
            stats_.AddFrame(cpu1 - cpu0);  // saving a PNG is not a frame's work
        } else if (window_ == nullptr) {
            std::fprintf(stderr, "rebirth-road: no pixels to save for %s (headless)\n",
                         shot.c_str());
            ++failures_;
        } else if (!window_->LastCaptureError().empty()) {
            std::fprintf(stderr, "rebirth-road: %s\n", window_->LastCaptureError().c_str());
            ++failures_;
        }
#ifdef __EMSCRIPTEN__
        web_->AfterFrame(engine_);
#endif
        if (!go)
            return false;
        return options_.seconds < 0.0f || engine_.time() < static_cast<double>(options_.seconds);
    }

    // After the last frame: what was missed, the statistics, and the exit status.
    int Finish() {
        for (const auto& missed : shots_) {
            std::fprintf(stderr, "rebirth-road: the run ended before %.2f s, %s not saved\n",
                         static_cast<double>(missed.time), missed.file.c_str());
            ++failures_;
        }
        if (options_.stats) {
            if (window_ != nullptr)
                std::printf("renderer=%s\n", window_->RendererName().c_str());
            stats_.Print(stdout);
        }
        return failures_ == 0 ? 0 : 1;
    }

    bool HasWindow() const {
        return window_ != nullptr;
    }

private:
    static std::unique_ptr<rr::Backend> MakeBackend(const rr::sdl::CommandLine& options,
                                                    rr::sdl::SdlBackend*& window) {
        if (options.headless)
            return std::make_unique<rr::headless::HeadlessBackend>(rr::Vec2{540.0f, 960.0f});
        rr::sdl::SdlBackendOptions sdl;
        sdl.assetsDir = RR_ASSETS_DIR;
        sdl.fontFile = options.font;
        auto real = std::make_unique<rr::sdl::SdlBackend>(sdl);
        window = real.get();
        return real;
    }

    rr::sdl::CommandLine options_;
    rr::sdl::SdlBackend* window_ = nullptr;  // set by MakeBackend, before backend_ is
    std::unique_ptr<rr::Backend> backend_;
    rr::Engine engine_;
    rr::sdl::DesktopServices services_;
    std::string scene_;
    rr::sdl::FrameStats stats_;
    std::vector<rr::sdl::ScreenshotRequest> shots_;
    int failures_ = 0;
    bool first_ = true;
    rr::AutoplayBot bot_;
#ifdef __EMSCRIPTEN__
    std::unique_ptr<WebBridge> web_;
#endif
};

int Run(const rr::sdl::CommandLine& options) {
#ifdef __EMSCRIPTEN__
    // The browser calls one frame per display refresh and paces them itself. main() does not
    // return here: the run lives on the heap (nothing on this stack survives) until the page
    // closes, or the run ends and the page is told its status.
    auto* run = new GameRun(options);
    if (!run->Begin())
        return 2;
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* running = static_cast<GameRun*>(arg);
            if (!running->Frame()) {
                emscripten_cancel_main_loop();
                emscripten_force_exit(running->Finish());
            }
        },
        run, 0, true);
    return 0;
#else
    GameRun run(options);
    if (!run.Begin())
        return 2;
    for (;;) {
        const double frameStart = run.HasWindow() ? rr::sdl::Seconds() : 0.0;
        if (!run.Frame())
            break;
        // A renderer may claim vsync it does not have (the dummy driver does): pace either way.
        if (run.HasWindow())
            rr::sdl::PaceFrame(frameStart);
    }
    return run.Finish();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    rr::sdl::CommandLine options;
    try {
        options = rr::sdl::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "rebirth-road: %s\n%s", e.what(), rr::sdl::CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", rr::sdl::CommandLine::Usage());
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rebirth-road: %s\n", e.what());
        return 1;
    }
}
