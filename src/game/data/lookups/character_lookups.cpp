/*
 * Serves character, bond, equipment and enhancement data from `tables`, and turns experience
 * totals into levels. Most functions are plain key lookups or references to a stored table; the
 * logic sits in the level, bond and quality functions. Character and bond levels share WalkLevels,
 * which climbs the rows upwards, while the player level is searched downwards from the configured
 * maximum. A bond between two characters is resolved from character id to bond id to bond type,
 * and that type then selects the friendly or rivalry table.
 */
#include "game/data/game_data_manager.h"

#include "game/data/game_data_tables.h"
#include "game/data/lookups/table_queries.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/progression_data.h"

namespace pellinor {

namespace {

/// The level that `xp` reaches, and how far into it. Experience below the first row counts as that row's level.
template <class Number, class Record>
GameDataManager::Progress<Number> WalkLevels(const Table<Record, int>& levels, Number xp) {
    // A raw pointer is enough because the table keeps the rows alive for the whole walk. It stays
    // null until the first row has been passed, which is why that row is never compared with `xp`.
    const Record* reached = nullptr;
    // The walk stops at the first row that is out of reach, so the table must iterate in ascending
    // order of CumulativeXPRequired.
    for (const auto& [level, next] : levels) {
        // The comparison is strict, so hitting a threshold exactly already counts as that level.
        // With totals 0, 100 and 250 for levels 1 to 3, 120 XP stops at the third row and gives
        // level 2, 20 XP into it, 150 XP wide, not at maximum.
        if (reached && static_cast<Number>(next->CumulativeXPRequired) > xp)
            return {reached->Level, xp - static_cast<Number>(reached->CumulativeXPRequired),
                    static_cast<Number>(next->CumulativeXPRequired - reached->CumulativeXPRequired), false};
        reached = next.Get();
    }
    // Reached when no row lies beyond `xp`: the last level is reported as the maximum with both XP
    // values at zero. An empty table ends here too, as level 1 at maximum.
    return {reached ? reached->Level : 1, 0, 0, true};
}

} // namespace

Shared<PlayableCharacterData> GameDataManager::TryGetPlayableCharacterData(std::string_view id) const {
    return tables->playableCharacterData.GetOr(id);
}

Shared<EnemyCharacterData> GameDataManager::TryGetEnemyCharacterData(std::string_view id) const {
    return tables->enemyCharacterData.GetOr(id);
}

Shared<PlayableCharacterAssetData> GameDataManager::TryGetPlayableCharacterAssetData(std::string_view id) const {
    return tables->playableCharacterAssetData.GetOr(id);
}

Shared<EnemyCharacterAssetData> GameDataManager::TryGetEnemyCharacterAssetData(std::string_view id) const {
    return tables->enemyCharacterAssetData.GetOr(id);
}

Shared<PlayableCharacterProfileData> GameDataManager::TryGetPlayableCharacterProfileData(std::string_view id) const {
    return tables->playableCharacterProfileData.GetOr(id);
}

Shared<CustomPlayableCharacterData> GameDataManager::TryGetCustomPlayableCharacterData(std::string_view id) const {
    return tables->customPlayableCharacterData.GetOr(id);
}

Shared<SquadBonusElementData> GameDataManager::TryGetSquadBonusElementData(int key) const {
    return tables->squadBonusElementData.GetOr(key);
}

Shared<ElementPairingInfo> GameDataManager::TryGetElementPairingInfo(std::string_view id) const {
    return tables->elementPairingInfo.GetOr(id);
}

// Looks among playable characters first and then among enemies, so a playable character wins if
// both tables hold the id. The result is the base type, and the caller has to find out which kind
// it got.
Shared<BaseCharacterData> GameDataManager::TryGetCharacterData(std::string_view id) const {
    if (id.empty())
        return nullptr;
    if (auto playable = TryGetPlayableCharacterData(id))
        return playable;
    return TryGetEnemyCharacterData(id);
}

// Uses the same order as TryGetCharacterData, so an id resolves to the same kind of character in
// both as long as the data and asset tables agree.
Shared<BaseCharacterAssetData> GameDataManager::TryGetCharacterAssetData(std::string_view id) const {
    if (auto playable = TryGetPlayableCharacterAssetData(id))
        return playable;
    return TryGetEnemyCharacterAssetData(id);
}

// The empty id is refused up front because the search compares a plain field, and an asset whose
// ProfileShowcaseId is blank would otherwise count as a match.
Shared<PlayableCharacterAssetData>
GameDataManager::TryGetCharacterAssetDataFromProfileShowcaseId(std::string_view id) const {
    return id.empty()
               ? nullptr
               : FirstWith(tables->playableCharacterAssetData, &PlayableCharacterAssetData::ProfileShowcaseId, id);
}

// Returns a new table by value, unlike the accessors that hand out a stored table, so call it once
// and keep the result instead of calling it inside a loop.
Table<PlayableCharacterData> GameDataManager::GetAllActivePlayableCharacterData() const {
    return ActiveRows(tables->playableCharacterData);
}

Table<EnemyCharacterData> GameDataManager::GetAllActiveEnemyCharacterData() const {
    return ActiveRows(tables->enemyCharacterData);
}

const Table<CustomPlayableCharacterData>& GameDataManager::GetCustomPlayableCharacterData() const {
    return tables->customPlayableCharacterData;
}

const Table<PlayableCharacterAssetData>& GameDataManager::GetAllPlayableCharacterAssetData() const {
    return tables->playableCharacterAssetData;
}

const Table<CharacterIndexPairingData, int>& GameDataManager::GetCharacterIndexPairingData() const {
    return tables->characterIndexPairingData;
}

Shared<CharacterXPData> GameDataManager::TryGetCharacterXPDataByLevel(int key) const {
    return tables->characterXPData.GetOr(key);
}

const Table<CharacterXPData, int>& GameDataManager::GetCharacterXPData() const {
    return tables->characterXPData;
}

const Table<PlayerXPData, int>& GameDataManager::GetPlayerXPData() const {
    return tables->playerXPData;
}

const Table<LimitBreakMaxLevelData, int>& GameDataManager::GetPlayerCharacterLimitBreakData() const {
    return tables->playerCharacterLimitBreakData;
}

const BondXPTable& GameDataManager::DefaultBonds() const {
    return tables->defaultBonds;
}

const Table<BondXPData, int>& GameDataManager::GetBondXPData() const {
    return tables->bondXPData;
}

const Table<BondData, int>& GameDataManager::FriendlyBondData() const {
    return tables->friendlyBondData;
}

const Table<BondData, int>& GameDataManager::RivalryBondData() const {
    return tables->rivalryBondData;
}

GameDataManager::LevelProgress GameDataManager::GetCharacterLevel(int cumulativeXP) const {
    return WalkLevels(tables->characterXPData, cumulativeXP);
}

// Finds the highest level whose XP total is covered, counting down from MaxLevel.
// NextLevelXPRequired is the cumulative total of the next level, not the amount still missing.
// With totals of 100 for level 2 and 250 for level 3, a maximum of 3 and a minimum of 1, 120 XP
// gives level 2 and 250.
GameDataManager::PlayerLevelProgress GameDataManager::GetPlayerLevel(int xp) const {
    PlayerLevelProgress progress{PLAYER_MIN_LEVEL, 0, false};
    // Without rows, or with a maximum below PLAYER_MIN_LEVEL, the defaults are returned, and the
    // player is not reported as being at the maximum.
    if (tables->playerXPData.empty() || tables->gameConfig->MaxLevel < PLAYER_MIN_LEVEL)
        return progress;
    const int maxLevel = tables->gameConfig->MaxLevel;
    // The loop stops at PLAYER_MIN_LEVEL without testing it, so that level needs no row and
    // catches any XP below the other thresholds.
    for (progress.Level = maxLevel; progress.Level > PLAYER_MIN_LEVEL; --progress.Level) {
        const Shared<PlayerXPData> row = tables->playerXPData.GetOr(progress.Level);
        if (row && xp >= row->CumulativeXPRequired)
            break;
        // Overwritten on each step down, so it ends up as the threshold just above the level
        // found. It stays 0 when the top level matches at once. A level without a row is passed
        // over and leaves the value alone.
        if (row)
            progress.NextLevelXPRequired = row->CumulativeXPRequired;
    }
    progress.IsReachMaxLevel = progress.Level == maxLevel;
    return progress;
}

// An unknown character and a character with a blank BondID both come back as nullopt, so callers
// need only one check.
std::optional<std::string> GameDataManager::TryGetBondID(std::string_view characterID) const {
    const auto character = TryGetPlayableCharacterData(characterID);
    return character && !character->BondID.empty() ? std::optional(character->BondID) : std::nullopt;
}

// The relation is read from the first character's side: its bond id picks the row, and the
// partner's bond id is looked up in that row's BondTo. Swapping the arguments reads a different
// row.
BondTypeEnum GameDataManager::TryGetCharacterBond(std::string_view characterID, std::string_view partnerID) const {
    const auto bondID = TryGetBondID(characterID);
    const auto partnerBondID = TryGetBondID(partnerID);
    if (!bondID || !partnerBondID) {
        // Names the id that failed: the partner if the first character's bond id was found,
        // otherwise the first character, also when both failed.
        DATA_LOG.Error("TryGetCharacterBond: can't get bond id from characterID {}", bondID ? partnerID : characterID);
        return {};
    }
    const auto bonds = tables->characterBondTypeData.GetOr(*bondID);
    if (!bonds) {
        DATA_LOG.Error("TryGetCharacterBond: can't get character bond type data from characterID {}", characterID);
        return {};
    }
    return OrLog(bonds->BondTo.GetOr(*partnerBondID),
                 "TryGetCharacterBond: can't get character bond type data to partnerBondID {}", *partnerBondID);
}

// Returns a pointer so that an unset type can be answered with null. The pointer leads into
// `tables`, so the caller must neither delete it nor keep it beyond their lifetime.
const Table<BondData, int>* GameDataManager::TryGetBondDataByType(BondTypeEnum bondType) const {
    // Any set type other than Friend selects the rivalry table, so a newly added bond type would
    // end up there as well.
    if (bondType)
        return bondType == BondTypeEnum::Friend ? &tables->friendlyBondData : &tables->rivalryBondData;
    DATA_LOG.Error("TryGetBondDataByType: can't get bond data from bondtype {}", bondType);
    return nullptr;
}

GameDataManager::BondLevelProgress GameDataManager::GetBondLevelByXP(float cumulativeXP) const {
    return WalkLevels(tables->bondXPData, cumulativeXP);
}

// Takes the last row as the highest level, which holds as long as the table iterates in ascending
// level order. The empty check is needed because std::prev has no valid row to step back to.
Shared<BondXPData> GameDataManager::GetMaxLevelBondXPData() const {
    return tables->bondXPData.empty() ? nullptr : std::prev(tables->bondXPData.end())->second;
}

// The XP needed to get from the second-highest level to the highest, not the total. If the last
// two rows hold 600 and 1000, the result is 400. With fewer than two rows there is no such step,
// and the result is 0.
float GameDataManager::GetMaxLevelRequiredBondXP() const {
    if (tables->bondXPData.size() < 2)
        return 0;
    const auto last = std::prev(tables->bondXPData.end());
    return static_cast<float>(last->second->CumulativeXPRequired - std::prev(last)->second->CumulativeXPRequired);
}

Shared<EquipmentAttributeLevelBonusData> GameDataManager::TryGetEquipmentAttributeData(EquipmentAttributeEnum attribute,
                                                                                       int type, int tier) const {
    // All three attribute tables hold the same record type, so one predicate serves each of them.
    // Type and tier must both match; the first such row is returned.
    const auto matches = [&](const EquipmentAttributeLevelBonusData& row) {
        return row.Type == type && row.Tier == tier;
    };
    switch (attribute) {
    case EquipmentAttributeEnum::Offensive: return FirstWhere(tables->equipmentLevelBonusOffensiveData, matches);
    case EquipmentAttributeEnum::Defensive: return FirstWhere(tables->equipmentLevelBonusDefensiveData, matches);
    case EquipmentAttributeEnum::Utility: return FirstWhere(tables->equipmentLevelBonusUtilityData, matches);
    default: return nullptr;
    }
}

const Table<EquipmentAttributeLevelBonusData>& GameDataManager::GetEquipmentLevelBonusOffensiveData() const {
    return tables->equipmentLevelBonusOffensiveData;
}

const Table<EquipmentAttributeLevelBonusData>& GameDataManager::GetEquipmentLevelBonusDefensiveData() const {
    return tables->equipmentLevelBonusDefensiveData;
}

const Table<EquipmentAttributeLevelBonusData>& GameDataManager::GetEquipmentLevelBonusUtilityData() const {
    return tables->equipmentLevelBonusUtilityData;
}

const Table<EquipmentTierMaxLevelData, int>& GameDataManager::GetEquipmentTierMaxLevelData() const {
    return tables->equipmentTierMaxLevelData;
}

const Table<EquipmentXPData, int>& GameDataManager::GetEquipmentXPData() const {
    return tables->equipmentXPData;
}

const Shared<EnhancementConfig>& GameDataManager::GetEnhancementConfig() const {
    return tables->enhancementConfig;
}

const Shared<EnhancementSelectionConfig>& GameDataManager::GetEnhancementSelectionConfig() const {
    return tables->enhancementSelectionConfig;
}

// Tiers are listed from the table keyed by enum, the same one that TryGetEnhancementTierDataByEnum
// searches.
Rows<EnhancementTierData> GameDataManager::GetEnhancementTiers() const {
    return tables->enhancementTierDataByEnum.Values();
}

Rows<EnhancementStatData> GameDataManager::GetEnhancementStats() const {
    return tables->enhancementStats.Values();
}

Shared<EnhancementTierData> GameDataManager::TryGetEnhancementTierDataByEnum(EnhancementTierEnum key) const {
    return tables->enhancementTierDataByEnum.GetOr(key);
}

// Searches enhancementStatDataByEnum, whereas GetEnhancementStats lists enhancementStats. A change
// to the stats must keep the two tables in step.
Shared<EnhancementStatData> GameDataManager::TryGetEnhancementStatDataByEnum(BonusStatTypeEnum key) const {
    return tables->enhancementStatDataByEnum.GetOr(key);
}

// Works in two stages: the rarity picks a set of requirements, and the quality picks the row
// within it.
Shared<PlayerCharacterQualityUpgradeRequirementData>
GameDataManager::TryGetQualityUpgradeRequirementData(CharacterRarityEnum rarity, int quality) const {
    // An unset rarity is rejected before its Value() is used as the lookup key below.
    if (!rarity) {
        DATA_LOG.Error("GameDataManager.TryGetQualityUpgradeRequirementData: Rarity input is null");
        return nullptr;
    }
    // Once the rarity is found, the quality lookup is returned as it is, so a quality without a
    // row is not logged. The error below is reached only when the rarity has no entry.
    if (const auto requirements = tables->characterQualityUpgradeRequirementByRarityData.GetOr(rarity.Value()))
        return requirements->UpgradeRequirementByQuality.GetOr(quality);
    DATA_LOG.Error("GameDataManager.TryGetQualityUpgradeRequirementData: Quality input <{}> could not be found for "
                   "character Rarity <{}>",
                   quality, rarity);
    return nullptr;
}

std::optional<int> GameDataManager::TryGetMaxQualityByCharacterRarity(CharacterRarityEnum rarity) const {
    const auto requirements = tables->characterQualityUpgradeRequirementByRarityData.GetOr(rarity.Value());
    if (!requirements) {
        DATA_LOG.Error("GameDataManager.TryGetMaxQualityByCharacterRarity: Rarity input <{}> is invalid>", rarity);
        return std::nullopt;
    }
    // Starting from 0 means a rarity that has an entry but no requirement rows gives 0, while
    // nullopt stands for a rarity without an entry. Taking the maximum makes the order of the rows
    // irrelevant.
    int maxQuality = 0;
    for (const auto& [quality, requirement] : requirements->UpgradeRequirementByQuality)
        maxQuality = std::max(maxQuality, requirement->Quality);
    return maxQuality;
}

} // namespace pellinor
