/*
 * Holds the keys that the handler pairs with values when it builds an AnalyticsParams list. The
 * groups follow those of the event names but do not bind a key to them: the device details, for
 * instance, mix Account and Tutorial keys in one list. The receiver sees just the text, so two
 * constants with the same text are the same key to it.
 */
#pragma once

/// The keys of the events' parameters.
namespace pellinor::AnalyticsEventParams {

namespace Test {
// SendTestMessage builds one list with this key and gives it to both services, so the message
// arrives under "testMessage" in each.
inline constexpr char MESSAGE[] = "testMessage";
} // namespace Test

namespace Default {
inline constexpr char GAME_DATA_VERSION[] = "gameDataVersion";
inline constexpr char GAME_REGION_ID[] = "gameRegionID";
inline constexpr char GAME_SERVER_ID[] = "gameServerID";
// The user and the player have separate keys. Both are plain text to the compiler, so it cannot
// notice if one is sent under the other's key.
inline constexpr char GAME_USER_ID[] = "gameUserID";
inline constexpr char GAME_PLAYER_ID[] = "gamePlayerID";
inline constexpr char PLAYER_LEVEL[] = "playerLevel";
} // namespace Default

namespace Generic {
// In a screen visit this is the screen just entered and OVER_SCREEN the one before it. Going from
// "members" to "squad" gives screenName "squad" and overScreen "members".
inline constexpr char SCREEN_NAME[] = "screenName";
inline constexpr char OVER_SCREEN[] = "overScreen";
inline constexpr char POPUP_NAME[] = "popupName";
// The key does not state a unit, so whoever sends or reads the value has to know it. The same goes
// for remoteAssetSize.
inline constexpr char DOWNLOAD_TIME[] = "downloadTime";
inline constexpr char ERROR_CODE[] = "errorCode";
} // namespace Generic

namespace Register {
inline constexpr char ALLOW_SELECTION[] = "allowSelection";
inline constexpr char LANGUAGE[] = "language";
inline constexpr char NEW_USER[] = "newUser";
inline constexpr char LOGIN_TYPE[] = "loginType";
inline constexpr char REMOTE_ASSET_SIZE[] = "remoteAssetSize";
} // namespace Register

namespace Account {
inline constexpr char AUTO_LOGIN[] = "autoLogin";
// TryAddGraphicsAnalyticsParams sends this key and the two below together with three from the
// Tutorial group. A changed text here affects both the registration events and the tutorial events
// that carry device details.
inline constexpr char DEVICE_MODEL[] = "deviceModel";
inline constexpr char PROCESSOR_TYPE[] = "processorType";
inline constexpr char GRAPHICS_DEVICE_NAME[] = "graphicsDeviceName";
} // namespace Account

namespace Gameplay {
inline constexpr char IS_HANGOUT[] = "isHangout";
inline constexpr char FIRST_TIME_TODAY[] = "firstTimeToday";
inline constexpr char ALREADY_HANGOUT[] = "alreadyHangout";
inline constexpr char USE_AUTO_PATH[] = "useAutoPath";
// This key, WHERE_FORFEIT and WHERE_RETRY each share their name with an enum in
// AnalyticsEventValues that lists the possible places.
inline constexpr char WHERE_UID_COPIED[] = "whereUIDcopied";
inline constexpr char AVERAGE_LEVEL[] = "averageLevel";
inline constexpr char STAGE_ID[] = "stageID";
inline constexpr char SQUAD_BUFF_VALUE[] = "squadBuffValue";
inline constexpr char SQUAD_NUMBER[] = "squadNumber";
inline constexpr char SQUAD_COUNT[] = "squadCount";
inline constexpr char SWEEP_COUNT[] = "sweepCount";
inline constexpr char IS_NIGHTMARE[] = "isNightmare";
inline constexpr char IS_AUTO_SELECT[] = "isAutoSelect";
inline constexpr char SELECT_STAT[] = "selectStat";
// Tutorial::CHARACTER_ID has the same text. The two must stay equal for a character to be found
// under one key in both kinds of event.
inline constexpr char CHARACTER_ID[] = "characterID";
inline constexpr char FROM_SCREEN_NAME[] = "fromScreenName";
inline constexpr char TO_SCREEN_NAME[] = "toScreenName";
inline constexpr char ITEM_ID[] = "itemID";
inline constexpr char CHARGE_COUNT[] = "chargeCount";
inline constexpr char RETRY_COUNT[] = "retryCount";
inline constexpr char WHERE_FORFEIT[] = "whereForfeit";
inline constexpr char WHERE_RETRY[] = "whereRetry";
} // namespace Gameplay

namespace Inbox {
inline constexpr char HAS_NOTIFICATION[] = "inboxHasNotification";
// The text begins with "player" and the one above with "inbox", so neither can be guessed from the
// identifier.
inline constexpr char HAS_UNCLAIMED_REWARD[] = "playerHasUnclaimedReward";
} // namespace Inbox

namespace SpecialEvent {
inline constexpr char ID[] = "specialEventID";
} // namespace SpecialEvent

namespace Shop {
inline constexpr char SHOP_NAME[] = "shopName";
inline constexpr char ITEM_AVAILABLE[] = "itemAvailable";
inline constexpr char SHOP_CAMPAIGN_ID[] = "shopCampaignID";
inline constexpr char SHOP_ITEM_AMOUNT[] = "shopItemAmount";
inline constexpr char PURCHASE_FAIL_REASON[] = "purchaseFailReason";
} // namespace Shop

namespace Tutorial {
// SendSkippable adds this to the event of a single step, with false as well as true, so a step
// that was played through also carries the key.
inline constexpr char IS_SKIP[] = "isSkip";
inline constexpr char TOTAL_TIME[] = "totalTime";
inline constexpr char DEFAULT_GRAPHIC_SETTINGS[] = "defaultGraphicSettings";
// The actual and the rounded amount are sent side by side. A reader can group devices by the
// rounded one without losing the other.
inline constexpr char DEVICE_ACTUAL_RAM[] = "deviceActualRAM";
inline constexpr char DEVICE_ROUNDED_RAM[] = "deviceRoundedRAM";
// A separate key from isSkip, which belongs to one step.
inline constexpr char IS_FULL_SKIP[] = "isFullSkip";
inline constexpr char CHARACTER_ID[] = "characterID";
} // namespace Tutorial

namespace Recruitment {
inline constexpr char GACHA_CAMPAIGN_ID[] = "gachaCampaignID";
inline constexpr char REWARD_RARITY[] = "rewardRarity";
inline constexpr char CURRENT_PITY_COUNT[] = "currentPityCount";
inline constexpr char IS_EXCHANGE[] = "isExchanged";
inline constexpr char RARITY_COUNT_R[] = "rarityCountR";
inline constexpr char RARITY_COUNT_SR[] = "rarityCountSR";
// SSR is spread over two keys and has no key for the total. A reader adds them: 2 non-limited and
// 1 limited make 3.
inline constexpr char RARITY_COUNT_NON_LIMITED_SSR[] = "rarityCountNonLimitedSSR";
inline constexpr char RARITY_COUNT_LIMITED_SSR[] = "rarityCountLimitedSSR";
} // namespace Recruitment

namespace Arena {
inline constexpr char CURRENT_ARENA_RANK[] = "currentArenaRank";
inline constexpr char IS_VICTORY[] = "isVictory";
inline constexpr char REWARD_COUNT[] = "rewardCount";
} // namespace Arena

} // namespace pellinor::AnalyticsEventParams
