#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/stage_enums.h"

namespace pellinor {

/// Where a battle is fought: a chain of substages, with its time limit and entry cost.
struct StageData {
    virtual ~StageData() = default;
    void Describe(Fields& fields);
    std::vector<std::string> GetAllSubstages() const;
    /// The amount is given whether or not `currencyType` is the entry currency.
    bool TryGetCurrencyAmountRequire(CurrencyId currencyType, int& currencyAmountRequire) const;

    std::string ID;
    std::string Name;
    CurrencyId CurrencyTypeRequire;
    int CurrencyAmountRequire = 0;
    float TimeLimit = 0;
    std::vector<std::string> DisplayEnemyIds;
    std::string StartSubstageID;
    std::vector<std::string> MidwaySubstageIDs;
    std::string EndSubstageID;
    std::vector<std::string> AdditiveScenes;
    std::string SoundId;
    std::vector<std::string> AdditionalEndConditions;
};

struct MissionStageData : StageData {};
struct ArenaStageData : StageData {};

struct BlitzStageData : StageData {
    void Describe(Fields& fields);

    std::string CampaignId;
    std::string Difficulty;
    int RoomOrder = 0;
};

/// One segment of a stage, cut into divisions.
struct SubstageData {
    virtual ~SubstageData() = default;
    void Describe(Fields& fields);

    std::string ID;
    std::string AssetPath;
    std::vector<std::string> EnemyWaveIDs;
    int DivisionAmount = 0;
    int PlayerStartingDivision = 0;
};

struct ArenaSubstageData : SubstageData {
    void Describe(Fields& fields);

    int EnemyStartingDivision = 0;
};

/// One wave. Its lists are parallel, with an entry for each enemy.
struct EnemyWaveData {
    void Describe(Fields& fields);

    std::string ID;
    int Division = 0;
    std::vector<std::string> EnemyIDs;
    std::vector<int> EnemySpawnIndices;
    std::vector<int> EnemyLevel;
    std::vector<int> EnemyCombatSkillsLevels;
    std::vector<std::string> Weaknesses;
    std::vector<std::string> Resistances; // element pairing ids
    std::vector<int> StartHPs;            // in percent
};

struct StageEndConditionData {
    void Describe(Fields& fields);

    std::string ID;
    StageEndConditionNameEnum ConditionName;
    std::vector<std::string> Parameters;
};

/// A twist on a blitz, arena or tower battle.
struct GameplayModifierData {
    void Describe(Fields& fields);

    std::string Id;
    std::string LocalizationName;
    std::string LocalizationDescription;
    std::string TooltipLocalizationName;
    std::string TooltipLocalizationDescription;
    int EnemyLevelIncremental = 0;
    float ScoreMultiplier = 0;
    std::vector<std::string> ActionIds;
    std::string IconAtlasName;
    std::string IconAssetName;
    std::optional<float> ActivationTime; // in battle time; at deployment when absent
    ModifierGroupEnum ModifierGroup;
};

/// The squad that a stage calls for. A new one asks for nothing in particular.
struct StageRecommendationData {
    static constexpr int DEFAULT_RECOMMEND_LEVEL = 0;
    static constexpr int DEFAULT_RECOMMEND_SKILL_LEVEL = 0;
    static constexpr float DEFAULT_RECOMMEND_ENHANCEMENT_VALUE = 0;
    static inline const std::vector<ElementTypeEnum> DEFAULT_RECOMMEND_ELEMENTS{};

    void Describe(Fields& fields);

    std::optional<int> RecommendLevel = DEFAULT_RECOMMEND_LEVEL;
    std::vector<ElementTypeEnum> RecommendElements = DEFAULT_RECOMMEND_ELEMENTS;
    std::optional<int> RecommendSkillLevel = DEFAULT_RECOMMEND_SKILL_LEVEL;
    std::optional<float> RecommendEnhancementValue = DEFAULT_RECOMMEND_ENHANCEMENT_VALUE;
};

} // namespace pellinor
