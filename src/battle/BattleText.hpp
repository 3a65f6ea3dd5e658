#pragma once

// The texts of the status panels.

#include <cstdint>
#include <string>

namespace rr {

class BattleText {
public:
    // "{0} Lv.{1}"
    static std::string NameLevel(const std::string& name, std::int32_t level);
    // "{0}/{1}"
    static std::string Hp(std::int32_t current, std::int32_t maximum);
    // current / maximum within 0..1; 0 when the maximum is 0 or less.
    static float HpFraction(std::int32_t current, std::int32_t maximum);
};

}  // namespace rr
