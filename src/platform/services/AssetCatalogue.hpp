#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Json.hpp"

namespace rr {

// Raised when no asset lies at a path; the message names the file that was looked for.
class AssetNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The read-only catalogue of authored assets, addressed by path without extension
// ("GameData/Quest/Quest00001"). Paths use '/', are relative and never contain "..".
class AssetCatalogue {
public:
    virtual ~AssetCatalogue() = default;

    // The text of the asset at `path`. Throws AssetNotFoundError when there is none, and
    // std::invalid_argument for a path that leaves the catalogue.
    virtual std::string LoadText(std::string_view path) const = 0;
    virtual bool Exists(std::string_view path) const = 0;
    // The asset paths in `folder` ("GameData/Quest" -> "GameData/Quest/Quest00001", ...), in
    // ascending name; empty when the folder does not exist. Sub-folders are not listed.
    virtual std::vector<std::string> List(std::string_view folder) const = 0;
    // The file that `path` stands for, as error messages name it.
    virtual std::string FileName(std::string_view path) const = 0;
    // The asset at `path` parsed as JSON: LoadText, then JsonReader::Parse naming FileName(path)
    // (so it throws what they throw), its texts in the game's language (Translation; the
    // tables under Lang/ as written). A catalogue whose texts cannot change may keep the parsed
    // value and hand it out again while the language stays (Translation::Generation).
    virtual std::shared_ptr<const Json> LoadJson(std::string_view path) const;

    // Throws std::invalid_argument unless `path` is a relative path inside the catalogue.
    static void CheckPath(std::string_view path);
};

}  // namespace rr
