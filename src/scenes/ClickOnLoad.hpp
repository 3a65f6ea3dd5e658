#pragma once

// A button that loads a named scene: on the object of a Button, a tap on it loads "sceneName".

#include <string>

#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class ClickOnLoad : public Component {
public:
    // "sceneName". The Button on the same object is wired when the scene is built.
    void Read(SceneFields& fields);

    // Loads the scene; an unknown name fails naming it.
    void OnClickAndLoad();

    const std::string& SceneName() const { return sceneName; }

protected:
    void Awake() override;

private:
    std::string sceneName;
};

}  // namespace rr
