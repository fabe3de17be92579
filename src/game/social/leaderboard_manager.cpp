/*
 * Fetches rows and ranks of the blitz and arena boards from the backend and answers through
 * events, or through a callback for the two asks that belong to one caller. A default list or
 * own-rank ask first tries the in-memory cache and only then sends a request; the reply is stored,
 * then announced. The caches hold one board and one rank per leaderboard type, and a time stamp on
 * each record decides whether it may still be served. Init has to run before use, as it makes the
 * subscriptions that keep the caches true to the account and the last arena match.
 */
#include "game/social/leaderboard_manager.h"

#include "game/app/region_manager.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/arena/arena_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG("LeaderboardManager| ");

} // namespace

// The clock is looked up once, here, so a TimeManager registered later is not picked up. While
// there is none, records get no stamp and the caches serve nothing. The arena and region managers
// may be null; nothing is subscribed until Init.
LeaderboardManager::LeaderboardManager(GameDataManager& gameDataManager, UserDataManager& userDataManager,
                                       ErrorMessageController& errorMessageController, ArenaManager* arenaManager,
                                       RegionManager* regionManager)
    : gameDataManager(&gameDataManager), userDataManager(&userDataManager), regionManager(regionManager),
      timeManager(SharedContext::Get<TimeManager>()), arenaManager(arenaManager),
      errorMessageController(&errorMessageController) {}

void LeaderboardManager::Init() {
    SharedContext::Add(this);
    DropCaches();
    // Without an arena manager the cached arena rank changes only through backend replies.
    if (arenaManager)
        subscriptions.Add(arenaManager->EventArenaEndCallback, this, &LeaderboardManager::OnArenaEndCallback);
    // Another account, or the same one after a restart, must not be served this one's boards and ranks.
    subscriptions.Add(userDataManager->EventUserCleared, this, &LeaderboardManager::OnUserCleared);
}

void LeaderboardManager::Dispose() {
    // Unsubscribing comes first, so that no arena or account event can refill the caches while
    // they are being torn down.
    subscriptions.Clear();
    DisposeRequests();
    DropCaches();
    SharedContext::Remove(this);
    // Reply handlers test this flag before they touch the caches or raise events.
    isDisposed = true;
}

// The flag is ignored because both kinds of clearing need the same treatment. Requests go before
// the caches, so that an answer meant for the previous session does not land in the emptied maps.
void LeaderboardManager::OnUserCleared(bool) {
    DisposeRequests();
    DropCaches();
}

// A new RequestSlot member has to be added to this list, or its request would outlive both a
// cleared user and disposal.
void LeaderboardManager::DisposeRequests() {
    for (RequestSlot* slot : {&listBossRaidLeaderboardBackendRequest, &getRankBossRaidLeaderboardBackendRequest,
                              &listArenaLeaderboardBackendRequest, &listDefaultArenaLeaderboardBackendRequest,
                              &listTopRankArenaLeaderboardBackendRequest, &getRankArenaLeaderboardBackendRequest,
                              &getOpponentRankArenaLeaderboardBackendRequest})
        slot->Cancel();
}

void LeaderboardManager::DropCaches() {
    leaderboardInfoDict.clear();
    rankInfoDict.clear();
}

// Board and rank go together because one score change can move both. Requests under way are not
// cancelled, so a default list or rank reply that comes in later fills the caches again.
void LeaderboardManager::DropCachedBoard(LeaderboardTypeEnum type) {
    leaderboardInfoDict.erase(type);
    rankInfoDict.erase(type);
}

// Three cases end as nullopt: no region manager, no server to choose, and an empty id. Callers
// therefore need one test and never send an empty server id.
std::optional<std::string> LeaderboardManager::TryGetServerId() const {
    std::optional<std::string> serverId =
        regionManager ? regionManager->TryGetSelectedOrDefaultServerId() : std::nullopt;
    if (!serverId || serverId->empty())
        return std::nullopt;
    return serverId;
}

// `caller` only labels the log line. The null result is passed on, and the public methods turn it
// into a failed answer or an empty range.
Shared<LeaderboardConfigData> LeaderboardManager::TryGetConfig(LeaderboardTypeEnum type,
                                                               std::string_view caller) const {
    const Shared<LeaderboardConfigData> config = gameDataManager->TryGetLeaderboardConfigData(type);
    if (!config)
        LOG.Error("{0}: game data doesn't contain config for leaderboard type {1}", caller, type.Value());
    return config;
}

