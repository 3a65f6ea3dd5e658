#pragma once

// Quits the application while the back key is held, on Android only (elsewhere the key is left
// to the scenes). Placed in a scene file, it survives scene changes: when it is created it hands
// over to a handler of its own in the engine's persistent scene (one for the whole run, however
// many scenes carry one) and stops itself.

#include "platform/scene/Component.hpp"

namespace rr {

class AndroidBackeyHandler : public Component {
public:
    // The application's platform name on Android.
    static constexpr const char* kAndroid = "Android";

protected:
    void Awake() override;
    void Update(float dt) override;
};

}  // namespace rr
