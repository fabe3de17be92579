/*
 * Supplies the default life cycle of a skip script: set-up creates a loading visualizer, the start
 * runs the main routine, and the end stops it and cleans up. Derived classes provide the id and
 * can override the routine. Requests to the backend leave through an event, so a listener must be
 * attached before the script runs.
 */
#include "game/tutorial/sequence/base_skip_tutorial_sequence.h"

#include "game/app/game_controller.h"
#include "game/backend/models/tutorial_models.h"
#include "game/foundation/logging.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

namespace {
constexpr Logger LOG = Logger("BaseSkipTutorialSequence| ").On(LogChannel::All);
}

BaseSkipTutorialSequence::BaseSkipTutorialSequence(pellinor::GameController& gameController)
    : GameController(&gameController) {}

BaseSkipTutorialSequence::~BaseSkipTutorialSequence() = default;

void BaseSkipTutorialSequence::Initialize() {
    GameDataManager = GameController->GetGameDataManager();
    UserDataManager = GameController->GetUserDataManager();
    TutorialManager = GameController->GetTutorialManager().Get();
    PelAnalyticsHandler = GameController->GetPelAnalyticsHandler();
}

void BaseSkipTutorialSequence::Dispose() {
    Cleanup();
    UserDataManager = nullptr;
    TutorialManager = nullptr;
    GameController = nullptr;
    PelAnalyticsHandler = nullptr;
}

// Shared by Dispose, the normal end and a restart. It may run repeatedly, because the visualizer
// is cleared after its disposal.
void BaseSkipTutorialSequence::Cleanup() {
    SkipTutorialRoutineHandle.Stop();
    if (LoadingVisualizer)
        LoadingVisualizer->Dispose();
    LoadingVisualizer = nullptr;
}

void BaseSkipTutorialSequence::StartSkipTutorialSequence(Callback<> onSkipTutorialCompleted) {
    hasEnded = false;
    SkipTutorialRoutineHandle.Restart(DoSkipTutorialSequenceRoutine(std::move(onSkipTutorialCompleted)));
}

Routine
BaseSkipTutorialSequence::DoSetupSkipTutorialSequenceRoutine(Shared<pellinor::TutorialSkipData> tutorialSkipData,
                                                             Callback<bool> callback) {
    TutorialSkipData = std::move(tutorialSkipData);
    if (LoadingVisualizer)
        LoadingVisualizer->Dispose();
    LoadingVisualizer = MakeOwned<pellinor::LoadingVisualizer>();
    LoadingVisualizer->Init();
    // The runner treats a set-up that never calls back as failed, so an override has to report its
    // result too.
    if (callback)
        callback(true);
    co_return;
}

// Completes at once by default. An override must call the callback itself, since the runner waits
// for it before ending the skip.
Routine BaseSkipTutorialSequence::DoSkipTutorialSequenceRoutine(Callback<> onSkipTutorialCompleted) {
    if (onSkipTutorialCompleted)
        onSkipTutorialCompleted();
    co_return;
}

void BaseSkipTutorialSequence::EndSkipTutorialSequence() {
    Cleanup();
    // Set here alone, so a skip cut short by Cleanup does not count as ended.
    hasEnded = true;
}

void BaseSkipTutorialSequence::RaiseEventSendSkipTutorialToBackend(Callback<bool> boolCallback) {
    if (!EventSendSkipTutorialToBackend.HasListeners())
        return;
    // Reduces the reply to its success flag. The lambda holds a copy of the callback and does not
    // use this object.
    EventSendSkipTutorialToBackend(MakeShared<SkipTutorialToBackendParam>(SkipTutorialToBackendParam{
        SkipTutorialId(), Unguarded([boolCallback](bool isSuccess, const Shared<SkipTutorialResponseModel>&) {
            if (boolCallback)
                boolCallback(isSuccess);
        })}));
}

void BaseSkipTutorialSequence::LogError(std::string_view message) const {
    LOG.Error("{}", message);
}

} // namespace pellinor
