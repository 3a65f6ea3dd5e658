#pragma once

#include <string_view>

#include "content/IContainer.hpp"
#include "records/EnemyLook.hpp"

namespace rr {

// An enemy's look, authored as {"sprite","name","cameraSize","bias":[x,y,z]}.
class EnemyLookAsset final : public IContainer<EnemyLook> {
public:
    explicit EnemyLookAsset(EnemyLook look) : look_(std::move(look)) {}
    // Reads the asset at `path`; a missing or malformed file raises an error naming it.
    static EnemyLookAsset Read(std::string_view path);

    EnemyLook Data() const override { return look_; }

private:
    EnemyLook look_;
};

}  // namespace rr