// Uses the same event that a reply to the ask would have raised, with an empty list, so listeners
// handle an unsent request like a failed one. Other leaderboard types have no event and get only
// the log.
void LeaderboardManager::RaiseListFailed(LeaderboardTypeEnum type, bool isDefault) {
    if (type == LeaderboardTypeEnum::Blitz)
        (isDefault ? EventListDefaultBossRaidLeaderboardCallback : EventFetchBossRaidLeaderboardCallback)(false, {});
    else if (type == LeaderboardTypeEnum::Arena)
        (isDefault ? EventListDefaultArenaLeaderboardCallback : EventFetchArenaLeaderboardCallback)(false, {});
}

// An age equal to the limit already counts as expired: with 5 minutes, 299 seconds is fresh and
// 300 is not. A limit of 0 therefore expires a stamp at once. A missing stamp or clock also counts
// as expired, which leads to a new request rather than to old data.
bool LeaderboardManager::IsExpired(const std::optional<DateTime>& since, double minutes) const {
    return !since || !timeManager || (timeManager->CurrentServerTime() - *since).TotalSeconds() >= minutes * 60;
}

template <class T>
LeaderboardManager::LeaderboardInfo<T>* LeaderboardManager::FindLeaderboard(LeaderboardTypeEnum type) {
    // The pointer leads to the record inside the map, so writes through it change the cache. It
    // must not be used after the entry is replaced or erased. get_if gives null when the entry
    // holds the other row kind.
    AnyLeaderboardInfo* info = leaderboardInfoDict.TryGet(type);
    return info ? std::get_if<LeaderboardInfo<T>>(info) : nullptr;
}

template <class T>
LeaderboardManager::RankInfo<T>* LeaderboardManager::FindRankInfo(LeaderboardTypeEnum type) {
    AnyRankInfo* info = rankInfoDict.TryGet(type);
    return info ? std::get_if<RankInfo<T>>(info) : nullptr;
}

template <class T>
void LeaderboardManager::AddLeaderboard(LeaderboardTypeEnum type, LeaderboardInfo<T> info) {
    // Overwrites the whole record, stamp included, so a board for a new key starts without the old
    // one's age.
    leaderboardInfoDict[type] = std::move(info);
}

template <class T>
void LeaderboardManager::AddRankInfo(LeaderboardTypeEnum type, RankInfo<T> info) {
    rankInfoDict[type] = std::move(info);
}

bool LeaderboardManager::TryListCacheDefaultLeaderBoard(LeaderboardTypeEnum type, const BoardKey& key, double minutes) {
    // The type picks both the row kind and the event, and the two have to match what StoreBoard
    // wrote for that type; with another row kind the lookup would find nothing.
    if (type == LeaderboardTypeEnum::Blitz)
        return TryServeCachedBoard<BossRaidLeaderboardItemModel>(type, key, minutes,
                                                                 EventListDefaultBossRaidLeaderboardCallback);
    if (type == LeaderboardTypeEnum::Arena)
        return TryServeCachedBoard<ArenaLeaderboardItemModel>(type, key, minutes,
                                                              EventListDefaultArenaLeaderboardCallback);
    LOG.Error("{0} : not support leaderboard type {1}", "TryListCacheDefaultLeaderBoard", type.Value());
    return false;
}

template <class T>
bool LeaderboardManager::TryServeCachedBoard(LeaderboardTypeEnum type, const BoardKey& key, double minutes,
                                             Event<bool, const std::vector<Shared<T>>&>& event) {
    // There is one record per type, not one per key. Listing channel A, then B, then A again sends
    // three requests, because B's answer replaces A's record.
    LeaderboardInfo<T>* board = FindLeaderboard<T>(type);
    if (!board || !board->DefautBoardListingTime)
        return false;
    // A board of another server, season or channel is not this one.
    if (board->ServerId != key.ServerId || board->CampaignId != key.CampaignId || board->ChannelId != key.ChannelId)
        return false;
    if (IsExpired(board->DefautBoardListingTime, minutes)) {
        // Clearing the stamp is what allows a new lifetime, since StoreBoard sets it only when it
        // is empty. If the old stamp stayed, the next answer would count as expired too and every
        // later ask would go to the backend. The rows themselves stay readable through
        // TryGetLeaderboard.
        board->DefautBoardListingTime.reset();
        return false;
    }
    event(true, board->DefaultBoard);
    return true;
}

