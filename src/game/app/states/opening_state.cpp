#include "game/app/states/opening_state.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/services/localization/localization_keys.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

REGISTER_GAME_STATE(OpeningState);

OpeningState::OpeningState(const GameStateParam& param) : BaseLoadSingleSceneGameState(param) {}
OpeningState::~OpeningState() = default;

void OpeningState::Initialize() {
    BaseLoadSingleSceneGameState::Initialize();
    AddTransitionsTo({nextGameStateType, GameStateType::Error});
}

void OpeningState::OnEnterState() {
    BaseLoadSingleSceneGameState::OnEnterState();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    // The entry has already asked for the scene, so the routine does not ask again.
    mainRoutine.Restart(MainStateRoutine());
    // A sequence that could not start leads on as well: the tutorial state then offers what is still due.
    if (const auto& tutorial = gameController->GetTutorialStateController()) {
        tutorial->GetTutorialSequenceHandler().EventTutorialSequenceCompleted.Add(
            this, &OpeningState::OnTutorialSequenceCompleted);
        tutorial->GetTutorialSequenceHandler().EventTutorialSequenceAborted.Add(
            this, &OpeningState::OnTutorialSequenceCompleted);
    }
}

void OpeningState::OnExitState() {
    if (const auto& tutorial = gameController->GetTutorialStateController()) {
        tutorial->GetTutorialSequenceHandler().EventTutorialSequenceCompleted.Remove(this);
        tutorial->GetTutorialSequenceHandler().EventTutorialSequenceAborted.Remove(this);
    }
    mainRoutine.Stop();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    BaseLoadSingleSceneGameState::OnExitState();
}

Routine OpeningState::MainStateRoutine() {
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    if (!gameController->GetUserDataManager()->VerifyPlayerData())
        LogError("MainStateRoutine: user should be sign in properly in this flow");
    const Ref<TutorialStateController> tutorial = gameController->GetTutorialStateController().Get();
    co_await WaitUntil(
        [this, tutorial] { return IsSceneLoaded() && (!tutorial || tutorial->IsVerifyAvailableSequenceCompleted()); });
    if (tutorial && tutorial->HasActiveTutorialSequence()) {
        UpdateLoadingProgress(LOAD_PROGRESS_AMOUNT);
        co_return;
    }
    GoToNextState();
}

// The opening's tutorial starts on the scene's cut-scene controller, and pages loaded before a single-scene load would
// go with the old scene, so the tutorial is asked again once the scene is in.
void OpeningState::OnSceneLoadSuccess() {
    if (const Ref<BaseGameEventServiceModule> module = GameEvents::TryGetModule(GameEventKeys::Tutorial::MODULE))
        module->RaiseEvent(GameEventKeys::Tutorial::VERIFY_CAN_START);
}

void OpeningState::OnTutorialSequenceCompleted(const std::string&) {
    GoToNextState();
}

void OpeningState::UpdateLoadingProgress(float amount) {
    loadingVisualizer->UpdateLoadingProgress(amount, false);
    const int percent = static_cast<int>(Clamp(amount * LOAD_PROGRESS_MAX_PERCENT, 0.0f, LOAD_PROGRESS_MAX_PERCENT));
    loadingVisualizer->SetNowLoadingText(LocalizationKeys::Generic::TUTORIAL_PROGRESS, {std::to_string(percent)});
}

} // namespace pellinor
