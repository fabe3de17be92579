/*
 * Tabulates the rules by which progress is judged, each with an optional message key and a rank
 * for choosing among several unmet ones. It holds data only; no condition is evaluated here. The
 * completion, roster, hangout and level rules at the top carry ranks, and the members that omit a
 * column keep its default.
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

// clang-format off
struct GameConditionColumns {
    // This is a localization key, not the finished sentence. It is empty for RequireCharacters and
    // HasHangoutHistory although both are ranked, so a rank does not guarantee that there is a
    // message to look up.
    std::string_view LocalizationDesc = {}; // tells the player what is missing
    // With StoryChapterCompleted (4) and IsPlayerReachLevel (8) both unmet, the story chapter
    // wins. The ranks 0 to 8 are each used once. The default of -1 lies below them all, so an
    // unranked member compares lower than RequireCharacters at 0.
    int SortOrder = -1;                     // of several unmet conditions, the lowest is shown
};
/// The kinds of rule that unlock features, earn stars and count towards tasks.
STRING_ENUM_WITH(GameConditionEnum, GameConditionColumns,
    (None),
    (MissionChapterCompleted, "MissionChapterCompleted", "operations/unlock-condition/require-mission-chapter-complete", 2),
    (StoryChapterCompleted, "StoryChapterCompleted", "operations/unlock-condition/require-story-chapter-complete", 4),
    (MissionActCompleted, "MissionActCompleted", "operations/unlock-condition/require-mission-act-complete", 3),
    (StoryActCompleted, "StoryActCompleted", "operations/unlock-condition/require-story-act-complete", 5),
    (HarvestActCompleted, "HarvestActCompleted", "operations/assault/anima-harvest/area-to-unlock", 6),
    (TrainingActCompleted, "TrainingActCompleted", "operations/assault/tactical-drills/area-to-unlock", 7),
    (RequireCharacters, "RequireCharacters", "", 0),
    (HasHangoutHistory, "HasHangoutHistory", "", 1),
    (IsPlayerReachLevel, "IsPlayerReachLevel", "operations/unlock-condition/require-squad-level", 8),
    (TutorialCompleted),
    (KillEnemy),
    (KillAllEnemies, "KillAllEnemies", "expedition/mission-objective/easy/type01"),
    (ClearTimeAtMost, "ClearTimeAtMost", "expedition/mission-objective/easy/type02"),
    (NoDeathCharacter, "NoDeathCharacter", "expedition/mission-objective/easy/type03"),
    (KillEnemiesAtLeast), (Login), (LoginBefore), (LoginAfter), (ElapsedDayTasksEvent), (CompleteDailyTasks),
    (CompleteWeeklyTasks), (CompleteCampaignTasks), (CompleteDifficultyMission), (CompleteTraining), (CompleteHarvest),
    (CompleteBossRaid), (CompleteArena), (CompleteTasksEvent), (KillSpecificEnemy), (HaveCharacterQualityReachLevel),
    (HaveSpecificCharacterQualityReachLevel), (HaveSpecificCharacterReachLevel),
    (HaveCharacterReachLevel, "HaveCharacterReachLevel", "shop/growth-pass/objective/reach-character-level"),
    (HaveCharacterSkillReachLevel, "HaveCharacterSkillReachLevel", "shop/growth-pass/objective/reach-skill-level"),
    (HaveMissionChapterReachOverallStar, "HaveMissionChapterReachOverallStar", "shop/growth-pass/objective/reach-chapter-star"),
    (RecruitCharacter), (AdvanceCharacter), (LimitBreakCharacter), (EnhanceCharacter), (LevelUpCharacter), (LevelUpSkill),
    (LevelUpGear), (RechargeStamina), (Hangout), (TimeFrame), (CraftItem), (ArenaReachRank), (LootBoxRestriction),
    (BossRaidDifficultyCleared), (TowerFloorCompleted));
// clang-format on

} // namespace pellinor
