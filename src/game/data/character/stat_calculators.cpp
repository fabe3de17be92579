/*
 * Works out the stat bonuses that a character gets from its progression, gear, bond, squad
 * elements and enhancements. There is one calculator for each source, and its Calculate adds to
 * the bonuses that the caller passes in, so several can run on the same object. Those that need
 * the character's progress get it from TryGetPlayerCharacterModel, which hides whether it is the
 * player's own or comes from the config. Levels are derived from XP at each call, by FindLevel for
 * characters and gear and by BondXpHelper for bonds. When the character is not found, the error is
 * logged and the bonuses stay as they were.
 */
#include "game/data/character/stat_calculators.h"

#include "game/data/character/bond_xp_helper.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"

#include <cmath>

namespace pellinor {

namespace {

// A calculation names its class apart from the method, "Kind | Calculate: "; the lookups that it calls run the
// two together, "Kind| Method: ".
constexpr Logger CalculatorLog(std::string_view className) {
    return Logger("{0} | {1}: ", className).On(LogChannel::StagingAndDevelopment);
}

constexpr Logger LookupLog(std::string_view className) {
    return Logger("{0}| {1}: ", className).On(LogChannel::StagingAndDevelopment);
}

constexpr Logger PROGRESSION_LOG = CalculatorLog("CharacterProgressionStatCalculator");
constexpr Logger PROGRESSION_LOOKUP_LOG = LookupLog("CharacterProgressionStatCalculator");
constexpr Logger GEAR_LOG = CalculatorLog("AnimaGearStatCalculator");
constexpr Logger GEAR_LOOKUP_LOG = LookupLog("AnimaGearStatCalculator");
constexpr Logger BOND_LOG = CalculatorLog("BondStatCalculator");
constexpr Logger BOND_LOOKUP_LOG = LookupLog("BondStatCalculator");
constexpr Logger ELEMENT_LOOKUP_LOG = LookupLog("SquadElementStatCalculator");
constexpr Logger ENHANCEMENT_LOG =
    Logger("EnhancementStatCalculator | TryGetPlayerCharacterModel: ").On(LogChannel::StagingAndDevelopment);

/// Searches down from the cap, passing over a level that the table lacks.
template <class Table>
LevelInfo FindLevel(const Table& xpTable, float xp, int maxLevel) {
    // Level 1 is the fallback for an empty table and for XP below each row's requirement.
    LevelInfo info{.Level = 1, .CurrentXP = xp};
    if (xpTable.empty())
        return info;
    // Starting at the cap means that XP beyond it does not count. With cumulative requirements of
    // 0, 100 and 250 for levels 1 to 3, 120 XP under a cap of 3 fails at 250 and stops at level 2,
    // with 100 as the current requirement and 250 as the next. Under a cap of 2 the same XP
    // matches at once: the next requirement stays 0 and the cap counts as reached.
    for (int level = maxLevel; level >= 1; --level) {
        const auto row = xpTable.GetOr(level);
        if (!row)
            continue;
        info.CurrentLevelXPRequired = static_cast<float>(row->CumulativeXPRequired);
        if (xp >= info.CurrentLevelXPRequired) {
            info.Level = level;
            break;
        }
        // Remembers the row just failed, which is the next level's requirement once a lower row
        // matches. It has to come after the comparison, or the matching level would name itself as
        // the next.
        info.NextLevelXPRequired = info.CurrentLevelXPRequired;
    }
    info.IsReachMaxLevel = info.Level == maxLevel;
    return info;
}

/// The game data gives percentages in percent.
void AddScaled(BonusStatInfo& bonuses, BonusStatTypeEnum type, float value) {
    // An unset type is skipped, so a row of the game data may leave its bonus out.
    if (type)
        bonuses.AddBonusStat(type, GetScaledStatValue(type, value, true));
}

} // namespace

BaseStatCalculator::BaseStatCalculator(UserDataManager* userData, GameDataManager* gameData)
    : userDataManager(userData), gameDataManager(gameData) {}

BaseStatCalculator::~BaseStatCalculator() = default;

// Gives the player's own model, or nothing if the character is not unlocked. With an override it
// builds a temporary model from the config, so it cannot fail and the character need not be owned.
Shared<PlayerCharacterModel> BaseStatCalculator::TryGetPlayerCharacterModel(const std::string& characterId,
                                                                            const OverrideStatConfig& config) const {
    if (!config.IsOverrideProgression)
        return userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId);
    // Base stats are not part of this model. The calculators look them up in the game data by
    // character id, also under an override.
    return MakeShared<PlayerCharacterModel>(PlayerCharacterModel{
        .CharacterID = characterId,
        .XP = config.XP,
        .Quality = config.Quality,
        .LimitBreak = config.LimitBreak,
        .AnimaGearPathsProgression = config.AnimaGearPathsProgression,
        .CharacterSkillsProgression = config.SkillsProgression,
        .CharacterBondsProgression = config.BondsProgression,
        .EnhancementPresets = config.EnhancementPresets,
        .EnhancementPresetIndex = config.EnhancementPresetIndex,
    });
}

