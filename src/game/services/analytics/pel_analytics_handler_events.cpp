/*
 * Builds the parameter sets for those events that carry values. Each method here is a single call:
 * it pairs keys from AnalyticsEventParams with its arguments and passes the set, with an event
 * name, to a private sender of the handler. There are no branches, counters or checks in between,
 * so zero, negative and empty values go on as given, and correct counts and flags are up to the
 * caller. Text comes in as string_view, so a null char pointer must not be passed, because
 * building a view from one is undefined.
 */
#include "game/services/analytics/analytics_event_params.h"
#include "game/services/analytics/pel_analytics_handler.h"

namespace pellinor {

namespace Names = AnalyticsEventNames;
namespace Params = AnalyticsEventParams;

// Shows the shape used throughout: the outer braces build the AnalyticsParams and each inner pair
// is one entry of key and value. An entry takes text, int or bool, so values keep their own type
// instead of being turned into strings first.
void PelAnalyticsHandler::SendGenericScreenPopup(std::string_view popupName) {
    SendGated(Names::Generic::SCREEN_POPUP, {{Params::Generic::POPUP_NAME, popupName}});
}

// Borrows its key from the Register group, so the size has the same key whether the download
// happens during registration or later. The event name and the sender tell the two cases apart; a
// separate generic key would split the size over two columns.
void PelAnalyticsHandler::SendGenericDownloadDataOpen(int remoteAssetSize) {
    SendGated(Names::Generic::DOWNLOAD_DATA_OPEN, {{Params::Register::REMOTE_ASSET_SIZE, remoteAssetSize}});
}

void PelAnalyticsHandler::SendGenericDownloadDataStart(int remoteAssetSize) {
    SendGated(Names::Generic::DOWNLOAD_DATA_START, {{Params::Register::REMOTE_ASSET_SIZE, remoteAssetSize}});
}

// Repeats the size next to the duration, so a download rate can be worked out from this one event.
// With a size of 600 and a time of 30, for instance, that is 20 size units per time unit; neither
// unit is fixed here.
void PelAnalyticsHandler::SendGenericDownloadDataComplete(int remoteAssetSize, int downloadTime) {
    SendGated(Names::Generic::DOWNLOAD_DATA_COMPLETE,
              {{Params::Register::REMOTE_ASSET_SIZE, remoteAssetSize}, {Params::Generic::DOWNLOAD_TIME, downloadTime}});
}

// The exception among the generic events: it uses SendDirect, because errors also strike players
// who are still in the tutorial. With SendGated those popups would be missing from the data.
void PelAnalyticsHandler::SendGenericErrorPopup(std::string_view errorCode) {
    SendDirect(Names::Generic::ERROR_POPUP, {{Params::Generic::ERROR_CODE, errorCode}});
}

void PelAnalyticsHandler::SendRegisterCompleteNotificationPrompt(bool allowSelection) {
    SendDirect(Names::Register::COMPLETE_NOTIFICATION_PROMPT, {{Params::Register::ALLOW_SELECTION, allowSelection}});
}

void PelAnalyticsHandler::SendRegisterCompleteLanguageSelection(std::string_view language) {
    SendDirect(Names::Register::COMPLETE_LANGUAGE_SELECTION, {{Params::Register::LANGUAGE, language}});
}

// The flag comes first and the text second. In the other order a string literal would convert to
// bool without complaint, but the bool would not convert to a view, so a swapped call does not
// compile.
void PelAnalyticsHandler::SendRegisterCompleteLogin(bool newUser, std::string_view loginType) {
    SendDirect(Names::Register::COMPLETE_LOGIN,
               {{Params::Register::NEW_USER, newUser}, {Params::Register::LOGIN_TYPE, loginType}});
}

// Uses SendRegister where the generic twin uses SendGated, which adds the device record and avoids
// the tutorial condition that a new player cannot meet yet.
void PelAnalyticsHandler::SendRegisterDownloadDataOpen(int remoteAssetSize) {
    SendRegister(Names::Register::DOWNLOAD_DATA_OPEN, {{Params::Register::REMOTE_ASSET_SIZE, remoteAssetSize}});
}

void PelAnalyticsHandler::SendRegisterDownloadDataStart(int remoteAssetSize) {
    SendRegister(Names::Register::DOWNLOAD_DATA_START, {{Params::Register::REMOTE_ASSET_SIZE, remoteAssetSize}});
}

// The percentage is part of the event name and not a parameter, so the caller has to pick the
// method that matches its progress. The time key comes from the Tutorial group and is shared by
// the steps at 25, 50, 75 and 100. The value is passed on unconverted, so the four calls must use
// the same unit and starting point to be comparable.
void PelAnalyticsHandler::SendRegisterDownloadPrewarmShader25(int totalTimeMin) {
    SendRegister(Names::Register::PrewarmShader::PREWARM_SHADER_25, {{Params::Tutorial::TOTAL_TIME, totalTimeMin}});
}

void PelAnalyticsHandler::SendRegisterDownloadPrewarmShader50(int totalTimeMin) {
    SendRegister(Names::Register::PrewarmShader::PREWARM_SHADER_50, {{Params::Tutorial::TOTAL_TIME, totalTimeMin}});
}

void PelAnalyticsHandler::SendRegisterDownloadPrewarmShader75(int totalTimeMin) {
    SendRegister(Names::Register::PrewarmShader::PREWARM_SHADER_75, {{Params::Tutorial::TOTAL_TIME, totalTimeMin}});
}

void PelAnalyticsHandler::SendRegisterDownloadPrewarmShader100(int totalTimeMin) {
    SendRegister(Names::Register::PrewarmShader::PREWARM_SHADER_100, {{Params::Tutorial::TOTAL_TIME, totalTimeMin}});
}

// The three device texts stand next to each other and have the same type, so the compiler will not
// notice if two are swapped. They are supplied by the caller here, and not by the senders that
// attach the device record.
void PelAnalyticsHandler::SendAccountLogin(std::string_view loginType, bool autoLogin, std::string_view deviceModel,
                                           std::string_view processorType, std::string_view graphicsDeviceName) {
    SendDirect(Names::Account::ACCOUNT_LOGIN, {{Params::Register::LOGIN_TYPE, loginType},
                                               {Params::Account::AUTO_LOGIN, autoLogin},
                                               {Params::Account::DEVICE_MODEL, deviceModel},
                                               {Params::Account::PROCESSOR_TYPE, processorType},
                                               {Params::Account::GRAPHICS_DEVICE_NAME, graphicsDeviceName}});
}

// Four bools in a row make the order at the call site critical. A call with true, false, true,
// false reports a hangout, not the first today, already hung out, and no auto path; swapping two
// of them still compiles and only shows up as odd data.
void PelAnalyticsHandler::SendHeadquarterHangoutTalk(std::string_view characterId, bool isHangout, bool firstTimeToday,
                                                     bool alreadyHangout, bool useAutoPath) {
    SendGated(Names::Gameplay::HEADQUARTER_HANGOUT_TALK, {{Params::Gameplay::CHARACTER_ID, characterId},
                                                          {Params::Gameplay::IS_HANGOUT, isHangout},
                                                          {Params::Gameplay::FIRST_TIME_TODAY, firstTimeToday},
                                                          {Params::Gameplay::ALREADY_HANGOUT, alreadyHangout},
                                                          {Params::Gameplay::USE_AUTO_PATH, useAutoPath}});
}

void PelAnalyticsHandler::SendMainMenuCopyUID(AnalyticsEventValues::WhereUIDcopied whereUIDcopied) {
    // The enum is sent as its number. Reordering the enumerators, or inserting one in the middle,
    // changes the meaning of values already collected, so new ones should go at the end. The same
    // holds for the forfeit and retry places below.
    SendGated(Names::Gameplay::MAINMENU_COPY_UID,
              {{Params::Gameplay::WHERE_UID_COPIED, static_cast<int>(whereUIDcopied)}});
}

// Describes the squad as a whole. The members are reported separately through
// SendOperationsGameplayDeployCharacter, and the stage id is the value the two events share.
void PelAnalyticsHandler::SendOperationsGameplayDeploy(int averageLevel, std::string_view stageId, int squadBuffValue,
                                                       int squadNumber) {
    SendGated(Names::Gameplay::OPERATIONS_GAMEPLAY_DEPLOY, {{Params::Gameplay::AVERAGE_LEVEL, averageLevel},
                                                            {Params::Gameplay::STAGE_ID, stageId},
                                                            {Params::Gameplay::SQUAD_BUFF_VALUE, squadBuffValue},
                                                            {Params::Gameplay::SQUAD_NUMBER, squadNumber}});
}

// Has room for one character, so a squad of three takes three calls with the same stage id and a
// different character id.
void PelAnalyticsHandler::SendOperationsGameplayDeployCharacter(std::string_view stageId, std::string_view characterId,
                                                                int squadCount) {
    SendGated(Names::Gameplay::OPERATIONS_GAMEPLAY_DEPLOY_CHARACTER, {{Params::Gameplay::STAGE_ID, stageId},
                                                                      {Params::Gameplay::CHARACTER_ID, characterId},
                                                                      {Params::Gameplay::SQUAD_COUNT, squadCount}});
}

// The number of sweeps travels inside one event: ten sweeps made in one go are a single event with
// a count of 10, provided the caller does not loop. Counting events would therefore give the
// number of sweep actions, not of sweeps.
void PelAnalyticsHandler::SendOperationsGameplaySweep(std::string_view stageId, int sweepCount, bool isNightmare) {
    SendGated(Names::Gameplay::OPERATIONS_GAMEPLAY_SWEEP, {{Params::Gameplay::STAGE_ID, stageId},
                                                           {Params::Gameplay::SWEEP_COUNT, sweepCount},
                                                           {Params::Gameplay::IS_NIGHTMARE, isNightmare}});
}

// Says how the material was chosen but not which member was levelled, unlike the enhancement event
// below, which names the character.
void PelAnalyticsHandler::SendMembersLevelup(bool isAutoSelect) {
    SendGated(Names::Gameplay::MEMBERS_LEVELUP, {{Params::Gameplay::IS_AUTO_SELECT, isAutoSelect}});
}

void PelAnalyticsHandler::SendMembersEnhancementSelection(std::string_view selectStat, std::string_view characterId) {
    SendGated(Names::Gameplay::MEMBERS_ENHANCEMENT_SELECTION,
              {{Params::Gameplay::SELECT_STAT, selectStat}, {Params::Gameplay::CHARACTER_ID, characterId}});
}

void PelAnalyticsHandler::SendCharacterUnlocked(std::string_view characterId) {
    SendGated(Names::Gameplay::CHARACTER_UNLOCKED, {{Params::Gameplay::CHARACTER_ID, characterId}});
}

// Three views in a row: the screen left, the screen reached and the item. The order is the only
// thing that keeps origin and destination apart.
void PelAnalyticsHandler::SendItemMaterialFinder(std::string_view fromScreenName, std::string_view toScreenName,
                                                 std::string_view itemId) {
    SendGated(Names::Gameplay::ITEM_MATERIAL_FINDER, {{Params::Gameplay::FROM_SCREEN_NAME, fromScreenName},
                                                      {Params::Gameplay::TO_SCREEN_NAME, toScreenName},
                                                      {Params::Gameplay::ITEM_ID, itemId}});
}

// The three alchemy events carry the same single key, so the event name alone tells synthesis,
// refinement and fragmentation apart. No quantity is reported.
void PelAnalyticsHandler::SendAlchemySynthesis(std::string_view itemId) {
    SendGated(Names::Gameplay::ALCHEMY_SYNTHESIS, {{Params::Gameplay::ITEM_ID, itemId}});
}

void PelAnalyticsHandler::SendAlchemyRefinement(std::string_view itemId) {
    SendGated(Names::Gameplay::ALCHEMY_REFINEMENT, {{Params::Gameplay::ITEM_ID, itemId}});
}

void PelAnalyticsHandler::SendAlchemyFragmentation(std::string_view itemId) {
    SendGated(Names::Gameplay::ALCHEMY_FRAGMENTATION, {{Params::Gameplay::ITEM_ID, itemId}});
}

void PelAnalyticsHandler::SendAPRechargeRecharge(int chargeCount, bool firstTimeToday) {
    SendGated(Names::Gameplay::APRECHARGE_RECHARGE,
              {{Params::Gameplay::CHARGE_COUNT, chargeCount}, {Params::Gameplay::FIRST_TIME_TODAY, firstTimeToday}});
}

void PelAnalyticsHandler::SendTicketRecharge(int chargeCount, bool firstTimeToday) {
    SendGated(Names::Gameplay::TICKET_RECHARGE,
              {{Params::Gameplay::CHARGE_COUNT, chargeCount}, {Params::Gameplay::FIRST_TIME_TODAY, firstTimeToday}});
}

void PelAnalyticsHandler::SendGameplayCombatStart(int averageLevel, std::string_view stageId) {
    SendGated(Names::Gameplay::GAMEPLAY_COMBAT_START,
              {{Params::Gameplay::AVERAGE_LEVEL, averageLevel}, {Params::Gameplay::STAGE_ID, stageId}});
}

// The retry count is the caller's own tally. SendGameplayCombatRetry does not raise any counter
// here and does not send one either, so after two retries the caller must itself pass 2 to this
// method or to the victory one.
void PelAnalyticsHandler::SendGameplayCombatForfeit(int averageLevel, std::string_view stageId,
                                                    AnalyticsEventValues::WhereForfeit whereForfeit, int retryCount) {
    SendGated(Names::Gameplay::GAMEPLAY_COMBAT_FORFEIT,
              {{Params::Gameplay::AVERAGE_LEVEL, averageLevel},
               {Params::Gameplay::STAGE_ID, stageId},
               {Params::Gameplay::WHERE_FORFEIT, static_cast<int>(whereForfeit)},
               {Params::Gameplay::RETRY_COUNT, retryCount}});
}

void PelAnalyticsHandler::SendGameplayCombatRetry(int averageLevel, std::string_view stageId,
                                                  AnalyticsEventValues::WhereRetry whereRetry) {
    SendGated(Names::Gameplay::GAMEPLAY_COMBAT_RETRY, {{Params::Gameplay::AVERAGE_LEVEL, averageLevel},
                                                       {Params::Gameplay::STAGE_ID, stageId},
                                                       {Params::Gameplay::WHERE_RETRY, static_cast<int>(whereRetry)}});
}

void PelAnalyticsHandler::SendGameplayCombatVictory(int averageLevel, std::string_view stageId, int retryCount) {
    SendGated(Names::Gameplay::GAMEPLAY_COMBAT_VICTORY, {{Params::Gameplay::AVERAGE_LEVEL, averageLevel},
                                                         {Params::Gameplay::STAGE_ID, stageId},
                                                         {Params::Gameplay::RETRY_COUNT, retryCount}});
}

void PelAnalyticsHandler::SendInboxView(bool hasInboxNotification) {
    SendGated(Names::Inbox::VIEW, {{Params::Inbox::HAS_NOTIFICATION, hasInboxNotification}});
}

// The flag differs from the one sent on opening: view tells whether a notification was showing,
// close tells whether rewards were left behind. The two cannot be compared directly.
void PelAnalyticsHandler::SendInboxClose(bool hasUnclaimedReward) {
    SendGated(Names::Inbox::CLOSE, {{Params::Inbox::HAS_UNCLAIMED_REWARD, hasUnclaimedReward}});
}

// Visit and leave use the same id key, which makes it possible to match them afterwards. Nothing
// here makes sure that a leave follows a visit.
void PelAnalyticsHandler::SendSpecialEventPageVisit(std::string_view specialEventId) {
    SendGated(Names::SpecialEvent::VISIT, {{Params::SpecialEvent::ID, specialEventId}});
}

void PelAnalyticsHandler::SendSpecialEventPageLeave(std::string_view specialEventId) {
    SendGated(Names::SpecialEvent::LEAVE, {{Params::SpecialEvent::ID, specialEventId}});
}

void PelAnalyticsHandler::SendShopPageVisit(std::string_view shopName, bool itemAvailable) {
    SendGated(Names::Shop::PAGE_VISIT,
              {{Params::Shop::SHOP_NAME, shopName}, {Params::Shop::ITEM_AVAILABLE, itemAvailable}});
}

void PelAnalyticsHandler::SendShopPageLeave(std::string_view shopName, bool itemAvailable) {
    SendGated(Names::Shop::PAGE_LEAVE,
              {{Params::Shop::SHOP_NAME, shopName}, {Params::Shop::ITEM_AVAILABLE, itemAvailable}});
}

// View, purchase, success and failure share the shop, campaign and amount keys, so one item can be
// followed through the steps. The methods do not call each other: a failed purchase appears as an
// attempt plus a failure only if the caller reports both.
void PelAnalyticsHandler::SendShopItemView(std::string_view shopName, std::string_view shopCampaignID,
                                           int shopItemAmount) {
    SendGated(Names::Shop::ITEM_VIEW, {{Params::Shop::SHOP_NAME, shopName},
                                       {Params::Shop::SHOP_CAMPAIGN_ID, shopCampaignID},
                                       {Params::Shop::SHOP_ITEM_AMOUNT, shopItemAmount}});
}

void PelAnalyticsHandler::SendShopItemPurchase(std::string_view shopName, std::string_view shopCampaignID,
                                               int shopItemAmount) {
    SendGated(Names::Shop::ITEM_PURCHASE, {{Params::Shop::SHOP_NAME, shopName},
                                           {Params::Shop::SHOP_CAMPAIGN_ID, shopCampaignID},
                                           {Params::Shop::SHOP_ITEM_AMOUNT, shopItemAmount}});
}

void PelAnalyticsHandler::SendShopItemPurchaseSuccess(std::string_view shopName, std::string_view shopCampaignID,
                                                      int shopItemAmount) {
    SendGated(Names::Shop::ITEM_PURCHASE_SUCCESS, {{Params::Shop::SHOP_NAME, shopName},
                                                   {Params::Shop::SHOP_CAMPAIGN_ID, shopCampaignID},
                                                   {Params::Shop::SHOP_ITEM_AMOUNT, shopItemAmount}});
}

// The same three values as a success, plus the reason. The reason is free text here, so callers
// need consistent wording for failures to group well.
void PelAnalyticsHandler::SendShopItemPurchaseFail(std::string_view shopName, std::string_view shopCampaignID,
                                                   int shopItemAmount, std::string_view reason) {
    SendGated(Names::Shop::ITEM_PURCHASE_FAIL, {{Params::Shop::SHOP_NAME, shopName},
                                                {Params::Shop::SHOP_CAMPAIGN_ID, shopCampaignID},
                                                {Params::Shop::SHOP_ITEM_AMOUNT, shopItemAmount},
                                                {Params::Shop::PURCHASE_FAIL_REASON, reason}});
}

// A single pull names its rarity as text, whereas the ten-pull below sends a count for each
// rarity. Totals over both events have to turn each single pull into a count of one.
void PelAnalyticsHandler::SendRecruitGachaOpenOne(std::string_view campaignID, std::string_view rewardRarity,
                                                  int currentPityCount, bool isExchanged) {
    SendGated(Names::Recruitment::GACHA_OPEN_1, {{Params::Recruitment::GACHA_CAMPAIGN_ID, campaignID},
                                                 {Params::Recruitment::REWARD_RARITY, rewardRarity},
                                                 {Params::Recruitment::CURRENT_PITY_COUNT, currentPityCount},
                                                 {Params::Recruitment::IS_EXCHANGE, isExchanged}});
}

// Five ints follow each other, so their order needs care. Ten results with seven R, two SR, one
// limited SSR and no other SSR are passed as 7, 2, 1, 0, followed by the pity count. The sum is
// not checked against ten.
void PelAnalyticsHandler::SendRecruitGachaOpenTen(std::string_view campaignID, int rarityCountR, int rarityCountSR,
                                                  int rarityCountLimitedSSR, int rarityCountNonLimitedSSR,
                                                  int currentPityCount, bool isExchanged) {
    SendGated(Names::Recruitment::GACHA_OPEN_10,
              {{Params::Recruitment::GACHA_CAMPAIGN_ID, campaignID},
               {Params::Recruitment::RARITY_COUNT_R, rarityCountR},
               {Params::Recruitment::RARITY_COUNT_SR, rarityCountSR},
               {Params::Recruitment::RARITY_COUNT_LIMITED_SSR, rarityCountLimitedSSR},
               {Params::Recruitment::RARITY_COUNT_NON_LIMITED_SSR, rarityCountNonLimitedSSR},
               {Params::Recruitment::CURRENT_PITY_COUNT, currentPityCount},
               {Params::Recruitment::IS_EXCHANGE, isExchanged}});
}

// Uses the Gameplay keys for count and first time today, as the AP and ticket recharges do, so the
// three can be compared by the same columns under different event names.
void PelAnalyticsHandler::SendArenaTicketRecharge(int chargeCount, bool firstTimeToday) {
    SendGated(Names::Arena::TICKET_RECHARGE,
              {{Params::Gameplay::CHARGE_COUNT, chargeCount}, {Params::Gameplay::FIRST_TIME_TODAY, firstTimeToday}});
}

void PelAnalyticsHandler::SendArenaAttackStart(int currentArenaRank) {
    SendGated(Names::Arena::ATTACK_START, {{Params::Arena::CURRENT_ARENA_RANK, currentArenaRank}});
}

// Sends the rank under the same key as the start event. Whether it is the rank before or after the
// fight depends on when the caller reads it, so that moment should stay the same.
void PelAnalyticsHandler::SendArenaAttackFinish(int currentArenaRank, bool isVictory) {
    SendGated(Names::Arena::ATTACK_FINISH,
              {{Params::Arena::CURRENT_ARENA_RANK, currentArenaRank}, {Params::Arena::IS_VICTORY, isVictory}});
}

void PelAnalyticsHandler::SendArenaDefenseReward(int rewardCount) {
    SendGated(Names::Arena::DEFENSE_REWARD, {{Params::Arena::REWARD_COUNT, rewardCount}});
}

// Goes to SendTutorialAnalytics directly because SendMilestone cannot carry the character id. The
// closing true asks for the device data that the other first-tutorial steps have; with false this
// step would stand apart from them.
void PelAnalyticsHandler::SendTutorialCompleteReroll(std::string_view characterId) {
    SendTutorialAnalytics(Names::Tutorial::Reroll::COMPLETE_REROLL, {{Params::Tutorial::CHARACTER_ID, characterId}},
                          true);
}

// Reports the answer given in the popup and nothing more. Storing that choice is the job of
// SaveIsFullTutorialSkippedInPlayerPrefs, which is not called from here, so a caller that needs
// both must make both calls.
void PelAnalyticsHandler::SendTutorialFullSkipPopupNew(bool isFullSkip) {
    SendTutorialAnalytics(Names::Tutorial::TUTORIAL_FULL_SKIP_POPUP_NEW, {{Params::Tutorial::IS_FULL_SKIP, isFullSkip}},
                          true);
}

} // namespace pellinor
