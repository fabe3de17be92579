/*
 * Holds the data of login calendars and of the special events that group other events. A calendar
 * is split in two: EventLoginCampaignModel defines the dates and rewards, and
 * EventLoginStatusModel holds what the player has claimed. The replies carry these as tables of
 * shared models, next to the inventory, wallets and other state that a claim can change. The tier
 * enum also holds the art names for each tier.
 */
#pragma once

#include "game/backend/enums/reward_enums.h"
#include "game/backend/models/tasks_models.h"

namespace pellinor {

// The extra columns of each tier row below. Tiers 1 and 2 share a daily icon, as do 4 and 5, while
// the monthly name differs for each tier, so a daily icon can't be traced back to one tier.
struct EventLoginRewardTierColumns {
    int TierValue;
    std::string_view TierDailyIconName;
    std::string_view TierMonthlyIconName;
};
// clang-format off
STRING_ENUM_WITH(EventLoginRewardTierTypeEnum, EventLoginRewardTierColumns,
    (FirstTier, "1", 1, "EventLogIn_Gradient_Tier_1", "MonthlyLoginCardBG_T1"),
    (SecondTier, "2", 2, "EventLogIn_Gradient_Tier_1", "MonthlyLoginCardBG_T2"),
    (ThirdTier, "3", 3, "EventLogIn_Gradient_Tier_3", "MonthlyLoginCardBG_T3"),
    (FourthTier, "4", 4, "EventLogIn_Gradient_Tier_4", "MonthlyLoginCardBG_T4"),
    (FifthTier, "5", 5, "EventLogIn_Gradient_Tier_4", "MonthlyLoginCardBG_T5"));
// clang-format on

/// The player's standing in one login calendar.
struct EventLoginStatusModel {
    void Describe(Fields& fields);

    std::string CampaignId;
    std::vector<std::string> ClaimedRewardIds;
    // Empty when there is no claim time to give, so check it before use.
    std::optional<DateTime> LastClaimedDateTime;
    int CurrentClaimDay = 0;
    bool IsTodayClaimed = false;
    // Optional here, whereas the campaign's own EndDate is a plain value.
    std::optional<DateTime> EndDate;
    std::string ButtonIcon;
    int SortOrder = 0;
};

/// By campaign id.
using EventLoginStatusTable = Map<std::string, Shared<EventLoginStatusModel>>;

/// One reward of a calendar's day.
struct EventLoginRewardItemModel {
    void Describe(Fields& fields);

    std::string Id;
    std::string RewardId;
    std::string ItemId;
    RewardTypeEnum ItemType = RewardTypeEnum::None;
    int ItemAmount = 0;
    // Held as an enum but passed through Describe as text such as "2".
    EventLoginRewardTierTypeEnum Tier;
    std::string ActionParameter;
};

struct EventLoginRewardGroupModel {
    void Describe(Fields& fields);

    std::string Id;
    std::vector<Shared<EventLoginRewardItemModel>> Rewards;
};

/// The definition of a login calendar.
struct EventLoginCampaignModel {
    void Describe(Fields& fields);

    std::string Id;
    DateTime StartDate;
    DateTime EndDate;
    std::string ButtonIcon;
    int SortOrder = 0;
    std::string AssetName;
    Map<std::string, Shared<EventLoginRewardGroupModel>> Rewards;
};

struct GetEventLoginDataResponse {
    void Describe(Fields& fields);

    Map<std::string, Shared<EventLoginCampaignModel>> EventLoginCampaign;
    // The same table type comes back in a claim's result, so one piece of code can take in both.
    EventLoginStatusTable EventLoginStatus;
};

struct ClaimEventLoginResultModel {
    void Describe(Fields& fields);

    InventoryTable InventoryItems;
    EventLoginStatusTable EventLoginStatus;
    CurrencyAmounts Wallets;
    RewardList ClaimedItems;
};

struct SpecialEventModel {
    void Describe(Fields& fields);

    std::string Id;
    // Decides what kind of id EventIds holds, so read the two together.
    SpecialEventTypeEnum EventType;
    /// The task events, login events or memberships that it is made of, by its type.
    std::vector<std::string> EventIds;
    std::optional<DateTime> CreatedAt;
};

/// By special event id.
using SpecialEventTable = Map<std::string, Shared<SpecialEventModel>>;

struct SpecialEventUpdatedResponseModel {
    void Describe(Fields& fields);

    std::optional<DateTime> UpdatedAt;
    SpecialEventTable UpdatedSpecialEvents;
};

// A special event may be made of tasks, logins or memberships, so this reply has a table for each
// of them beside the reward and the player's balances.
struct SpecialEventClaimRewardResponseModel {
    void Describe(Fields& fields);

    std::optional<DateTime> UpdatedAt;
    Shared<ClaimRewardModel> Reward;
    Shared<StaminaModel> Stamina;
    CharacterModelList Characters;
    CurrencyAmounts Wallets;
    InventoryTable Inventory;
    TasksEventTable UpdatedTasks;
    EventLoginStatusTable UpdatedEventLogin;
    SpecialEventTable UpdatedSpecialEvent;
    SubscriptionTable Subscriptions;
};

} // namespace pellinor