// The limit break comes first, since its row holds the level cap without which the XP cannot be
// turned into a level.
void CharacterProgressionStatCalculator::Calculate(const std::string& characterId, BonusStatInfo& bonuses,
                                                   const BaseSquadInfo*, const OverrideStatConfig& config) const {
    const auto character = TryGetPlayerCharacterModel(characterId, config);
    if (!character) {
        PROGRESSION_LOG.Error("Failed to calculate bonus stat due to player doesn't contain character ID {}",
                              characterId);
        return;
    }
    const auto limitBreak = gameDataManager->GetPlayerCharacterLimitBreakData().GetOr(character->LimitBreak);
    if (!limitBreak) {
        PROGRESSION_LOG.Error("Failed to get limit break data for limit break level {}", character->LimitBreak);
        return;
    }
    const int level = GetCharacterLevel(static_cast<float>(character->XP), limitBreak->MaxLevel).Level;
    bonuses.AddBonusStats(
        GetBonusStatsFromCharacterProgression(characterId, level, character->Quality, character->LimitBreak));
}

LevelInfo CharacterProgressionStatCalculator::GetCharacterLevel(float xp, int currentMaxLevel) const {
    return FindLevel(gameDataManager->GetCharacterXPData(), xp, currentMaxLevel);
}

// The level bonuses must be complete before the second step, because quality multiplies them as
// well. That step returns only what it adds, so summing the two counts nothing twice.
BonusStatInfo CharacterProgressionStatCalculator::GetBonusStatsFromCharacterProgression(const std::string& characterId,
                                                                                        int level, int quality,
                                                                                        int limitBreak) const {
    BonusStatInfo bonuses = GetBonusStatsFromLevel(characterId, level);
    bonuses.AddBonusStats(GetBonusStatsFromQualityAndLimitBreak(characterId, quality, limitBreak, bonuses));
    return bonuses;
}

BonusStatInfo CharacterProgressionStatCalculator::GetBonusStatsFromLevel(const std::string& characterId,
                                                                         int level) const {
    BonusStatInfo bonuses;
    if (const auto data = gameDataManager->TryGetCharacterData(characterId))
        data->GetBonusMainStatInfoAtLevel(bonuses, level);
    else
        PROGRESSION_LOOKUP_LOG.Error("doesn't contain base character data for ID : {}", characterId);
    return bonuses;
}

