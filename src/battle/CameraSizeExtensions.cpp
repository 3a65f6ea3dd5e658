/*
 * Maps each framing to fixed numbers by two parallel switches, so a new CameraSize needs a case in
 * both.
 */
#include "battle/CameraSizeExtensions.hpp"

#include <stdexcept>

namespace rr {

float CameraSizeExtensions::Size(CameraSize cameraSize) {
    switch (cameraSize) {
        case CameraSize::Size1:
            return 2.5f;
        case CameraSize::Size2:
            return 3.0f;
        case CameraSize::Size3:
            return 4.0f;
    }
    // With no default case, compilers can warn about an enumerator left out; a value cast from
    // outside the list ends up here.
    throw std::invalid_argument("Invalid size.");
}

Vec3 CameraSizeExtensions::Position(CameraSize cameraSize) {
    switch (cameraSize) {
        case CameraSize::Size1:
            return {0.0f, 0.0f, 0.0f};
        case CameraSize::Size2:
            return {0.6f, 0.9f, 0.0f};
        case CameraSize::Size3:
            return {1.0f, 1.5f, 0.0f};
    }
    throw std::invalid_argument("Invalid size.");
}

}  // namespace rr
