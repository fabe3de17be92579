/*
 * Builds five leaderboard reads, three for the arena and two for the boss raid. Each constructor
 * picks a base path, names an endpoint, lists the fields and passes the result to the
 * BackendRequest base with the callback. Both boards share the endpoint names for range and own
 * rank, so the base path alone decides which board is asked.
 */
#include "game/backend/requests/leaderboard_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath ARENA_BOARD = ApiPath::Main("/api/ArenaLeaderboard/");
// This is the boss raid board, whatever the constant's name suggests; both boss raid requests
// below go through it.
constexpr ApiPath BLITZ_BOARD = ApiPath::Main("/api/BossRaidLeaderboard/");

} // namespace

// The bounds go out as given, so 0 and 9 are sent as 0 and 9. Nothing here checks their sign or
// order.
ListRangeByServerArenaLeaderboardBackendRequest::ListRangeByServerArenaLeaderboardBackendRequest(
    const std::string& serverId, const std::string& campaignId, const std::string& channelId, int start, int end,
    ResponseCallback responseCallback)
    : BackendRequest(ARENA_BOARD.Get("list_range_by_server", {{SERVER_ID, serverId},
                                                              {RANK_CAMPAIGN_ID, campaignId},
                                                              {ARENA_CHANNEL_ID, channelId},
                                                              {START, start},
                                                              {END, end}}),
                     std::move(responseCallback)) {}

// Sends the same fields as the arena range except the channel id, which this board's request does
// not take.
ListRangeByServerBossRaidLeaderboardBackendRequest::ListRangeByServerBossRaidLeaderboardBackendRequest(
    const std::string& serverId, const std::string& campaignId, int start, int end, ResponseCallback responseCallback)
    : BackendRequest(
          BLITZ_BOARD.Get("list_range_by_server",
                          {{SERVER_ID, serverId}, {RANK_CAMPAIGN_ID, campaignId}, {START, start}, {END, end}}),
          std::move(responseCallback)) {}

// Only the player id is sent; the caller passes no server id, although the endpoint is named by
// server.
GetRankInfoByServerArenaLeaderboardBackendRequest::GetRankInfoByServerArenaLeaderboardBackendRequest(
    const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(ARENA_BOARD.Get("get_rank_by_server", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

GetRankInfoByServerBossRaidLeadboardBackendRequest::GetRankInfoByServerBossRaidLeadboardBackendRequest(
    const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(BLITZ_BOARD.Get("get_rank_by_server", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

// The two players are identified differently: playerId is an id, while the opponent is given by a
// code. The key for that code is a literal in this call, not a shared constant.
GetOpponentRankInfoByServerArenaLeaderboardBackendRequest::GetOpponentRankInfoByServerArenaLeaderboardBackendRequest(
    const std::string& playerId, const std::string& opponentCode, ResponseCallback responseCallback)
    : BackendRequest(
          ARENA_BOARD.Get("get_opponent_rank_by_server", {{PLAYER_ID, playerId}, {"OpponentCode", opponentCode}}),
          std::move(responseCallback)) {}

} // namespace pellinor
