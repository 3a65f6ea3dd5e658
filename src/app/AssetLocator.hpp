#pragma once

// Finds the folder of the game's assets, so that a built game runs wherever it is installed or
// moved: `--assets DIR` when given, else relative to the executable.

#include <string>
#include <vector>

namespace rr {

// What the search starts from. ForThisProgram() fills it for the running binary; tests give
// their own folders.
struct AssetSearch {
    std::string overrideDir;        // --assets: when set, the only place looked at
    std::string executableDir;      // the folder of the running binary
    std::string installedRelative;  // from the binary's folder to the installed assets
    std::string buildDir;           // the folder the binary was built in
    std::string sourceAssets;       // the source tree's assets, for a binary in buildDir only

    static AssetSearch ForThisProgram(const std::string& overrideDir);
};

class AssetLocator {
public:
    // The marker of an asset folder: every scene the game starts in lives below it.
    static constexpr const char* Marker = "Scenes";

    // The places looked at, in order: the override alone when given; else the installed
    // folder (executableDir/installedRelative), then assets/ beside the binary, then the source
    // tree's assets when the binary runs from the build folder it was made in (a copy of it
    // elsewhere does not reach back into the source tree).
    static std::vector<std::string> Candidates(const AssetSearch& search);
    // The first candidate holding Marker. Throws std::runtime_error naming every place looked
    // at when none does.
    static std::string Locate(const AssetSearch& search);
};

}  // namespace rr
