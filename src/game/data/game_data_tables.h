/*
 * Holds the content of the game-data document as typed members, with a description of how each
 * document key reaches its member. Most of the struct is plain storage that a Binding fills
 * through its apply function. The last group of members is computed from the others by the
 * Preprocess methods and goes stale when a source changes without a new run. Mock-up assets can
 * replace or extend some of the tables directly, outside the bindings, and should do so before the
 * derived members are computed. The second argument of Table is the key type.
 */
#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/backend/enums/reward_enums.h"
#include "game/backend/enums/stat_enums.h"
#include "game/data/game_data_types.h"

#include <functional>

namespace pellinor {

/// Every table of the game-data document. Game code reads them through GameDataManager.
struct GameDataTables {
    /// Ties one key of the document to its table.
    struct Binding {
        // A view and not a copy, so the text must outlive the binding. Bindings passes string
        // literals, which last as long as the program.
        std::string_view key;
        std::string_view memberName;
        // As a reference member it has to be bound at construction, and it leaves Binding without
        // copy assignment. A list of bindings can be walked or copied as a whole, but not sorted
        // in place.
        const FieldType& type;
        // Points at the live member inside GameDataTables. This is not the address that apply
        // gives its reader, which is that of a temporary value. Writing here directly would bypass
        // the removal of null rows.
        void* address;
        /// Fills a fresh value of the table's type at `address`, throwing when the JSON does not fit.
        using Reader = std::function<void(void* address, const FieldType& type)>;
        /// Replaces the table with what `read` fills; throws and leaves it alone when the JSON does not fit.
        std::function<void(const Reader& read)> apply;
    };

    // Creates default objects for some of the configs, so those are not null before the first
    // load.
    GameDataTables();
    /// In the order in which tables are applied.
    std::vector<Binding> Bindings();
    // Needs the item and material tables in place, whether they were loaded or replaced by
    // mock-ups.
    void PreprocessItemData();
    // Writes into characterSkillActionData, so run it after both that table and
    // characterBasicAttackActionData are in place.
    void PreprocessSkillActionData();
    void PreprocessEnhancementData();

