/*
 * Ties the login calendar and special event models to the key names of their JSON form. A Describe
 * method passes key and member pairs to the visitor, and tables of shared models lead on to the
 * models they hold. Two kinds of value need more than a plain pair: wallets go through
 * ModelConverter, and the reward tier goes through a text copy.
 */
#include "game/backend/models/special_event_models.h"

namespace pellinor {

void EventLoginStatusModel::Describe(Fields& fields) {
    fields("CampaignId", CampaignId);
    fields("ClaimedRewardIds", ClaimedRewardIds);
    fields("LastClaimedDateTime", LastClaimedDateTime);
    fields("CurrentClaimDay", CurrentClaimDay);
    fields("IsTodayClaimed", IsTodayClaimed);
    fields("EndDate", EndDate);
    fields("ButtonIcon", ButtonIcon);
    fields("SortOrder", SortOrder);
}

void EventLoginRewardItemModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("RewardId", RewardId);
    fields("ItemId", ItemId);
    fields("ItemType", ItemType);
    fields("ItemAmount", ItemAmount);
    fields("ActionParameter", ActionParameter);

    // The local starts with the current tier's text, so the visitor has a valid value to work on
    // even if it doesn't replace it.
    std::string tierText = Tier.Value(); // read as text, since it may arrive as a bare number
    fields("ItemTier", tierText);
    // Turns the text back into the enum, so "3" gives ThirdTier. Without this step a tier that was
    // read would be lost with the local.
    Tier = EventLoginRewardTierTypeEnum::FromString(tierText);
}

void EventLoginRewardGroupModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("Rewards", Rewards);
}

void EventLoginCampaignModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("StartDate", StartDate);
    fields("EndDate", EndDate);
    fields("ButtonIcon", ButtonIcon);
    fields("SortOrder", SortOrder);
    fields("AssetName", AssetName);
    fields("Rewards", Rewards);
}

void GetEventLoginDataResponse::Describe(Fields& fields) {
    fields("EventLoginCampaign", EventLoginCampaign);
    fields("EventLoginStatus", EventLoginStatus);
}

void ClaimEventLoginResultModel::Describe(Fields& fields) {
    fields("InventoryItems", InventoryItems);
    fields("EventLoginStatus", EventLoginStatus);
    // The key is singular while the member is plural, so the member's name is no guide to the key.
    ModelConverter::Describe(fields, "Wallet", Wallets);
    fields("ClaimedItems", ClaimedItems);
}

void SpecialEventModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("EventType", EventType);
    fields("EventIds", EventIds);
    fields("CreatedAt", CreatedAt);
}

void SpecialEventUpdatedResponseModel::Describe(Fields& fields) {
    fields("UpdatedAt", UpdatedAt);
    // Here too the key lacks the member's final s.
    fields("UpdatedSpecialEvent", UpdatedSpecialEvents);
}

void SpecialEventClaimRewardResponseModel::Describe(Fields& fields) {
    fields("UpdatedAt", UpdatedAt);
    fields("Reward", Reward);
    // From here on the keys carry a Player prefix that the members drop.
    fields("PlayerStamina", Stamina);
    fields("PlayerCharacters", Characters);
    ModelConverter::Describe(fields, "PlayerWallet", Wallets);
    fields("PlayerInventory", Inventory);
    fields("PlayerTasks", UpdatedTasks);
    fields("PlayerEventLogin", UpdatedEventLogin);
    fields("PlayerSpecialEvent", UpdatedSpecialEvent);
    fields("PlayerSubscriptions", Subscriptions);
}

} // namespace pellinor
