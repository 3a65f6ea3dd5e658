// Rebirth Road: picks a backend, registers the scenes and runs the frame loop.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Backend.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/scene/Scene.hpp"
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

#include <cstdlib>

#include "battle/AbstractBattleController.hpp"
#include "battle/EnemyViewModel.hpp"
#include "battle/PlayerViewModel.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/services/PreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#endif

namespace {

// The scene a plain start shows, until the launch scene takes over.
constexpr const char* kDefaultScene = "dev";

#ifdef __EMSCRIPTEN__
// What the page sees of the game (window.rrGame.state): the scene and, in a battle, the fight as
// its controller holds it, only read. Strikes that dealt damage are counted from the enemies'
// damage streams, and the count is kept in the preference store so that a reload can show the
// save was found again. The page is told only when something it sees has changed.
class WebBridge {
public:
    explicit WebBridge(rr::PreferenceStore& store) : store_(store) {
        saved_ = ParseCount(store_.GetString(kStrikesKey).value_or(""));
    }
    WebBridge(const WebBridge&) = delete;
    WebBridge& operator=(const WebBridge&) = delete;
    ~WebBridge() { watching_.Dispose(); }

    // After each frame: stores a changed count and tells the page.
    void AfterFrame(const rr::Engine& engine) {
        const rr::AbstractBattleController* battle = FindBattle(engine);
        if (battle != nullptr)
            Watch(battle->CurrentEnemy());
        if (strikes_ > 0 && strikes_ != stored_) {
            store_.SetString(kStrikesKey, std::to_string(strikes_));
            store_.Save();
            stored_ = strikes_;
        }
        const rr::Scene* scene = engine.currentScene();
        std::string json = "{\"scene\":\"" + (scene ? scene->name() : std::string()) +
                           "\",\"strikes\":" + std::to_string(strikes_) +
                           ",\"damage\":" + std::to_string(damage_) + ",\"savedStrikes\":" +
                           (saved_ < 0 ? std::string("null") : std::to_string(saved_)) +
                           ",\"battle\":" + (battle ? BattleJson(*battle) : "null") + "}";
        if (json == shown_)
            return;
        shown_ = std::move(json);
        EM_ASM(
            {
                if (window.rrGame)
                    window.rrGame.onState(UTF8ToString($0));
            },
            shown_.c_str());
    }

private:
    static constexpr const char* kStrikesKey = "WebStrikes";

    // A count as stored, or -1 when there is none (or the stored text is not a count).
    static long ParseCount(const std::string& text) {
        char* end = nullptr;
        const long n = std::strtol(text.c_str(), &end, 10);
        return text.empty() || *end != '\0' || n < 0 ? -1 : n;
    }

    // The scene's battle controller; a scene without one is searched again only now and then,
    // since a search looks at every component.
    const rr::AbstractBattleController* FindBattle(const rr::Engine& engine) {
        if (!battleLife_.expired())
            return battle_;
        battle_ = nullptr;
        const rr::Scene* scene = engine.currentScene();
        if (scene == nullptr || engine.frameCount() < nextSearch_)
            return nullptr;
        battle_ = scene->FindObjectOfType<rr::AbstractBattleController>();
        if (battle_ != nullptr)
            battleLife_ = battle_->Lifetime();
        else
            nextSearch_ = engine.frameCount() + 30;
        return battle_;
    }

    // Follows the damage the current enemy takes; the controller makes a new enemy for each fight.
    void Watch(const std::shared_ptr<rr::EnemyViewModel>& enemy) {
        if (enemy == nullptr || enemy == watched_.lock())
            return;
        watching_.Dispose();
        watched_ = enemy;
        watching_ = enemy->DamageObservable().Subscribe([this](const std::int32_t& damage) {
            if (damage > 0) {
                ++strikes_;
                damage_ += damage;
            }
        });
    }

    static std::string BattleJson(const rr::AbstractBattleController& battle) {
        const rr::EnemyViewModel* enemy = battle.CurrentEnemy().get();
        const rr::PlayerViewModel* hero = battle.HeroViewModel().get();
        if (enemy == nullptr || hero == nullptr)
            return "{\"ready\":false}";
        const rr::Button* attack = battle.AttackButton();
        // Taps on the attack button strike now.
        const bool ready = battle.HasInitialized() && !battle.IsDeadCharacter() &&
                           enemy->CurrentHp() > 0 && attack != nullptr && attack->IsInteractable();
        char timer[16];
        std::snprintf(timer, sizeof timer, "%.2f", static_cast<double>(enemy->CurrentTimerRatio()));
        const int enemies =
            battle.CurrentQuest() ? static_cast<int>(battle.CurrentQuest()->Enemies().size()) : 0;
        return std::string("{\"ready\":") + (ready ? "true" : "false") +
               ",\"enemy\":" + std::to_string(battle.CurrentEnemyIndex()) +
               ",\"enemies\":" + std::to_string(enemies) +
               ",\"enemyHp\":" + std::to_string(enemy->CurrentHp()) +
               ",\"enemyMaxHp\":" + std::to_string(enemy->MaxHp()) + ",\"timer\":" + timer +
               ",\"heroHp\":" + std::to_string(hero->CurrentHp()) +
               ",\"heroMaxHp\":" + std::to_string(hero->MaxHp()) + "}";
    }

    rr::PreferenceStore& store_;
    long saved_ = -1;  // the count a previous visit stored, as read at start
    long strikes_ = 0;
    long stored_ = 0;
    long long damage_ = 0;
    const rr::AbstractBattleController* battle_ = nullptr;
    std::weak_ptr<const void> battleLife_;
    std::uint64_t nextSearch_ = 0;
    std::weak_ptr<rr::EnemyViewModel> watched_;
    rr::Disposable watching_;
    std::string shown_;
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
        if (options_.stats)
            lastCpuMs_ = rr::sdl::FrameStats::ThreadCpuMs();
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
        const bool go = engine_.Step();
        if (options_.autoplay)
            bot_.AfterFrame(engine_);
        // Reading the thread's CPU clock is a system call: only when the figures are wanted,
        // and once a frame. A frame's time runs from the previous frame's reading to this one.
        const bool measure = options_.stats;
        const double cpuMs = measure ? rr::sdl::FrameStats::ThreadCpuMs() : 0.0;
        const double frameMs = cpuMs - lastCpuMs_;
        lastCpuMs_ = cpuMs;
        if (measure)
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
            if (measure)
                stats_.AddFrame(frameMs);  // saving a PNG is not a frame's work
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
        sdl.vsync = !options.unpaced;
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
    double lastCpuMs_ = 0.0;  // the thread's CPU clock at the end of the last frame (--stats)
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
    if (!run->Begin()) {
        // Returning from main() would leave the page waiting: the runtime stays alive.
        delete run;
        emscripten_force_exit(2);
        return 2;
    }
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
        if (run.HasWindow() && !options.unpaced)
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
