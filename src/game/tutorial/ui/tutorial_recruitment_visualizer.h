#pragma once

#include "game/services/localization/localized_components.h"
#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace pellinor {

class CharacterHangoutInfoUIModelConverter;
class UIGenericSecondaryButton;
class UIHangoutCharacterSelectionButton;
struct HangoutSelectedCharacterInfoModel;
struct UIGenericSecondaryButtonModel;
struct UIHangoutSelectedCharacterModel;

/// Copies of the controls that the main-menu tutorials let the player press: the main menu's recruitment,
/// special-events and task shortcuts and its side-menu button, a task objective's shortcut with its task, an
/// expedition act's enter button, the hangout's partner button, the recruit-one and recruit-ten buttons, the
/// confirmation popup's confirm button, the result's OK button, the reroll result's reroll and continue buttons and the
/// header bar's home button. Each copy stands where the real control stands on that screen shape. Marker rectangles
/// stand over the task list and over the beginner tasks' details and rewards, for frames around them.
class UITutorialRecruitmentPanel : public BaseUIPage {
public:
    Event<> EventRecruitmentShortcutButtonClicked;
    Event<> EventRecruitmentOneRollButtonClicked;
    Event<> EventRecruitmentTenRollButtonClicked;
    Event<> EventRecruitmentConfirmButtonClicked;
    Event<> EventRecruitmentResultButtonClicked;
    Event<> EventRecruitmentRerollResultButtonClicked;
    Event<> EventRecruitmentRerollButtonClicked;
    Event<> EventRecruitmentHomeButtonClicked;
    Event<> EventMenuHamburgerButtonClicked;
    Event<> EventTaskShortcutButtonClicked;
    Event<> EventTaskObjectiveShortcutButtonClicked;
    Event<> EventEnterButtonClicked;
    Event<> EventSpecialEventsButtonClicked;
    Event<> EventHangoutCharacterSelectionButtonClicked;
    Event<> EventRefinementTabButtonClicked;
    Event<> EventFragmentationTabButtonClicked;
    Event<> EventChangePactMemberButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void SetActiveRecruitmentShortcut(bool isActive) { recruitmentShortcutButton->SetActive(isActive); }
    void SetActiveRecruitmentOneRoll(bool isActive) { recruitmentOneRollButton->SetActive(isActive); }
    void SetActiveRecruitmentConfirm(bool isActive) { recruitmentConfirmButton->SetActive(isActive); }
    void SetActiveRecruitmentTenRoll(bool isActive) { recruitmentTenRollButton->SetActive(isActive); }
    void SetActiveRecruitmentResult(bool isActive) { recruitmentResultButton->SetActive(isActive); }
    /// Lays the result's OK copy exactly over the real OK button, wherever the result's row has put it.
    void PlaceRecruitmentResultOver(const RectTransform& button);
    /// The recruit-one copy reads as the roll button that it stands over.
    void CopyRecruitmentOneRollLabel(const LocalizedText& label);
    void CopyRecruitmentTenRollLabel(const LocalizedText& label);
    void SetActiveRecruitmentRerollResult(bool isActive) { recruitmentRerollResultButton->SetActive(isActive); }
    void SetActiveRecruitmentReroll(bool isActive) { recruitmentRerollButton->SetActive(isActive); }
    void SetActiveRecruitmentHome(bool isActive) { recruitmentHomeButton->SetActive(isActive); }
    void SetActiveMenuHamburger(bool isActive) { menuHamburgerButton->SetActive(isActive); }
    void SetActiveTaskShortcut(bool isActive) { taskShortcutButton->SetActive(isActive); }
    /// The objective's shortcut shows with the task node that it belongs to.
    void SetActiveTaskObjectiveShortcut(bool isActive);
    void SetActiveEnterButton(bool isActive);
    void SetupEnterActButton(const UIGenericSecondaryButtonModel& model);
    void SetActiveSpecialEventButton(bool isActive) { specialEventsButton->SetActive(isActive); }
    void SetActiveHangoutCharacterSelectionButton(bool isActive);
    void SetupHangoutCharacterSelectionButton(const UIHangoutSelectedCharacterModel& uiModel);
    void SetActiveChangePactMemberButton(bool isActive) { changePactMemberButton->SetActive(isActive); }
    const Ref<SceneObject>& PactMemberInfoArea() const { return pactMemberInfoArea; }
    const Ref<SceneObject>& PactMemberChoiceArea() const { return pactMemberChoiceArea; }
    void SetActiveRefinementTabButton(bool isActive) { refinementTabButton->SetActive(isActive); }
    void SetActiveFragmentationTabButton(bool isActive) { fragmentationTabButton->SetActive(isActive); }
    void SetActiveAlchemyTypeGroup(bool isActive) { alchemyTypeGroup->SetActive(isActive); }
    void SetActiveNightbloodObject(bool isActive) { nightbloodObject->SetActive(isActive); }
    /// The copies of the main menu's buttons show the red dot of the button that each stands over.
    void ShowMainMenuDots(bool isRecruitmentDotShown, bool isSpecialEventsDotShown, bool isTaskDotShown);
    RectTransform* GetTaskHighlightArea() const { return RectTransform::Of(taskHighlightArea.Get()); }
    Ref<SceneObject> TaskTabsArea() const { return taskTabsArea; }
    Ref<SceneObject> NightbloodObject() const { return nightbloodObject; }
    RectTransform* GetBeginnerTaskDetailHighlightArea() const {
        return RectTransform::Of(beginnerTaskDetailHighlightArea.Get());
    }
    RectTransform* GetBeginnerTaskRewardHighlightArea() const {
        return RectTransform::Of(beginnerTaskRewardHighlightArea.Get());
    }

private:
    std::vector<std::pair<Ref<GameButton>, Event<>*>> Copies();
    void OnEnterButtonClicked();
    void OnCharacterSelectionButtonClicked();

