/*
 * Declares the central access point to the static game data. Init registers the manager,
 * LoadRemoteGameConfig or LoadDocument fills the tables, and EventLoadGameDataCompleted tells
 * users that the lookups have new content. The lookups themselves are const and come in three
 * shapes: one record as a shared pointer, a list or table by value, and a whole table by
 * reference. The shape decides how long a result may be kept, since a load writes into the same
 * GameDataTables object that the references lead to.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/data/game_data_types.h"
#include "game/foundation/time/reset_schedule.h"

#include <memory>

namespace pellinor {

class RemoteConfigController;
// Declared but not defined here, so that users of the lookups do not depend on the table layout.
// The unique_ptr members below can hold such incomplete types because the constructor and
// destructor are defined in the source file, where both types are complete.
struct GameDataMockups;
struct GameDataTables;

// The reason that VerifyName hands back through its errorType parameter, next to its bool answer.
enum class NameVerificationErrorTypeEnum { None, InvalidNameLength, InvalidFormat, BadWord };

/// Owns the static game data: loads the document, cuts it into tables and answers every lookup over them.
///
///     if (auto stage = Require<GameDataManager>().TryGetStageData(GameModeEnum::Mission, id))
///         timeLimit = stage->TimeLimit; // needs game/data/records/stage_data.h
///
/// A lookup that finds nothing gives an empty pointer, list or optional. Records outlive a reload; a reference to a
/// whole table does not.
class GameDataManager : public Component, public IResetSchedule {
public:
    // Number is int for characters and float for bonds, whose experience can be fractional. With
    // level 2 starting at 100 and level 3 at 300, a total of 250 reads as Level 2, CurrentLevelXP
    // 150 and NextLevelXPRequired 200.
    template <class Number>
    struct Progress {
        int Level;
        Number CurrentLevelXP;      // earned within this level
        Number NextLevelXPRequired; // the size of this level; 0 at the top
        // Test this before dividing by NextLevelXPRequired, which is 0 at the top level.
        bool IsMaxLevel;
    };
    using LevelProgress = Progress<int>;
    using BondLevelProgress = Progress<float>;
    // Not interchangeable with Progress: NextLevelXPRequired is a running total here. If the next
    // level starts at 300, this holds 300, where Progress would hold the distance from the start
    // of the current level.
    struct PlayerLevelProgress {
        int Level;
        int NextLevelXPRequired; // cumulative; 0 at the top
        bool IsReachMaxLevel;
    };
    struct ElementMultipliers {
        float Weakness;
        float Resistance;
    };
    struct RankRange {
        int MinRank;
        int MaxRank;
        // Tells whether MinRank and MaxRank mean anything. TryGetArenaRankingRangeByTier wraps the
        // struct in an optional as well, so a caller has two things to test before using the
        // numbers.
        bool HasRange;
    };
    /// Positions in a leaderboard, from 0, with both ends included.
    struct FetchingRange {
        // As both ends are included, the number of entries is End - Start + 1: Start 0 and End 9
        // cover ten positions.
        int Start;
        int End;
    };
    using TaskEntries = std::vector<std::pair<std::string, Shared<TasksObjectiveData>>>;

    static constexpr std::string_view GAME_DATA_FILE_NAME = "GameData/pellinor-gamedata";
    static constexpr std::string_view SIDE_STORY_GAMEPLAY_TYPE = "side_story";
    static constexpr int PLAYER_MIN_LEVEL = 1;
    // Has the same value as NONE_RANK_VALUE but not the same sense: here 0 is the first index,
    // there it stands for no rank. Keep the two names apart in comparisons.
    static constexpr int MIN_BLITZ_RANK_INDEX = 0;
    static constexpr int NONE_RANK_VALUE = 0;

    // Raised at the end of each completed load, including a reload and a load made of mock-ups
    // alone. This is the moment to fetch table references and copied settings again.
    Event<> EventLoadGameDataCompleted;

    GameDataManager();
    // Defaulted in the source file. Defaulting it in this header would make the unique_ptr members
    // delete incomplete types, which does not compile.
    ~GameDataManager() override;
    void Describe(Fields& fields) override;
    void Init(RemoteConfigController* remoteConfig);
    // Ends the subscriptions and makes a pending reply be ignored. The tables are not emptied, so
    // the lookups go on answering from the last load.
    void Dispose();

    // Returns no result, and with a remote document the outcome may arrive after the call. Success
    // is announced by EventLoadGameDataCompleted, so read the tables from there and not on the
    // next line.
    void LoadRemoteGameConfig();
    /// Applies a document over the current tables and announces the load. Answers false, having changed nothing, when
    /// the text is not a JSON object.
    bool LoadDocument(std::string_view jsonText);
    // Also true after a packaged document or mock-ups, despite the name. It turns false when a new
    // fetch starts and on Dispose, while the tables still hold the previous data; false therefore
    // does not mean that the lookups are empty.
    bool HasObtainedRemoteConfig() const { return hasObtainedRemoteConfig; }

    // The same event object as EventLoadGameDataCompleted, offered to users that know just the
    // interface. The schedule strings below are empty until a GameConfig is loaded, so read them
    // after this event.
    Event<>& ScheduleLoadedEvent() override { return EventLoadGameDataCompleted; }
    std::string DailyResetTimeString() const override;
    std::string WeeklyResetDayString() const override;
    bool IsGameMode(std::string_view text) const override;
    // Gives one start and end per blitz campaign, in the order of the table, which is not sorted
    // here.
    std::optional<std::vector<Season>> BlitzSeasons() const override;

    // Configuration. The game, character, stamina and publisher records are empty until a document supplies them.
    const Shared<GameConfig>& GetGameConfig() const;
    // These getters return a reference to the manager's own pointer. Copy the Shared, not the
    // reference, to keep hold of one particular record across a reload, and test it before use.
    const Shared<CharacterGlobalConfig>& GetCharacterGlobalConfig() const;
    const Shared<StaminaConfig>& GetStaminaConfig() const;
    const Shared<CombatFormulaConfig>& GetCombatFormulaConfig() const;
    [[nodiscard]] const Shared<ForceDisableConfigs>& TryGetForceDisableConfig() const;
    // This and the following scalar settings are returned by value. A caller that stores one keeps
    // the old number through a reload, so read it at the time of use or again after the load
    // event.
    float GetVerifyLoadingStuckTimeout() const;
    float GetDefaultGameSpeed() const;
    float GetLevel1GameSpeed() const;
    float GetLevel2GameSpeed() const;
    float GetPauseGameSpeed() const;
    float GetAimingGameSpeed() const;
    float GetCutsceneGameSpeed() const;
    float GetCombatEndedGameSpeed() const;
    float GetGameDistanceUnitRatio() const;
    float GetSignalRTimeoutForGetPlayerById() const;
    float GetHangoutBondXP() const;
    int GetRecruitmentLongRemainingDays() const;
    int GetMaxInboxAmount() const;
    bool GetShouldUseSplashArtAnimation() const;
    std::vector<std::string> GetActiveLanguages() const;
    // Returned by value, unlike the tables given by reference: the caller owns this table, and a
    // reload does not change which entries it has.
    Table<LeaderboardConfigData> GetLeaderboardData() const;
    float GetShopProcessTimeoutSec() const;
    float GetShopSignalRTimeoutSec() const;
    float GetNextShopMaxWaitTimeSec() const;
    float GetShopProcessEstimateDurationSec() const;
    float GetNextShopRandomTimeRange() const;
    ElementMultipliers GetElementMultiplier() const;
    bool IsEliteCharacterType(CharacterTypeEnum type) const;
    bool IsDirectDamageType(ActionClassEnum actionClass) const;
    [[nodiscard]] Shared<LeaderboardConfigData> TryGetLeaderboardConfigData(LeaderboardTypeEnum type) const;
    // The platform is a plain int, so the compiler accepts other integers here without complaint.
    [[nodiscard]] Shared<LoginConfig> TryGetLoginConfig(int platform) const;
    std::string GetPublisherUrl(URLEnum url) const;
    std::string GetSupportEmail() const;
    // An empty optional means that no format was found, which is not the same as a format that is
    // an empty string.
    [[nodiscard]] std::optional<std::string> TryGetCurrencyFormat(std::string_view currency) const;
    // The static functions in this class can be called without an instance, so callers need not go
    // through Require for them.
    static bool IsCurrency(std::string_view id);
    static bool CheckIsCurrency(CurrencyId currencyId, std::string_view value);
    // errorType is a non-const reference, so pass a named variable. It carries the reason for a
    // refusal, which the bool alone does not; VerifySignature gives no reason.
    bool VerifyName(std::string_view name, NameVerificationErrorTypeEnum& errorType) const;
    bool VerifySignature(std::string_view signature) const;

    // Characters
    [[nodiscard]] Shared<PlayableCharacterData> TryGetPlayableCharacterData(std::string_view id) const;
    [[nodiscard]] Shared<EnemyCharacterData> TryGetEnemyCharacterData(std::string_view id) const;
    [[nodiscard]] Shared<PlayableCharacterAssetData> TryGetPlayableCharacterAssetData(std::string_view id) const;
    [[nodiscard]] Shared<EnemyCharacterAssetData> TryGetEnemyCharacterAssetData(std::string_view id) const;
    [[nodiscard]] Shared<PlayableCharacterProfileData> TryGetPlayableCharacterProfileData(std::string_view id) const;
    // CustomCharacterHelper reads its records through this. The record's CharacterID then leads on
    // to TryGetPlayableCharacterData, so the custom id and the character id are two different
    // keys.
    [[nodiscard]] Shared<CustomPlayableCharacterData> TryGetCustomPlayableCharacterData(std::string_view id) const;
    [[nodiscard]] Shared<SquadBonusElementData> TryGetSquadBonusElementData(int key) const;
    [[nodiscard]] Shared<ElementPairingInfo> TryGetElementPairingInfo(std::string_view id) const;
    /// A playable character, else an enemy.
    [[nodiscard]] Shared<BaseCharacterData> TryGetCharacterData(std::string_view id) const;
    // Gives the common base type, as TryGetCharacterData does. Where the fields of a playable
    // character or an enemy are needed, use the lookup for that kind instead of casting.
    [[nodiscard]] Shared<BaseCharacterAssetData> TryGetCharacterAssetData(std::string_view id) const;
    [[nodiscard]] Shared<PlayableCharacterAssetData>
    TryGetCharacterAssetDataFromProfileShowcaseId(std::string_view id) const;
    // Handed over by value, so keep the result in a variable instead of calling this in a loop. In
    // a range-for, do not iterate over something reached through the temporary table.
    Table<PlayableCharacterData> GetAllActivePlayableCharacterData() const;
    Table<EnemyCharacterData> GetAllActiveEnemyCharacterData() const;
    const Table<CustomPlayableCharacterData>& GetCustomPlayableCharacterData() const;
    const Table<PlayableCharacterAssetData>& GetAllPlayableCharacterAssetData() const;
    // Keyed by int, where most tables in this class have their default key. The second template
    // argument of Table shows which kind of key a table takes.
    const Table<CharacterIndexPairingData, int>& GetCharacterIndexPairingData() const;

    // Levels and bonds
    [[nodiscard]] Shared<CharacterXPData> TryGetCharacterXPDataByLevel(int key) const;
    // Keyed by level. CustomCharacterHelper goes from a level to CumulativeXPRequired with it, the
    // opposite direction to GetCharacterLevel, which goes from a total to a level.
    const Table<CharacterXPData, int>& GetCharacterXPData() const;
    const Table<PlayerXPData, int>& GetPlayerXPData() const;
    const Table<LimitBreakMaxLevelData, int>& GetPlayerCharacterLimitBreakData() const;
    const BondXPTable& DefaultBonds() const;
    // Also keyed by level and read by CustomCharacterHelper, which stores the integer total as a
    // float in the bond progress.
    const Table<BondXPData, int>& GetBondXPData() const;
    const Table<BondData, int>& FriendlyBondData() const;
    const Table<BondData, int>& RivalryBondData() const;
    /// Not capped by any limit break.
    LevelProgress GetCharacterLevel(int cumulativeXP) const;
    PlayerLevelProgress GetPlayerLevel(int xp) const;
    // Bond progress is stored under the id found here, not under the character's id.
    // CustomCharacterHelper treats an empty answer for a named partner as an error and builds no
    // character, so a new partner needs its bond id in the data.
    [[nodiscard]] std::optional<std::string> TryGetBondID(std::string_view characterID) const;
    // The result is a bare enum, so there is no empty pointer or optional to test. Absence of a
    // bond has to be read from the value.
    [[nodiscard]] BondTypeEnum TryGetCharacterBond(std::string_view characterID, std::string_view partnerID) const;
    // Gives a pointer into the tables, or null when the type has no table. Like a reference to a
    // whole table, it must not be kept across a reload.
    [[nodiscard]] const Table<BondData, int>* TryGetBondDataByType(BondTypeEnum bondType) const;
    // Takes a total over all levels, as the bond progress stores it, not the amount earned within
    // the current level.
    BondLevelProgress GetBondLevelByXP(float cumulativeXP) const;
    Shared<BondXPData> GetMaxLevelBondXPData() const;
    /// The experience between the last two bond levels.
    float GetMaxLevelRequiredBondXP() const;

    // Gear, enhancement and quality
    [[nodiscard]] Shared<EquipmentAttributeLevelBonusData>
    TryGetEquipmentAttributeData(EquipmentAttributeEnum attribute, int type, int tier) const;
    // Offensive, defensive and utility gear have a table each, matching the three
    // EquipmentAttributeEnum values that CustomCharacterHelper fills. TryGetEquipmentAttributeData
    // covers the three with one call when the attribute is known at run time.
    const Table<EquipmentAttributeLevelBonusData>& GetEquipmentLevelBonusOffensiveData() const;
    const Table<EquipmentAttributeLevelBonusData>& GetEquipmentLevelBonusDefensiveData() const;
    const Table<EquipmentAttributeLevelBonusData>& GetEquipmentLevelBonusUtilityData() const;
    const Table<EquipmentTierMaxLevelData, int>& GetEquipmentTierMaxLevelData() const;
    // Turns a gear level into XP. The level alone is the key; the tier plays no part in this
    // lookup.
    const Table<EquipmentXPData, int>& GetEquipmentXPData() const;
    const Shared<EnhancementConfig>& GetEnhancementConfig() const;
    const Shared<EnhancementSelectionConfig>& GetEnhancementSelectionConfig() const;
    // A list, not a keyed table. To find one tier or stat, use the ByEnum lookups below instead of
    // relying on a position in the list.
    Rows<EnhancementTierData> GetEnhancementTiers() const;
    Rows<EnhancementStatData> GetEnhancementStats() const;
    [[nodiscard]] Shared<EnhancementTierData> TryGetEnhancementTierDataByEnum(EnhancementTierEnum key) const;
    [[nodiscard]] Shared<EnhancementStatData> TryGetEnhancementStatDataByEnum(BonusStatTypeEnum key) const;
    [[nodiscard]] Shared<PlayerCharacterQualityUpgradeRequirementData>
    TryGetQualityUpgradeRequirementData(CharacterRarityEnum rarity, int quality) const;
    // An optional int, so that a maximum of 0 and a rarity without data stay distinct. Test the
    // optional before comparing qualities.
    [[nodiscard]] std::optional<int> TryGetMaxQualityByCharacterRarity(CharacterRarityEnum rarity) const;

    // Skills. An enemy's cutscene, ultimate, passive and barrier skills, gauge and texts are found by the enemy's id.
    [[nodiscard]] Shared<PlayerCombatSkillData> TryGetPlayableCombatSkillData(std::string_view id) const;
    // Takes a skill's id, while the ByCharacterId variant takes a character's id and a quality.
    // Both ids are string views, so the compiler does not notice when they are mixed up; the
    // lookup would merely search for the wrong key.
    [[nodiscard]] Shared<FlashSkillData> TryGetFlashSkillDataById(std::string_view id) const;
    [[nodiscard]] Shared<PassiveSkillData> TryGetPassiveSkillDataById(std::string_view id) const;
    [[nodiscard]] Shared<MachinaSkillData> TryGetMachinaSkillDataById(std::string_view id) const;
    [[nodiscard]] Shared<EnemyCombatSkillData> TryGetEnemyCombatSkillData(std::string_view id) const;
    [[nodiscard]] Shared<EnemyCutsceneSkillData> TryGetEnemyCutsceneSkillData(std::string_view id) const;
    [[nodiscard]] Shared<EnemyUltimateSkillData> TryGetEnemyUltimateSkillData(std::string_view id) const;
    [[nodiscard]] Shared<PassiveSkillData> TryGetEnemyPassiveSkillData(std::string_view id) const;
    [[nodiscard]] Shared<EnemyBarrierSkillData> TryGetEnemyBarrierSkillData(std::string_view id) const;
    [[nodiscard]] Shared<EnemyHyperGaugeData> TryGetEnemyHyperGaugeData(std::string_view id) const;
    // Takes the id of a phase. To go from an enemy to its phases, use
    // TryGetEnemyPhasesDataByCharacterId, which returns a list.
    [[nodiscard]] Shared<EnemyPhaseData> TryGetEnemyPhaseDataById(std::string_view id) const;
    [[nodiscard]] Shared<EnemyPhaseSkillData> TryGetEnemyPhaseSkillData(std::string_view id) const;
    [[nodiscard]] Shared<EnemySkillLocalizationData>
    TryGetEnemyCharacterSkillLocalizationData(std::string_view id) const;
    [[nodiscard]] Shared<SkillIndicatorData> TryGetSkillIndicatorData(std::string_view id) const;
    [[nodiscard]] Shared<SkillAutoTriggerConditionData> TryGetSkillAutoTriggerConditionData(std::string_view id) const;
    [[nodiscard]] Shared<CharacterBasicAttackData> TryGetBasicAttackData(std::string_view id) const;
    [[nodiscard]] Shared<SkillActionData> TryGetBasicAttacktActionData(std::string_view id) const;
    [[nodiscard]] Shared<SkillActionData> TryGetCharacterSkillActionData(std::string_view id) const;
    [[nodiscard]] Shared<SkillActionData> TryGetEnemySkillActionData(std::string_view id) const;
    /// A character's or basic attack's action, else an enemy's.
    [[nodiscard]] Shared<SkillActionData> TryGetSkillActionDataById(std::string_view id) const;
    /// These four fall back to the basic quality.
    [[nodiscard]] Shared<FlashSkillData> TryGetFlashSkillDataByCharacterId(std::string_view characterId,
                                                                           CharacterSkillQualityEnum quality) const;
    [[nodiscard]] Shared<CrossSkillData> TryGetCrossSkillDataByCharacterId(std::string_view characterId,
                                                                           CharacterSkillQualityEnum quality) const;
    [[nodiscard]] Shared<PassiveSkillData> TryGetPassiveSkillDataByCharacterId(std::string_view characterId,
                                                                               CharacterSkillQualityEnum quality) const;
    [[nodiscard]] Shared<MachinaSkillData> TryGetMachinaSkillDataByCharacterId(std::string_view characterId,
                                                                               CharacterSkillQualityEnum quality) const;
    // Chooses the kind of skill at run time and therefore returns the common base. The four
    // lookups above give the concrete type when the kind is known in advance.
    [[nodiscard]] Shared<SkillData> TryGetSkillData(std::string_view characterId, CharacterSkillTypeEnum type,
                                                    CharacterSkillQualityEnum quality) const;
    // Gives the interface for a skill's assets, not the skill record, so menus and effects can
    // treat the different kinds alike.
    [[nodiscard]] Shared<ISkillAssetData> TryGetSkillAssetData(std::string_view characterId,
                                                               CharacterSkillTypeEnum type,
                                                               CharacterSkillQualityEnum quality) const;
    Rows<CutsceneSkillData> GetAllCutsceneSkillData() const;
    [[nodiscard]] Rows<EnemyPhaseData> TryGetEnemyPhasesDataByCharacterId(std::string_view characterId) const;
    const Table<CharacterBasicAttackData>& GetCharacterBasicAttackData() const;
    const Table<SkillActionData>& GetCharacterBasicAttackActionData() const;
    [[nodiscard]] Shared<StatusEffectData> TryGetStatusEffectData(std::string_view id) const;
    [[nodiscard]] Shared<SummonObjectData> TryGetSummonObjectData(std::string_view id) const;
    // The stats of a summon use the same record type as a playable character, but are reached
    // through getters of their own. Do not take a PlayableCharacterData as proof that the record
    // belongs to a cadet.
    [[nodiscard]] Shared<PlayableCharacterData> TryGetSummonObjectStatsData(std::string_view id) const;
    const Table<SummonObjectData>& GetSummonObjectData() const;
    const Table<PlayableCharacterData>& GetSummonObjectStatsData() const;

    // Items
    [[nodiscard]] Shared<BaseItemData> TryGetItemData(std::string_view id) const;
    // Returns the base type of the materials. The lookups by subtype and tier further down return
    // the concrete types.
    [[nodiscard]] Shared<BaseUpgradeMaterialData> TryGetUpgradeMaterialData(std::string_view id) const;
    [[nodiscard]] Shared<CharacterShardData> TryGetCharacterShardData(std::string_view id) const;
    [[nodiscard]] Shared<ConsumableItemData> TryGetConsumableItemData(std::string_view id) const;
    [[nodiscard]] Shared<ConsumableAnimaPowerItemData> TryGetConsumableAnimaPowerItemData(std::string_view id) const;
    [[nodiscard]] Shared<DailyAnimaPowerItemData> TryGetDailyAnimaPowerItemData(std::string_view id) const;
    [[nodiscard]] Shared<PlayerCharacterUpgradeMaterialData>
    TryGetCharacterUpgradeMaterialData(std::string_view id) const;
    // The exchange record can be reached from both sides: here by the character's id, and in
    // TryGetShardRequiredToUnlockCharacterByItemID by the item's id. Both are string views, so
    // take care which one is at hand.
    [[nodiscard]] Shared<CharacterShardExchangeData>
    TryGetShardRequiredToUnlockCharacterByCharacterID(std::string_view id) const;
    [[nodiscard]] Shared<DrillsTicketData> TryGetDrillsTicketData(std::string_view id) const;
    [[nodiscard]] Shared<ArenaTicketData> TryGetArenaTicketData(std::string_view id) const;
    // A raw pointer into the tables, null when nothing is found. It owns nothing, so use it at
    // once and fetch it again after a reload.
    [[nodiscard]] const UpgradeMaterialsByType* TryGetUpgradableMaterialData(std::string_view characterID) const;
    // The six lookups by subtype and tier take the subtype as an enum. The two for roles share
    // CharacterRoleEnum, so the function name alone decides between action and general materials.
    [[nodiscard]] Shared<UpgradeActionRoleMaterialData> TryGetUpgradeActionRoleMaterialData(CharacterRoleEnum subtype,
                                                                                            int tier) const;
    [[nodiscard]] Shared<UpgradeGeneralRoleMaterialData> TryGetUpgradeGeneralRoleMaterialData(CharacterRoleEnum subtype,
                                                                                              int tier) const;
    [[nodiscard]] Shared<UpgradeStoneMaterialData> TryGetUpgradeStoneMaterialData(StoneUpgradeMaterialSubtype subtype,
                                                                                  int tier) const;
    [[nodiscard]] Shared<UpgradeMiscMaterialData> TryGetUpgradeMiscMaterialData(MiscUpgradeMaterialSubtype subtype,
                                                                                int tier) const;
    // Despite the word Gear, this is the lookup for element materials: the subtype is an
    // ElementTypeEnum and the result an UpgradeElementMaterialData.
    [[nodiscard]] Shared<UpgradeElementMaterialData> TryGetUpgradeGearMaterialData(ElementTypeEnum subtype,
                                                                                   int tier) const;
    [[nodiscard]] Shared<UpgradeLevelMaterialData> TryGetUpgradeLevelMaterialData(LevelUpgradeMaterialSubtype subtype,
                                                                                  int tier) const;
    [[nodiscard]] Shared<CharacterShardExchangeData>
    TryGetShardRequiredToUnlockCharacterByItemID(std::string_view itemID) const;
    [[nodiscard]] Shared<CharacterShardConversionData>
    TryGetCharacterShardConversionDataByRarity(CharacterRarityEnum rarity) const;
    // Goes from a shard to its character. The optional is empty when there is none, so test it
    // before passing the id on.
    [[nodiscard]] std::optional<std::string> TryGetCharacterIdFromShardId(std::string_view shardId) const;
    [[nodiscard]] Shared<DrillsTicketData> TryGetDrillsTicketDataByType(DrillsTicketTypeEnum type) const;
    [[nodiscard]] Shared<ArenaTicketData> TryGetArenaTicketDataByType(ArenaTicketTypeEnum type) const;
    [[nodiscard]] Shared<CharacterUpgradableRequirementData>
    TryGetUpgradableRequirement(CharacterUpgradeTypeEnum upgradeType, int level) const;
    /// How a currency, ticket, character, item or membership is shown.
    [[nodiscard]] Shared<AssetDataModel> TryGetItemAssetData(std::string_view id) const;
    bool IsExpirableItem(std::string_view id) const;
    const Table<BaseItemData>& AllItemData() const;
    // The active tables of items are returned by reference and so are subject to the rule on whole
    // tables, unlike GetAllActivePlayableCharacterData, whose result belongs to the caller.
    const Table<BaseItemData>& ActiveItemData() const;
    const Table<BaseUpgradeMaterialData>& UpgradeMaterialData() const;
    const Table<BaseUpgradeMaterialData>& ActiveUpgradeMaterialData() const;
    const Table<CharacterShardData>& ActiveCharacterShardData() const;
    const Table<ConsumableAnimaPowerItemData>& ActiveConsumableAnimaPowerItemData() const;
    const Table<ConsumableItemData>& ActiveConsumableItemData() const;
    const Table<UpgradeElementMaterialData>& ActiveUpgradeElementMaterialData() const;
    const Table<UpgradeLevelMaterialData>& ActiveUpgradeLevelMaterialData() const;
    const Table<CharacterShardData>& GetCharacterShardData() const;
    const Table<ConsumableAnimaPowerItemData>& GetConsumableAnimaPowerItemData() const;
    const Table<ConsumableItemData>& GetConsumableItemData() const;
    const Table<UpgradeLevelMaterialData>& GetUpgradeLevelMaterialData() const;
    const Table<UpgradeElementMaterialData>& GetUpgradeElementMaterialData() const;
    const Table<DailyAnimaPowerItemData>& GetDailyAnimaPowerItemData() const;
    const Table<PlayerCharacterUpgradeMaterialData>& GetAllCharacterUpgradeMaterialData() const;
    // Maps a text key to a list of requirements. TryGetUpgradableRequirement picks a single one by
    // upgrade type and level.
    const Map<std::string, Rows<CharacterUpgradableRequirementData>>& CharacterUpgradableRequirements() const;
    const Map<std::string, UpgradeMaterialsByType>& CharacterUpgradableMaterialDatas() const;

    // Rewards and recipes
    [[nodiscard]] Shared<RewardGameDataModel> TryGetRewardDataByRewardID(std::string_view id) const;
    // Returns the same type as TryGetRewardDataByRewardID but takes the id of a group, so the
    // result's type does not show which of the two lookups it came from.
    [[nodiscard]] Shared<RewardGameDataModel> TryGetRewardGroupItemsData(std::string_view id) const;
    [[nodiscard]] Shared<RecipeModel> TryGetRecipeDataByID(std::string_view id) const;
    // The reverse direction of the reward lookups: from an item to the ids of rewards, of which
    // there may be several.
    const Map<std::string, std::vector<std::string>>& ItemIdToRewardIds() const;
    const Table<RecipeModel>& RecipeDatas() const;
    Rows<RecipeModel> GetFilteredRecipeByRecipeType(RecipeTypeEnum recipeType) const;
    // Narrows the list that it is given, where the overload above takes no list and needs the
    // manager. Use this one to apply a further filter to an earlier result.
    static Rows<RecipeModel> GetFilteredRecipeByRecipeType(RecipeTypeEnum recipeType, const Rows<RecipeModel>& recipes);
    /// A result that is no material counts as the type `None`.
    Rows<RecipeModel> GetFilteredRecipeByItemType(const Rows<RecipeModel>& recipes,
                                                  UpgradeMaterialTypeEnum materialType) const;
    // Static because the recipes passed in suffice for this order. Sorting by item type or tier
    // needs the manager and is therefore a const member. The result is a new list, and the input,
    // a const reference, is left alone.
    static Rows<RecipeModel> GetSortedRecipeByItemID(const Rows<RecipeModel>& recipes,
                                                     bool isOrderByDescending = false);
    Rows<RecipeModel> GetSortedRecipeByItemType(const Rows<RecipeModel>& recipes,
                                                bool isOrderByDescending = false) const;
    Rows<RecipeModel> GetSortedRecipeByItemTier(const Rows<RecipeModel>& recipes,
                                                bool isOrderByDescending = false) const;
    static Rows<RecipeModel> GetSortedRecipeByRecipeType(const Rows<RecipeModel>& recipes,
                                                         bool isOrderByDescending = false);
    // Combines a recipe type, a material type and an order in one call. The three variants take
    // the same parameters and differ in the sort key alone; leaving out the last argument gives
    // ascending order.
    Rows<RecipeModel> GetUpgradeMaterialRecipeSortedByItemID(RecipeTypeEnum recipeType,
                                                             UpgradeMaterialTypeEnum materialType,
                                                             bool isOrderByDescending = false) const;
    Rows<RecipeModel> GetUpgradeMaterialRecipeSortedByItemType(RecipeTypeEnum recipeType,
                                                               UpgradeMaterialTypeEnum materialType,
                                                               bool isOrderByDescending = false) const;
    Rows<RecipeModel> GetUpgradeMaterialRecipeSortedByItemTier(RecipeTypeEnum recipeType,
                                                               UpgradeMaterialTypeEnum materialType,
                                                               bool isOrderByDescending = false) const;
    /// Of the recipes that make the item, the first of the lowest recipe type.
    [[nodiscard]] Shared<RecipeModel> TryGetFirstRecipeDataWithResultItemId(std::string_view itemId) const;

    // Stages. The gauntlet shares the tactical drill's tables.
    [[nodiscard]] Shared<StageData> TryGetStageData(GameModeEnum gameMode, std::string_view id) const;
    // Gives the mission's own record type, where TryGetStageData gives the base for whichever mode
    // is passed.
    [[nodiscard]] Shared<MissionStageData> TryGetMissionStageData(std::string_view id) const;
    [[nodiscard]] Shared<StageData> TryGetStoryStageData(std::string_view id) const;
    [[nodiscard]] Shared<BlitzStageData> TryGetBlitzStageDataById(std::string_view id) const;
    [[nodiscard]] Shared<ArenaStageData> TryGetArenaStageDataById(std::string_view id) const;
    [[nodiscard]] Shared<StageData> TryGetTowerStageDataById(std::string_view id) const;
    std::string GetDefaultArenaStageId() const;
    // The mode is part of the question, as it is for stages and enemy waves: an id has to be
    // looked up with the mode that it belongs to.
    [[nodiscard]] Shared<SubstageData> TryGetSubstageData(GameModeEnum gameMode, std::string_view id) const;
    Rows<SubstageData> GetAllSubstageData() const;
    [[nodiscard]] Shared<EnemyWaveData> TryGetEnemyWaveData(GameModeEnum gameMode, std::string_view id) const;
    Rows<BlitzStageData> GetBlitzStageDataListByCampaignIdAndDifficulty(std::string_view campaignId,
                                                                        DifficultyEnum difficulty) const;
    [[nodiscard]] Shared<StageEndConditionData> TryGetStageEndConditionData(std::string_view id) const;
    [[nodiscard]] Shared<GameplayModifierData> TryGetGameplayModifierData(std::string_view id) const;
    /// A stage without one answers false and gives a default record.
    [[nodiscard]] bool TryGetStageRecommendationData(std::string_view stageId,
                                                     Shared<StageRecommendationData>& data) const;

    // Chapters and acts
    Shared<MissionModeChapterGroupData> GetFirstMissionChapterGroupData() const;
    Rows<MissionModeChapterGroupData> GetAllMissionChapterGroupData() const;
    // Takes the number of a chapter, not of a group, and answers with the group around that
    // chapter.
    [[nodiscard]] Shared<MissionModeChapterGroupData> TryGetChapterGroupByChapterNumber(int chapterNumber) const;
    [[nodiscard]] Shared<MissionModeChapterGroupData> TryGetChapterGroupByChapterId(std::string_view chapterId) const;
    // A name without Try is no promise of a record. These getters return a pointer too, which is
    // empty when nothing is found, and they lack the nodiscard reminder of the Try lookups.
    Shared<MissionModeChapterGroupData> GetMissionChapterGroupByID(std::string_view groupID) const;
    Shared<MissionModeChapterGroupData> GetMissionChapterGroupByChapterNumber(int chapterNumber) const;
    Shared<MissionModeChapterData> GetMissionChapterDataByID(std::string_view id) const;
    Shared<MissionModeActData> GetMissionActDataByID(std::string_view id) const;
    [[nodiscard]] Shared<MissionModeActData> TryGetMissionActData(std::string_view id) const;
    [[nodiscard]] Shared<StoryModeChapterData> TryGetStoryChapterDataByID(std::string_view id) const;
    [[nodiscard]] Shared<StoryModeActData> TryGetStoryActDataByID(std::string_view id) const;
    [[nodiscard]] Shared<TacticalDrillModeChapterData> TryGetTacticalDrillChapterDataByID(std::string_view id) const;
    [[nodiscard]] Shared<AnimaHarvestActData> TryGetAnimaHarvestActDataByID(std::string_view id) const;
    [[nodiscard]] Shared<TacticalDrillActData> TryGetTacticalDrillActDataByID(std::string_view id) const;
    // Lets code that handles several modes work with the common base of the acts. The concrete
    // type is available from the lookups above.
    [[nodiscard]] Shared<GameplayModeActData> TryGetGameplayModeActDataByID(std::string_view id,
                                                                            GameModeEnum gameMode) const;
    // Walks forward: given an act, it finds the one that names it as its predecessor. It returns a
    // single record, so a branching order of acts could not be followed with it. The last act has
    // no successor and gives an empty pointer.
    [[nodiscard]] Shared<MissionModeActData> TryGetMissionActDataByPreviousActID(std::string_view id) const;
    [[nodiscard]] Shared<AnimaHarvestActData> TryGetAnimaHarvestActDataByPreviousActID(std::string_view id) const;
    [[nodiscard]] Shared<TacticalDrillActData> TryGetTacticalDrillActDataByPreviousActID(std::string_view id) const;
    /// By chapter, then difficulty, then order.
    Rows<MissionModeActData> GetSortedMissionActData(const std::vector<DifficultyEnum>& includedDifficulty,
                                                     bool isOrderByDescending = false) const;
    Rows<StoryModeChapterData> GetSortedStoryChapterDataByType(StoryTypeEnum type,
                                                               bool isOrderByDescending = false) const;
    // Selects the chapter by its text id, while the anima harvest and tactical drill variants
    // below select it by a GameplayModeEnum.
    Rows<StoryModeActData> GetSortedStoryActDataByChapterID(std::string_view chapterID) const;
    Rows<TacticalDrillModeChapterData> GetSortedTacticalDrillChapterData() const;
    Rows<TacticalDrillModeChapterData>
    GetSortedTacticalDrillChapterDataByDrillsMode(DrillsModeTypeEnum drillsMode) const;
    Rows<AnimaHarvestModeChapterData> GetSortedAnimaHarvestChapterData() const;
    Rows<AnimaHarvestActData> GetSortedAnimaHarvestActDataByChapterID(GameplayModeEnum chapter) const;
    Rows<TacticalDrillActData> GetSortedTacticalDrillActDataByChapterID(GameplayModeEnum chapter) const;
    /// Only for the anima harvest and the tactical drill; not for the gauntlet.
    Rows<GameplayModeActData> GetSortedGameplayModeActDataByChapterID(GameModeEnum gameMode,
                                                                      GameplayModeEnum chapter) const;
    // Groups the acts by game mode and holds them as the common base, so the key is what tells a
    // caller which concrete kind a row is.
    Map<GameModeEnum, Rows<GameplayModeActData>> GetAllRewardsActData() const;
    const Table<AnimaHarvestModeChapterData>& AnimaHarvestChapterData() const;
    const Table<TacticalDrillModeChapterData>& TacticalDrillChapterData() const;
    const Table<AnimaHarvestActData>& AnimaHarvestActDatas() const;
    const Table<TacticalDrillActData>& TacticalDrillActDatas() const;

    // Arena, blitz and tower
    [[nodiscard]] Shared<ArenaCampaignData> TryGetArenaCampaign(std::string_view id) const;
    [[nodiscard]] Shared<ArenaBotData> TryGetArenaBot(std::string_view id) const;
    [[nodiscard]] Shared<ArenaRankingTierData> TryGetArenaRanking(std::string_view id) const;
    [[nodiscard]] Shared<ArenaHighestRankRewardData> TryGetArenaHighestRankRewards(std::string_view id) const;
    [[nodiscard]] Shared<BlitzCampaignData> TryGetBlitzCampaign(std::string_view id) const;
    [[nodiscard]] Shared<BlitzRankingTierData> TryGetBlitzRankingTier(std::string_view id) const;
    Rows<ArenaCampaignData> GetOrderedArenaCampaignsByStartDate() const;
    // The offset is signed, so it can ask for earlier as well as later campaigns. The answer is an
    // id, not a record; pass it to TryGetArenaCampaign, after testing the optional, to get the
    // campaign.
    [[nodiscard]] std::optional<std::string> TryGetOffsetArenaCampaignId(std::string_view currentCampaignId,
                                                                         int offset) const;
    [[nodiscard]] std::optional<std::string> TryGetPreviousArenaCampaignId(std::string_view currentCampaignId) const;
    [[nodiscard]] std::optional<std::string> TryGetNextArenaCampaignId(std::string_view currentCampaignId) const;
    Rows<ArenaRankingTierData> GetSortedArenaRankingByThresholdRank() const;
    [[nodiscard]] Shared<ArenaRankingTierData> TryGetArenaRankingTierByRank(int rank) const;
    /// Goes by the table's own order, and takes rank 0 for the best.
    [[nodiscard]] Shared<ArenaRankingTierData> TryGetArenaRankingByThresholdRank(int currentRank) const;
    [[nodiscard]] std::optional<RankRange> TryGetArenaRankingRangeByTier(std::string_view tierId) const;
    // A table of the caller's own, returned by value, while ArenaHighestRankRewards gives a
    // reference to the one that the manager holds.
    Table<ArenaHighestRankRewardData> GetSortedArenaHighestRankRewards() const;
    [[nodiscard]] Shared<BlitzCampaignData> TryGetNextBlitzCampaign(std::string_view currentCampaignId) const;
    // Takes the difficulty as text, whereas GetBlitzStageDataListByCampaignIdAndDifficulty takes
    // the enum.
    [[nodiscard]] Shared<BlitzDifficultyData> TryGetBlitzDifficultyDataByDifficulty(std::string_view difficulty) const;
    [[nodiscard]] Shared<BlitzDifficultyData>
    TryGetNextBlitzDifficultyDataByDifficulty(std::string_view difficulty) const;
    [[nodiscard]] Rows<BlitzRankingTierData>
    TryGetAllOrderedBlitzRankingTierByCampaignId(std::string_view campaignId, bool isOrderByDescending = false) const;
    // Ranking tiers belong to a campaign, so the same rank can lead to different tiers in two
    // campaigns. Hence the campaign comes first in the question.
    [[nodiscard]] Shared<BlitzRankingTierData> TryGetBlitzRankingTierByRank(std::string_view campaignId,
                                                                            int rank) const;
    // The tier comes first and the campaign second, the reverse of TryGetBlitzRankingTierByRank,
    // where the campaign leads. Both parameters are string views, so swapped arguments compile and
    // merely look for the wrong ids.
    [[nodiscard]] std::optional<FetchingRange> TryGetBlitzRankingFetchingRangeByTier(std::string_view tierId,
                                                                                     std::string_view campaignId) const;
    [[nodiscard]] Shared<TowerCampaignData> TryGetTowerCampaignDataById(std::string_view id) const;
    [[nodiscard]] Shared<TowerFloorData> TryGetTowerFloorDataById(std::string_view id) const;
    // Gives the floors of one group as a list; an unknown group gives an empty list, so there is
    // no pointer to test.
    [[nodiscard]] Rows<TowerFloorData> TryGetTowerFloorDatasByFloorGroupId(std::string_view floorGroupId) const;
    // Needs the campaign as well as the number, because a floor number by itself does not say
    // which tower is meant.
    [[nodiscard]] Shared<TowerFloorData> TryGetTowerFloorDataByCampaignIdAndFloorNumber(std::string_view campaignId,
                                                                                        int floorNumber) const;
    const Table<ArenaCampaignData>& GetArenaCampaignData() const;
    const Table<ArenaBotData>& GetArenaBotData() const;
    const Table<ArenaRankingTierData>& ArenaRanking() const;
    const Table<ArenaHighestRankRewardData>& ArenaHighestRankRewards() const;
    const Table<BlitzCampaignData>& GetBlitzCampaignData() const;
    const Table<BlitzDifficultyData>& GetBlitzDifficultyData() const;
    const Table<BlitzAccumulateRewardData>& GetBlitzAccumulateRewardData() const;
    const Table<BlitzRankingTierData>& GetBlitzRankingTierData() const;
    const Table<TowerCampaignData>& GetAllTowerCampaigns() const;

    // Conditions
    [[nodiscard]] Shared<GameConditionData> TryGetGameConditionByID(std::string_view id) const;
    // GameConditionHelper accepts either the group's id or the record returned here, so code that
    // just wants the verdict need not look the group up first.
    [[nodiscard]] Shared<GameConditionGroupData> TryGetGameConditionGroupByID(std::string_view id) const;
    [[nodiscard]] Shared<CanonCharacterCondition> TryGetCanonCharacterConditionByCharacterID(std::string_view id) const;
    [[nodiscard]] Table<GameConditionGroupData> TryGetAllSideStoryGameConditions() const;
    [[nodiscard]] Shared<GameConditionGroupData>
    TryGetHangoutSideStoryUnlockConditionForCharacterPair(std::string_view characterId,
                                                          std::string_view anotherCharacterId) const;
    /// The side story whose conditions a hangout of the pair meets: the chapter of the group's id, which names the
    /// story, not of a condition's gameplay, which names a cadet.
    [[nodiscard]] Shared<StoryModeChapterData>
    TryGetHangoutSideStoryChapterForCharacterPair(std::string_view characterId,
                                                  std::string_view anotherCharacterId) const;
    // Gives all candidates of one bond. GetHighestPriority settles a tie in favour of the later
    // one, so the order of these rows matters where priorities are equal, and sorting them can
    // change the chosen character.
    [[nodiscard]] Rows<CanonCharacterCondition> TryGetCanonCharacterConditionsByBondID(std::string_view bondID) const;

    // Profile, tutorials, dialogue, sound and messages
    [[nodiscard]] Shared<ProfileData> TryGetAvatarData(std::string_view id) const;
    // Avatars, showcases, backgrounds and memories share the record type ProfileData. The type
    // does not show which lookup a record came from, so keep that knowledge with the id.
    [[nodiscard]] Shared<ProfileData> TryGetProfileShowcaseData(std::string_view id) const;
    [[nodiscard]] Shared<ProfileData> TryGetBackgroundData(std::string_view id) const;
    [[nodiscard]] Shared<ProfileData> TryGetMemoryData(std::string_view id) const;
    [[nodiscard]] Shared<TitleData> TryGetPrefixTitleData(std::string_view id) const;
    [[nodiscard]] Shared<TitleData> TryGetSuffixTitleData(std::string_view id) const;
    [[nodiscard]] Shared<TitleData> TryGetTitleData(std::string_view id) const;
    [[nodiscard]] Shared<TutorialData> TryGetTutorialData(std::string_view id) const;
    [[nodiscard]] Shared<TutorialDialogData> TryGetTutorialDialogData(std::string_view id) const;
    [[nodiscard]] Shared<TutorialSkipData> TryGetTutorialSkipData(std::string_view id) const;
    [[nodiscard]] Shared<DialogueData> TryGetDialogueData(std::string_view id) const;
    [[nodiscard]] Shared<LobbyCharacterDialogData> TryGetLobbyCharacterDialogData(std::string_view id) const;
    [[nodiscard]] Shared<HangoutCharacterDialogData> TryGetHangoutCharacterDialogData(std::string_view id) const;
    // Can find records before the first document: Init adds the preconfigured sounds to the
    // tables. With the sound flag set, CompleteLoad also merges the mock-up sounds after each
    // document.
    [[nodiscard]] Shared<SoundData> TryGetSoundData(std::string_view id) const;
    [[nodiscard]] Shared<SoundConfig> TryGetSoundConfig(std::string_view id) const;
    [[nodiscard]] Shared<ErrorCodeData> TryGetErrorCodeInfo(std::string_view id) const;
    [[nodiscard]] Shared<InboxData> TryGetInboxData(std::string_view id) const;
    const Table<TutorialData>& GetTutorialData() const;
    const Table<TutorialDialogData>& GetTutorialDialogData() const;
    const Table<TutorialSkipData>& GetTutorialSkipData() const;
    const Table<SoundData>& GetAllSoundData() const;

    // Passes and recruitment
    [[nodiscard]] Shared<GrowthPassData> TryGetGrowthPassData(std::string_view id) const;
    [[nodiscard]] Shared<GrowthPassTierData> TryGetGrowthPassTierData(std::string_view id) const;
    [[nodiscard]] Shared<GrowthPassTierLevelData> TryGetGrowthPassTierLevelData(std::string_view id) const;
    [[nodiscard]] Shared<SubscriptionData> TryGetSubscriptionDataById(std::string_view id) const;
    Rows<GrowthPassData> GetAllGrowthPassDataFromType(GrowthPassCategoryTypeEnum category) const;
    // Leads from a pass and a tier type to the id that TryGetGrowthPassTierData takes. It returns
    // a plain string, so there is no optional to signal a failure.
    std::string GetGrowthPassTierId(std::string_view growthPassId, TierTypeEnum tierType) const;
    const Table<GrowthPassData>& GetGrowthPassData() const;
    const Table<GrowthPassTierData>& GetGrowthPassTierData() const;
    const Table<GrowthPassTierLevelData>& GetGrowthPassTierLevelData() const;
    [[nodiscard]] Shared<LootBoxCampaignData> TryGetLootBoxCampaignData(std::string_view id) const;
    [[nodiscard]] Shared<LootBoxPriceData> TryGetLootBoxPriceData(std::string_view id) const;
    [[nodiscard]] Shared<LootBoxRateData> TryGetLootBoxRateData(std::string_view id) const;
    [[nodiscard]] Shared<LootBoxRewardData> TryGetLootBoxRewardData(std::string_view id) const;
    [[nodiscard]] Shared<LootBoxData> TryGetLootBoxData(std::string_view id) const;
    // Found by the id of the campaign, unlike the loot box lookups above.
    [[nodiscard]] Shared<LootBoxDetailsData> TryGetLootBoxDetails(std::string_view campaignId) const;
    Rows<LootBoxPriceData> GetAllLootBoxPriceDataByCampaignId(std::string_view campaignId) const;
    // Goes by reward group, not by campaign, so the campaign id used for the prices does not fit
    // here.
    Rows<LootBoxRewardData> GetAllLootBoxRewardDataByRewardGroup(std::string_view rewardGroup) const;
    const Table<LootBoxCampaignData>& GetAllLootBoxCampaignData() const;
    const Table<LootBoxPriceData>& GetAllLootBoxPriceData() const;
    const Table<LootBoxRateData>& GetAllLootBoxRateData() const;
    const Table<LootBoxRewardData>& GetAllLootBoxRewardData() const;
    const Table<LootBoxData>& GetAllLootBoxData() const;

    // Tasks and special events
    [[nodiscard]] Shared<TasksObjectiveData> TryGetTasksObjectiveData(std::string_view id) const;
    [[nodiscard]] Shared<TasksEventData> TryGetTasksEventData(std::string_view id) const;
    [[nodiscard]] Shared<SpecialEventData> TryGetSpecialEventData(std::string_view id) const;
    Rows<TasksObjectiveData> GetAllTasksData() const;
    // Returns pairs of a string and a record in a vector, so the entries have an order and are not
    // looked up by key.
    TaskEntries FindAllTasksObjectiveData(std::string_view eventId) const;
    [[nodiscard]] Rows<TasksObjectiveData> TryGetTaskDataWithItemIdAsReward(std::string_view itemId) const;
    // Takes an event id, while TryGetSpecialEventData takes the id of the special event record
    // itself. Both are string views and easily confused.
    [[nodiscard]] Shared<SpecialEventData> TryGetSpecialEventDataByEventId(std::string_view eventId) const;
    Rows<SpecialEventData> GetSortedLobbySpecialEventData() const;
    const Table<SpecialEventData>& GetSpecialEventData() const;

private:
    // Lowers the flag but leaves the tables alone, so lookups during a fetch still answer from the
    // previous load.
    void OnFetchConfigStarted() { hasObtainedRemoteConfig = false; }
    void OnGetGameDataJsonFailed();
    void OnGameDataJson(const std::optional<std::string>& jsonText);
    void LoadLocalGameConfig();
    // The entry point for failures of either source. OnGetGameDataJsonFailed, above, is the
    // handler; calling it directly would bypass the controller's event and its other listeners.
    void ReportFailedFetch();
    bool ParseAndApplyGameDataFromJson(std::string_view jsonText);
    void LoadMockupData();
    void CompleteLoad();

    // Created in the constructor and not replaced afterwards, so the functions use it without a
    // null test. Loads write into this object, which is why whole-table references do not survive
    // them unchanged.
    std::unique_ptr<GameDataTables> tables;
    std::unique_ptr<GameDataMockups> mockups;
    // Null until Init receives a controller or the first LoadRemoteGameConfig looks one up.
    // ReportFailedFetch tests it, since LoadDocument can be used without one.
    Ref<RemoteConfigController> remoteConfigController;
    Subscriptions subscriptions;
    // For development; choose at most one.
    bool isForceUsingMockupData = false;
    // Turns LoadRemoteGameConfig into a read of the packaged document, and no request is sent.
    bool isForceUsingLocalConfig = false;
    bool isForceProcessMockupSoundData = false;

    // True from a request to its reply. Dispose clears it, so a reply that arrives afterwards is
    // not applied as a document.
    bool isGettingGameDataJson = false;
    bool hasObtainedRemoteConfig = false;
};

} // namespace pellinor
