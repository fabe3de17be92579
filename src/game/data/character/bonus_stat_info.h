#pragma once

#include "game/backend/enums/stat_enums.h"

namespace pellinor {

/// A bag of bonuses that add up. A flat type adds to the base; a percent type is a fraction that is added to 1 and
/// multiplied in. Percentages are stored as fractions.
class BonusStatInfo {
public:
    using Type = BonusStatTypeEnum;
    static constexpr float BONUS_VALUE_EPSILON = 0.000001f;

    BonusStatInfo() = default;
    explicit BonusStatInfo(const Map<Type, float>& bonuses) { AddBonusStats(bonuses); }

    /// Drops the entry when its total comes to nothing.
    void AddBonusStat(Type type, float value);
    /// Keeps an entry whose total comes to nothing.
    void AddBonusStats(const Map<Type, float>& bonuses);
    void AddBonusStats(const BonusStatInfo& other) { AddBonusStats(other.bonusStatDict); }

    float GetBonusStat(Type type) const { return bonusStatDict.GetOr(type); }
    const Map<Type, float>& BonusStatDict() const { return bonusStatDict; }
    Map<Type, float> GetBonusStatDictFloat() const { return bonusStatDict; }

#define BONUS_GETTERS(Name, Member)                                                                                    \
    float Bonus##Name() const { return GetBonusStat(Type::Member); }                                                   \
    float Bonus##Name##Percent() const { return GetBonusStat(Type::Member##Percent); }

    BONUS_GETTERS(MaxHP, MaxHP)
    BONUS_GETTERS(Attack, Attack)
    BONUS_GETTERS(Defense, Defense)
    BONUS_GETTERS(Accuracy, Accuracy)
    BONUS_GETTERS(Evasion, Evasion)
    BONUS_GETTERS(AttackSpeed, AttackSpeed)
    BONUS_GETTERS(AnimaRechargeRate, AnimaRechargeRate)
    BONUS_GETTERS(CritRate, CritRate)
    BONUS_GETTERS(CritDamage, CritDamage)
    BONUS_GETTERS(AssistRate, AssistRate)
    BONUS_GETTERS(Restoration, Restoration)
    BONUS_GETTERS(CrowdControlResistance, CCResist)
    BONUS_GETTERS(CrowdControlMultiplier, CCMultiplier)
    BONUS_GETTERS(DMGMultiplier, DMGMultiplier)
    BONUS_GETTERS(ShieldMultiplier, ShieldMultiplier)
    BONUS_GETTERS(HealingMultiplier, HealingMultiplier)
    BONUS_GETTERS(DMGToShieldMultiplier, DMGToShieldMultiplier)
    BONUS_GETTERS(DMGToEliteMultiplier, DMGToEliteMultiplier)
    BONUS_GETTERS(DMGToExposedMultiplier, DMGToExposedMultiplier)
#undef BONUS_GETTERS

private:
    Map<Type, float> bonusStatDict;
};

} // namespace pellinor
