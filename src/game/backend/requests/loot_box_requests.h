/*
 * Declares the loot box requests and ties each to its reply model. Opening a box and claiming
 * pending results share LootBoxResultModel, so both replies can take the same path, while the
 * history search returns a page of entries.
 */
#pragma once

#include "game/backend/models/loot_box_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct OpenLootBoxBackendRequest : BackendRequest<LootBoxResultModel> {
    OpenLootBoxBackendRequest(const std::string& lootBoxId, const std::string& playerId,
                              ResponseCallback responseCallback);
};

/// `bannerType` is the text of a `LootBoxBannerTypeEnum`.
struct SearchLootBoxBackendRequest : BackendRequest<PagingModel<LootBoxHistoryModel>> {
    // The banner type is a plain string, so the compiler does not catch a misspelled value;
    // callers must convert the enum to its text first.
    SearchLootBoxBackendRequest(const std::string& playerId, int page, int howMany, const std::string& bannerType,
                                ResponseCallback responseCallback);
};

struct LootBoxClaimPendingBackendRequest : BackendRequest<LootBoxResultModel> {
    LootBoxClaimPendingBackendRequest(const std::string& playerId, const std::string& campaignId,
                                      ResponseCallback responseCallback);
};

// Replies with a model of its own, not the LootBoxResultModel of the open and claim requests.
struct LootBoxUpdateSelectFeatureRewardBackendRequest : BackendRequest<LootBoxSelectFeatureRewardResultModel> {
    LootBoxUpdateSelectFeatureRewardBackendRequest(const std::string& playerId, const std::string& campaignId,
                                                   const std::string& rewardId, ResponseCallback responseCallback);
};

} // namespace pellinor