    // Starts out null, as the constructor gives it no default. It is set by applying game_info or
    // by a mock-up.
    Shared<GameConfig> gameConfig;
    Shared<PublisherConfig> publisherConfig;
    Table<LoginConfig> loginConfig;
    Shared<CharacterGlobalConfig> characterGlobalConfig;
    Shared<StaminaConfig> staminaConfig;
    // Has a default object from the constructor on, unlike the configs above.
    Shared<CombatFormulaConfig> combatFormulaConfig;
    // Preconfigured sounds can add rows here, and applying sound_config replaces the whole table,
    // including those rows.
    Table<SoundConfig> soundConfigs;
    Table<DrillsTicketData> drillsTicketData;
    Table<ArenaTicketData> arenaTicketData;
    std::vector<std::string> allBadWords;
    std::vector<std::string> allWhiteListWords;
    Table<StageEndConditionData> stageEndConditionData;
    Table<MissionModeChapterGroupData> missionModeChapterGroupData;
    Table<MissionModeChapterData> missionModeChapterData;
    Table<MissionModeActData> missionModeActData;
    // A mock-up may fill this with records of a type derived from MissionStageData, held through
    // the base type.
    Table<MissionStageData> missionStageData;
    Table<SubstageData> missionSubstageData;
    Table<EnemyWaveData> missionEnemyWaveData;
    Table<StageData> storyStageData;
    Table<SubstageData> storySubstageData;
    Table<EnemyWaveData> storyEnemyWaveData;
    Table<ArenaStageData> arenaStageData;
    Table<ArenaSubstageData> arenaSubstageData;
    Table<DialogueData> dialogueData;
    Table<HangoutCharacterDialogData> hangoutCharacterDialogData;
    Table<LobbyCharacterDialogData> lobbyCharacterDialogData;
    Table<CustomPlayableCharacterData> customPlayableCharacterData;
    Table<PlayableCharacterData> playableCharacterData;
    Table<PlayableCharacterAssetData> playableCharacterAssetData;
    Table<PlayableCharacterProfileData> playableCharacterProfileData;
    Table<SkillIndicatorData> skillIndicatorData;
    Table<EnemyCharacterAssetData> enemyCharacterAssetData;
    Table<EnemySkillLocalizationData> enemySkillLocalizationData;
    Table<EnemyCharacterData> enemyCharacterData;
    Table<EnemyCombatSkillData> enemyCombatSkillData;
    Table<EnemyBarrierSkillData> enemyBarrierSkillData;
    Table<EnemyCutsceneSkillData> enemyCutsceneSkillData;
    Table<EnemyUltimateSkillData> enemyUltimateSkillData;
    // Uses the same record type as passiveSkillData, so the compiler does not notice when the
    // enemy and the player table are mixed up.
    Table<PassiveSkillData> enemyPassiveSkillData;
    Table<SkillActionData> enemySkillActionData;
    Table<EnemyHyperGaugeData> enemyHyperGaugeData;
    Table<EnemyPhaseData> enemyPhaseData;
    Table<EnemyPhaseSkillData> enemyPhaseSkillData;
    Table<SkillAutoTriggerConditionData> skillAutoTriggerConditionData;
    Table<PlayerCombatSkillData> playerCombatSkillData;
    Table<FlashSkillData> flashSkillData;
    Table<CrossSkillData> crossSkillData;
    Table<PassiveSkillData> passiveSkillData;
    Table<MachinaSkillData> machinaSkillData;
    // The int key is the level: the mock-up of this table takes it from BaseXPData::Level.
    Table<CharacterXPData, int> characterXPData;
    // Holds more than its own document key supplies, because PreprocessSkillActionData adds the
    // basic attack actions. An id found here may thus come from either table.
    Table<SkillActionData> characterSkillActionData;
    Table<PlayerXPData, int> playerXPData;
    Table<LimitBreakMaxLevelData, int> playerCharacterLimitBreakData;
    Table<CharacterBondTypeData> characterBondTypeData;
    Table<BondXPData, int> bondXPData;
    // A mock-up numbers these rows by position from 0, as it has no key field for them.
    Table<BondData, int> friendlyBondData;
    Table<BondData, int> rivalryBondData;
    BondXPTable defaultBonds;
    Table<StatusEffectData> characterStatusEffectData;
    Table<CharacterShardData> characterShardData;
    Table<CharacterShardExchangeData> characterShardExchangeData;
    Table<CharacterShardConversionData> characterShardConversionData;
    Table<EquipmentAttributeLevelBonusData> equipmentLevelBonusOffensiveData;
    Table<EquipmentAttributeLevelBonusData> equipmentLevelBonusDefensiveData;
    Table<EquipmentAttributeLevelBonusData> equipmentLevelBonusUtilityData;
    Table<EquipmentTierMaxLevelData, int> equipmentTierMaxLevelData;
    Table<EquipmentXPData, int> equipmentXPData;
    Table<ConsumableAnimaPowerItemData> consumableAnimaPowerItemData;
    Table<ConsumableItemData> consumableItemData;
    // Merged with the upgrade materials, so its rows show up among both the items and the upgrade
    // materials.
    Table<EnhanceSelectMaterialData> enhancementSelectionMaterialData;
    // Not part of allItemData; look up these items here.
    Table<DailyAnimaPowerItemData> dailyAnimaPowerItemData;
    Table<UpgradeActionRoleMaterialData> upgradeActionRoleMaterialData;
    Table<UpgradeGeneralRoleMaterialData> upgradeGeneralRoleMaterialData;
    Table<UpgradeStoneMaterialData> upgradeStoneMaterialData;
    Table<UpgradeMiscMaterialData> upgradeMiscMaterialData;
    Table<UpgradeElementMaterialData> upgradeElementMaterialData;
    Table<UpgradeLevelMaterialData> upgradeLevelMaterialData;
    Table<AnimaHarvestModeChapterData> animaHarvestChapterDatas;
    Table<AnimaHarvestActData> animaHarvestActDatas;
    Table<StageData> animaHarvestStageData;
    Table<SubstageData> animaHarvestSubstageData;
    Table<EnemyWaveData> animaHarvestEnemyWaveData;
    Table<TacticalDrillModeChapterData> tacticalDrillChapterDatas;
    Table<TacticalDrillActData> tacticalDrillActDatas;
    Table<StageData> tacticalDrillStageData;
    Table<SubstageData> tacticalDrillSubstageData;
    Table<EnemyWaveData> tacticalDrillEnemyWaveData;
    Table<PlayerCharacterUpgradeMaterialData> playerCharacterUpgradeMaterialData;
    Table<CharacterQualityUpgradeRequirementByRarityData> characterQualityUpgradeRequirementByRarityData;
    // Not a Table, so null entries inside the lists are not removed when it is applied.
    Map<std::string, Rows<CharacterUpgradableRequirementData>> characterUpgradableRequirements;
    Table<ExpirableItemModel> expirableItemData;
    Table<RecipeModel> recipeDatas;
    Map<std::string, UpgradeMaterialsByType> characterUpgradableMaterialDatas;
    // A mock-up keys these rows by CharacterIndexPairingData::Index and not by position, so gaps
    // between the keys are possible.
    Table<CharacterIndexPairingData, int> characterIndexPairingData;
    Table<SquadBonusElementData, int> squadBonusElementData;
    Table<StoryModeChapterData> storyChapterData;
    Table<StoryModeActData> storyActData;
    Table<RewardGameDataModel> rewards;
    Map<std::string, std::vector<std::string>> itemIdToRewardIds;
    Table<GameConditionData> gameCondition;
    Table<GameConditionGroupData> gameConditionGroups;
    Table<CanonCharacterCondition> canonCharacterConditionData;
    Table<ErrorCodeData> errorCodeInfos;
    Table<TasksObjectiveData> taskObjectives;
    Table<TasksEventData> taskEvents;
    // Two lookups are needed, first the reward type and then the row in the inner table. The inner
    // tables are not cleared of null rows.
    Map<RewardTypeEnum, Table<ProfileData>> profiles;
    Map<TitleType, Table<TitleData>> titles;
    Table<LootBoxCampaignData> lootBoxCampaignData;
    Table<LootBoxPriceData> lootBoxPriceData;
    Table<LootBoxRateData> lootBoxRateData;
    Table<LootBoxRewardData> lootBoxRewardData;
    Table<LootBoxData> lootBoxData;
    Table<LootBoxDetailsData> lootBoxDetailsData;
    Table<TutorialData> tutorialData;
    Table<TutorialDialogData> tutorialDialogData;
    Table<TutorialSkipData> tutorialSkipData;
    // Can be filled in three ways: preconfigured rows, the document, and mock-up sounds. Applying
    // the document replaces what is there, so rows meant to be added to it have to come later.
    Table<SoundData> soundData;
    Table<SummonObjectData> summonObjectData;
    // Reuses the record type of the playable characters, but is a table of its own, and
    // playableCharacterData does not contain these rows.
    Table<PlayableCharacterData> summonObjectStatsData;
    Table<InboxData> inboxData;
    Table<CharacterBasicAttackData> characterBasicAttackData;
    // Stays as loaded; its rows are also placed in characterSkillActionData under the same keys.
    Table<SkillActionData> characterBasicAttackActionData;
    Table<BlitzCampaignData> blitzCampaignData;
    Table<BlitzStageData> blitzStageData;
    Table<SubstageData> blitzSubstageData;
    Table<EnemyWaveData> blitzEnemyWaveData;
    Table<BlitzDifficultyData> blitzDifficultyData;
    Table<BlitzAccumulateRewardData> blitzAccumulateRewardData;
    Table<BlitzRankingTierData> blitzRankingTierData;
    Table<ArenaCampaignData> arenaCampaignData;
    Table<ArenaBotData> arenaBotData;
    Table<ArenaHighestRankRewardData> arenaHighestRankRewards;
    Table<ArenaRankingTierData> arenaRanking;
    Table<GameplayModifierData> gameplayModifierData;
    Table<ElementPairingInfo> elementPairingInfo;
    Table<GrowthPassData> growthPassData;
    Table<GrowthPassTierData> growthPassTierData;
    Table<GrowthPassTierLevelData> growthPassTierLevelData;
    Map<std::string, std::string> currencyFormats;
    Table<SubscriptionData> subscriptionData;
    Shared<ForceDisableConfigs> forceDisableConfigs;
    Shared<EnhancementConfig> enhancementConfig;
    Shared<EnhancementSelectionConfig> enhancementSelectionConfig;
    // Keyed as in the document. To look up by the enum value, use enhancementTierDataByEnum.
    Table<EnhancementTierData> enhancementTiers;
    Table<EnhancementStatData> enhancementStats;
    Table<SpecialEventData> specialEventData;
    Table<StageRecommendationData> stageRecommendationData;
    Table<TowerCampaignData> towerCampaignData;
    Table<TowerFloorData> towerFloorData;
    Table<StageData> towerStageData;
    Table<SubstageData> towerSubstageData;
    Table<EnemyWaveData> towerEnemyWaveData;

