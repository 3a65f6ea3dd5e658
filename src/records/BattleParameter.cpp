#include "records/BattleParameter.hpp"

#include "records/MathfEx.hpp"

namespace rr {

std::int32_t BattleParameter::Strength() const {
    const std::int32_t halfHp = MathfEx::TruncateToInt(static_cast<float>(maxHp_) * 0.5f);
    std::int32_t sum = MathfEx::WrapAdd(attack_, defence_);
    sum = MathfEx::WrapAdd(sum, halfHp);
    sum = MathfEx::WrapAdd(sum, magicAttack_);
    return MathfEx::WrapAdd(sum, magicDefence_);
}

BattleParameter operator+(const BattleParameter& a, const BattleParameter& b) {
    return BattleParameter(
        MathfEx::WrapAdd(a.maxHp_, b.maxHp_), MathfEx::WrapAdd(a.attack_, b.attack_),
        MathfEx::WrapAdd(a.defence_, b.defence_), MathfEx::WrapAdd(a.magicAttack_, b.magicAttack_),
        MathfEx::WrapAdd(a.magicDefence_, b.magicDefence_));
}

BattleParameter operator*(std::int32_t factor, const BattleParameter& p) {
    return BattleParameter(MathfEx::WrapMul(factor, p.maxHp_), MathfEx::WrapMul(factor, p.attack_),
                           MathfEx::WrapMul(factor, p.defence_),
                           MathfEx::WrapMul(factor, p.magicAttack_),
                           MathfEx::WrapMul(factor, p.magicDefence_));
}

}  // namespace rr
