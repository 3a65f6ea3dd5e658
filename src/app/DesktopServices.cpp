#include "app/DesktopServices.hpp"

#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.hpp"
#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/services/DataFolderLock.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/FilePreferenceStore.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "platform/services/LocalApplicationService.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "save/SaveDataUtility.hpp"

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
          installed(ServiceSet{&preferences, &assets, &random, &analytics, &application, &video}) {}

    DataFolderLock folderLock;  // first: nothing else may touch the folder without it
    FilePreferenceStore preferences;
    FileAssetCatalogue assets;
    SeededRandomSource random;
    LocalAnalytics analytics;
    LocalApplicationService application;
    LocalRewardedVideo video;
    ScopedServices installed;  // last: uninstalls before the services go
};

DesktopServices::DesktopServices(Engine& engine, const CommandLine& options)
    : dataFolder_(ChooseDataFolder(options)),
      owned_(std::make_unique<Owned>(engine, options, dataFolder_)) {
    if (!owned_->preferences.OpenProblem().empty())
        std::fprintf(stderr, "rebirth-road: %s\n", owned_->preferences.OpenProblem().c_str());
}

DesktopServices::~DesktopServices() = default;

PreferenceStore& DesktopServices::preferences() {
    return owned_->preferences;
}

}  // namespace rr
