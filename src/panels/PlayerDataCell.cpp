#include "panels/PlayerDataCell.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "panels/AnimatingIndicator.hpp"
#include "panels/ParameterView.hpp"
#include "panels/TextFormat.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"
#include "records/BattleParameter.hpp"
#include "records/LevelData.hpp"
#include "records/PlayerData.hpp"

namespace rr {

void PlayerDataCell::Read(SceneFields& fields) {
    levelText = &fields.Ref<Text>("levelText");
    totalExpText = &fields.Ref<Text>("totalExpText");
    remainExpText = &fields.Ref<Text>("remainExpText");
    expIndicator = &fields.Ref<AnimatingIndicator>("expIndicator");
    hpView = &fields.Ref<ParameterView>("hpView");
    attackView = &fields.Ref<ParameterView>("attackView");
    defenceView = &fields.Ref<ParameterView>("defenceView");
    magicAttackView = &fields.Ref<ParameterView>("magicAttackView");
    magicDefenceView = &fields.Ref<ParameterView>("magicDefenceView");
    levelFormat = fields.String("levelFormat");
    totalExpFormat = fields.String("totalExpFormat");
    remainExpFormat = fields.String("remainExpFormat");
}

void PlayerDataCell::SetLevelData(const LevelData& levelData) {
    // The bar shows a ratio, so its full value is 1, set before SetValue clamps to it: a ratio of
    // 0.4 fills 40 percent. SetValue also stops a bar animation still running.
    expIndicator->Initialize(1.0f);
    expIndicator->SetValue(levelData.CurrentLevelExperienceRatio());
    levelText->text = TextFormat::Apply(levelFormat, {std::to_string(levelData.Level())});
    remainExpText->text =
        TextFormat::Apply(remainExpFormat, {std::to_string(levelData.RemainLevelUpExperience())});
    totalExpText->text =
        TextFormat::Apply(totalExpFormat, {std::to_string(levelData.TotalExperience())});
}

void PlayerDataCell::SetBattleParameter(const BattleParameter& current,
                                        const BattleParameter& limit) {
    // One scale for all five rows keeps their bar lengths comparable. With limits of 200, 50, 40,
    // 30 and 20 the largest is 200, so the row with 50 gets a frame a quarter as long as the
    // first.
    const std::int32_t largest = std::max({limit.MaxHp(), limit.Attack(), limit.Defence(),
                                           limit.MagicAttack(), limit.MagicDefence()});
    hpView->Set(current.MaxHp(), limit.MaxHp(), largest);
    attackView->Set(current.Attack(), limit.Attack(), largest);
    defenceView->Set(current.Defence(), limit.Defence(), largest);
    magicAttackView->Set(current.MagicAttack(), limit.MagicAttack(), largest);
    magicDefenceView->Set(current.MagicDefence(), limit.MagicDefence(), largest);
}

void PlayerDataCell::SetData(const PlayerData& playerData) {
    SetLevelData(playerData.LevelData());
    SetBattleParameter(playerData.BattleParameter(), playerData.LimitBattleParameter());
}

// The states are taken by value because the routine goes on using them after its waits.
Routine PlayerDataCell::AnimateBattleParameter(PlayerData before, PlayerData after) {
    // Puts the rows at their starting values whatever they showed before. The limits of `before`
    // remain the bars' range for the whole animation, so a bar stops when full even if its number
    // counts on.
    SetBattleParameter(before.BattleParameter(), before.LimitBattleParameter());
    const BattleParameter& from = before.BattleParameter();
    const BattleParameter& to = after.BattleParameter();
    // Pairs each row with its values before and after, so the count and the gain labels work from
    // the same numbers.
    const std::pair<ParameterView*, std::pair<std::int32_t, std::int32_t>> rows[] = {
        {hpView, {from.MaxHp(), to.MaxHp()}},
        {attackView, {from.Attack(), to.Attack()}},
        {defenceView, {from.Defence(), to.Defence()}},
        {magicAttackView, {from.MagicAttack(), to.MagicAttack()}},
        {magicDefenceView, {from.MagicDefence(), to.MagicDefence()}},
    };
    // The rows start together and their tweens are not awaited one by one; the single wait after
    // the loop lasts as long as the number counts.
    for (const auto& [row, values] : rows)
        row->Animate(values.first, values.second, ParameterCountDuration);
    co_await Wait(ParameterCountDuration);
    // Gains appear only after the count. A change from 30 to 34 gives 4, shown as "+4" in the
    // default format; from 34 to 30 gives -4 and an empty label. Subtracting as unsigned avoids
    // signed overflow, which is undefined in C++.
    for (const auto& [row, values] : rows) {
        // Wraps like the parameter sums do; a loss shows no label.
        const std::int32_t gain = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(values.second) - static_cast<std::uint32_t>(values.first));
        row->AnimateAdditionalText(gain, ParameterGainDuration);
    }
    // Holds the routine until the labels have risen, so a caller awaiting it does not move on in
    // the middle of the rise.
    co_await Wait(ParameterGainDuration);
}

}  // namespace rr
