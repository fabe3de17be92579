/*
 * Decides which modes, acts and chapters the player's progress has opened, by testing conditions
 * from the game data and the record of played acts. IsActUnlocked and IsAnyBlitzIntensityUnlocked
 * first ask IsGameModeUnlocked, then test their own conditions. The mission and story searches
 * skip that mode check and walk sorted lists instead, using HasPlayed to pass over finished acts.
 * No state is kept here: the managers are fetched from SharedContext when they are needed, so an
 * answer follows the data at the time of the call.
 */
#include "game/operation/player_progression_helper.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/campaign_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor::PlayerProgressionHelper {
namespace {

constexpr Logger LOG("{0}| {1}: ", "PlayerProgressionHelper");

// The pointer leads into data held by the user data manager, so use it within the call and do not
// store it. It is null while no manager is registered.
const PlayerGameProgression* Progression() {
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    return users ? &users->UserData().GetPlayerGameProgression() : nullptr;
}

bool HasPlayed(GameProgressionEnum kind, std::string_view actId) {
    const PlayerGameProgression* progression = Progression();
    // An act with nothing before it has an empty PreviousActID, and that must count as played or
    // the first act of a chain could never open. This holds even without user data.
    if (actId.empty())
        return true;
    return progression && progression->HasPlayed(kind, actId);
}

bool IsSingleConditionPassed(std::string_view conditionId, Rows<GameConditionData>* unCompleted) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<GameConditionData> condition = gameData ? gameData->TryGetGameConditionByID(conditionId) : nullptr;
    // A condition missing from the game data closes the mode but adds nothing to the list, so a
    // caller can get false together with an empty list.
    if (!condition)
        return false;
    if (GameConditionHelper::IsPassGameCondition(*condition))
        return true;
    if (unCompleted)
        unCompleted->push_back(condition);
    return false;
}

bool IsGroupPassed(std::string_view groupId, Rows<GameConditionData>* unCompleted) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<GameConditionGroupData> group = gameData ? gameData->TryGetGameConditionGroupByID(groupId) : nullptr;
    // A missing group means closed here, the opposite of IsOwnGroupPassedOrAbsent, because a whole
    // mode must not open through a gap in the data.
    if (!group)
        return false;
    return GameConditionHelper::IsPassGameCondition(group, unCompleted);
}

// An act's own condition group, where a missing group leaves the act open.
bool IsOwnGroupPassedOrAbsent(std::string_view actId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<GameConditionGroupData> group = gameData ? gameData->TryGetGameConditionGroupByID(actId) : nullptr;
    // A missing game data manager would also end up as open, but both callers return before
    // reaching this when they have no manager.
    return !group || GameConditionHelper::IsPassGameCondition(group);
}

} // namespace

bool IsGameModeUnlocked(GameModeEnum gameMode, Rows<GameConditionData>* unCompletedGameConditions) {
    Rows<GameConditionData> scratch;
    // Callers that want only the answer pass null; the scratch list lets the branches below write
    // without checking for it.
    Rows<GameConditionData>& list = unCompletedGameConditions ? *unCompletedGameConditions : scratch;
    // Clearing comes before any return, so a list reused between calls never shows conditions left
    // from an earlier mode, not even for the modes that are always open.
    list.clear();
    if (gameMode == GameModeEnum::Mission || gameMode == GameModeEnum::Story)
        return true;
    if (gameMode == GameModeEnum::Blitz)
        return IsSingleConditionPassed(BLITZ_UNLOCK_CONDITION_ID, &list);
    if (gameMode == GameModeEnum::AnimaHarvest)
        return IsGroupPassed(ANIMA_HARVEST_GAMEPLAY_ID, &list);
    if (gameMode == GameModeEnum::TacticalDrill)
        return IsGroupPassed(TACTICAL_DRILL_GAMEPLAY_ID, &list);
    if (gameMode == GameModeEnum::Gauntlet)
        return IsGroupPassed(GAUNTLET_GAMEPLAY_ID, &list);
    if (gameMode == GameModeEnum::Arena)
        return IsSingleConditionPassed(ARENA_UNLOCK_CONDITION_ID, &list);
    if (gameMode == GameModeEnum::Tower)
        return IsSingleConditionPassed(TOWER_UNLOCK_CONDITION_ID, &list);
    // A mode without a branch above ends here as closed, so a newly added mode needs its own
    // branch.
    LOG.Error("Game mode type {} is invalid.", gameMode.Value());
    return false;
}

