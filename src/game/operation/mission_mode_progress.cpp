/*
 * Works out what the expedition menus may open, sweep or claim, from the player's progress and the
 * act, chapter and group data. Nothing is stored here: each question is answered afresh, so an
 * answer holds only until the progress changes. Locks rest on whether an earlier act has been
 * played, while sweeps and rewards rest on how many objectives are completed. The testing switch
 * opens locks and makes acts count as played, but it does not affect completion, sweeps or
 * rewards.
 */
#include "game/app/game_controller.h"
#include "game/backend/models/progression_models.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/records/act_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/operation/mission_mode_handler.h"

#include <algorithm>

// What the expedition menus ask the mission handler about the player's progress.
namespace pellinor {

// False when the game controller or its testing controller is absent, so the ordinary locks then
// apply.
bool MissionModeHandler::IsForceUnlocked() const {
    return gameController && gameController->GetGameTestingController() &&
           gameController->GetGameTestingController()->IsForceUnlockGameplay();
}

// A progress record is enough, whatever number of objectives it holds. With the testing switch on,
// this is true even for an act without a record, so a true answer does not promise that one can be
// fetched.
bool MissionModeHandler::HasPlayed(const std::string& actID) const {
    return IsForceUnlocked() || TryGetActProgression(actID);
}

// An act waits for the act before it and for its own condition group, which the server checks too: the first act of
// a hard chapter has no act before it but waits for the normal chapter's last act.
bool MissionModeHandler::IsActLocked(const GameplayModeActData& actData) const {
    if (IsForceUnlocked())
        return false;
    // The previous act only has to have a record; its objectives need not all be completed.
    if (!actData.PreviousActID.empty() && !TryGetActProgression(actData.PreviousActID))
        return true;
    // The condition group is looked up by the act's own ID. An act without a group has no further
    // condition.
    const Shared<GameConditionGroupData> group =
        gameDataManager ? gameDataManager->TryGetGameConditionGroupByID(actData.ID) : nullptr;
    return group && !GameConditionHelper::IsPassGameCondition(group);
}

// Whether the first act of the chapter has its way in: its previous act is played, or it has none.
bool MissionModeHandler::IsChapterOpen(const std::string& chapterId) const {
    const Shared<MissionModeChapterData> chapter =
        gameDataManager && !chapterId.empty() ? gameDataManager->GetMissionChapterDataByID(chapterId) : nullptr;
    const Shared<MissionModeActData> first =
        chapter && !chapter->ActIds.empty() ? gameDataManager->TryGetMissionActData(chapter->ActIds.front()) : nullptr;
    // An empty chapter ID, an unknown chapter, a chapter without acts and an unknown first act all
    // end here and count as closed.
    if (!first)
        return false;
    // Comes before the progress check, so a chapter with no predecessor is open even when no
    // progress is loaded.
    if (first->PreviousActID.empty())
        return true;
    return progression && progression->HasPlayed(GameProgressionEnum::Missions, first->PreviousActID, 0);
}

bool MissionModeHandler::IsChapterGroupLocked(const MissionModeChapterGroupData& group) const {
    return !IsForceUnlocked() && !IsChapterOpen(group.NormalModeChapterId);
}

bool MissionModeHandler::IsHardModeUnlocked(const MissionModeChapterGroupData& group) const {
    // Unlike the normal chapter, the hard one stays locked until progress is loaded, even if its
    // first act has no predecessor.
    return IsForceUnlocked() || (progression && IsChapterOpen(group.HardModeChapterId));
}

bool MissionModeHandler::IsNightmareModeUnlocked(const MissionModeChapterGroupData& group) const {
    if (IsForceUnlocked())
        return true;
    // Nightmare needs the hard chapter to be open as well as its own way in.
    return progression && IsHardModeUnlocked(group) && IsChapterOpen(group.NightmareModeChapterId);
}

// With two objectives completed, an act passes a count of 1 but not a count of 3. An act without a
// record passes neither.
bool MissionModeHandler::HasCompleted(const std::string& actID, int objectiveCount) const {
    const Shared<ActProgressionModel> act = TryGetActProgression(actID);
    return act && Count(act->CompletedObjectives) >= objectiveCount;
}

// Asks for the full objective count in every act of all three difficulties. A group with one
// chapter that cannot be found is not completed.
bool MissionModeHandler::IsChapterGroupCompleted(const MissionModeChapterGroupData& group) const {
    if (!TryGetGameProgression() || !gameDataManager)
        return false;
    for (const std::string* chapterId :
         {&group.NormalModeChapterId, &group.HardModeChapterId, &group.NightmareModeChapterId}) {
        const Shared<MissionModeChapterData> chapter = gameDataManager->GetMissionChapterDataByID(*chapterId);
        if (!chapter)
            return false;
        for (const std::string& actId : chapter->ActIds)
            if (!HasClaimedAllObjectiveClearReward(actId))
                return false;
    }
    return true;
}

bool MissionModeHandler::CanSweep(const GameplayModeActData& actData) const {
    const Shared<ActProgressionModel> act = TryGetActProgression(actData.ID);
    // The threshold comes from the act's data. The record is needed as well, so even a threshold
    // of 0 does not let an unplayed act be swept.
    return act && Count(act->CompletedObjectives) >= actData.ObjectivesCountForSweep;
}

MissionModeHandler::ChapterProgression
MissionModeHandler::GetChapterProgression(const MissionModeChapterData& chapter) const {
    // The total comes from the chapter's data, so without progress the menus still get 0 out of
    // that total.
    ChapterProgression result{0, chapter.TotalObjectives};
    if (!TryGetGameProgression())
        return result;
    for (const std::string& actId : chapter.ActIds) {
        const Shared<ActProgressionModel> act = TryGetActProgression(actId);
        // Acts are taken in chapter order. With counts of 3, 2, no record and 3, the result is 5:
        // the last act is not reached.
        if (!act)
            break;
        result.CompletedObjectives += Count(act->CompletedObjectives);
    }
    return result;
}

MissionModeHandler::ChapterProgression
MissionModeHandler::GetChapterGroupProgression(const MissionModeChapterGroupData& group,
                                               DifficultyEnum difficulty) const {
    const std::string* chapterId = difficulty == DifficultyEnum::Normal      ? &group.NormalModeChapterId
                                   : difficulty == DifficultyEnum::Hard      ? &group.HardModeChapterId
                                   : difficulty == DifficultyEnum::Nightmare ? &group.NightmareModeChapterId
                                                                             : nullptr;
    // An unhandled difficulty is logged and gives 0 of 0. A chapter that cannot be found gives the
    // same result, without a log from this method.
    if (!chapterId) {
        Log().Error("No handle case for difficulty {}", difficulty.Value());
        return {};
    }
    const Shared<MissionModeChapterData> chapter =
        gameDataManager ? gameDataManager->GetMissionChapterDataByID(*chapterId) : nullptr;
    return chapter ? GetChapterProgression(*chapter) : ChapterProgression{};
}

bool MissionModeHandler::HasClaimedReward(const std::string& rewardID) const {
    const Shared<GameProgressionModel> game = TryGetGameProgression();
    return game && game->HasClaimedReward(rewardID);
}

// A reward without a threshold is never reached. Meeting it exactly is enough: 5 completed
// objectives reach a threshold of 5 but not one of 6.
bool MissionModeHandler::HasReached(const MissionModeChapterData& chapter, std::optional<int> threshold) const {
    return threshold && GetChapterProgression(chapter).CompletedObjectives >= *threshold;
}

// True as soon as one reward is both reached and unclaimed. With thresholds of 5, 10 and 15, 10
// objectives completed and the first reward claimed, the second makes it true.
bool MissionModeHandler::HasClaimableChapterReward(const MissionModeChapterData& chapter) const {
    const std::pair<const std::string*, std::optional<int>> rewards[] = {
        {&chapter.FirstRewardID, chapter.FirstRewardObjectives},
        {&chapter.SecondRewardID, chapter.SecondRewardObjectives},
        {&chapter.ThirdRewardID, chapter.ThirdRewardObjectives}};
    return std::ranges::any_of(rewards, [this, &chapter](const auto& reward) {
        return HasReached(chapter, reward.second) && !HasClaimedReward(*reward.first);
    });
}

} // namespace pellinor
