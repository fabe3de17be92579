#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/models/response_model.h"
#include "game/backend/request_slot.h"
#include "game/backend/requests/leaderboard_requests.h"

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
    /// The window centred on a rank.
    [[nodiscard]] std::optional<LeaderboardRange> TryGetFetchingLeaderboardRange(int rank,
                                                                                 LeaderboardTypeEnum type) const;
    /// The next window when a list showing `floorRank` to `ceilingRank` is scrolled up (towards rank 1) or down.
    [[nodiscard]] std::optional<LeaderboardRange>
    TryGetFetchingLeaderboardRange(int floorRank, int ceilingRank, LeaderboardTypeEnum type, bool isFetchingUp) const;
    void GetRankBossRaidLeaderboardBackendRequest();
    void GetRankArenaLeaderboardBackendRequest();
    /// Always answers: a call that sends nothing answers (false, none) at once.
    void GetOpponentRankArenaLeaderboardBackendRequest(const std::string& opponentCode, OpponentRankCallback callback);

    const std::optional<LeaderboardInfo<BossRaidLeaderboardItemModel>>& CachedBlitzBoard() const { return blitzBoard; }
    const std::optional<LeaderboardInfo<ArenaLeaderboardItemModel>>& CachedArenaBoard() const { return arenaBoard; }
    const std::optional<RankInfo<ArenaRankInfoResponseModel>>& CachedArenaRank() const { return arenaRank; }

private:
    struct BoardKey {
        std::string ServerId, CampaignId, ChannelId;
    };

    void OnUserCleared(bool isAccountChanged);
    void DisposeRequests();
    void DropCaches();
    std::optional<std::string> TryGetServerId(std::string_view caller) const;
    Shared<LeaderboardConfigData> TryGetConfig(LeaderboardTypeEnum type, std::string_view caller) const;
    void RaiseListFailed(LeaderboardTypeEnum type, bool isDefault);
    bool IsExpired(const std::optional<DateTime>& since, double minutes) const;
    template <class T>
    bool TryServeCachedBoard(std::optional<LeaderboardInfo<T>>& board, const BoardKey& key, double minutes,
                             Event<bool, const std::vector<Shared<T>>&>& event);
    template <class T>
    void StoreBoard(std::optional<LeaderboardInfo<T>>& board, const BoardKey& key, const std::vector<Shared<T>>& rows);
    template <class T>
    void StoreRank(std::optional<RankInfo<T>>& rank, Shared<T> model);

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
    RequestSlot getRankArenaLeaderboardBackendRequest;
    RequestSlot getOpponentRankArenaLeaderboardBackendRequest;
    std::optional<LeaderboardInfo<BossRaidLeaderboardItemModel>> blitzBoard;
    std::optional<LeaderboardInfo<ArenaLeaderboardItemModel>> arenaBoard;
    std::optional<RankInfo<BossRaidRankInfoResponseModel>> blitzRank;
    std::optional<RankInfo<ArenaRankInfoResponseModel>> arenaRank;
    Subscriptions subscriptions;
    bool isDisposed = false;
};

} // namespace pellinor
