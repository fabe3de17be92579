/*
 * Spreads the contents of reply models over the player's held state: wallet, inventory,
 * characters, stamina, progression and the other parts that UserDataModel owns. Each public method
 * takes one kind of reply or push and hands its fields to the matching parts, while the Apply
 * helpers hold the steps that several replies share. The methods return nothing, and the order of
 * the setters matters where a nested claim writes the same part again. Replies differ in what an
 * absent or empty field means, so the guards are chosen reply by reply and are not
 * interchangeable. Mission, harvest, drill and tower ends also depend on the result being a win.
 */
#include "game/backend/models/character_upgrade_models.h"
#include "game/backend/models/item_models.h"
#include "game/backend/models/player_model.h"
#include "game/backend/models/tutorial_models.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| {1}: ", "UserDataModel");

/// The held table with each entry of the changes in place of its namesake.
template <class Table>
Table Overlaid(const Table& held, const Table& changes) {
    // Works on a copy, so the held table is untouched until the caller stores the result. Held
    // {a:5, b:2} with changes {b:3, c:1} gives {a:5, b:3, c:1}.
    Table table = held;
    // Entries are only replaced or added, never removed: a key missing from the changes keeps its
    // held value, and empty changes give back the held table as it was.
    for (const auto& [key, value] : changes)
        table[key] = value;
    return table;
}

} // namespace

// Battles and game modes

void UserDataModel::UpdatePlayerFromMissionEndResponse(const MissionEndResponseModel& reply) {
    // Stamina is stored before the result is looked at, so a lost or abandoned mission still
    // updates it. Moving this below the check would leave the old stamina on show after a defeat.
    stamina.SetData(reply.Stamina);
    if (reply.Result != StageResultEnum::WIN)
        return;
    // The shared part of a won act goes first, then what is particular to missions. The wallet is
    // stored without an emptiness check here, unlike after a harvest.
    ApplyWonStaminaAct(reply);
    wallet.SetData(reply.Wallets);
    ApplyLevelUpInbox(reply.PlayerLevelUpResult.Get());
}

void UserDataModel::UpdatePlayerFromAnimaHarvestEndResponse(const AnimaHarvestEndResponseModel& reply) {
    // Here the check comes before everything, stamina included, so a harvest that was not won
    // changes nothing at all.
    if (reply.Result != StageResultEnum::WIN)
        return;
    stamina.SetData(reply.Stamina);
    ApplyWonStaminaAct(reply);
    // An empty wallet table is taken as no news about the currencies, and the held wallet stays.
    if (!reply.Wallets.empty())
        wallet.SetData(reply.Wallets);
    ApplyLevelUpInbox(reply.PlayerLevelUpResult.Get());
}

// Takes the base type that the mission and harvest replies have in common. Both callers have
// already checked for a win; this method does not check again.
void UserDataModel::ApplyWonStaminaAct(const StaminaActEndResponseModel& reply) {
    account.SetXP(reply.XP);
    // The bond table is optional in the reply. When it is absent, an empty table is passed in its
    // place, so the setter gets a table either way.
    characters.SetData(reply.Characters, reply.BondProgressions.value_or(BondTable()));
    gameProgression.SetData(reply.GameProgressions);
    inventory.SetItemData(reply.InventoryItems);
}

// The pointer is null when the reply carries no level-up, and a level-up may itself come without
// an inbox. In both cases the held inbox stays, so callers can pass the pointer on unchecked.
void UserDataModel::ApplyLevelUpInbox(const PlayerLevelUpModel* levelUp) {
    if (levelUp && levelUp->Inbox)
        inbox.SetData(*levelUp->Inbox);
}

// A drill costs tickets instead of stamina, so it does not go through ApplyWonStaminaAct and
// touches neither XP nor characters. Nothing is stored unless the drill was won.
void UserDataModel::UpdatePlayerFromTacticalDrillEndResponse(const TacticalDrillEndResponseModel& reply) {
    if (reply.Result != StageResultEnum::WIN)
        return;
    gameProgression.SetData(reply.GameProgressions);
    inventory.SetItemData(reply.InventoryItems);
    if (!reply.Wallets.empty())
        wallet.SetData(reply.Wallets);
    // As with the wallet above, an empty ticket table leaves the held tickets alone.
    if (!reply.DrillsTicketsDict.empty())
        drillsTicket.SetData(reply.DrillsTicketsDict);
}

