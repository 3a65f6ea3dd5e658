#include "app/GameRun.hpp"

#include "platform/services/GameServices.hpp"
#include "platform/services/Trace.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/AssetLocator.hpp"
#include "app/RunIdentity.hpp"
#include "app/RunRecording.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/sdl/SystemLocale.hpp"
#include "platform/services/Translation.hpp"
#include "platform/services/Uuid.hpp"
#include "platform/text/TextSize.hpp"
#include "save/GameSettings.hpp"
#include "scenes/BattleSceneManager.hpp"
#include "scenes/CountClickSceneManager.hpp"
#include "scenes/DevSceneManager.hpp"
#include "scenes/EndingSceneManager.hpp"
#include "scenes/GameComponents.hpp"
#include "panels/GameLanguage.hpp"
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
// A scene loaded at 10 s is due for shots at 12, 32 and 52 s.
constexpr double kTourShotEvery = 20.0;

// The command line with its asset folder found, before anything reads an asset.
CommandLine WithAssetsFound(CommandLine options) {
    // From here on `assets` names a folder that holds the marker; Locate throws otherwise, before
    // a backend is made.
    options.assets = AssetLocator::Locate(AssetSearch::ForThisProgram(options.assets));
    return options;
}

// The services' options: the random source seeded with the run's seed, which a record keeps
// (a run without --seed draws one). The bots keep the command line's own seed.
CommandLine WithRandomSeed(CommandLine options, std::uint64_t seed) {
    options.seeded = true;
    options.seed = seed;
    return options;
}

std::uint64_t FreshSeed() {
    std::uint64_t seed = 0;
    Uuid::SecureRandomBytes(&seed, sizeof seed);
    return seed;
}

// Whether the frame is dark on purpose: an opaque black image over the whole window (a cover
// the scene has closed, as at the end of the game-over story). The tour's check accepts a
// frame of few colours only then.
bool CoveredInBlack(const DrawList& frame, Vec2 screen) {
    for (const UiDraw& draw : frame.ui) {
        if (draw.kind == UiDrawKind::Image && draw.color.a >= 0.99f && draw.color.r <= 0.05f &&
            draw.color.g <= 0.05f && draw.color.b <= 0.05f && draw.rect.x <= 0.5f &&
            draw.rect.y <= 0.5f && draw.rect.x + draw.rect.w >= screen.x - 0.5f &&
            draw.rect.y + draw.rect.h >= screen.y - 0.5f)
            return true;
    }
    return false;
}

}  // namespace

