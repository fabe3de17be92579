#pragma once

#include "game/story/widgets/ui_dialogue_controls.h"
#include "game/ui/pages/page_handle.h"

#include "engine/dialogue/dialogue_system.h"

namespace pellinor {

class GameDataManager;

/// Loads the auto, skip and history buttons for a conversation and relays their clicks.
class DialogueButtonVisualizer : public Object {
public:
    Event<> EventLoadDialogueButtonPanelFinished;
    /// The page could not be loaded; no finished event follows.
    Event<> EventLoadDialogueButtonPanelFailed;
    Event<> EventAutoModeButtonClicked;
    Event<> EventSkipButtonClicked;
    Event<> EventHistoryButtonClicked;
    Event<> EventSkipEventCGButtonClicked;

    void Init() {}
    void Dispose() { UnloadUIComponent(); }
    void LoadUIComponent();
    void UnloadUIComponent();
    void ShowUI();
    void HideUI();
    void SetAutoModeIndicatorActive(bool isActive);
    bool IsAutoModeIndicatorActive() const;
    void SetSkipEventCGButtonActive(bool isActive);
    const PageHandle<UIDialogueButtonPanel>& Panel() const { return dialogueButtonPanel; }

private:
    Routine LoadUIComponentCoroutine();

    RoutineSlot loadRoutine;
    PageHandle<UIDialogueButtonPanel> dialogueButtonPanel;
};

/// Shows the lines of the conversation so far, and relays the popup's close.
class DialogueHistoryVisualizer : public Object {
public:
    Event<> EventCloseButtonClicked;

    void Init();
    void Dispose();
    void ShowPopup(std::vector<Shared<engine::DialogueSubtitle>> cacheDialogue, Callback<> callback = {});
    void HidePopup();
    bool IsShown() const { return dialogueHistoryPopup.IsLoaded(); }
    /// One node model for each line that can be shown, in order.
    std::vector<UIDialogueHistoryNodeModel>
    CreateUIDialogueHistoryNodeModels(const std::vector<Shared<engine::DialogueSubtitle>>& lines) const;

private:
    Routine ShowRoutine(std::vector<Shared<engine::DialogueSubtitle>> lines, Callback<> callback);
    Routine HideRoutine();
    void Cleanup();

    RoutineSlot showRoutine;
    RoutineSlot hideRoutine;
    Ref<GameDataManager> gameDataManager;
    PageHandle<UIDialogueHistoryPopup> dialogueHistoryPopup;
};

/// Asks whether to skip the rest of a conversation, showing the act's title and the conversation's summary.
class StorySummaryPopupVisualizer : public Object {
public:
    Event<> EventCancelButtonClicked;
    Event<> EventConfirmButtonClicked;

    void Init() {}
    void Dispose();
    void ShowPopup(std::string titleLocalizationKey, std::string summaryLocalizationKey, Callback<> callback = {});
    void HidePopup();
    bool IsShown() const { return storySummaryPopup.IsLoaded(); }

private:
    Routine ShowRoutine(std::string titleKey, std::string summaryKey, Callback<> callback);
    Routine HideRoutine();
    void Cleanup();

    RoutineSlot showRoutine;
    RoutineSlot hideRoutine;
    PageHandle<UIStorySummaryPopup> storySummaryPopup;
};

} // namespace pellinor
