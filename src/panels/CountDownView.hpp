#pragma once

// The menu's line about the coming dragon: the turns left, the dragon's arrival in its own
// colour, or nothing once no dragon is left to fight. The texts and colours are scene data.

#include <cstdint>
#include <string>

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class GameObject;
class SceneFields;
class Text;

class CountDownView : public Component {
public:
    // "text" (the label), "normalColor", "emergencyColor", "countDownFormat" ({0} stands for the
    // count), "emergencyText", and optionally "backdrop" (the card behind the line, shown only
    // while there is a line).
    void Read(SceneFields& fields);

    Text* text = nullptr;
    GameObject* backdrop = nullptr;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color emergencyColor{1.0f, 0.0f, 0.0f, 1.0f};
    std::string countDownFormat;
    std::string emergencyText;

    // The count-down in the normal colour.
    void Set(std::int64_t count);
    // The dragon has come: the emergency text in the emergency colour.
    void Emergency();
    // Empties the line and puts its backdrop away; the colour stays.
    void Hide();

private:
    Text& Label() const;
    void ShowBackdrop(bool shown);
};

}  // namespace rr
