/*
 * Sends the blitz requests and turns their replies into events. A public call puts its request in
 * a slot or in the claim group, and the bound response handler ignores the reply after disposal,
 * reports an error or missing data as a failure, and passes good data on. Session and claim
 * replies are written to the player data before their event goes out. Start, update and cancel
 * replies also need the current blitz mode handler, which receives the session id. The queries
 * read player and game data afresh on each call and change nothing.
 */
#include "game/modes/blitz/blitz_manager.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/blitz_requests.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/social/leaderboard_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("BlitzManager- ").On(LogChannel::All);

// A campaign that lacks either date counts as not running; both are tested before they are
// dereferenced.
bool IsRunning(const BaseCampaignData& campaign) {
    return campaign.StartDate && campaign.EndDate && DateTimeHelper::IsActive(*campaign.StartDate, *campaign.EndDate);
}

} // namespace

BlitzManager::BlitzManager(GameController& gameController, GameDataManager& gameDataManager,
                           UserDataManager& userDataManager, ErrorMessageController& errorMessageController)
    : gameController(&gameController), gameDataManager(&gameDataManager), userDataManager(&userDataManager),
      errorMessageController(&errorMessageController) {}

// Registers the manager in SharedContext, where the blitz mode handler looks it up in its own
// Init, so this has to run first. Calling it again adds no second sign-in subscription, because
// the list is no longer empty.
void BlitzManager::Init() {
    SharedContext::Add(this);
    if (subscriptions.IsEmpty() && userDataManager)
        subscriptions.Add(userDataManager->EventUserSignedIn, this, &BlitzManager::OnUserSignedIn);
    isDisposed = false;
}

// Requests are cancelled before the pointers are cleared. The isDisposed flag covers a reply that
// still gets through: each response handler tests it first and returns before it would use
// userDataManager, which is null by then.
void BlitzManager::Dispose() {
    for (RequestSlot* slot : {&blitzStartBackendRequest, &blitzUpdateBackendRequest, &blitzCancelBackendRequest,
                              &blitzGetLeaderboardRecordBackendRequest})
        slot->Cancel();
    claimRequests.Cancel();
    SharedContext::Remove(this);
    subscriptions.Clear();
    isDisposed = true;
    blitzModeHandler = nullptr;
    gameController = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
}

void BlitzManager::OnUserSignedIn() {
    // Start, Update and Cancel send this stored id, so they depend on a sign-in that happens after
    // Init; the claims ask GetPlayerId instead.
    playerId = userDataManager->GetUserID();
}

void BlitzManager::Start(BlitzStartModel start) {
    // The answer comes back through the bound handler, so a caller learns the outcome from
    // EventBlitzStartCallback and not from this call.
    blitzStartBackendRequest.Send<BlitzStartBackendRequest>(playerId, std::move(start),
                                                            Bind(this, &BlitzManager::OnBlitzStartResponsed));
}

void BlitzManager::Update(BlitzUpdateModel update) {
    blitzUpdateBackendRequest.Send<BlitzUpdateBackendRequest>(playerId, std::move(update),
                                                              Bind(this, &BlitzManager::OnBlitzUpdateResponsed));
}

void BlitzManager::Cancel() {
    blitzCancelBackendRequest.Send<BlitzCancelBackendRequest>(playerId,
                                                              Bind(this, &BlitzManager::OnBlitzCancelResponsed));
}

void BlitzManager::GetPlayerLeaderboardRecord(const std::string& playerCode) {
    // The code names the player whose record is wanted, so playerId plays no part here.
    blitzGetLeaderboardRecordBackendRequest.Send<BlitzGetLeaderboardRecordBackendRequest>(
        playerCode, Bind(this, &BlitzManager::OnGetLeaderboardRecordResponse));
}

void BlitzManager::ClaimAccumulateScoreReward(const std::string& campaignId, const std::string& rewardId) {
    // This and ClaimAll share one response handler, so the event itself does not tell a listener
    // which of the two was sent.
    claimRequests.Send(MakeShared<BlitzClaimAccumulateRewardsBackendRequest>(
        GetPlayerId(), campaignId, rewardId, Bind(this, &BlitzManager::OnClaimRewardResponse)));
}

void BlitzManager::ClaimAll(const std::string& campaignId) {
    claimRequests.Send(MakeShared<BlitzClaimAllAccumulateRewardsBackendRequest>(
        GetPlayerId(), campaignId, Bind(this, &BlitzManager::OnClaimRewardResponse)));
}

// The season reply is a type of its own and enters the player data through a different update,
// hence the separate response handler; the events raised are the same as for the other claims.
void BlitzManager::ClaimSeasonReward(const std::string& campaignId) {
    claimRequests.Send(MakeShared<BlitzClaimSeasonRewardBackendRequest>(
        GetPlayerId(), campaignId, Bind(this, &BlitzManager::OnClaimSeasonRewardResponse)));
}

