/*
 * Declares reads of the arena and boss raid boards in two shapes: a range of rows, answered with a
 * list, and a rank lookup, answered with a single model. The list aliases give the range replies
 * their type, and each board has its own row and rank models, so replies from one board cannot be
 * handled as the other's.
 */
#pragma once

#include "game/backend/models/leaderboard_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

using ArenaLeaderboardItemList = std::vector<Shared<ArenaLeaderboardItemModel>>;
using BossRaidLeaderboardItemList = std::vector<Shared<BossRaidLeaderboardItemModel>>;

// `start` and `end` are positions on the board, counted from 0.

struct ListRangeByServerArenaLeaderboardBackendRequest : BackendRequest<ArenaLeaderboardItemList> {
    // Server, campaign and channel are three strings in a row, followed by two ints, so a swap
    // inside either group compiles and asks for the wrong rows.
    ListRangeByServerArenaLeaderboardBackendRequest(const std::string& serverId, const std::string& campaignId,
                                                    const std::string& channelId, int start, int end,
                                                    ResponseCallback responseCallback);
};

struct ListRangeByServerBossRaidLeaderboardBackendRequest : BackendRequest<BossRaidLeaderboardItemList> {
    // One string shorter than the arena constructor, so a call copied from there must drop the
    // channel id.
    ListRangeByServerBossRaidLeaderboardBackendRequest(const std::string& serverId, const std::string& campaignId,
                                                       int start, int end, ResponseCallback responseCallback);
};

struct GetRankInfoByServerArenaLeaderboardBackendRequest : BackendRequest<ArenaRankInfoResponseModel> {
    GetRankInfoByServerArenaLeaderboardBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct GetRankInfoByServerBossRaidLeadboardBackendRequest : BackendRequest<BossRaidRankInfoResponseModel> {
    GetRankInfoByServerBossRaidLeadboardBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

// Uses the same reply model as the player's own arena rank, so code that reads one reply can read
// the other.
struct GetOpponentRankInfoByServerArenaLeaderboardBackendRequest : BackendRequest<ArenaRankInfoResponseModel> {
    GetOpponentRankInfoByServerArenaLeaderboardBackendRequest(const std::string& playerId,
                                                              const std::string& opponentCode,
                                                              ResponseCallback responseCallback);
};

} // namespace pellinor
