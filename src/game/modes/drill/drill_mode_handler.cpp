#include "game/modes/drill/drill_mode_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/gameplay_requests.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/shared_context.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/operation/gameplay_progression_manager.h"

namespace pellinor {

void DrillModeHandler::Init() {
    BaseGameModeHandler::Init();
    cachedCurrentGameModeStageInfo.clear();
    drillsTicketManager = SharedContext::Get<DrillsTicketManager>();
}

void DrillModeHandler::Dispose() {
    tacticalDrillStartBackendRequest.Cancel();
    tacticalDrillEndBackendRequest.Cancel();
    cachedCurrentGameModeStageInfo.clear();
    drillsTicketManager = nullptr;
    BaseGameModeHandler::Dispose();
}

bool DrillModeHandler::IsForceUnlocked() const {
    return gameController && gameController->GetGameTestingController() &&
           gameController->GetGameTestingController()->IsForceUnlockGameplay();
}

bool DrillModeHandler::TrySetupSelectStageInfo(const std::string& actID) {
    if (!gameDataManager)
        return false;
    const Shared<TacticalDrillActData> act = gameDataManager->TryGetTacticalDrillActDataByID(actID);
    Shared<GameplayStageInfo> info;
    if (const Shared<GameplayStageInfo>* cached = cachedCurrentGameModeStageInfo.TryGet(actID)) {
        info = *cached;
    } else {
        if (!act) {
            Log().Error("GameDataManager doesn't contain act data of actID : {}", actID);
            return false;
        }
        const Shared<GameConditionGroupData> conditions = gameDataManager->TryGetGameConditionGroupByID(actID);
        if (!conditions) {
            Log().Error("gameDataManager doesn't contain condition group for actID : {}", actID);
            return false;
        }
        if (!GameConditionHelper::IsPassGameCondition(conditions)) {
            Log().Error("can't setup selected stage due to condition check not pass for actID : {}", actID);
            return false;
        }
        if (gameMode == GameModeEnum::TacticalDrill && !IsForceUnlocked() && !act->PreviousActID.empty() &&
            !(progression && progression->HasPlayed(GameProgressionEnum::Training, act->PreviousActID, 1))) {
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
    entryTicketRequiredAmount = act->DrillsTicketRequiredAmount;
    entryTicketType = act->DrillsTicketRequired;
    entryCurrency = entryTicketType ? entryTicketType->CurrencyId : CurrencyId();
    return true;
}

Shared<GameplayStageInfo> DrillModeHandler::BuildStageInfo(TacticalDrillActData& act) const {
    const Shared<StageData> stage = gameDataManager->TryGetStageData(gameMode, act.StageID);
    if (!stage) {
        Log().Error("GameDataManager doesn't contain stage data of stageID : {}", act.StageID);
        return nullptr;
    }
    if (!gameDataManager->TryGetSubstageData(gameMode, stage->StartSubstageID)) {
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
    info->ObjectiveData = MakeShared<TacticalDrillObjectiveData>(act.StageID, *objectives);
    info->RewardData = CreateRewardData(act);
    return info;
}

std::optional<BaseGameModeHandler::NextAct> DrillModeHandler::TryGetNextActData() const {
    if (!selectedStageInfo || !gameDataManager)
        return std::nullopt;
    const Shared<TacticalDrillActData> next =
        gameDataManager->TryGetTacticalDrillActDataByPreviousActID(selectedStageInfo->ActID);
    if (!next)
        return std::nullopt;
    const bool hasTickets = drillsTicketManager && drillsTicketManager->HasEnoughTicket(
                                                       next->DrillsTicketRequired, next->DrillsTicketRequiredAmount);
    return NextAct{next, hasTickets && GameConditionHelper::IsPassGameCondition(
                                           gameDataManager->TryGetGameConditionGroupByID(next->ID))};
}

bool DrillModeHandler::IsCurrencyEnough() const {
    if (!selectedStageInfo) {
        Log().Error("doesn't contain info of selected stage");
        return false;
    }
    return drillsTicketManager && drillsTicketManager->HasEnoughTicket(entryTicketType, entryTicketRequiredAmount);
}

void DrillModeHandler::StartSelectedStage(Shared<SquadInfo> activeSquad) {
    if (!selectedStageInfo) {
        Log().Error("selectedStageInfo is null");
        EventStartStageCallback(false);
        return;
    }
    if (activeSquad)
        SetupPregameInfo(*activeSquad);
    tacticalDrillStartBackendRequest.Send<TacticalDrillStartBackendRequest>(
        playerId, selectedStageInfo->ActID, std::move(activeSquad),
        Bind(this, &DrillModeHandler::OnTacticalDrillStartRespond));
}

void DrillModeHandler::OnTacticalDrillStartRespond(
    const EventResponseModel<TacticalDrillStartResponseModel>& response) {
    if (IsDisposed())
        return;
    if (!response.IsSuccess || !response.Data || !response.Data->StartSession) {
        Log().Error("start tactical drill request has failed due to {}", response.Error);
        if (response.IsNetworkSuccess && errorMessageController)
            errorMessageController->ShowError(ErrorCodes::TacticalDrill::TACTICAL_DRILL_START_EXCEPTION);
        EventStartStageCallback(false);
        return;
    }
    UpdateSessionId(response.Data->StartSession->SessionId);
    EventStartStageCallback(true);
}

void DrillModeHandler::EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                                        Shared<GameplayReportModel> tacticalDrillReport,
                                        BattleReportList battleReport) {
    if (!selectedStageInfo) {
        Log().Error("selectedStageInfo is null");
        RaiseUnreportedEnd(StageResultEnum::Error);
        return;
    }
    const StageResultEnum result = GetStageResult(stageResult);
    if (result == StageResultEnum::Forfeit) {
        RaiseUnreportedEnd(StageResultEnum::Forfeit);
        return;
    }
    const Shared<StaminaModel> stamina =
        userDataManager ? userDataManager->UserData().GetPlayerStamina().GetStaminaModel() : nullptr;
    tacticalDrillEndBackendRequest.Send<TacticalDrillEndBackendRequest>(
        playerId,
        TacticalDrillResultModel(selectedStageInfo->ActID, sessionId, result, stamina, std::move(activeSquad),
                                 std::move(tacticalDrillReport), std::move(battleReport)),
        Bind(this, &DrillModeHandler::OnTacticalDrillEndResponed));
}

void DrillModeHandler::OnTacticalDrillEndResponed(const EventResponseModel<TacticalDrillEndResponseModel>& response) {
    if (IsDisposed())
        return;
    if (!response.IsSuccess || !response.Data) {
        Log().Error("end tactical drill request has failed due to {}", response.Error);
        if (response.IsNetworkSuccess && errorMessageController)
            errorMessageController->ShowError(ErrorCodes::TacticalDrill::TACTICAL_DRILL_END_EXCEPTION);
        RaiseUnreportedEnd(StageResultEnum::Error);
        return;
    }
    const TacticalDrillEndResponseModel& reply = *response.Data;
    if (reply.Result == StageResultEnum::WIN && gameController && selectedStageInfo) {
        const Owned<GameplayProgressionManager>& progressions = gameController->GetGameplayProgressionManager();
        progressions->UpdateUnlockStateForNextActID(progressions->CurrentGameplayMode(), selectedStageInfo->ActID);
    }
    if (userDataManager)
        userDataManager->UserData().UpdatePlayerFromTacticalDrillEndResponse(reply);
    UpdateSessionId({});
    UpdateCompletedObjectivesInfo();
    EndGameplayResultInfoModel end;
    end.IsSuccess = true;
    end.StageResult = reply.Result;
    end.PregameInfo = pregameInfo;
    end.StageRewards = reply.Rewards;
    EventEndStageCallback(end);
}

} // namespace pellinor
