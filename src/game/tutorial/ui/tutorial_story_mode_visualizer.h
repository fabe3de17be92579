#pragma once

#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace pellinor {

/// Copies of the four buttons of the walk into a story act: the main menu's operation button, the chapter and the act
/// that the walk opens (each placed over its card or row) and the squad's deploy button.
class UITutorialStoryModePanel : public BaseUIPage {
public:
    Event<> EventOperationButtonClicked;
    Event<> EventChapterButtonClicked;
    Event<> EventActButtonClicked;
    Event<> EventDeployButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetActiveOperationButton(bool isActive) { operationButton->SetActive(isActive); }
    void SetActiveChapterButton(bool isActive) { chapterButton->SetActive(isActive); }
    /// The act copy goes with the object that holds it.
    void SetActiveActButton(bool isActive) { actButtonParentObject->SetActive(isActive); }
    void SetActiveDeployButton(bool isActive) { deployButton->SetActive(isActive); }
    /// Moves and sizes the chapter copy to stand over the real chapter's card.
    void PlaceChapterButtonOver(const RectTransform& target) { PlaceOver(chapterButton, target); }
    /// Moves and sizes the act copy to stand over the real act's button.
    void PlaceActButtonOver(const RectTransform& target) { PlaceOver(actButton, target); }

private:
    void RemoveListeners();
    static void PlaceOver(const Ref<GameButton>& button, const RectTransform& target);

    Ref<GameButton> operationButton;
    Ref<GameButton> chapterButton;
    Ref<GameButton> actButton;
    Ref<SceneObject> actButtonParentObject;
    Ref<GameButton> deployButton;
};

/// The story-mode tutorial's page over the shared tutorial canvas.
class TutorialStoryModeVisualizer : public BaseTutorialPageVisualizer {
public:
    Event<> EventOperationButtonClicked;
    Event<> EventChapterButtonClicked;
    Event<> EventActButtonClicked;
    Event<> EventDeployButtonClicked;

    TutorialStoryModeVisualizer() : BaseTutorialPageVisualizer("TutorialStoryModeVisualizer") {}
    void Dispose() override;

    void Show();
    void Hide();
    void SetActiveOperationButton(bool isActive) {
        OnPanel(&UITutorialStoryModePanel::SetActiveOperationButton, isActive);
    }
    void SetActiveChapterButton(bool isActive) { OnPanel(&UITutorialStoryModePanel::SetActiveChapterButton, isActive); }
    void SetActiveActButton(bool isActive) { OnPanel(&UITutorialStoryModePanel::SetActiveActButton, isActive); }
    void SetActiveDeployButton(bool isActive) { OnPanel(&UITutorialStoryModePanel::SetActiveDeployButton, isActive); }
    void PlaceChapterButtonOver(const RectTransform& target);
    void PlaceActButtonOver(const RectTransform& target);

protected:
    UIPageEnum Page() const override { return UIPageEnum::TutorialStoryMode; }
    bool OnPanelLoaded(const Ref<SceneObject>& page) override;
    void OnPanelUnloading() override;

private:
    void OnPanel(void (UITutorialStoryModePanel::*action)(bool), bool isActive);

    Ref<UITutorialStoryModePanel> mainPanel;
    Subscriptions subscriptions;
};

} // namespace pellinor