bool LeaderboardManager::TryInvokeGetCacheRankInfo(LeaderboardTypeEnum type) {
    if (type == LeaderboardTypeEnum::Blitz)
        return TryServeCachedRank<BossRaidRankInfoResponseModel>(type, EventGetRankBossRaidLeaderboardCallback);
    if (type == LeaderboardTypeEnum::Arena)
        return TryServeCachedRank<ArenaRankInfoResponseModel>(type, EventGetRankArenaLeaderboardCallback);
    LOG.Error("{0} : not support leaderboard type {1}", "TryInvokeGetCacheRankInfo", type.Value());
    return false;
}

template <class T>
bool LeaderboardManager::TryServeCachedRank(LeaderboardTypeEnum type, Event<bool, Shared<T>>& event) {
    // A rank record has no server, campaign or channel to compare, so its age alone decides.
    // Whatever else makes a rank invalid has to drop the record, as OnUserCleared and
    // DropCachedBoard do.
    RankInfo<T>* rank = FindRankInfo<T>(type);
    if (!rank || !rank->LatestGetRankTime)
        return false;
    // The rank's lifetime comes from the general game config, while a board's comes from its
    // leaderboard config. With no game config it is 0 minutes, so the rank is asked for anew each
    // time.
    const Shared<GameConfig> config = gameDataManager->GetGameConfig();
    if (IsExpired(rank->LatestGetRankTime, config ? config->RankCacheDuration : 0)) {
        rank->LatestGetRankTime.reset();
        return false;
    }
    event(true, rank->RankModel);
    return true;
}

// The lifetime runs from the first answer stored since the record was made or expired.
template <class T>
void LeaderboardManager::StoreBoard(LeaderboardTypeEnum type, const BoardKey& key, const std::vector<Shared<T>>& rows) {
    LeaderboardInfo<T>* board = FindLeaderboard<T>(type);
    if (!board || board->ServerId != key.ServerId || board->CampaignId != key.CampaignId ||
        board->ChannelId != key.ChannelId) {
        // The new record has no stamp yet, so the check at the end of this method gives it one.
        AddLeaderboard(type, LeaderboardInfo<T>{
                                 .ServerId = key.ServerId, .CampaignId = key.CampaignId, .ChannelId = key.ChannelId});
        // Looked up again because the earlier pointer was null or led to the record that has just
        // been overwritten.
        board = FindLeaderboard<T>(type);
    }
    // Rows are replaced even while the stamp is still set. With a 5-minute lifetime, a first
    // answer at 10:00 and another at 10:02 leave the newer rows in place, but they expire at
    // 10:05.
    board->DefaultBoard = rows;
    if (!board->DefautBoardListingTime && timeManager)
        board->DefautBoardListingTime = timeManager->CurrentServerTime();
}

template <class T>
void LeaderboardManager::StoreRank(LeaderboardTypeEnum type, Shared<T> model) {
    // Serves both the rank replies and the end of an arena match, so the record may be created by
    // either.
    RankInfo<T>* rank = FindRankInfo<T>(type);
    if (!rank) {
        AddRankInfo(type, RankInfo<T>{});
        rank = FindRankInfo<T>(type);
    }
    rank->RankModel = std::move(model);
    // A rank stored over a stamped one inherits its age. If the backend answered at 10:00 and an
    // arena match ends at 10:04, a 5-minute lifetime still ends at 10:05, and the full rank
    // information is then read again.
    if (!rank->LatestGetRankTime && timeManager)
        rank->LatestGetRankTime = timeManager->CurrentServerTime();
}

// ---- Windows

