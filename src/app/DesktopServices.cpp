#include "app/DesktopServices.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/CommandLine.hpp"
#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/services/DataFolder.hpp"
#include "platform/services/DataFolderLock.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/FilePreferenceStore.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "platform/services/LocalApplicationService.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "save/SaveDataUtility.hpp"

#ifdef __EMSCRIPTEN__
#include "app/web/WebHaptics.hpp"
#else
#include "platform/sdl/SdlHaptics.hpp"
#endif

namespace rr {

namespace {

#ifndef __EMSCRIPTEN__
// The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored: taken as it is, the
// save would move with the working folder, and the player would find a new game.
void IgnoreRelativeXdgDataHome() {
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home != nullptr && home[0] != '/')
        ::unsetenv("XDG_DATA_HOME");
}
#endif

}  // namespace

std::string DesktopServices::ChooseDataFolder(const CommandLine& options) {
    if (!options.dataDir.empty())
        return options.dataDir;
#ifdef __EMSCRIPTEN__
    // The page mounts its persistent file system here before the game starts.
    return "/save";
#else
    IgnoreRelativeXdgDataHome();
    return sdl::UserDataFolder("RebirthRoad", "RebirthRoad");
#endif
}

void DesktopServices::RefuseGameFile(const std::string& file, const CommandLine& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(ChooseDataFolder(options), ec);
    // A link to a file not there yet is followed by hand: the path's canonical form stops at it.
    fs::path link = file;
    for (int hops = 0; hops < 40 && fs::is_symlink(link, ec); ++hops) {
        const fs::path to = fs::read_symlink(link, ec);
        link = to.is_absolute() ? to : link.parent_path() / to;
    }
    const fs::path target = fs::weakly_canonical(link, ec);
    bool own = !ec && target.parent_path() == folder &&
               DataFolder::IsOwnFile(target.filename().string());
    if (!own && fs::exists(target, ec)) {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code same;
            if (DataFolder::IsOwnFile(it->path().filename().string()) &&
                fs::equivalent(it->path(), target, same)) {
                own = true;
                break;
            }
        }
    }
    if (own)
        throw std::runtime_error(file + " is the game's own file in its data folder " +
                                 folder.string() + "; name another file for the trace");
}

namespace {

const char* PlatformName() {
#ifdef __EMSCRIPTEN__
    return "WebGL";
#else
    return "Desktop";
#endif
}

}  // namespace

struct DesktopServices::Owned {
    Owned(Engine& engine, const CommandLine& options, const std::string& folder)
        : folderLock(folder),
          preferences(folder, PreferencesFile, {}, {SaveDataUtility::Key}),
          assets(options.assets),
          random(options.seeded ? SeededRandomSource(options.seed)
                                : SeededRandomSource::FromOsEntropy()),
          analytics(folder),
          application(PlatformName(), PackageIdentifier, &sdl::OpenUrl,
                      [&engine] { engine.Quit(); }),
          video(engine, options.ads),
          installed(ServiceSet{.preferences = &preferences,
                               .assets = &assets,
                               .random = &random,
                               .analytics = &analytics,
                               .application = &application,
                               .rewardedVideo = &video,
                               .haptics = &haptics}) {}

    DataFolderLock folderLock;  // first: nothing else may touch the folder without it
    FilePreferenceStore preferences;
    FileAssetCatalogue assets;
    SeededRandomSource random;
    LocalAnalytics analytics;
    LocalApplicationService application;
    LocalRewardedVideo video;
#ifdef __EMSCRIPTEN__
    WebHaptics haptics;
#else
    sdl::SdlHaptics haptics;
#endif
    ScopedServices installed;  // last: uninstalls before the services go
};

// dataFolder_ has to stay declared before owned_ in the class, since Owned is built from it.
DesktopServices::DesktopServices(Engine& engine, const CommandLine& options)
    : dataFolder_(ChooseDataFolder(options)),
      owned_(std::make_unique<Owned>(engine, options, dataFolder_)) {
    // A problem with opening the preferences is only reported here; the run goes on.
    if (!owned_->preferences.OpenProblem().empty())
        std::fprintf(stderr, "rebirth-road: %s\n", owned_->preferences.OpenProblem().c_str());
}

// Defined here because unique_ptr needs the complete Owned to delete it.
DesktopServices::~DesktopServices() = default;

PreferenceStore& DesktopServices::preferences() {
    return owned_->preferences;
}

}  // namespace rr