    Ref<GameButton> recruitmentShortcutButton;
    Ref<SceneObject> recruitmentShortcutDot, specialEventsDot, taskShortcutDot;
    Ref<GameButton> recruitmentOneRollButton;
    Ref<LocalizedText> recruitmentOneRollText;
    Ref<LocalizedText> recruitmentTenRollText;
    Ref<GameButton> recruitmentTenRollButton;
    Ref<GameButton> recruitmentConfirmButton;
    Ref<GameButton> recruitmentResultButton;
    Ref<GameButton> recruitmentRerollResultButton;
    Ref<GameButton> recruitmentRerollButton;
    Ref<GameButton> recruitmentHomeButton;
    Ref<GameButton> menuHamburgerButton;
    Ref<GameButton> taskShortcutButton;
    Ref<SceneObject> taskNodeObject;
    Ref<GameButton> taskObjectiveShortcutButton;
    Ref<UIGenericSecondaryButton> enterButton;
    Ref<UIHangoutCharacterSelectionButton> characterSelectionButton;
    Ref<SceneObject> taskHighlightArea;
    Ref<SceneObject> taskTabsArea;
    Ref<GameButton> specialEventsButton;
    Ref<SceneObject> beginnerTaskDetailHighlightArea;
    Ref<SceneObject> beginnerTaskRewardHighlightArea;
    Ref<GameButton> changePactMemberButton;
    Ref<SceneObject> pactMemberInfoArea;
    Ref<SceneObject> pactMemberChoiceArea;
    Ref<GameButton> refinementTabButton;
    Ref<GameButton> fragmentationTabButton;
    Ref<SceneObject> alchemyTypeGroup;
    Ref<SceneObject> nightbloodObject;
    bool isInitialized = false;
};

/// The recruitment tutorial's page over the shared tutorial canvas. It loads nothing until `Load`; while it is loaded
/// it can lift the tutorial canvas in the drawing order, and its `Dispose` puts the canvas back.
class TutorialRecruitmentVisualizer : public BaseTutorialPageVisualizer {
public:
    Event<> EventRecruitmentShortcutButtonClicked;
    Event<> EventRecruitmentOneRollButtonClicked;
    Event<> EventRecruitmentTenRollButtonClicked;
    Event<> EventRecruitmentConfirmButtonClicked;
    Event<> EventRecruitmentResultButtonClicked;
    Event<> EventRecruitmentRerollResultButtonClicked;
    Event<> EventRecruitmentRerollButtonClicked;
    Event<> EventRecruitmentHomeButtonClicked;
    Event<> EventMenuHamburgerButtonClicked;
    Event<> EventTaskShortcutButtonClicked;
    Event<> EventTaskObjectiveShortcutButtonClicked;
    Event<> EventEnterButtonClicked;
    Event<> EventSpecialEventsButtonClicked;
    Event<> EventHangoutCharacterSelectionButtonClicked;
    Event<> EventRefinementTabButtonClicked;
    Event<> EventFragmentationTabButtonClicked;
    Event<> EventChangePactMemberButtonClicked;

    TutorialRecruitmentVisualizer();
    ~TutorialRecruitmentVisualizer() override;
    void Dispose() override;

