/*
 * Checks the scene name while the scene file is read, then links taps on the Button beside it to
 * loading that scene.
 */
#include "scenes/ClickOnLoad.hpp"

#include <stdexcept>

#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"

namespace rr {

void ClickOnLoad::Read(SceneFields& fields) {
    sceneName = fields.String("sceneName");
    // An empty name is reported here, with its field, rather than at the first tap.
    if (sceneName.empty())
        fields.Fail("sceneName", "expected the name of a scene");
}

void ClickOnLoad::Awake() {
    Button* button = gameObject().GetComponent<Button>();
    if (button == nullptr)
        throw std::logic_error("ClickOnLoad on \"" + gameObject().name() +
                               "\": its object has no Button");
    AddTo(button->onClick.AddListener([this] { OnClickAndLoad(); }), *this);
}

void ClickOnLoad::OnClickAndLoad() {
    engine().LoadScene(sceneName);
}

}  // namespace rr
