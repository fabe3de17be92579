#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"

namespace engine {
class ScrollView;
} // namespace engine

namespace pellinor {

class ButtonWithEvent;
class CoroutineHelper;

/// What one chapter of the chapter list shows.
struct UIExpeditionChapterSelectionNodeModel {
    std::string ChapterID;
    int ChapterNumber = 0;
    bool HasNotification = false;
    bool IsCompleted = false;
    bool IsHighlight = false;
    std::string NormalProgressionLocalizationKey;
    std::vector<std::string> NormalProgressionParams;
    std::string HardProgressionLocalizationKey;
    std::vector<std::string> HardProgressionParams;
    std::string NightmareProgressionLocalizationKey;
    std::vector<std::string> NightmareProgressionParams;
};

/// The chapters that are open, in display order, the one to centre on, and whether more are coming.
struct UIExpeditionChapterSelectionModel {
    std::vector<UIExpeditionChapterSelectionNodeModel> ChapterSelectionNodeList;
    int FocusChapterIndex = 0;
    bool IsShowComingSoon = false;
};

/// One chapter of the chapter list: its number, its progress in each difficulty or its completed mark, the current
/// chapter's highlight and a dot. As the node after the last chapter it only says that more are coming.
class UIExpeditionChapterSelectionNode : public PoolObject<UIExpeditionChapterSelectionNode> {
public:
    Event<std::string> EventChapterSelected;

    void Describe(Fields& fields) override;
    void Initialize();
    void SetData(const UIExpeditionChapterSelectionNodeModel& model);
    void SetHighlight(bool isHighlight) { highlightObject->SetActive(isHighlight); }
    void SetActiveComingSoonObject(bool isActive);
    /// Empties what a chapter shows, for the coming-soon node, which may have shown one before.
    void ClearChapter();
    void Dispose();

private:
    void OnClicked() { EventChapterSelected(chapterID); }

    Ref<ButtonWithEvent> button;
    Ref<Text> chapterTitle;
    Ref<Text> normalProgression;
    Ref<Text> hardProgression;
    Ref<Text> nightmareProgression;
    Ref<SceneObject> notificationObject;
    Ref<SceneObject> highlightObject;
    Ref<SceneObject> completedObject;
    Ref<SceneObject> comingSoonObject;
    std::string chapterID;
};

/// The list of the expedition's open chapters over the expedition page; the back button and a tap beside the list
/// close it, a chapter chooses it.
class UIExpeditionChapterSelection : public BaseUIPage {
public:
    Event<> EventCloseChapterSelection;
    Event<std::string> EventChapterSelected;

    void Describe(Fields& fields) override;
    void Initialize();
    void SetData(const UIExpeditionChapterSelectionModel& model);
    void Show() override { SetActive(true); }
    void Hide() override { SetActive(false); }
    void Dispose();

    const std::vector<Ref<UIExpeditionChapterSelectionNode>>& Nodes() const { return chapterNodeList; }

private:
    Routine ContainerPositionRoutine(int index);
    void OnClose() { EventCloseChapterSelection(); }
    void OnChapterSelected(std::string chapterID) { EventChapterSelected(chapterID); }

    Ref<ButtonWithEvent> backButton;
    Ref<ButtonWithEvent> bgButton;
    Ref<UIExpeditionChapterSelectionNode> chapterNodeTemplate;
    Ref<engine::ScrollView> scrollRect;
    Ref<RectTransform> container;
    std::vector<Ref<UIExpeditionChapterSelectionNode>> chapterNodeList;
    RoutineHandle containerPositionRoutine;
    Ref<CoroutineHelper> coroutineHelper;
};

} // namespace pellinor
