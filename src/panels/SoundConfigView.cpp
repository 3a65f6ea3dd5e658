#include "panels/SoundConfigView.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "panels/LiveSettings.hpp"
#include "panels/PanelSound.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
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
    languageButton = &fields.Ref<Button>("languageButton");
    languageText = &fields.Ref<Text>("languageText");
    holdToStrikeButton = &fields.Ref<Button>("holdToStrikeButton");
    holdToStrikeText = &fields.Ref<Text>("holdToStrikeText");
    textSizeButton = &fields.Ref<Button>("textSizeButton");
    textSizeText = &fields.Ref<Text>("textSizeText");
    reduceMotionButton = &fields.Ref<Button>("reduceMotionButton");
    reduceMotionText = &fields.Ref<Text>("reduceMotionText");
    vibrationRow = &fields.ObjectRef("vibrationRow");
    vibrationButton = &fields.Ref<Button>("vibrationButton");
    vibrationText = &fields.Ref<Text>("vibrationText");
    onText = fields.String("onText");
    offText = fields.String("offText");
    japaneseText = fields.String("japaneseText");
    englishText = fields.String("englishText");
    normalSizeText = fields.String("normalSizeText");
    largeSizeText = fields.String("largeSizeText");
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

    const GameSettings settings = GameSettings::Read();
    ShowLanguage(LiveSettings::ShownLanguage());
    SetOnOff(*holdToStrikeText, settings.holdToStrike);
    ShowTextSize(LiveSettings::ShownLargeText());
    SetOnOff(*reduceMotionText, settings.reduceMotion);
    SetOnOff(*vibrationText, settings.vibration);
    const Haptics* haptics = GameServices::HapticsOrNull();
    vibrationRow->SetActive(haptics != nullptr && haptics->CanVibrate());
    AddTo(languageButton->onClick.AddListener([this] { SwitchLanguage(); }), *this);
    AddTo(holdToStrikeButton->onClick.AddListener(
              [this] { SwitchSetting(&GameSettings::holdToStrike, *holdToStrikeText); }),
          *this);
    AddTo(textSizeButton->onClick.AddListener([this] { SwitchTextSize(); }), *this);
    AddTo(reduceMotionButton->onClick.AddListener(
              [this] { SwitchSetting(&GameSettings::reduceMotion, *reduceMotionText); }),
          *this);
    AddTo(vibrationButton->onClick.AddListener(
              [this] { SwitchSetting(&GameSettings::vibration, *vibrationText); }),
          *this);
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
    // The manager comes first: if none is found, the throw leaves the stored setting and the label
    // unchanged.
    Manager<SeManager>(*this, "SeManager").SetEnableAudioSources(isEnable);
    SoundConfigUtility::SetEnableSe(isEnable);
    SetOnOff(*seOnOffText, isEnable);
}

void SoundConfigView::SwitchSetting(bool GameSettings::*setting, Text& label) {
    GameSettings settings = GameSettings::Read();
    settings.*setting = !(settings.*setting);
    GameSettings::Write(settings);
    SetOnOff(label, settings.*setting);
}

void SoundConfigView::ShowLanguage(Language language) {
    SetOnOff(*languageText, true);
    languageText->text = language == Language::English ? englishText : japaneseText;
}

void SoundConfigView::ShowTextSize(bool large) {
    SetOnOff(*textSizeText, true);
    textSizeText->text = large ? largeSizeText : normalSizeText;
}

void SoundConfigView::SwitchLanguage() {
    const Language next =
        LiveSettings::ShownLanguage() == Language::English ? Language::Japanese : Language::English;
    GameSettings settings = GameSettings::Read();
    settings.language = next;
    GameSettings::Write(settings);
    ShowLanguage(next);
    LiveSettings::ApplyLanguage(engine(), next);
}

void SoundConfigView::SwitchTextSize() {
    // From what is shown: with --large-text the first press turns the texts normal.
    GameSettings settings = GameSettings::Read();
    settings.largeText = !LiveSettings::ShownLargeText();
    GameSettings::Write(settings);
    ShowTextSize(settings.largeText);
    LiveSettings::ApplyTextSize(settings.largeText);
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
