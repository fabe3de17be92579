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

int CurrentStamina() {
    const Ref<StaminaManager> stamina = SharedContext::Get<StaminaManager>();
    return stamina ? stamina->CalculateCurrentStamina().CurrentStamina : 0;
}

} // namespace

void AnimaHarvestModeHandler::Init() {
    BaseGameModeHandler::Init();
    cachedCurrentGameModeStageInfo.clear();
}

void AnimaHarvestModeHandler::Dispose() {
    animaHarvestStartBackendRequest.Cancel();
    animaHarvestEndBackendRequest.Cancel();
    cachedCurrentGameModeStageInfo.clear();
    BaseGameModeHandler::Dispose();
}

bool AnimaHarvestModeHandler::IsForceUnlocked() const {
    return gameController && gameController->GetGameTestingController() &&
           gameController->GetGameTestingController()->IsForceUnlockGameplay();
}

bool AnimaHarvestModeHandler::TrySetupSelectStageInfo(const std::string& actID) {
    if (!gameDataManager)
        return false;
    Shared<GameplayStageInfo> info;
    if (const Shared<GameplayStageInfo>* cached = cachedCurrentGameModeStageInfo.TryGet(actID))
        info = *cached;
    const Shared<AnimaHarvestActData> act = gameDataManager->TryGetAnimaHarvestActDataByID(actID);
    if (!info) {
        const Shared<GameConditionGroupData> conditions = gameDataManager->TryGetGameConditionGroupByID(actID);
        if (!conditions) {
            Log().Error("gameDataManager doesn't contain condition group for actID : {}", actID);
            return false;
        }
        if (!GameConditionHelper::IsPassGameCondition(conditions)) {
            Log().Error("can't setup selected stage due to condition check not pass for actID : {}", actID);
            return false;
        }
        if (!act) {
            Log().Error("GameDataManager doesn't contain act data of actID : {}", actID);
            return false;
        }
        if (!IsForceUnlocked() && !act->PreviousActID.empty() &&
            !(progression && progression->HasPlayed(GameProgressionEnum::Harvest, act->PreviousActID, 1))) {
            Log().Error("can't setup actID : {} due to previous act {} not pass with 1 star", actID,
                        act->PreviousActID);
            return false;
        }
        info = BuildStageInfo(*act);
        if (!info)
            return false;
        cachedCurrentGameModeStageInfo[actID] = info;
    }
    if (!act)
        return false;
    // The cost is taken only from an act whose stage is selected, so that a failed set-up leaves the last one's.
    selectedStageInfo = std::move(info);
    selectedStageStaminaRequire = act->StaminaConsumption;
    return true;
}

Shared<GameplayStageInfo> AnimaHarvestModeHandler::BuildStageInfo(AnimaHarvestActData& act) const {
    const Shared<StageData> stage = gameDataManager->TryGetStageData(GameModeEnum::AnimaHarvest, act.StageID);
    if (!stage) {
        Log().Error("GameDataManager doesn't contain stage data of stageID : {}", act.StageID);
        return nullptr;
    }
    if (!gameDataManager->TryGetSubstageData(GameModeEnum::AnimaHarvest, stage->StartSubstageID)) {
        Log().Error("GameDataManager doesn't contain sub stage data of substageID : {}", stage->StartSubstageID);
        return nullptr;
    }
    const std::optional<std::vector<Shared<ObjectiveInfo>>> objectives = TryGetObjectiveInfos(act);
    if (!objectives) {
        Log().Error("Act : {} contain invalid objectives", act.ID);
        return nullptr;
    }
    Shared<GameplayStageInfo> info = CreateStageInfo(act.ID, stage);
    if (!info)
        return nullptr;
    info->ObjectiveData = MakeShared<AnimaHarvestObjectiveData>(act.StageID, *objectives);
    info->RewardData = CreateRewardData(act);
    return info;
}

std::optional<BaseGameModeHandler::NextAct> AnimaHarvestModeHandler::TryGetNextActData() const {
    if (!selectedStageInfo || !gameDataManager)
        return std::nullopt;
    const Shared<AnimaHarvestActData> next =
        gameDataManager->TryGetAnimaHarvestActDataByPreviousActID(selectedStageInfo->ActID);
    if (!next)
        return std::nullopt;
    return NextAct{next, CurrentStamina() >= next->StaminaConsumption};
}

bool AnimaHarvestModeHandler::IsCurrencyEnough() const {
    if (!selectedStageInfo) {
        Log().Error("doesn't contain info of selected stage");
        return false;
    }
    return CurrentStamina() >= selectedStageStaminaRequire;
}

void AnimaHarvestModeHandler::StartSelectedStage(Shared<SquadInfo> activeSquad) {
    if (!selectedStageInfo) {
        Log().Error("selectedStageInfo is null");
        EventStartStageCallback(false);
        return;
    }
    if (activeSquad)
        SetupPregameInfo(*activeSquad);
    animaHarvestStartBackendRequest.Send<AnimaHarvestStartBackendRequest>(
        playerId, selectedStageInfo->ActID, std::move(activeSquad),
        Bind(this, &AnimaHarvestModeHandler::OnAnimaHarvestStartRespond));
}

void AnimaHarvestModeHandler::OnAnimaHarvestStartRespond(
    const EventResponseModel<AnimaHarvestStartResponseModel>& response) {
    if (IsDisposed())
        return;
    if (!response.IsSuccess || !response.Data || !response.Data->StartSession) {
        Log().Error("start anima harvest request has failed due to {}", response.Error);
        if (response.IsNetworkSuccess && errorMessageController)
            errorMessageController->ShowError(ErrorCodes::AnimaHarvest::ANIMA_HARVEST_START_EXCEPTION);
        EventStartStageCallback(false);
        return;
    }
    UpdateSessionId(response.Data->StartSession->SessionId);
    EventStartStageCallback(true);
}

void AnimaHarvestModeHandler::EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                                               Shared<GameplayReportModel> harvestReport,
                                               BattleReportList battleReport) {
    if (stageResult.IsForfeit) {
        RaiseUnreportedEnd(StageResultEnum::Forfeit);
        return;
    }
    if (!selectedStageInfo) {
        Log().Error("selectedStageInfo is null");
        RaiseUnreportedEnd(StageResultEnum::Error);
        return;
    }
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
    if (IsDisposed())
        return;
    if (!response.IsSuccess || !response.Data) {
        Log().Error("end anima harvest request has failed due to {}", response.Error);
        if (response.IsNetworkSuccess && errorMessageController)
            errorMessageController->ShowError(ErrorCodes::AnimaHarvest::ANIMA_HARVEST_END_EXCEPTION);
        RaiseUnreportedEnd(StageResultEnum::Error);
        return;
    }
    const AnimaHarvestEndResponseModel& reply = *response.Data;
    if (reply.Result == StageResultEnum::WIN && gameController && selectedStageInfo) {
        const Owned<GameplayProgressionManager>& progressions = gameController->GetGameplayProgressionManager();
        progressions->UpdateUnlockStateForNextActID(progressions->CurrentGameplayMode(), selectedStageInfo->ActID);
    }
    if (userDataManager)
        userDataManager->UserData().UpdatePlayerFromAnimaHarvestEndResponse(reply);
    UpdateSessionId({});
    UpdateCompletedObjectivesInfo();
    EndGameplayResultInfoModel end;
    end.IsSuccess = true;
    end.StageResult = reply.Result;
    end.PregameInfo = pregameInfo;
    end.StageRewards = reply.Rewards;
    end.PlayerLevelUpResult = reply.PlayerLevelUpResult;
    EventEndStageCallback(end);
}

} // namespace pellinor
