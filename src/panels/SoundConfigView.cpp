/*
 * Shows the two stored sound switches and flips them on a tap. Awake sets the labels from
 * SoundConfigUtility and wires the buttons, so Read must have run by then. A tap inverts the
 * stored value, applies it to the scene's manager, stores it and rewrites the label.
 */
#include "panels/SoundConfigView.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "panels/PanelSound.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "save/SoundConfigUtility.hpp"

namespace rr {

namespace {

// Finds the manager in the caller's scene or throws. `type` serves only the error message, so
// callers must keep it in step with T.
template <class T>
T& Manager(const Component& caller, const char* type) {
    if (T* found = caller.scene().FindObjectOfType<T>())
        return *found;
    throw std::logic_error("scene \"" + caller.scene().name() + "\" has no active " + type +
                           " for the sound settings");
}

}  // namespace

void SoundConfigView::Read(SceneFields& fields) {
    bgmButton = &fields.Ref<Button>("bgmButton");
    bgmOnOffText = &fields.Ref<Text>("bgmOnOffText");
    seButton = &fields.Ref<Button>("seButton");
    seOnOffText = &fields.Ref<Text>("seOnOffText");
    closeButton = &fields.Ref<Button>("closeButton");
    onText = fields.String("onText");
    offText = fields.String("offText");
}

void SoundConfigView::Awake() {
    SetOnOff(*bgmOnOffText, SoundConfigUtility::IsEnableBgm());
    SetOnOff(*seOnOffText, SoundConfigUtility::IsEnableSe());
    AddTo(seButton->onClick.AddListener([this] { SwitchSe(); }), *this);
    AddTo(bgmButton->onClick.AddListener([this] { SwitchBgm(); }), *this);
}

void SoundConfigView::OnClickCloseButton(std::function<void()> action) {
    PanelSound::AddCloseAction(*closeButton, *this, std::move(action));
}

void SoundConfigView::SetOnOff(Text& text, bool isOnOff) const {
    text.text = isOnOff ? onText : offText;
}

void SoundConfigView::SwitchSe() {
    const bool isEnable = !SoundConfigUtility::IsEnableSe();
    // The manager comes first: if none is found, the throw leaves the stored setting and the label
    // unchanged.
    Manager<SeManager>(*this, "SeManager").SetEnableAudioSources(isEnable);
    SoundConfigUtility::SetEnableSe(isEnable);
    SetOnOff(*seOnOffText, isEnable);
}

void SoundConfigView::SwitchBgm() {
    const bool isEnable = !SoundConfigUtility::IsEnableBgm();
    // Same order as in SwitchSe, so a missing manager leaves the music setting and its label as
    // they were.
    Manager<BgmManager>(*this, "BgmManager").SetEnableAudioSources(isEnable);
    SoundConfigUtility::SetEnableBgm(isEnable);
    SetOnOff(*bgmOnOffText, isEnable);
}

}  // namespace rr
