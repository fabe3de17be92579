/*
 * Turns named moments of play, from registration and tutorial steps to combat, shop and arena,
 * into analytics events. Game code calls one public method per moment; that method picks an event
 * name, packs its arguments into an AnalyticsParams where there are any, and hands both to one of
 * the private senders. The choice of sender decides the conditions and extra data an event gets,
 * so it matters as much as the name. Tutorial progress is kept in a per-player record that is
 * loaded by player id, while the last screen name is dropped before a restart.
 */
#pragma once

#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/services/analytics/analytics_event_names.h"
#include "game/services/analytics/analytics_event_values.h"
#include "game/services/analytics/services_analytics_manager_base.h"
#include "game/services/analytics/tutorial_analytics_player_prefs.h"

namespace pellinor {

// Forward declarations are enough because this header names the two managers only through a
// pointer and Ref. An inline body here that called into either of them would need the full type,
// so such code belongs in a source file that includes it.
class AttributionManagerBase;
class PelAnalyticsManager;

/// The catalogue of analytics events: one operation for each, which decides whether it may go out now and never fails.
///
///     Require<PelAnalyticsHandler>().SendCharacterUnlocked(characterId);
class PelAnalyticsHandler : public CustomAnalyticsHandlerBase, public IScreenVisitReporter {
public:
    // Takes the manager by reference, so there has to be one before a handler can exist. There is
    // no parameter for an attribution manager, which comes separately through AddManager. Being
    // explicit, the constructor also keeps a manager from turning silently into a handler in a
    // call.
    explicit PelAnalyticsHandler(ServicesAnalyticsManagerBase& manager);
    void Dispose() override;
    // Forgets only the last screen, so the first visit after a restart is not tied to a screen
    // from the session before it. The tutorial record and both manager references are left as they
    // were by this method; clearing the record takes a separate call to
    // ClearTutorialAnalyticsPlayerPrefs.
    void OnPreRestart() override { previousScreenName.clear(); }
    // The IScreenVisitReporter entry point, which lets navigation code report a screen without
    // knowing this class. It adds nothing of its own: the std::string converts to a string_view
    // without a copy, and the visit then follows the same path as a direct SendGenericScreenVisit
    // call.
    void ReportScreenVisit(const std::string& screenName) override { SendGenericScreenVisit(screenName); }

    void AddManager(AttributionManagerBase* attribution);
    // Passes straight on to manager, which this class does not declare itself and which is a
    // different name from the analyticsManager field below. There is no null check, so manager
    // must be set when this is called.
    void Flush() { manager->Flush(); }
    // The record belongs to one player, hence the id. After a change of account it has to be
    // loaded again, or the milestones of the new player would be judged by the record of the one
    // before.
    void LoadTutorialAnalyticsPlayerPrefs(const std::string& playerId) { tutorialAnalyticsPlayerPrefs.Load(playerId); }
    void ClearTutorialAnalyticsPlayerPrefs() { tutorialAnalyticsPlayerPrefs.Clear(); }
    void SaveIsFullTutorialSkippedInPlayerPrefs(bool isFullSkip);
    /// Sends those milestones of the tutorial's four stories that have not been sent yet.
    void SendSkipAllTutorialAnalytics();

    void SendGenericScreenVisit(std::string_view screenName);
    void SendGenericScreenPopup(std::string_view popupName);
    void SendGenericDownloadDataOpen(int remoteAssetSize);
    void SendGenericDownloadDataStart(int remoteAssetSize);
    void SendGenericDownloadDataComplete(int remoteAssetSize, int downloadTime);
    // Gated like the other generic events except the error popup, so logins made during the
    // tutorial do not count here. Daily login figures built on this event therefore cover players
    // who are past the tutorial.
    void SendGenericDailyLogin() { SendGated(AnalyticsEventNames::Generic::DAILY_LOGIN); }
    void SendGenericErrorPopup(std::string_view errorCode);