bool IsActUnlocked(GameModeEnum gameMode, const GameplayModeActData& actData) {
    if (!IsGameModeUnlocked(gameMode))
        return false;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<GameConditionGroupData> group =
        gameData ? gameData->TryGetGameConditionGroupByID(actData.ID) : nullptr;
    // Here an act must have a condition group under its own ID. Without one it stays closed and
    // the gap is logged, whereas the mission and story searches would treat the same act as open.
    if (!group) {
        LOG.Error("Can't find game condition group with id : [{}]", actData.ID);
        return false;
    }
    if (!GameConditionHelper::IsPassGameCondition(group))
        return false;
    // Gauntlet acts do not form a chain: once the mode and the act's own group pass, PreviousActID
    // is not looked at.
    if (gameMode == GameModeEnum::Gauntlet)
        return true;
    return HasPlayed(gameMode->GameProgression, actData.PreviousActID);
}

std::array<bool, 3> IsObjectivesCompleted(GameModeEnum gameMode, const GameplayModeActData& actData) {
    // The braces set all three flags to false, which is the answer when there is no handler for
    // the mode.
    std::array<bool, 3> completed{};
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const Ref<BaseGameModeHandler> handler =
        game && game->GetGameModeManager() ? game->GetGameModeManager()->GetGameModeHandler(gameMode) : nullptr;
    if (!handler)
        return completed;
    // The order of the IDs fixes the order of the result: index 0 is the first objective, index 2
    // the third.
    const std::array<const std::string*, 3> ids = {&actData.FirstObjectiveID, &actData.SecondObjectiveID,
                                                   &actData.ThirdObjectiveID};
    for (size_t i = 0; i < ids.size(); ++i)
        completed[i] = handler->IsObjectiveCompleted(actData.ID, *ids[i]);
    return completed;
}

std::string GetLatestAvailableMissionActId(std::vector<DifficultyEnum> includedDifficulty) {
    if (includedDifficulty.empty())
        includedDifficulty.assign(DEFAULT_MISSION_INCLUDED_DIFFICULTY.begin(),
                                  DEFAULT_MISSION_INCLUDED_DIFFICULTY.end());
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData)
        return {};
    const Rows<MissionModeActData> acts = gameData->GetSortedMissionActData(includedDifficulty);
    // A closed act is skipped and does not end the search. With A played, B closed and C open but
    // unplayed, the result is C.
    for (const Shared<MissionModeActData>& act : acts) {
        if (HasPlayed(GameProgressionEnum::Missions, act->ID))
            continue;
        if (!IsOwnGroupPassedOrAbsent(act->ID))
            continue;
        return act->ID;
    }
    // When nothing new is open, the last act in the sorted list is returned without testing its
    // conditions, so the caller must not take the result as proof that the act is unlocked. An
    // empty list gives an empty string.
    return acts.empty() ? std::string() : acts.back()->ID;
}

StoryModeInfo GetStoryModeInfo(StoryTypeEnum storyType) {
    StoryModeInfo info;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData)
        return info;
    for (const Shared<StoryModeChapterData>& chapter : gameData->GetSortedStoryChapterDataByType(storyType)) {
        if (chapter->Acts.empty() || !IsOwnGroupPassedOrAbsent(chapter->ChapterID))
            continue;
        // Each open chapter overwrites the one before it, so if no new act turns up the last open
        // chapter remains. The return below stops at the first chapter with an open, unplayed act.
        // If chapter 1 is finished and chapter 2 has such an act, the result is chapter 2, even
        // when chapter 3 is open.
        info.CurrentChapterData = chapter;
        for (auto act = chapter->Acts.rbegin(); act != chapter->Acts.rend(); ++act) {
            if (HasPlayed(GameProgressionEnum::Story, *act) || !IsOwnGroupPassedOrAbsent(*act))
                continue;
            info.HasNewAvailableAct = true;
            return info;
        }
    }
    return info;
}

bool IsAnyBlitzIntensityUnlocked() {
    if (!IsGameModeUnlocked(GameModeEnum::Blitz))
        return false;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData)
        return false;
    for (const auto& [id, difficulty] : gameData->GetBlitzDifficultyData()) {
        // A difficulty without an intensity condition does not count as unlocked; it is passed
        // over, and one passing condition among the others is enough.
        if (difficulty && !difficulty->IntensityUnlockConditionId.empty() &&
            IsSingleConditionPassed(difficulty->IntensityUnlockConditionId, nullptr))
            return true;
    }
    return false;
}

} // namespace pellinor::PlayerProgressionHelper
