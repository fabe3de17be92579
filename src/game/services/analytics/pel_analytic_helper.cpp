/*
 * Answers questions about an event from its name and the tutorial registered in SharedContext,
 * which is looked up anew on each call. It keeps no state of its own.
 */
#include "game/services/analytics/pel_analytic_helper.h"

#include "game/foundation/shared_context.h"
#include "game/services/analytics/analytics_event_names.h"
#include "game/services/analytics/analytics_event_values.h"

namespace pellinor {

bool PelAnalyticHelper::IsTutorialFullyCompleted(std::string_view eventName) {
    const Ref<ITutorialProgress> tutorial = SharedContext::Get<ITutorialProgress>();
    // With no tutorial registered this is false, so gated events are held back instead of let
    // through.
    return tutorial && tutorial->IsWholeTutorialCompleted() && IsPassCustomCondition(eventName);
}

bool PelAnalyticHelper::IsPassCustomCondition(std::string_view eventName) {
    using namespace AnalyticsEventNames::Recruitment;
    if (eventName != GACHA_OPEN_1 && eventName != GACHA_OPEN_10)
        return true;
    const Ref<ITutorialProgress> tutorial = SharedContext::Get<ITutorialProgress>();
    // Here a missing tutorial passes, the reverse of the method above. Called from there, it has
    // already been found to exist.
    return !tutorial || !tutorial->IsTutorialSequenceActive();
}

bool PelAnalyticHelper::CanSendTutorialAnalyticMultipleTimes(std::string_view eventName) {
    return eventName == AnalyticsEventNames::Tutorial::Reroll::REROLL;
}

std::string PelAnalyticHelper::GetAnalyticScreenByStateName(std::string_view stateName) {
    using namespace AnalyticsEventValues::Screen;
    constexpr std::pair<std::string_view, const char*> SCREENS[] = {
        {"OperationExpeditionState", Operations},           {"AnimaHarvestActSelectionState", ANIMA_HARVEST},
        {"TacticalDrillActSelectionState", TACTICAL_DRILL}, {"MainStoryActSelectionState", STORY_MAIN},
        {"SideStoryActSelectionState", STORY_SIDE},
    };
    // State names must match in full. "MainStoryActSelectionState" gives "mainStory", while
    // "MainStory" gives an empty string.
    for (const auto& [state, screen] : SCREENS) {
        if (state == stateName)
            return screen;
    }
    return {};
}

} // namespace pellinor
