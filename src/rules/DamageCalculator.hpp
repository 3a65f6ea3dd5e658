#pragma once

#include <cstdint>

namespace rr {

class BattleParameter;
class RandomSource;

// The damage of one strike.
class DamageCalculator {
public:
    // Draws the random factor from GameServices::Random(). The damage is at least 1.
    static std::int32_t Calculate(const BattleParameter& attacker, const BattleParameter& defender);
    // The same with a given random source.
    static std::int32_t Calculate(const BattleParameter& attacker, const BattleParameter& defender,
                                  RandomSource& random);
    // The damage for a given random factor R (1.0 to 1.15): floor(S * R) + 1, where S counts the
    // stronger of physical and magic attack 1.25 times and the weaker a quarter.
    static std::int32_t CalculateWithFactor(const BattleParameter& attacker,
                                            const BattleParameter& defender, float factor);
};

}  // namespace rr
