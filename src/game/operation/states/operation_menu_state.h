#pragma once

#include "game/lobby/states/base_menu_state.h"

namespace pellinor {

class BaseOperationMenuState;
class OperationMenuStateController;
class OperationMenuVisualizer;

/// What every sub-state of the operations menu is built from.
struct OperationMenuStateParam {
    pellinor::GameController* GameController;
    IStateHandler* EventHandler;
    OperationMenuStateController* AssaultStateController;
};

using OperationMenuStateFactory = Owned<BaseOperationMenuState> (*)(const OperationMenuStateParam& param);

/// The sub-states that the operations menu is built from. A mode joins with one line in its own .cpp,
/// `REGISTER_OPERATION_MENU_STATE(OperationExpeditionState);`; the machine builds them in its own fixed order.
class OperationMenuStateRegistry {
public:
    static bool Add(OperationMenuStateFactory factory);
    static const std::vector<OperationMenuStateFactory>& All();
};

template <class State>
Owned<BaseOperationMenuState> MakeOperationMenuState(const OperationMenuStateParam& param) {
    return MakeOwned<State>(param);
}

/// The operations menu's own machine: the selection hub, and one state per mode around it. Every mode is reached from
/// the hub and leads back only to it.
class OperationMenuStateController : public StateController {
public:
    OperationMenuStateController(GameController& gameController, BaseState* ownerState);
    void InitStateMachine() { StartStateMachine(OperationMenuStateTypeEnum::Selection); }

private:
    OperationMenuStateParam param;
};

/// The lobby menu from which every battle mode is chosen. It loads the operations page, then builds its machine,
/// which starts in the hub.
class OperationMenuState : public BaseMenuState, public IStateTraversal {
public:
    explicit OperationMenuState(const MenuStateParam& param);
    ~OperationMenuState() override;

    int Type() const override { return MenuStateTypeEnum::Operation->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "operations"; }
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    /// The main menu then opens with its right-side menu closed.
    void GoToMainMenu();
    /// Empty while there is no machine.
    Ref<BaseState> GetCurrentState() const;
    const Owned<OperationMenuVisualizer>& GetOperationMenuVisualizer() const { return operationMenuVisualizer; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnLoadOperationCanvasCompleted(bool isFromGameplayState);
    void OnLoadOperationCanvasFailed();

    Owned<OperationMenuVisualizer> operationMenuVisualizer;
    Owned<OperationMenuStateController> operationMenuStateController;
    bool isLoadOperationMenuPanelComponentsCompleted = false;
    bool isLoadOperationMenuPanelComponentsFailed = false;
};

} // namespace pellinor

#define REGISTER_OPERATION_MENU_STATE(Class)                                                                           \
    [[maybe_unused]] static const bool IS_OPERATION_MENU_STATE_REGISTERED_##Class =                                    \
        ::pellinor::OperationMenuStateRegistry::Add(&::pellinor::MakeOperationMenuState<Class>)