    void SendRegisterCompleteNotificationPrompt(bool allowSelection);
    // The registration steps that concern language, consent, login and press start use SendDirect.
    // A player who is still registering has normally not completed the tutorial, so moving these
    // calls to SendGated would lose the start of the funnel. The landing events carry no values of
    // their own; a completing event carries one where the player made a choice, such as the
    // language.
    void SendRegisterLandingLanguageSelection() {
        SendDirect(AnalyticsEventNames::Register::LANDING_LANGUAGE_SELECTION);
    }
    void SendRegisterCompleteLanguageSelection(std::string_view language);
    void SendRegisterLandingPdpa() { SendDirect(AnalyticsEventNames::Register::LANDING_PDPA); }
    void SendRegisterCompletePdpaAgree() { SendDirect(AnalyticsEventNames::Register::COMPLETE_PDPA_AGREE); }
    void SendRegisterLandingLogin() { SendDirect(AnalyticsEventNames::Register::LANDING_LOGIN); }
    void SendRegisterCompleteLogin(bool newUser, std::string_view loginType);
    void SendRegisterLandingPressStart() { SendDirect(AnalyticsEventNames::Register::LANDING_PRESS_START); }
    void SendRegisterCompletePressStart() { SendDirect(AnalyticsEventNames::Register::COMPLETE_PRESS_START); }
    void SendRegisterDownloadDataOpen(int remoteAssetSize);
    void SendRegisterDownloadDataStart(int remoteAssetSize);
    // Completion carries neither size nor duration, unlike SendGenericDownloadDataComplete, which
    // takes both. The size of a registration download has to be read from the open or start event.
    void SendRegisterDownloadDataComplete() { SendRegister(AnalyticsEventNames::Register::DOWNLOAD_DATA_COMPLETE); }

    // The starting point of the prewarm series. No time has passed yet, so it is the one step
    // without a total time, and it can stay inline because it needs no parameter key.
    void SendRegisterDownloadPrewarmShader0() {
        SendRegister(AnalyticsEventNames::Register::PrewarmShader::PREWARM_SHADER_0);
    }
    void SendRegisterDownloadPrewarmShader25(int totalTimeMin);
    void SendRegisterDownloadPrewarmShader50(int totalTimeMin);
    void SendRegisterDownloadPrewarmShader75(int totalTimeMin);
    void SendRegisterDownloadPrewarmShader100(int totalTimeMin);

    void SendAccountLogin(std::string_view loginType, bool autoLogin, std::string_view deviceModel,
                          std::string_view processorType, std::string_view graphicsDeviceName);
    // Logout and deletion name no account here, and they go out whether or not the tutorial is
    // complete, since a player may leave at any point.
    void SendAccountLogout() { SendDirect(AnalyticsEventNames::Account::ACCOUNT_LOGOUT); }
    void SendAccountDelete() { SendDirect(AnalyticsEventNames::Account::ACCOUNT_DELETE); }

    void SendTestMessage(std::string_view testMessage);

    void SendHeadquarterHangoutTalk(std::string_view characterId, bool isHangout, bool firstTimeToday,
                                    bool alreadyHangout, bool useAutoPath);
    void SendMainMenuCopyUID(AnalyticsEventValues::WhereUIDcopied whereUIDcopied);
    void SendOperationsGameplayDeploy(int averageLevel, std::string_view stageId, int squadBuffValue, int squadNumber);
    void SendOperationsGameplayDeployCharacter(std::string_view stageId, std::string_view characterId, int squadCount);
    void SendOperationsGameplaySweep(std::string_view stageId, int sweepCount, bool isNightmare);
    void SendMembersLevelup(bool isAutoSelect);
    void SendMembersEnhancementSelection(std::string_view selectStat, std::string_view characterId);
    void SendCharacterUnlocked(std::string_view characterId);
    void SendItemMaterialFinder(std::string_view fromScreenName, std::string_view toScreenName,
                                std::string_view itemId);
    void SendAlchemySynthesis(std::string_view itemId);
    void SendAlchemyRefinement(std::string_view itemId);
    void SendAlchemyFragmentation(std::string_view itemId);
    void SendAPRechargeRecharge(int chargeCount, bool firstTimeToday);
    void SendTicketRecharge(int chargeCount, bool firstTimeToday);
    void SendGameplayCombatStart(int averageLevel, std::string_view stageId);
    void SendGameplayCombatForfeit(int averageLevel, std::string_view stageId,
                                   AnalyticsEventValues::WhereForfeit whereForfeit, int retryCount);
    void SendGameplayCombatRetry(int averageLevel, std::string_view stageId,
                                 AnalyticsEventValues::WhereRetry whereRetry);
    void SendGameplayCombatVictory(int averageLevel, std::string_view stageId, int retryCount);
    // Neither story event says which story it belongs to, and nothing here pairs a start with a
    // finish. Two starts followed by one finish would simply be reported as three events.
    void SendStoryStart() { SendGated(AnalyticsEventNames::Gameplay::STORY_START); }
    void SendStoryFinish() { SendGated(AnalyticsEventNames::Gameplay::STORY_FINISH); }

