#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Math.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/JsonReader.hpp"
#include "records/AbilityType.hpp"
#include "records/BattleParameter.hpp"
#include "records/BattleParameterGrowRate.hpp"
#include "records/CameraSize.hpp"

namespace rr {

// Raised for content that cannot be used: a referenced asset that is missing or malformed.
// The message names the referring file and field, then what was wrong with the target.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One authored asset read from the catalogue (GameServices::Assets()) and parsed as JSON, with
// the readers of the value kinds that content files share. Every error names the file and field.
class AssetFile {
public:
    // Loads and parses the asset at `path`; throws AssetNotFoundError or JsonError.
    explicit AssetFile(std::string_view path);
    ~AssetFile();
    AssetFile(const AssetFile&) = delete;
    AssetFile& operator=(const AssetFile&) = delete;

    // The top-level object of the file.
    JsonReader Root() const;
    // The file name as errors name it.
    const std::string& FileName() const { return fileName_; }

    // {"maxHp":..,"attack":..,"defence":..,"magicAttack":..,"magicDefence":..}, all required.
    static BattleParameter ReadBattleParameter(const JsonReader& object);
    static BattleParameterGrowRate ReadGrowRate(const JsonReader& object);
    // "Add", "GrowBonous" or "LimitRelease".
    static AbilityType ReadAbilityType(const JsonReader& reader, std::string_view name);
    // "Size1", "Size2" or "Size3".
    static CameraSize ReadCameraSize(const JsonReader& reader, std::string_view name);
    // [x, y, z]
    static Vec3 ReadVec3(const JsonReader& reader, std::string_view name);
    // A picture or controller name, an asset path that must stay inside the assets
    // ("Sprites/Enemy/Slime", with an optional "#frame").
    static std::string ReadAssetName(const JsonReader& reader, std::string_view name);

private:
    std::string fileName_;
    std::shared_ptr<const Json> root_;
};

// A reference from one asset to another by asset path, remembering where it was written so that
// a failure to follow it names the referring file and field.
class AssetReference {
public:
    // Reads the path string of member `name` of `reader`.
    AssetReference(const JsonReader& reader, std::string_view name);
    // Reads an element of a list of references.
    explicit AssetReference(const JsonReader& element);

    const std::string& Path() const { return path_; }

    // Calls load(Path()); rethrows a failure as a ContentError naming this reference.
    template <class F>
    auto Resolve(F&& load) const -> decltype(load(std::string())) {
        try {
            return load(path_);
        } catch (const std::runtime_error& e) {
            Fail(e.what());
        } catch (const std::invalid_argument& e) {
            Fail(e.what());
        }
    }

private:
    [[noreturn]] void Fail(const char* what) const;

    std::string path_;
    std::string source_;
    std::string field_;
};

}  // namespace rr
