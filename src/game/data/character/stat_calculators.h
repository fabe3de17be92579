#pragma once

#include "game/data/character/bonus_stat_info.h"
#include "game/data/character/character_stat_info.h"

namespace pellinor {

struct BaseSquadInfo;
class GameDataManager;
class UserDataManager;
struct PlayerCharacterModel;

/// One source of a character's bonuses. A record that is missing is logged, and only its own share is left out.
class BaseStatCalculator {
public:
    BaseStatCalculator(UserDataManager* userData, GameDataManager* gameData);
    virtual ~BaseStatCalculator();

    /// Adds this source's bonuses. The squad may be null.
    virtual void Calculate(const std::string& characterId, BonusStatInfo& bonuses, const BaseSquadInfo* squad,
                           const OverrideStatConfig& config) const = 0;
    /// The progression that a calculation works on: the configuration's, or else the player's own.
    [[nodiscard]] Shared<PlayerCharacterModel> TryGetPlayerCharacterModel(const std::string& characterId,
                                                                          const OverrideStatConfig& config) const;

protected:
    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
};

/// Level, quality and limit break.
class CharacterProgressionStatCalculator : public BaseStatCalculator {
public:
    using BaseStatCalculator::BaseStatCalculator;
    void Calculate(const std::string& characterId, BonusStatInfo& bonuses, const BaseSquadInfo* squad,
                   const OverrideStatConfig& config) const override;

    LevelInfo GetCharacterLevel(float xp, int currentMaxLevel) const;
    BonusStatInfo GetBonusStatsFromCharacterProgression(const std::string& characterId, int level, int quality,
                                                        int limitBreak) const;
    BonusStatInfo GetBonusStatsFromLevel(const std::string& characterId, int level) const;
    BonusStatInfo GetBonusStatsFromQualityAndLimitBreak(const std::string& characterId, int quality, int limitBreak,
                                                        const BonusStatInfo& levelBonuses) const;
    /// Each limit break adds the whole base again, and quality multiplies base, limit breaks and level together.
    float GetBonusStat(int quality, int limitBreak, float baseStat, float levelBonusStat, float baseStatBonus,
                       float baseStatBonusHighQuality) const;
};

/// The three paths of the anima gear.
class AnimaGearStatCalculator : public BaseStatCalculator {
public:
    using BaseStatCalculator::BaseStatCalculator;
    void Calculate(const std::string& characterId, BonusStatInfo& bonuses, const BaseSquadInfo* squad,
                   const OverrideStatConfig& config) const override;

    LevelInfo GetAnimaGearLevel(int xp, int maxLevel) const;
    BonusStatInfo GetBonusStatsFromAnimaGearPath(const std::string& characterId, EquipmentAttributeEnum gearPath,
                                                 int xp, int tier) const;
    [[nodiscard]] static std::optional<int> TryGetGearType(EquipmentAttributeEnum gearPath,
                                                           const BaseCharacterData& characterData);
};

/// The bond with the partner in the squad.
class BondStatCalculator : public BaseStatCalculator {
public:
    static constexpr int MIN_LEVEL = 0;

    using BaseStatCalculator::BaseStatCalculator;
    void Calculate(const std::string& characterId, BonusStatInfo& bonuses, const BaseSquadInfo* squad,
                   const OverrideStatConfig& config) const override;

    LevelInfo GetBondLevel(float xp) const;
    /// The bonuses of all the levels reached add up.
    BonusStatInfo GetBonusStatsFromBondTypeAtXp(float xp, BondTypeEnum bondType) const;
};

/// The number of distinct elements in the squad, which is 0 for an enemy wave.
class SquadElementStatCalculator : public BaseStatCalculator {
public:
    using BaseStatCalculator::BaseStatCalculator;
    void Calculate(const std::string& characterId, BonusStatInfo& bonuses, const BaseSquadInfo* squad,
                   const OverrideStatConfig& config) const override;

    BonusStatInfo GetBonusStatsFromSquadElement(int bonusElement) const;
};

/// The open enhancement slots of the preset in use.
class EnhancementStatCalculator : public BaseStatCalculator {
public:
    using BaseStatCalculator::BaseStatCalculator;
    void Calculate(const std::string& characterId, BonusStatInfo& bonuses, const BaseSquadInfo* squad,
                   const OverrideStatConfig& config) const override;

    static BonusStatInfo GetBonusStatFromEnhancement(const PlayerCharacterModel& character);
};

} // namespace pellinor
