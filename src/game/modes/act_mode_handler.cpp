/*
 * Builds an act's stage from game data and carries a battle's start and end replies through to the
 * handler's events. A mode first checks the act's conditions and the act before it, then builds
 * the stage, and calls PrepareStart before its start request. A refused reply is logged, may show
 * an error and still raises an event, so the waiting screen gets an answer. An accepted end
 * unlocks the next act, patches the player data and closes through Finish.
 */
#include "game/modes/act_mode_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/operation/gameplay_progression_manager.h"

namespace pellinor {

bool ActModeHandler::IsForceUnlocked() const {
    return gameController && gameController->GetGameTestingController() &&
           gameController->GetGameTestingController()->IsForceUnlockGameplay();
}

// The condition group is looked up under the act's own ID. An act without a group is refused, not
// let through, so each act that uses this check needs a group in the game data.
bool ActModeHandler::IsPassActConditions(const std::string& actID, std::string_view method) const {
    std::string prefix;
    const Logger log = Answering(method, prefix);
    const Shared<GameConditionGroupData> conditions = gameDataManager->TryGetGameConditionGroupByID(actID);
    if (!conditions) {
        log.Error("gameDataManager doesn't contain condition group for actID : {}", actID);
        return false;
    }
    if (!GameConditionHelper::IsPassGameCondition(conditions)) {
        log.Error("can't setup selected stage due to condition check not pass for actID : {}", actID);
        return false;
    }
    return true;
}

// The tests run from cheapest to dearest and stop at the first that holds. With a PreviousActID
// set and no progression object, the act is refused unless the game is force-unlocked.
bool ActModeHandler::IsPreviousActPlayed(const GameplayModeActData& act, std::string_view method) const {
    if (IsForceUnlocked() || act.PreviousActID.empty() ||
        (progression && progression->HasPlayed(GameProgression(), act.PreviousActID, 1)))
        return true;
    std::string prefix;
    Answering(method, prefix)
        .Error("can't setup actID : {} due to previous act {} not pass with 1 star", act.ID, act.PreviousActID);
    return false;
}

std::optional<ActModeHandler::ActStage> ActModeHandler::BuildActStage(GameplayModeActData& act,
                                                                      std::string_view method) const {
    std::string prefix;
    const Logger log = Answering(method, prefix);
    const GameModeEnum mode = GameMode();
    const Shared<StageData> stage = gameDataManager->TryGetStageData(mode, act.StageID);
    if (!stage) {
        log.Error("GameDataManager doesn't contain stage data of stageID : {}", act.StageID);
        return std::nullopt;
    }
    // Only the presence of the first sub-stage is tested and the record is dropped; later
    // sub-stages are not checked here.
    if (!gameDataManager->TryGetSubstageData(mode, stage->StartSubstageID)) {
        log.Error("GameDataManager doesn't contain sub stage data of substageID : {}", stage->StartSubstageID);
        return std::nullopt;
    }
    std::optional<std::vector<Shared<ObjectiveInfo>>> objectives = TryGetObjectiveInfos(act);
    // Only a missing list is refused; an empty one is valid and gives a stage without objectives.
    if (!objectives) {
        log.Error("Act : {} contain invalid objectives", act.ID);
        return std::nullopt;
    }
    Shared<GameplayStageInfo> info = CreateStageInfo(act.ID, stage);
    if (!info)
        return std::nullopt;
    // Rewards are set before the return, which moves the info away.
    info->RewardData = CreateRewardData(act);
    return ActStage{std::move(info), std::move(*objectives)};
}

// On false the failed start has already been raised, so the caller just returns without raising it
// again. A null squad is accepted and leaves the pre-game info as it was.
bool ActModeHandler::PrepareStart(const SquadInfo* activeSquad, std::string_view method) {
    if (!selectedStageInfo) {
        std::string prefix;
        Answering(method, prefix).Error("selectedStageInfo is null");
        EventStartStageCallback(false);
        return false;
    }
    if (activeSquad)
        SetupPregameInfo(*activeSquad);
    return true;
}

// The log names the mode's own method that asked, so that each handler's lines read as its own.
Logger ActModeHandler::Answering(std::string_view method, std::string& prefix) const {
    // The text goes into the caller's string, which lives as long as the logger does there. A
    // local string would end with this call, and a logger holding just a view of it would dangle.
    prefix = fmt::format("{}| {}: ", ClassName(), method);
    return Logger(prefix).On(LogChannel::StagingAndDevelopment);
}

void ActModeHandler::RefuseStart(const std::string& error, bool isNetworkSuccess, std::string_view method) {
    std::string prefix;
    Answering(method, prefix).Error("{} {}", requests.StartFailure, error);
    // The error is shown only when the backend answered and refused. After a network failure this
    // method logs and raises the failed start, but shows nothing itself.
    if (isNetworkSuccess && errorMessageController)
        errorMessageController->ShowError(requests.StartErrorCode);
    EventStartStageCallback(false);
}

void ActModeHandler::RefuseEnd(const std::string& error, bool isNetworkSuccess, std::string_view method) {
    std::string prefix;
    Answering(method, prefix).Error("{} {}", requests.EndFailure, error);
    if (isNetworkSuccess && errorMessageController)
        errorMessageController->ShowError(requests.EndErrorCode);
    RaiseUnreportedEnd(StageResultEnum::Error);
}

void ActModeHandler::UnlockNextAct(StageResultEnum result) {
    if (result != StageResultEnum::WIN || !gameController || !selectedStageInfo)
        return;
    const Owned<GameplayProgressionManager>& progressions = gameController->GetGameplayProgressionManager();
    progressions->UpdateUnlockStateForNextActID(progressions->CurrentGameplayMode(), selectedStageInfo->ActID);
}

// A missing user data manager skips the update silently, and the end is still reported.
void ActModeHandler::UpdatePlayer(const std::function<void(UserDataModel&)>& update) {
    if (userDataManager)
        update(userDataManager->UserData());
}

// The event comes last, so its listeners find the session closed and the objectives already
// marked. OnEndRespond patches the player before calling this, which lets the marking see the new
// progress.
void ActModeHandler::Finish(EndGameplayResultInfoModel end) {
    UpdateSessionId({});
    UpdateCompletedObjectivesInfo();
    EventEndStageCallback(end);
}

} // namespace pellinor
