/*
 * Drives the settings popup as a state machine with one state for each tab. The controller owns
 * the popup's visualizer, shows it and then starts the machine, while the current tab listens to
 * the tab and close buttons and asks the controller to change state. States reach the visualizer
 * through the controller, so they get null once Cleanup has released it.
 */
#include "game/settings/states/settings_state_controller.h"

#include "game/app/game_controller.h"
#include "game/foundation/logging.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/settings/states/settings_tab_states.h"
#include "game/settings/visualizers/settings_visualizer.h"

namespace pellinor {

BaseSettingsState::BaseSettingsState(const SettingsStateParam& param)
    : BaseStateWithNavigation(param.EventHandler), StateController(param.StateController),
      GameController(param.GameController) {}

void BaseSettingsState::Dispose() {
    StateController = nullptr;
    GameController = nullptr;
    BaseStateWithNavigation::Dispose();
}

void BaseSettingsState::LogEnterState() {
    Log("SettingsStateController: Entered " + Name() + " state");
}

void BaseSettingsState::LogExitState() {
    Log("SettingsStateController: Exit " + Name() + " state");
}

SettingsVisualizer* BaseSettingsState::Visualizer() const {
    return StateController ? StateController->GetSettingsVisualizer().Get() : nullptr;
}

void BaseSettingsState::AddTransitionsToOtherTabs() {
    // HasState is asked for each tab, so the controller must have added all its states before the
    // tabs are initialized.
    for (const SettingsStateTypeEnum tab : SettingsStateTypeEnum::Members())
        if (tab->TypeIndex != Type() && Controller().HasState(tab->TypeIndex))
            AddTransitionTo(tab->TypeIndex);
}

void BaseSettingsState::SubscribeSettingsVisualizer() {
    // The visualizer is remembered so that unsubscribing works on the one subscribed to, even if
    // the controller has let go of it by then.
    subscribedVisualizer = Visualizer();
    if (!subscribedVisualizer)
        return;
    subscribedVisualizer->EventTabButtonClicked.Add(this, &BaseSettingsState::OnTabButtonClicked);
    subscribedVisualizer->EventCloseButtonClicked.Add(this, &BaseSettingsState::OnCloseButtonClicked);
}

void BaseSettingsState::UnsubscribeSettingsVisualizer() {
    if (subscribedVisualizer) {
        subscribedVisualizer->EventTabButtonClicked.Remove(this);
        subscribedVisualizer->EventCloseButtonClicked.Remove(this);
    }
    subscribedVisualizer = nullptr;
}

void BaseSettingsState::OnTabButtonClicked(SettingsStateTypeEnum stateName) {
    // A tap on the tab already shown does nothing: in Audio, index 2, only taps on the other
    // indices change the state.
    if (stateName->TypeIndex != Type() && StateController)
        StateController->ChangeState(stateName->TypeIndex);
}

void BaseSettingsState::OnCloseButtonClicked() {
    SettingsVisualizer* visualizer = Visualizer();
    if (!visualizer)
        return;
    visualizer->Hide(Bind(this, [this] {
        // The controller is tested again because this runs after the hiding, and Dispose may have
        // cleared it meanwhile.
        if (StateController)
            StateController->RaiseEventCloseButtonClicked();
    }));
}

SettingsStateController::SettingsStateController(BaseState* ownerState, GameController* game)
    : StateController(ownerState), gameController(game) {
    const SettingsStateParam param{.EventHandler = this, .StateController = this, .GameController = game};
    // All five tabs are added before InitializeStates, as their Initialize looks up which other
    // tabs exist.
    AddState<SettingsGameplayState>(param);
    AddState<SettingsGraphicsState>(param);
    AddState<SettingsAudioState>(param);
    AddState<SettingsAccountState>(param);
    AddState<SettingsOthersState>(param);
    InitializeStates();
}

SettingsStateController::~SettingsStateController() = default;

void SettingsStateController::Initialize(UISettingsPopup* settingsPopup, std::optional<int> initialStateIndex) {
    if (settingsVisualizer)
        return;
    // The visualizer exists from here on, so IsOpen is true while the page is still loading and a
    // second call is ignored.
    settingsVisualizer = MakeOwned<SettingsVisualizer>();
    settingsVisualizer->Init(settingsPopup);
    if (settingsPopup) {
        settingsVisualizer->Show();
        InitStateMachine(initialStateIndex);
        return;
    }
    settingsVisualizer->Load(Bind(this, [this, initialStateIndex] {
        // Same order as with a given popup: the page is shown first, then the first tab is
        // entered.
        settingsVisualizer->Show();
        InitStateMachine(initialStateIndex);
    }));
}

void SettingsStateController::InitStateMachine(std::optional<int> stateIndex) {
    if (gameController && gameController->GetPelAnalyticsHandler())
        gameController->GetPelAnalyticsHandler()->SendGenericScreenVisit("settings");
    StartStateMachine(stateIndex.value_or(DEFAULT_STATE_INDEX));
}

void SettingsStateController::Cleanup() {
    if (settingsVisualizer)
        settingsVisualizer->Dispose();
    settingsVisualizer = nullptr;
}

void SettingsStateController::CloseAndExitCurrentState() {
    // With the visualizer released first, Visualizer() returns null while the tab exits, so exit
    // code has to test it.
    Cleanup();
    if (const Ref<BaseState> current = CurrentState())
        current->ExitState();
}

void SettingsStateController::Dispose() {
    Cleanup();
    StateController::Dispose();
}

} // namespace pellinor
