#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/game_condition_enum.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/enums/stat_enums.h"
#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

struct StageRewardModel;

/// One star of an act. It is judged by the game condition of the same id; `Value` only feeds its text.
struct ObjectiveData {
    void Describe(Fields& fields);

    std::string ID;
    GameConditionEnum Type;
    std::vector<std::string> Value;
};

/// An objective, and whether the player has met it.
struct ObjectiveInfo {
    void SetHasPassed(bool status) { HasPassed = status; }

    std::string ObjectiveID;
    GameConditionEnum ObjectiveType;
    std::vector<std::string> ObjectiveParams;
    bool HasPassed = false;
};

/// One step of a chapter: its stage, stars and rewards, and the act that comes before it.
struct GameplayModeActData {
    static constexpr int MIN_STAR = 1;

    virtual ~GameplayModeActData() = default;
    void Describe(Fields& fields);
    int MaxStar() const { return Count(Objectives); }
    /// Nothing when a star is missing. The list is built once and shared: later calls ignore `completedObjectives`, and
    /// the mode handlers update the flags in place.
    [[nodiscard]] std::optional<std::vector<Shared<ObjectiveInfo>>>
    TryGetGameplayObjectiveInfos(const std::vector<std::string>& completedObjectives = {});

    std::string ID;
    std::string ChapterID;
    std::string PreviousActID;
    std::string RewardID;
    std::string StageID;
    std::string LocalizationName;
    int Order = 0;
    std::string FirstObjectiveID;
    std::string SecondObjectiveID;
    std::string ThirdObjectiveID;
    Map<int, Shared<ObjectiveData>> Objectives;
    std::string FirstClearRewardGroupID;
    std::string FirstCompletedAllObjectivesRewardGroupID;
    std::string MainRewardsGroupID;
    Map<std::string, Map<std::string, Shared<StageRewardModel>>> Rewards; // by group, then by item id
    std::optional<int> RecommendLevel;
    std::vector<ElementTypeEnum> RecommendElements;
    int ObjectivesCountForSweep = 0;
    std::optional<int> DailyLimit;
    bool IsAutoModeLocked = false;
    bool IsSpeedButtonLocked = false;

private:
    std::optional<std::vector<Shared<ObjectiveInfo>>> objectiveInfos;
};

struct MissionModeActData : GameplayModeActData {
    void Describe(Fields& fields);

    int ChapterNumber = 0;
    int ActNumber = 0;
    DifficultyEnum Difficulty;
    int CurrencyAmountRequire = 0;
    int StaminaConsumption = 0;
};

struct StoryModeActData : GameplayModeActData {
    void Describe(Fields& fields);
    bool HasCombat() const { return !StageID.empty(); }

    std::string PreCombatDialogueID;
    std::string PostCombatDialogueID;
    std::string CustomCharacterIDSlot1;
    std::string CustomCharacterIDSlot2;
    std::string CustomCharacterIDSlot3;
    std::string CustomCharacterIDSlot4;
    int BondLevelPair1 = 0;
    int BondLevelPair2 = 0;
    bool IsSpecialStory = false;
    std::string LocalizationObjective;
    std::string LocalizationSpecialObjective;
};

/// An act whose chapter id is the text of a gameplay mode.
struct ResourceModeActData : GameplayModeActData {
    void AfterRead() { GameplayMode = GameplayModeEnum::FromString(ChapterID); }

    GameplayModeEnum GameplayMode;
};

struct AnimaHarvestActData : ResourceModeActData {
    void Describe(Fields& fields);

    int StaminaConsumption = 0;
    int XPReward = 0;
    int ChracterXPReward = 0;
};

struct TacticalDrillActData : ResourceModeActData {
    void Describe(Fields& fields);

    DrillsTicketTypeEnum DrillsTicketRequired;
    int DrillsTicketRequiredAmount = 0;
};

/// One mission chapter in all its difficulties.
struct MissionModeChapterGroupData {
    void Describe(Fields& fields);

    std::string ID;
    std::string LocalizationName;
    int ChapterNumber = 0;
    std::string NormalModeChapterId;
    std::string HardModeChapterId;
    std::string NightmareModeChapterId;
};

struct MissionModeChapterData {
    void Describe(Fields& fields);

    std::string ChapterID;
    int ChapterNumber = 0;
    std::string ImageAtlasName;
    std::string ImageAssetName;
    DifficultyEnum Difficulty;
    std::string FirstRewardID;
    std::string SecondRewardID;
    std::string ThirdRewardID;
    std::optional<int> FirstRewardObjectives;
    std::optional<int> SecondRewardObjectives;
    std::optional<int> ThirdRewardObjectives;
    int TotalObjectives = 0;
    std::vector<std::string> ActIds;
};

struct GameplayModeChapterData {
    virtual ~GameplayModeChapterData() = default;
    void Describe(Fields& fields);

    std::string LocalizationName;
    std::string LocalizationDesc;
    std::string ImageAtlasName;
    std::string ImageAssetName;
    int Order = 0;
};

struct StoryModeChapterData : GameplayModeChapterData {
    void Describe(Fields& fields);

    std::string ChapterID;
    StoryTypeEnum StoryType;
    std::vector<std::string> RelatedCharacters;
    std::optional<int> ChapterNumber;
    std::vector<std::string> Acts; // in play order
};

struct AnimaHarvestModeChapterData : GameplayModeChapterData {
    void Describe(Fields& fields);

    std::string AnimaHarvestChapter;
};

/// A chapter of the tactical drills or of the gauntlet.
struct TacticalDrillModeChapterData : GameplayModeChapterData {
    void Describe(Fields& fields);

    std::string TacticalDrillChapter;
    std::vector<ElementTypeEnum> RecommendElements;
    BonusStatTypeEnum BonusStatType;
    std::string BonusStatValue;
    std::string BonusStatLocalizationKey;
    std::string FeaturedRewardID;
    DrillsModeTypeEnum DrillsModeType;
};

} // namespace pellinor
