/*
 * Builds the stat record that a summoned character starts with. CreateCustomCharacterStat picks
 * the source by the summon's reference type: CopyStats takes the owner's present values, while
 * CreateSummonStatsInfo runs the summon's own data through the game formulas. CustomStats then
 * overwrites single fields, so it has to come last. The functions keep no state and work on the
 * record they are given or return.
 */
#include "game/combat/characters/summoned_character_helper.h"

#include "game/combat/characters/stats/character_stats_model.h"
#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/data/records/character_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"

#include <limits>

namespace pellinor {

namespace {

constexpr Logger LOG("SummonedCharacterHelper - ");
// Stands for "no ceiling", and negated for "no floor". The negation is needed because
// numeric_limits<float>::min() is the smallest positive normal value, not the lowest one.
constexpr float LARGEST = std::numeric_limits<float>::max();

} // namespace

CharacterStatInfo SummonedCharacterHelper::CreateCustomCharacterStat(const std::string& id,
                                                                     Shared<PlayableCharacterData> summonData,
                                                                     const SummonObjectData& summonObjectData,
                                                                     const CharacterStatsModel* ownerStat) {
    CharacterStatInfo record;
    switch (summonObjectData.StatReferenceType) {
    case StatReferenceTypeEnum::Owner:
        // With no owner there is nothing to copy, so control falls out of the switch to the error
        // log and the record goes back empty, without even its id.
        if (!ownerStat)
            break;
        record = CopyStats(id, summonData, *ownerStat);
        CustomStats(record, summonObjectData);
        return record;
    case StatReferenceTypeEnum::Base:
        // The owner lends just its level here; without an owner the level is 0 and the record is
        // still built.
        record = CreateSummonStatsInfo(id, summonData, ownerStat ? ownerStat->Level : 0);
        CustomStats(record, summonObjectData);
        return record;
    default: break;
    }
    LOG.Error("CreateCustomCharacterStat : There's no handle case for stat ref type {}",
              summonObjectData.StatReferenceType ? summonObjectData.StatReferenceType.Value() : std::string("null"));
    return record;
}

CharacterStatInfo SummonedCharacterHelper::CopyStats(const std::string& id, Shared<PlayableCharacterData> summonData,
                                                     const CharacterStatsModel& owner) {
    CharacterStatInfo record;
    record.CharacterID = id;
    record.Level = owner.Level;
    // Distances and speeds are taken as the owner holds them, with no conversion, whereas
    // CreateSummonStatsInfo must convert the raw ones from the data.
    record.BaseMoveSpeed = owner.MoveSpeed;
    record.BaseAttackRange = owner.AttackRange;
    record.ProjectileSpeed = owner.ProjectileSpeed;
    record.Health = owner.Health; // the current health, not the maximum
    record.Attack = owner.Attack;
    record.Defense = owner.Defense;
    record.Accuracy = owner.Accuracy;
    record.Evasion = owner.Evasion;
    record.AttackSpeed = owner.AttackSpeed;
    record.BaseAttackDelay = owner.BaseAttackDelay;
    record.CritRate = owner.CriticalStrikeRate;
    record.CritDamage = owner.CriticalStrikeDamage;
    record.AssistRate = owner.AssistRate;
    record.CrowdControlResist = owner.CrowdControlResistance;
    record.Restoration = owner.Restoration;
    record.BaseCharacterData = summonData;
    return record;
}

CharacterStatInfo SummonedCharacterHelper::CreateSummonStatsInfo(const std::string& id,
                                                                 Shared<PlayableCharacterData> summonData,
                                                                 int ownerLevel) {
    CharacterStatInfo record;
    record.CharacterID = id;
    record.Level = ownerLevel;
    record.BaseCharacterData = summonData;
    // Without data the record carries the id and level alone, and the caller still lays the custom
    // stats over it.
    if (!summonData)
        return record;
    const PlayableCharacterData& data = *summonData;
    record.BaseMoveSpeed = InGameCoordinateHelper::FromGameDistance(data.BaseMoveSpeed);
    record.BaseAttackRange = InGameCoordinateHelper::FromGameDistance(data.BaseAttackRange);
    record.ProjectileSpeed = InGameCoordinateHelper::FromGameDistance(data.ProjectileSpeed);
    // Both lambdas pass zero for the two middle arguments, so the base value is the one stat
    // input, and they bound the result. The ceiling is LARGEST unless a stat names its own, as
    // attack speed and crowd control resistance do.
    const auto stat = [](float base, float min, float max = LARGEST) {
        return GameFormula::CalculateStat(base, 0, 0, min, max);
    };
    const auto percent = [](float base, float min, float max = LARGEST) {
        return GameFormula::CalculatePercentStat(base, 0, 0, min, max);
    };
    record.Health = stat(data.BaseHP, StatRangeConfig::MIN_MAX_HEALTH);
    record.Attack = stat(data.BaseATK, StatRangeConfig::MIN_ATTACK);
    record.Defense = stat(data.BaseDEF, StatRangeConfig::MIN_DEFENSE);
    record.Accuracy = stat(data.BaseAccuracy, StatRangeConfig::MIN_ACCURACY);
    record.Evasion = stat(data.BaseEvasion, StatRangeConfig::MIN_EVASION);
    // Taken straight from the data, with no formula and no bounds.
    record.BaseAttackDelay = data.BaseAttackDelay;
    record.AttackSpeed = stat(data.BaseATKSpeed, StatRangeConfig::MIN_ATTACK_SPEED, StatRangeConfig::MAX_ATTACK_SPEED);
    record.CritRate = percent(data.BaseCriticalRate, 0);
    record.CritDamage = percent(data.BaseCriticalDamage, StatRangeConfig::MIN_CRIT_DAMAGE);
    record.AssistRate = percent(data.BaseAssistRate, 0);
    record.CrowdControlResist = percent(data.BaseCrowdControlResistance, StatRangeConfig::MIN_CROWD_CONTROL_RESIST,
                                        StatRangeConfig::MAX_CROWD_CONTROL_RESIST);
    record.Restoration = stat(data.BaseRST, 0);
    return record;
}

void SummonedCharacterHelper::CustomStats(CharacterStatInfo& record, const SummonObjectData& summonObjectData) {
    const std::vector<BonusStatTypeEnum>& types = summonObjectData.CustomStats;
    const std::vector<float>& values = summonObjectData.CustomStatsValue;
    if (values.size() < types.size())
        LOG.Error("CustomStats : summon {} lists {} custom stats but {} values; only whole pairs are applied",
                  summonObjectData.Id, types.size(), values.size());
    // The shorter list sets the end: three types with two values apply the first two and drop the
    // third. Surplus values are ignored without a log. If a type is listed twice, the later value
    // wins, since CustomStat assigns.
    for (size_t index = 0; index < types.size() && index < values.size(); ++index)
        CustomStat(record, types[index], values[index]);
}

// Replaces the field and adds nothing: a copied attack of 500 with a custom value of 120 ends at
// 120. Plain stats are stored as given, outside the minimums that CreateSummonStatsInfo applies.
void SummonedCharacterHelper::CustomStat(CharacterStatInfo& record, BonusStatTypeEnum type, float value) {
    // Runs just for the cases that call it. It uses the same percent formula as the base stats,
    // but with bounds so wide that a custom rate may go below or above the usual limits.
    const auto percent = [value] { return GameFormula::CalculatePercentStat(value, 0, 0, -LARGEST, LARGEST); };
    using B = BonusStatTypeEnum;
    switch (type) {
    case B::Health: record.Health = value; return;
    case B::Attack: record.Attack = value; return;
    case B::Defense: record.Defense = value; return;
    case B::Restoration: record.Restoration = value; return;
    case B::Accuracy: record.Accuracy = value; return;
    case B::Evasion: record.Evasion = value; return;
    case B::AttackSpeed: record.AttackSpeed = value; return;
    // Custom distances come in game units like those of the character data, so they need the same
    // conversion before they join the record.
    case B::AttackRange: record.BaseAttackRange = InGameCoordinateHelper::FromGameDistance(value); return;
    case B::AnimaRechargeRate: record.AnimaRechargeRate = percent(); return;
    case B::AssistRate: record.AssistRate = percent(); return;
    case B::CritRate: record.CritRate = percent(); return;
    case B::CritDamage: record.CritDamage = percent(); return;
    case B::CCResist: record.CrowdControlResist = percent(); return;
    case B::MoveSpeed: record.BaseMoveSpeed = InGameCoordinateHelper::FromGameDistance(value); return;
    case B::ProjectileSpeed: record.ProjectileSpeed = InGameCoordinateHelper::FromGameDistance(value); return;
    default:
        // An unknown or null type leaves the record untouched; the null test keeps Value() from
        // being asked of an empty enum.
        LOG.Error("CustomStat : There's no handle case for stat type {}", type ? type.Value() : std::string("null"));
        return;
    }
}

} // namespace pellinor