    void Show();
    void Hide();
    void SetCanvasSortingOrder(int order);
    /// The tutorial canvas's scale, (1, 1) before it has loaded.
    Vector2 GetCanvasScale() const;
    /// Null without a page.
    RectTransform* GetTaskHighlightArea() const { return mainPanel ? mainPanel->GetTaskHighlightArea() : nullptr; }
    /// Where the task menu shows its tabs, which the line on its list speaks of too; null without a page.
    Ref<SceneObject> TaskTabsArea() const { return mainPanel ? mainPanel->TaskTabsArea() : nullptr; }
    Ref<SceneObject> NightbloodObject() const { return mainPanel ? mainPanel->NightbloodObject() : nullptr; }
    RectTransform* GetBeginnerTaskDetailHighlightArea() const {
        return mainPanel ? mainPanel->GetBeginnerTaskDetailHighlightArea() : nullptr;
    }
    RectTransform* GetBeginnerTaskRewardHighlightArea() const {
        return mainPanel ? mainPanel->GetBeginnerTaskRewardHighlightArea() : nullptr;
    }

    void SetActiveRecruitmentShortcut(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveRecruitmentShortcut, isActive);
        ShowMainMenuDots();
    }
    void SetActiveRecruitmentOneRoll(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveRecruitmentOneRoll, isActive);
    }
    void SetActiveRecruitmentConfirm(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveRecruitmentConfirm, isActive);
    }
    void SetActiveRecruitmentTenRoll(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveRecruitmentTenRoll, isActive);
    }
    void SetActiveRecruitmentResult(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveRecruitmentResult, isActive);
    }
    void CopyRecruitmentOneRollLabel(const LocalizedText& label) {
        if (mainPanel)
            mainPanel->CopyRecruitmentOneRollLabel(label);
    }
    void CopyRecruitmentTenRollLabel(const LocalizedText& label) {
        if (mainPanel)
            mainPanel->CopyRecruitmentTenRollLabel(label);
    }
    void PlaceRecruitmentResultOver(const RectTransform& button) {
        if (mainPanel)
            mainPanel->PlaceRecruitmentResultOver(button);
    }
    void SetActiveRecruitmentRerollResult(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveRecruitmentRerollResult, isActive);
    }
    void SetActiveRecruitmentReroll(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveRecruitmentReroll, isActive);
    }
    void SetActiveRecruitmentHome(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveRecruitmentHome, isActive);
    }
    void SetActiveMenuHamburger(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveMenuHamburger, isActive);
    }
    void SetActiveTaskShortcut(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveTaskShortcut, isActive);
        ShowMainMenuDots();
    }
    void SetActiveTaskObjectiveShortcut(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveTaskObjectiveShortcut, isActive);
    }
    void SetActiveEnterButton(bool isActive) { OnPanel(&UITutorialRecruitmentPanel::SetActiveEnterButton, isActive); }
    /// Always enabled, with the stamina's icon and the amount plain.
    void SetupEnterActButton(int currencyAmountRequire);
    void SetActiveHangoutCharacterSelectionButton(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveHangoutCharacterSelectionButton, isActive);
    }
    /// Shows the partner and the bond of the record; a record that cannot be shown leaves the copy as it was.
    void SetupHangoutCharacterSelectionButton(const HangoutSelectedCharacterInfoModel& infoModel);
    /// The page loader's screen configuration, 16:9 desktop without a page loader.
    UIConfigurationEnum GetCurrentConfiguration() const;
    void SetActiveSpecialEventButton(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveSpecialEventButton, isActive);
        ShowMainMenuDots();
    }
    /// The mark over the friend menu's pact member column; null without a page.
    Ref<SceneObject> PactMemberInfoArea() const { return mainPanel ? mainPanel->PactMemberInfoArea() : nullptr; }
    Ref<SceneObject> PactMemberChoiceArea() const { return mainPanel ? mainPanel->PactMemberChoiceArea() : nullptr; }
    void SetActiveChangePactMemberButton(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveChangePactMemberButton, isActive);
    }
    void SetActiveRefinementTabButton(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveRefinementTabButton, isActive);
    }
    void SetActiveFragmentationTabButton(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveFragmentationTabButton, isActive);
    }
    void SetActiveAlchemyTypeGroup(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveAlchemyTypeGroup, isActive);
    }
    void SetActiveNightbloodObject(bool isActive) {
        OnPanel(&UITutorialRecruitmentPanel::SetActiveNightbloodObject, isActive);
    }
    const Ref<UITutorialRecruitmentPanel>& Panel() const { return mainPanel; }

protected:
    UIPageEnum Page() const override { return UIPageEnum::TutorialRecruitment; }
    bool OnPanelLoaded(const Ref<SceneObject>& page) override;
    void OnPanelUnloading() override;

private:
    void OnPanel(void (UITutorialRecruitmentPanel::*action)(bool), bool isActive);
    /// The copies of the main menu's buttons take the dots that the main menu shows.
    void ShowMainMenuDots();

    std::unique_ptr<CharacterHangoutInfoUIModelConverter> uiModelConverter;
    Ref<UITutorialRecruitmentPanel> mainPanel;
    Subscriptions subscriptions;
};

} // namespace pellinor
