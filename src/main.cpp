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
#include "platform/sdl/FrameStats.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "scenes/DevSceneManager.hpp"

namespace {

// The scene a plain start shows, until the launch scene takes over.
constexpr const char* kDefaultScene = "dev";

int Run(const rr::sdl::CommandLine& options) {
    std::unique_ptr<rr::Backend> backend;
    rr::sdl::SdlBackend* window = nullptr;
    if (options.headless) {
        backend = std::make_unique<rr::headless::HeadlessBackend>(rr::Vec2{540.0f, 960.0f});
    } else {
        rr::sdl::SdlBackendOptions sdl;
        sdl.assetsDir = RR_ASSETS_DIR;
        sdl.fontFile = options.font;
        auto real = std::make_unique<rr::sdl::SdlBackend>(sdl);
        window = real.get();
        backend = std::move(real);
    }

    rr::Engine engine(*backend);
    // Other code reads the command line (ads mode, autoplay) as a service.
    rr::sdl::CommandLine commandLine = options;
    engine.services().Set<rr::sdl::CommandLine>(&commandLine);
    rr::DevSceneManager::Register(engine);
    const std::string scene = options.scene.empty() ? kDefaultScene : options.scene;
    if (!engine.HasScene(scene)) {
        std::fprintf(stderr, "rebirth-road: unknown scene \"%s\"\n", scene.c_str());
        return 2;
    }
    engine.LoadScene(scene);

    rr::sdl::FrameStats stats;
    std::vector<rr::sdl::ScreenshotRequest> shots = options.screenshots;
    int failures = 0;
    bool first = true;
    for (;;) {
        const double frameStart = window != nullptr ? rr::sdl::Seconds() : 0.0;
        std::string shot;
        for (auto it = shots.begin(); it != shots.end(); ++it) {
            if (engine.time() >= static_cast<double>(it->time)) {
                shot = it->file;
                shots.erase(it);
                break;
            }
        }
        if (!shot.empty())
            backend->CaptureNextPresent(shot);
        const double cpu0 = rr::sdl::FrameStats::ThreadCpuMs();
        const bool go = engine.Step();
        const double cpu1 = rr::sdl::FrameStats::ThreadCpuMs();
        stats.FirstPresent();
        if (first) {
            first = false;
            if (options.autoplay && engine.currentScene() != nullptr) {
                if (auto* dev = engine.currentScene()->FindObjectOfType<rr::DevSceneManager>()) {
                    dev->autoplay = true;
                }
            }
        }
        if (shot.empty()) {
            stats.AddFrame(cpu1 - cpu0);  // saving a PNG is not a frame's work
        } else if (window == nullptr) {
            std::fprintf(stderr, "rebirth-road: no pixels to save for %s (headless)\n",
                         shot.c_str());
            ++failures;
        } else if (!window->LastCaptureError().empty()) {
            std::fprintf(stderr, "rebirth-road: %s\n", window->LastCaptureError().c_str());
            ++failures;
        }
        if (!go)
            break;
        if (options.seconds >= 0.0f && engine.time() >= static_cast<double>(options.seconds))
            break;
        // A renderer may claim vsync it does not have (the dummy driver does): pace either way.
        // Outside the frame's body, which a browser build calls from its own callback.
        if (window != nullptr)
            rr::sdl::PaceFrame(frameStart);
    }
    for (const auto& missed : shots) {
        std::fprintf(stderr, "rebirth-road: the run ended before %.2f s, %s not saved\n",
                     static_cast<double>(missed.time), missed.file.c_str());
        ++failures;
    }
    if (options.stats) {
        if (window != nullptr)
            std::printf("renderer=%s\n", window->RendererName().c_str());
        stats.Print(stdout);
    }
    return failures == 0 ? 0 : 1;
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
