#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/models/response_model.h"
#include "game/backend/request_slot.h"
#include "game/backend/requests/leaderboard_requests.h"

#include <variant>

namespace pellinor {

class ArenaManager;
class ErrorMessageController;
class GameDataManager;
class RegionManager;
class TimeManager;
class UserDataManager;
struct ArenaEndResponseModel;
struct LeaderboardConfigData;

/// A window of rows, as indices from 0, both ends included.
struct LeaderboardRange {
    int Start = 0;
    int End = 0;
    bool operator==(const LeaderboardRange&) const = default;
};

/// The one gateway to the blitz and arena leaderboards: reads windows of rows, keeps the first window of each board
/// and the player's own rank for a few minutes, works out the next window to ask for, and announces every answer.
class LeaderboardManager : public Object {
public:
    static constexpr int MIN_LEADERBOARD_ITEM_INDEX = 0;

    /// The first window of a board, kept with the server, campaign and channel that it belongs to.
    template <class T>
    struct LeaderboardInfo {
        std::optional<DateTime> DefautBoardListingTime;
        std::vector<Shared<T>> DefaultBoard;
        std::string ServerId, CampaignId, ChannelId;
    };
    template <class T>
    struct RankInfo {
        std::optional<DateTime> LatestGetRankTime;
        Shared<T> RankModel;
    };
    using OpponentRankCallback = Callback<bool, Shared<ArenaRankInfoResponseModel>>;
    using ArenaListCallback = Callback<bool, const ArenaLeaderboardItemList&>;

    // Each carries the success and the payload, empty on failure.
    Event<bool, const BossRaidLeaderboardItemList&> EventListDefaultBossRaidLeaderboardCallback;
    Event<bool, const BossRaidLeaderboardItemList&> EventFetchBossRaidLeaderboardCallback;
    Event<bool, Shared<BossRaidRankInfoResponseModel>> EventGetRankBossRaidLeaderboardCallback;
    Event<bool, const ArenaLeaderboardItemList&> EventListDefaultArenaLeaderboardCallback;
    Event<bool, const ArenaLeaderboardItemList&> EventFetchArenaLeaderboardCallback;
    Event<bool, Shared<ArenaRankInfoResponseModel>> EventGetRankArenaLeaderboardCallback;

    LeaderboardManager(GameDataManager& gameDataManager, UserDataManager& userDataManager,
                       ErrorMessageController& errorMessageController, ArenaManager* arenaManager,
                       RegionManager* regionManager);
    void Init();
    void Dispose();

    /// Indices 0 to the default range; served from the cache while it is fresh for the same board.
    void ListDefaultLeaderBoard(const std::string& campaignId, LeaderboardTypeEnum leaderboardType,
                                const std::string& channelId = {});
    void ListLeaderBoard(const std::string& campaignId, LeaderboardTypeEnum leaderboardType, int start, int end,
                         const std::string& channelId = {}, bool isOverrideDefaultFetchingRangeConfig = false);
    /// The arena's rows from `start` to `end` of a channel, asked on a slot of their own and answered to the
    /// caller alone: a board's scrolling neither holds the request back nor answers it. A second call withdraws the
    /// first. Always answers; a call that sends nothing answers (false, none) at once.
    void ListTopRankArenaLeaderboard(const std::string& campaignId, const std::string& channelId, int start, int end,
                                     ArenaListCallback callback);
    /// The window centred on a rank.
    [[nodiscard]] std::optional<LeaderboardRange> TryGetFetchingLeaderboardRange(int rank,
                                                                                 LeaderboardTypeEnum type) const;
    /// The next window when a list showing `floorRank` to `ceilingRank` is scrolled up (towards rank 1) or down.
    [[nodiscard]] std::optional<LeaderboardRange>
    TryGetFetchingLeaderboardRange(int floorRank, int ceilingRank, LeaderboardTypeEnum type, bool isFetchingUp) const;
    void GetRankBossRaidLeaderboardBackendRequest();
    void GetRankArenaLeaderboardBackendRequest();
    /// Forgets the type's cached first window and player rank, so that the next asks read them afresh: for when the
    /// player's own score has changed on the server.
    void DropCachedBoard(LeaderboardTypeEnum type);
    /// Always answers: a call that sends nothing answers (false, none) at once.
    void GetOpponentRankArenaLeaderboardBackendRequest(const std::string& opponentCode, OpponentRankCallback callback);

