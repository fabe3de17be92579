/*
 * Sums bonuses per stat type, so several sources can fill one bag.
 */
#include "game/data/character/bonus_stat_info.h"

#include <cmath>

namespace pellinor {

void BonusStatInfo::AddBonusStat(Type type, float value) {
    if (!type)
        return;
    const float total = GetBonusStat(type) + value;
    // The tolerance absorbs float rounding left over when opposite bonuses cancel.
    if (std::abs(total) < BONUS_VALUE_EPSILON)
        bonusStatDict.erase(type);
    else
        bonusStatDict[type] = total;
}

void BonusStatInfo::AddBonusStats(const Map<Type, float>& bonuses) {
    for (const auto& [type, value] : bonuses)
        bonusStatDict[type] += value;
}

} // namespace pellinor