std::optional<LeaderboardRange> LeaderboardManager::TryGetFetchingLeaderboardRange(int rank,
                                                                                   LeaderboardTypeEnum type) const {
    const Shared<LeaderboardConfigData> config = TryGetConfig(type, "TryGetFetchingLeaderboardRange");
    if (!config)
        return std::nullopt;
    // Ranks count from 1 and indices from 0, hence the extra -1. With a range of 20, rank 50 gives
    // 39 to 59, with the player at index 49 in the middle. Rank 3 would start at -8, so start
    // becomes 0 and the first term of the end keeps the window at its full size, 0 to 19.
    const int range = config->DefaultFetchingRange;
    const int half = range / 2;
    const int start = std::max(MIN_LEADERBOARD_ITEM_INDEX, rank - half - 1);
    return LeaderboardRange{start, std::max(start + range - 1, rank + half - 1)};
}

std::optional<LeaderboardRange> LeaderboardManager::TryGetFetchingLeaderboardRange(int floorRank, int ceilingRank,
                                                                                   LeaderboardTypeEnum type,
                                                                                   bool isFetchingUp) const {
    const Shared<LeaderboardConfigData> config = TryGetConfig(type, "TryGetFetchingLeaderboardRange");
    if (!config)
        return std::nullopt;
    // The window moves by `forward` in the scroll direction and gives up `backward` rows on the
    // side left behind. With ranks 41 to 60 shown, forward 20 and backward 5, scrolling up asks
    // for indices 20 to 54 and scrolling down for 45 to 79. The overlap with the rows on show is
    // intended by both formulas.
    const int forward = config->ForwardFetchingRange, backward = config->BackwardFetchingRange;
    int start = isFetchingUp ? floorRank - forward - 1 : floorRank + backward - 1;
    int end = isFetchingUp ? ceilingRank - backward - 1 : ceilingRank + forward - 1;
    start = std::max(MIN_LEADERBOARD_ITEM_INDEX, start);
    // Near the top the end can fall below the start: ranks 1 to 5 scrolled up with backward 10
    // give an end of -6. Raising it to the start leaves a valid window of one row.
    end = std::max(start, end);
    return LeaderboardRange{start, end};
}

// ---- Boards

void LeaderboardManager::ListDefaultLeaderBoard(const std::string& campaignId, LeaderboardTypeEnum type,
                                                const std::string& channelId) {
    const std::optional<std::string> serverId = TryGetServerId();
    if (!serverId)
        LOG.Error("ListDefaultLeaderBoard: Unable to get selected server Id.");
    // The config stays null when there is no server, so the single check below covers both
    // failures.
    const Shared<LeaderboardConfigData> config = serverId ? TryGetConfig(type, "ListDefaultLeaderBoard") : nullptr;
    // A call that sends nothing still answers, so that the screen's running flag is cleared.
    if (!config)
        return RaiseListFailed(type, true);
    // Both ends are included, so a default range of 50 asks for 0 to 49.
    const LeaderboardRange range{MIN_LEADERBOARD_ITEM_INDEX, config->DefaultFetchingRange - 1};
    // A blitz key always has an empty channel. If a caller's channel got into it, equal blitz
    // boards would compare as different and miss the cache.
    const BoardKey key{*serverId, campaignId, type == LeaderboardTypeEnum::Arena ? channelId : std::string()};
    // On a hit the default-board event has already been raised inside this call, so nothing is
    // left to do.
    if (TryListCacheDefaultLeaderBoard(type, key, config->CacheDuration))
        return;
    if (type == LeaderboardTypeEnum::Blitz) {
        SendBlitzList(key, range, true);
    } else if (type == LeaderboardTypeEnum::Arena) {
        SendArenaList(key, range, true);
    } else {
        LOG.Error("{0} : not support leaderboard type {1}", "ListDefaultLeaderBoard", type.Value());
    }
}