GameRun::Prepared GameRun::Prepare(const CommandLine& given) {
    Prepared p;
    p.options = WithAssetsFound(given);
    if (p.options.replay.empty()) {
        p.seed = p.options.seeded ? p.options.seed : FreshSeed();
        return p;
    }
    p.replay = std::make_unique<RecordReader>(RecordReader::FromFile(p.options.replay));
    const RecordHeader& header = p.replay->header();
    const std::string mismatch =
        RunIdentity::Mismatch(header.build, header.content, RunIdentity::Build(),
                              RunIdentity::Content(p.options.assets));
    if (!mismatch.empty())
        throw std::runtime_error("cannot replay " + p.options.replay + ": " + mismatch);
    const std::string file = p.options.replay;
    try {
        p.options = WithRecordedOptions(header.options, p.options);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    p.seed = header.seed;
    WriteDataFiles(header.files, p.options.dataDir);
    return p;
}

GameRun::GameRun(const CommandLine& options) : GameRun(Prepare(options)) {}

GameRun::GameRun(Prepared prepared)
    : replay_(std::move(prepared.replay)),
      options_(std::move(prepared.options)),
      randomSeed_(prepared.seed),
      backend_(MakeBackend()),
      engine_(*backend_),
      services_(engine_, WithRandomSeed(options_, randomSeed_)),
      bot_(options_.tapsPerSecond, options_.seed),
      menuBot_(options_.reviewYes) {
    if (options_.holdToStrike)
        GameSettings::SetRunOverrides({.holdToStrike = true});
    // Read once at start; a record keeps the language chosen, so a replay speaks it too.
    const GameSettings settings = GameSettings::Read();
    const bool asked = options_.language.has_value();
    options_.language = GameLanguage::Choose(options_.language, settings.language,
                                             sdl::PreferredLanguages());
    if (!asked && !GameLanguage::Available(*options_.language)) {
        // A build without the tables of the system's (or the stored) language still plays.
        std::fprintf(stderr, "rebirth-road: no texts in %s here: playing in Japanese\n",
                     GameSettings::LanguageCode(*options_.language));
        options_.language = Language::Japanese;
    }
    GameLanguage::Apply(*options_.language, settings.largeText || options_.largeText);
    StartRecords();
    if (Trace* trace = GameServices::TraceOrNull())
        trace->SetClock([this] { return engine_.time(); });
    // Every scene is its file (Scenes/<name>); the game's component types are all it needs.
    RegisterGameComponents(engine_);
    scene_ = options_.scene.empty() ? kDefaultScene : options_.scene;
    shots_ = options_.screenshots;
#ifdef __EMSCRIPTEN__
    web_ = std::make_unique<WebBridge>(services_.preferences());
    WebBridge::SetSessionRecord(session_.get());
#endif
}

// Out of line: the web bridge is complete only here.
GameRun::~GameRun() {
    GameSettings::SetRunOverrides({});
#ifdef __EMSCRIPTEN__
    WebBridge::SetSessionRecord(nullptr);
#endif
    if (recording_ != nullptr) {
        if (record_)
            recording_->RemoveWriter(record_.get());
        if (session_)
            recording_->RemoveWriter(session_.get());
    }
    // The next run in this process (a test's) starts from the authored texts.
    Translation::Use(Translation::Japanese, TranslationTable{});
    TextSize::SetLarge(false);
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
    if (options_.stats) {
        lastCpuMs_ = FrameStats::ThreadCpuMs();
        lastProcessMs_ = FrameStats::ProcessCpuMs();
    }
    return true;
}

void GameRun::StartRecords() {
    if (recording_ == nullptr)
        return;
    RecordHeader header;
    header.build = RunIdentity::Build();
    header.content = RunIdentity::Content(options_.assets);
    header.seed = randomSeed_;
    header.options = RecordedOptions(options_);
    // Read with the folder held, before anything of the run has written to it.
    header.files = ReadDataFiles(services_.dataFolder());
    header.screen = recording_->ScreenSize();
    if (!options_.record.empty()) {
        record_ = std::make_unique<RecordWriter>(options_.record, header);
        recording_->AddWriter(record_.get());
    }
    if (options_.sessionRecord) {
        namespace fs = std::filesystem;
        const fs::path folder = services_.dataFolder();
        std::error_code ec;
        fs::rename(folder / kSessionRecord, folder / kPreviousSessionRecord, ec);
        try {
            session_ = std::make_unique<RecordWriter>((folder / kSessionRecord).string(), header,
                                                      kSessionRecordBound);
            recording_->AddWriter(session_.get());
        } catch (const std::runtime_error& e) {
            // The game plays on without it; the player is not to lose a session over this.
            std::fprintf(stderr, "rebirth-road: no rolling record: %s\n", e.what());
        }
    }
}

void GameRun::FinishRecords(const std::string& why) {
    if (record_)
        record_->Finish(why);
    if (session_)
        session_->Finish(why);
}

std::string GameRun::SessionRecordPath() const {
    return session_ ? session_->path() : std::string();
}

void GameRun::KeepSessionRecord(const std::string& why) {
    if (!session_ || kept_)
        return;
    kept_ = true;
    namespace fs = std::filesystem;
    session_->Finish("error: " + why);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const fs::path folder =
        fs::path(services_.dataFolder()) / "kept" /
        (std::string(stamp) + "-" + std::to_string(static_cast<long>(::getpid())));
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::copy_file(session_->path(), folder / kSessionRecord,
                  fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "rebirth-road: the session's record could not be kept in %s: %s\n",
                     folder.c_str(), ec.message().c_str());
        return;
    }
    std::string traceNote;
    if (!options_.trace.empty()) {
        fs::copy_file(options_.trace, folder / "trace.jsonl", fs::copy_options::overwrite_existing,
                      ec);
        traceNote = ec ? " (its trace could not be copied: " + ec.message() + ")"
                       : " with its trace";
    }
    std::ofstream(folder / "error.txt")
        << why << "\n\nReplay it (the trace it writes is the run's):\n  rebirth-road --replay "
        << (folder / kSessionRecord).string()
        << " --headless --data-dir NEW_EMPTY_FOLDER --trace trace.jsonl\n";
    std::fprintf(stderr, "rebirth-road: the record of this session is kept in %s%s\n",
                 folder.c_str(), traceNote.c_str());
    // The newest few are kept; a game that fails again and again must not fill the disk.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder.parent_path(), ec)) {
        if (entry.is_directory())
            kept.push_back(entry.path());
    }
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + kKeptErrors < kept.size(); ++i)
        fs::remove_all(kept[i], ec);
}

