#pragma once

#include <cstdint>

namespace rr {

// The five battle parameters of a hero or an enemy. Sums and products wrap around in 32 bits.
class BattleParameter {
public:
    // Five zeros.
    constexpr BattleParameter() = default;
    constexpr BattleParameter(std::int32_t maxHp, std::int32_t attack, std::int32_t defence,
                              std::int32_t magicAttack, std::int32_t magicDefence)
        : maxHp_(maxHp),
          attack_(attack),
          defence_(defence),
          magicAttack_(magicAttack),
          magicDefence_(magicDefence) {}

    constexpr std::int32_t MaxHp() const { return maxHp_; }
    constexpr std::int32_t Attack() const { return attack_; }
    constexpr std::int32_t Defence() const { return defence_; }
    constexpr std::int32_t MagicAttack() const { return magicAttack_; }
    constexpr std::int32_t MagicDefence() const { return magicDefence_; }

    // attack + defence + trunc(maxHp * 0.5f) + magicAttack + magicDefence, wrapping.
    std::int32_t Strength() const;

    friend BattleParameter operator+(const BattleParameter& a, const BattleParameter& b);
    friend BattleParameter operator*(std::int32_t factor, const BattleParameter& p);
    friend bool operator==(const BattleParameter&, const BattleParameter&) = default;

private:
    std::int32_t maxHp_ = 0;
    std::int32_t attack_ = 0;
    std::int32_t defence_ = 0;
    std::int32_t magicAttack_ = 0;
    std::int32_t magicDefence_ = 0;
};

}  // namespace rr
