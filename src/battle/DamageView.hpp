#pragma once

// Floating damage numbers over a combatant. The view sits on a world object; its labels are
// interface labels, used in turn as a ring, so with n labels at most n numbers show at once and
// the next number restarts the oldest label.
//
// Each number rises, grows and fades for 0.5 s: it starts 0.5 world units above the view and
// rises by 15 label units (a hundredth of a world unit each, as on a world-space label), its
// scale goes from 0.75 to 1.2 within the first 30% of the time, and it fades out over the
// second half. The label follows the camera while it animates.

#include <cstdint>
#include <vector>

#include "platform/Component.hpp"

namespace rr {

class Text;

class DamageView : public Component {
public:
    static constexpr float Duration = 0.5f;

    // The ring of labels; set by the scene.
    std::vector<Text*> textList;

    void PlayText(std::int32_t damage);

    // Index of the label used last; starts at 0, so the first number uses label 1 when there
    // are several.
    int CurrentIndex() const { return currentIndex; }

    void Awake() override;
    void Update(float dt) override;

private:
    struct Playing {
        float time = -1.0f;  // seconds since the number started; negative when idle
        float baseFontSize = 0.0f;
    };
    void Apply(std::size_t index);

    int currentIndex = 0;
    std::vector<Playing> playing;
};

}  // namespace rr
