/*
 * Keeps the signed-in player's state in parts held by value, hands out references to them, and
 * declares one update method for each kind of backend reply. A whole record goes through
 * SetPlayerData or UpdatePlayerData and touches all parts, while a reply goes through its own
 * method. Readers fetch a part through its getter and may subscribe to its events, as
 * StaminaManager does with the stamina. A clear empties the parts without replacing them, so such
 * references and subscriptions stay valid for as long as the model lives.
 */
#pragma once

#include "game/data/player/player_account.h"
#include "game/data/player/player_activities.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/player_shop.h"

namespace pellinor {

// Forward declarations are enough here, because these types appear only as references or pointers
// in the declarations below. A source file that reads their fields has to include the full
// definitions.
struct AnimaHarvestEndResponseModel;
struct ArenaClaimRewardResponseModel;
struct ArenaClaimSeasonRewardResponseModel;
struct ArenaEndResponseModel;
struct ArenaStartResponseModel;
struct ArenaTicketRefillResponseModel;
struct BaseStaminaRefillResponseModel;
struct BlitzClaimRewardResponseModel;
struct BlitzClaimSeasonRewardResponseModel;
struct BlitzGetCurrentResponseModel;
struct BlitzUpdateResponseModel;
struct CharacterShardConversionResultModel;
struct ClaimEventLoginResultModel;
struct ClaimInboxResultModel;
struct ClaimProgressionRewardModel;
struct ClaimRewardModel;
struct ClaimSubscriptionRewardByIdResponseModel;
struct CraftingResponseModel;
struct DrillsTicketRefillResponseModel;
struct EndStoryResponseModel;
struct GetArenaResponseModel;
struct GrowthPassClaimRewardResponseModel;
struct LootBoxResultModel;
struct LootBoxSelectFeatureRewardResultModel;
struct MissionEndResponseModel;
struct PlayerLevelUpModel;
struct PurchaseResponseModel;
struct ShopRefreshResponseModel;
struct SkipTutorialResponseModel;
struct SpecialOfferPopupPackageModel;
struct StaminaActEndResponseModel;
struct StaminaRefillResponseModel;
struct StaminaRefillWithExpirableItemResponseModel;
struct StaminaRefillWithItemResponseModel;
struct SweepResponseModel;
struct TacticalDrillEndResponseModel;
struct TowerClaimAvailableRewardResponseModel;
struct TowerEndResponseModel;
struct TowerGetResponseModel;
struct UpdateCharacterXPResultModel;
struct UpdateTutorialResponseModel;
struct UpgradeCharacterProgressionResultModel;

/// The signed-in player's state, in parts by area. The parts and their listeners outlive a restart.
class UserDataModel : public Object {
public:
    /// Raised at the end of every update from a whole record.
    Event<int> PlayerMasterLevelUpdated;

    /// Whether a player has signed in since the last clear.
    bool HaveData() const { return haveData; }
    /// Fills the model at sign-in.
    void SetPlayerData(const PlayerModel& player, const Callback<>& postProcessOperation = {});
    /// Refills every part, and leaves `HaveData` as it is.
    void UpdatePlayerData(const PlayerModel& player, const Callback<>& postProcessOperation = {});
    // Empties the parts and lowers haveData, so HaveData answers false until the next
    // SetPlayerData.
    void ClearPlayerData(bool isAccountChanged);
    // Empties the parts alone. After a direct call HaveData can still be true although the data is
    // gone.
    void ClearAllPlayerData(bool isAccountChanged);
    // The parts remain usable afterwards, since they are members and end only with the model
    // itself.
    void Dispose() { ClearPlayerData(false); }

    // Replaces the characters alone. No bond progressions are passed here, whereas a fill from a
    // whole record hands them over together with the characters.
    void SetUpMockupPlayerCharacter(const std::vector<Shared<PlayerCharacterModel>>& models) {
        characters.SetData(models);
    }
    // Call it after SetUpMockupPlayerCharacter, for the same reason that a fill sets the squads
    // after the characters: the squads average the characters' levels.
    void SetUpMockupPlayerSquad(const SquadTable& table) { squads.SetData(table); }
    void SetupMockupStamina(int amount);