    void SendInboxView(bool hasInboxNotification);
    void SendInboxClose(bool hasUnclaimedReward);

    void SendSpecialEventPageVisit(std::string_view specialEventId);
    void SendSpecialEventPageLeave(std::string_view specialEventId);

    void SendShopPageVisit(std::string_view shopName, bool itemAvailable);
    void SendShopPageLeave(std::string_view shopName, bool itemAvailable);
    void SendShopItemView(std::string_view shopName, std::string_view shopCampaignID, int shopItemAmount);
    void SendShopItemPurchase(std::string_view shopName, std::string_view shopCampaignID, int shopItemAmount);
    void SendShopItemPurchaseSuccess(std::string_view shopName, std::string_view shopCampaignID, int shopItemAmount);
    void SendShopItemPurchaseFail(std::string_view shopName, std::string_view shopCampaignID, int shopItemAmount,
                                  std::string_view reason);

    void SendRecruitGachaOpenOne(std::string_view campaignID, std::string_view rewardRarity, int currentPityCount,
                                 bool isExchanged);
    void SendRecruitGachaOpenTen(std::string_view campaignID, int rarityCountR, int rarityCountSR,
                                 int rarityCountLimitedSSR, int rarityCountNonLimitedSSR, int currentPityCount,
                                 bool isExchanged);

    void SendArenaTicketRecharge(int chargeCount, bool firstTimeToday);
    void SendArenaAttackStart(int currentArenaRank);
    void SendArenaAttackFinish(int currentArenaRank, bool isVictory);
    void SendArenaDefenseReward(int rewardCount);

    // Each of these goes out once per player, but for the reroll itself.