    /// Empty when the type has no board of this row kind.
    template <class T>
    [[nodiscard]] const LeaderboardInfo<T>* TryGetLeaderboard(LeaderboardTypeEnum type) const;
    template <class T>
    [[nodiscard]] const RankInfo<T>* TryGetRankInfo(LeaderboardTypeEnum type) const;

private:
    struct BoardKey {
        std::string ServerId, CampaignId, ChannelId;
    };
    using AnyLeaderboardInfo =
        std::variant<LeaderboardInfo<BossRaidLeaderboardItemModel>, LeaderboardInfo<ArenaLeaderboardItemModel>>;
    using AnyRankInfo = std::variant<RankInfo<BossRaidRankInfoResponseModel>, RankInfo<ArenaRankInfoResponseModel>>;

    void OnUserCleared(bool isAccountChanged);
    void DisposeRequests();
    void DropCaches();
    std::optional<std::string> TryGetServerId() const;
    Shared<LeaderboardConfigData> TryGetConfig(LeaderboardTypeEnum type, std::string_view caller) const;
    void RaiseListFailed(LeaderboardTypeEnum type, bool isDefault);
    bool IsExpired(const std::optional<DateTime>& since, double minutes) const;
    template <class T>
    LeaderboardInfo<T>* FindLeaderboard(LeaderboardTypeEnum type);
    template <class T>
    RankInfo<T>* FindRankInfo(LeaderboardTypeEnum type);
    template <class T>
    void AddLeaderboard(LeaderboardTypeEnum type, LeaderboardInfo<T> info);
    template <class T>
    void AddRankInfo(LeaderboardTypeEnum type, RankInfo<T> info);
    /// Raises the type's default-board event with the cached board while it is fresh for the same board.
    bool TryListCacheDefaultLeaderBoard(LeaderboardTypeEnum type, const BoardKey& key, double minutes);
    template <class T>
    bool TryServeCachedBoard(LeaderboardTypeEnum type, const BoardKey& key, double minutes,
                             Event<bool, const std::vector<Shared<T>>&>& event);
    /// Raises the type's rank event with the cached rank while it is fresh.
    bool TryInvokeGetCacheRankInfo(LeaderboardTypeEnum type);
    template <class T>
    bool TryServeCachedRank(LeaderboardTypeEnum type, Event<bool, Shared<T>>& event);
    void GetRank(LeaderboardTypeEnum type);
    template <class T>
    void StoreBoard(LeaderboardTypeEnum type, const BoardKey& key, const std::vector<Shared<T>>& rows);
    template <class T>
    void StoreRank(LeaderboardTypeEnum type, Shared<T> model);

    void SendBlitzList(const BoardKey& key, LeaderboardRange range, bool isDefault);
    void SendArenaList(const BoardKey& key, LeaderboardRange range, bool isDefault);
    void OnListBossRaidResponsed(BoardKey key, bool isDefault,
                                 const EventResponseModel<BossRaidLeaderboardItemList>& response);
    void OnListArenaRespond(BoardKey key, bool isDefault, const EventResponseModel<ArenaLeaderboardItemList>& response);
    void OnGetRankBossRaidResponsed(const EventResponseModel<BossRaidRankInfoResponseModel>& response);
    void OnGetRankArenaRespond(const EventResponseModel<ArenaRankInfoResponseModel>& response);
    void OnArenaEndCallback(bool isSuccess, Shared<ArenaEndResponseModel> reply);

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<RegionManager> regionManager;
    Ref<TimeManager> timeManager;
    Ref<ArenaManager> arenaManager;
    Ref<ErrorMessageController> errorMessageController;
    RequestSlot listBossRaidLeaderboardBackendRequest;
    RequestSlot getRankBossRaidLeaderboardBackendRequest;
    RequestSlot listArenaLeaderboardBackendRequest;
    RequestSlot listDefaultArenaLeaderboardBackendRequest;
    RequestSlot listTopRankArenaLeaderboardBackendRequest;
    RequestSlot getRankArenaLeaderboardBackendRequest;
    RequestSlot getOpponentRankArenaLeaderboardBackendRequest;
    Map<LeaderboardTypeEnum, AnyLeaderboardInfo> leaderboardInfoDict;
    Map<LeaderboardTypeEnum, AnyRankInfo> rankInfoDict;
    Subscriptions subscriptions;
    bool isDisposed = false;
};

template <class T>
const LeaderboardManager::LeaderboardInfo<T>* LeaderboardManager::TryGetLeaderboard(LeaderboardTypeEnum type) const {
    const AnyLeaderboardInfo* info = leaderboardInfoDict.TryGet(type);
    return info ? std::get_if<LeaderboardInfo<T>>(info) : nullptr;
}

template <class T>
const LeaderboardManager::RankInfo<T>* LeaderboardManager::TryGetRankInfo(LeaderboardTypeEnum type) const {
    const AnyRankInfo* info = rankInfoDict.TryGet(type);
    return info ? std::get_if<RankInfo<T>>(info) : nullptr;
}

} // namespace pellinor
