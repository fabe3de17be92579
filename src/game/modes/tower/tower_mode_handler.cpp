/*
 * Carries a tower battle from selection to result. A campaign is chosen first, then a floor, whose
 * stage info is built once per campaign and floor and then reused. Starting and ending go out as
 * requests through the tower manager, whose events come back here and are passed on as start and
 * end callbacks. The session id from a start reply is kept for the end request and cleared on the
 * end reply. Init must run before a start, as it finds the manager and subscribes to it.
 */
#include "game/modes/tower/tower_mode_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/models/tower_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/stage_data.h"
#include "game/modes/tower/tower_manager.h"

namespace pellinor {

void TowerModeHandler::Init() {
    BaseGameModeHandler::Init();
    cachedCurrentGameModeStageInfo.clear();
    towerManager = gameController ? gameController->GetTowerManager().Get() : nullptr;
    if (!towerManager)
        return;
    towerManager->EventTowerStartCallback.Add(this, &TowerModeHandler::OnTowerStartResponded);
    towerManager->EventTowerEndCallback.Add(this, &TowerModeHandler::OnTowerEndResponded);
}

void TowerModeHandler::Dispose() {
    if (towerManager) {
        // Must come before the pointer is cleared; otherwise the manager's events would keep
        // calling this handler.
        towerManager->EventTowerStartCallback.Remove(this);
        towerManager->EventTowerEndCallback.Remove(this);
    }
    towerManager = nullptr;
    cachedCurrentGameModeStageInfo.clear();
    // The stage info goes although campaign and floor stay, so TrySetupSelectStageInfo has to run
    // again before the next start.
    selectedStageInfo = nullptr;
    BaseGameModeHandler::Dispose();
}

bool TowerModeHandler::TrySetupSelectCampaignInfo(const std::string& campaignId) {
    // A failed lookup also drops the previous campaign, while a successful one leaves the earlier
    // floor in place until another is selected.
    selectedCampaign = gameDataManager ? gameDataManager->TryGetTowerCampaignDataById(campaignId) : nullptr;
    if (!selectedCampaign) {
        Log().Error("GameDataManager doesn't contain campaign data of id : {}", campaignId);
        return false;
    }
    return true;
}

void TowerModeHandler::DeselectCampaign() {
    selectedCampaign = nullptr;
    selectedFloor = nullptr;
    selectedStageInfo = nullptr;
}

bool TowerModeHandler::TrySetupSelectStageInfo(const std::string& floorId) {
    if (!selectedCampaign || !gameDataManager) {
        Log().Error("Please TrySetupSelectCampaignInfo before selecting stage");
        return false;
    }
    selectedFloor = gameDataManager->TryGetTowerFloorDataById(floorId);
    if (!selectedFloor) {
        Log().Error("GameDataManager doesn't contain floor data of id : {}", floorId);
        return false;
    }
    const Shared<StageData> stage = gameDataManager->TryGetTowerStageDataById(selectedFloor->StageId);
    if (!stage) {
        Log().Error("GameDataManager doesn't contain stage data of stageID : {}", selectedFloor->StageId);
        return false;
    }
    // Floors of several campaigns may share a stage, but each keeps its own floor id and modifiers.
    const std::string key = selectedCampaign->Id + "/" + floorId;
    // Campaign c1 with floor f3 uses the key c1/f3, so the same floor under campaign c2 gets an
    // entry of its own.
    if (const Shared<GameplayStageInfo>* cached = cachedCurrentGameModeStageInfo.TryGet(key)) {
        selectedStageInfo = *cached;
        return true;
    }
    Shared<GameplayStageInfo> info = CreateStageInfo(floorId, stage);
    if (!info)
        return false;
    // Set before caching, so a later hit already carries the campaign's modifiers. A failed build
    // has returned above with nothing cached, and the next call tries again.
    info->GameplayModifierIds = selectedCampaign->ModifierIds;
    selectedStageInfo = info;
    cachedCurrentGameModeStageInfo[key] = std::move(info);
    return true;
}

void TowerModeHandler::StartSelectedStage(Shared<SquadInfo> activeSquad) {
    // This chain only picks the log message; the condition after it does the refusing and also
    // covers a null tower manager, which logs nothing here. The group comparison catches a floor
    // left over from an earlier campaign: group g1 on the floor against g2 on the campaign answers
    // false.
    if (!selectedCampaign)
        Log().Error("please select tower campaign before start tower");
    else if (!selectedFloor || !selectedStageInfo)
        Log().Error("please select tower stage before start tower");
    else if (selectedFloor->FloorGroupId != selectedCampaign->FloorGroupId)
        Log().Error("the selected campaign id and floor data don't match");
    if (!selectedCampaign || !selectedFloor || !selectedStageInfo ||
        selectedFloor->FloorGroupId != selectedCampaign->FloorGroupId || !towerManager) {
        EventStartStageCallback(false);
        return;
    }
    if (activeSquad)
        SetupPregameInfo(*activeSquad);
    TowerStartModel start;
    start.CampaignId = selectedCampaign->Id;
    start.FloorId = selectedFloor->Id;
    start.Squad = std::move(activeSquad);
    towerManager->Start(std::move(start));
}

void TowerModeHandler::OnTowerStartResponded(bool isSuccess, Shared<TowerStartResponseModel> response) {
    // Stored before the callback, so the id is in place for EndSelectedStage by the time listeners
    // learn of the start.
    if (isSuccess && response && response->StartSession)
        UpdateSessionId(response->StartSession->SessionId);
    EventStartStageCallback(isSuccess);
}

void TowerModeHandler::EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                                        Shared<GameplayReportModel>, BattleReportList battleReport) {
    if (!selectedCampaign || !selectedFloor || !selectedStageInfo || !towerManager) {
        Log().Error("missing some stage data");
        // The result screen waits for an answer, so a missing selection ends as an error.
        RaiseUnreportedEnd(StageResultEnum::Error);
        return;
    }
    towerManager->End(TowerResultModel(selectedCampaign->Id, selectedFloor->Id, sessionId, GetStageResult(stageResult),
                                       std::move(activeSquad), std::move(battleReport)));
}

void TowerModeHandler::OnTowerEndResponded(bool isSuccess, Shared<TowerEndResponseModel> response) {
    UpdateSessionId({});
    EndGameplayResultInfoModel end;
    end.IsSuccess = isSuccess && response;
    // The outcome comes from the reply, not from the result that was sent. With isSuccess true but
    // a null reply, the battle still ends as Error and no rewards are copied.
    end.StageResult = end.IsSuccess ? response->Result : StageResultEnum::Error;
    end.PregameInfo = pregameInfo;
    if (end.IsSuccess)
        end.StageRewards = response->Rewards;
    EventEndStageCallback(end);
}

} // namespace pellinor
