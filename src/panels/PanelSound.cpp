/*
 * Plays menu effects on the SeManager of the caller's scene, which Effects looks up for both
 * sounds, and adds close listeners that sound before they act.
 */
#include "panels/PanelSound.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "audio/SeManager.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"

namespace rr {

namespace {

SeManager& Effects(const Component& caller) {
    if (SeManager* se = caller.scene().FindObjectOfType<SeManager>())
        return *se;
    throw std::logic_error("scene \"" + caller.scene().name() + "\" has no active SeManager (\"" +
                           caller.gameObject().name() + "\" plays a menu effect)");
}

}  // namespace

void PanelSound::PlayDecision(const Component& caller) {
    Effects(caller).PlayDecision();
}

void PanelSound::PlayCancel(const Component& caller) {
    Effects(caller).PlayCancel();
}

void PanelSound::AddCloseAction(Button& closeButton, const Component& owner,
                                std::function<void()> action) {
    // The listener holds `owner` by reference, so it must not outlive it; AddTo ties the two
    // together. `action` is moved in because it is needed after this call returns.
    AddTo(closeButton.onClick.AddListener([&owner, action = std::move(action)] {
        // If this throws for want of a SeManager, `action` is not called.
        PlayCancel(owner);
        action();
    }),
          owner);
}

}  // namespace rr
