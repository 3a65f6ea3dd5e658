#include "content/EnemyLookAsset.hpp"

#include "content/AssetFile.hpp"

namespace rr {

EnemyLookAsset EnemyLookAsset::Read(std::string_view path) {
    const AssetFile file(path);
    const JsonReader r = file.Root();
    return EnemyLookAsset(EnemyLook(r.String("sprite"), r.String("name"),
                                    AssetFile::ReadCameraSize(r, "cameraSize"),
                                    AssetFile::ReadVec3(r, "bias")));
}

}  // namespace rr