    // The getters return references to members, not copies, so a change made through one is a
    // change to the model. Take them with a reference, as in `PlayerStamina& stamina = ...`, and
    // do not keep them past UserDataManager::Dispose, which destroys the model.
    PlayerData& GetPlayerData() { return account; }
    PlayerWallet& GetPlayerWallet() { return wallet; }
    PlayerInventory& GetPlayerInventory() { return inventory; }
    PlayerCharacter& GetPlayerCharacter() { return characters; }
    PlayerGameProgression& GetPlayerGameProgression() { return gameProgression; }
    PlayerSquad& GetPlayerSquad() { return squads; }
    // Holds the figures as last received. For the stamina at this moment, including what has
    // recovered since, use StaminaManager::CalculateCurrentStamina.
    PlayerStamina& GetPlayerStamina() { return stamina; }
    PlayerDrillsTicket& GetPlayerDrillsTicket() { return drillsTicket; }
    PlayerArenaTicket& GetPlayerArenaTicket() { return arenaTicket; }
    PlayerTasks& GetPlayerTasks() { return tasks; }
    PlayerShopConditions& GetPlayerShopConditions() { return shopConditions; }
    PlayerProfileData& GetPlayerProfile() { return profile; }
    PlayerSpecialEvent& GetPlayerSpecialEvent() { return specialEvent; }
    PlayerInbox& GetPlayerInbox() { return inbox; }
    PlayerEventLoginStatus& GetPlayerEventLoginStatus() { return eventLoginStatus; }
    PlayerBlitz& GetPlayerBlitz() { return blitz; }
    PlayerBlitzSeason& GetPlayerPreviousBlitzSeason() { return previousBlitzSeason; }
    PlayerArena& GetPlayerArena() { return arena; }
    // Despite the plain name, a whole record fills this part from PreviousArenaSeason. The running
    // arena state is in GetPlayerArena.
    PlayerArenaSeason& GetPlayerArenaSeason() { return arenaSeason; }
    PlayerGrowthPass& GetPlayerGrowthPass() { return growthPass; }
    PlayerSubscription& GetPlayerSubscription() { return subscription; }
    PlayerLootBoxGuarantee& GetPlayerLootBoxGuarantee() { return lootBoxGuarantee; }
    PlayerLootBoxCampaign& GetPlayerLootBoxCampaign() { return lootBoxCampaign; }
    PlayerFriend& GetPlayerFriend() { return friends; }
    PlayerSpecialOffer& GetPlayerSpecialOffer() { return specialOffer; }
    PlayerTower& GetPlayerTower() { return tower; }

    // What replies change. The caller has checked the envelope. A table in a reply replaces the whole table held, and
    // each part raises its event as its turn comes, so a listener still sees the old data of the later parts.

    void UpdatePlayerFromMissionEndResponse(const MissionEndResponseModel& reply);
    void UpdatePlayerFromAnimaHarvestEndResponse(const AnimaHarvestEndResponseModel& reply);
    void UpdatePlayerFromTacticalDrillEndResponse(const TacticalDrillEndResponseModel& reply);
    void UpdatePlayerFromTowerEnd(const TowerEndResponseModel& reply);
    void UpdatePlayerFromStoryEndResponse(const EndStoryResponseModel& reply);
    void UpdatePlayerFromSweepResponse(const SweepResponseModel& reply);
    void UpdatePlayerFromTowerClaimAvailableReward(const TowerClaimAvailableRewardResponseModel& reply);
    void UpdatePlayerFromTowerGet(const TowerGetResponseModel& reply);
    void UpdatePlayerFromArenaStart(const ArenaStartResponseModel& reply);
    void UpdatePlayerFromArenaEnd(const ArenaEndResponseModel& reply);
    void UpdatePlayerFromClaimArenaReward(const ArenaClaimRewardResponseModel& reply);
    void UpdatePlayerFromClaimArenaSeasonReward(const ArenaClaimSeasonRewardResponseModel& reply);
    void UpdatePlayerFromGetArena(const GetArenaResponseModel& reply);
    // Replaces the blitz record and touches no other part. The shared pointer is taken by value
    // and moved on, so the caller may keep its own copy or give it up.
    void UpdatePlayerFromBlitzStart(Shared<BlitzModel> record) { blitz.SetData(std::move(record)); }
    void UpdatePlayerFromBlitzUpdate(const BlitzUpdateResponseModel& reply);
    // Does the same as the start: the record that comes with the cancellation takes the place of
    // the one held.
    void UpdatePlayerFromBlitzCancel(Shared<BlitzModel> record) { blitz.SetData(std::move(record)); }
    void UpdatePlayerFromClaimBlitzReward(const BlitzClaimRewardResponseModel& reply);
    void UpdatePlayerFromClaimBlitzSeasonReward(const BlitzClaimSeasonRewardResponseModel& reply);
    void UpdatePlayerFromBlitzGet(const BlitzGetCurrentResponseModel& reply);

