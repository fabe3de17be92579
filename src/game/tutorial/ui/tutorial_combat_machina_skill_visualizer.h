#pragma once

#include "game/combat/presentation/input/ui_machina_skill_panel.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class UIGameplayTimer;
class UIHoldEventTrigger;

/// The machina skill button of the tutorial's wheel: always shown with its fixed cost, and chosen by sliding onto it.
class UITutorialMachinaSkillButton : public UIMachinaSkillButton,
                                     public IPointerEnterHandler,
                                     public IPointerExitHandler {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void OnPointerEnter(PointerEventData& eventData) override { Select(); }
    void OnPointerExit(PointerEventData& eventData) override { Deselect(); }

private:
    int tutorialMachinaSkillCost = 3;
};

/// A copy of the machina wheel whose touch area reports a press held on it and its release, with whether the release
/// came while resting on the tutorial skill button.
class UITutorialMachinaSkillPanel : public UIMachinaSkillPanel {
public:
    Event<> EventMachinaWheelHoldStarted;
    Event<bool> EventMachinaWheelHoldEnded;

    void Describe(Fields& fields) override;
    void Initialize() override;
    void Dispose() override;
    void OnSkillButtonSelected(int skillCost) override;
    void OnSkillButtonDeselected() override;
    /// A wheel that is not interactable lets touches through.
    void SetInteractable(bool isInteractable);
    bool IsInteractable() const { return isInteractable; }

private:
    void OnHoldStarted();
    void OnHoldEnded();

    Ref<UIHoldEventTrigger> uiHold;
    Ref<CanvasGroup> canvasGroup;
    bool isTutorialButtonSelected = false;
    bool isInteractable = true;
};

/// A copy of a flash skill card that reports a touch going down on it.
class UITutorialFlashSkillCard : public Component {
public:
    Event<> EventHoldStarted;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

private:
    void OnHoldStarted() { EventHoldStarted(); }

    Ref<UIHoldEventTrigger> characterUIHold;
};

/// The machina lesson's page over the battle screen: the wheel copy with its focus marks and guides, the stage details,
/// two flash card copies and a return button.
class UITutorialCombatMachinaSkillPanel : public BaseUIPage {
public:
    Event<> EventMachinaWheelHoldStarted;
    Event<bool> EventMachinaWheelHoldEnded;
    Event<> EventFlashSkillCardHoldStarted;
    Event<> EventReturnButtonClicked;

    void Describe(Fields& fields) override;
    /// The guide of the slide from the wheel to the lesson's skill, while shown, lies midway between the two and
    /// points from the wheel to the skill, wherever the screen's shape puts them.
    void OnLateUpdate() override;
    void Init();
    void Dispose();

    void PopulateStageDetails(float stageTime, int remainingEnemy);
    void SetActiveStageDetails(bool isActive);
    void PopulateMachinaWheel(bool isEnable, int currentMachinaPoint, int maxMachinaPoint);
    void SetActiveMachinaPanel(bool isActive) { machinaPanel->SetActive(isActive); }
    void SetActiveMachinaWheelObject(bool isActive) { machinaWheelObject->SetActive(isActive); }
    void SetActiveMachinaWheelFocusObjects(bool isActive, bool isShowHandGuiding);
    void SetInteractableMachinaWheel(bool isInteractable) { machinaPanel->SetInteractable(isInteractable); }
    void SetActiveDragToMachinaGuiding(bool isActive) { dragToMachinaGuiding->SetActive(isActive); }
    void SetActiveDragFlashSkillCardToEnemyGuiding(bool isActive) {
        dragFlashSkillCardToEnemyGuiding->SetActive(isActive);
    }
    void SetActiveAshfordFlashSKillCard(bool isActive) { ashfordCharacterFlashSkillCard->SetActive(isActive); }
    void SetActiveVistamariaFlashSKillCard(bool isActive) { vistamariaCharacterFlashSkillCard->SetActive(isActive); }
    void SetActiveReturnButton(bool isActive);

