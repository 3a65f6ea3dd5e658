#include "platform/services/FileAssetCatalogue.hpp"

#include <algorithm>
#include <system_error>

#include "platform/services/Translation.hpp"
#include "platform/text/TextParsing.hpp"

namespace rr {

namespace {

constexpr std::string_view kExtension = ".json";

}  // namespace

FileAssetCatalogue::FileAssetCatalogue(std::filesystem::path root)
    : root_(std::move(root)), prefix_(root_.string()) {
    // "assets" becomes "assets/", so FileName can simply append. An empty root stays empty: a
    // separator there would turn relative names into absolute ones.
    if (!prefix_.empty() && prefix_.back() != std::filesystem::path::preferred_separator)
        prefix_ += std::filesystem::path::preferred_separator;
}

std::string FileAssetCatalogue::FileName(std::string_view path) const {
    // root_ / "<path>.json", put together as a string: content loading asks for it often.
    std::string name;
    name.reserve(prefix_.size() + path.size() + kExtension.size());
    name.append(prefix_).append(path).append(kExtension);
    return name;
}

std::string FileAssetCatalogue::LoadText(std::string_view path) const {
    CheckPath(path);
    const std::string file = FileName(path);
    std::string text;
    if (!ReadWholeFile(file, text)) {
        std::error_code ignored;
        // The existence test only picks the wording; its own error is dropped so that
        // AssetNotFoundError is what the caller sees.
        throw AssetNotFoundError(file + (std::filesystem::exists(file, ignored)
                                             ? ": cannot be read"
                                             : ": no such asset file"));
    }
    return text;
}

std::shared_ptr<const Json> FileAssetCatalogue::LoadJson(std::string_view path) const {
    if (generation_ != Translation::Generation()) {
        parsed_.clear();
        generation_ = Translation::Generation();
    }
    if (const auto it = parsed_.find(path); it != parsed_.end())
        return it->second;
    std::shared_ptr<const Json> json = AssetCatalogue::LoadJson(path);
    parsed_.emplace(std::string(path), json);
    return json;
}

bool FileAssetCatalogue::Exists(std::string_view path) const {
    CheckPath(path);
    std::error_code ec;
    return std::filesystem::is_regular_file(FileName(path), ec);
}

std::vector<std::string> FileAssetCatalogue::List(std::string_view folder) const {
    CheckPath(folder);
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(root_ / std::string(folder), ec);
    // A folder that is missing or cannot be opened gives an empty list, not an error.
    if (ec) {
        return names;
    }
    for (const auto& entry : it) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != kExtension) {
            continue;
        }
        names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    for (std::string& name : names) {
        // "Quest00001.json" in "GameData/Quest" comes out as "GameData/Quest/Quest00001", ready to
        // pass to LoadText.
        name = std::string(folder) + "/" + name;
    }
    return names;
}

}  // namespace rr