// The tower itself is part of what a win brings: after any other result even the held tower state
// stays as it was.
void UserDataModel::UpdatePlayerFromTowerEnd(const TowerEndResponseModel& reply) {
    if (reply.Result != StageResultEnum::WIN)
        return;
    tower.SetData(reply.Tower);
    gameProgression.SetData(reply.GameProgressions);
    inventory.SetItemData(reply.InventoryItems);
    wallet.SetData(reply.Wallets);
}

// No result is checked, because a story act can end without combat; whatever the reply holds is
// stored.
void UserDataModel::UpdatePlayerFromStoryEndResponse(const EndStoryResponseModel& reply) {
    gameProgression.SetData(reply.GameProgression);
    inventory.SetItemData(reply.InventoryItems);
    wallet.SetData(reply.Wallets);
}

// A sweep has no result to check either, so all its parts are stored at once. Wallet and tickets
// are passed on even when empty, which differs from the drill's end.
void UserDataModel::UpdatePlayerFromSweepResponse(const SweepResponseModel& reply) {
    account.SetXP(reply.XP);
    inventory.SetItemData(reply.InventoryItems);
    wallet.SetData(reply.Wallets);
    gameProgression.SetData(reply.GameProgressions);
    // An empty second argument stands where the bond progressions go; this reply is not read for
    // any.
    characters.SetData(reply.Characters, {});
    drillsTicket.SetData(reply.DrillsTicketsDict);
    stamina.SetData(reply.Stamina);
    ApplyLevelUpInbox(reply.PlayerLevelUpResult.Get());
}

void UserDataModel::UpdatePlayerFromTowerClaimAvailableReward(const TowerClaimAvailableRewardResponseModel& reply) {
    tower.SetData(reply.Tower);
    inventory.SetItemData(reply.InventoryItems);
    wallet.SetData(reply.Wallets);
}

void UserDataModel::UpdatePlayerFromTowerGet(const TowerGetResponseModel& reply) {
    tower.SetData(reply.Tower);
}

// Starting a match touches only the arena and its tickets; items and wallet follow in
// UpdatePlayerFromArenaEnd.
void UserDataModel::UpdatePlayerFromArenaStart(const ArenaStartResponseModel& reply) {
    arena.SetData(reply.Arena);
    arenaTicket.SetData(reply.ArenaTicketsDict);
}

void UserDataModel::UpdatePlayerFromArenaEnd(const ArenaEndResponseModel& reply) {
    arena.SetData(reply.Arena);
    inventory.SetItemData(reply.InventoryItems);
    wallet.SetData(reply.Wallets);
}

// The common end of the arena, Blitz and growth pass claims, whose replies share this base type.
// Each caller stores its own feature's state and leaves wallet and items to this method.
void UserDataModel::ApplyFeatureClaim(const FeatureClaimResponseModel& reply) {
    wallet.SetData(reply.Wallets);
    inventory.SetItemData(reply.Inventory);
}

void UserDataModel::UpdatePlayerFromClaimArenaReward(const ArenaClaimRewardResponseModel& reply) {
    arena.SetData(reply.Arena);
    ApplyFeatureClaim(reply);
}

void UserDataModel::UpdatePlayerFromClaimArenaSeasonReward(const ArenaClaimSeasonRewardResponseModel& reply) {
    arenaSeason.SetData(reply.ArenaSeason);
    ApplyFeatureClaim(reply);
}

// Two seasons arrive together: the active one goes to the arena, the previous one to the season
// part that UpdatePlayerFromClaimArenaSeasonReward later updates.
void UserDataModel::UpdatePlayerFromGetArena(const GetArenaResponseModel& reply) {
    arena.SetData(reply.ActiveArena);
    arenaSeason.SetData(reply.PreviousArenaSeason);
}