BonusStatInfo CharacterProgressionStatCalculator::GetBonusStatsFromQualityAndLimitBreak(
    const std::string& characterId, int quality, int limitBreak, const BonusStatInfo& levelBonuses) const {
    const auto data = gameDataManager->TryGetCharacterData(characterId);
    if (!data) {
        PROGRESSION_LOOKUP_LOG.Error("doesn't contain base character data for ID : {}", characterId);
        return {};
    }
    BonusStatInfo bonuses;
    // Runs the same formula for one main stat: its base value, what the level added to it, and its
    // growth in percent per quality step, below and above the threshold.
    const auto add = [&](BonusStatTypeEnum type, float base, float percent, float highPercent) {
        bonuses.AddBonusStat(
            type, GetBonusStat(quality, limitBreak, base, levelBonuses.GetBonusStat(type), percent, highPercent));
    };
    const CharacterGlobalConfig& growth = *gameDataManager->GetCharacterGlobalConfig();
    add(BonusStatTypeEnum::MaxHP, data->BaseHP, growth.BaseHPQuality, growth.BaseHPQualityHigh);
    add(BonusStatTypeEnum::Attack, data->BaseATK, growth.BaseATKQuality, growth.BaseATKQualityHigh);
    add(BonusStatTypeEnum::Defense, data->BaseDEF, growth.BaseDEFQuality, growth.BaseDEFQualityHigh);
    add(BonusStatTypeEnum::Restoration, data->BaseRST, growth.BaseRSTQuality, growth.BaseRSTQualityHigh);
    return bonuses;
}

float CharacterProgressionStatCalculator::GetBonusStat(int quality, int limitBreak, float baseStat,
                                                       float levelBonusStat, float baseStatBonus,
                                                       float baseStatBonusHighQuality) const {
    // The threshold is the first high quality. If it is 6, quality 7 makes four normal steps, from
    // 1 to 5, and two high steps. Quality 1 makes none, and the lower bound of 0 keeps a quality
    // of 0 from shrinking the stats.
    const int lastNormalQuality = gameDataManager->GetGameConfig()->CharacterHighQualityThreshold - 1;
    const auto normalSteps = static_cast<float>(std::max(std::min(quality, lastNormalQuality) - 1, 0));
    const auto highSteps = static_cast<float>(std::max(quality - lastNormalQuality, 0));
    // Steps compound: two steps of 10 percent give 1.21, not 1.2.
    const float growth =
        std::pow(1 + baseStatBonus * 0.01f, normalSteps) * std::pow(1 + baseStatBonusHighQuality * 0.01f, highSteps);
    // Each limit break adds the whole base stat once more, and quality then multiplies that part
    // too.
    const float limitBreakBonus = static_cast<float>(limitBreak) * baseStat;
    return limitBreakBonus + (baseStat + limitBreakBonus + levelBonusStat) * (growth - 1);
}

void AnimaGearStatCalculator::Calculate(const std::string& characterId, BonusStatInfo& bonuses, const BaseSquadInfo*,
                                        const OverrideStatConfig& config) const {
    const auto character = TryGetPlayerCharacterModel(characterId, config);
    if (!character) {
        GEAR_LOG.Error("player doesn't contain character ID {}", characterId);
        return;
    }
    // Each gear path has its own XP and tier, so a path that yields nothing does not keep the
    // others from counting.
    for (const auto& [path, progress] : character->AnimaGearPathsProgression)
        bonuses.AddBonusStats(GetBonusStatsFromAnimaGearPath(characterId, path, progress.XP, progress.Tier));
}

LevelInfo AnimaGearStatCalculator::GetAnimaGearLevel(int xp, int maxLevel) const {
    return FindLevel(gameDataManager->GetEquipmentXPData(), static_cast<float>(xp), maxLevel);
}

