#include "battle/PlayerStatusView.hpp"

#include "battle/BattleText.hpp"
#include "battle/HpColoredIndicator.hpp"
#include "battle/PlayerViewModel.hpp"
#include "panels/AnimatingIndicator.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

void PlayerStatusView::Initialize() {
    hpIndicator->Initialize(1.0f);
    // The listeners are attached before SetPlayer sets the bar's value; from then on they recolour
    // it whenever the slider enters another band.
    for (HpColoredIndicator* colored :
         hpIndicator->gameObject().GetComponentsInChildren<HpColoredIndicator>(true)) {
        colored->Initialize();
    }
}

void PlayerStatusView::SetPlayer(const std::shared_ptr<PlayerViewModel>& player) {
    // Ends the subscriptions of an earlier call, so the panel follows one view model at a time.
    disposable.Clear();
    hpText->text = BattleText::Hp(player->CurrentHp(), player->MaxHp());
    nameLevelText->text = BattleText::NameLevel(player->Name(), player->Level());
    hpIndicator->SetValue(BattleText::HpFraction(player->CurrentHp(), player->MaxHp()));

    // Copied for the callbacks, which then need no reference to the view model.
    const std::int32_t maxHp = player->MaxHp();
    const auto hp = player->HpObservable();
    disposable.Add(hp.Subscribe([this, maxHp](const std::int32_t& value) {
        hpIndicator->AnimateValue(BattleText::HpFraction(value, maxHp));
    }));
    // Fades only when the hero's state flips. Hit points of 50, 30, 0, 100 become alive, alive,
    // dead, alive, and DistinctUntilChanged drops the second, leaving one Hide and one Show after
    // the initial value. That initial value also calls Show, half a second after binding, when the
    // panel is already fading in or visible.
    disposable.Add(hp.Select([](const std::int32_t& value) { return value <= 0; })
                       .DistinctUntilChanged()
                       .Delay(0.5f)
                       .Subscribe([this](const bool& dead) {
                           if (dead) {
                               Hide();
                           } else {
                               Show();
                           }
                       }));
    // Delayed as long as the fade trigger, so the number changes while the bar is already on its
    // way.
    disposable.Add(hp.Delay(0.5f).Subscribe(
        [this, maxHp](const std::int32_t& value) { hpText->text = BattleText::Hp(value, maxHp); }));
    // Called directly so the panel starts to appear now, not after the stream's half-second delay.
    Show();
}

void PlayerStatusView::Show() {
    Fade(1.0f);
}

void PlayerStatusView::Hide() {
    Fade(0.0f);
}

Tween PlayerStatusView::Fade(float alpha) {
    return TweenAlpha(*gameObject().GetComponent<WidgetGroup>(), alpha, 0.5f);
}

void PlayerStatusView::Read(SceneFields& fields) {
    background = &fields.Ref<Image>("background");
    nameLevelText = &fields.Ref<Text>("nameLevelText");
    hpText = &fields.Ref<Text>("hpText");
    hpIndicator = &fields.Ref<AnimatingIndicator>("hpIndicator");
}

}  // namespace rr
