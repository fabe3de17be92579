/*
 * Loads a black and a white transition page together and keeps their panels in a lookup by
 * transition type, which Transition uses to pick the one to run. The lookup is filled only when
 * both loads have ended, so a transition asked for earlier takes the path without a panel.
 * Unloading clears the lookup and both flags, after which the pages can be loaded again.
 */
#include "game/story/visualizers/dialogue_transition_visualizer.h"

#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG("pellinor::DialogueTransitionVisualizer| ");

// Used for log text only; a type other than black or white reads as "None".
std::string_view TypeName(DialogueTransitionType type) {
    switch (type) {
    case DialogueTransitionType::Black: return "Black";
    case DialogueTransitionType::White: return "White";
    default: return "None";
    }
}

} // namespace

void DialogueTransitionVisualizer::LoadUIComponent() {
    // The flag stays set until UnloadUIComponent, even if a page failed to load, so another
    // attempt needs an unload first.
    if (isLoadRequested) {
        LOG.On(LogChannel::All).Error("UI transition already loaded");
        return;
    }
    isLoadRequested = true;
    loadUIComponentCoroutine.Restart(LoadUIComponentCoroutine());
}

Routine DialogueTransitionVisualizer::LoadUIComponentCoroutine() {
    dialogueBlackTransitionPanel.Load(UIPageEnum::DialogueTransitionBlack);
    dialogueWhiteTransitionPanel.Load(UIPageEnum::DialogueTransitionWhite);
    // Both loads have been started by now, so the wait lasts as long as the slower one.
    co_await WaitUntil(
        [this] { return !dialogueBlackTransitionPanel.IsLoading() && !dialogueWhiteTransitionPanel.IsLoading(); });
    Map<DialogueTransitionType, Ref<UIDialogueTransitionPanel>> lookup;
    lookup[DialogueTransitionType::Black] = dialogueBlackTransitionPanel.Get();
    lookup[DialogueTransitionType::White] = dialogueWhiteTransitionPanel.Get();
    for (auto& [type, panel] : lookup) {
        if (!panel) {
            LOG.On(LogChannel::All)
                .Error("{}: UIDialogueTransitionPanel:{} is null.", "LoadUIComponentCoroutine", TypeName(type));
            // The empty entry stays in the lookup, which lets Transition tell a page that failed
            // from a type that has no entry.
            continue;
        }
        panel->Init();
    }
    dialogueTransitionPanelLookup = std::move(lookup);
    // Means that loading has ended, not that both panels exist.
    isLoaded = true;
}

void DialogueTransitionVisualizer::UnloadUIComponent() {
    if (dialogueTransitionPanelLookup) {
        for (auto& [type, panel] : *dialogueTransitionPanelLookup) {
            if (panel)
                panel->Dispose();
        }
    }
    // Dropped along with the pages, so that a later Transition does not reach a disposed panel.
    dialogueTransitionPanelLookup.reset();
    dialogueBlackTransitionPanel.Release();
    dialogueWhiteTransitionPanel.Release();
    // Keeps a load that is still waiting from filling the lookup and setting isLoaded after the
    // unload.
    loadUIComponentCoroutine.Stop();
    isLoadRequested = false;
    isLoaded = false;
}

void DialogueTransitionVisualizer::Transition(bool isInstant, DialogueTransitionType transitionType,
                                              DialogueTransitionSequence transitionSequence,
                                              Callback<> fadeInFinishedCallback, Callback<> fadeOutFinishedCallback) {
    // Two kinds of absence are possible here. A null pointer means that there is no lookup yet or
    // no entry for the type; a pointer to an empty reference means that the page of that type did
    // not load.
    const Ref<UIDialogueTransitionPanel>* panel =
        dialogueTransitionPanelLookup ? dialogueTransitionPanelLookup->TryGet(transitionType) : nullptr;
    if (panel && *panel) {
        (*panel)->Transition(isInstant, transitionSequence, std::move(fadeInFinishedCallback),
                             std::move(fadeOutFinishedCallback));
        return;
    }
    if (panel)
        LOG.On(LogChannel::All).Error("Transition Panel for transition type:{} is missing", TypeName(transitionType));
    else
        LOG.On(LogChannel::All)
            .Error("Transition Panel for transition type:{} could not be found", TypeName(transitionType));
    // The scene waits for both; without a panel the swap happens at once.
    if (fadeInFinishedCallback)
        fadeInFinishedCallback();
    // Fade-in is reported before fade-out, the order in which a caller would expect the two.
    if (fadeOutFinishedCallback)
        fadeOutFinishedCallback();
}

} // namespace pellinor
