#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/item_enums.h"
#include "game/backend/enums/stat_enums.h"

namespace pellinor {

class BonusStatInfo;

/// The total experience that a level takes. Its tables ascend by level and have no gaps.
struct BaseXPData {
    void Describe(Fields& fields);

    int Level = 0;
    int CumulativeXPRequired = 0;
};

struct CharacterXPData : BaseXPData {};
struct PlayerXPData : BaseXPData {};
struct EquipmentXPData : BaseXPData {};
struct BondXPData : BaseXPData {};

/// The level cap at one limit break or gear tier.
struct BaseTierMaxLevelData {
    void Describe(Fields& fields);

    int MaxLevel = 0;
};

struct LimitBreakMaxLevelData : BaseTierMaxLevelData {};
struct EquipmentTierMaxLevelData : BaseTierMaxLevelData {};

/// The kind of bond that one bond id has with each other one.
struct CharacterBondTypeData {
    void Describe(Fields& fields);

    std::string BondFrom;
    Map<std::string, BondTypeEnum> BondTo;
};

/// The bonus that one bond level grants.
struct BondData {
    void Describe(Fields& fields);

    int Level = 0;
    BonusStatTypeEnum LevelBonusType;
    float LevelBonusValue = 0;
};

/// The bonuses of one type of gear at one tier, each rising evenly from level 1 to the tier's cap.
struct EquipmentAttributeLevelBonusData {
    static constexpr int MIN_LEVEL = 1;

    void Describe(Fields& fields);
    BonusStatInfo GetBonusStatInfoAtLevel(int level, int maxLevel) const;
    static float GetBonusValue(BonusStatTypeEnum statType, float startStatValue, float maxStatValue, int level,
                               int maxLevel);

    std::string Id;
    int Type = 0;
    int Tier = 0;
    BonusStatTypeEnum LevelBonusType1;
    float StartValue1 = 0;
    float MaxValue1 = 0;
    BonusStatTypeEnum LevelBonusType2;
    float StartValue2 = 0;
    float MaxValue2 = 0;
    BonusStatTypeEnum LevelBonusType3;
    float StartValue3 = 0;
    float MaxValue3 = 0;
};

struct EnhancementConfig {
    void Describe(Fields& fields);

    int MaxSlots = 0;
    int DefaultSlots = 0;
    std::vector<int> CharacterQualitiesToUnlockExtraSlots;
    int MaxLockSlotsOffset = 0;
    int CharacterEnhanceableLevel = 0;
    int PresetCount = 0;
    EnhancementTierEnum HighTierThreshold = EnhancementTierEnum::A;
};

/// What choosing an enhancement's stat costs, and how good the result is.
struct EnhancementSelectionConfig {
    void Describe(Fields& fields);

    EnhancementTierEnum FixedStatTier;
    float FixedStatQuantity = 0;
    std::string RequireMaterialItemId;
    int RequireMaterialItemAmount = 0;
};

struct EnhancementTierData {
    void Describe(Fields& fields);

    std::string Id;
    EnhancementTierEnum Tier;
    float Chance = 0;
    float MinQualityPercent = 0;
    float MaxQualityPercent = 0;
    std::string LocalizationName;
    std::string IconAtlasName;
    std::string IconAssetName;
};

/// A stat that an enhancement can roll, with its values at 0 and 100 percent.
struct EnhancementStatData {
    void Describe(Fields& fields);

    std::string Id;
    BonusStatTypeEnum StatType;
    float MinStat = 0;
    float MaxStat = 0;
    std::string LocalizationName;
    std::string LocalizationDescription;
};

/// The cost of reaching one quality.
struct PlayerCharacterQualityUpgradeRequirementData {
    void Describe(Fields& fields);

    int Quality = 0;
    int CharacterShardsRequire = 0;
    std::vector<CurrencyId> Currencies;
    std::vector<int> CurrenciesAmount;
    Map<std::string, int> CurrenciesRequire;
};

struct CharacterQualityUpgradeRequirementByRarityData {
    void Describe(Fields& fields);

    CharacterRarityEnum Rarity;
    Map<int, Shared<PlayerCharacterQualityUpgradeRequirementData>> UpgradeRequirementByQuality;
};

/// The cost of reaching one level of an upgrade. The lists of each kind are parallel.
struct CharacterUpgradableRequirementData {
    void Describe(Fields& fields);

    int Level = 0;
    std::vector<CurrencyId> CurrenciesType;
    std::vector<int> CurrenciesAmount;
    std::vector<UpgradeMaterialTypeEnum> MaterialsType;
    std::vector<int> MaterialsTier;
    std::vector<int> MaterialsAmount;
};

/// The item that one character uses for a material type and tier.
struct CharacterUpgradableMaterialData {
    void Describe(Fields& fields);

    std::string Id;
    std::string Tier;
};

} // namespace pellinor
