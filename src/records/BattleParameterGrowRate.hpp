#pragma once

#include "records/BattleParameter.hpp"

namespace rr {

// The growth of each battle parameter per level, in single precision.
class BattleParameterGrowRate {
public:
    constexpr BattleParameterGrowRate() = default;
    constexpr BattleParameterGrowRate(float maxHp, float attack, float defence, float magicAttack,
                                      float magicDefence)
        : maxHp_(maxHp),
          attack_(attack),
          defence_(defence),
          magicAttack_(magicAttack),
          magicDefence_(magicDefence) {}

    constexpr float MaxHp() const { return maxHp_; }
    constexpr float Attack() const { return attack_; }
    constexpr float Defence() const { return defence_; }
    constexpr float MagicAttack() const { return magicAttack_; }
    constexpr float MagicDefence() const { return magicDefence_; }

    // Each component times the ratio converted to float.
    friend BattleParameterGrowRate operator*(std::int32_t ratio, const BattleParameterGrowRate& r);
    // The floor of each rate component, plus the parameter record.
    friend BattleParameter operator+(const BattleParameterGrowRate& r, const BattleParameter& p);
    friend BattleParameter operator+(const BattleParameter& p, const BattleParameterGrowRate& r);
    friend bool operator==(const BattleParameterGrowRate&,
                           const BattleParameterGrowRate&) = default;

private:
    static BattleParameter Floor(const BattleParameterGrowRate& r);

    float maxHp_ = 0.0f;
    float attack_ = 0.0f;
    float defence_ = 0.0f;
    float magicAttack_ = 0.0f;
    float magicDefence_ = 0.0f;
};

}  // namespace rr
