#pragma once

// Loads a character's animation controller by its asset path ("Animations/Hero") from the
// content catalogue.

#include <memory>
#include <string>

namespace rr {

class AnimationController;

class AnimationControllers {
public:
    // Throws an error naming the file when it is missing or malformed.
    static std::shared_ptr<const AnimationController> Load(const std::string& path);
};

}  // namespace rr
