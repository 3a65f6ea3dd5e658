#pragma once

// The camera framing of each CameraSize: orthographic half-height and camera position.

#include "platform/Math.hpp"
#include "records/CameraSize.hpp"

namespace rr {

class CameraSizeExtensions {
public:
    // Size1 2.5, Size2 3.0, Size3 4.0. Any other value throws std::invalid_argument
    // "Invalid size.".
    static float Size(CameraSize cameraSize);
    // Size1 (0, 0, 0), Size2 (0.6, 0.9, 0), Size3 (1.0, 1.5, 0); "Invalid size." otherwise.
    static Vec3 Position(CameraSize cameraSize);
};

}  // namespace rr
