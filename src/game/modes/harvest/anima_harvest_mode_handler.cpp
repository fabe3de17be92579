/*
 * Takes an anima harvest act from its selection to the reported result. TrySetupSelectStageInfo
 * builds the stage or recalls it from a cache and remembers its stamina cost; the start and end
 * methods then send that stage to the backend, and the responses go to the handling shared with
 * other act modes. The set-up has to succeed first, since the currency check, the start and the
 * reported end all rely on the selected stage. Built stages are kept by act ID until Init or
 * Dispose clears them.
 */
#include "game/modes/harvest/anima_harvest_mode_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/gameplay_requests.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/shared_context.h"
#include "game/operation/gameplay_progression_manager.h"

namespace pellinor {

namespace {

// Without a stamina manager the player counts as having 0, so an act with a positive cost is
// treated as not affordable.
int CurrentStamina() {
    const Ref<StaminaManager> stamina = SharedContext::Get<StaminaManager>();
    return stamina ? stamina->CalculateCurrentStamina().CurrentStamina : 0;
}

} // namespace

AnimaHarvestModeHandler::AnimaHarvestModeHandler()
    : ActModeHandler({.StartFailure = "start anima harvest request has failed due to",
                      .EndFailure = "end anima harvest request has failed due to",
                      .StartErrorCode = ErrorCodes::AnimaHarvest::ANIMA_HARVEST_START_EXCEPTION,
                      .EndErrorCode = ErrorCodes::AnimaHarvest::ANIMA_HARVEST_END_EXCEPTION}) {}

void AnimaHarvestModeHandler::Init() {
    BaseGameModeHandler::Init();
    // With the cache empty, the next set-up of each act runs its checks again.
    cachedCurrentGameModeStageInfo.clear();
}

void AnimaHarvestModeHandler::Dispose() {
    // The callbacks are bound to this handler, so pending requests are cancelled before its stages
    // and base state are torn down.
    animaHarvestStartBackendRequest.Cancel();
    animaHarvestEndBackendRequest.Cancel();
    cachedCurrentGameModeStageInfo.clear();
    BaseGameModeHandler::Dispose();
}

bool AnimaHarvestModeHandler::TrySetupSelectStageInfo(const std::string& actID) {
    if (!gameDataManager)
        return false;
    Shared<GameplayStageInfo> info;
    // A hit skips the condition check, the previous act check and the building below.
    if (const Shared<GameplayStageInfo>* cached = cachedCurrentGameModeStageInfo.TryGet(actID))
        info = *cached;
    // The record is looked up even on a cache hit, because the stamina cost comes from it and not
    // from the stage information.
    const Shared<AnimaHarvestActData> act = gameDataManager->TryGetAnimaHarvestActDataByID(actID);
    if (!info) {
        if (!IsPassActConditions(actID, __func__))
            return false;
        if (!act) {
            Log().Error("GameDataManager doesn't contain act data of actID : {}", actID);
            return false;
        }
        if (!IsPreviousActPlayed(*act, __func__))
            return false;
        info = BuildStageInfo(*act);
        if (!info)
            return false;
        // Stored only after the checks and the build have succeeded, so a refused act is examined
        // afresh at the next attempt.
        cachedCurrentGameModeStageInfo[actID] = info;
    }
    // Only a cache hit can get here without a record; the building path has already returned.
    if (!act)
        return false;
    // The cost is taken only from an act whose stage is selected, so that a failed set-up leaves the last one's.
    selectedStageInfo = std::move(info);
    selectedStageStaminaRequire = act->StaminaConsumption;
    return true;
}

Shared<GameplayStageInfo> AnimaHarvestModeHandler::BuildStageInfo(AnimaHarvestActData& act) const {
    // An empty result means the stage could not be built; it becomes null here and false in the
    // set-up.
    std::optional<ActStage> stage = BuildActStage(act, __func__);
    if (!stage)
        return nullptr;
    // The mode's own objective data is attached before the information is returned, so the cached
    // copy already holds it.
    stage->Info->ObjectiveData = MakeShared<AnimaHarvestObjectiveData>(act.StageID, stage->Objectives);
    return stage->Info;
}

std::optional<BaseGameModeHandler::NextAct> AnimaHarvestModeHandler::TryGetNextActData() const {
    if (!selectedStageInfo || !gameDataManager)
        return std::nullopt;
    // The search runs over the link to the previous act: the next act is the one that names the
    // selected act as its predecessor. It is returned even when it cannot be played. With 20
    // stamina and a cost of 30, the result holds the act and false.
    const Shared<AnimaHarvestActData> next =
        gameDataManager->TryGetAnimaHarvestActDataByPreviousActID(selectedStageInfo->ActID);
    if (!next)
        return std::nullopt;
    // The set-up refuses an act whose conditions are not met, so such an act is not offered either.
    return NextAct{
        next, CurrentStamina() >= next->StaminaConsumption &&
                  GameConditionHelper::IsPassGameCondition(gameDataManager->TryGetGameConditionGroupByID(next->ID))};
}

bool AnimaHarvestModeHandler::IsCurrencyEnough() const {
    if (!selectedStageInfo) {
        Log().Error("doesn't contain info of selected stage");
        return false;
    }
    // An exact match is enough: 30 stamina covers a cost of 30, and 29 does not.
    return CurrentStamina() >= selectedStageStaminaRequire;
}

void AnimaHarvestModeHandler::StartSelectedStage(Shared<SquadInfo> activeSquad) {
    // The squad is examined before it is moved into the request. The lines below dereference
    // selectedStageInfo, so PrepareStart may return true only when a stage is selected.
    if (!PrepareStart(activeSquad.Get(), __func__))
        return;
    animaHarvestStartBackendRequest.Send<AnimaHarvestStartBackendRequest>(
        playerId, selectedStageInfo->ActID, std::move(activeSquad),
        Bind(this, &AnimaHarvestModeHandler::OnAnimaHarvestStartRespond));
}

void AnimaHarvestModeHandler::OnAnimaHarvestStartRespond(
    const EventResponseModel<AnimaHarvestStartResponseModel>& response) {
    OnStartRespond(response, __func__);
}

void AnimaHarvestModeHandler::EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                                               Shared<GameplayReportModel> harvestReport,
                                               BattleReportList battleReport) {
    if (stageResult.IsForfeit) {
        RaiseUnreportedEnd(StageResultEnum::Forfeit);
        return;
    }
    // Without a stage there is no act ID to report, so the end is raised locally as an error and
    // no request is sent.
    if (!selectedStageInfo) {
        Log().Error("selectedStageInfo is null");
        RaiseUnreportedEnd(StageResultEnum::Error);
        return;
    }
    // A missing user data manager does not stop the report; the stamina model is then sent as
    // null.
    const Shared<StaminaModel> stamina =
        userDataManager ? userDataManager->UserData().GetPlayerStamina().GetStaminaModel() : nullptr;
    animaHarvestEndBackendRequest.Send<AnimaHarvestEndBackendRequest>(
        playerId,
        AnimaHarvestResultModel(selectedStageInfo->ActID, sessionId, GetStageResult(stageResult), stamina,
                                std::move(activeSquad), std::move(harvestReport), std::move(battleReport)),
        Bind(this, &AnimaHarvestModeHandler::OnAnimaHarvestEndResponed));
}

void AnimaHarvestModeHandler::OnAnimaHarvestEndResponed(
    const EventResponseModel<AnimaHarvestEndResponseModel>& response) {
    // The member pointer tells the shared handling which user data update belongs to this mode's
    // response.
    OnEndRespond(response, &UserDataModel::UpdatePlayerFromAnimaHarvestEndResponse, __func__);
}

} // namespace pellinor