    void UpdatePlayerFromUpdateXPResponse(const UpdateCharacterXPResultModel& reply);
    void UpdatePlayerFromUpgradeQualityResponse(const UpgradeCharacterProgressionResultModel& reply);
    void UpdatePlayerFromUpgradeLimitBreakResponse(const UpgradeCharacterProgressionResultModel& reply);
    void UpdatePlayerFromUpdateEquipmentXPResponse(const UpdateCharacterXPResultModel& reply);
    void UpdatePlayerFromUpgradeEquipmentTierResponse(const UpgradeCharacterProgressionResultModel& reply);
    void UpdatePlayerDataFromUpgradeSkill(const PlayerModel& player);
    // This reply is a whole player record, so all parts are refilled, not just the characters.
    // Their events are raised again and PlayerMasterLevelUpdated follows at the end, while
    // haveData keeps its value.
    void UpdatePlayerFromUnlockCharacterResponse(const PlayerModel& player) { UpdatePlayerData(player); }
    void UpdatePlayerFromCharacterShardConvertResponse(const CharacterShardConversionResultModel& reply);
    void UpdatePlayerFromCraftingResponse(const CraftingResponseModel& reply);
    void UpdatePlayerFromClaimRewardResponse(const ClaimRewardModel& reply);
    void UpdatePlayerFromClaimInbox(const ClaimInboxResultModel& reply);
    void UpdatePlayerFromClaimProgressionRewardResponse(const ClaimProgressionRewardModel& reply);
    void UpdatePlayerFromClaimSubscriptionRewardByIdResponse(const ClaimSubscriptionRewardByIdResponseModel& reply);
    // StaminaManager reads the current stamina before this call to work out the gain. A caller
    // that needs the old value must do the same, since it cannot be had afterwards.
    void UpdatePlayerFromStaminaRefillResponse(const StaminaRefillResponseModel& reply);
    void UpdatePlayerFromStaminaRefillWithItemResponse(const StaminaRefillWithItemResponseModel& reply);
    void
    UpdatePlayerFromStaminaRefillWithExpirableItemResponse(const StaminaRefillWithExpirableItemResponseModel& reply);
    // For a stamina record that arrives by itself: the wallet and the other parts keep their data.
    // It goes through the same SetData as a full fill.
    void UpdateStamina(Shared<StaminaModel> record) { stamina.SetData(std::move(record)); }
    void UpdatePlayerFromDrillsTicketRefillResponse(const DrillsTicketRefillResponseModel& reply);
    void UpdatePlayerFromArenaTicketRefillResponse(const ArenaTicketRefillResponseModel& reply);

