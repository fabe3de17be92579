/*
 * Builds the game's events and sends them through the manager by three routes. SendGated waits for
 * the end of the tutorial, SendRegister adds device details, and SendTutorialAnalytics also keeps
 * a saved record so that an event is not repeated. All three end in SendDirect, which makes no
 * checks. The constructor publishes the handler in SharedContext and Dispose takes it out again.
 */
#include "game/services/analytics/pel_analytics_handler.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/analytics_event_params.h"
#include "game/services/analytics/attribution_manager_base.h"
#include "game/services/analytics/pel_analytic_helper.h"
#include "game/services/analytics/pel_analytics_manager.h"

namespace pellinor {

namespace Names = AnalyticsEventNames;
namespace Params = AnalyticsEventParams;

namespace {
constexpr Logger LOG("[PelAnalyticsHandler] ");
}

// The cast gives null if the manager is of another type. Gated and direct events still go out
// through the base class's pointer, but events that need device details are refused.
PelAnalyticsHandler::PelAnalyticsHandler(ServicesAnalyticsManagerBase& manager)
    : CustomAnalyticsHandlerBase(manager), analyticsManager(dynamic_cast<PelAnalyticsManager*>(&manager)) {
    SharedContext::Add(this);
    // The second registration lets code that knows just the interface report screen visits.
    // Dispose has to remove both entries, or the context would keep one to a disposed handler.
    SharedContext::Add<IScreenVisitReporter>(this);
}

void PelAnalyticsHandler::Dispose() {
    SharedContext::Remove(this);
    SharedContext::Remove<IScreenVisitReporter>();
    tutorialAnalyticsPlayerPrefs.Clear();
    // From here on events that need device details are refused, as TryAddGraphicsAnalyticsParams
    // checks this pointer.
    analyticsManager = nullptr;
}

// The pointer is kept but not owned, so the manager has to outlive its use here. Null is allowed
// and turns off the attribution half of SendTestMessage.
void PelAnalyticsHandler::AddManager(AttributionManagerBase* attribution) {
    attributionManager = attribution;
}

void PelAnalyticsHandler::SaveIsFullTutorialSkippedInPlayerPrefs(bool isFullSkip) {
    tutorialAnalyticsPlayerPrefs.SaveIsFullTutorialSkippedInPlayerPrefs(isFullSkip);
}

void PelAnalyticsHandler::SendGenericScreenVisit(std::string_view screenName) {
    // Reporting the same screen twice in a row counts as one visit. Going to another screen and
    // back counts again.
    if (screenName == previousScreenName)
        return;
    SendGated(Names::Generic::SCREEN_VISIT,
              {{Params::Generic::SCREEN_NAME, screenName}, {Params::Generic::OVER_SCREEN, previousScreenName}});
    // Set after the send, which still needs the old value for overScreen. It is set even if the
    // gate held the event back, so the first visit sent after the tutorial can name a screen from
    // during it.
    previousScreenName = screenName;
}

void PelAnalyticsHandler::SendTestMessage(std::string_view testMessage) {
    const AnalyticsParams parameters{{Params::Test::MESSAGE, testMessage}};
    // The list is copied into this call, which leaves it whole for the attribution service below.
    SendDirect(Names::Test::MESSAGE, parameters);
    if (attributionManager)
        attributionManager->SendAnalytics(AttributionEventName::Test::MESSAGE, parameters);
}

// Runs through the steps of the four stories in playing order, with each landing ahead of its
// completion, so that a skipped tutorial leaves the same trail as a played one. The pre-combat and
// post-combat completions are given true, while the combat steps take no flag.
void PelAnalyticsHandler::SendSkipAllTutorialAnalytics() {
    SendTutorialLandingStory01PreCombat();
    SendTutorialCompleteStory01PreCombat(true);
    SendTutorialLandingStory01Combat();
    SendTutorialLandingStory01CombatFlashSkill();
    SendTutorialCompleteStory01CombatFlashSkill();
    SendTutorialCompleteStory01Combat();

    SendTutorialLandingStory02PreCombat();
    SendTutorialCompleteStory02PreCombat(true);
    SendTutorialLandingStory02Combat();
    SendTutorialLandingStory02CombatFlashSkill();
    SendTutorialCompleteStory02CombatFlashSkill();
    SendTutorialLandingStory02CombatCrossSkill();
    SendTutorialCompleteStory02CombatCrossSkill();
    SendTutorialCompleteStory02Combat();
    SendTutorialLandingStory02PostCombat();
    SendTutorialCompleteStory02PostCombat(true);

    SendTutorialLandingStory03PreCombat();
    SendTutorialCompleteStory03PreCombat(true);

    SendTutorialLandingStory04PreCombat();
    SendTutorialCompleteStory04PreCombat(true);
    SendTutorialLandingStory04Combat();
    SendTutorialLandingStory04CombatWeakness();
    SendTutorialCompleteStory04CombatWeakness();
    SendTutorialLandingStory04CombatMachinaSkill();
    SendTutorialCompleteStory04CombatMachinaSkill();
    SendTutorialCompleteStory04Combat();
    SendTutorialLandingStory04PostCombat();
    SendTutorialCompleteStory04PostCombat(true);
}

void PelAnalyticsHandler::SendGated(std::string_view eventName, AnalyticsParams parameters) {
    // An event that fails the check is dropped and not kept for later.
    if (PelAnalyticHelper::IsTutorialFullyCompleted(eventName))
        SendDirect(eventName, std::move(parameters));
}

void PelAnalyticsHandler::SendDirect(std::string_view eventName, AnalyticsParams parameters) {
    manager->SendAnalytics(eventName, std::move(parameters));
}

void PelAnalyticsHandler::SendRegister(std::string_view eventName, AnalyticsParams parameters) {
    // The details are appended to the caller's parameters in place. Without them the event is not
    // sent at all, so it does not arrive with part of its keys.
    if (!TryAddGraphicsAnalyticsParams(parameters))
        return LOG.Error("SendRegisterAnalyticsWithGraphicsDeviceInfo: Analytic will not be sent due to graphics "
                         "analytics params are missing.");
    SendDirect(eventName, std::move(parameters));
}

void PelAnalyticsHandler::SendTutorialAnalytics(std::string_view eventName, AnalyticsParams parameters,
                                                bool isAddGraphicDeviceInfo) {
    // Until the record is loaded there is no telling whether the event was sent before, so it is
    // refused rather than risk a repeat.
    if (!tutorialAnalyticsPlayerPrefs.IsLoaded())
        return LOG.Warning("SendTutorialAnalytics: TutorialAnalyticsPlayerPrefs is not loaded");
    // Comes before the device details, so a repeat ends here quietly, without a query or an error
    // in the log.
    if (tutorialAnalyticsPlayerPrefs.Contain(eventName))
        return;
    if (isAddGraphicDeviceInfo && !TryAddGraphicsAnalyticsParams(parameters))
        return LOG.Error(
            "SendTutorialAnalytics: Analytic will not be sent due to graphics analytics params are missing.");

    SendDirect(eventName, std::move(parameters));
    // The record is written after the send. An event refused above for lack of device details is
    // therefore not marked as sent and can be tried again.
    if (PelAnalyticHelper::CanSendTutorialAnalyticMultipleTimes(eventName))
        return;
    tutorialAnalyticsPlayerPrefs.Add(eventName);
    // Saved straight after each new entry, so the record does not depend on a later save.
    tutorialAnalyticsPlayerPrefs.SaveSentTutorialAnalyticsInPlayerPrefs();
}

// Starts from an empty list, so the event carries just the six device details.
void PelAnalyticsHandler::SendMilestone(std::string_view eventName) {
    SendTutorialAnalytics(eventName, {}, true);
}

// Carries the skip flag and the six device details, seven parameters in all.
void PelAnalyticsHandler::SendSkippable(std::string_view eventName, bool isSkip) {
    SendTutorialAnalytics(eventName, {{Params::Tutorial::IS_SKIP, isSkip}}, true);
}

// Sends no parameters and asks for no device details, so it works without a PelAnalyticsManager.
// The record still holds back repeats.
void PelAnalyticsHandler::SendUnlock(std::string_view eventName) {
    SendTutorialAnalytics(eventName, {}, false);
}

bool PelAnalyticsHandler::TryAddGraphicsAnalyticsParams(AnalyticsParams& parameters) const {
    // Null after a failed cast in the constructor or after Dispose. The list is left untouched
    // then, and the caller must drop the event on false.
    if (!analyticsManager) {
        LOG.Error(
            "TryGetGraphicsAnalyticsParams: Unable to get graphics device info due to PelAnalyticsManager is null.");
        return false;
    }
    const AnalyticsGraphicsDeviceInfo device = analyticsManager->GetGraphicsDeviceInfo();
    AppendAll(parameters, AnalyticsParams{{Params::Tutorial::DEFAULT_GRAPHIC_SETTINGS, device.DefaultGraphicSettings},
                                          {Params::Account::DEVICE_MODEL, device.DeviceModel},
                                          {Params::Tutorial::DEVICE_ACTUAL_RAM, device.DeviceActualRAM},
                                          {Params::Tutorial::DEVICE_ROUNDED_RAM, device.DeviceRoundedRAM},
                                          {Params::Account::PROCESSOR_TYPE, device.ProcessorType},
                                          {Params::Account::GRAPHICS_DEVICE_NAME, device.GraphicsDeviceName}});
    return true;
}

} // namespace pellinor
