/*
 * Reads and writes character stats by enum value, through a table that pairs each listed stat with
 * a reader and, where writing is allowed, a writer. TryGetStat and TrySetStat use that table on a
 * stats model directly. TryModifyCharacterStats instead goes through a character's stats
 * controller, and the version for a list calls it for one character after another. Failures are
 * reported by return value, and most are logged too.
 */
#include "game/combat/characters/stats/character_stat_modification_helper.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("CharacterStatModificationHelper| ");

using Reader = float (*)(const CharacterStatsModel&);
using Writer = void (*)(CharacterStatsModel&, float);
using Stat = CharacterStatTypeEnum;
using Skill = MultiplierSkillTypeEnum;

// The enum name and the model's member are given apart because they can differ, as MaxHP and
// MaxHealth do. The lambdas capture nothing, which is what lets them convert to the plain function
// pointers in Entry.
#define FIELD(Name, Member)                                                                                            \
    {Stat::Name, [](const CharacterStatsModel& model) { return model.Member; },                                        \
     [](CharacterStatsModel& model, float value) { model.Member = value; }}
// The skill multipliers are reached through a getter and a setter that take the skill kind, so
// FIELD, which needs a plain member, does not fit them.
#define SKILL(Name, Kind)                                                                                              \
    {Stat::Name, [](const CharacterStatsModel& model) { return model.GetSkillDMGMultiplierByType(Skill::Kind); },      \
     [](CharacterStatsModel& model, float value) { model.SetSkillDMGMultiplierByType(Skill::Kind, value); }}

// A stat can be used here only if it has a row in ENTRIES, so a new enum value needs one too.
struct Entry {
    Stat type;
    Reader read;
    Writer write; // null where the stat cannot be written
};

// clang-format off
const Entry ENTRIES[] = {
    FIELD(Health, Health),
    FIELD(MaxHP, MaxHealth),
    {Stat::HPPercentage, [](const CharacterStatsModel& model) { return model.GetCurrentHealthPercent(); }, nullptr},
    FIELD(Attack, Attack),
    FIELD(Defense, Defense),
    FIELD(Restoration, Restoration),
    FIELD(Accuracy, Accuracy),
    FIELD(Evasion, Evasion),
    FIELD(AttackSpeed, AttackSpeed),
    {Stat::AttackRange, [](const CharacterStatsModel& model) { return model.AttackRange; }, nullptr},
    FIELD(AnimaRechargeRate, AnimaRechargeRate),
    FIELD(AssistRate, AssistRate),
    FIELD(CritRate, CriticalStrikeRate),
    FIELD(CritDamage, CriticalStrikeDamage),
    FIELD(CCResist, CrowdControlResistance),
    FIELD(FlashSkillCost, FlashSkillCost),
    FIELD(MoveSpeed, MoveSpeed),
    {Stat::Shield, [](const CharacterStatsModel& model) { return model.TotalShield(); }, nullptr},
    FIELD(DMGMultiplier, DMGMultiplier),
    SKILL(DMGBasicAttackMultiplier, BasicAttack),
    SKILL(DMGCombatSkillMultiplier, CombatSkill),
    SKILL(DMGFlashSkillMultiplier, FlashSkill),
    SKILL(DMGCrossSkillMultiplier, CrossSkill),
    SKILL(DMGPassiveSkillMultiplier, PassiveSkill),
    FIELD(DMGTakenMultiplier, DMGTakenMultiplier),
    FIELD(ShieldMultiplier, ShieldMultiplier),
    FIELD(HealingMultiplier, HealingMultiplier),
    FIELD(CCMultiplier, CrowdControlMultiplier),
    FIELD(ProjectileSpeed, ProjectileSpeed),
    FIELD(DMGToShieldMultiplier, DMGToShieldMultiplier),
    FIELD(DMGToEliteMultiplier, DMGToEliteMultiplier),
    FIELD(DMGToExposedMultiplier, DMGToExposedMultiplier),
};
// clang-format on
#undef FIELD
#undef SKILL

// The first match wins, so a second row for the same stat would have no effect.
const Entry* Find(Stat type) {
    for (const Entry& entry : ENTRIES)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

} // namespace

// An empty result means that there was no model or no row for the stat; it must not be taken for a
// stat of 0.
std::optional<float> CharacterStatModificationHelper::TryGetStat(const CharacterStatsModel* statModel,
                                                                 CharacterStatTypeEnum statType) {
    const Entry* const entry = Find(statType);
    if (!statModel || !entry) {
        LOG.Error("{}: Fail to get stat with type {} from stat model {}", "TryGetStat", statType,
                  statModel ? statModel->CharacterID : std::string("null"));
        return std::nullopt;
    }
    return entry->read(*statModel);
}

bool CharacterStatModificationHelper::TrySetStat(CharacterStatsModel* statModel, CharacterStatTypeEnum statType,
                                                 float statValue) {
    const Entry* const entry = Find(statType);
    // HPPercentage, for example, has a row but a null writer: the call logs, returns false and
    // leaves the model as it was.
    if (!statModel || !entry || !entry->write) {
        LOG.Error("{}: Fail to set stat with type {} with value {} to stat model {}", "TrySetStat", statType, statValue,
                  statModel ? statModel->CharacterID : std::string("null"));
        return false;
    }
    // The value replaces the old one instead of being added to it, and goes in without a range
    // check.
    entry->write(*statModel, statValue);
    return true;
}

bool CharacterStatModificationHelper::TryModifyCharacterStats(BaseCharacterController* character,
                                                              const Map<CharacterStatTypeEnum, float>& stats) {
    // A null or dead character, or one without a stats controller, fails here without a log entry;
    // TryModifyCharactersStats logs it for its own list.
    if (!character || !character->StatsController() || character->IsDead())
        return false;
    for (const auto& [type, value] : stats) {
        // The first stat that fails ends the loop, and those set before it keep their new values.
        // If the second of three fails, the first stays changed and the third is not tried.
        if (!character->StatsController()->TrySetStat(type, value)) {
            LOG.Error("{}: can't set character {} stat with stat type {}", "TryModifyCharacterStats",
                      character->GetUId().ToString(), type);
            return false;
        }
    }
    return true;
}

// A character that cannot be changed is logged and passed by, so the rest still get their stats.
// The result is true in every case; a caller that needs the outcome for one character has to use
// TryModifyCharacterStats.
bool CharacterStatModificationHelper::TryModifyCharactersStats(const CharacterList& characters,
                                                               const Map<CharacterStatTypeEnum, float>& stats) {
    for (const Ref<BaseCharacterController>& character : characters)
        if (!TryModifyCharacterStats(character, stats))
            LOG.Error("{}: can't modify stat for character {}", "TryModifyCharactersStats",
                      character ? character->GetUId().ToString() : std::string("null"));
    return true;
}

} // namespace pellinor
