#include "game/tutorial/sequences/tutorial_anima_harvest_sequence.h"

#include "game/data/player/stamina_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/operation/player_progression_helper.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

TutorialAnimaHarvestSequence::~TutorialAnimaHarvestSequence() = default;

bool TutorialAnimaHarvestSequence::CanStartSequence() const {
    return !IsTutorialStarted && PlayerProgressionHelper::IsGameModeUnlocked(GameModeEnum::AnimaHarvest) &&
           TutorialHelper::IsEnterOperationState<OperationSelectionState>();
}

void TutorialAnimaHarvestSequence::Initialize() {
    staminaManager = SharedContext::Get<StaminaManager>();
    BaseTutorialMainMenuSequence::Initialize();
}

void TutorialAnimaHarvestSequence::Dispose() {
    staminaManager = nullptr;
    BaseTutorialMainMenuSequence::Dispose();
}

Routine
TutorialAnimaHarvestSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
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
    cameraCanvasVisualizer->SetAnimaHarvestChapterButtonData(CHAPTER_ID);
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void TutorialAnimaHarvestSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(true);
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

Routine TutorialAnimaHarvestSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await DoTutorialEnterOperation();
    co_await DoTutorialEnterAnimaHarvestActSelection();
    // A failed checkpoint is logged and the tutorial stays undone; the completion is counted either way.
    co_await WaitBackendRequest();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteHunt();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

void TutorialAnimaHarvestSequence::SetHeaderBarDimmed(bool isDimmed) const {
    RaiseLobbySetHeaderBarCanvasGroupAlpha(isDimmed ? BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA
                                                    : FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

Routine TutorialAnimaHarvestSequence::DoTutorialEnterOperation() {
    co_await WaitUntil([] { return TutorialHelper::IsOperationSelectionMainPanelShowed(); });
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    SetHeaderBarDimmed(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
    co_await WaitDialog();
    co_await WaitDialog();
    co_await WaitOperationScrollContentSnapped(GameModeEnum::AnimaHarvest,
                                               TutorialCameraCanvasVisualizer::GetUIConfiguration());

    RaiseEventSetContinueButtonActiveStatus(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    cameraCanvasVisualizer->SetActiveAnimaHarvestButton(true);
    SetHeaderBarDimmed(true);
    co_await WaitUntil([this] { return isAnimaHarvestButtonClicked; });
    cameraCanvasVisualizer->HideBlackOverlay();
    cameraCanvasVisualizer->SetActiveAnimaHarvestButton(false);
    SetHeaderBarDimmed(false);
    co_await WaitUntil([this] { return isChapterSelectionShown; });

    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
    RaiseEventSetContinueButtonActiveStatus(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    cameraCanvasVisualizer->SetActiveAnimaHarvestChapterButton(true);
    SetHeaderBarDimmed(true);
    co_await WaitUntil([this] { return isChapterButtonClicked; });
    RaiseEventSetContinueButtonActiveStatus(true);
    cameraCanvasVisualizer->HideBlackOverlay();
    cameraCanvasVisualizer->SetActiveAnimaHarvestChapterButton(false);
    SetHeaderBarDimmed(false);
}

// Without the stamina for the act the script ends here, before the last line and the enter copy.
Routine TutorialAnimaHarvestSequence::DoTutorialEnterAnimaHarvestActSelection() {
    co_await WaitUntil([this] { return isActSelectionShown; });
    RaiseEventSetContinueButtonActiveStatus(false);
    const int cost = GetCurrentAnimaHarvestActCurrencyRequire();
    if (staminaManager && staminaManager->CalculateCurrentStamina().CurrentStamina < cost)
        co_return;
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
    RaiseEventSetContinueButtonActiveStatus(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    mainVisualizer->SetupEnterActButton(cost, GameModeEnum::AnimaHarvest);
    SetHeaderBarDimmed(true);
    mainVisualizer->SetEnterActButton(true);
    co_await WaitUntil([this] { return isEnterAct; });
    mainVisualizer->SetEnterActButton(false);
    cameraCanvasVisualizer->HideBlackOverlay();
    RaiseEventSetContinueButtonActiveStatus(false);
    SetHeaderBarDimmed(false);
    CloseAllDialog();
}

void TutorialAnimaHarvestSequence::SetupEventModules() {
    BaseTutorialMainMenuSequence::SetupEventModules();
    animaHarvestEventModule = GetEventServiceModule(Keys::AnimaHarvest::MODULE);
    if (!animaHarvestEventModule)
        return;
    animaHarvestEventModule->AddListener(Keys::AnimaHarvest::CHAPTER_SELECTION_SHOWED, this,
                                         [this](const std::any&) { isChapterSelectionShown = true; });
    animaHarvestEventModule->AddListener(Keys::AnimaHarvest::ACT_SELECTION_SHOWED, this,
                                         [this](const std::any&) { isActSelectionShown = true; });
}

void TutorialAnimaHarvestSequence::CleanupEventModules() {
    if (animaHarvestEventModule)
        for (const std::string_view key :
             {Keys::AnimaHarvest::CHAPTER_SELECTION_SHOWED, Keys::AnimaHarvest::ACT_SELECTION_SHOWED})
            animaHarvestEventModule->RemoveListener(key, this);
    animaHarvestEventModule = nullptr;
    BaseTutorialMainMenuSequence::CleanupEventModules();
}

void TutorialAnimaHarvestSequence::SubscribeVisualizer() {
    visualizerSubscriptions.Add(mainVisualizer->EventEnterActButtonClicked, this, [this] {
        isEnterAct = true;
        RaiseEventModule(animaHarvestEventModule, Keys::AnimaHarvest::ENTER_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(cameraCanvasVisualizer->EventAnimaHarvestButtonClicked, this, [this] {
        isAnimaHarvestButtonClicked = true;
        RaiseOperationEventModule(Keys::Operation::TUTORIAL_ANIMA_HARVEST_MODE_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(
        cameraCanvasVisualizer->EventAnimaHarvestChapterButtonClicked, this, [this](const std::string& chapterId) {
            isChapterButtonClicked = true;
            RaiseEventModule(animaHarvestEventModule, Keys::AnimaHarvest::CHAPTER_CLICKED, chapterId);
        });
}

void TutorialAnimaHarvestSequence::UnsubscribeVisualizer() {
    visualizerSubscriptions.Clear();
}

void TutorialAnimaHarvestSequence::Cleanup() {
    isAnimaHarvestButtonClicked = false;
    isChapterSelectionShown = false;
    isChapterButtonClicked = false;
    isActSelectionShown = false;
    isEnterAct = false;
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
