/*
 * Fills a character's stat values from its input record, sums the multiplier totals that the
 * combat formulas read, and manages the shield records. Every multiplier total is a base constant
 * plus stat fields, held to a minimum but given no upper bound here. Shields live in a map by id
 * and can leave it in two ways: damage breaks them in DeductShield, while running out of time goes
 * through TryRemoveShieldByID. Each way has its own events, and each event is raised after the
 * change it reports.
 */
#include "game/combat/characters/stats/character_stats_model.h"

#include "game/combat/characters/stats/damage_log_message_model.h"
#include "game/combat/characters/stats/game_formula.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"

#include <algorithm>
#include <limits>

namespace pellinor {

namespace {

constexpr Logger LOG("CharacterStatsModel| ");

} // namespace

// The damage-taken multiplier starts from a constant, not from the input. Shields, skill type
// multipliers and FlashSkillCost keep their defaults, so they have to be set afterwards.
CharacterStatsModel::CharacterStatsModel(const CharacterStatInfo& stats) {
    CharacterID = stats.CharacterID;
    Level = stats.Level;
    Quality = stats.Quality;
    // A new model starts at full health.
    Health = MaxHealth = stats.Health;
    Attack = stats.Attack;
    Defense = stats.Defense;
    Accuracy = stats.Accuracy;
    Evasion = stats.Evasion;
    AttackSpeed = stats.AttackSpeed;
    BaseAttackDelay = stats.BaseAttackDelay;
    AttackRange = stats.BaseAttackRange;
    AnimaRechargeRate = stats.AnimaRechargeRate;
    CriticalStrikeRate = stats.CritRate;
    CriticalStrikeDamage = stats.CritDamage;
    AssistRate = stats.AssistRate;
    Restoration = stats.Restoration;
    CrowdControlResistance = stats.CrowdControlResist;
    MoveSpeed = stats.BaseMoveSpeed;
    ProjectileSpeed = stats.ProjectileSpeed;
    DMGMultiplier = stats.DMGMultiplier;
    DMGTakenMultiplier = StatRangeConfig::BASE_DMG_TAKEN_MULTIPLIER;
    ShieldMultiplier = stats.ShieldMultiplier;
    HealingMultiplier = stats.HealingMultiplier;
    CrowdControlMultiplier = stats.CrowdControlMultiplier;
    DMGToShieldMultiplier = stats.DMGToShieldMultiplier;
    DMGToEliteMultiplier = stats.DMGToEliteMultiplier;
    DMGToExposedMultiplier = stats.DMGToExposedMultiplier;
    Weaknesses = stats.Weaknesses;
    Resistances = stats.Resistances;
    BondsProgression = stats.BondsProgression;
    // Without base data Elements stays empty, and an attacker without elements gets an element
    // factor of 1 in GameFormula.
    if (stats.BaseCharacterData) {
        Elements = stats.BaseCharacterData->ElementTypes;
        Role = stats.BaseCharacterData->Role;
        CharacterType = stats.BaseCharacterData->CharacterType;
    }
}

float CharacterStatsModel::TotalShield() const {
    float total = 0;
    for (const auto& [id, shield] : Shield)
        total += shield->Shield;
    return total;
}

// Bonuses are added, not multiplied with each other: two matching skill types of 0.2 and 0.1 raise
// the total by 0.3.
float CharacterStatsModel::GetTotalDMGMultiplier(MultiplierSkillTypeEnum damageMultiplierType, bool isShieldTarget,
                                                 bool isEliteTarget, bool isExposeTarget,
                                                 DamageLogMessageModel* logMessage) const {
    float total = StatRangeConfig::BASE_TOTAL_DMG_MULTIPLIER + DMGMultiplier;
    for (MultiplierSkillTypeEnum type : GameFormula::DAMAGE_MULTIPLIER_ENUMS) {
        // The log receives the value of each type it has a key for, including types this hit does
        // not use. TryGet keeps the lookup from adding keys.
        if (logMessage)
            if (float* const logged = logMessage->MultiplierBySkillTypes.TryGet(type))
                *logged = GetSkillDMGMultiplierByType(type);
        // The parameter is a set of flags, so one hit can count several skill types.
        if (HasFlag(damageMultiplierType, type))
            total += GetSkillDMGMultiplierByType(type);
    }
    // A condition that does not hold contributes its base constant in place of the attacker's
    // stat.
    total += (isShieldTarget ? DMGToShieldMultiplier : StatRangeConfig::BASE_DMG_TO_SHIELD) +
             (isEliteTarget ? DMGToEliteMultiplier : StatRangeConfig::BASE_DMG_TO_ELITE) +
             (isExposeTarget ? DMGToExposedMultiplier : StatRangeConfig::BASE_DMG_TO_EXPOSED);
    return std::max(total, StatRangeConfig::MIN_TOTAL_DMG_MULTIPLIER);
}

float CharacterStatsModel::GetTotalDMGTakenMultiplier() const {
    return std::max(StatRangeConfig::BASE_TOTAL_DMG_TAKEN_MULTIPLIER + DMGTakenMultiplier,
                    StatRangeConfig::MIN_TOTAL_DMG_TAKEN_MULTIPLIER);
}

float CharacterStatsModel::GetTotalShieldMultiplier() const {
    return std::max(StatRangeConfig::BASE_SHIELD_MULTIPLIER + ShieldMultiplier,
                    StatRangeConfig::MIN_TOTAL_SHIELD_MULTIPLIER);
}

float CharacterStatsModel::GetTotalHealingMultiplier() const {
    return std::max(StatRangeConfig::BASE_HEALING_MULTIPLIER + HealingMultiplier,
                    StatRangeConfig::MIN_TOTAL_HEALING_MULTIPLIER);
}

float CharacterStatsModel::GetTotalCrowdControlMultiplier() const {
    return std::max(StatRangeConfig::BASE_CROWD_CONTROL_MULTIPLIER + CrowdControlMultiplier,
                    StatRangeConfig::MIN_TOTAL_CROWD_CONTROL_MULTIPLIER);
}

// The new amount replaces the old one even when it is lower: 50 left and a gain of 30 under the
// same id give 30, not 80. An existing record is changed in place, so model copies that share it
// see the change too.
void CharacterStatsModel::GainShield(const std::string& shieldID, float shield, float duration) {
    const float before = TotalShield();
    if (Shared<CharacterShieldModel>* const existing = Shield.TryGet(shieldID)) {
        (*existing)->Shield = shield;
        (*existing)->Duration = duration;
    } else {
        Shield[shieldID] = MakeShared<CharacterShieldModel>(CharacterShieldModel{shield, duration});
    }
    EventShieldUpdated(before, TotalShield());
}

bool CharacterStatsModel::TryRemoveShieldByID(const std::string& shieldID, bool isInvokeDepleteEvents) {
    // Holding the record here keeps its amount readable for the event after the map entry is
    // erased.
    const Shared<CharacterShieldModel> shield = Shield.GetOr(shieldID);
    if (!shield) {
        LOG.Error("{} Shield {} not found. Cannot remove shield", CharacterID, shieldID);
        return false;
    }
    LOG.Info("{} Removing shield {}", CharacterID, shieldID);
    const float before = TotalShield();
    Shield.erase(shieldID);
    const float after = TotalShield();
    EventShieldUpdated(before, after);
    if (isInvokeDepleteEvents) {
        EventShieldDepleted(ShieldDepleteInfo{shieldID, shield->Shield, before, after});
        // Raised only along with the depletion event; the update event above goes out in either
        // case.
        if (after <= 0)
            EventAllShieldDepleted();
    }
    return true;
}

// The result is the shield total left, not the damage absorbed. With 30 for 2 seconds and 50 for 5
// seconds, deducting 40 breaks the first, takes 10 from the second and returns 40. Without shields
// it returns 0 and raises nothing.
float CharacterStatsModel::DeductShield(float deductValue) {
    if (Shield.empty())
        return 0;
    // The loop runs over a copy because it erases from the map. The copy also keeps each id and
    // record alive after the erase, and both are still used then.
    std::vector<std::pair<std::string, Shared<CharacterShieldModel>>> ordered(Shield.begin(), Shield.end());
    // Shields with equal time left keep their order from the map.
    std::ranges::stable_sort(ordered, {}, [](const auto& entry) { return entry.second->Duration; });
    const float before = TotalShield();
    for (const auto& [id, shield] : ordered) {
        if (deductValue <= 0)
            break;
        // Damage equal to the shield takes the other branch, so a shield used up exactly is
        // removed and does not stay at 0.
        if (deductValue < shield->Shield) {
            shield->Shield -= deductValue;
            deductValue = 0;
        } else {
            Shield.erase(id);
            deductValue -= shield->Shield;
            // Listeners run in the middle of the loop: this shield is gone, but later ones have
            // not yet taken their part of the damage.
            EventShieldBroken(id);
        }
    }
    const float after = TotalShield();
    EventShieldUpdated(before, after);
    if (after <= 0)
        EventAllShieldBroken();
    return after;
}

void CharacterStatsModel::DeductShieldDuration(float deltaTime) {
    // Ids are gathered first, since removing a shield inside the loop would erase from the map
    // being walked.
    std::vector<std::string> expired;
    for (const auto& [id, shield] : Shield) {
        shield->Duration = Clamp(shield->Duration - deltaTime, 0.0f, std::numeric_limits<float>::max());
        if (shield->Duration <= 0)
            expired.push_back(id);
    }
    for (const std::string& id : expired)
        TryRemoveShieldByID(id, true);
}

} // namespace pellinor