// A missing controller, a missing mode manager and a handler of another mode all give null. The
// lookup is repeated for each start, update and cancel reply, so a handler replaced since the
// request was sent is not used. The method name only goes into the log, to show which reply found
// no handler.
Ref<BlitzModeHandler> BlitzManager::FindBlitzModeHandler(std::string_view method) const {
    const Ref<BlitzModeHandler> handler =
        gameController && gameController->GetGameModeManager()
            ? gameController->GetGameModeManager()->GameModeHandler().As<BlitzModeHandler>()
            : nullptr;
    if (!handler)
        LOG.Error("{}: blitz mode handler is missing", method);
    return handler;
}

void BlitzManager::OnBlitzStartResponsed(const EventResponseModel<BlitzStartResponseModel>& response) {
    if (isDisposed)
        return;
    // A reply marked as successful but without data is treated as a failure, since the code below
    // dereferences it.
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnBlitzStartResponsed: blitz start request has failed due to {}", response.Error);
        if (errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Blitz::BLITZ_START_EXCEPTION);
        // The mode handler waits for this event to answer its own start callback, so a failure has
        // to be passed on as well.
        EventBlitzStartCallback(false, nullptr);
        return;
    }
    blitzModeHandler = FindBlitzModeHandler("OnBlitzStartResponsed");
    if (!blitzModeHandler)
        return;
    const BlitzStartResponseModel& reply = *response.Data;
    // The session id is set before the event goes out, because the mode handler sends it with its
    // next update and refuses to cancel without one. A reply with no StartSession sets an empty
    // id.
    blitzModeHandler->UpdateSessionId(reply.StartSession ? reply.StartSession->SessionId : std::string());
    userDataManager->UserData().UpdatePlayerFromBlitzStart(reply.BlitzModel);
    EventBlitzStartCallback(true, reply.BlitzModel);
}

void BlitzManager::OnBlitzUpdateResponsed(const EventResponseModel<BlitzUpdateResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnBlitzUpdateResponsed: blitz update request has failed due to {}", response.Error);
        if (errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Blitz::BLITZ_UPDATE_EXCEPTION);
        EventBlitzUpdateCallback(false, nullptr);
        return;
    }
    // A reported room has moved the player's season score and rank: the cached standing is out of date.
    if (const Ref<LeaderboardManager> boards = SharedContext::Get<LeaderboardManager>())
        boards->DropCachedBoard(LeaderboardTypeEnum::Blitz);
    blitzModeHandler = FindBlitzModeHandler("OnBlitzUpdateResponsed");
    if (!blitzModeHandler)
        return;
    const BlitzUpdateResponseModel& reply = *response.Data;
    // Each update hands out the session of the next room; the last room's has none.
    blitzModeHandler->UpdateSessionId(reply.StartSession ? reply.StartSession->SessionId : std::string());
    userDataManager->UserData().UpdatePlayerFromBlitzUpdate(reply);
    // The whole reply goes out, not just a blitz model, since the mode handler takes the score and
    // the rewards from it.
    EventBlitzUpdateCallback(true, response.Data);
}

void BlitzManager::OnBlitzCancelResponsed(const EventResponseModel<BlitzModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnBlitzCancelResponsed: blitz cancel request has failed due to {}", response.Error);
        if (errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Blitz::BLITZ_CANCEL_EXCEPTION);
        EventBlitzCancelCallback(false, nullptr);
        return;
    }
    blitzModeHandler = FindBlitzModeHandler("OnBlitzCancelResponsed");
    if (!blitzModeHandler)
        return;
    // An empty id closes the session on this side: CancelSelectedStage in the mode handler sends
    // nothing while its id is empty.
    blitzModeHandler->UpdateSessionId({});
    userDataManager->UserData().UpdatePlayerFromBlitzCancel(response.Data);
    EventBlitzCancelCallback(true, response.Data);
}

// Every claim ends in one event, so that the claiming screen always drops its loading circle.
void BlitzManager::OnClaimRewardResponse(const EventResponseModel<BlitzClaimRewardResponseModel>& response) {
    if (isDisposed)
        return;
    // Unlike the session replies, a failed claim is not shown through errorMessageController, so
    // any message has to come from a listener.
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnClaimRewardResponse: request has failed due to {}", response.Error);
        EventClaimRewardFailed();
        return;
    }
    // The player data is updated first, so that a listener redrawing on the event does not read
    // the state from before the claim.
    userDataManager->UserData().UpdatePlayerFromClaimBlitzReward(*response.Data);
    EventClaimRewardSuccess(response.Data->ClaimRewardResult);
}

void BlitzManager::OnClaimSeasonRewardResponse(
    const EventResponseModel<BlitzClaimSeasonRewardResponseModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnClaimSeasonRewardResponse: request has failed due to {}", response.Error);
        EventClaimRewardFailed();
        return;
    }
    userDataManager->UserData().UpdatePlayerFromClaimBlitzSeasonReward(*response.Data);
    EventClaimRewardSuccess(response.Data->ClaimRewardResult);
}