    // Derived after each load:
    Table<BaseItemData> allItemData;
    // Has the rows whose IsActive is set. A missing id can therefore mean an inactive item, which
    // allItemData still has.
    Table<BaseItemData> activeItemData;
    // These records are in allItemData too. This table gives access to them as upgrade materials
    // without a cast.
    Table<BaseUpgradeMaterialData> allUpgradeMaterialData;
    Table<BaseUpgradeMaterialData> activeUpgradeMaterialData;
    // Keeps the concrete record type, which activeItemData gives up for the common base.
    Table<CharacterShardData> activeCharacterShardData;
    Table<ConsumableAnimaPowerItemData> activeConsumableAnimaPowerItemData;
    Table<ConsumableItemData> activeConsumableItemData;
    Table<UpgradeLevelMaterialData> activeUpgradeLevelMaterialData;
    Table<UpgradeElementMaterialData> activeUpgradeElementMaterialData;
    // Points to the records of enhancementTiers, so a change to a record shows in both. Replacing
    // enhancementTiers leaves this on the old records until PreprocessEnhancementData runs again.
    Table<EnhancementTierData, EnhancementTierEnum> enhancementTierDataByEnum;
    // Keyed by the StatType of the record, with one row for each stat type, taken from
    // enhancementStats.
    Table<EnhancementStatData, BonusStatTypeEnum> enhancementStatDataByEnum;
};

} // namespace pellinor