bool GameRun::Frame() {
    if (replaying_ != nullptr && (replaying_->Exhausted() || replaying_->closed())) {
        endWhy_ = replaying_->closed() ? "the replay's window was closed" : "the record ended";
        return false;
    }
    std::string shot;
    for (auto it = shots_.begin(); it != shots_.end(); ++it) {
        if (engine_.time() >= static_cast<double>(it->time)) {
            shot = it->file;
            shots_.erase(it);
            break;
        }
    }
    bool tourShot = false;
    if (shot.empty() && !options_.sceneShots.empty()) {
        shot = TakeSceneShots();
        tourShot = !shot.empty();
    }
    if (!shot.empty())
        backend_->CaptureNextPresent(shot);
    bool go = false;
    const auto stepStart = std::chrono::steady_clock::now();
    try {
        go = engine_.Step();
    } catch (const std::exception& e) {
        // The trace's last line, then what led to it kept aside; the caller reports it.
        TraceEvent("error", Json{{"message", e.what()}});
        KeepSessionRecord(e.what());
        FinishRecords(std::string("error: ") + e.what());
        throw RunError(e.what());
    }
    const double stepWallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStart)
            .count();
    if (tourShot) {
        TraceEvent("shot", Json{{"file", shot.substr(shot.rfind('/') + 1)},
                                {"dark", CoveredInBlack(engine_.drawList(), engine_.screenSize())}});
    }
    if (Trace* trace = GameServices::TraceOrNull(); trace != nullptr && !trace->Problem().empty()) {
        // A run asked to leave a trace is of no use without it: it ends here and fails.
        std::fprintf(stderr, "rebirth-road: %s\n", trace->Problem().c_str());
        ++failures_;
        endWhy_ = "error: " + trace->Problem();
        KeepSessionRecord(trace->Problem());
        return false;
    }
    if (options_.autoplay) {
        bot_.AfterFrame(engine_);
        menuBot_.AfterFrame(engine_);
        if (!watchdog_.Observe(engine_, std::max(bot_.LastTapAt(), menuBot_.LastTapAt()))) {
            std::fprintf(stderr, "rebirth-road: %s\n", watchdog_.Problem().c_str());
            TraceEvent("error", Json{{"message", watchdog_.Problem()}});
            ++failures_;
            endWhy_ = "error: " + watchdog_.Problem();
            KeepSessionRecord(watchdog_.Problem());
            return false;
        }
    }
    // Reading the thread's CPU clock is a system call: only when the figures are wanted,
    // and once a frame. A frame's time runs from the previous frame's reading to this one.
    const bool measure = options_.stats;
    const double cpuMs = measure ? FrameStats::ThreadCpuMs() : 0.0;
    const double frameMs = cpuMs - lastCpuMs_;
    lastCpuMs_ = cpuMs;
    const double processMs = measure ? FrameStats::ProcessCpuMs() : 0.0;
    const double processFrameMs = processMs - lastProcessMs_;
    lastProcessMs_ = processMs;
    // --stats-from: the frames before it are played but not counted.
    const bool counted = engine_.time() >= static_cast<double>(options_.statsFrom);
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
        if (measure && counted) {
            stats_.AddFrame(frameMs);  // saving a PNG is not a frame's work
            stats_.AddProcessFrame(processFrameMs);
            if (window_ != nullptr) {
                if (coveredFrom_ < 0) {  // from the end of the frame before the first counted
                    coveredFrom_ = window_->CoveredPixels() - window_->LastFramePixels();
                    screensFrom_ = window_->ScreenPixels() - window_->LastScreenPixels();
                }
                const double screens = window_->ScreenPixels() - screensFrom_;
                stats_.SetCoveredScreens(
                    screens > 0 ? (window_->CoveredPixels() - coveredFrom_) / screens : 0.0);
            }
            // The frame that built a new scene and the one after it (its first start and draw).
            const bool changed = engine_.sceneLoads() != statsSceneLoads_;
            statsSceneLoads_ = engine_.sceneLoads();
            if (changed || afterChange_) {
                sceneChangeMaxMs_ = std::max(sceneChangeMaxMs_, frameMs);
                sceneChangeMaxWallMs_ = std::max(sceneChangeMaxWallMs_, stepWallMs);
                const std::string name = SceneName();
                auto it = std::find_if(sceneChangeMs_.begin(), sceneChangeMs_.end(),
                                       [&](const auto& e) { return e.first == name; });
                if (it == sceneChangeMs_.end())
                    sceneChangeMs_.emplace_back(name, frameMs);
                else
                    it->second = std::max(it->second, frameMs);
                auto wall = std::find_if(sceneChangeWallMs_.begin(), sceneChangeWallMs_.end(),
                                         [&](const auto& e) { return e.first == name; });
                if (wall == sceneChangeWallMs_.end())
                    sceneChangeWallMs_.emplace_back(name, stepWallMs);
                else
                    wall->second = std::max(wall->second, stepWallMs);
            }
            afterChange_ = changed;
        }
    } else if (window_ == nullptr) {
        std::fprintf(stderr, "rebirth-road: no pixels to save for %s (headless)\n", shot.c_str());
        ++failures_;
    } else if (!window_->LastCaptureError().empty()) {
        std::fprintf(stderr, "rebirth-road: %s\n", window_->LastCaptureError().c_str());
        ++failures_;
    } else if (const std::string problem = CheckPicture(shot); !problem.empty()) {
        std::fprintf(stderr, "rebirth-road: screenshot %s: %s\n", shot.c_str(), problem.c_str());
        ++failures_;
    }
