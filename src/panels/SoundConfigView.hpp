#pragma once

// The sound settings panel: a music switch and an effects switch, each with its "ON"/"OFF"
// label. A switch takes effect on the scene's manager and is stored at once, then clicks softly
// (heard only while effects are on). Each state may have its own look, so ON and OFF differ at a
// glance and not in the word alone.

#include <functional>
#include <string>

#include "panels/FadeInOutView.hpp"
#include "platform/Math.hpp"

namespace rr {

class Button;
class SceneFields;
class Text;

class SoundConfigView : public FadeInOutView {
public:
    // "bgmButton", "bgmOnOffText", "seButton", "seOnOffText", "closeButton", and the two label
    // texts "onText" and "offText"; optionally "onLook" and "offLook", each {"picture",
    // "pressedPicture", "color"}: the switch's picture, its pressed picture and the label's
    // colour in that state.
    void Read(SceneFields& fields);

    void OnClickCloseButton(std::function<void()> action);
    // The label's text: onText when `isOnOff`, else offText; and the state's look on the label
    // and on the switch that holds it.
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
