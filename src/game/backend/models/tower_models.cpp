/*
 * Ties the tower models to their JSON keys. The replies share the key ActiveTower for the player's
 * tower state, while the result and end models add their fields to those of a gameplay base.
 */
#include "game/backend/models/tower_models.h"

namespace pellinor {

void TowerCampaignInfoModel::Describe(Fields& fields) {
    fields("CampaignId", CampaignId);
    fields("HighestFloorCleared", HighestFloorCleared);
    fields("ClaimedRewards", ClaimedRewards);
}

void TowerModel::Describe(Fields& fields) {
    fields("ActiveCampaigns", ActiveCampaigns);
}

void TowerStartModel::Describe(Fields& fields) {
    fields("CampaignId", CampaignId);
    fields("FloorId", FloorId);
    fields("Squad", Squad);
}

// The base is built before the members, so it copies floorId while the text is still there, and
// only then does FloorId move it away. Moving it in the base's list would leave FloorId empty.
TowerResultModel::TowerResultModel(std::string campaignId, std::string floorId, std::string sessionId,
                                   StageResultEnum result, Shared<SquadInfo> squad, BattleReportList battleReport)
    : StageResultModel{floorId, std::move(sessionId), result, std::move(squad), std::move(battleReport)},
      CampaignId(std::move(campaignId)), FloorId(std::move(floorId)) {}

void TowerResultModel::Describe(Fields& fields) {
    StageResultModel::Describe(fields);
    fields("CampaignId", CampaignId);
    fields("FloorId", FloorId);
}

void TowerGetResponseModel::Describe(Fields& fields) {
    fields("ActiveTower", Tower);
}

void TowerEndResponseModel::Describe(Fields& fields) {
    // The base part must be called by name, as this Describe hides it.
    EndGameplayResponseModel::Describe(fields);
    fields("ActiveTower", Tower);
}

void TowerClaimAvailableRewardResponseModel::Describe(Fields& fields) {
    fields("ActiveTower", Tower);
    fields("Rewards", Rewards);
    fields("InventoryItems", InventoryItems);
    ModelConverter::Describe(fields, "Wallet", Wallets);
}

} // namespace pellinor