void UserDataModel::UpdatePlayerFromBlitzUpdate(const BlitzUpdateResponseModel& reply) {
    blitz.SetData(reply.BlitzModel);
    // Squads are replaced only if the reply brings them; otherwise the held line-up stays.
    if (reply.SquadTypeInfo)
        squads.SetData(reply.SquadTypeInfo);
    inventory.SetItemData(reply.InventoryItems);
    wallet.SetData(reply.Wallets);
}

void UserDataModel::UpdatePlayerFromClaimBlitzReward(const BlitzClaimRewardResponseModel& reply) {
    blitz.SetData(reply.BlitzModel);
    ApplyFeatureClaim(reply);
}

// Writes the previous season, the same part that UpdatePlayerFromBlitzGet fills, and leaves the
// running Blitz alone.
void UserDataModel::UpdatePlayerFromClaimBlitzSeasonReward(const BlitzClaimSeasonRewardResponseModel& reply) {
    previousBlitzSeason.SetData(reply.BlitzSeasonModel);
    ApplyFeatureClaim(reply);
}

void UserDataModel::UpdatePlayerFromBlitzGet(const BlitzGetCurrentResponseModel& reply) {
    blitz.SetData(reply.ActiveBlitz);
    previousBlitzSeason.SetData(reply.PreviousBlitzSeason);
}

// Characters, items, rewards and refills

void UserDataModel::ApplyCharacterUpgrade(const UpgradeCharacterProgressionResultModel& reply) {
    characters.SetData(reply.Characters, {});
    inventory.SetItemData(reply.InventoryItems);
    wallet.SetData(reply.Wallet);
}

void UserDataModel::UpdatePlayerFromUpdateXPResponse(const UpdateCharacterXPResultModel& reply) {
    ApplyCharacterUpgrade(reply);
}

void UserDataModel::UpdatePlayerFromUpgradeQualityResponse(const UpgradeCharacterProgressionResultModel& reply) {
    ApplyCharacterUpgrade(reply);
}

void UserDataModel::UpdatePlayerFromUpgradeLimitBreakResponse(const UpgradeCharacterProgressionResultModel& reply) {
    ApplyCharacterUpgrade(reply);
}

void UserDataModel::UpdatePlayerFromUpdateEquipmentXPResponse(const UpdateCharacterXPResultModel& reply) {
    ApplyCharacterUpgrade(reply);
}

void UserDataModel::UpdatePlayerFromUpgradeEquipmentTierResponse(const UpgradeCharacterProgressionResultModel& reply) {
    ApplyCharacterUpgrade(reply);
}

// Unlike the other upgrades, this one is given a whole player model. Inventory and progression
// take the model itself and pick out their own parts, and the bond progressions are passed along
// with the characters.
void UserDataModel::UpdatePlayerDataFromUpgradeSkill(const PlayerModel& player) {
    characters.SetData(player.Characters, player.BondProgressions);
    inventory.SetData(player);
    wallet.SetData(player.Wallets);
    gameProgression.SetData(player);
    tasks.SetData(player.Tasks);
}

void UserDataModel::UpdatePlayerFromCharacterShardConvertResponse(const CharacterShardConversionResultModel& reply) {
    inventory.SetItemData(reply.InventoryItems);
    wallet.SetData(reply.Wallets);
}

// A crafting or refresh reply may leave out the wallet, which then says nothing about it: the coins held stay.
void UserDataModel::UpdatePlayerFromCraftingResponse(const CraftingResponseModel& reply) {
    if (reply.Wallets)
        wallet.SetData(*reply.Wallets);
    inventory.SetItemData(reply.InventoryItems);
}

// An expirable item is held as units of its own, each with its expiry; a claim that hands one out says which units
// are held now, and without them the bag would list the new unit with none of its days.
void UserDataModel::UpdatePlayerFromClaimRewardResponse(const ClaimRewardModel& reply) {
    wallet.SetPlayerWallet(reply.Wallets);
    inventory.SetItemData(reply.PlayerInventoryItems);
    // Runs after the item counts are stored, and only if the reply has details; without them the
    // held units are left as they are.
    if (reply.InventoryItemDetails)
        inventory.SetItemDetailData(*reply.InventoryItemDetails);
    drillsTicket.SetData(reply.ConvertedDrillsTickets);
    arenaTicket.SetData(reply.ConvertedArenaTickets);
    characters.SetData(reply.Characters, {});
    stamina.SetData(reply.Stamina);
    subscription.SetData(reply.Subscriptions);
}

