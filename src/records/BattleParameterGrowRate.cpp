#include "records/BattleParameterGrowRate.hpp"

#include "records/MathfEx.hpp"

namespace rr {

BattleParameterGrowRate operator*(std::int32_t ratio, const BattleParameterGrowRate& r) {
    const float f = static_cast<float>(ratio);
    return BattleParameterGrowRate(f * r.maxHp_, f * r.attack_, f * r.defence_, f * r.magicAttack_,
                                   f * r.magicDefence_);
}

BattleParameter BattleParameterGrowRate::Floor(const BattleParameterGrowRate& r) {
    return BattleParameter(MathfEx::FloorToInt(r.maxHp_), MathfEx::FloorToInt(r.attack_),
                           MathfEx::FloorToInt(r.defence_), MathfEx::FloorToInt(r.magicAttack_),
                           MathfEx::FloorToInt(r.magicDefence_));
}

BattleParameter operator+(const BattleParameterGrowRate& r, const BattleParameter& p) {
    return BattleParameterGrowRate::Floor(r) + p;
}

BattleParameter operator+(const BattleParameter& p, const BattleParameterGrowRate& r) {
    return BattleParameterGrowRate::Floor(r) + p;
}

}  // namespace rr
