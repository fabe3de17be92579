/*
 * Turns an act id into a selected stage with its entry cost, then starts and ends that stage
 * through two backend requests. TrySetupSelectStageInfo has to succeed first: it sets
 * selectedStageInfo and the ticket fields that the currency check, the next-act lookup and the
 * requests rely on. Replies come back through bound methods that hand over to the shared
 * act-handler code. The gameMode value, fixed at construction, decides whether the set-up also
 * looks at the previous act.
 */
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

DrillModeHandler::DrillModeHandler(GameModeEnum gameMode)
    : ActModeHandler({.StartFailure = "start tactical drill request has failed due to",
                      .EndFailure = "end tactical drill request has failed due to",
                      .StartErrorCode = ErrorCodes::TacticalDrill::TACTICAL_DRILL_START_EXCEPTION,
                      .EndErrorCode = ErrorCodes::TacticalDrill::TACTICAL_DRILL_END_EXCEPTION}),
      gameMode(gameMode) {}

void DrillModeHandler::Init() {
    BaseGameModeHandler::Init();
    cachedCurrentGameModeStageInfo.clear();
    drillsTicketManager = SharedContext::Get<DrillsTicketManager>();
}

void DrillModeHandler::Dispose() {
    // Both requests are cancelled before the state behind them is dropped, and the base is
    // disposed last.
    tacticalDrillStartBackendRequest.Cancel();
    tacticalDrillEndBackendRequest.Cancel();
    cachedCurrentGameModeStageInfo.clear();
    drillsTicketManager = nullptr;
    BaseGameModeHandler::Dispose();
}

bool DrillModeHandler::TrySetupSelectStageInfo(const std::string& actID) {
    if (!gameDataManager)
        return false;
    const Shared<TacticalDrillActData> act = gameDataManager->TryGetTacticalDrillActDataByID(actID);
    Shared<GameplayStageInfo> info;
    // A cached stage skips the condition checks, which therefore run only until an act has been
    // set up once; Init and Dispose empty the cache.
    if (const Shared<GameplayStageInfo>* cached = cachedCurrentGameModeStageInfo.TryGet(actID)) {
        info = *cached;
    } else {
        if (!act) {
            Log().Error("GameDataManager doesn't contain act data of actID : {}", actID);
            return false;
        }
        if (!IsPassActConditions(actID, __func__))
            return false;
        // The gauntlet's grades open by their conditions alone.
        if (gameMode == GameModeEnum::TacticalDrill && !IsPreviousActPlayed(*act, __func__))
            return false;
        info = BuildStageInfo(*act);
        if (!info)
            return false;
        cachedCurrentGameModeStageInfo[actID] = info;
    }
    // A null act gets this far only on the cached path, because the branch above has already
    // returned in that case; the cost below needs the record.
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
    std::optional<ActStage> stage = BuildActStage(act, __func__);
    if (!stage)
        return nullptr;
    // The objective data is attached here, before the caller caches the stage, so a cached stage
    // comes back complete.
    stage->Info->ObjectiveData = MakeShared<TacticalDrillObjectiveData>(act.StageID, stage->Objectives);
    return stage->Info;
}

// Nothing comes back when no stage is selected or no act names the current one as its predecessor.
// A following act that exists but cannot be entered is still returned, with its flag false: 2
// tickets against a cost of 3 give that result even if its conditions pass.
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
    // The cost checked is the one stored by the last successful set-up; without a ticket manager
    // the answer is no.
    return drillsTicketManager && drillsTicketManager->HasEnoughTicket(entryTicketType, entryTicketRequiredAmount);
}

void DrillModeHandler::StartSelectedStage(Shared<SquadInfo> activeSquad) {
    // PrepareStart looks at the squad through a raw pointer first, because the shared pointer is
    // moved into the request afterwards.
    if (!PrepareStart(activeSquad.Get(), __func__))
        return;
    tacticalDrillStartBackendRequest.Send<TacticalDrillStartBackendRequest>(
        playerId, selectedStageInfo->ActID, std::move(activeSquad),
        Bind(this, &DrillModeHandler::OnTacticalDrillStartRespond));
}

void DrillModeHandler::OnTacticalDrillStartRespond(
    const EventResponseModel<TacticalDrillStartResponseModel>& response) {
    OnStartRespond(response, __func__);
}

void DrillModeHandler::EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                                        Shared<GameplayReportModel> tacticalDrillReport,
                                        BattleReportList battleReport) {
    // Without a stage there is no act id to report, so the end is raised locally as an error.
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
    // Stamina is read at the moment of reporting and is null when no user data manager is set.
    const Shared<StaminaModel> stamina =
        userDataManager ? userDataManager->UserData().GetPlayerStamina().GetStaminaModel() : nullptr;
    tacticalDrillEndBackendRequest.Send<TacticalDrillEndBackendRequest>(
        playerId,
        TacticalDrillResultModel(selectedStageInfo->ActID, sessionId, result, stamina, std::move(activeSquad),
                                 std::move(tacticalDrillReport), std::move(battleReport)),
        Bind(this, &DrillModeHandler::OnTacticalDrillEndResponed));
}

void DrillModeHandler::OnTacticalDrillEndResponed(const EventResponseModel<TacticalDrillEndResponseModel>& response) {
    // The update method is passed as a member pointer, so the shared end handling can apply this
    // mode's reply type to the user data.
    OnEndRespond(response, &UserDataModel::UpdatePlayerFromTacticalDrillEndResponse, __func__);
}

} // namespace pellinor