    const Ref<UITutorialMachinaSkillPanel>& MachinaPanel() const { return machinaPanel; }
    /// The wheel copy and the ring round it.
    const Ref<SceneObject>& MachinaWheelArea() const { return machinaWheelArea; }

private:
    void OnMachinaWheelHoldStarted() { EventMachinaWheelHoldStarted(); }
    void OnMachinaWheelHoldEnded(bool isSelected) { EventMachinaWheelHoldEnded(isSelected); }
    void OnFlashSkillCardHoldStarted() { EventFlashSkillCardHoldStarted(); }
    void OnReturnButtonClicked() { EventReturnButtonClicked(); }
    void LayDragToMachinaGuiding();

    Ref<SceneObject> stageDataContainer;
    /// The timer stands apart, at the top like the battle's own, and shows with the other details.
    Ref<SceneObject> stageTimerGroup;
    Ref<UIGameplayTimer> stageTimer;
    Ref<engine::Text> enemyRemainText;
    Ref<UITutorialMachinaSkillPanel> machinaPanel;
    Ref<SceneObject> machinaWheelObject;
    Ref<SceneObject> machinaWheelArea;
    std::vector<Ref<SceneObject>> machinaWheelFocusObjects;
    Ref<SceneObject> machinaWheelHandGuiding;
    Ref<SceneObject> dragToMachinaGuiding;
    Ref<SceneObject> dragFlashSkillCardToEnemyGuiding;
    Ref<UITutorialFlashSkillCard> ashfordCharacterFlashSkillCard;
    Ref<UITutorialFlashSkillCard> vistamariaCharacterFlashSkillCard;
    Ref<SceneObject> returnButtonGroupObject;
    Ref<GameButton> returnButton;
};

/// Loads the shared tutorial canvas and then the machina lesson's page, and re-raises the page's touches. A second
/// load is refused: a sequence makes a new one for each run.
class TutorialCombatMachinaSkillVisualizer : public Object {
public:
    enum class State { None, Loading, Loaded };

    Event<> EventMachinaWheelHoldStarted;
    Event<bool> EventMachinaWheelHoldEnded;
    Event<> EventFlashSkillCardHoldStarted;
    Event<> EventReturnButtonClicked;

    void Init() { currentState = State::None; }
    void Load();
    void Unload();
    void Dispose();
    State CurrentState() const { return currentState; }

    void PopulateStageDetails(float stageTime, int remainingEnemy);
    void SetActiveStageDetails(bool isActive);
    void PopulateMachinaWheel(bool isEnable, int currentMachinaPoint, int maxMachinaPoint);
    void SetActiveMachinaPanel(bool isActive);
    void SetActiveMachinaWheelObject(bool isActive);
    void SetActiveMachinaWheelFocusObjects(bool isActive, bool isShowHandGuiding);
    void SetInteractableMachinaWheel(bool isInteractable);
    void SetActiveDragToMachinaGuiding(bool isActive);
    void SetActiveDragFlashSkillCardToEnemyGuiding(bool isActive);
    void SetActiveAshfordFlashSKillCard(bool isActive);
    void SetActiveVistamariaFlashSKillCard(bool isActive);
    void SetActiveReturnButton(bool isActive);
    /// What the lines and their hint keep clear of while the wheel is taught; null without a page.
    Ref<SceneObject> MachinaWheelArea() const;

private:
    Routine LoadUIProcess();
    /// The page, or a logged error.
    UITutorialCombatMachinaSkillPanel* Panel(std::string_view operation) const;
    void SubscribePanel();
    void UnsubscribePanel();
    void LogError(std::string_view message) const;

    PageHandle<UITutorialOverlayCanvas> tutorialCanvas;
    PageHandle<UITutorialCombatMachinaSkillPanel> tutorialPanel;
    RoutineSlot loadRoutine;
    bool hasLoadRoutine = false;
    bool isLoadCanvasCalled = false;
    bool isLoadPanelCalled = false;
    State currentState = State::None;
};

} // namespace pellinor
