#include "app/GameRun.hpp"

#include "platform/services/GameServices.hpp"
#include "platform/services/Trace.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "app/AssetLocator.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "scenes/BattleSceneManager.hpp"
#include "scenes/CountClickSceneManager.hpp"
#include "scenes/DebugScenes.hpp"
#include "scenes/DevSceneManager.hpp"
#include "scenes/EndingSceneManager.hpp"
#include "scenes/MainSceneManager.hpp"
#include "scenes/OpeningPhase0Manager.hpp"
#include "scenes/OpeningPhase1Manager.hpp"
#include "scenes/SplashSceneManager.hpp"

#ifdef __EMSCRIPTEN__
#include "app/web/WebBridge.hpp"
#endif

namespace rr {

namespace {

// The scene a plain start shows: the title, which routes a player to "main" or, with the
// tutorial unfinished, to "opening0".
constexpr const char* kDefaultScene = SplashSceneManager::kSceneName;

// A tour of the scenes (--scene-shots) shoots each scene once its first fades are over, then
// every little while it lasts, so a long scene shows how it goes on.
constexpr double kTourFirstShotAfter = 2.0;
constexpr double kTourShotEvery = 20.0;

// The command line with its asset folder found, before anything reads an asset.
CommandLine WithAssetsFound(CommandLine options) {
    options.assets = AssetLocator::Locate(AssetSearch::ForThisProgram(options.assets));
    return options;
}

}  // namespace

GameRun::GameRun(const CommandLine& options)
    : options_(WithAssetsFound(options)),
      backend_(MakeBackend(options_, window_)),
      engine_(*backend_),
      services_(engine_, options_),
      bot_(options_.tapsPerSecond, options_.seed),
      menuBot_(options_.reviewYes) {
    if (Trace* trace = GameServices::TraceOrNull())
        trace->SetClock([this] { return engine_.time(); });
    DevSceneManager::Register(engine_);
    DebugScenes::Register(engine_);
    SplashSceneManager::Register(engine_);
    MainSceneManager::Register(engine_);
    BattleSceneManager::Register(engine_);
    EndingSceneManager::Register(engine_);
    CountClickSceneManager::Register(engine_);
    OpeningPhase0Manager::Register(engine_);
    OpeningPhase1Manager::Register(engine_);
    scene_ = options.scene.empty() ? kDefaultScene : options.scene;
    shots_ = options.screenshots;
#ifdef __EMSCRIPTEN__
    web_ = std::make_unique<WebBridge>(services_.dataFolder());
#endif
}

// Out of line: the web bridge is complete only here.
GameRun::~GameRun() {
    // Later lines (an error that ends the run) keep the last game time.
    if (Trace* trace = GameServices::TraceOrNull())
        trace->SetClock(nullptr);
}

bool GameRun::Begin() {
    if (!engine_.HasScene(scene_)) {
        std::fprintf(stderr, "rebirth-road: unknown scene \"%s\"\n", scene_.c_str());
        TraceEvent("error", Json{{"message", "unknown scene \"" + scene_ + "\""}});
        return false;
    }
    if (!options_.sceneShots.empty() && window_ == nullptr) {
        std::fprintf(stderr, "rebirth-road: --scene-shots needs the window (not --headless)\n");
        return false;
    }
    engine_.LoadScene(scene_);
    if (options_.stats)
        lastCpuMs_ = FrameStats::ThreadCpuMs();
    return true;
}

bool GameRun::Frame() {
    std::string shot;
    for (auto it = shots_.begin(); it != shots_.end(); ++it) {
        if (engine_.time() >= static_cast<double>(it->time)) {
            shot = it->file;
            shots_.erase(it);
            break;
        }
    }
    if (shot.empty() && !options_.sceneShots.empty())
        shot = TakeSceneShots();
    if (!shot.empty())
        backend_->CaptureNextPresent(shot);
    const bool go = engine_.Step();
    if (options_.autoplay) {
        bot_.AfterFrame(engine_);
        menuBot_.AfterFrame(engine_);
        if (!watchdog_.Observe(engine_, std::max(bot_.LastTapAt(), menuBot_.LastTapAt()))) {
            std::fprintf(stderr, "rebirth-road: %s\n", watchdog_.Problem().c_str());
            TraceEvent("error", Json{{"message", watchdog_.Problem()}});
            ++failures_;
            return false;
        }
    }
    // Reading the thread's CPU clock is a system call: only when the figures are wanted,
    // and once a frame. A frame's time runs from the previous frame's reading to this one.
    const bool measure = options_.stats;
    const double cpuMs = measure ? FrameStats::ThreadCpuMs() : 0.0;
    const double frameMs = cpuMs - lastCpuMs_;
    lastCpuMs_ = cpuMs;
    if (measure)
        stats_.FirstPresent();
    if (first_) {
        first_ = false;
        if (options_.autoplay && engine_.currentScene() != nullptr) {
            if (auto* dev = engine_.currentScene()->FindObjectOfType<DevSceneManager>()) {
                dev->autoplay = true;
            }
        }
    }
    if (shot.empty()) {
        if (measure) {
            stats_.AddFrame(frameMs);  // saving a PNG is not a frame's work
            // The frame that built a new scene and the one after it (its first start and draw).
            const bool changed = engine_.sceneLoads() != statsSceneLoads_;
            statsSceneLoads_ = engine_.sceneLoads();
            if (changed || afterChange_) {
                sceneChangeMaxMs_ = std::max(sceneChangeMaxMs_, frameMs);
                const std::string name = SceneName();
                auto it = std::find_if(sceneChangeMs_.begin(), sceneChangeMs_.end(),
                                       [&](const auto& e) { return e.first == name; });
                if (it == sceneChangeMs_.end())
                    sceneChangeMs_.emplace_back(name, frameMs);
                else
                    it->second = std::max(it->second, frameMs);
            }
            afterChange_ = changed;
        }
    } else if (window_ == nullptr) {
        std::fprintf(stderr, "rebirth-road: no pixels to save for %s (headless)\n", shot.c_str());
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
    if (options_.untilEnding && engine_.currentScene() != nullptr) {
        const std::string& name = engine_.currentScene()->name();
        if (name == EndingSceneManager::kSceneName)
            endingSeen_ = true;
        else if (endingSeen_ && name == "main")
            return false;
    }
    return options_.seconds < 0.0f || engine_.time() < static_cast<double>(options_.seconds);
}

std::string GameRun::TakeSceneShots() {
    const Scene* scene = engine_.currentScene();
    if (scene == nullptr)
        return {};
    if (engine_.sceneLoads() != tourSceneLoads_) {
        tourSceneLoads_ = engine_.sceneLoads();
        tourNextAt_ = engine_.time() + kTourFirstShotAfter;
    }
    if (engine_.time() < tourNextAt_)
        return {};
    tourNextAt_ += kTourShotEvery;
    char order[16];
    std::snprintf(order, sizeof order, "%03d", ++tourShots_);
    return options_.sceneShots + "/" + order + "-" + scene->name() + ".png";
}

std::string GameRun::SceneName() const {
    const Scene* scene = engine_.currentScene();
    return scene != nullptr ? scene->name() : std::string();
}

int GameRun::Finish() {
    for (const auto& missed : shots_) {
        std::fprintf(stderr, "rebirth-road: the run ended before %.2f s, %s not saved\n",
                     static_cast<double>(missed.time), missed.file.c_str());
        ++failures_;
    }
    if (options_.stats) {
        if (window_ != nullptr)
            std::printf("renderer=%s\n", window_->RendererName().c_str());
        stats_.Print(stdout);
        std::printf("frame_cpu_max_scene_change_ms=%.3f\n", sceneChangeMaxMs_);
        for (const auto& [name, ms] : sceneChangeMs_)
            std::printf("frame_cpu_max_scene_change_ms.%s=%.3f\n", name.c_str(), ms);
        if (options_.autoplay)
            std::printf("autoplay_longest_idle_s=%.1f\n", watchdog_.LongestIdle());
    }
    return failures_ == 0 ? 0 : 1;
}

std::unique_ptr<Backend> GameRun::MakeBackend(const CommandLine& options,
                                              sdl::SdlBackend*& window) {
    if (options.headless)
        return std::make_unique<headless::HeadlessBackend>(
            Vec2{static_cast<float>(options.width), static_cast<float>(options.height)});
    sdl::SdlBackendOptions sdl;
    sdl.width = options.width;
    sdl.height = options.height;
    sdl.assetsDir = options.assets;
    sdl.fontFile = options.font;
    sdl.vsync = !options.unpaced;
    if (options.fixedStep)
        sdl.fixedDt = 1.0f / 60.0f;  // the headless backend's step
    auto real = std::make_unique<sdl::SdlBackend>(sdl);
    window = real.get();
    return real;
}

}  // namespace rr
