/*
 * Builds the panel strings from the raw numbers and the hit point share from a clamped quotient.
 */
#include "battle/BattleText.hpp"

#include <algorithm>

namespace rr {

std::string BattleText::NameLevel(const std::string& name, std::int32_t level) {
    return name + " Lv." + std::to_string(level);
}

std::string BattleText::Hp(std::int32_t current, std::int32_t maximum) {
    return std::to_string(current) + "/" + std::to_string(maximum);
}

float BattleText::HpFraction(std::int32_t current, std::int32_t maximum) {
    if (maximum <= 0)
        return 0.0f;
    // The casts come before the division, since integers would give 0 for 15 of 20 instead of
    // 0.75.
    return std::clamp(static_cast<float>(current) / static_cast<float>(maximum), 0.0f, 1.0f);
}

}  // namespace rr
