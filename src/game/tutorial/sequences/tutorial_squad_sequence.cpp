#include "game/tutorial/sequences/tutorial_squad_sequence.h"

#include "game/app/game_controller.h"
#include "game/backend/models/squad_models.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/operation/player_progression_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

TutorialSquadSequence::~TutorialSquadSequence() = default;

Routine
TutorialSquadSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                      std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                      Callback<bool> callback) {
    IsTutorialStarted = true;
    mainVisualizer = MakeOwned<TutorialSquadVisualizer>();
    cameraCanvasVisualizer = MakeOwned<TutorialCameraCanvasVisualizer>();
    cameraCanvasVisualizer->Load();
    co_await WaitUntil([this] { return mainVisualizer->CurrentState() == TutorialPageState::Loaded; });
    co_await WaitUntil(
        [this] { return cameraCanvasVisualizer->CurrentState() == TutorialCameraCanvasVisualizer::State::Loaded; });
    SetupEventModules();
    SubscribeVisualizer();
    cameraCanvasVisualizer->SetExpeditionButtonData(PlayerProgressionHelper::GetLatestAvailableMissionActId());
    mainVisualizer->SetupSquadCharacterNode(SQUAD_CHARACTER_ID);
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void TutorialSquadSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void TutorialSquadSequence::SetHeaderBarDimmed(bool isDimmed) {
    RaiseLobbySetHeaderBarCanvasGroupAlpha(isDimmed ? BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA
                                                    : FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

Routine TutorialSquadSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingHeadquarter1();
    co_await DoTutorialEnterExpedition();
    const Shared<SquadInfo> squad = GameController->GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main);
    if (!squad || !squad->HasCharacter(SQUAD_CHARACTER_ID))
        co_await DoTutorialAssignSquad();
    co_await DoTutorialDeploySquad();
    Cleanup();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialSquadSequence::DoTutorialEnterExpedition() {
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
        PelAnalyticsHandler->SendTutorialLandingExpedition01();
    mainVisualizer->SetupEnterActButton(GetCurrentExpeditionActCurrencyRequire(), GameModeEnum::Mission);
    cameraCanvasVisualizer->HideBlackOverlay();
    cameraCanvasVisualizer->SetActiveExpeditionButton(false);
    mainVisualizer->SetAreaTextContainer(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    SetHeaderBarDimmed(true);
    co_await WaitDialog();

    RaiseEventSetDialogActiveStatus(false);
    mainVisualizer->SetAreaTextContainer(false);
    mainVisualizer->SetEnterActButton(true);
    co_await WaitUntil([this] { return isSquadEntered; });
    mainVisualizer->SetEnterActButton(false);
}

Routine TutorialSquadSequence::DoTutorialAssignSquad() {
    mainVisualizer->SetSquadEmptyButton(true);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    co_await WaitUntil([this] { return isSquadPanelShowed; });

    mainVisualizer->SetSquadEmptyButton(false);
    RaiseEventSetBlackOverlayActiveStatus(true);
    SetHeaderBarDimmed(true);
    mainVisualizer->SetSquadCharacterNode(true);
    isSquadCharacterSelected = false;
    co_await WaitUntil([this] { return isSquadCharacterSelected; });

    mainVisualizer->SetSquadCharacterNode(false);
    mainVisualizer->SetSquadConfirmButton(true);
    isSquadEntered = false;
    co_await WaitUntil([this] { return isSquadEntered; });
    mainVisualizer->SetSquadConfirmButton(false);
}

Routine TutorialSquadSequence::DoTutorialDeploySquad() {
    mainVisualizer->SetSquadDeployButton(true);
    co_await WaitUntil([this] { return isSquadDeployButtonClicked; });
    OverrideNavigate();
    RaiseEventModule(squadEventModule, Keys::Squad::TUTORIAL_DEPLOY_BUTTON_CLICKED);
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, true);
    mainVisualizer->SetSquadDeployButton(false);
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

void TutorialSquadSequence::OverrideNavigate() {
    GameController->GetStateNavigationManager()->OverrideNavigate("MainMenuState");
}

void TutorialSquadSequence::SubscribeVisualizer() {
    TutorialSquadVisualizer& squad = *mainVisualizer;
    visualizerSubscriptions.Add(squad.EventOperationButtonClicked, this, [this] {
        isOperationButtonClicked = true;
        RaiseMainMenuEventModule(Keys::MainMenu::OPERATION_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(squad.EventEnterActButtonClicked, this, [this] {
        RaiseEventModule(expeditionEventModule, Keys::Expedition::ENTER_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(squad.EventSquadEmptyButtonClicked, this, [this] {
        RaiseEventModule(squadEventModule, Keys::Squad::TUTORIAL_CHARACTER_AREA_BUTTON_CLICKED, SQUAD_CHARACTER_AREA);
    });
    visualizerSubscriptions.Add(squad.EventSquadSelectSlotClicked, this, [this](const std::string& characterId) {
        RaiseEventModule(squadEventModule, Keys::Squad::TUTORIAL_DRAFT_CHARACTER_SLOT_SELECTED, characterId);
    });
    visualizerSubscriptions.Add(squad.EventSquadConfirmButtonClicked, this, [this] {
        RaiseEventModule(squadEventModule, Keys::Squad::TUTORIAL_DRAFT_CONFIRM_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(squad.EventSquadDeployButtonClicked, this,
                                [this] { isSquadDeployButtonClicked = true; });
    visualizerSubscriptions.Add(cameraCanvasVisualizer->EventExpeditionButtonClicked, this, [this] {
        RaiseOperationEventModule(Keys::Operation::TUTORIAL_EXPEDITION_MODE_BUTTON_CLICKED);
    });
}

void TutorialSquadSequence::UnsubscribeVisualizer() {
    visualizerSubscriptions.Clear();
}

void TutorialSquadSequence::SetupEventModules() {
    BaseTutorialMainMenuSequence::SetupEventModules();
    expeditionEventModule = GetEventServiceModule(EXPEDITION_EVENT_MODULE_ID);
    squadEventModule = GetEventServiceModule(SQUAD_EVENT_MODULE_ID);
    if (expeditionEventModule)
        expeditionEventModule->AddListener(Keys::Expedition::SHOWED_MAIN_PANEL, this,
                                           [this](const std::any&) { isExpeditionEntered = true; });
    if (squadEventModule) {
        squadEventModule->AddListener(Keys::Squad::DISPLAY_PANEL_SHOWED, this,
                                      [this](const std::any&) { isSquadEntered = true; });
        squadEventModule->AddListener(Keys::Squad::DISPLAY_DRAFT_PANEL_SHOWED, this,
                                      [this](const std::any&) { isSquadPanelShowed = true; });
        squadEventModule->AddListener(Keys::Squad::DISPLAY_SELECT_CHARACTER_SHOWED, this,
                                      [this](const std::any&) { isSquadCharacterSelected = true; });
    }
}

void TutorialSquadSequence::CleanupEventModules() {
    if (expeditionEventModule)
        expeditionEventModule->RemoveListener(Keys::Expedition::SHOWED_MAIN_PANEL, this);
    if (squadEventModule)
        for (const std::string_view key : {Keys::Squad::DISPLAY_PANEL_SHOWED, Keys::Squad::DISPLAY_DRAFT_PANEL_SHOWED,
                                           Keys::Squad::DISPLAY_SELECT_CHARACTER_SHOWED})
            squadEventModule->RemoveListener(key, this);
    expeditionEventModule = nullptr;
    squadEventModule = nullptr;
    BaseTutorialMainMenuSequence::CleanupEventModules();
}

void TutorialSquadSequence::Cleanup() {
    isOperationButtonClicked = false;
    isExpeditionEntered = false;
    isSquadEntered = false;
    isSquadPanelShowed = false;
    isSquadCharacterSelected = false;
    isSquadDeployButtonClicked = false;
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