#ifdef __EMSCRIPTEN__
    web_->AfterFrame(engine_);
#endif
    if (!go) {
        endWhy_ = "quit";
        return false;
    }
    if (options_.untilEnding && engine_.currentScene() != nullptr) {
        const std::string& name = engine_.currentScene()->name();
        if (name == EndingSceneManager::kSceneName)
            endingSeen_ = true;
        else if (endingSeen_ && name == "main") {
            endWhy_ = "main after the ending";
            return false;
        }
    }
    if (options_.seconds >= 0.0f && engine_.time() >= static_cast<double>(options_.seconds)) {
        endWhy_ = "the seconds asked for";
        return false;
    }
    return true;
}

// Gives the file for a tour shot due now, or empty text when none is. The name is made of a
// running number and the scene, such as "003-main.png", so files sort in the order they were
// taken.
std::string GameRun::TakeSceneShots() {
    const Scene* scene = engine_.currentScene();
    if (scene == nullptr)
        return {};
    // The load count is compared, not the name, so loading the same scene again starts a new
    // schedule.
    if (engine_.sceneLoads() != tourSceneLoads_) {
        tourSceneLoads_ = engine_.sceneLoads();
        tourNextAt_ = engine_.time() + kTourFirstShotAfter;
    }
    if (engine_.time() < tourNextAt_)
        return {};
    // Counted from the planned time, not the current one, so late frames do not add up: a shot due
    // at 12 s and taken at 12.01 s is followed by one due at 32 s.
    tourNextAt_ += kTourShotEvery;
    char order[16];
    std::snprintf(order, sizeof order, "%03d", ++tourShots_);
    return options_.sceneShots + "/" + order + "-" + scene->name() + ".png";
}

