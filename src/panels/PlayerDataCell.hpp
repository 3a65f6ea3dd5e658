#pragma once

// The hero card: level, total and remaining experience, the experience bar and the five
// parameter rows. The formats are scene data.

#include <string>

#include "platform/scene/Component.hpp"

namespace rr {

class AnimatingIndicator;
class BattleParameter;
class LevelData;
class ParameterView;
class PlayerData;
class SceneFields;
class Text;

class PlayerDataCell : public Component {
public:
    // "levelText", "totalExpText", "remainExpText" (Texts), "expIndicator", the five rows
    // "hpView", "attackView", "defenceView", "magicAttackView", "magicDefenceView", and the
    // formats "levelFormat", "totalExpFormat", "remainExpFormat" ({0} stands for the number).
    void Read(SceneFields& fields);

    void SetLevelData(const LevelData& levelData);
    // Each row against its limit, the bars as long as the limits relative to the largest.
    void SetBattleParameter(const BattleParameter& current, const BattleParameter& limit);
    void SetData(const PlayerData& playerData);
    // The rows start from `before` against its limits (the bars keep them, so a value past the
    // old limit fills its bar), count to `after` in ParameterCountDuration, then the gain
    // labels rise in ParameterGainDuration.
    Routine AnimateBattleParameter(PlayerData before, PlayerData after);

    static constexpr float ParameterCountDuration = 0.8f;
    static constexpr float ParameterGainDuration = 0.3f;

    Text& TotalExpText() const { return *totalExpText; }
    Text& RemainExpText() const { return *remainExpText; }
    AnimatingIndicator& ExpIndicator() const { return *expIndicator; }

    // The level format, for the level-up count.
    const std::string& LevelFormat() const { return levelFormat; }
    const std::string& TotalExpFormat() const { return totalExpFormat; }
    const std::string& RemainExpFormat() const { return remainExpFormat; }

private:
    Text* levelText = nullptr;
    Text* totalExpText = nullptr;
    Text* remainExpText = nullptr;
    AnimatingIndicator* expIndicator = nullptr;
    ParameterView* hpView = nullptr;
    ParameterView* attackView = nullptr;
    ParameterView* defenceView = nullptr;
    ParameterView* magicAttackView = nullptr;
    ParameterView* magicDefenceView = nullptr;
    std::string levelFormat;
    std::string totalExpFormat;
    std::string remainExpFormat;
};

}  // namespace rr
