#include "battle/BattleBackdrop.hpp"

#include <stdexcept>

#include "platform/scene/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"

namespace rr {

void BattleBackdrop::Apply() {
    if (!camera || referenceSize <= 0.0f)
        return;
    // At orthographic size 4 with a reference of 2.5 the scale is 1.6, which cancels the wider
    // view.
    const float s = camera->orthographicSize / referenceSize;
    transform().SetLocalScale(Vec3{s, s, 1.0f});
}

void BattleBackdrop::Read(SceneFields& fields) {
    camera = &fields.Ref<Camera>("camera");
    referenceSize = fields.Float("referenceSize");
    if (fields.Has("sceneries")) {
        for (SceneFields& entry : fields.Objects("sceneries"))
            sceneries.push_back(Scenery{entry.String("road"), entry.String("scenery")});
    }
    defaultScenery = fields.StringOr("defaultScenery", "");
}

void BattleBackdrop::ShowFor(std::string_view roadSprite) {
    if (sceneries.empty())
        return;
    // The first entry matching the road wins; an unlisted road keeps the default, which may be
    // empty and then leaves the listed sceneries hidden.
    std::string chosen = defaultScenery;
    for (const Scenery& s : sceneries) {
        if (s.road == roadSprite) {
            chosen = s.scenery;
            break;
        }
    }
    auto child = [this](const std::string& name) -> GameObject& {
        Transform& own = transform();
        for (std::size_t i = 0; i < own.childCount(); ++i) {
            if (own.GetChild(i).gameObject().name() == name)
                return own.GetChild(i).gameObject();
        }
        throw std::logic_error("BattleBackdrop on \"" + gameObject().name() +
                               "\": no scenery child \"" + name + "\"");
    };
    // Hiding comes before showing, since several roads may share one scenery and the choice may be
    // the default itself.
    for (const Scenery& s : sceneries)
        child(s.scenery).SetActive(false);
    if (!defaultScenery.empty())
        child(defaultScenery).SetActive(false);
    if (!chosen.empty())
        child(chosen).SetActive(true);
    current_ = chosen;
}

}  // namespace rr
