/*
 * Turns a history search into one backend request and hands the answer to the callback that came
 * with it. Init lends the collaborators and Dispose drops them, so each use tests for null first.
 * A search passes the argument checks and the in-flight check before it takes the single request
 * slot, and its callback travels inside the bound response handler, not in a field.
 */
#include "game/modes/arena/arena_match_history_manager.h"

#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/arena_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/modes/arena/arena_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("ArenaMatchHistoryManager| ").On(LogChannel::All);

} // namespace

// Clearing the flag lets the same object serve again after a Dispose.
void ArenaMatchHistoryManager::Init(GameDataManager* gameData, UserDataManager* userData,
                                    ErrorMessageController* errors, ArenaManager* arena) {
    gameDataManager = gameData;
    userDataManager = userData;
    errorMessageController = errors;
    arenaManager = arena;
    isDisposed = false;
}

// The request is cancelled before the pointers are dropped, while the object is still whole.
void ArenaMatchHistoryManager::Dispose() {
    arenaSearchMatchHistoryBackendRequest.Cancel();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
    arenaManager = nullptr;
    isDisposed = true;
}

void ArenaMatchHistoryManager::SearchArenaMatchHistory(ArenaHistoryTypeEnum historyType, int pageNumber,
                                                       SearchCallback callback, std::optional<int> howManyPerPage) {
    // A size given by the caller wins, even 0 or a negative one; otherwise the configuration
    // decides. With neither the result is 0, which the next check refuses.
    const int howMany = howManyPerPage.value_or(gameDataManager && gameDataManager->GetGameConfig()
                                                    ? gameDataManager->GetGameConfig()->ArenaMatchHistoryAmount
                                                    : 0);
    if (pageNumber < 1 || howMany < 1) {
        LOG.Error("SearchArenaMatchHistory: pageNumber and howManyPerPage can't be zero or lower.");
        // The history screen waits for one answer per search.
        callback(false, nullptr);
        return;
    }
    // The slot holds one request, so a second search is turned away and the first keeps its own
    // callback.
    if (arenaSearchMatchHistoryBackendRequest.IsRequesting()) {
        callback(false, nullptr);
        return;
    }
    // The user code is read only once the player data has been verified; until then it is empty.
    const std::string playerCode =
        userDataManager && userDataManager->VerifyPlayerData() ? userDataManager->GetUserCode() : std::string();
    const Shared<ArenaCampaignData> campaign = arenaManager ? arenaManager->GetCurrentArenaCampaign() : nullptr;
    // The two codes after the campaign id are the attacker and defender filters, and an empty one
    // leaves that side open. For a player with code P1, Attack sends P1 and empty, Defend sends
    // empty and P1, and All sends P1 twice.
    arenaSearchMatchHistoryBackendRequest.Send<ArenaSearchMatchHistoryBackendRequest>(
        campaign ? campaign->Id : std::string(),
        historyType == ArenaHistoryTypeEnum::Defend ? std::string() : playerCode,
        historyType == ArenaHistoryTypeEnum::Attack ? std::string() : playerCode, pageNumber, howMany,
        Bind(this, [this, callback](const EventResponseModel<PagingModel<ArenaMatchHistoryModel>>& response) {
            OnSearchMatchHistoryRespond(response, callback);
        }));
}

void ArenaMatchHistoryManager::OnSearchMatchHistoryRespond(
    const EventResponseModel<PagingModel<ArenaMatchHistoryModel>>& response, const SearchCallback& callback) {
    // After disposal the logging and the error message are skipped, but the callback below still
    // runs.
    if (!isDisposed) {
        if (!response.IsNetworkSuccess)
            LOG.Error("OnSearchMatchHistoryRespond : Search arena match history has failed due to network error");
        else if (!response.IsSuccess)
            LOG.Error("OnSearchMatchHistoryRespond : Search arena match history has failed due to {}.", response.Error);
        if ((!response.IsNetworkSuccess || !response.IsSuccess) && errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Arena::ARENA_SEARCH_MATCH_HISTORY_EXCEPTION);
    }
    callback(response.IsNetworkSuccess, response.Data);
}

} // namespace pellinor
