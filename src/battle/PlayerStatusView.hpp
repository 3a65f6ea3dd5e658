#pragma once

// The hero's status panel: name and level, hit points as text and bar. It fades out half a
// second after the hero falls and back in half a second after a recovery.

#include <memory>

#include "platform/rx/CompositeDisposable.hpp"
#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class SceneFields;

class AnimatingIndicator;
class Image;
class PlayerViewModel;
class Text;

class PlayerStatusView : public Component {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // Set by the scene. The panel fades through the widget group on its own object.
    Image* background = nullptr;
    Text* hpText = nullptr;
    Text* nameLevelText = nullptr;
    AnimatingIndicator* hpIndicator = nullptr;

    // The bar with a maximum of 1, and its colour followers.
    void Initialize();
    void SetPlayer(const std::shared_ptr<PlayerViewModel>& player);
    // 0.5-second fades of the panel's alpha.
    void Show();
    void Hide();

    void OnDestroy() override { disposable.Dispose(); }

private:
    Tween Fade(float alpha);

    CompositeDisposable disposable;
};

}  // namespace rr
