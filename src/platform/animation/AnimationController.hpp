#pragma once

// The named animation states of a character, loaded from assets/Animations/<Name>.json:
//   {"defaultState":"Default",
//    "states":{"Default":{"frames":["Sprites/Hero#0","Sprites/Hero#1"],"frameRate":4,"loop":true},
//              "Attack":{"frames":[...],"frameRate":12,"loop":false}}}
// Frames are picture references (platform/engine/DrawList.hpp).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DrawList.hpp"

namespace rr {

struct AnimationState {
    std::string name;
    std::vector<PictureId> frames;  // at least one
    float frameRate = 1.0f;         // frames per second, > 0
    bool loop = true;               // else it holds the last frame
};

class AnimationController {
public:
    // Parses the JSON text. Throws std::runtime_error naming `source` and the field at fault.
    static std::shared_ptr<const AnimationController> Parse(std::string_view json,
                                                            const std::string& source);
    // The controller at an asset path of the content catalogue ("Animations/Hero"); errors name
    // the file.
    static std::shared_ptr<const AnimationController> Load(const std::string& assetPath);

    const std::string& source() const { return source_; }
    const std::string& defaultState() const { return defaultState_; }
    const std::vector<AnimationState>& states() const { return states_; }
    // Null when there is no state of that name.
    const AnimationState* Find(std::string_view name) const;

private:
    std::string source_;
    std::string defaultState_;
    std::vector<AnimationState> states_;
};

}  // namespace rr
