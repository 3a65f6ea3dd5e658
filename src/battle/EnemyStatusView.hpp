#pragma once

// The enemy's status panel: name and level, hit points as text and bar, and the attack-timer
// bar. Bound to each enemy in turn; it only shows, it never changes the battle.

#include <memory>

#include "platform/rx/CompositeDisposable.hpp"
#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class SceneFields;

class AnimatingIndicator;
class EnemyViewModel;
class Image;
class Text;
class WidgetGroup;

class EnemyStatusView : public Component {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // Set by the scene. The panel fades through the widget group on its own object.
    Image* background = nullptr;
    Text* nameLevelText = nullptr;
    Text* hpText = nullptr;
    AnimatingIndicator* hpIndicator = nullptr;
    AnimatingIndicator* movingIndicator = nullptr;

    // Both bars with a maximum of 1.
    void Initialize();
    // Shows `enemy` from now on (dropping the previous enemy) and fades the panel in.
    void SetEnemy(const std::shared_ptr<EnemyViewModel>& enemy);
    // 0.5-second fades of the panel's alpha; the tween is returned for a start delay.
    Tween Show();
    Tween Hide();

    void OnDestroy() override { disposable.Dispose(); }

private:
    Tween Fade(float alpha);

    CompositeDisposable disposable;
};

}  // namespace rr
