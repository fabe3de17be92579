/*
 * Walks the player into the squad step and has the squad filled by the automatic formation. Setup
 * loads the copies, connects events and subscriptions, and then hands over to the main menu base.
 * The script enters the expedition, waits for the tap on the auto-formation copy and raises the
 * squad event that does the filling. The tap reaches the script through one flag, which Cleanup
 * resets.
 */
#include "game/tutorial/sequences/tutorial_squad_auto_formation_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

TutorialSquadAutoFormationSequence::~TutorialSquadAutoFormationSequence() = default;

Routine TutorialSquadAutoFormationSequence::DoSetupTutorialSequenceRoutine(
    Shared<TutorialData> tutorialData, std::vector<Shared<TutorialDialogData>> tutorialDialogList,
    Callback<bool> callback) {
    // Set before the first wait, so the flag already holds while the copies load.
    IsTutorialStarted = true;
    co_await DoLoadCopiesRoutine();
    SetupEventModules();
    // The subscriptions dereference mainVisualizer, so the copies have to be loaded by now.
    SubscribeVisualizer();
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

Routine TutorialSquadAutoFormationSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await DoTutorialEnterExpedition(false);
    co_await DoTutorialAutoFormation();
    // The completion callback is handed on only after the squad step has ended.
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

void TutorialSquadAutoFormationSequence::OnExpeditionEntered() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingExpedition();
}

void TutorialSquadAutoFormationSequence::OnSquadEntered() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingSquad();
}

// The squad is filled only once the checkpoint's reply has arrived, not at the tap.
Routine TutorialSquadAutoFormationSequence::DoTutorialAutoFormation() {
    co_await WaitDialog();
    mainVisualizer->SetSquadAutoFormationButton(true);
    // The flag is not cleared here; it starts as false and Cleanup resets it for another run.
    co_await WaitUntil([this] { return isSquadAutoFormationClicked; });
    co_await WaitBackendRequest();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteSquadEdit();
    RaiseEventModule(squadEventModule, Keys::Squad::TUTORIAL_AUTO_FORMATION_BUTTON_CLICKED);
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, true);
    mainVisualizer->SetSquadAutoFormationButton(false);
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

void TutorialSquadAutoFormationSequence::SubscribeVisualizer() {
    // The base version is kept, since this class only adds one more button to its subscriptions.
    BaseTutorialSquadSequence::SubscribeVisualizer();
    visualizerSubscriptions.Add(mainVisualizer->EventSquadAutoFormationButtonClicked, this,
                                [this] { isSquadAutoFormationClicked = true; });
}

void TutorialSquadAutoFormationSequence::Cleanup() {
    isSquadAutoFormationClicked = false;
    BaseTutorialSquadSequence::Cleanup();
}

} // namespace pellinor
