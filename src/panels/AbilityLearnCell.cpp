#include "panels/AbilityLearnCell.hpp"

#include <algorithm>
#include <string>

#include "audio/SeManager.hpp"
#include "panels/AnimatingIndicator.hpp"
#include "panels/TextFormat.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"
#include "records/Ability.hpp"

namespace rr {

void AbilityLearnCell::Read(SceneFields& fields) {
    abilityPointIndicator = &fields.Ref<AnimatingIndicator>("abilityPointIndicator");
    nameText = &fields.Ref<Text>("nameText");
    descriptionText = &fields.Ref<Text>("descriptionText");
    abilityPointText = &fields.Ref<Text>("abilityPointText");
    masteredLabel = &fields.Ref<Text>("masteredLabel");
    // The current value is passed as the fallback, so a scene without this field keeps the default
    // "{0}/{1}".
    pointFormat = fields.StringOr("pointFormat", pointFormat);
}

void AbilityLearnCell::ShowPoints(std::int32_t point, std::int32_t maxPoint) {
    abilityPointText->text =
        TextFormat::Apply(pointFormat, {std::to_string(point), std::to_string(maxPoint)});
}

void AbilityLearnCell::SetInitial(const PlayerBaseData& playerBaseData, const Ability& ability,
                                  std::int32_t currentAbilityPoint) {
    (void)playerBaseData;
    const std::int32_t releasePoint = ability.ReleaseCondition().Point();
    abilityPointIndicator->gameObject().SetActive(true);
    abilityPointIndicator->Initialize(static_cast<float>(releasePoint));
    abilityPointIndicator->SetValue(static_cast<float>(currentAbilityPoint));
    nameText->text = ability.Name();
    descriptionText->text = ability.Description();
    ShowPoints(currentAbilityPoint, releasePoint);
}

void AbilityLearnCell::SetEmpty(const PlayerBaseData& playerBaseData) {
    (void)playerBaseData;
    abilityPointIndicator->gameObject().SetActive(false);
    abilityPointIndicator->Initialize(1.0f);
    abilityPointIndicator->SetValue(0.0f);
    nameText->text.clear();
    descriptionText->text.clear();
    abilityPointText->text.clear();
}

Routine AbilityLearnCell::PlayAnimation(std::int32_t fromPoint, std::int32_t toPoint,
                                        std::int32_t maxPoint) {
    // Not awaited, so the text starts counting at once beside the bar. The routine's length is set
    // by the text alone.
    abilityPointIndicator->AnimateValue(static_cast<float>(toPoint), CountDuration, 0.3f, 0.2f);
    co_await AnimateText(fromPoint, toPoint, maxPoint, CountDuration);
}

Routine AbilityLearnCell::AnimateText(std::int32_t fromPoint, std::int32_t toPoint,
                                      std::int32_t maxPoint, float duration) {
    if (fromPoint >= toPoint) {
        ShowPoints(fromPoint, maxPoint);
        co_await Wait(duration);
        co_return;
    }
    toPoint = std::min(maxPoint, toPoint);
    if (toPoint <= fromPoint) {
        // Already at or past the release point: nothing to count (the progression rules never
        // leave points there).
        ShowPoints(fromPoint, maxPoint);
        co_await Wait(duration);
        co_return;
    }
    // A point a step, but never more steps than frames in the count: a span no game gives (a
    // damaged record's) still ends in `duration`, taking several points a step.
    const std::int64_t span = static_cast<std::int64_t>(toPoint) - fromPoint;
    const std::int64_t steps = std::min<std::int64_t>(span, MaxCountSteps);
    const float step = duration / static_cast<float>(steps);
    for (std::int64_t k = 1; k <= steps; ++k) {
        co_await Wait(step);
        ShowPoints(static_cast<std::int32_t>(fromPoint + span * k / steps), maxPoint);
    }
    if (toPoint < maxPoint)
        co_return;
    if (SeManager* se = scene().FindObjectOfType<SeManager>()) {
        se->PlayLevelUpCount();
        se->PlayAfter(AnswerDelay, &SeManager::PlayMastery);
    }
    masteredLabel->gameObject().SetActive(true);
    co_await Wait(MasteredPause);
}

}  // namespace rr
