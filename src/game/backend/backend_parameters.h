/*
 * Gathers the keys that requests use to name their fields and headers, so that callers share one
 * spelling. The values are part of the agreement with the backend: a constant may be renamed
 * freely, but its text may not change alone. Several constants hold the same text on purpose of
 * use, one for each kind of request, and changing one leaves the others as they are. ApiPath sends
 * keys as they are written here, letter case included.
 */
#pragma once

/// The names of the form fields, query keys and headers, as the backend spells them.
namespace pellinor::BackendParameters {

// Identity and account
inline constexpr char REGISTER_ID[] = "Id";
inline constexpr char REGISTER_NAME[] = "Name";
// The player is named by "Id" here, not by "PlayerId" as in PLAYER_ID, so the two cannot be
// swapped.
inline constexpr char DELETE_PLAYER_ID[] = "Id";
inline constexpr char BIND_SOCIAL_ID[] = "Id";
inline constexpr char USER_ID[] = "UserId";
inline constexpr char PLAYER_ID[] = "PlayerId";
inline constexpr char PLAYER_NAME[] = "PlayerName";
inline constexpr char PLAYER_CODE[] = "PlayerCode";
inline constexpr char SOCIAL_ID[] = "SocialId";
inline constexpr char SOCIAL[] = "Social";
inline constexpr char SOCIAL_NAME[] = "SocialName";
inline constexpr char SERVER_ID[] = "ServerId";
inline constexpr char MAINTENANCE_BYPASS_UNIQUE_ID[] = "UniqueId";
inline constexpr char DATA[] = "Data";

// Token request
inline constexpr char TOKEN_CREDENTIAL[] = "Credential";
inline constexpr char TOKEN_USERNAME[] = "Username";
inline constexpr char TOKEN_PASSWORD[] = "Password";

// Headers
inline constexpr char AUTHENTICATION_HEADER[] = "Authorization";
// The trailing space belongs to the value, since it separates the scheme from the token: "Bearer "
// and "abc" give "Bearer abc".
inline constexpr char AUTHENTICATION_BEARER[] = "Bearer ";
inline constexpr char SERVER_ID_HEADER[] = "Server-Id";
// Spelt with a hyphen, unlike the field "DeviceId" of NOTIFICATION_DEVICE.
inline constexpr char DEVICE_ID_HEADER[] = "Device-Id";

// Hub
inline constexpr char SIGNALR_CONNECTION_ID[] = "ConnectionId";
inline constexpr char UPDATE_SIGNALR_PLAYER_ID[] = "Id";
inline constexpr char HEARTBEAT_EVENT_NAME[] = "EventName";
// The text is "ClientId", although SIGNALR_CONNECTION_ID above is "ConnectionId"; each belongs to
// its own message.
inline constexpr char HEARTBEAT_PLAYER_CONNECTION_ID[] = "ClientId";
inline constexpr char HEARTBEAT_DATA[] = "Data";

// Characters and squads
inline constexpr char CHARACTER_ID[] = "CharacterId";
// Differs from CHARACTER_ID by one letter, so a mix-up compiles without complaint. WithRepeated
// can send several values under one key like this.
inline constexpr char CHARACTER_IDS[] = "CharacterIds";
inline constexpr char CHARACTER_SKILL_ID[] = "SkillId";
inline constexpr char ATTRIBUTE[] = "Attribute";
inline constexpr char SQUAD_TYPE[] = "SquadType";
inline constexpr char PRESET_INDEX[] = "PresetIndex";
inline constexpr char LOCK_INDEXES[] = "LockIndexes";
inline constexpr char SLOT_INDEX[] = "SlotIndex";
inline constexpr char STAT_TYPE[] = "StatType";
inline constexpr char CHARACTER_SHARD_CONVERT_AMOUNT[] = "ConvertAmount";

// Loot boxes
inline constexpr char LOOTBOX_ID[] = "Id";
inline constexpr char LOOTBOX_PLAYER_ID[] = "PlayerId";
inline constexpr char LOOTBOX_CAMPAIGN_ID[] = "CampaignId";
inline constexpr char LOOTBOX_REWARD_ID[] = "RewardId";

// Game modes and progression
inline constexpr char STORY_ACT_ID[] = "Id";
// The modes name their act differently: "Id" for a story, "MissionId" here, and "ActId" for the
// next two.
inline constexpr char MISSION_ACT_ID[] = "MissionId";
inline constexpr char ANIMA_HARVEST_ACT_ID[] = "ActId";
inline constexpr char TACTICAL_DRILL_ACT_ID[] = "ActId";
// The text is not derived from the constant's name: the key is "GameProgression".
inline constexpr char PROGRESSION_TYPE[] = "GameProgression";
inline constexpr char CHAPTER_ID[] = "ChapterId";
inline constexpr char BLITZ_CAMPAIGN_ID[] = "CampaignId";
inline constexpr char BLITZ_REWARD_ID[] = "RewardId";
inline constexpr char ARENA_CAMPAIGN_ID[] = "CampaignId";
inline constexpr char ARENA_REWARD_ID[] = "RewardId";
inline constexpr char ARENA_CHANNEL_ID[] = "ChannelId";
inline constexpr char TOWER_CAMPAIGN_ID[] = "CampaignId";
inline constexpr char RANK_CAMPAIGN_ID[] = "CampaignId";
// This key and the next begin in lower case, unlike their neighbours.
inline constexpr char START[] = "start";
inline constexpr char END[] = "end";
inline constexpr char HISTORY_PAGE[] = "Page";
inline constexpr char HISTORY_HOW_MANY[] = "HowMany";
// A bool passed to RequestField under such a key is written as "True" or "False", not as 1 or 0.
inline constexpr char CLAIMABLE[] = "Claimable";

// Items, tickets and stamina
inline constexpr char TICKET_ID[] = "TicketId";
inline constexpr char ITEM_ID[] = "ItemId";
inline constexpr char USE_COUNT[] = "UseCount";
inline constexpr char AMOUNT[] = "Amount";
inline constexpr char REFILL_ITEM_ID[] = "RefillItemId";
// The key says "RefillItemUniqueIds", longer than the constant's name suggests.
inline constexpr char REFILL_UNIQUE_IDS[] = "RefillItemUniqueIds";
inline constexpr char REFILL_COUNT[] = "RefillCount";
inline constexpr char RECIPE_ID[] = "RecipeId";
inline constexpr char CRAFT_COUNT[] = "CraftCount";
inline constexpr char CONSUMABLE_ITEM_REWARD_INDEX[] = "RewardIndex";

// Shop
inline constexpr char SHOP_PLAYER_ID[] = "PlayerId";
inline constexpr char SHOP_CAMPAIGN_ID[] = "CampaignId";
inline constexpr char SHOP_PRODUCT_ID[] = "ProductId";
inline constexpr char SHOP_PAY_CURRENCY[] = "Currency";
inline constexpr char SHOP_QUANTITY[] = "Quantity";

// Tasks, events, passes and subscriptions
inline constexpr char TASKS_ID[] = "TasksId";
inline constexpr char TASKS_TYPE[] = "Type";
inline constexpr char CLAIM_EVENT_LOGIN_PLAYER_ID[] = "PlayerId";
inline constexpr char CLAIM_EVENT_LOGIN_EVENT_ID[] = "EventId";
inline constexpr char SPECIAL_EVENT_ID[] = "SpecialEventId";
inline constexpr char SPECIAL_EVENT_DATA[] = "Data";
// Three different keys serve special events, "SpecialEventId", "EventId" and "Id", so the choice
// depends on the request.
inline constexpr char SPECIAL_EVENT_EVENT_ID[] = "EventId";
inline constexpr char SPECIAL_EVENT_SPECIFIC_ID[] = "Id";
// The growth pass keys start with a small letter, and so does the tier key below.
inline constexpr char GROWTH_PASS_ID[] = "growthPassId";
inline constexpr char GROWTH_PASS_TIER_PARENT_ID[] = "tierParentId";
inline constexpr char SUBSCRIPTION_ID[] = "SubscriptionId";

// Profile, social and inbox
inline constexpr char SIGNATURE[] = "Signature";
inline constexpr char AVATAR[] = "Avatar";
inline constexpr char TITLE[] = "Title";
inline constexpr char PROFILE[] = "Profile";
inline constexpr char PLAYER_FRIEND_PLAYER_ID[] = "PlayerId";
// Just "Code", whereas PLAYER_CODE is "PlayerCode".
inline constexpr char PLAYER_FRIEND_FRIEND_CODE[] = "Code";
inline constexpr char INBOX_ID[] = "InboxId";
inline constexpr char INBOX_IDS[] = "InboxIds";
inline constexpr char IS_FORCE[] = "IsForce";
inline constexpr char IS_ADD_DEVICE[] = "IsAdd";
inline constexpr char NOTIFICATION_DEVICE[] = "DeviceId";

// Tutorial
inline constexpr char TUTORIAL_ID[] = "TutorialId";
inline constexpr char TUTORIAL_IS_CLAIM_REWARD[] = "IsClaimReward";
inline constexpr char TUTORIAL_CLAIM_REWARD_INDEX[] = "ClaimRewardIndex";
// A key separate from TUTORIAL_ID, which is "TutorialId".
inline constexpr char TUTORIAL_SKIP_ID[] = "TutorialSkipId";

} // namespace pellinor::BackendParameters
