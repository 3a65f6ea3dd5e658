/*
 * Reads an enemy's look and checks its values up front, so that Data only hands back the stored
 * record.
 */
#include "content/EnemyLookAsset.hpp"

#include "content/AssetFile.hpp"

namespace rr {

EnemyLookAsset EnemyLookAsset::Read(std::string_view path) {
    const AssetFile file(path);
    const JsonReader r = file.Root();
    std::string sprite = AssetFile::ReadAssetName(r, "sprite");
    std::string name = r.String("name");
    const CameraSize cameraSize = AssetFile::ReadCameraSize(r, "cameraSize");
    const Vec3 bias = AssetFile::ReadVec3(r, "bias");
    const float spriteSize = r.Float("spriteSize");
    // The negated comparison also refuses NaN, which a test for zero or less would let through.
    if (!(spriteSize > 0.0f))
        r.Fail("spriteSize", "must be above 0");
    return EnemyLookAsset(
        EnemyLook(std::move(sprite), std::move(name), cameraSize, bias, spriteSize));
}

}  // namespace rr