    void SendTutorialLandingOpeningScene() { SendMilestone(AnalyticsEventNames::Tutorial::Opening::LANDING_SCENE); }
    // The milestone methods differ only in the constant they pass. That constant is what sets one
    // step apart from another, so a copied method that keeps the old constant would report the
    // wrong step, and the right one would never show up.
    void SendTutorialLandingOpeningVideoStarted() {
        SendMilestone(AnalyticsEventNames::Tutorial::Opening::LANDING_VIDEO_STARTED);
    }
    void SendTutorialLandingOpeningVideoBlackScreen() {
        SendMilestone(AnalyticsEventNames::Tutorial::Opening::LANDING_VIDEO_BLACK_SCREEN);
    }
    // Scenes that the player can skip end in SendSkippable, so that a skipped ending can be told
    // from a watched one. Their landing counterparts use plain SendMilestone, as nothing has been
    // skipped at that point.
    void SendTutorialCompleteOpeningScene(bool isSkip) {
        SendSkippable(AnalyticsEventNames::Tutorial::Opening::COMPLETETE_SCENE, isSkip);
    }
    void SendTutorialLandingOpeningCombat() { SendMilestone(AnalyticsEventNames::Tutorial::Opening::LANDING_COMBAT); }
    void SendTutorialLandingOpeningCombatFlashSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Opening::LANDING_COMBAT_FLASHSKILL);
    }
    void SendTutorialLandingOpeningCombatCrossSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Opening::LANDING_COMBAT_CROSSSKILL);
    }
    void SendTutorialCompleteOpeningCombatSkills() {
        SendMilestone(AnalyticsEventNames::Tutorial::Opening::COMPLETE_COMBAT_SKILLS);
    }
    void SendTutorialCompleteOpeningCombat() { SendMilestone(AnalyticsEventNames::Tutorial::Opening::COMPLETE_COMBAT); }

    void SendTutorialLandingStory01PreCombat() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story01::LANDING_PRE_COMBAT);
    }
    void SendTutorialCompleteStory01PreCombat(bool isSkip) {
        SendSkippable(AnalyticsEventNames::Tutorial::Story01::COMPLETE_PRE_COMBAT, isSkip);
    }
    void SendTutorialLandingStory01Combat() { SendMilestone(AnalyticsEventNames::Tutorial::Story01::LANDING_COMBAT); }
    void SendTutorialLandingStory01CombatFlashSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story01::LANDING_COMBAT_FLASHSKILL);
    }
    void SendTutorialCompleteStory01CombatFlashSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story01::COMPLETE_COMBAT_FLASHSKILL);
    }
    void SendTutorialCompleteStory01Combat() { SendMilestone(AnalyticsEventNames::Tutorial::Story01::COMPLETE_COMBAT); }

    void SendTutorialLandingStory02PreCombat() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story02::LANDING_PRE_COMBAT);
    }
    void SendTutorialCompleteStory02PreCombat(bool isSkip) {
        SendSkippable(AnalyticsEventNames::Tutorial::Story02::COMPLETE_PRE_COMBAT, isSkip);
    }
    void SendTutorialLandingStory02Combat() { SendMilestone(AnalyticsEventNames::Tutorial::Story02::LANDING_COMBAT); }
    void SendTutorialLandingStory02CombatFlashSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story02::LANDING_COMBAT_FLASHSKILL);
    }
    void SendTutorialCompleteStory02CombatFlashSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story02::COMPLETE_COMBAT_FLASHSKILL);
    }
    void SendTutorialLandingStory02CombatCrossSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story02::LANDING_COMBAT_CROSSSKILL);
    }
    void SendTutorialCompleteStory02CombatCrossSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story02::COMPLETE_COMBAT_CROSSSKILL);
    }
    void SendTutorialCompleteStory02Combat() { SendMilestone(AnalyticsEventNames::Tutorial::Story02::COMPLETE_COMBAT); }
    void SendTutorialLandingStory02PostCombat() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story02::LANDING_POST_COMBAT);
    }
    void SendTutorialCompleteStory02PostCombat(bool isSkip) {
        SendSkippable(AnalyticsEventNames::Tutorial::Story02::COMPLETE_POST_COMBAT, isSkip);
    }

    // Story 03 has just this pre-combat pair, while the stories around it also have combat and
    // post-combat steps. A funnel that expects the same steps for each story would find none here
    // beyond the pre-combat ones.
    void SendTutorialLandingStory03PreCombat() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story03::LANDING_PRE_COMBAT);
    }
    void SendTutorialCompleteStory03PreCombat(bool isSkip) {
        SendSkippable(AnalyticsEventNames::Tutorial::Story03::COMPLETE_PRE_COMBAT, isSkip);
    }

    void SendTutorialLandingStory04PreCombat() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story04::LANDING_PRE_COMBAT);
    }
    void SendTutorialCompleteStory04PreCombat(bool isSkip) {
        SendSkippable(AnalyticsEventNames::Tutorial::Story04::COMPLETE_PRE_COMBAT, isSkip);
    }
    void SendTutorialLandingStory04Combat() { SendMilestone(AnalyticsEventNames::Tutorial::Story04::LANDING_COMBAT); }
    void SendTutorialLandingStory04CombatWeakness() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story04::LANDING_COMBAT_WEAKNESS);
    }
    void SendTutorialCompleteStory04CombatWeakness() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story04::COMPLETE_COMBAT_WEAKNESS);
    }
    void SendTutorialLandingStory04CombatMachinaSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story04::LANDING_COMBAT_MACHINA_SKILL);
    }
    void SendTutorialCompleteStory04CombatMachinaSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story04::COMPLETE_COMBAT_MACHINA_SKILL);
    }
    void SendTutorialCompleteStory04Combat() { SendMilestone(AnalyticsEventNames::Tutorial::Story04::COMPLETE_COMBAT); }
    void SendTutorialLandingStory04PostCombat() {
        SendMilestone(AnalyticsEventNames::Tutorial::Story04::LANDING_POST_COMBAT);
    }
    void SendTutorialCompleteStory04PostCombat(bool isSkip) {
        SendSkippable(AnalyticsEventNames::Tutorial::Story04::COMPLETE_POST_COMBAT, isSkip);
    }

    void SendTutorialLandingNaming() { SendMilestone(AnalyticsEventNames::Tutorial::NameSelection::LANDING_NAMING); }
    // As a milestone this records that the player ran into an invalid name, not how often. Three
    // rejected names in a row should therefore not be read as three events.
    void SendTutorialInvalidName() { SendMilestone(AnalyticsEventNames::Tutorial::NameSelection::INVALID_NAME); }
    void SendTutorialCompleteNaming() { SendMilestone(AnalyticsEventNames::Tutorial::NameSelection::COMPLETE_NAMING); }

    void SendTutorialLandingRecruitment() { SendMilestone(AnalyticsEventNames::Tutorial::Recruitment::LANDING); }
    void SendTutorialCompleteRecruitment() { SendMilestone(AnalyticsEventNames::Tutorial::Recruitment::COMPLETE); }

    void SendTutorialLandingMembers() { SendMilestone(AnalyticsEventNames::Tutorial::Members::LANDING); }
    void SendTutorialCompleteMembers() { SendMilestone(AnalyticsEventNames::Tutorial::Members::COMPLETE); }

    void SendTutorialLandingExpedition() { SendMilestone(AnalyticsEventNames::Tutorial::Expedition::LANDING); }
    void SendTutorialLandingExpedition01() { SendMilestone(AnalyticsEventNames::Tutorial::Expedition::LANDING01); }

    // The names for this fight sit in Expedition::Combat, although the methods speak of
    // Expedition01. The squad steps below come from Expedition::Squad in the same way.
    void SendTutorialExpedition01UseMachinaSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Expedition::Combat::USE_MACHINA_SKILL);
    }
    void SendTutorialExpedition01CompleteMachinaSkill() {
        SendMilestone(AnalyticsEventNames::Tutorial::Expedition::Combat::COMPLETE_MACHINA_SKILL);
    }

    void SendTutorialLandingSquad() { SendMilestone(AnalyticsEventNames::Tutorial::Expedition::Squad::LANDING); }
    void SendTutorialCompleteSquadEdit() {
        SendMilestone(AnalyticsEventNames::Tutorial::Expedition::Squad::COMPLETE_EDIT);
    }
    void SendTutorialCompleteSquadDeploy() {
        SendMilestone(AnalyticsEventNames::Tutorial::Expedition::Squad::COMPLETE_DEPLOY);
    }

    void SendTutorialLandingExpeditionEndOfStage() {
        SendMilestone(AnalyticsEventNames::Tutorial::Expedition::Combat::LANDING_END_OF_STAGE);
    }
    void SendTutorialCompleteExpedition() {
        SendMilestone(AnalyticsEventNames::Tutorial::Expedition::Combat::COMPLETE);
    }

    // These feature tutorials report their completion only, with no landing event, so the data
    // shows who finished one but not who gave up halfway. They use SendUnlock rather than
    // SendMilestone because they lie outside the first tutorial.
    void SendTutorialCompleteHunt() { SendUnlock(AnalyticsEventNames::Tutorial::Hunt::COMPLETE); }
    void SendTutorialCompleteTacticalDrill() { SendUnlock(AnalyticsEventNames::Tutorial::TacticalDrill::COMPLETE); }
    void SendTutorialCompleteSideStory() { SendUnlock(AnalyticsEventNames::Tutorial::SideStory::COMPLETE); }
    void SendTutorialCompleteBlitz() { SendUnlock(AnalyticsEventNames::Tutorial::Blitz::COMPLETE); }
    void SendTutorialCompleteBeginnerTasks() { SendUnlock(AnalyticsEventNames::Tutorial::BeginnerTasks::COMPLETE); }
    void SendTutorialCompleteHangout() { SendUnlock(AnalyticsEventNames::Tutorial::Hangout::COMPLETE); }
    void SendTutorialCompleteBond() { SendUnlock(AnalyticsEventNames::Tutorial::Bond::COMPLETE); }
    void SendTutorialCompleteUpgradeSkill() { SendUnlock(AnalyticsEventNames::Tutorial::Skill::COMPLETE); }
    void SendTutorialCompleteEnhancement() { SendUnlock(AnalyticsEventNames::Tutorial::Enhancement::COMPLETE); }
    void SendTutorialCompleteAlchemy() { SendUnlock(AnalyticsEventNames::Tutorial::Alchemy::COMPLETE); }
    void SendTutorialCompletePactMember() { SendUnlock(AnalyticsEventNames::Tutorial::PactMember::COMPLETE); }

    void SendTutorialLandingReroll() { SendMilestone(AnalyticsEventNames::Tutorial::Reroll::LANDING_REROLL_SEQUENCE); }
    void SendTutorialReroll() { SendMilestone(AnalyticsEventNames::Tutorial::Reroll::REROLL); }
    // Defined in the source file since it carries a character id, which SendMilestone has no
    // parameter for.
    void SendTutorialCompleteReroll(std::string_view characterId);

    void SendTutorialLandingHeadquarter1() { SendMilestone(AnalyticsEventNames::Tutorial::LANDING_HEADQUATER_1); }
    void SendTutorialLandingHeadquarter2() { SendMilestone(AnalyticsEventNames::Tutorial::LANDING_HEADQUATER_2); }
    void SendTutorialFinalLandingTask() { SendMilestone(AnalyticsEventNames::Tutorial::FINAL_LANDING_TASK); }
    void SendTutorialFullSkipPopupNew(bool isFullSkip);

