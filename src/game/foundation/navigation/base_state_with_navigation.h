#pragma once

#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/state/base_state_with_context.h"

namespace pellinor {

/// Receives the screens that the player visits. The analytics handler registers itself under this type.
class IScreenVisitReporter {
public:
    virtual ~IScreenVisitReporter() = default;
    virtual void ReportScreenVisit(const std::string& screenName) = 0;
};

/// The base of the menu states: it takes a navigation's extra data, knows its way back and reports its visit. Derive
/// from IBacktrackNavigator as well to supply back data, and from IStateTraversal to be reachable.
class BaseStateWithNavigation : public BaseStateWithContext {
public:
    using BaseStateWithContext::BaseStateWithContext;

    void Dispose() override;
    /// Empty for a state whose visits are not reported.
    virtual std::string AnalyticScreenName() const { return {}; }
    virtual void NavigateBack();
    bool HasNavigationBackData() const;
    void RegisterNavigationHandler();
    void UnregisterNavigationHandler();

protected:
    void OnEnterState() override;
    void OnExitState() override;
    virtual NavigationData GetNavigationAdditionalData();
    /// Every state entered during a navigation sees its extra data, and takes the keys that it needs.
    virtual void ApplySaveNavigationData(const AdditionalDataContainer& /*additionalData*/) {}
    virtual void SendAnalyticGenericScreenVisit();

    /// Both are set while the state is active.
    Ref<StateNavigationManager> navigationManager;
    Ref<SaveNavigationDataManager> saveNavigationDataManager;
};

/// A sub-state of a menu state of type `T`.
template <class T>
class BaseStateWithParent : public BaseStateWithNavigation {
public:
    using BaseStateWithNavigation::BaseStateWithNavigation;

    /// Empty when the controller's owner is not a `T`. A template, so that a header need only declare `T` ahead.
    template <class Parent = T>
    Ref<Parent> ParentState() const {
        return dynamic_cast<Parent*>(StateHandler()->GetOwnerState());
    }
};

} // namespace pellinor