// The tier sets the level cap and, with the path and the character's gear type, picks the
// attribute row. The XP then sets the level within that cap.
BonusStatInfo AnimaGearStatCalculator::GetBonusStatsFromAnimaGearPath(const std::string& characterId,
                                                                      EquipmentAttributeEnum gearPath, int xp,
                                                                      int tier) const {
    const auto tierData = gameDataManager->GetEquipmentTierMaxLevelData().GetOr(tier);
    // A tier of 0 or less, or one without a row, gives no bonus and is not logged, unlike the
    // failed lookups below.
    if (tier <= 0 || !tierData)
        return {};
    const auto data = gameDataManager->TryGetCharacterData(characterId);
    if (!data) {
        GEAR_LOOKUP_LOG.Error("doesn't contain base character data for ID : {}", characterId);
        return {};
    }
    const std::optional<int> gearType = TryGetGearType(gearPath, *data);
    if (!gearType) {
        GEAR_LOOKUP_LOG.Error("doesn't contain gear Type for path {} in character ID : {}", EnumName(gearPath),
                              characterId);
        return {};
    }
    const auto attribute = gameDataManager->TryGetEquipmentAttributeData(gearPath, *gearType, tier);
    if (!attribute) {
        GEAR_LOOKUP_LOG.Error(
            "game data doesn't contain equipmenet attribute data for path {}, tier {}, type {} in character ID : {}",
            EnumName(gearPath), tier, *gearType, characterId);
        return {};
    }
    return attribute->GetBonusStatInfoAtLevel(GetAnimaGearLevel(xp, tierData->MaxLevel).Level, tierData->MaxLevel);
}

// The type is a property of the character, not of the player's progress: two characters at the
// same path and tier can use different attribute rows.
std::optional<int> AnimaGearStatCalculator::TryGetGearType(EquipmentAttributeEnum gearPath,
                                                           const BaseCharacterData& characterData) {
    switch (gearPath) {
    case EquipmentAttributeEnum::Offensive: return characterData.EquipmentOffensiveType;
    case EquipmentAttributeEnum::Defensive: return characterData.EquipmentDefensiveType;
    case EquipmentAttributeEnum::Utility: return characterData.EquipmentUtilityType;
    default: return std::nullopt;
    }
}

// Only the partner that the squad pairs with the character counts, however many bonds it has
// progressed. A missing squad is logged as an error, whereas a character without a partner or
// without bond progress is a normal case and passes silently.
void BondStatCalculator::Calculate(const std::string& characterId, BonusStatInfo& bonuses, const BaseSquadInfo* squad,
                                   const OverrideStatConfig& config) const {
    if (!squad) {
        BOND_LOG.Error("No current squad, please call method with squad param");
        return;
    }
    const auto character = TryGetPlayerCharacterModel(characterId, config);
    if (!character) {
        BOND_LOG.Error("player doesn't contain character Id {}", characterId);
        return;
    }
    const auto pairing = squad->TryGetCharacterPairingInfo(characterId);
    if (!character->CharacterBondsProgression || !pairing || !pairing->HasPartner())
        return;

    // Bond XP is stored under the partner's bond id, so the character id from the pairing has to
    // be translated first.
    const std::optional<std::string> partnerBondId = gameDataManager->TryGetBondID(pairing->PartnerID);
    if (!partnerBondId)
        BOND_LOG.Error("character Id {} doesn't contain bond Id", pairing->PartnerID);
    else if (const float* xp = character->CharacterBondsProgression->TryGet(*partnerBondId))
        bonuses.AddBonusStats(GetBonusStatsFromBondTypeAtXp(*xp, pairing->BondType));
    else
        BOND_LOG.Error("character Id {} doesn't contain bond progression with {}", characterId, pairing->PartnerID);
}

// Without level data the result keeps the XP and has level 0, not the 1 that FindLevel falls back
// to.
LevelInfo BondStatCalculator::GetBondLevel(float xp) const {
    const auto levels = BondXpHelper::TryGetLevelInfo(xp, gameDataManager->GetBondXPData());
    if (!levels)
        return {.CurrentXP = xp};
    // The values follow the field order of LevelInfo, and several share a type, so swapping two
    // fields there would mix them up here without an error. The next level is read even at the
    // maximum, so it must be set then too.
    return {levels->CurrentLevel->Level, xp, static_cast<float>(levels->CurrentLevel->CumulativeXPRequired),
            static_cast<float>(levels->NextLevel->CumulativeXPRequired), levels->IsMaxLevel};
}

