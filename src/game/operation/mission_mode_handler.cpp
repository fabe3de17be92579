/*
 * Carries one mission stage from selection through start to end, and turns the backend's replies
 * into the start and end events. Selecting an act stores its stage info and stamina cost, which
 * the currency check, the objective list and both requests read later. A confirmed start supplies
 * the session id that the end request sends back, so the calls must come in that order: select,
 * start, end. Replies arrive later, possibly after disposal, so each response handler checks for
 * that before it touches anything.
 */
#include "game/operation/mission_mode_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/progression_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/account_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/shared_context.h"
#include "game/operation/gameplay_progression_manager.h"

namespace pellinor {

namespace {

// Yields 0 when no stamina manager is registered, so a cost above 0 is then unaffordable while a
// cost of 0 still passes.
int CurrentStamina() {
    const Ref<StaminaManager> stamina = SharedContext::Get<StaminaManager>();
    return stamina ? stamina->CalculateCurrentStamina().CurrentStamina : 0;
}

} // namespace

// Cancels the two battle requests before the state they work on is dropped. The base class is
// disposed last, after this class has let go of its own selection and cache.
void MissionModeHandler::Dispose() {
    missionStartBackendRequest.Cancel();
    missionEndBackendRequest.Cancel();
    pregameInfo = nullptr;
    cachedCurrentGameModeStageInfo.clear();
    selectedStageInfo = nullptr;
    BaseGameModeHandler::Dispose();
}

// The selection changes only once everything has been found and built. On a false return the
// previously selected stage and its stamina cost are still in place.
bool MissionModeHandler::TrySetupSelectStageInfo(const std::string& actID) {
    if (!gameDataManager)
        return false;
    const Shared<MissionModeActData> act = gameDataManager->GetMissionActDataByID(actID);
    if (!act) {
        Log().Error("GameDataManager doesn't contain ActData of actID : {}", actID);
        return false;
    }
    // A second selection of the same act reuses the info built the first time. The cache holds no
    // stamina cost, so that is taken from the act's data on both paths.
    if (const Shared<GameplayStageInfo>* cached = cachedCurrentGameModeStageInfo.TryGet(actID)) {
        selectedStageInfo = *cached;
        selectedStageStaminaRequire = act->StaminaConsumption;
        return true;
    }
    // A failed build is not cached, so selecting the act again tries afresh.
    const Shared<GameplayStageInfo> info = BuildStageInfo(*act);
    if (!info)
        return false;
    selectedStageInfo = info;
    cachedCurrentGameModeStageInfo[actID] = info;
    selectedStageStaminaRequire = act->StaminaConsumption;
    return true;
}

// Does all the lookups that can fail before it attaches objectives and rewards, so the caller gets
// either a complete stage info or null. It does not touch the selection or the cache.
Shared<GameplayStageInfo> MissionModeHandler::BuildStageInfo(MissionModeActData& act) const {
    const Shared<MissionStageData> stage = gameDataManager->TryGetMissionStageData(act.StageID);
    if (!stage) {
        Log().Error("GameDataManager doesn't contain StageData of stageID : {}", act.StageID);
        return nullptr;
    }
    // An empty optional means invalid objectives and stops the build; an empty list inside it
    // would pass.
    const std::optional<std::vector<Shared<ObjectiveInfo>>> objectives = TryGetObjectiveInfos(act);
    if (!objectives) {
        Log().Error("Act : {} contain invalid objectives", act.ID);
        return nullptr;
    }
    Shared<GameplayStageInfo> info = CreateStageInfo(act.ID, stage);
    if (!info)
        return nullptr;
    info->ObjectiveData = MakeShared<MissionStageObjectiveData>(act.ID, *objectives);
    info->RewardData = CreateRewardData(act);
    return info;
}

// The cast gives null when the stage carries another kind of objective data, and the caller then
// gets an empty list, just as when nothing is selected.
std::vector<Shared<ObjectiveInfo>> MissionModeHandler::TryGetSelectedMissionObjectiveInfos() const {
    const auto* mission = selectedStageInfo
                              ? dynamic_cast<const MissionStageObjectiveData*>(selectedStageInfo->ObjectiveData.Get())
                              : nullptr;
    return mission ? mission->Objectives : std::vector<Shared<ObjectiveInfo>>{};
}

std::optional<BaseGameModeHandler::NextAct> MissionModeHandler::TryGetNextActData() const {
    if (!selectedStageInfo || !gameDataManager)
        return std::nullopt;
    // The lookup runs backwards: it asks which act names the selected one as its previous act.
    const Shared<MissionModeActData> next =
        gameDataManager->TryGetMissionActDataByPreviousActID(selectedStageInfo->ActID);
    // A follower numbered 1 opens another chapter and is not offered. A follower numbered 2 or
    // higher is.
    if (!next || next->ActNumber <= FIRST_ACT_NUMBER)
        return std::nullopt;
    // The next act's own requirement is compared here, not the selected act's cost. Exactly enough
    // counts: 12 stamina against a requirement of 12 is available.
    return NextAct{next, CurrentStamina() >= next->CurrencyAmountRequire};
}

// Before a stage is selected the requirement is still 0. StartSelectedStage does not ask this
// question itself, so a caller that cares must ask first.
bool MissionModeHandler::IsCurrencyEnough() const {
    return CurrentStamina() >= selectedStageStaminaRequire;
}

// With no stage selected the start event is raised at once with false, so listeners get an answer
// without a request. Without a squad the pregame info is left alone and the request still goes
// out.
void MissionModeHandler::StartSelectedStage(Shared<SquadInfo> activeSquad) {
    if (!selectedStageInfo) {
        Log().Error("please select mission stage before start mission");
        EventStartStageCallback(false);
        return;
    }
    if (activeSquad)
        SetupPregameInfo(*activeSquad);
    missionStartBackendRequest.Send<MissionStageStartBackendRequest>(playerId, selectedStageInfo->ActID, activeSquad,
                                                                     Bind(this, &MissionModeHandler::OnStartResponded));
}

void MissionModeHandler::OnStartResponded(const EventResponseModel<MissionStartResponseModel>& response) {
    if (IsDisposed())
        return;
    // A successful reply that lacks a session counts as a failure too.
    if (!response.IsSuccess || !response.Data || !response.Data->StartSession) {
        Log().Error("start mission request has failed due to {}", response.Error);
        // Without a session the server would refuse the battle's end, so no battle starts. A call that failed on
        // the way has had its error from the request queue already; a refusal, or a reply that could not be read,
        // which the queue tells nothing of, gets this one. While a restart message waits, the error service keeps
        // it back.
        if (errorMessageController && !response.IsFailedOnTheWay)
            errorMessageController->ShowError(ErrorCodes::Mission::MISSION_STAGE_START_EXCEPTION);
        EventStartStageCallback(false);
        return;
    }
    // Stored before the event is raised, so the session is already in place when listeners begin
    // the battle. EndSelectedStage sends this id with the result.
    UpdateSessionId(response.Data->StartSession->SessionId);
    // The selection may have been cleared while the request was under way, hence the null check
    // for the log.
    Log().Info("start mission : {} \nsession id : {}", selectedStageInfo ? selectedStageInfo->ActID : std::string(),
               sessionId);
    EventStartStageCallback(true);
}

void MissionModeHandler::EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                                          Shared<GameplayReportModel> missionReport, BattleReportList battleReport) {
    if (!selectedStageInfo) {
        Log().Error("selectedStageInfo is null");
        return;
    }
    const StageResultEnum result = GetStageResult(stageResult);
    // A forfeit is settled on the client: the end is raised locally and no end request is sent.
    if (result == StageResultEnum::Forfeit) {
        RaiseUnreportedEnd(StageResultEnum::Forfeit);
        return;
    }
    // Null when there is no user data; the result is sent all the same.
    const Shared<StaminaModel> stamina =
        userDataManager ? userDataManager->UserData().GetPlayerStamina().GetStaminaModel() : nullptr;
    missionEndBackendRequest.Send<MissionStageEndBackendRequest>(
        playerId,
        MissionResultModel(selectedStageInfo->ActID, sessionId, result, stamina, std::move(activeSquad),
                           std::move(missionReport), std::move(battleReport)),
        Bind(this, &MissionModeHandler::OnEndResponded));
}

