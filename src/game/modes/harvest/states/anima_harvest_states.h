#pragma once

#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/state/loading_state_controllers.h"
#include "game/operation/states/base_gameplay_state.h"
#include "game/operation/states/base_operation_menu_state.h"

namespace pellinor {

class AnimaHarvestStateController;
class OperationAnimaHarvestState;
class StaminaCurrencyPurchaseHandler;

/// What each step of the anima harvest is built with.
struct AnimaHarvestStateParam {
    pellinor::GameController* GameController;
    IStateHandler* EventHandler;
    pellinor::AnimaHarvestStateController* AnimaHarvestStateController;
};

/// The operations sub-state "AnimaHarvest": the hunting grounds, a ground's acts and the squad before an act, in a
/// machine of its own that starts again at the grounds on every entry.
class OperationAnimaHarvestState : public BaseOperationMenuState {
public:
    explicit OperationAnimaHarvestState(const OperationMenuStateParam& param);
    ~OperationAnimaHarvestState() override;

    int Type() const override { return OperationMenuStateTypeEnum::AnimaHarvest->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    /// None while the state is not entered.
    Ref<BaseState> GetCurrentState() const;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Owned<AnimaHarvestStateController> animaHarvestStateController;
};

class AnimaHarvestStateController : public BaseStateControllerWithLoading {
public:
    AnimaHarvestStateController(pellinor::GameController* gameController, OperationAnimaHarvestState& owner);
    void InitStateMachine();
};

/// The services that the harvest's steps share between their entry and exit.
class BaseAnimaHarvestState : public BaseOperationGameplayState<OperationAnimaHarvestState> {
public:
    static constexpr std::string_view ANIMA_HARVEST_MODULE_ID = "anima-harvest/module";

    explicit BaseAnimaHarvestState(const AnimaHarvestStateParam& param);
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;
    void SetupEventModules() override;

    Ref<pellinor::AnimaHarvestStateController> AnimaHarvestStateController;
    Ref<pellinor::StaminaCurrencyPurchaseHandler> StaminaPurchaseHandler;
    Ref<BaseGameEventServiceModule> AnimaHarvestEventServiceModule;
};

/// The hunting grounds on the operations page.
class AnimaHarvestModeSelectionState : public BaseAnimaHarvestState,
                                       public IStateTraversal,
                                       public IBacktrackNavigator {
public:
    explicit AnimaHarvestModeSelectionState(const AnimaHarvestStateParam& param);
    ~AnimaHarvestModeSelectionState() override;

    int Type() const override { return OperationGameplayStateTypeEnum::GameplayModeSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    void OnAnimaHarvestModeSelected(std::string modeID);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnHeaderBackButtonClicked();
    void OnPageBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnModuleChapterClicked(const std::any& param);
};

} // namespace pellinor
