#pragma once

// The sound settings panel: a music switch and an effects switch, each with its "ON"/"OFF"
// label. A switch takes effect on the scene's manager and is stored at once; it plays no sound.

#include <functional>
#include <string>

#include "panels/FadeInOutView.hpp"

namespace rr {

class Button;
class SceneFields;
class Text;

class SoundConfigView : public FadeInOutView {
public:
    // "bgmButton", "bgmOnOffText", "seButton", "seOnOffText", "closeButton", and the two label
    // texts "onText" and "offText".
    void Read(SceneFields& fields);

    void OnClickCloseButton(std::function<void()> action);
    // The label's text: onText when `isOnOff`, else offText.
    void SetOnOff(Text& text, bool isOnOff) const;

    Button& BgmButton() const { return *bgmButton; }
    Button& SeButton() const { return *seButton; }

protected:
    // Sets both labels from the stored switches and wires the switches.
    void Awake() override;

private:
    void SwitchBgm();
    void SwitchSe();

    Button* bgmButton = nullptr;
    Text* bgmOnOffText = nullptr;
    Button* seButton = nullptr;
    Text* seOnOffText = nullptr;
    Button* closeButton = nullptr;
    std::string onText;
    std::string offText;
};

}  // namespace rr
