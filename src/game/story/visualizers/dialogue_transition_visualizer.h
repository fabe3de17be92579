#pragma once

#include "game/story/dialogue_content_handlers.h"
#include "game/story/widgets/ui_dialogue_transition_panel.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

/// Loads the black and the white transition pages and sends each transition to the panel of its colour.
class DialogueTransitionVisualizer : public Object {
public:
    void Init() {}
    void Dispose() { UnloadUIComponent(); }
    void LoadUIComponent();
    void UnloadUIComponent();
    /// Without a panel of that colour both callbacks come at once, so that no caller waits for ever.
    void Transition(bool isInstant, DialogueTransitionType transitionType,
                    DialogueTransitionSequence transitionSequence, Callback<> fadeInFinishedCallback,
                    Callback<> fadeOutFinishedCallback);
    bool IsLoaded() const { return isLoaded; }

private:
    Routine LoadUIComponentCoroutine();

    RoutineSlot loadUIComponentCoroutine;
    bool isLoadRequested = false;
    bool isLoaded = false;
    PageHandle<UIDialogueTransitionPanel> dialogueBlackTransitionPanel;
    PageHandle<UIDialogueTransitionPanel> dialogueWhiteTransitionPanel;
    std::optional<Map<DialogueTransitionType, Ref<UIDialogueTransitionPanel>>> dialogueTransitionPanelLookup;
};

} // namespace pellinor
