/*
 * Carries a squad step from the open squad menu to the start of the stage. Subscribe ties the
 * menu's and the mode handler's events to the step's state, and Unsubscribe releases them by that
 * same state. Deploy asks the handler to start the selected stage and raises the loading screen;
 * the handler's start event then brings the result to OnStartStage, which lowers the screen and,
 * on success, reports the squad and moves the game on to gameplay. Nothing is kept here between
 * calls: the services are passed in each time.
 */
#include "game/modes/operation_squad_step.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/data/squad/squad_manager.h"
#include "game/operation/states/base_operation_menu_state.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

// The three callbacks must be bound to `services.State`, because Unsubscribe removes handlers by
// that pointer; one bound to another object would stay attached after the step is left.
void OperationSquadStepCore::Subscribe(const Services& services, Callback<bool> onHideSquadMenu,
                                       Callback<> onDeployButtonClicked, Callback<bool> onStartStage) {
    BaseGameplayStateCore* state = &services.State;
    if (services.SquadMenu) {
        SquadMenuHandler& menu = *services.SquadMenu;
        menu.EventHideSquadMenu.Add(onHideSquadMenu);
        menu.EventDeployButtonClicked.Add(onDeployButtonClicked);
        menu.EventMaterialFinderNavigateToOperation.Add(state, &BaseGameplayStateCore::OnNavigateToOperation);
        menu.EventMaterialFinderNavigateToAlchemy.Add(state, &BaseGameplayStateCore::OnNavigateToAlchemy);
        menu.EventMaterialFinderNavigateToShop.Add(state, &BaseGameplayStateCore::OnNavigateToShop);
        menu.EventNavigateToInventory.Add(state, &BaseGameplayStateCore::OnNavigateToInventory);
    }
    if (services.GameModeHandler)
        services.GameModeHandler->EventStartStageCallback.Add(onStartStage);
}

void OperationSquadStepCore::Unsubscribe(const Services& services) {
    const BaseGameplayStateCore* state = &services.State;
    if (services.SquadMenu) {
        SquadMenuHandler& menu = *services.SquadMenu;
        // Must name every menu event that Subscribe adds to: an event added there and left out
        // here would go on calling the state after it has unsubscribed.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &menu.EventHideSquadMenu, &menu.EventDeployButtonClicked, &menu.EventMaterialFinderNavigateToOperation,
                 &menu.EventMaterialFinderNavigateToAlchemy, &menu.EventMaterialFinderNavigateToShop,
                 &menu.EventNavigateToInventory})
            event->Remove(state);
    }
    if (services.GameModeHandler)
        services.GameModeHandler->EventStartStageCallback.Remove(state);
}

void OperationSquadStepCore::Deploy(const Services& services) {
    // Checked before the loading screen is raised: with no stage started, no start event would
    // come to lower it again.
    if (!services.GameModeHandler || !services.SquadManager)
        return;
    services.GameModeHandler->StartSelectedStage(services.SquadManager->TryGetActiveSquadInfo(SquadTypeEnum::Main));
    if (services.Loading) {
        services.Loading->EnableLoadingProgressScreen(false, true);
        services.Loading->UpdateLoadingProgress(0);
    }
}

void OperationSquadStepCore::OnStartStage(const Services& services, bool isSuccess) {
    // Comes before the result is looked at, so a refused start also frees the screen and leaves
    // the player in the squad menu.
    if (services.Loading)
        services.Loading->DisableLoadingProgressScreen(true);
    if (!isSuccess)
        return;
    BaseGameModeHandler* handler = services.GameModeHandler;
    // Empty when the handler has no selected stage; the analytics events are then sent with an
    // empty id.
    const std::string stageId = handler && handler->SelectedStageInfo() ? handler->SelectedStageInfo()->ActID : "";
    const Shared<SquadInfo> squad =
        services.SquadManager ? services.SquadManager->TryGetActiveSquadInfo(SquadTypeEnum::Main) : nullptr;
    pellinor::GameController* gameController = services.GameController;
    // The squad matters only to analytics here: without one the events are skipped and the game
    // still moves on.
    if (squad)
        SendDeployAnalytics(gameController, stageId, *squad);
    if (gameController)
        gameController->InvokeTransitionToGameplaying();
}

void OperationSquadStepCore::SendDeployAnalytics(pellinor::GameController* gameController, const std::string& stageId,
                                                 const SquadInfo& squad) {
    if (!gameController || !gameController->GetPelAnalyticsHandler())
        return;
    PelAnalyticsHandler& analytics = *gameController->GetPelAnalyticsHandler();
    // The squad index is sent counting from one: index 0 goes out as 1.
    analytics.SendOperationsGameplayDeploy(squad.AverageLevel, stageId, squad.BonusElement, squad.SquadIndex + 1);
    // Empty ids are unfilled slots and send nothing. Slots "a", "", "b" give two events, each with
    // the same count for the whole squad.
    for (const std::string& characterId : squad.Characters)
        if (!characterId.empty())
            analytics.SendOperationsGameplayDeployCharacter(stageId, characterId, squad.CharacterCount());
}

void OperationSquadStepCore::OnHideSquadMenu(BaseOperationMenuState* owner, StateController* controller,
                                             bool isGoToMainMenu) {
    // Closing the menu either leaves the operations altogether or goes one step back to the act
    // selection; the return keeps the step machine from also changing state on the way to the main
    // menu.
    if (isGoToMainMenu) {
        if (owner)
            owner->GoToMainMenu();
        return;
    }
    if (controller)
        controller->ChangeState(OperationGameplayStateTypeEnum::ActSelection);
}

// Without an act no key is written, so a reader can tell a missing act from an empty id.
void OperationSquadStepCore::AddActID(NavigationData& container, const std::string* actId) {
    if (container && actId)
        container->AdditionalData[ACT_ID_KEY] = *actId;
}

} // namespace pellinor
