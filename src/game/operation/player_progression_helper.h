#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/data/game_data_types.h"

#include <array>

namespace pellinor {

struct StoryModeInfo {
    bool HasNewAvailableAct = false;
    /// Empty when no chapter is open.
    Shared<StoryModeChapterData> CurrentChapterData;
};

/// What the player's progress has opened. Whatever the game data lacks counts as closed.
namespace PlayerProgressionHelper {

inline constexpr std::string_view ANIMA_HARVEST_GAMEPLAY_ID = "anima-harvest";
inline constexpr std::string_view TACTICAL_DRILL_GAMEPLAY_ID = "tactical-drill";
inline constexpr std::string_view GAUNTLET_GAMEPLAY_ID = "gauntlet";
inline constexpr std::string_view BLITZ_UNLOCK_CONDITION_ID = "blitz_easy_renown_required";
inline constexpr std::string_view ARENA_UNLOCK_CONDITION_ID = "gc-arena-01";
inline constexpr std::string_view TOWER_UNLOCK_CONDITION_ID = "gc-tower-01";
inline constexpr std::array DEFAULT_MISSION_INCLUDED_DIFFICULTY = {DifficultyEnum::Normal};

/// `unCompletedGameConditions` receives what still stands in the way.
bool IsGameModeUnlocked(GameModeEnum gameMode, Rows<GameConditionData>* unCompletedGameConditions = nullptr);
bool IsActUnlocked(GameModeEnum gameMode, const GameplayModeActData& actData);
std::array<bool, 3> IsObjectivesCompleted(GameModeEnum gameMode, const GameplayModeActData& actData);
/// The first open act that has not been played, or else the last one.
std::string GetLatestAvailableMissionActId(std::vector<DifficultyEnum> includedDifficulty = {});
StoryModeInfo GetStoryModeInfo(StoryTypeEnum storyType);
bool IsAnyBlitzIntensityUnlocked();

} // namespace PlayerProgressionHelper
} // namespace pellinor
