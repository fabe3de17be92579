/*
 * Connects a menu state to the two navigation managers for as long as it is active. Entering
 * fetches them, offers the state as the source of back data, applies the navigation's extra data
 * and reports the visit; leaving withdraws the offer and drops both references. NavigateBack takes
 * the newest record stored under this state's name and navigates to the state it names.
 */
#include "game/foundation/navigation/base_state_with_navigation.h"

#include "game/foundation/shared_context.h"

namespace pellinor {

void BaseStateWithNavigation::Dispose() {
    navigationManager = nullptr;
    saveNavigationDataManager = nullptr;
    BaseStateWithContext::Dispose();
}

void BaseStateWithNavigation::OnEnterState() {
    BaseStateWithContext::OnEnterState();
    // Both managers must be set before the calls below, which quietly do nothing for a manager
    // that is null.
    navigationManager = SharedContext::Get<StateNavigationManager>();
    saveNavigationDataManager = SharedContext::Get<SaveNavigationDataManager>();
    RegisterNavigationHandler();
    if (const NavigationData additionalData = GetNavigationAdditionalData())
        ApplySaveNavigationData(*additionalData);
    SendAnalyticGenericScreenVisit();
}

void BaseStateWithNavigation::OnExitState() {
    // Must come before the references are cleared, since unregistering goes through the store.
    UnregisterNavigationHandler();
    navigationManager = nullptr;
    saveNavigationDataManager = nullptr;
    BaseStateWithContext::OnExitState();
}

void BaseStateWithNavigation::NavigateBack() {
    if (!HasNavigationBackData()) {
        LogError("BaseStateWithNavigation : NavigateBack - Cannot navigate back due to no stack data!!, Check "
                 "HasNavigationBackData() before calling");
        return;
    }
    // The result is used unchecked because the test above has just found a record under the same
    // name.
    const auto entry = saveNavigationDataManager->TryPopStackData(Name());
    navigationManager->Navigate(entry->DestinationStateName, entry->AdditionalData);
}

bool BaseStateWithNavigation::HasNavigationBackData() const {
    return saveNavigationDataManager && saveNavigationDataManager->HasStackData(Name());
}

void BaseStateWithNavigation::RegisterNavigationHandler() {
    // The cast finds states that also derive from IBacktrackNavigator; others are left out.
    auto* navigator = dynamic_cast<IBacktrackNavigator*>(this);
    if (navigator && saveNavigationDataManager)
        saveNavigationDataManager->RegisterBacktrackNavigator(navigator);
}

void BaseStateWithNavigation::UnregisterNavigationHandler() {
    if (dynamic_cast<IBacktrackNavigator*>(this) && saveNavigationDataManager)
        saveNavigationDataManager->UnregisterBacktrackNavigator();
}

NavigationData BaseStateWithNavigation::GetNavigationAdditionalData() {
    return navigationManager ? navigationManager->GetCurrentAdditionalData() : nullptr;
}

void BaseStateWithNavigation::SendAnalyticGenericScreenVisit() {
    const std::string screenName = AnalyticScreenName();
    // When a navigation to C enters B on its way, B is not reported, because the destination's
    // name differs from its own.
    const bool isPassingThrough = navigationManager && navigationManager->IsNavigating() &&
                                  navigationManager->GetDestinationStateName() != Name();
    const auto reporter = SharedContext::Get<IScreenVisitReporter>();
    if (reporter && !screenName.empty() && !isPassingThrough)
        reporter->ReportScreenVisit(screenName);
}

} // namespace pellinor
