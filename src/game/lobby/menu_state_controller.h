#pragma once

#include "game/foundation/state/state_controller.h"
#include "game/foundation/state/state_types.h"

namespace pellinor {

class GameController;
class MenuStateController;

/// What every menu state is built from.
struct MenuStateParam {
    IStateHandler* EventHandler;
    pellinor::GameController* GameController;
    pellinor::MenuStateController* MenuStateController;
};

/// The menus of the lobby: the main menu is the hub, and every feature menu is entered from it and returns to it.
/// A menu joins with one line in its own .cpp, `REGISTER_MENU_STATE(CadetMenuState);`.
///
///     menuStateController = MakeOwned<MenuStateController>(*gameController, this);
///     menuStateController->InitStateMachine(MenuStateTypeEnum::MainMenu);
///     menuStateController->ChangeState(MenuStateTypeEnum::Cadet);
class MenuStateController : public StateController {
public:
    MenuStateController(GameController& gameController, BaseState* ownerState);

    /// Enters the state of that type at once, with no transition consulted.
    void InitStateMachine(MenuStateTypeEnum stateType) { StartStateMachine(stateType); }
    /// Set by a feature menu whose main-menu button takes the player back: the main menu then opens with its
    /// right-side menu closed, and clears it.
    bool IsForceCloseMainmenuRightPanel() const { return isForceCloseMainmenuRightPanel; }
    void SetForceCloseRightSidePanelStatus(bool isClose) { isForceCloseMainmenuRightPanel = isClose; }

private:
    MenuStateParam param;
    bool isForceCloseMainmenuRightPanel = false;
};

class BaseMenuState;
using MenuStateFactory = Owned<BaseMenuState> (*)(const MenuStateParam& param);

/// The menu states that the machine is built from. The machine creates and initialises them in its own fixed order
/// of types, whatever the order of registration.
class MenuStateRegistry {
public:
    static bool Add(MenuStateFactory factory);
    static const std::vector<MenuStateFactory>& All();
};

template <class State>
Owned<BaseMenuState> MakeMenuState(const MenuStateParam& param) {
    return MakeOwned<State>(param);
}

} // namespace pellinor

#define REGISTER_MENU_STATE(Class)                                                                                     \
    [[maybe_unused]] static const bool IS_MENU_STATE_REGISTERED_##Class =                                              \
        ::pellinor::MenuStateRegistry::Add(&::pellinor::MakeMenuState<Class>)
