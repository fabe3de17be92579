/*
 * Builds the state machine of a story act and owns the visualizers its states draw on. The
 * constructor gives all six states the same parameter object, initializes them and starts in idle.
 * The visualizers have a separate lifetime: they are created and disposed on request, and
 * readiness is judged by the dialogue visualizer alone.
 */
#include "game/story/storytelling_state_controller.h"

#include "game/app/game_controller.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/story/conversation_manager.h"
#include "game/story/states/storytelling_conversation_states.h"
#include "game/story/storytelling_manager.h"
#include "game/story/visualizers/dialogue_control_visualizers.h"
#include "game/story/visualizers/dialogue_transition_visualizer.h"
#include "game/story/visualizers/dialogue_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

StorytellingStateController::StorytellingStateController(GameController& gameController,
                                                         ConversationManager& conversationManager,
                                                         StorytellingManager& storyModeManager,
                                                         GameDataSoundManager* gameDataSoundManager) {
    // The controller passes itself both as event handler and as state controller, while its
    // constructor is still running. The visualizers do not exist yet, so a state may not use them
    // while it is initialized or when idle is first entered.
    const StorytellingStateParam param{.EventHandler = this,
                                       .GameController = &gameController,
                                       .StorytellingManager = &storyModeManager,
                                       .StoryStateController = this,
                                       .ConversationManager = &conversationManager,
                                       .GameDataSoundManager = gameDataSoundManager};
    AddState<StorytellingIdleState>(param);
    AddState<StorytellingStartState>(param);
    AddState<StorytellingPreCombatState>(param);
    AddState<StorytellingCombatState>(param);
    AddState<StorytellingPostCombatState>(param);
    AddState<StorytellingEndState>(param);
    // Comes after all states are added and before the machine starts, so that idle is not entered
    // before the states are set up.
    InitializeStates();
    StartStateMachine(StorytellingStateTypeEnum::Idle);
}

// Defined here, where the visualizer headers are included, so that the owned members are destroyed
// as complete types.
StorytellingStateController::~StorytellingStateController() = default;

void StorytellingStateController::InitVisualizer() {
    // This one gets no Init call here, unlike the five after it. IsReady turns true from this line
    // on, before the others exist.
    dialogueVisualizer = MakeOwned<DialogueVisualizer>();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    dialogueButtonVisualizer = MakeOwned<DialogueButtonVisualizer>();
    dialogueButtonVisualizer->Init();
    dialogueTransitionVisualizer = MakeOwned<DialogueTransitionVisualizer>();
    dialogueTransitionVisualizer->Init();
    storySummaryPopupVisualizer = MakeOwned<StorySummaryPopupVisualizer>();
    storySummaryPopupVisualizer->Init();
    dialogueHistoryVisualizer = MakeOwned<DialogueHistoryVisualizer>();
    dialogueHistoryVisualizer->Init();
}

// Each pointer is tested, disposed and then cleared, so the call is harmless before InitVisualizer
// or when repeated, and InitVisualizer can build a new set afterwards.
void StorytellingStateController::DisposeVisualizer() {
    if (dialogueVisualizer)
        dialogueVisualizer->Dispose();
    dialogueVisualizer = nullptr;
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    if (dialogueButtonVisualizer)
        dialogueButtonVisualizer->Dispose();
    dialogueButtonVisualizer = nullptr;
    if (dialogueTransitionVisualizer)
        dialogueTransitionVisualizer->Dispose();
    dialogueTransitionVisualizer = nullptr;
    if (storySummaryPopupVisualizer)
        storySummaryPopupVisualizer->Dispose();
    storySummaryPopupVisualizer = nullptr;
    if (dialogueHistoryVisualizer)
        dialogueHistoryVisualizer->Dispose();
    dialogueHistoryVisualizer = nullptr;
}

bool StorytellingStateController::IsReady() const {
    return dialogueVisualizer != nullptr;
}

// The visualizers go first, so their pointers are already null when the base class disposes of the
// state machine; code that runs then has to test them.
void StorytellingStateController::Dispose() {
    DisposeVisualizer();
    StateController::Dispose();
}

} // namespace pellinor
