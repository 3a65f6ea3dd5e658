#include "app/RunIdentity.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace rr {

// Written at every build (cmake/BuildId.cmake).
const char* BuildIdentityText();

namespace {

// FNV-1a, 64 bits: not for secrets, only to tell content apart.
struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Add(const char* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h ^= static_cast<unsigned char>(data[i]);
            h *= 0x100000001b3ull;
        }
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
        return text;
    }
};

}  // namespace

std::string RunIdentity::Build() {
    return BuildIdentityText();
}

std::string RunIdentity::PackedFile(const std::string& assets) {
    std::filesystem::path folder = std::filesystem::path(assets).lexically_normal();
    if (folder.filename().empty())
        folder = folder.parent_path();
    return folder.string() + ".identity.json";
}

Json RunIdentity::ReadPacked(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the content identity " + file);
    Json packed = Json::parse(in, nullptr, false);
    if (packed.is_discarded() || !packed.is_object() || packed.empty())
        throw std::runtime_error(file + " is not a content identity (an object of folders)");
    for (const auto& [folder, hash] : packed.items()) {
        const bool hex = hash.is_string() && hash.get_ref<const std::string&>().size() == 16 &&
                         hash.get_ref<const std::string&>().find_first_not_of(
                             "0123456789abcdef") == std::string::npos;
        if (!hex)
            throw std::runtime_error(file + ": the hash of \"" + folder +
                                     "\" is not 16 hexadecimal digits");
    }
    return packed;
}

Json RunIdentity::Content(const std::string& assets) {
    namespace fs = std::filesystem;
    std::error_code ec;
#ifdef __EMSCRIPTEN__
    // The page's files are the pack's and never change while it runs; opening each of them
    // through the page's file system cost a slowed phone some 65 ms at every start.
    if (const std::string packed = PackedFile(assets); fs::is_regular_file(packed, ec))
        return ReadPacked(packed);
#endif
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(assets, ec)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
    }
    if (ec)
        throw std::runtime_error("cannot read the assets in " + assets + ": " + ec.message());
    std::sort(folders.begin(), folders.end());
    Json content = Json::object();
    std::vector<char> buffer(1 << 16);
    for (const fs::path& folder : folders) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        if (ec) {
            throw std::runtime_error("cannot read the assets in " + folder.string() + ": " +
                                     ec.message());
        }
        std::sort(files.begin(), files.end());
        Fnv hash;
        for (const fs::path& file : files) {
            // The iterator's paths all start with the folder's, so the name is plain string
            // work: fs::relative resolves every path on disk first, one call a part of it,
            // which on the page's file system cost a phone a sixth of a second at every start.
            const std::string name = file.lexically_relative(folder).generic_string();
            hash.Add(name.data(), name.size() + 1);  // with its NUL, so names and bytes part
            std::ifstream in(file, std::ios::binary);
            if (!in)
                throw std::runtime_error("cannot read " + file.string());
            while (in) {
                in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                hash.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
            }
        }
        content[folder.filename().string()] = hash.Hex();
    }
    return content;
}

std::string RunIdentity::Mismatch(const std::string& recordBuild, const Json& recordContent,
                                  const std::string& build, const Json& content) {
    if (recordBuild != build)
        return "the record was made by build " + recordBuild + ", this is build " + build;
    std::vector<std::string> differ;
    for (const auto& [folder, hash] : recordContent.items()) {
        if (!content.contains(folder) || content.at(folder) != hash)
            differ.push_back(folder);
    }
    for (const auto& [folder, hash] : content.items()) {
        if (!recordContent.contains(folder))
            differ.push_back(folder);
    }
    if (differ.empty())
        return {};
    std::sort(differ.begin(), differ.end());
    differ.erase(std::unique(differ.begin(), differ.end()), differ.end());
    std::string names;
    for (const std::string& d : differ)
        names += (names.empty() ? "" : ", ") + d;
    return "the record was made with other content: the assets' " + names +
           (differ.size() == 1 ? " differs" : " differ");
}

}  // namespace rr
