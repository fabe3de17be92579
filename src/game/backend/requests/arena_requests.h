#pragma once

#include "game/backend/models/arena_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct ArenaGetBackendRequest : BackendRequest<GetArenaResponseModel> {
    ArenaGetBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct ArenaListOpponentPoolBackendRequest : BackendRequest<ArenaListOpponentPoolResponseModel> {
    ArenaListOpponentPoolBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

/// `codes` are player codes joined by commas.
struct ArenaListOpponentSquadBackendRequest : BackendRequest<ArenaListOpponentSquadResponseModel> {
    ArenaListOpponentSquadBackendRequest(const std::string& playerId, const std::string& codes,
                                         ResponseCallback responseCallback);
};

struct ArenaStartBackendRequest : BackendRequest<ArenaStartResponseModel> {
    ArenaStartBackendRequest(const std::string& playerId, ArenaStartModel start, ResponseCallback responseCallback);
};

struct ArenaEndBackendRequest : BackendRequest<ArenaEndResponseModel> {
    ArenaEndBackendRequest(const std::string& playerId, ArenaEndModel end, ResponseCallback responseCallback);
};

/// An empty code leaves that side out. Pages count from 1.
struct ArenaSearchMatchHistoryBackendRequest : BackendRequest<PagingModel<ArenaMatchHistoryModel>> {
    ArenaSearchMatchHistoryBackendRequest(const std::string& campaignId, const std::string& offenseCode,
                                          const std::string& defenseCode, int page, int howMany,
                                          ResponseCallback responseCallback);
};

struct ArenaClaimHighestRankRewardBackendRequest : BackendRequest<ArenaClaimRewardResponseModel> {
    ArenaClaimHighestRankRewardBackendRequest(const std::string& playerId, const std::string& campaignId,
                                              const std::string& rewardId, ResponseCallback responseCallback);
};

struct ArenaClaimAllHighestRankRewardBackendRequest : BackendRequest<ArenaClaimRewardResponseModel> {
    ArenaClaimAllHighestRankRewardBackendRequest(const std::string& playerId, const std::string& campaignId,
                                                 ResponseCallback responseCallback);
};

struct ArenaClaimSeasonRewardBackendRequest : BackendRequest<ArenaClaimSeasonRewardResponseModel> {
    ArenaClaimSeasonRewardBackendRequest(const std::string& playerId, const std::string& campaignId,
                                         ResponseCallback responseCallback);
};

/// Only counts, although the backend calls its action "claim".
struct CountArenaDefenseRecordBackendRequest : BackendRequest<CountArenaDefenseRecordModel> {
    CountArenaDefenseRecordBackendRequest(const std::string& playerCode, bool isClaimable,
                                          ResponseCallback responseCallback);
};

struct ClaimArenaDefenseRewardBackendRequest : BackendRequest<ClaimArenaDefenseRewardModel> {
    ClaimArenaDefenseRewardBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

} // namespace pellinor
