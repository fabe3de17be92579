#pragma once

#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/state/state_controller.h"
#include "game/settings/settings_state_type_enum.h"

namespace pellinor {

class GameController;
class SettingsStateController;
class SettingsVisualizer;
class UISettingsPopup;

/// What every tab state is made from.
struct SettingsStateParam {
    IStateHandler* EventHandler = nullptr;
    SettingsStateController* StateController = nullptr;
    pellinor::GameController* GameController = nullptr;
};

/// The base of the five tabs: each switches to another tab at its button and closes the popup at the close button.
class BaseSettingsState : public BaseStateWithNavigation {
public:
    explicit BaseSettingsState(const SettingsStateParam& param);

    void Dispose() override;
    /// Changes to the tab when it is another.
    void OnTabButtonClicked(SettingsStateTypeEnum stateName);
    /// Hides the popup, then raises the controller's close event.
    void OnCloseButtonClicked();

protected:
    void LogEnterState() override;
    void LogExitState() override;
    SettingsVisualizer* Visualizer() const;
    /// Every tab may go to each of the others, in index order.
    void AddTransitionsToOtherTabs();
    /// The tab and close taps of the popup go to this state while it is current.
    void SubscribeSettingsVisualizer();
    void UnsubscribeSettingsVisualizer();

    Ref<SettingsStateController> StateController;
    Ref<pellinor::GameController> GameController;

private:
    Ref<SettingsVisualizer> subscribedVisualizer;
};

/// The tabs of the settings popup, for the owner state that opens it: the lobby's main menu or the title screen.
class SettingsStateController : public StateController {
public:
    static inline const int DEFAULT_STATE_INDEX = SettingsStateTypeEnum::Gameplay->TypeIndex;

    /// Raised once the popup has hidden after a close request.
    Event<> EventCloseButtonClicked;

    SettingsStateController(BaseState* ownerState, GameController* gameController);
    ~SettingsStateController() override;

    /// Opens the popup, with the one given or by loading the page, on the tab given or the gameplay tab. Ignored while
    /// the popup is open.
    void Initialize(UISettingsPopup* settingsPopup, std::optional<int> initialStateIndex = std::nullopt);
    void InitStateMachine(std::optional<int> stateIndex);
    /// Disposes the popup's visualizer.
    void Cleanup();
    void Dispose() override;
    void RaiseEventCloseButtonClicked() { EventCloseButtonClicked(); }
    /// The owner's close: the popup goes first, then the tab is left.
    void CloseAndExitCurrentState();

    const Owned<SettingsVisualizer>& GetSettingsVisualizer() const { return settingsVisualizer; }
    bool IsOpen() const { return settingsVisualizer != nullptr; }
    using StateController::ChangeState;

private:
    Ref<pellinor::GameController> gameController;
    Owned<SettingsVisualizer> settingsVisualizer;
};

} // namespace pellinor
