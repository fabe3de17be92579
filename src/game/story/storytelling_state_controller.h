#pragma once

#include "game/foundation/state/state_controller.h"
#include "game/story/story_types.h"

namespace pellinor {

class ConversationManager;
class DialogueButtonVisualizer;
class DialogueHistoryVisualizer;
class DialogueTransitionVisualizer;
class DialogueVisualizer;
class GameController;
class GameDataSoundManager;
class LoadingVisualizer;
class StorySummaryPopupVisualizer;
class StorytellingManager;
class StorytellingStateController;

/// What every storytelling state is built with.
struct StorytellingStateParam {
    IStateHandler* EventHandler = nullptr;
    Ref<GameController> GameController;
    Ref<StorytellingManager> StorytellingManager;
    Ref<StorytellingStateController> StoryStateController;
    Ref<ConversationManager> ConversationManager;
    Ref<GameDataSoundManager> GameDataSoundManager;
};

/// Plays one story act from its announcement to its answered end report: the dialogue before the battle, the hand-over
/// to the battle, the dialogue after a win, the report and the rewards. It is driven by events alone.
class StorytellingStateController : public StateController {
public:
    StorytellingStateController(GameController& gameController, ConversationManager& conversationManager,
                                StorytellingManager& storyModeManager, GameDataSoundManager* gameDataSoundManager);
    ~StorytellingStateController() override;

    void InitVisualizer();
    void DisposeVisualizer();
    /// While the dialogue's visualizers exist.
    bool IsReady() const;
    void Dispose() override;

    const Owned<DialogueVisualizer>& GetDialogueVisualizer() const { return dialogueVisualizer; }
    const Owned<LoadingVisualizer>& GetLoadingVisualizer() const { return loadingVisualizer; }
    const Owned<DialogueButtonVisualizer>& GetDialogueButtonVisualizer() const { return dialogueButtonVisualizer; }
    const Owned<DialogueTransitionVisualizer>& GetDialogueTransitionVisualizer() const {
        return dialogueTransitionVisualizer;
    }
    const Owned<StorySummaryPopupVisualizer>& GetStorySummaryPopupVisualizer() const {
        return storySummaryPopupVisualizer;
    }
    const Owned<DialogueHistoryVisualizer>& GetDialogueHistoryVisualizer() const { return dialogueHistoryVisualizer; }

private:
    Owned<DialogueVisualizer> dialogueVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    Owned<DialogueButtonVisualizer> dialogueButtonVisualizer;
    Owned<DialogueTransitionVisualizer> dialogueTransitionVisualizer;
    Owned<StorySummaryPopupVisualizer> storySummaryPopupVisualizer;
    Owned<DialogueHistoryVisualizer> dialogueHistoryVisualizer;
};

} // namespace pellinor
