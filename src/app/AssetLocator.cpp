#include "app/AssetLocator.hpp"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/sdl/SdlPlatform.hpp"

namespace rr {
namespace fs = std::filesystem;

namespace {

// Both paths are resolved on disk first, so a symlink to the build folder counts as the build
// folder. An empty path or a failed lookup counts as different.
bool SameFolder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    const fs::path left = fs::weakly_canonical(a, error);
    if (error)
        return false;
    const fs::path right = fs::weakly_canonical(b, error);
    if (error)
        return false;
    // A trailing separator leaves an empty last element; compare without it.
    return (left / "").lexically_normal() == (right / "").lexically_normal();
}

// With the error_code overload a missing or unreadable folder gives false instead of an exception,
// so the search moves on.
bool HoldsAssets(const std::string& folder) {
    std::error_code error;
    return fs::is_directory(fs::path(folder) / AssetLocator::Marker, error);
}

// Folds ".." by text alone: "/opt/g/bin" with "../share/g" gives "/opt/g/share/g".
std::string Joined(const fs::path& folder, const std::string& relative) {
    return (folder / relative).lexically_normal().string();
}

}  // namespace

AssetSearch AssetSearch::ForThisProgram(const std::string& overrideDir) {
    AssetSearch search;
    search.overrideDir = overrideDir;
#ifdef __EMSCRIPTEN__
    // The page preloads the assets at the path the code was built with.
    search.executableDir = "/";
    search.buildDir = "/";
    search.sourceAssets = RR_SOURCE_ASSETS;
#else
    search.executableDir = sdl::ExecutableFolder();
    search.installedRelative = RR_INSTALLED_ASSETS;
    search.buildDir = RR_BUILD_DIR;
    search.sourceAssets = RR_SOURCE_ASSETS;
#endif
    return search;
}

std::vector<std::string> AssetLocator::Candidates(const AssetSearch& search) {
    // No fallback after an override: a mistyped folder ends in an error, not in a run with other
    // assets.
    if (!search.overrideDir.empty())
        return {search.overrideDir};
    std::vector<std::string> places;
    if (!search.executableDir.empty()) {
        const fs::path here = search.executableDir;
        if (!search.installedRelative.empty())
            places.push_back(Joined(here, search.installedRelative));
        places.push_back(Joined(here, "assets"));
    }
    if (!search.sourceAssets.empty() && SameFolder(search.executableDir, search.buildDir))
        places.push_back(search.sourceAssets);
    return places;
}

std::string AssetLocator::Locate(const AssetSearch& search) {
    const std::vector<std::string> places = Candidates(search);
    for (const auto& place : places) {
        if (HoldsAssets(place))
            return place;
    }
    if (!search.overrideDir.empty()) {
        throw std::runtime_error("--assets " + search.overrideDir + ": no game assets there (no " +
                                 Marker + "/ folder)");
    }
    std::string looked;
    for (const auto& place : places)
        looked += "\n  " + place;
    throw std::runtime_error(std::string("no game assets found (a folder with ") + Marker +
                             "/); looked in:" + looked +
                             "\nreinstall the game, or name the folder with --assets DIR");
}

}  // namespace rr