void LeaderboardManager::ListLeaderBoard(const std::string& campaignId, LeaderboardTypeEnum type, int start, int end,
                                         const std::string& channelId, bool isOverrideDefaultFetchingRangeConfig) {
    const std::optional<std::string> serverId = TryGetServerId();
    if (!serverId)
        LOG.Error("ListLeaderBoard: Unable to get selected server Id.");
    const Shared<LeaderboardConfigData> config = serverId ? TryGetConfig(type, "ListLeaderBoard") : nullptr;
    if (!config)
        return RaiseListFailed(type, false);
    // Unless the caller overrides it, the window reaches at least to the end of the default one.
    // With a default range of 50, a request for 0 to 9 becomes 0 to 49, while 100 to 119 stays as
    // it is.
    if (!isOverrideDefaultFetchingRangeConfig)
        end = std::max(end, config->DefaultFetchingRange - 1);
    // Only the start is clamped. These windows neither read nor fill the cache, since they can
    // begin anywhere on the board.
    const LeaderboardRange range{std::max(start, MIN_LEADERBOARD_ITEM_INDEX), end};
    if (type == LeaderboardTypeEnum::Blitz)
        SendBlitzList({*serverId, campaignId, {}}, range, false);
    else if (type == LeaderboardTypeEnum::Arena)
        SendArenaList({*serverId, campaignId, channelId}, range, false);
    else
        LOG.Error("{0} : not support leaderboard type {1}", "ListLeaderBoard", type.Value());
}

void LeaderboardManager::ListTopRankArenaLeaderboard(const std::string& campaignId, const std::string& channelId,
                                                     int start, int end, ArenaListCallback callback) {
    const std::optional<std::string> serverId = TryGetServerId();
    if (!serverId)
        LOG.Error("ListTopRankArenaLeaderboard: Unable to get selected server Id.");
    // The config's values are not used for the range; its presence alone is required, and the
    // caller's `end` goes out unchanged.
    if (!serverId || !TryGetConfig(LeaderboardTypeEnum::Arena, "ListTopRankArenaLeaderboard"))
        return callback(false, {});
    // The callback is captured by value because the reply arrives after this call has returned.
    listTopRankArenaLeaderboardBackendRequest.Replace<ListRangeByServerArenaLeaderboardBackendRequest>(
        *serverId, campaignId, channelId, std::max(start, MIN_LEADERBOARD_ITEM_INDEX), end,
        Bind(this, [this, callback](const EventResponseModel<ArenaLeaderboardItemList>& response) {
            if (isDisposed)
                return;
            if (response.IsSuccess && response.Data)
                return callback(true, *response.Data);
            LOG.Error("ListTopRankArenaLeaderboard: list arena leaderboard request has failed due to {}",
                      response.Error);
            // The message is shown only when IsNetworkSuccess is set; other failures are logged
            // and reported to the caller.
            if (response.IsNetworkSuccess)
                errorMessageController->ShowError(ErrorCodes::Leaderboard::LIST_RANGE_ARENA_LEADER_BOARD_EXCEPTION);
            callback(false, {});
        }));
}

void LeaderboardManager::SendBlitzList(const BoardKey& key, LeaderboardRange range, bool isDefault) {
    // The default board and the other windows of the blitz share one slot.
    listBossRaidLeaderboardBackendRequest.Send<ListRangeByServerBossRaidLeaderboardBackendRequest>(
        key.ServerId, key.CampaignId, range.Start, range.End,
        Bind(this, [this, key, isDefault](const EventResponseModel<BossRaidLeaderboardItemList>& response) {
            // Key and flag travel with the request, so the reply is filed under the board that was
            // asked for, even if the selected server has changed since.
            OnListBossRaidResponsed(key, isDefault, response);
        }));
}

void LeaderboardManager::SendArenaList(const BoardKey& key, LeaderboardRange range, bool isDefault) {
    // Separate slots keep a default list and a scrolled window of the arena from competing for the
    // same request.
    RequestSlot& slot = isDefault ? listDefaultArenaLeaderboardBackendRequest : listArenaLeaderboardBackendRequest;
    slot.Send<ListRangeByServerArenaLeaderboardBackendRequest>(
        key.ServerId, key.CampaignId, key.ChannelId, range.Start, range.End,
        Bind(this, [this, key, isDefault](const EventResponseModel<ArenaLeaderboardItemList>& response) {
            OnListArenaRespond(key, isDefault, response);
        }));
}

