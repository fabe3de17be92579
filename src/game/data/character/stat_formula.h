#pragma once

#include "game/foundation/prelude.h"

// How bonuses apply to a stat, on the character screens and in battle alike.
namespace pellinor::StatFormula {

inline float CalculateStat(float baseStat, float bonusFlatStat, float bonusPercentStat, float minValue,
                           float maxValue) {
    const float value = baseStat + bonusFlatStat;
    return Clamp(value + value * bonusPercentStat, minValue, maxValue);
}

/// The base is in percent; the flat bonus and the result are fractions.
inline float CalculatePercentStat(float baseStat, float bonusFlatStat, float bonusPercentStat, float minValue,
                                  float maxValue) {
    return CalculateStat(0.01f * baseStat, bonusFlatStat, bonusPercentStat, minValue, maxValue);
}

} // namespace pellinor::StatFormula