std::string GameRun::CheckPicture(const std::string& file) {
    // The picture library reports success when the bytes only reached a buffer: what lies on
    // disk is what counts, a whole PNG ending in its IEND chunk.
    static constexpr unsigned char kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return "nothing was written (not a regular file)";
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr)
        return "cannot be read back";
    unsigned char tail[sizeof kEnd] = {};
    const bool whole = std::fseek(in, -static_cast<long>(sizeof kEnd), SEEK_END) == 0 &&
                       std::fread(tail, 1, sizeof tail, in) == sizeof tail &&
                       std::memcmp(tail, kEnd, sizeof kEnd) == 0;
    std::fclose(in);
    return whole ? "" : "not written whole (is the disk full?)";
}

std::string GameRun::SceneName() const {
    const Scene* scene = engine_.currentScene();
    return scene != nullptr ? scene->name() : std::string();
}

int GameRun::Finish() {
    FinishRecords(endWhy_.empty() ? "the run ended" : endWhy_);
    if (replaying_ != nullptr) {
        std::fprintf(stderr, "rebirth-road: replayed %llu of the record's %llu frames\n",
                     static_cast<unsigned long long>(replay_->framesRead()),
                     static_cast<unsigned long long>(replay_->frames()));
        if (!replay_->problem().empty()) {
            std::fprintf(stderr, "rebirth-road: %s: %s\n", options_.replay.c_str(),
                         replay_->problem().c_str());
            // A record whose run was stopped is whole up to there; anything else is damage.
            if (!replay_->end().is_null() || replay_->problem().find("no end mark") ==
                                                 std::string::npos)
                ++failures_;
        }
        if (!replaying_->divergence().empty()) {
            std::fprintf(stderr, "rebirth-road: %s\n", replaying_->divergence().c_str());
            ++failures_;
        }
        if (!replaying_->Exhausted() && !replaying_->closed()) {
            std::fprintf(stderr,
                         "rebirth-road: the replay ended before the record did: it went "
                         "another way than the recorded run\n");
            ++failures_;
        }
    }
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
        std::printf("frame_wall_max_scene_change_ms=%.3f\n", sceneChangeMaxWallMs_);
        for (const auto& [name, ms] : sceneChangeMs_)
            std::printf("frame_cpu_max_scene_change_ms.%s=%.3f\n", name.c_str(), ms);
        for (const auto& [name, ms] : sceneChangeWallMs_)
            std::printf("frame_wall_max_scene_change_ms.%s=%.3f\n", name.c_str(), ms);
        if (options_.autoplay)
            std::printf("autoplay_longest_idle_s=%.1f\n", watchdog_.LongestIdle());
    }
    return failures_ == 0 ? 0 : 1;
}

std::unique_ptr<Backend> GameRun::MakeBackend() {
    std::unique_ptr<Backend> inner = MakeBareBackend(options_, window_);
    if (replay_) {
        auto replaying = std::make_unique<ReplayBackend>(std::move(inner), *replay_);
        replaying_ = replaying.get();
        return replaying;
    }
    if (options_.record.empty() && !options_.sessionRecord)
        return inner;
    auto recording = std::make_unique<RecordingBackend>(std::move(inner));
    recording_ = recording.get();
    return recording;
}

std::unique_ptr<Backend> GameRun::MakeBareBackend(const CommandLine& options,
                                                  sdl::SdlBackend*& window) {
    if (options.headless) {
        auto headless = std::make_unique<headless::HeadlessBackend>(
            Vec2{static_cast<float>(options.width), static_cast<float>(options.height)});
        // Nothing reads a plain headless run's frames: the bots find their buttons in the scene.
        headless->SetKeepDrawList(false);
        return headless;
    }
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