// The record is for whichever player code was asked for, so it is only passed on and the local
// player data stays as it is.
void BlitzManager::OnGetLeaderboardRecordResponse(const EventResponseModel<BlitzLeaderboardRecordModel>& response) {
    if (isDisposed)
        return;
    if (!response.IsSuccess || !response.Data) {
        LOG.Error("OnGetLeaderboardRecordResponse: request has failed due to {}", response.Error);
        EventBlitzGetLeaderboardRecordCallback(false, nullptr);
        return;
    }
    EventBlitzGetLeaderboardRecordCallback(true, response.Data);
}

// VerifyPlayerData is asked before the blitz data is touched. A null result is logged here, so the
// queries built on this method can return without logging it again.
Shared<BlitzModel> BlitzManager::GetPlayerBlitzModel() const {
    const Shared<BlitzModel> blitz = userDataManager && userDataManager->VerifyPlayerData()
                                         ? userDataManager->UserData().GetPlayerBlitz().Blitz()
                                         : nullptr;
    if (!blitz)
        LOG.Error("GetPlayerBlitzModel: cannot get player blitz model cause of no data");
    return blitz;
}

Shared<BlitzCampaignData> BlitzManager::GetCurrentBlitzCampaign() const {
    const Shared<BlitzModel> blitz = GetPlayerBlitzModel();
    // A player without an active campaign gives null with no further log; an id that the game data
    // does not know is logged below.
    if (!blitz || blitz->ActiveCampaignId.empty() || !gameDataManager)
        return nullptr;
    const Shared<BlitzCampaignData> campaign = gameDataManager->TryGetBlitzCampaign(blitz->ActiveCampaignId);
    if (!campaign)
        LOG.Error("GetCurrentBlitzCampaign: cannot get current blitz campaign due to no game data for campaign id {}",
                  blitz->ActiveCampaignId);
    return campaign;
}

Shared<BlitzCampaignData> BlitzManager::GetNextBlitzCampaign() const {
    const Shared<BlitzCampaignData> current = GetCurrentBlitzCampaign();
    if (!current)
        return nullptr;
    // No null test is needed for gameDataManager: a current campaign can only have come from it.
    const Shared<BlitzCampaignData> next = gameDataManager->TryGetNextBlitzCampaign(current->Id);
    if (!next)
        LOG.Error("GetNextBlitzCampaign: there is no blitz campaign after {}", current->Id);
    return next;
}

bool BlitzManager::IsCurrentCampaignActive() const {
    const Shared<BlitzCampaignData> current = GetCurrentBlitzCampaign();
    return current && IsRunning(*current);
}

// Looks through the whole game data, whatever the player's own record says. If ActiveCampaignId
// still names a season that has ended while another one is running, this returns true and
// IsCurrentCampaignActive returns false.
bool BlitzManager::HasActiveCampaign() const {
    if (!gameDataManager)
        return false;
    for (const Shared<BlitzCampaignData>& campaign : gameDataManager->GetBlitzCampaignData().Values())
        if (campaign && IsRunning(*campaign))
            return true;
    return false;
}

std::optional<std::vector<std::string>> BlitzManager::GetCurrentCampaignModifierIds() const {
    const Shared<BlitzCampaignData> current = GetCurrentBlitzCampaign();
    if (!current)
        return std::nullopt;
    return current->ModifierIds;
}

bool BlitzManager::HasStarted() const {
    const Shared<BlitzModel> blitz = GetPlayerBlitzModel();
    // This follows the player data, not the requests in flight: a start that has been sent but not
    // answered does not count yet.
    return blitz && blitz->StartedAt;
}

DifficultyEnum BlitzManager::GetPlayerHighestClearedDifficulty() const {
    const Shared<BlitzModel> blitz = GetPlayerBlitzModel();
    // Without player data the caller gets a value-initialised DifficultyEnum, not an error.
    return blitz ? blitz->HighestDifficultyCleared : DifficultyEnum();
}

std::string BlitzManager::GetPlayerId() const {
    // Reads the id at the time of the call, and gives an empty string while there is no verified
    // player data.
    return userDataManager && userDataManager->VerifyPlayerData() ? userDataManager->GetUserID() : std::string();
}

// True as soon as one reward is both reached and unclaimed. With a score of 500, a claimed reward
// at 300 is passed over, an unclaimed one at 500 counts because equality is enough, and one at 800
// is out of reach. Without a blitz model nothing counts as claimed.
bool BlitzLeaderboardNotificationHelper::HasNotification(int accumulatedScore) {
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (!data || !users)
        return false;
    const Shared<BlitzModel> blitz = users->UserData().GetPlayerBlitz().Blitz();
    for (const Shared<BlitzAccumulateRewardData>& reward : data->GetBlitzAccumulateRewardData().Values()) {
        const bool isClaimed =
            blitz && std::ranges::find(blitz->ClaimedRewardIds, reward->Id) != blitz->ClaimedRewardIds.end();
        if (reward->ScoreRequired <= accumulatedScore && !isClaimed)
            return true;
    }
    return false;
}

} // namespace pellinor