void UserDataModel::UpdatePlayerFromClaimInbox(const ClaimInboxResultModel& reply) {
    // A missing inbox is read as an empty one, so the held inbox is always overwritten here.
    // ApplyRefill and ApplyLevelUpInbox do the opposite and keep what is held.
    inbox.SetData(reply.Inbox.value_or(InboxList()));
    // Claiming may yield no reward result; then only the inbox changes. Otherwise the full reward
    // path runs, covering wallet, items, tickets, characters, stamina and subscriptions.
    if (reply.ClaimRewardResult)
        UpdatePlayerFromClaimRewardResponse(*reply.ClaimRewardResult);
}

void UserDataModel::UpdatePlayerFromClaimProgressionRewardResponse(const ClaimProgressionRewardModel& reply) {
    inventory.SetItemData(reply.InventoryItems);
    wallet.SetData(reply.Wallets);
    gameProgression.SetData(reply.GameProgression);
    characters.SetData(reply.Characters, {});
}

void UserDataModel::UpdatePlayerFromClaimSubscriptionRewardByIdResponse(
    const ClaimSubscriptionRewardByIdResponseModel& reply) {
    // Must come before the nested claim, which writes subscriptions too. With the two steps
    // swapped, this outer table would be the last one written.
    subscription.SetData(reply.Subscriptions);
    // The claim has subscriptions of its own, and those are the ones that stay.
    if (reply.ClaimRewardResult)
        UpdatePlayerFromClaimRewardResponse(*reply.ClaimRewardResult);
}

// The part that the three stamina refills share. Each caller first stores what paid for the
// refill: the wallet, the items, or the items with their expirable units.
void UserDataModel::ApplyRefill(const BaseStaminaRefillResponseModel& reply) {
    stamina.SetData(reply.Stamina);
    if (reply.Inbox)
        inbox.SetData(*reply.Inbox);
}

void UserDataModel::UpdatePlayerFromStaminaRefillResponse(const StaminaRefillResponseModel& reply) {
    wallet.SetData(reply.Wallets);
    ApplyRefill(reply);
}

void UserDataModel::UpdatePlayerFromStaminaRefillWithItemResponse(const StaminaRefillWithItemResponseModel& reply) {
    inventory.SetItemData(reply.InventoryItems);
    ApplyRefill(reply);
}

void UserDataModel::UpdatePlayerFromStaminaRefillWithExpirableItemResponse(
    const StaminaRefillWithExpirableItemResponseModel& reply) {
    inventory.SetItemData(reply.InventoryItems);
    // The units have to be stored along with the counts, since using up an expirable item changes
    // both.
    inventory.SetItemDetailData(reply.InventoryItemDetails);
    ApplyRefill(reply);
}

void UserDataModel::UpdatePlayerFromDrillsTicketRefillResponse(const DrillsTicketRefillResponseModel& reply) {
    wallet.SetData(reply.Wallets);
    drillsTicket.SetData(reply.PlayerDrillsTickets);
}

void UserDataModel::UpdatePlayerFromArenaTicketRefillResponse(const ArenaTicketRefillResponseModel& reply) {
    wallet.SetData(reply.Wallets);
    arenaTicket.SetData(reply.PlayerArenaTickets);
}

// The shop, the tutorial, events, passes, recruitment and friends

