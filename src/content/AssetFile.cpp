#include "content/AssetFile.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"

namespace rr {

AssetFile::AssetFile(std::string_view path) {
    const AssetCatalogue& assets = GameServices::Assets();
    fileName_ = assets.FileName(path);
    root_ = assets.LoadJson(path);
    if (!root_->is_object()) {
        throw JsonError(fileName_ + ": expected an object at the top");
    }
}

AssetFile::~AssetFile() = default;

JsonReader AssetFile::Root() const {
    return JsonReader(*root_, fileName_);
}

// Members are read one statement at a time so that the first bad one in file order is named.
BattleParameter AssetFile::ReadBattleParameter(const JsonReader& o) {
    const std::int32_t maxHp = o.Int32("maxHp");
    const std::int32_t attack = o.Int32("attack");
    const std::int32_t defence = o.Int32("defence");
    const std::int32_t magicAttack = o.Int32("magicAttack");
    const std::int32_t magicDefence = o.Int32("magicDefence");
    return BattleParameter(maxHp, attack, defence, magicAttack, magicDefence);
}

// Uses named locals for the same reason as ReadBattleParameter: C++ leaves the evaluation order of
// function arguments open.
BattleParameterGrowRate AssetFile::ReadGrowRate(const JsonReader& o) {
    const float maxHp = o.Float("maxHp");
    const float attack = o.Float("attack");
    const float defence = o.Float("defence");
    const float magicAttack = o.Float("magicAttack");
    const float magicDefence = o.Float("magicDefence");
    return BattleParameterGrowRate(maxHp, attack, defence, magicAttack, magicDefence);
}

AbilityType AssetFile::ReadAbilityType(const JsonReader& reader, std::string_view name) {
    const std::string text = reader.String(name);
    if (text == "Add") {
        return AbilityType::Add;
    }
    if (text == "GrowBonous") {
        return AbilityType::GrowBonous;
    }
    if (text == "LimitRelease") {
        return AbilityType::LimitRelease;
    }
    // No return follows, so this relies on Fail throwing. Matching is exact: "add" ends up here
    // too.
    reader.Fail(name, "\"" + text + "\" is not Add, GrowBonous or LimitRelease");
}

CameraSize AssetFile::ReadCameraSize(const JsonReader& reader, std::string_view name) {
    const std::string text = reader.String(name);
    if (text == "Size1") {
        return CameraSize::Size1;
    }
    if (text == "Size2") {
        return CameraSize::Size2;
    }
    if (text == "Size3") {
        return CameraSize::Size3;
    }
    reader.Fail(name, "\"" + text + "\" is not Size1, Size2 or Size3");
}

Vec3 AssetFile::ReadVec3(const JsonReader& reader, std::string_view name) {
    const std::vector<JsonReader> xyz = reader.Array(name);
    if (xyz.size() != 3) {
        reader.Fail(name, "expected three numbers [x, y, z]");
    }
    // Braced initialisation evaluates in order.
    return Vec3{xyz[0].AsFloat(), xyz[1].AsFloat(), xyz[2].AsFloat()};
}

std::string AssetFile::ReadAssetName(const JsonReader& reader, std::string_view name) {
    std::string value = reader.String(name);
    try {
        // Only the part before '#' is checked as a path: "Sprites/A#f" is checked as "Sprites/A".
        // Without a '#', find gives npos and substr keeps the whole string. The returned value
        // still has its frame.
        AssetCatalogue::CheckPath(value.substr(0, value.find('#')));
    } catch (const std::invalid_argument& e) {
        reader.Fail(name, e.what());
    }
    return value;
}

AssetReference::AssetReference(const JsonReader& reader, std::string_view name)
    : path_(reader.String(name)),
      source_(reader.Source()),
      field_(JsonReader::MemberPath(reader.Path(), name)) {}

AssetReference::AssetReference(const JsonReader& element)
    : path_(element.AsString()), source_(element.Source()), field_(element.Path()) {}

void AssetReference::Fail(const char* what) const {
    throw ContentError(JsonReader::Where(source_, field_) + " refers to \"" + path_ + "\": " + what);
}

}  // namespace rr
