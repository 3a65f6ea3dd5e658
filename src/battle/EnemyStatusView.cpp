#include "battle/EnemyStatusView.hpp"

#include "battle/BattleText.hpp"
#include "battle/EnemyViewModel.hpp"
#include "battle/HpColoredIndicator.hpp"
#include "panels/AnimatingIndicator.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

void EnemyStatusView::Initialize() {
    // A maximum of 1 fits what the bars are fed: a hit-point fraction and the timer ratio.
    hpIndicator->Initialize(1.0f);
    movingIndicator->Initialize(1.0f);
}

void EnemyStatusView::SetEnemy(const std::shared_ptr<EnemyViewModel>& enemy) {
    disposable.Clear();
    nameLevelText->text = BattleText::NameLevel(enemy->Name(), enemy->Level());
    hpText->text = BattleText::Hp(enemy->CurrentHp(), enemy->MaxHp());
    movingIndicator->SetValue(enemy->CurrentTimerRatio());
    hpIndicator->SetValue(BattleText::HpFraction(enemy->CurrentHp(), enemy->MaxHp()));
    for (HpColoredIndicator* colored :
         hpIndicator->gameObject().GetComponentsInChildren<HpColoredIndicator>(true)) {
        colored->Initialize();
    }

    const std::int32_t maxHp = enemy->MaxHp();
    const auto hp = enemy->HpObservable();
    disposable.Add(hp.Subscribe([this, maxHp](const std::int32_t& value) {
        hpIndicator->AnimateValue(BattleText::HpFraction(value, maxHp));
    }));
    disposable.Add(hp.Where([](const std::int32_t& value) { return value <= 0; })
                       .First()
                       .Delay(0.5f)
                       .Subscribe([this](const std::int32_t&) { Hide(); }));
    disposable.Add(hp.Delay(0.5f).Subscribe(
        [this, maxHp](const std::int32_t& value) { hpText->text = BattleText::Hp(value, maxHp); }));
    // The timer changes every frame; a tween restarted on each change would never get to move
    // (a tween counts from the frame it is made in), so the bar shows the timer as it stands.
    disposable.Add(enemy->TimerRatioObservable().Subscribe(
        [this](const float& ratio) { movingIndicator->SetValue(ratio); }));
    Show();
}

Tween EnemyStatusView::Show() {
    return Fade(1.0f);
}

Tween EnemyStatusView::Hide() {
    return Fade(0.0f);
}

Tween EnemyStatusView::Fade(float alpha) {
    return TweenAlpha(*gameObject().GetComponent<WidgetGroup>(), alpha, 0.5f);
}

void EnemyStatusView::Read(SceneFields& fields) {
    background = &fields.Ref<Image>("background");
    nameLevelText = &fields.Ref<Text>("nameLevelText");
    hpText = &fields.Ref<Text>("hpText");
    hpIndicator = &fields.Ref<AnimatingIndicator>("hpIndicator");
    movingIndicator = &fields.Ref<AnimatingIndicator>("movingIndicator");
}

}  // namespace rr
