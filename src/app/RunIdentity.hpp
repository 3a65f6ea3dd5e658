#pragma once

// What a record of a run must match to replay: the build that made it and the content it
// played. Another build, or other content, plays another game from the same input.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/Json.hpp"

namespace rr {

class RunIdentity {
public:
    // The build: the commit of its sources, and a hash of their difference from it when they
    // have changed ("unknown" for a build made outside the repository).
    static std::string Build();
    // The content: a hash of each top-level folder of `assets` (every file's relative path
    // and bytes, in name order), {"GameData": "9f...", ...}. Throws std::runtime_error naming
    // the folder when it cannot be read.
    // On the web the site's build packs the same identity beside the folder (PackedFile), and
    // that is read instead of opening every file through the page's file system.
    static Json Content(const std::string& assets);
    // Where a packed identity of `assets` lies: "/assets" -> "/assets.identity.json".
    static std::string PackedFile(const std::string& assets);
    // The packed identity in `file`; throws std::runtime_error naming the file and what is
    // wrong when it cannot be read or is not an object of folder names and 16-digit hashes.
    static Json ReadPacked(const std::string& file);
    // Empty when a record of (`build`, `content`) plays here; else which differs, e.g.
    // "the record was made by build 1a2b3c4d5e6f, this is build 0f9e8d7c6b5a".
    static std::string Mismatch(const std::string& recordBuild, const Json& recordContent,
                                const std::string& build, const Json& content);
};

}  // namespace rr
