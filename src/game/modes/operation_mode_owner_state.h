#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/operation/states/base_operation_menu_state.h"

namespace pellinor {

class BaseStateControllerWithLoading;
class HeaderBarHandler;

/// The lobby's header bar handler above `owner`'s operations menu; empty outside the lobby.
Ref<HeaderBarHandler> LobbyHeaderBarHandler(BaseOperationMenuState* owner);

/// An operations sub-state whose menu is a machine of its own (mode selection, act selection, squad). On every entry
/// it selects its game mode, fills the header bar with its title and buttons (no currencies yet, the first step shows
/// those) and builds the machine afresh; exit and dispose drop it. Back leads to the operation selection.
class OperationModeOwnerState : public BaseOperationMenuState {
public:
    OperationModeOwnerState(const OperationMenuStateParam& param, GameModeEnum gameMode, std::string_view headerKey,
                            std::string_view modeSelectionRoute);

    void Initialize() override;
    void Dispose() override;
    /// The route that names the mode selection step changes the machine to it; any other route stays here.
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    /// None while the state is not entered.
    Ref<BaseState> GetCurrentState() const;

protected:
    void OnEnterState() override;
    void OnExitState() override;

    /// The mode's own controller, built on entry and dropped on exit.
    virtual void CreateStepController() = 0;
    virtual void DropStepController() = 0;
    virtual BaseStateControllerWithLoading* StepController() const = 0;

    template <class T>
    static void DisposeAndDrop(Owned<T>& controller) {
        if (controller)
            controller->Dispose();
        controller = nullptr;
    }

private:
    GameModeEnum gameMode;
    std::string_view headerKey;
    std::string_view modeSelectionRoute;
};

} // namespace pellinor