    void UpdatePlayerFromPurchaseResponse(const PurchaseResponseModel& reply);
    void UpdatePlayerFromShopRefreshResponse(const ShopRefreshResponseModel& reply);
    // Uses the same SetData as a full fill, so the table given must be complete, not just the
    // conditions that changed.
    void UpdatePlayerShopConditionsFromGetShop(const PlayerShopConditionTable& conditions) {
        shopConditions.SetData(conditions);
    }
    // Works by id, in contrast to the method above, which hands over a whole table.
    void RemovePlayerShopConditions(const Set<std::string>& ids) { shopConditions.RemoveShopConditions(ids); }
    void UpdatePlayerSpecialOffer(const SpecialOfferPopupPackageModel& push);
    void UpdatePlayerFromUpdateTutorial(const UpdateTutorialResponseModel& reply);
    void UpdatePlayerFromSkipTutorial(const SkipTutorialResponseModel& reply);
    // The time is optional here and in the similar methods below, so a caller without one passes
    // nullopt and need not make up a stamp.
    void UpdatePlayerTasks(const TasksEventTable& updatedTasks, std::optional<DateTime> updatedAt);
    void UpdatePlayerTasksProgression(const TasksEventTable& updatedTasks, std::optional<DateTime> updatedAt);
    // Names one task by its event and its own id and brings that task's progress, where the
    // methods above take a table of tasks. The time is required here.
    void UpdatePlayerTasksAutoCompleted(const std::string& eventId, const std::string& taskId,
                                        const Map<std::string, int>& conditionProgressions, DateTime lastUpdate);
    // Takes the pieces of a reply one by one, so the caller unpacks the reply. Several
    // neighbouring arguments are tables, so check their order against this declaration.
    void UpdatePlayerTasksByClaimReward(const TasksEventTable& updatedTasks, const CurrencyAmounts& wallets,
                                        const DrillsTicketTable& drillsTickets, const InventoryTable& items,
                                        Shared<StaminaModel> updatedStamina, std::optional<DateTime> updatedAt);
    // Changes the special events alone. When a claim also brings rewards, use
    // UpdatePlayerSpecialEventByClaimReward, which accepts the wallets, items, tasks and other
    // data that came with them.
    void UpdatePlayerSpecialEvent(const SpecialEventTable& updatedSpecialEvents) {
        specialEvent.SetData(updatedSpecialEvents);
    }
    void UpdatePlayerSpecialEventByClaimReward(const SpecialEventTable& updatedSpecialEvents,
                                               const TasksEventTable& updatedTasks,
                                               const EventLoginStatusTable& updatedEventLogin,
                                               const CurrencyAmounts& wallets, const InventoryTable& items,
                                               const DrillsTicketTable& drillsTickets,
                                               const SubscriptionTable& subscriptions,
                                               const std::vector<Shared<CharacterModel>>& updatedCharacters,
                                               Shared<StaminaModel> updatedStamina, std::optional<DateTime> updatedAt);
    void SetEventLoginClaimedResponse(const ClaimEventLoginResultModel& reply);
    // Hands the whole table to the same setter that a full fill uses, whereas
    // SetEventLoginClaimedResponse takes the result of a claim.
    void SetEventLoginStatus(const EventLoginStatusTable& statuses) {
        eventLoginStatus.SetPlayerEventLoginStatus(statuses);
    }
    void UpdatePlayerGrowthPassesProgression(const GrowthPassTable& passes, std::optional<DateTime> updatedAt);
    void UpdatePlayerFromClaimGrowthPassReward(const GrowthPassClaimRewardResponseModel& reply);
    void UpdatePlayerFromOpenLootBoxResponse(const LootBoxResultModel& reply);
    void UpdatePlayerFromClaimPendingLootBoxResponse(const LootBoxResultModel& reply);
    void UpdatePlayerFromSelectFeatureRewardLootBoxResponse(const LootBoxSelectFeatureRewardResultModel& reply);
    void UpdatePlayerFriends(const FriendTable& updatedFriends, std::optional<DateTime> updatedAt);

private:
    void ApplyCharacterUpgrade(const UpgradeCharacterProgressionResultModel& reply);
    void ApplyWonStaminaAct(const StaminaActEndResponseModel& reply);
    // Takes a pointer where the other helpers take references, so a caller can express that there
    // was no level-up by passing null.
    void ApplyLevelUpInbox(const PlayerLevelUpModel* levelUp);
    void ApplyRefill(const BaseStaminaRefillResponseModel& reply);
    void ApplyFeatureClaim(const FeatureClaimResponseModel& reply);

    // Raised in SetPlayerData and lowered in ClearPlayerData. UpdatePlayerData does not set it, so
    // a refill without a sign-in leaves HaveData false.
    bool haveData = false;
    // A new part needs a member here, a getter above, a SetData call in UpdatePlayerData and an
    // entry in ClearAllPlayerData, and it must derive from BasePlayerData to fit that list.
    // Holding the parts by value gives them a fixed address for the model's life, on which outside
    // subscriptions rely.
    PlayerData account;
    PlayerWallet wallet;
    PlayerInventory inventory;
    PlayerCharacter characters;
    PlayerGameProgression gameProgression;
    // Depends on characters for the levels it averages, so where both change, the characters must
    // be set first.
    PlayerSquad squads;
    // Written by a full fill, by UpdateStamina and by SetupMockupStamina, each of which hands over
    // a complete record, stamp included. The stamp and the amount belong together, because
    // recovery is counted from that pair.
    PlayerStamina stamina;
    PlayerDrillsTicket drillsTicket;
    PlayerArenaTicket arenaTicket;
    PlayerTasks tasks;
    PlayerShopConditions shopConditions;
    PlayerProfileData profile;
    PlayerSpecialEvent specialEvent;
    PlayerInbox inbox;
    PlayerEventLoginStatus eventLoginStatus;
    PlayerBlitz blitz;
    // Filled from its own field of the player's record, apart from blitz, so replacing the running
    // blitz through UpdatePlayerFromBlitzStart leaves the previous season alone.
    PlayerBlitzSeason previousBlitzSeason;
    PlayerArena arena;
    PlayerArenaSeason arenaSeason;
    PlayerGrowthPass growthPass;
    PlayerSubscription subscription;
    PlayerLootBoxGuarantee lootBoxGuarantee;
    PlayerLootBoxCampaign lootBoxCampaign;
    PlayerFriend friends;
    PlayerSpecialOffer specialOffer;
    PlayerTower tower;
};

} // namespace pellinor