private:
    /// Only once the player has completed the tutorial.
    void SendGated(std::string_view eventName, AnalyticsParams parameters = {});
    // An empty set is the default for parameters, which lets events without values be sent by name
    // alone. The set is taken by value, so a sender can add entries without touching anything the
    // caller holds.
    void SendDirect(std::string_view eventName, AnalyticsParams parameters = {});
    /// With the device record.
    void SendRegister(std::string_view eventName, AnalyticsParams parameters = {});

    // The one tutorial sender that accepts arbitrary parameters. Neither the set nor the device
    // flag has a default, so a caller has to decide on both.
    void SendTutorialAnalytics(std::string_view eventName, AnalyticsParams parameters, bool isAddGraphicDeviceInfo);
    /// A step of the first tutorial, which carries the device record.
    void SendMilestone(std::string_view eventName);
    // Takes the flag as a plain bool, which spares the callers from knowing the parameter key for
    // it.
    void SendSkippable(std::string_view eventName, bool isSkip);
    /// The end of a later feature's tutorial.
    void SendUnlock(std::string_view eventName);
    // Takes the set by non-const reference, so the caller must pass a named AnalyticsParams and
    // not a temporary. Being const, it leaves the handler's own state alone.
    bool TryAddGraphicsAnalyticsParams(AnalyticsParams& parameters) const;

    Ref<PelAnalyticsManager> analyticsManager;
    // Can be unset while the handler is already in use, because the constructor takes no
    // attribution manager. Code that reaches for it must allow for that.
    Ref<AttributionManagerBase> attributionManager;
    // An owned string rather than a view, because it has to outlive the call that supplied the
    // screen name. Empty means that no earlier screen is known, which is also the state after
    // OnPreRestart.
    std::string previousScreenName;
    // Held by value, so it lives exactly as long as the handler; what it holds for a player comes
    // in through Load.
    TutorialAnalyticsPlayerPrefs tutorialAnalyticsPlayerPrefs;
};

} // namespace pellinor
