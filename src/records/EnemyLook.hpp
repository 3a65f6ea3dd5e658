#pragma once

#include <string>

#include "platform/Math.hpp"
#include "records/CameraSize.hpp"

namespace rr {

// How an enemy looks on screen.
class EnemyLook {
public:
    EnemyLook(std::string sprite, std::string name, rr::CameraSize cameraSize, Vec3 bias,
              float spriteSize = 0.8f)
        : sprite_(std::move(sprite)),
          name_(std::move(name)),
          cameraSize_(cameraSize),
          bias_(bias),
          spriteSize_(spriteSize) {}

    // The enemy's picture, by asset path.
    const std::string& Sprite() const { return sprite_; }
    // The displayed name.
    const std::string& Name() const { return name_; }
    rr::CameraSize CameraSize() const { return cameraSize_; }
    // Local position of the enemy's picture inside the enemy object.
    const Vec3& Bias() const { return bias_; }
    // Width and height of the picture in world units, so that every enemy's pixels are drawn at
    // the same scale whatever its picture's size.
    float SpriteSize() const { return spriteSize_; }

    friend bool operator==(const EnemyLook& a, const EnemyLook& b) {
        return a.sprite_ == b.sprite_ && a.name_ == b.name_ && a.cameraSize_ == b.cameraSize_ &&
               a.bias_.x == b.bias_.x && a.bias_.y == b.bias_.y && a.bias_.z == b.bias_.z &&
               a.spriteSize_ == b.spriteSize_;
    }

private:
    std::string sprite_;
    std::string name_;
    rr::CameraSize cameraSize_;
    Vec3 bias_;
    float spriteSize_;
};

}  // namespace rr
