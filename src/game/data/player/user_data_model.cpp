/*
 * Spreads a whole player record over the model's parts and empties them again. A fill runs part by
 * part, then calls the caller's callback, then reports the master level; a clear walks the same
 * parts in the same order. Both lists must name every part, since nothing else ties them together.
 */
#include "game/data/player/user_data_model.h"

#include "game/backend/models/player_model.h"
#include "game/foundation/time/time_manager.h"

namespace pellinor {

void UserDataModel::SetPlayerData(const PlayerModel& player, const Callback<>& postProcessOperation) {
    // Set before the fill, so listeners that the parts call during it already see HaveData as
    // true.
    haveData = true;
    UpdatePlayerData(player, postProcessOperation);
}

void UserDataModel::UpdatePlayerData(const PlayerModel& player, const Callback<>& postProcessOperation) {
    account.SetData(player);
    wallet.SetData(player.Wallets);
    inventory.SetData(player);
    characters.SetData(player.Characters, player.BondProgressions);
    gameProgression.SetData(player);
    squads.SetData(player.Squads); // after the characters, whose levels the squads average
    stamina.SetData(player.Stamina);
    drillsTicket.SetData(player.DrillsTicketsDict);
    arenaTicket.SetData(player.ArenaTicketsDict);
    tasks.SetData(player.Tasks);
    shopConditions.SetData(player.ShopConditions);
    profile.SetData(player);
    specialEvent.SetData(player.SpecialEvents);
    inbox.SetData(player.Inbox);
    eventLoginStatus.SetPlayerEventLoginStatus(player.EventLoginStatus);
    blitz.SetData(player.Blitz);
    previousBlitzSeason.SetData(player.PreviousBlitzSeason);
    arena.SetData(player.Arena);
    arenaSeason.SetData(player.PreviousArenaSeason);
    growthPass.SetData(player.GrowthPasses);
    subscription.SetData(player.Subscriptions);
    lootBoxGuarantee.SetData(player.LootBoxGuaranteePool);
    lootBoxCampaign.SetData(player.LootBoxCampaignInfo);
    friends.SetData(player);
    specialOffer.SetData(player);
    tower.SetData(player.Tower);

    // Runs with all parts filled but before the master level is reported, so the callback can
    // still replace data, as the mock data does at sign-in, before those listeners look.
    postProcessOperation();
    // Raised after every fill, whether or not the level changed, so listeners must cope with the
    // same number twice.
    PlayerMasterLevelUpdated(account.MasterLevel());
}

void UserDataModel::ClearPlayerData(bool isAccountChanged) {
    // Lowered before the parts are emptied, so anyone called during the clear can tell that no
    // player is present.
    haveData = false;
    ClearAllPlayerData(isAccountChanged);
}

// Leaves haveData untouched; ClearPlayerData is the one that lowers it.
void UserDataModel::ClearAllPlayerData(bool isAccountChanged) {
    // A new part has to be added here as well as in UpdatePlayerData. If it were left out, its
    // data would outlast the clear and be seen by the next player until the next fill.
    BasePlayerData* const parts[] = {&account,
                                     &wallet,
                                     &inventory,
                                     &characters,
                                     &gameProgression,
                                     &squads,
                                     &stamina,
                                     &drillsTicket,
                                     &arenaTicket,
                                     &tasks,
                                     &shopConditions,
                                     &profile,
                                     &specialEvent,
                                     &inbox,
                                     &eventLoginStatus,
                                     &blitz,
                                     &previousBlitzSeason,
                                     &arena,
                                     &arenaSeason,
                                     &growthPass,
                                     &subscription,
                                     &lootBoxGuarantee,
                                     &lootBoxCampaign,
                                     &friends,
                                     &specialOffer,
                                     &tower};
    for (BasePlayerData* part : parts)
        part->ClearData(isAccountChanged);
}

void UserDataModel::SetupMockupStamina(int amount) {
    // The stamp of now makes recovery count from this moment: no cycle has passed yet, so the
    // calculated stamina starts at amount. The record is new, so its other fields have the
    // defaults of StaminaModel, not the player's values.
    stamina.SetData(MakeShared<StaminaModel>(StaminaModel{.LastUpdatedAt = ServerNow(), .Current = amount}));
}

} // namespace pellinor