void LeaderboardManager::OnListBossRaidResponsed(BoardKey key, bool isDefault,
                                                 const EventResponseModel<BossRaidLeaderboardItemList>& response) {
    if (isDisposed)
        return;
    // Chosen once, so that success and failure reach the same listeners.
    auto& event = isDefault ? EventListDefaultBossRaidLeaderboardCallback : EventFetchBossRaidLeaderboardCallback;
    if (response.IsSuccess && response.Data) {
        // Stored before the event, so a listener that calls TryGetLeaderboard already finds the
        // new rows. Other windows are not stored, as they would overwrite the first one.
        if (isDefault)
            StoreBoard(LeaderboardTypeEnum::Blitz, key, *response.Data);
        event(true, *response.Data);
        return;
    }
    if (response.IsNetworkSuccess) {
        LOG.Error("OnListBossRaidResponsed:list boss raid leaderboard request has failed due to {}", response.Error);
        errorMessageController->ShowError(ErrorCodes::Leaderboard::LIST_RANGE_BOSS_RAID_LEADER_BOARD_EXCEPTION);
    } else {
        LOG.Error("OnListBossRaidResponsed: list boss raid leaderboard request has failed due to {}", response.Error);
    }
    // Reached by both kinds of failure, including a successful reply without data.
    event(false, {});
}

void LeaderboardManager::OnListArenaRespond(BoardKey key, bool isDefault,
                                            const EventResponseModel<ArenaLeaderboardItemList>& response) {
    if (isDisposed)
        return;
    auto& event = isDefault ? EventListDefaultArenaLeaderboardCallback : EventFetchArenaLeaderboardCallback;
    if (response.IsSuccess && response.Data) {
        // Files the rows under the channel that was asked for, as the arena key includes it.
        if (isDefault)
            StoreBoard(LeaderboardTypeEnum::Arena, key, *response.Data);
        event(true, *response.Data);
        return;
    }
    if (response.IsNetworkSuccess) {
        LOG.Error("OnListArenaRespond:list arena leaderboard request has failed due to {}", response.Error);
        errorMessageController->ShowError(ErrorCodes::Leaderboard::LIST_RANGE_ARENA_LEADER_BOARD_EXCEPTION);
    } else {
        LOG.Error("OnListArenaRespond: list arena leaderboard request has failed due to {}", response.Error);
    }
    event(false, {});
}

// ---- Ranks

void LeaderboardManager::GetRankBossRaidLeaderboardBackendRequest() {
    GetRank(LeaderboardTypeEnum::Blitz);
}

void LeaderboardManager::GetRankArenaLeaderboardBackendRequest() {
    GetRank(LeaderboardTypeEnum::Arena);
}

void LeaderboardManager::GetRank(LeaderboardTypeEnum type) {
    // An answer from the cache raises the same event as a reply. Unlike the lists, a rank ask
    // needs neither a server id nor a leaderboard config here, only the user id.
    if (TryInvokeGetCacheRankInfo(type))
        return;
    if (type == LeaderboardTypeEnum::Blitz)
        getRankBossRaidLeaderboardBackendRequest.Send<GetRankInfoByServerBossRaidLeadboardBackendRequest>(
            userDataManager->GetUserID(), Bind(this, &LeaderboardManager::OnGetRankBossRaidResponsed));
    else if (type == LeaderboardTypeEnum::Arena)
        getRankArenaLeaderboardBackendRequest.Send<GetRankInfoByServerArenaLeaderboardBackendRequest>(
            userDataManager->GetUserID(), Bind(this, &LeaderboardManager::OnGetRankArenaRespond));
}

void LeaderboardManager::OnGetRankBossRaidResponsed(const EventResponseModel<BossRaidRankInfoResponseModel>& response) {
    if (isDisposed)
        return;
    if (response.IsSuccess && response.Data) {
        // The cache and the listeners share one model object, so a listener that changed it would
        // change what later asks are served.
        StoreRank(LeaderboardTypeEnum::Blitz, response.Data);
        EventGetRankBossRaidLeaderboardCallback(true, response.Data);
        return;
    }
    if (response.IsNetworkSuccess) {
        LOG.Error("OnGetRankBossRaidResponsed:get rank from boss raid leaderboard request has failed due to {}",
                  response.Error);
        errorMessageController->ShowError(ErrorCodes::Leaderboard::GET_RANK_BOSS_RAID_LEADER_BOARD_EXCEPTION);
    } else {
        LOG.Error("OnGetRankBossRaidResponsed: get rank from boss raid leaderboard request has failed due to {}",
                  response.Error);
    }
    EventGetRankBossRaidLeaderboardCallback(false, nullptr);
}

