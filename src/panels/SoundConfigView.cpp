#include "panels/SoundConfigView.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "panels/PanelSound.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "save/SoundConfigUtility.hpp"

namespace rr {

namespace {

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
    onLook = ReadLook(fields, "onLook");
    offLook = ReadLook(fields, "offLook");
}

SoundConfigView::Look SoundConfigView::ReadLook(SceneFields& fields, const char* name) {
    Look look;
    if (!fields.Has(name))
        return look;
    SceneFields f = fields.Object(name);
    look.authored = true;
    look.picture = f.PictureOr("picture");
    look.pressedPicture = f.PictureOr("pressedPicture");
    look.color = f.ColorOf("color");
    return look;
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
    const Look& look = isOnOff ? onLook : offLook;
    if (!look.authored)
        return;
    text.color = look.color;
    for (Transform* t = text.transform().parent(); t; t = t->parent()) {
        Button* button = t->gameObject().GetComponent<Button>();
        if (!button)
            continue;
        if (Image* image = t->gameObject().GetComponent<Image>(); image && !look.picture.empty())
            image->picture = PictureNames::Intern(look.picture);
        button->pressedPicture = look.pressedPicture.empty()
                                     ? PictureId{}
                                     : PictureNames::Intern(look.pressedPicture);
        break;
    }
}

void SoundConfigView::SwitchSe() {
    const bool isEnable = !SoundConfigUtility::IsEnableSe();
    Manager<SeManager>(*this, "SeManager").SetEnableAudioSources(isEnable);
    SoundConfigUtility::SetEnableSe(isEnable);
    SetOnOff(*seOnOffText, isEnable);
}

void SoundConfigView::SwitchBgm() {
    const bool isEnable = !SoundConfigUtility::IsEnableBgm();
    Manager<BgmManager>(*this, "BgmManager").SetEnableAudioSources(isEnable);
    SoundConfigUtility::SetEnableBgm(isEnable);
    SetOnOff(*bgmOnOffText, isEnable);
}

}  // namespace rr
