/*
 * Lists the wire keys of a player's full state and of the public profile. Plain members go
 * straight to the Fields object, while the wallet, squads and both ticket tables pass through
 * ModelConverter, which refuses an empty key. Several keys differ from the member they fill, so
 * search for both names when following a value.
 */
#include "game/backend/models/player_model.h"

namespace pellinor {

void PlayerModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("Code", Code);
    fields("XP", XP);
    fields("Name", Name);
    fields("CreatedAt", CreatedAt);
    fields("MasterLevel", MasterLevel);
    // The Map overload applies here, so this line does not tell a missing wallet from an empty
    // one, unlike the optional used in LootBoxResultModel.
    ModelConverter::Describe(fields, "Wallet", Wallets);
    fields("InventoryItems", InventoryItems);
    fields("InventoryItemDetails", InventoryItemDetails);
    fields("ShopConditions", ShopConditions);
    fields("Characters", Characters);
    fields("GameProgressions", GameProgressions);
    fields("Bonds", BondProgressions);
    ModelConverter::Describe(fields, "Squad", Squads);
    fields("Stamina", Stamina);
    ModelConverter::Describe(fields, "DrillsTickets", DrillsTicketsDict);
    ModelConverter::Describe(fields, "ArenaTickets", ArenaTicketsDict);
    fields("Tutorials", CompletedTutorials);
    fields("IsReadGuidebook", IsReadGuidebook);
    fields("TasksEvents", Tasks);
    fields("LastLogin", LastLogin);
    fields("Title", Title);
    fields("SignatureText", SignatureText);
    fields("Avatar", Avatar);
    fields("Profile", Profile);
    fields("ExplorationCharacterId", ExplorationCharacterId);
    fields("SpecialEvents", SpecialEvents);
    fields("Inbox", Inbox);
    fields("EventLoginStatus", EventLoginStatus);
    // The wire says BossRaid where the members say Blitz; the key, not the member name, is what
    // has to match the backend.
    fields("ActiveBossRaid", Blitz);
    fields("PreviousBossRaidSeason", PreviousBlitzSeason);
    fields("ActiveArena", Arena);
    fields("PreviousArenaSeason", PreviousArenaSeason);
    fields("GrowthPasses", GrowthPasses);
    fields("NotificationDevices", NotificationDevices);
    fields("Subscriptions", Subscriptions);
    fields("LootBoxGuaranteePool", LootBoxGuaranteePool);
    fields("LootBoxCampaignInfo", LootBoxCampaignInfo);
    fields("Friends", Friends);
    fields("SpecialOffersShown", SpecialOffersShown);
    // Another pair whose names differ: PopupPackageExpire fills SpecialOffersExpire.
    // SpecialOfferPopupPackageModel fills a member of the same name from PlayerPopupPackageExpire.
    fields("PopupPackageExpire", SpecialOffersExpire);
    fields("ActiveTower", Tower);
}

// Shares many keys with PlayerModel but is a separate list, so a key renamed in one has to be
// renamed in the other by hand.
void GetPlayerProfilesResponseModel::Describe(Fields& fields) {
    fields("Code", Code);
    fields("XP", XP);
    fields("Name", Name);
    fields("CreatedAt", CreatedAt);
    fields("LastLogin", LastLogin);
    fields("Characters", Characters);
    fields("Title", Title);
    fields("SignatureText", SignatureText);
    fields("Avatar", Avatar);
    fields("Profile", Profile);
    fields("FriendCount", FriendCount);
    fields("RentalCharacter", RentalCharacter);
    fields("AchievementTasks", AchievementTasks);
    fields("ActiveBossRaid", Blitz);
    fields("ActiveBossRaidRanking", BlitzRanking);
    fields("PreviousBossRaidRanking", PreviousBlizRanking);
    fields("ActiveArenaRanking", ArenaRanking);
    fields("PreviousArenaRanking", PreviousArenaRanking);
}

} // namespace pellinor