void LeaderboardManager::OnGetRankArenaRespond(const EventResponseModel<ArenaRankInfoResponseModel>& response) {
    if (isDisposed)
        return;
    if (response.IsSuccess && response.Data) {
        StoreRank(LeaderboardTypeEnum::Arena, response.Data);
        // The player's own data gets the channel before the event is raised, so listeners can read
        // it there. An empty id leaves the previous channel alone. A rank served from the cache
        // skips this step.
        if (!response.Data->ChannelId.empty() && userDataManager->VerifyPlayerData())
            userDataManager->UserData().GetPlayerArena().SetChannelId(response.Data->ChannelId);
        EventGetRankArenaLeaderboardCallback(true, response.Data);
        return;
    }
    if (response.IsNetworkSuccess) {
        LOG.Error("OnGetRankArenaRespond:get rank from arena leaderboard request has failed due to {}", response.Error);
        errorMessageController->ShowError(ErrorCodes::Leaderboard::GET_RANK_ARENA_LEADER_BOARD_EXCEPTION);
    } else {
        LOG.Error("OnGetRankArenaRespond: get rank from arena leaderboard request has failed due to {}",
                  response.Error);
    }
    EventGetRankArenaLeaderboardCallback(false, nullptr);
}

void LeaderboardManager::OnArenaEndCallback(bool isSuccess, Shared<ArenaEndResponseModel> reply) {
    // A failed or empty end leaves the cached rank as it was.
    if (!isSuccess || !reply)
        return;
    // Only the rank is known here, so the model's other fields keep their defaults, and they
    // replace those of the earlier reply. No event is raised; the next rank ask serves this model
    // while the stamp is fresh.
    const Shared<ArenaRankInfoResponseModel> rank = MakeShared<ArenaRankInfoResponseModel>();
    rank->Rank = reply->NewPlayerRank;
    StoreRank(LeaderboardTypeEnum::Arena, rank);
}

void LeaderboardManager::GetOpponentRankArenaLeaderboardBackendRequest(const std::string& opponentCode,
                                                                       OpponentRankCallback callback) {
    // A caller that waits for its answer always gets one.
    if (opponentCode.empty()) {
        LOG.Error("GetOpponentRankArenaLeaderboardBackendRequest: opponentCode can't be null or empty.");
        callback(false, nullptr);
        return;
    }
    // A second ask is refused instead of replacing the first, so the first caller still receives
    // its own opponent's rank.
    if (getOpponentRankArenaLeaderboardBackendRequest.IsRequesting()) {
        LOG.Error("GetOpponentRankArenaLeaderboardBackendRequest: There is an ongoing request, requesting with new "
                  "opponentCode should not happen.");
        callback(false, nullptr);
        return;
    }
    // The handler can run after the manager is disposed, so it holds a Ref and tests it before use
    // instead of relying on `this`. The callback is its own copy and needs nothing from the
    // manager.
    getOpponentRankArenaLeaderboardBackendRequest.Send<GetOpponentRankInfoByServerArenaLeaderboardBackendRequest>(
        userDataManager->GetUserID(), opponentCode,
        Unguarded([manager = Ref<LeaderboardManager>(this),
                   callback](const EventResponseModel<ArenaRankInfoResponseModel>& response) {
            const bool isSuccess = response.IsSuccess && response.Data;
            if (!isSuccess && manager && !manager->isDisposed) {
                if (response.IsNetworkSuccess)
                    LOG.Error("OnGetArenaOpponentRespond:get opponent rank from arena leaderboard request has failed "
                              "due to {}",
                              response.Error);
                else
                    LOG.Error("OnGetArenaOpponentRespond: get opponent rank from arena leaderboard request has failed "
                              "due to {}",
                              response.Error);
                // Shown for both kinds of failure, whereas the list and own-rank replies show a
                // message only when IsNetworkSuccess is set.
                manager->errorMessageController->ShowError(
                    ErrorCodes::Leaderboard::GET_RANK_ARENA_LEADER_BOARD_EXCEPTION);
            }
            // Passed on after disposal too: the caller waits for it.
            callback(isSuccess, isSuccess ? response.Data : nullptr);
        }));
}

} // namespace pellinor
