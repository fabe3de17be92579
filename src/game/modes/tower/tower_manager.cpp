/*
 * Sends the tower requests for the signed-in player and turns each handled reply into an event. A
 * request goes out through its own slot with the stored player id, and its reply returns to the
 * matching handler, which drops it after disposal, reports a failure, or passes the data to
 * listeners. Get, end and claim replies go into the user data before their event is raised; a
 * start reply is only forwarded. Init must come before the sign-in event, since that event
 * supplies the player id.
 */
#include "game/modes/tower/tower_manager.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/tower_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG("TowerManager- ");

} // namespace

TowerManager::TowerManager(GameController& gameController, GameDataManager& gameDataManager,
                           UserDataManager& userDataManager, ErrorMessageController& errorMessageController)
    : gameController(&gameController), gameDataManager(&gameDataManager), userDataManager(&userDataManager),
      errorMessageController(&errorMessageController) {}

void TowerManager::Init() {
    SharedContext::Add(this);
    // The check for existing subscriptions lets Init run twice without a user event reaching its
    // handler twice.
    if (subscriptions.IsEmpty() && userDataManager) {
        subscriptions.Add(userDataManager->EventUserSignedIn, this, &TowerManager::OnUserSignedIn);
        subscriptions.Add(userDataManager->EventUserCleared, this, &TowerManager::OnUserCleared);
    }
    isDisposed = false;
}

void TowerManager::Dispose() {
    // Requests are cancelled first, while the members their handlers use are still set; the
    // pointers are dropped after that.
    for (RequestSlot* slot : {&towerGetBackendRequest, &towerStartBackendRequest, &towerEndBackendRequest,
                              &towerClaimAvailableRewardBackendRequest})
        slot->Cancel();
    SharedContext::Remove(this);
    subscriptions.Clear();
    // The four reply handlers test this flag before anything else, so a reply that still arrives
    // touches none of the pointers cleared below.
    isDisposed = true;
    gameController = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
}

void TowerManager::OnUserSignedIn() {
    // The only place the id is set; a request sent before a sign-in carries an empty one.
    playerId = userDataManager->GetUserID();
}

void TowerManager::OnUserCleared(bool isAccountChanged) {
    // The skip choice is deleted on an account change and survives a clear of the same account.
    // Once deleted, GetIsSkipSquad falls back to false.
    if (isAccountChanged)
        Service<Preferences>().DeleteKey(IS_SKIP_SQUAD);
}

void TowerManager::Get() {
    towerGetBackendRequest.Send<TowerGetBackendRequest>(playerId, Bind(this, &TowerManager::OnTowerGetResponsed));
}

void TowerManager::Start(TowerStartModel start) {
    towerStartBackendRequest.Send<TowerStartBackendRequest>(playerId, std::move(start),
                                                            Bind(this, &TowerManager::OnTowerStartResponsed));
}

void TowerManager::End(TowerResultModel result) {
    towerEndBackendRequest.Send<TowerEndBackendRequest>(playerId, std::move(result),
                                                        Bind(this, &TowerManager::OnTowerEndResponsed));
}

void TowerManager::ClaimAvailableReward(const std::string& campaignId) {
    towerClaimAvailableRewardBackendRequest.Send<TowerClaimAvailableRewardBackendRequest>(
        playerId, campaignId, Bind(this, &TowerManager::OnTowerClaimAvailableRewardResponsed));
}

// Gives null when the manager is disposed, when the player data fails its check, or when that data
// holds no tower. All three log the same error, and callers must test the result.
Shared<TowerModel> TowerManager::GetPlayerTowerModel() const {
    const Shared<TowerModel> tower = userDataManager && userDataManager->VerifyPlayerData()
                                         ? userDataManager->UserData().GetPlayerTower().Tower()
                                         : nullptr;
    if (!tower)
        LOG.Error("GetPlayerTowerModel: cannot get player tower model cause of no data");
    return tower;
}

void TowerManager::SetIsSkipSquad(bool isSkip) {
    Preferences& preferences = Service<Preferences>();
    preferences.SetInt(IS_SKIP_SQUAD, isSkip ? 1 : 0);
    preferences.Save();
}

bool TowerManager::GetIsSkipSquad() const {
    // A missing key reads as 0, so the choice is off until set; a stored value other than 1 also
    // counts as off.
    return Service<Preferences>().GetInt(IS_SKIP_SQUAD, 0) == 1;
}

void TowerManager::ReportFailure(std::string_view what, const std::string& error, const char* errorCode) {
    LOG.Error("{}{}", what, error);
    if (errorMessageController)
        errorMessageController->ShowError(errorCode);
}

void TowerManager::OnTowerGetResponsed(const EventResponseModel<TowerGetResponseModel>& response) {
    if (isDisposed)
        return;
    // A reply marked successful but without data counts as a failure too, because the code below
    // dereferences Data. Listeners still get their event, with false and null, so whoever waits
    // for the answer can go on.
    if (!response.IsSuccess || !response.Data) {
        ReportFailure("OnTowerGetResponsed: tower get request has failed due to ", response.Error,
                      ErrorCodes::Tower::TOWER_GET_EXCEPTION);
        EventTowerGetCallback(false, nullptr);
        return;
    }
    // Comes before the event, so that listeners reading the player data in their callback see it
    // after this update.
    userDataManager->UserData().UpdatePlayerFromTowerGet(*response.Data);
    EventTowerGetCallback(true, response.Data);
}

void TowerManager::OnTowerStartResponsed(const EventResponseModel<TowerStartResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        ReportFailure("OnTowerStartResponsed: tower start request has failed due to ", response.Error,
                      ErrorCodes::Tower::TOWER_START_EXCEPTION);
        EventTowerStartCallback(false, nullptr);
        return;
    }
    // Unlike the other three replies, this one changes no player data; listeners take what they
    // need from it, as TowerModeHandler does with the session id.
    EventTowerStartCallback(true, response.Data);
}

void TowerManager::OnTowerEndResponsed(const EventResponseModel<TowerEndResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        ReportFailure("OnTowerEndResponsed: tower end request has failed due to ", response.Error,
                      ErrorCodes::Tower::TOWER_END_EXCEPTION);
        EventTowerEndCallback(false, nullptr);
        return;
    }
    userDataManager->UserData().UpdatePlayerFromTowerEnd(*response.Data);
    EventTowerEndCallback(true, response.Data);
}

void TowerManager::OnTowerClaimAvailableRewardResponsed(
    const EventResponseModel<TowerClaimAvailableRewardResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        ReportFailure("OnTowerClaimAvailableRewardResponsed: tower claim available reward request has failed due to ",
                      response.Error, ErrorCodes::Tower::TOWER_CLAIM_AVAILABLE_REWARD_EXCEPTION);
        EventTowerClaimAvailableRewardCallback(false, nullptr);
        return;
    }
    userDataManager->UserData().UpdatePlayerFromTowerClaimAvailableReward(*response.Data);
    EventTowerClaimAvailableRewardCallback(true, response.Data);
}

} // namespace pellinor