// The bond type picks the table of bonuses, while the XP levels are the same for each type.
BonusStatInfo BondStatCalculator::GetBonusStatsFromBondTypeAtXp(float xp, BondTypeEnum bondType) const {
    const auto bonusByLevel = gameDataManager->TryGetBondDataByType(bondType);
    if (!bonusByLevel) {
        BOND_LOOKUP_LOG.Error("can't get bond data from bondtype {}", bondType);
        return {};
    }
    const auto levels = BondXpHelper::TryGetLevelInfo(xp, gameDataManager->GetBondXPData());
    if (!levels) {
        BOND_LOOKUP_LOG.Error("failed to get bond level info");
        return {};
    }
    BonusStatInfo bonuses;
    // Bonuses add up over the levels: the current level brings its own row and those of the levels
    // below it. A level without a row is passed over.
    for (int level = MIN_LEVEL; level <= levels->CurrentLevel->Level; ++level) {
        if (const auto bonus = bonusByLevel->GetOr(level))
            AddScaled(bonuses, bonus->LevelBonusType, bonus->LevelBonusValue);
    }
    return bonuses;
}

// Depends on the squad alone, so each member gets the same bonus and the character id and config
// are ignored.
void SquadElementStatCalculator::Calculate(const std::string&, BonusStatInfo& bonuses, const BaseSquadInfo* squad,
                                           const OverrideStatConfig&) const {
    // The cast gives null for a missing squad and for one that is not a SquadInfo. Both count as 0
    // matching elements, which is still looked up in the table.
    const auto* preset = dynamic_cast<const SquadInfo*>(squad);
    bonuses.AddBonusStats(GetBonusStatsFromSquadElement(preset ? preset->BonusElement : 0));
}

BonusStatInfo SquadElementStatCalculator::GetBonusStatsFromSquadElement(int bonusElement) const {
    const auto data = gameDataManager->TryGetSquadBonusElementData(bonusElement);
    if (!data) {
        ELEMENT_LOOKUP_LOG.Error("can't get squad bonus element data from {} elements.", bonusElement);
        return {};
    }
    BonusStatInfo bonuses;
    // Types and values are parallel lists joined by index. With three types and two values, the
    // first two bonuses are kept and the third is logged.
    for (size_t i = 0; i < data->BonusTypes.size(); ++i) {
        if (i >= data->BonusValues.size()) {
            ELEMENT_LOOKUP_LOG.Error("can't get bonus value for {}.", data->BonusTypes[i]);
            break;
        }
        AddScaled(bonuses, data->BonusTypes[i], data->BonusValues[i]);
    }
    return bonuses;
}

void EnhancementStatCalculator::Calculate(const std::string& characterId, BonusStatInfo& bonuses, const BaseSquadInfo*,
                                          const OverrideStatConfig& config) const {
    if (const auto character = TryGetPlayerCharacterModel(characterId, config))
        bonuses.AddBonusStats(GetBonusStatFromEnhancement(*character));
    else
        ENHANCEMENT_LOG.Error("Player doesn't contain character ID {}", characterId);
}

BonusStatInfo EnhancementStatCalculator::GetBonusStatFromEnhancement(const PlayerCharacterModel& character) {
    const std::optional<EnhancementSlots> enhancements = character.TryGetEnhancementsFromCurrentPreset();
    if (!enhancements)
        return {};
    BonusStatInfo bonuses;
    // The number of open slots limits the sum, so an enhancement stored in a slot beyond it adds
    // nothing. An open slot without a roll is skipped.
    const int openSlots = CharacterHelper::GetAvailableEnhancementSlots(character);
    for (int slot = 0; slot < openSlots; ++slot) {
        if (const auto enhancement = enhancements->GetOr(slot))
            AddScaled(bonuses, enhancement->BonusStatType, enhancement->Value);
    }
    return bonuses;
}

} // namespace pellinor