// A purchase's reply names only the items, characters, growth passes and memberships that it added or changed, and
// these are laid over what is held; the wallet, the conditions, the tickets and the stamina come whole, as they stand
// after the purchase.
void UserDataModel::UpdatePlayerFromPurchaseResponse(const PurchaseResponseModel& reply) {
    wallet.SetData(reply.Wallets);
    // The held items are read and merged first, and the setter then receives the complete table.
    // Passing the reply's items straight in would hand over only what was bought. Holding 10 of
    // one item and buying 3 of another must leave both in the bag.
    inventory.SetItemData(Overlaid(inventory.InventoryItems(), reply.InventoryItems));
    // Characters go through the setter for changes instead of the merge used for the tables,
    // because the reply lists only those that the purchase touched.
    characters.SetChangedData(reply.Characters);
    shopConditions.SetData(reply.ShopConditions);
    growthPass.SetData(Overlaid(growthPass.GrowthPasses(), reply.GrowthPasses));
    subscription.SetData(Overlaid(subscription.Subscriptions(), reply.Subscriptions));
    drillsTicket.SetData(reply.ConvertedDrillsTickets);
    arenaTicket.SetData(reply.ConvertedArenaTickets);
    stamina.SetData(reply.Stamina);
}

void UserDataModel::UpdatePlayerFromShopRefreshResponse(const ShopRefreshResponseModel& reply) {
    if (reply.Wallets)
        wallet.SetData(*reply.Wallets);
    shopConditions.SetData(reply.PlayerShopCondition);
}

void UserDataModel::UpdatePlayerSpecialOffer(const SpecialOfferPopupPackageModel& push) {
    specialOffer.SetSpecialOfferData(push.SpecialOffersShown, push.SpecialOffersExpire);
}

void UserDataModel::UpdatePlayerFromUpdateTutorial(const UpdateTutorialResponseModel& reply) {
    account.SetTutorials(reply.CompletedTutorials);
    // The completed tutorials above are stored in any case, but a step may have no reward, in
    // which case the pointer is null and nothing else changes.
    if (const Shared<ClaimRewardModel> reward = reply.RewardResult) {
        wallet.SetData(reward->Wallets);
        inventory.SetItemData(reward->PlayerInventoryItems);
        characters.SetData(reward->Characters, {});
    }
}

void UserDataModel::UpdatePlayerFromSkipTutorial(const SkipTutorialResponseModel& reply) {
    account.SetTutorials(reply.CompletedTutorials);
    gameProgression.SetData(reply.PlayerGameProgressions);
    const Shared<ClaimRewardModel> reward = reply.RewardResult;
    // Skipping checks for emptiness as well as null: a reward with no items or no currencies must
    // not overwrite the held ones. The two checks are independent, so one part can be stored
    // without the other.
    if (reward && !reward->PlayerInventoryItems.empty())
        inventory.SetItemData(reward->PlayerInventoryItems);
    if (reward && !reward->Wallets.empty())
        wallet.SetData(reward->Wallets);
}

// Hands the table to the setter that the claim methods below use too. Progress pushes go through
// UpdatePlayerTasksProgression and a different setter, so the two are not interchangeable. The
// time is optional and passed on as it came.
void UserDataModel::UpdatePlayerTasks(const TasksEventTable& updatedTasks, std::optional<DateTime> updatedAt) {
    tasks.SetTasksData(updatedTasks, updatedAt);
}

void UserDataModel::UpdatePlayerTasksProgression(const TasksEventTable& updatedTasks,
                                                 std::optional<DateTime> updatedAt) {
    tasks.SetUpdatedTasksData(updatedTasks, updatedAt);
}

void UserDataModel::UpdatePlayerTasksAutoCompleted(const std::string& eventId, const std::string& taskId,
                                                   const Map<std::string, int>& conditionProgressions,
                                                   DateTime lastUpdate) {
    // The setter takes a list, so the single completed task is wrapped in a list of one.
    tasks.SetAutoCompleteTasks({{eventId, taskId, conditionProgressions, lastUpdate}});
}

void UserDataModel::UpdatePlayerTasksByClaimReward(const TasksEventTable& updatedTasks, const CurrencyAmounts& wallets,
                                                   const DrillsTicketTable& drillsTickets, const InventoryTable& items,
                                                   Shared<StaminaModel> updatedStamina,
                                                   std::optional<DateTime> updatedAt) {
    tasks.SetTasksData(updatedTasks, updatedAt);
    wallet.SetData(wallets);
    inventory.SetItemData(items);
    drillsTicket.SetData(drillsTickets);
    // The pointer was taken by value and is moved on here, so it must not be read after this line.
    stamina.SetData(std::move(updatedStamina));
}

