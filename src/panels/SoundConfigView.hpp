#pragma once

// The settings panel: first the music switch and the effects switch, each with its "ON"/"OFF"
// label, taking effect on the scene's manager and stored at once, silently; then the player's
// other settings (GameSettings), each stored at once as it changes: the language (日本語 /
// English), hold to strike, the text size (normal / large), reduce motion and vibration (its
// row shown only where the device can buzz). Each ON/OFF state may have its own look, so the
// two differ at a glance and not in the word alone; a choice between two values keeps the ON
// look.

#include <functional>
#include <string>

#include "panels/FadeInOutView.hpp"
#include "platform/Math.hpp"
#include "save/GameSettings.hpp"

namespace rr {

class Button;
class GameObject;
class SceneFields;
class Text;

class SoundConfigView : public FadeInOutView {
public:
    // "bgmButton", "bgmOnOffText", "seButton", "seOnOffText", "closeButton", and the two label
    // texts "onText" and "offText"; optionally "onLook" and "offLook", each {"picture",
    // "pressedPicture", "color"}: the switch's picture, its pressed picture and the label's
    // colour in that state. The other settings' switches and labels: "languageButton",
    // "languageText", "holdToStrikeButton", "holdToStrikeText", "textSizeButton",
    // "textSizeText", "reduceMotionButton", "reduceMotionText", "vibrationButton",
    // "vibrationText", the vibration's whole row "vibrationRow", and the texts of the choices,
    // "japaneseText", "englishText", "normalSizeText", "largeSizeText".
    void Read(SceneFields& fields);

    void OnClickCloseButton(std::function<void()> action);
    // The label's text: onText when `isOnOff`, else offText; and the state's look on the label
    // and on the switch that holds it.
    void SetOnOff(Text& text, bool isOnOff) const;

    Button& BgmButton() const { return *bgmButton; }
    Button& SeButton() const { return *seButton; }
    Button& LanguageButton() const { return *languageButton; }
    Button& HoldToStrikeButton() const { return *holdToStrikeButton; }
    Button& TextSizeButton() const { return *textSizeButton; }
    Button& ReduceMotionButton() const { return *reduceMotionButton; }
    Button& VibrationButton() const { return *vibrationButton; }

protected:
    // Sets every label from the stored settings, shows the vibration row where the device can
    // buzz, and wires the switches.
    void Awake() override;

private:
    void SwitchBgm();
    void SwitchSe();
    // Turns one of the player's on/off settings over, stores it and shows it on `label`.
    void SwitchSetting(bool GameSettings::*setting, Text& label);
    void SwitchLanguage();
    void SwitchTextSize();
    void ShowLanguage(Language language);
    void ShowTextSize(bool large);

    Button* bgmButton = nullptr;
    Text* bgmOnOffText = nullptr;
    Button* seButton = nullptr;
    Text* seOnOffText = nullptr;
    Button* closeButton = nullptr;
    Button* languageButton = nullptr;
    Text* languageText = nullptr;
    Button* holdToStrikeButton = nullptr;
    Text* holdToStrikeText = nullptr;
    Button* textSizeButton = nullptr;
    Text* textSizeText = nullptr;
    Button* reduceMotionButton = nullptr;
    Text* reduceMotionText = nullptr;
    GameObject* vibrationRow = nullptr;
    Button* vibrationButton = nullptr;
    Text* vibrationText = nullptr;
    std::string onText;
    std::string offText;
    std::string japaneseText;
    std::string englishText;
    std::string normalSizeText;
    std::string largeSizeText;
    struct Look {
        bool authored = false;
        std::string picture;
        std::string pressedPicture;
        Color color;
    };
    static Look ReadLook(SceneFields& fields, const char* name);
    Look onLook;
    Look offLook;
};

}  // namespace rr
