#pragma once

// The main menu: the quest, ability, status and sound buttons and the count-down line. The main
// scene wires the buttons; the quest button's label is the first Text below it.

#include "panels/FadeInOutView.hpp"

namespace rr {

class Button;
class CountDownView;
class SceneFields;

class MainView : public FadeInOutView {
public:
    // "countDownView", "questButton", "abilityButton", "statusButton", "soundConfigButton".
    void Read(SceneFields& fields);

    rr::CountDownView& CountDownView() const { return *countDownView; }
    Button& QuestButton() const { return *questButton; }
    Button& AbilityButton() const { return *abilityButton; }
    Button& StatusButton() const { return *statusButton; }
    Button& SoundConfigButton() const { return *soundConfigButton; }

private:
    rr::CountDownView* countDownView = nullptr;
    Button* questButton = nullptr;
    Button* abilityButton = nullptr;
    Button* statusButton = nullptr;
    Button* soundConfigButton = nullptr;
};

}  // namespace rr
