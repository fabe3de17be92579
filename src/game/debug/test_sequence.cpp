/*
 * Lets the test tutorial start in one game state only, then times a pause and resume before
 * handing over to the base sequence.
 */
#include "game/debug/test_sequence.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"

namespace pellinor {

bool TestSequence::CanStartSequence() const {
    const Ref<pellinor::GameStateController> states =
        GameController ? GameController->GetStateController().Get() : nullptr;
    return states && states->CurrentState() && states->CurrentStateType() == TUTORIAL_STATE_INDEX;
}

Routine TestSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    // With waits of 8, 3 and 3, the pause comes at 8 seconds, the resume at 11 and the base
    // routine at 14.
    co_await WaitSeconds(FIRST_WAIT);
    RaisePauseGameplayEvent();
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitSeconds(PAUSE_WAIT);
    RaiseResumeGameplayEvent();
    co_await WaitSeconds(RESUME_WAIT);
    co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

} // namespace pellinor
