#include "game/tutorial/sequences/tutorial_squad_auto_formation_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/operation/player_progression_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

TutorialSquadAutoFormationSequence::~TutorialSquadAutoFormationSequence() = default;

Routine TutorialSquadAutoFormationSequence::DoSetupTutorialSequenceRoutine(
    Shared<TutorialData> tutorialData, std::vector<Shared<TutorialDialogData>> tutorialDialogList,
    Callback<bool> callback) {
    IsTutorialStarted = true;
    mainVisualizer = MakeOwned<TutorialSquadVisualizer>();
    cameraCanvasVisualizer = MakeOwned<TutorialCameraCanvasVisualizer>();
    cameraCanvasVisualizer->Load();
    co_await WaitUntil([this] { return mainVisualizer->CurrentState() == TutorialPageState::Loaded; });
    co_await WaitUntil(
        [this] { return cameraCanvasVisualizer->CurrentState() == TutorialCameraCanvasVisualizer::State::Loaded; });
    cameraCanvasVisualizer->SetExpeditionButtonData(PlayerProgressionHelper::GetLatestAvailableMissionActId());
    SetupEventModules();
    SubscribeVisualizer();
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void TutorialSquadAutoFormationSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void TutorialSquadAutoFormationSequence::SetHeaderBarDimmed(bool isDimmed) const {
    RaiseLobbySetHeaderBarCanvasGroupAlpha(isDimmed ? BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA
                                                    : FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

Routine TutorialSquadAutoFormationSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await DoTutorialEnterExpedition();
    co_await DoTutorialAutoFormation();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialSquadAutoFormationSequence::DoTutorialEnterExpedition() {
    co_await WaitMainMenuAvailable();
    RaiseEventSetBlackOverlayActiveStatus(true);
    SetHeaderBarDimmed(true);
    co_await WaitDialog();

    mainVisualizer->SetOperationButton(true);
    co_await WaitUntil([this] { return isOperationButtonClicked; });
    mainVisualizer->SetOperationButton(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    co_await WaitUntil([] { return TutorialHelper::IsOperationSelectionMainPanelShowed(); });
    co_await WaitOperationScrollContentSnapped(GameModeEnum::Mission,
                                               TutorialCameraCanvasVisualizer::GetUIConfiguration());

    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    SetHeaderBarDimmed(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    cameraCanvasVisualizer->SetActiveExpeditionButton(true);
    SetHeaderBarDimmed(true);
    co_await WaitUntil([this] { return isExpeditionEntered; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingExpedition();
    mainVisualizer->SetupEnterActButton(GetCurrentExpeditionActCurrencyRequire(), GameModeEnum::Mission);
    cameraCanvasVisualizer->HideBlackOverlay();
    cameraCanvasVisualizer->SetActiveExpeditionButton(false);
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    SetHeaderBarDimmed(true);
    mainVisualizer->SetEnterActButton(true);
    co_await WaitUntil([this] { return isSquadEntered; });
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingSquad();
    mainVisualizer->SetEnterActButton(false);
}

// The squad is filled only once the checkpoint's reply has arrived, not at the tap.
Routine TutorialSquadAutoFormationSequence::DoTutorialAutoFormation() {
    co_await WaitDialog();
    mainVisualizer->SetSquadAutoFormationButton(true);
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
    TutorialSquadVisualizer& squad = *mainVisualizer;
    visualizerSubscriptions.Add(squad.EventOperationButtonClicked, this, [this] {
        isOperationButtonClicked = true;
        RaiseMainMenuEventModule(Keys::MainMenu::OPERATION_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(cameraCanvasVisualizer->EventExpeditionButtonClicked, this, [this] {
        RaiseOperationEventModule(Keys::Operation::TUTORIAL_EXPEDITION_MODE_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(squad.EventEnterActButtonClicked, this, [this] {
        RaiseEventModule(expeditionEventModule, Keys::Expedition::ENTER_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(squad.EventSquadAutoFormationButtonClicked, this,
                                [this] { isSquadAutoFormationClicked = true; });
}

void TutorialSquadAutoFormationSequence::UnsubscribeVisualizer() {
    visualizerSubscriptions.Clear();
}

void TutorialSquadAutoFormationSequence::SetupEventModules() {
    BaseTutorialMainMenuSequence::SetupEventModules();
    expeditionEventModule = GetEventServiceModule(EXPEDITION_EVENT_MODULE_ID);
    squadEventModule = GetEventServiceModule(SQUAD_EVENT_MODULE_ID);
    if (expeditionEventModule)
        expeditionEventModule->AddListener(Keys::Expedition::SHOWED_MAIN_PANEL, this,
                                           [this](const std::any&) { isExpeditionEntered = true; });
    if (squadEventModule)
        squadEventModule->AddListener(Keys::Squad::DISPLAY_PANEL_SHOWED, this,
                                      [this](const std::any&) { isSquadEntered = true; });
}

void TutorialSquadAutoFormationSequence::CleanupEventModules() {
    if (expeditionEventModule)
        expeditionEventModule->RemoveListener(Keys::Expedition::SHOWED_MAIN_PANEL, this);
    if (squadEventModule)
        squadEventModule->RemoveListener(Keys::Squad::DISPLAY_PANEL_SHOWED, this);
    expeditionEventModule = nullptr;
    squadEventModule = nullptr;
    BaseTutorialMainMenuSequence::CleanupEventModules();
}

void TutorialSquadAutoFormationSequence::Cleanup() {
    isOperationButtonClicked = false;
    isExpeditionEntered = false;
    isSquadEntered = false;
    isSquadAutoFormationClicked = false;
    UnsubscribeVisualizer();
    if (mainVisualizer)
        mainVisualizer->Dispose();
    mainVisualizer = nullptr;
    if (cameraCanvasVisualizer)
        cameraCanvasVisualizer->Dispose();
    cameraCanvasVisualizer = nullptr;
    BaseTutorialMainMenuSequence::Cleanup();
}

} // namespace pellinor
