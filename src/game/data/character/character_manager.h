#pragma once

#include "game/backend/enums/item_enums.h"
#include "game/backend/request_group.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/character/upgrade_item_info.h"

namespace pellinor {

struct BaseSquadInfo;
class ErrorMessageController;
class GameDataManager;
class UserDataManager;
struct BaseResponseModel;
struct PlayerModel;

/// The eight requests that change a character.
enum class CharacterUpgradePath {
    XP,
    Quality,
    LimitBreak,
    Skill,
    Enhancement,
    EnhancementSelection,
    EquipmentXP,
    EquipmentTier,
};

/// Works out characters' stats, levels and upgrade costs, and asks the backend for their upgrades. It caches nothing.
class CharacterManager : public Object {
public:
    /// By item id, or by the currency's text.
    using Amounts = Map<std::string, int>;

    /// Carries the success, and the items that the player got back.
    Event<bool, const Amounts&> EventCharacterXPUpdatedFromItem;
    Event<bool> EventUpgradeCharacterQualityFinished;
    Event<> EventCharacterLimitBreakUpdated;
    Event<const Amounts&> EventAnimaGearXPUpdatedFromItem;
    Event<> EventAnimaGearTierUpdated;
    Event<> EventCharacterSkillLevelUpdated;
    Event<> EventCharacterEnhancementUpdated;
    /// Screens may listen to these two; no reply raises them.
    Event<> EventCharacterSkillUnlocked;
    Event<> EventCharacterBondXPUpdated;
    /// A request of any path was refused or did not get through.
    Event<CharacterUpgradePath> EventCharacterUpgradeFailed;

    CharacterManager(GameDataManager* gameData, UserDataManager* userData, ErrorMessageController* errorMessages);
    void Dispose();
    void DisposeRequests();

    // Stats

    /// The squad feeds the bond and element bonuses. With `unappliedBonusStat`, only the bonus of level, quality and
    /// limit break is applied, and the other bonuses are left there for the caller.
    [[nodiscard]] Shared<CharacterStatInfo>
    TryGetPlayerCharacterStatInfo(const std::string& characterId, const BaseSquadInfo* squad,
                                  const OverrideStatConfig& config = {},
                                  BonusStatInfo* unappliedBonusStat = nullptr) const;
    /// For an enemy that is no playable character: its level is its only bonus.
    [[nodiscard]] Shared<CharacterStatInfo> TryGetEnemyCharacterStatInfo(const std::string& enemyId, int enemyLevel,
                                                                         std::vector<ElementTypeEnum> weaknesses,
                                                                         std::vector<ElementTypeEnum> resistances,
                                                                         const OverrideStatConfig& config = {}) const;
    BonusStatInfo GetBonusStatsFromAllCalculation(const std::string& characterId, const BaseSquadInfo* squad,
                                                  const OverrideStatConfig& config, bool includeBasicProgression) const;
    BonusStatInfo GetBonusStatsFromProgression(const std::string& characterId, const OverrideStatConfig& config) const;
    BonusStatInfo GetBonusStatsFromEnemyLevel(int enemyLevel, const BaseCharacterData& characterData) const;
    BonusStatInfo GetBonusStatsFromAnimaGearPath(const std::string& characterId, EquipmentAttributeEnum gearPath,
                                                 int xp, int tier) const;
    /// Writes the final stats into `info`.
    CharacterStatInfo& GetCalculatedCharacterStatInfo(CharacterStatInfo& info, const BaseCharacterData& data,
                                                      const BonusStatInfo& bonuses) const;

    // Levels and bonds

    [[nodiscard]] std::optional<LevelInfo> TryGetPlayerCharacterLevelInfo(const std::string& characterId) const;
    /// For anyone's character; nothing for an unknown limit break.
    std::optional<LevelInfo> GetPlayerCharacterLevelInfo(int currentXP, int currentLimitBreak) const;
    LevelInfo GetAnimaGearLevel(int xp, int maxLevel) const;
    LevelInfo GetBondLevel(float xp) const;
    [[nodiscard]] std::optional<LevelInfo> TryGetBondLevelInfo(const std::string& characterId,
                                                               const std::string& anotherCharacterId) const;
    Map<std::string, BondInfo> CreateBondsProgressionInfo(const std::string& characterId,
                                                          const BondRow* bondsProgression) const;

    // Costs

    /// `level` is the next tier or limit break, the current level of a skill, or the number of locked enhancement
    /// slots.
    [[nodiscard]] std::optional<UpgradeRequirements>
    TryGetUpgradeRequirements(const std::string& characterId, CharacterUpgradeTypeEnum upgradeType, int level) const;
    /// Ordered by the XP that each gives.
    Map<Shared<UpgradeLevelMaterialData>, UpgradeLevelMaterialInfoModel>
    GetActiveUpgradeLevelMaterialsFromInventory(LevelUpgradeMaterialSubtype subType, bool isOrderByDescending) const;
    /// How many of each material reach the target, largest first. Those that are not needed are listed with 0.
    [[nodiscard]] Map<Shared<UpgradeLevelMaterialData>, int>
    TryGetAutoUpgradeLevelMaterialsFromInventory(int maxLevelCumulativeXPRequired, int currentXP,
                                                 LevelUpgradeMaterialSubtype subType) const;
    [[nodiscard]] std::optional<int> TryGetCharacterShardAmountFromInventory(const std::string& characterId) const;

    // Upgrades. The first four do nothing while their last request is in flight.

    void UpdateCharacterXPFromItem(const std::string& characterId, const Amounts& currencyUsages, const Amounts& items);
    void UpgradeCharacterQuality(const std::string& characterId);
    void UpgradeCharacterLimitBreak(const std::string& characterId, const Amounts& currencyUsages);
    /// `skillId` is the text of a `CharacterSkillTypeEnum`.
    void UpgradeCharacterSkill(const std::string& characterId, const std::string& skillId);
    /// Both answer whether a request was sent.
    bool EnhanceCharacter(const std::string& characterId, int presetIndex, const std::vector<int>& lockIndexes);
    bool EnhanceSelectionCharacter(const std::string& characterId, int presetIndex, int slotIndex,
                                   BonusStatTypeEnum statType);
    void UpdateCharacterEquipmentXPFromItem(const std::string& characterId, EquipmentAttributeEnum equipmentAttribute,
                                            const Amounts& currencyUsages, const Amounts& items);
    void UpgradeCharacterEquipmentTier(const std::string& characterId, EquipmentAttributeEnum equipmentAttribute);

private:
    struct Calculators;

    /// Sends a request of the path. `onAccepted` takes the reply's data.
    template <class Request, class OnAccepted, class... Args>
    void Send(CharacterUpgradePath path, OnAccepted onAccepted, Args&&... args);
    void OnUpgradeFailed(CharacterUpgradePath path, const BaseResponseModel& response);
    void OnEnhanced(const PlayerModel& player);

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    Shared<Calculators> calculators;
    Map<CharacterUpgradePath, RequestGroup> requests;
};

} // namespace pellinor
