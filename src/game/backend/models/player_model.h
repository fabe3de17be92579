/*
 * Defines two views of a player: PlayerModel with everything the client holds, and a smaller one
 * for profiles. Both are plain data that their Describe fills. Optional and Shared members can be
 * empty, so test them before use, while numbers start at zero and tables start empty.
 */
#pragma once

#include "game/backend/models/arena_models.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/friend_models.h"
#include "game/backend/models/loot_box_models.h"
#include "game/backend/models/shop_models.h"
#include "game/backend/models/special_event_models.h"
#include "game/backend/models/tower_models.h"

namespace pellinor {

/// The whole state of one player on one server.
struct PlayerModel {
    void Describe(Fields& fields);

    std::string Id;
    /// The public code, by which other players find this one.
    std::string Code;
    int XP = 0;
    std::string Name;
    // Optional, so that an absent date stays distinct from a real one.
    std::optional<DateTime> CreatedAt;
    int MasterLevel = 0;
    CurrencyAmounts Wallets;
    InventoryTable InventoryItems;
    InventoryDetailTable InventoryItemDetails;
    PlayerShopConditionTable ShopConditions;
    CharacterModelList Characters;
    GameProgressionTable GameProgressions;
    BondTable BondProgressions;
    // Keyed by SquadTypeEnum. A squad under an empty key fails the reading of the whole player.
    SquadTable Squads;
    Shared<StaminaModel> Stamina;
    DrillsTicketTable DrillsTicketsDict;
    ArenaTicketTable ArenaTicketsDict;
    std::vector<std::string> CompletedTutorials;
    // Has three states: unset, false and true. Testing the optional itself tells only whether a
    // value is there, not whether it is true.
    std::optional<bool> IsReadGuidebook;
    TasksEventTable Tasks;
    std::optional<DateTime> LastLogin;
    Shared<PlayerTitleModel> Title;
    std::string SignatureText;
    Shared<AvatarModel> Avatar;
    Shared<ProfileModel> Profile;
    std::string ExplorationCharacterId;
    SpecialEventTable SpecialEvents;
    InboxList Inbox;
    EventLoginStatusTable EventLoginStatus;
    // This season and the previous one have different types, so one can't simply be assigned to
    // the other; the same holds for the arena pair below.
    Shared<BlitzModel> Blitz;
    Shared<BlitzSeasonModel> PreviousBlitzSeason;
    Shared<ArenaModel> Arena;
    Shared<ArenaSeasonModel> PreviousArenaSeason;
    GrowthPassTable GrowthPasses;
    /// Push-message tokens.
    std::vector<std::string> NotificationDevices;
    SubscriptionTable Subscriptions;
    // This table and the next have the same types as their namesakes in LootBoxResultModel, so
    // those of a result can be assigned here without conversion.
    LootBoxGuaranteeTable LootBoxGuaranteePool;
    LootBoxCampaignInfoTable LootBoxCampaignInfo;
    FriendTable Friends;
    Map<std::string, DateTime> SpecialOffersShown;
    Map<std::string, DateTime> SpecialOffersExpire;
    Shared<TowerModel> Tower;
};

/// What anyone may see of a player.
struct GetPlayerProfilesResponseModel {
    void Describe(Fields& fields);

    std::string Code;
    int XP = 0;
    std::string Name;
    std::optional<DateTime> CreatedAt;
    std::optional<DateTime> LastLogin;
    CharacterModelList Characters;
    Shared<PlayerTitleModel> Title;
    std::string SignatureText;
    Shared<AvatarModel> Avatar;
    Shared<ProfileModel> Profile;
    int FriendCount = 0;
    Shared<RentalCharacterModel> RentalCharacter;
    TasksEventTable AchievementTasks;
    Shared<BlitzModel> Blitz;
    // The four rankings are plain numbers, so a zero may also mean that nothing was filled in.
    int BlitzRanking = 0;
    int PreviousBlizRanking = 0;
    int ArenaRanking = 0;
    int PreviousArenaRanking = 0;
};

} // namespace pellinor