void MissionModeHandler::RereadPlayer() {
    if (!userDataManager)
        return;
    playerRereadRequest.Replace<GetPlayerByIdBackendRequest>(
        userDataManager->GetUserID(), Bind(this, [this](const EventResponseModel<PlayerModel>& response) {
            // Checked again because the user data may have gone between the request and its reply.
            if (IsDisposed() || !userDataManager)
                return;
            if (!response.IsSuccess || !response.Data) {
                // Logged from the reply, it names the method that asked.
                Log().Error({"get player request has failed due to {}", "RereadPlayer"}, response.Error);
                // The player data held so far stays as it is.
                return;
            }
            userDataManager->UserData().UpdatePlayerData(*response.Data);
        }));
}

void MissionModeHandler::OnEndResponded(const EventResponseModel<MissionEndResponseModel>& response) {
    if (IsDisposed())
        return;
    if (!response.IsSuccess || !response.Data) {
        Log().Error("end mission request has failed due to {}", response.Error);
        // As for the start: a refusal or a reply that could not be read gets this error; a call that failed on the
        // way has had the request queue's.
        if (errorMessageController && !response.IsFailedOnTheWay)
            errorMessageController->ShowError(ErrorCodes::Mission::MISSION_STAGE_END_EXCEPTION);
        // An end whose reply was lost or could not be read may still have been kept by the server, with its rewards,
        // stamina and stars; what the server holds is read again so that the client does not fall behind.
        const bool isRefused = response.IsNetworkSuccess && !response.IsSuccess;
        // Three cases: a reply that arrived with a failure is a refusal, so nothing is read again;
        // a call that never got through is not one, so the player is read; a success without data
        // is not one either, so the player is read too.
        if (!isRefused)
            RereadPlayer();
        RaiseUnreportedEnd(StageResultEnum::Error);
        return;
    }
    const MissionEndResponseModel& reply = *response.Data;
    // The act that a win opens is remembered, so that a replay later leaves the act selection where the player is.
    if (reply.Result == StageResultEnum::WIN && gameController && selectedStageInfo) {
        // The unlock is filed under the mode selected in the menus. The result tested above is the
        // one in the server's reply, not the one computed on the client.
        if (const Owned<GameplayProgressionManager>& progressions = gameController->GetGameplayProgressionManager())
            progressions->UpdateUnlockStateForNextActID(progressions->CurrentGameplayMode(), selectedStageInfo->ActID);
    }
    // Applied before the log and the end event, so both see the player as the server left them.
    if (userDataManager)
        userDataManager->UserData().UpdatePlayerFromMissionEndResponse(reply);
    UpdateCompletedObjectivesInfo();
    Log().Info("[{}] end mission : {} \n current anima power : {}", static_cast<int>(reply.Result), reply.ID,
               CurrentStamina());
    UpdateSessionId({});
    EndGameplayResultInfoModel end;
    // Success means that the backend confirmed the end, not that the battle was won: a reply whose
    // result is not WIN also gets true here.
    end.IsSuccess = true;
    end.StageResult = reply.Result;
    end.PregameInfo = pregameInfo;
    end.StageRewards = reply.Rewards;
    end.PlayerLevelUpResult = reply.PlayerLevelUpResult;
    EventEndStageCallback(end);
}

} // namespace pellinor
