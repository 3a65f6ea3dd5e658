#pragma once

// The ability being learned on a result panel: name, description, points against the release
// point and the mastered label; PlayAnimation counts the points up one at a time while the bar
// moves, and marks the mastery with the tick effect and the label.

#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"

namespace rr {

class Ability;
class AnimatingIndicator;
class PlayerBaseData;
class SceneFields;
class Text;

class AbilityLearnCell : public Component {
public:
    // The time the points take to count up, and the pause after a mastery.
    static constexpr float CountDuration = 0.75f;
    // The most steps a count of points takes (a step a frame at 60 frames a second).
    static constexpr std::int64_t MaxCountSteps = 45;
    static constexpr float MasteredPause = 0.5f;
    // How long after the mastery tick its chime follows.
    static constexpr float AnswerDelay = 0.12f;

    // "abilityPointIndicator", the Texts "nameText", "descriptionText", "abilityPointText",
    // "masteredLabel", and "pointFormat" ({0} the points, {1} the release point).
    void Read(SceneFields& fields);

    AnimatingIndicator* abilityPointIndicator = nullptr;
    Text* nameText = nullptr;
    Text* descriptionText = nullptr;
    Text* abilityPointText = nullptr;
    Text* masteredLabel = nullptr;
    std::string pointFormat = "{0}/{1}";

    // Shows the ability with `currentAbilityPoint`; the mastered label keeps its visibility.
    void SetInitial(const PlayerBaseData& playerBaseData, const Ability& ability,
                    std::int32_t currentAbilityPoint);
    // Nothing being learned: the bar hidden and empty, the texts empty.
    void SetEmpty(const PlayerBaseData& playerBaseData);
    // The bar moves to `toPoint` (stopping at its maximum) while the text counts from
    // `fromPoint`, one point per tick, never above `maxPoint`.
    Routine PlayAnimation(std::int32_t fromPoint, std::int32_t toPoint, std::int32_t maxPoint);

private:
    Routine AnimateText(std::int32_t fromPoint, std::int32_t toPoint, std::int32_t maxPoint,
                        float duration);
    void ShowPoints(std::int32_t point, std::int32_t maxPoint);
};

}  // namespace rr