// The widest of the claims: one event reward can touch tasks, login status, wallet, stamina,
// characters, items, subscriptions and tickets, and the event table is stored last.
void UserDataModel::UpdatePlayerSpecialEventByClaimReward(
    const SpecialEventTable& updatedSpecialEvents, const TasksEventTable& updatedTasks,
    const EventLoginStatusTable& updatedEventLogin, const CurrencyAmounts& wallets, const InventoryTable& items,
    const DrillsTicketTable& drillsTickets, const SubscriptionTable& subscriptions,
    const std::vector<Shared<CharacterModel>>& updatedCharacters, Shared<StaminaModel> updatedStamina,
    std::optional<DateTime> updatedAt) {
    tasks.SetTasksData(updatedTasks, updatedAt);
    eventLoginStatus.SetPlayerEventLoginStatus(updatedEventLogin);
    wallet.SetData(wallets);
    stamina.SetData(std::move(updatedStamina));
    characters.SetData(updatedCharacters, {});
    inventory.SetItemData(items);
    subscription.SetData(subscriptions);
    drillsTicket.SetData(drillsTickets);
    specialEvent.SetData(updatedSpecialEvents);
}

void UserDataModel::SetEventLoginClaimedResponse(const ClaimEventLoginResultModel& reply) {
    wallet.SetPlayerWallet(reply.Wallets);
    inventory.SetItemData(reply.InventoryItems);
    eventLoginStatus.SetPlayerEventLoginStatus(reply.EventLoginStatus);
}

void UserDataModel::UpdatePlayerGrowthPassesProgression(const GrowthPassTable& passes,
                                                        std::optional<DateTime> updatedAt) {
    growthPass.SetUpdatedGrowthPassesData(passes, updatedAt);
}

void UserDataModel::UpdatePlayerFromClaimGrowthPassReward(const GrowthPassClaimRewardResponseModel& reply) {
    growthPass.SetGrowthPassesData(reply.GrowthPasses, reply.UpdatedAt);
    ApplyFeatureClaim(reply);
}

void UserDataModel::UpdatePlayerFromOpenLootBoxResponse(const LootBoxResultModel& reply) {
    // While the reward is pending, only the campaign is stored; wallet, items, characters and
    // guarantee wait for UpdatePlayerFromClaimPendingLootBoxResponse. A reply without a gacha
    // result counts as not pending and is stored in full.
    if (reply.GachaResult && reply.GachaResult->IsRewardPending)
        lootBoxCampaign.SetData(reply.LootBoxCampaignInfo);
    else
        UpdatePlayerFromClaimPendingLootBoxResponse(reply);
}

void UserDataModel::UpdatePlayerFromClaimPendingLootBoxResponse(const LootBoxResultModel& reply) {
    wallet.SetPlayerWallet(reply.Wallets);
    inventory.SetItemData(reply.InventoryItems);
    characters.SetData(reply.Characters, {});
    lootBoxGuarantee.SetData(reply.LootBoxGuaranteePool);
    lootBoxCampaign.SetData(reply.LootBoxCampaignInfo);
}

void UserDataModel::UpdatePlayerFromSelectFeatureRewardLootBoxResponse(
    const LootBoxSelectFeatureRewardResultModel& reply) {
    // A reply without the campaign has nothing to store; the pool keeps what it has.
    if (!reply.CampaignInfo)
        return LOG.Error("The reply has no campaign info.");
    // The key is read from the same object that is stored, so the entry and its id cannot
    // disagree. The check above must stay first, since this line dereferences the pointer.
    lootBoxCampaign.SetCampaignById(reply.CampaignInfo->CampaignId, reply.CampaignInfo);
}

void UserDataModel::UpdatePlayerFriends(const FriendTable& updatedFriends, std::optional<DateTime> updatedAt) {
    friends.SetUpdatedFriendsData(updatedFriends, updatedAt);
}

} // namespace pellinor
