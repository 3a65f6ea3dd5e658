#pragma once

// The game's services for a real run (desktop window, headless run or browser), installed for
// the life of this object: the preference store in the user's data folder, the asset catalogue
// over the game's asset folder, the random source, local analytics, the application service and the
// rewarded video stand-in, all reached through GameServices.

#include <memory>
#include <string>

namespace rr {

class Engine;
class PreferenceStore;
struct CommandLine;

class DesktopServices {
public:
    // The package identifier the store links name.
    static constexpr const char* PackageIdentifier = "com.rebirthroad.game";
    // The preference file's name in the data folder.
    static constexpr const char* PreferencesFile = "preferences.json";

    // The data folder a run with `options` uses: --data-dir, else the system's user data folder
    // (a relative XDG_DATA_HOME is ignored), else the browser's persistent folder.
    static std::string ChooseDataFolder(const CommandLine& options);
    // Throws std::runtime_error when `file` (a --trace file, opened for writing before the
    // run) is one of the game's own files in the data folder of `options`, by name or as a
    // link to one: writing it would destroy the player's save.
    static void RefuseGameFile(const std::string& file, const CommandLine& options);

    // Opens the preference store in `options.dataDir` (or the system's user data folder, or the
    // browser's persistent folder on the web) and the asset catalogue over `options.assets`, which
    // the caller has found (AssetLocator). Throws std::runtime_error naming the folder when
    // it cannot be opened.
    DesktopServices(Engine& engine, const CommandLine& options);
    // Uninstalls everything it installed.
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    PreferenceStore& preferences();
    const std::string& dataFolder() const { return dataFolder_; }

private:
    struct Owned;
    std::string dataFolder_;
    std::unique_ptr<Owned> owned_;
};

}  // namespace rr
