#pragma once

#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "game/ui/pages/page_handle.h"

namespace engine {
class RectTransform;
} // namespace engine

namespace pellinor {

class UIPostCombatPanel;

/// Over the battle screen: for Ashford, Vistamaria and Rosetta a highlight of their flash-skill slot and a guide of
/// the drag to make from it, and a black ground that fades in over everything. It has no controls of its own.
class UITutorialCombatFlashCrossSkill : public BaseUIPage {
public:
    void Describe(Fields& fields) override;
    void Init() { HideAll(); }
    void Dispose() { HideAll(); }

    void SetActiveAshfordCharacterSlot(bool isActive) { ashfordCharacterSlot->SetActive(isActive); }
    void SetActiveAshfordDragGuide(bool isActive) { ashfordDragGuide->SetActive(isActive); }
    void SetActiveVistamariaCharacterSlot(bool isActive) { vistamariaCharacterSlot->SetActive(isActive); }
    void SetActiveVistamariaDragGuide(bool isActive) { vistamariaDragGuide->SetActive(isActive); }
    void SetActiveRosettaCharacterSlot(bool isActive) { rosettaCharacterSlot->SetActive(isActive); }
    void SetActiveRosettaDragGuide(bool isActive) { rosettaDragGuide->SetActive(isActive); }
    /// Marks the enemy at this screen point and turns Rosetta's guide towards it; empty hides the mark. The drag's
    /// path, from her slot to the mark, is spanned by an area of its own that the lines keep clear of.
    void AimRosettaDragGuideAt(std::optional<Vector2> screenPoint);
    const Ref<SceneObject>& RosettaAimTarget() const { return rosettaAimTarget; }
    const Ref<SceneObject>& RosettaDragPath() const { return rosettaDragPath; }
    /// The words beside Ashford's drag guide; null when the guide has none.
    Ref<SceneObject> AshfordDragCaption() const { return ashfordDragGuide->FindById("dragCaption"); }
    void FadeInBlackBG();
    void SetFadeBlackBGActive(bool isActive);
    /// The black ground is up and wholly opaque.
    bool IsBlackBGShown() const;
    bool IsAnyCharacterSlotShown() const {
        return ashfordCharacterSlot->IsActiveSelf() || vistamariaCharacterSlot->IsActiveSelf() ||
               rosettaCharacterSlot->IsActiveSelf();
    }

private:
    /// The Rosetta pieces and the black ground keep what the page or the last call gave them.
    void HideAll();
    void SpanRosettaDragPath(const RectTransform& area);

    Ref<SceneObject> ashfordCharacterSlot;
    Ref<SceneObject> vistamariaCharacterSlot;
    Ref<SceneObject> rosettaCharacterSlot;
    Ref<SceneObject> ashfordDragGuide;
    Ref<SceneObject> vistamariaDragGuide;
    Ref<SceneObject> rosettaDragGuide;
    Ref<SceneObject> rosettaAimTarget;
    Ref<SceneObject> rosettaDragPath;
    Ref<UIPostCombatPanel> fadeBlackBG;
};

/// Loads the shared tutorial canvas and the flash and cross skill page side by side; the page is requested once the
/// canvas is there, and starts hidden.
class TutorialFlashCrossSkillVisualizer : public Object {
public:
    enum class State { None, LoadingCanvas, LoadingPanel, Loaded };

    void Init() { currentState = State::None; }
    void Load();
    void Unload();
    void Dispose();
    State CurrentState() const { return currentState; }

    void ShowPanel();
    void HidePanel();
    void SetActiveAshfordCharacterSlot(bool isActive);
    void SetActiveAshfordDragGuide(bool isActive);
    void SetActiveVistamariaCharacterSlot(bool isActive);
    void SetActiveVistamariaDragGuide(bool isActive);
    void SetActiveRosettaCharacterSlot(bool isActive);
    void SetActiveRosettaDragGuide(bool isActive);
    void AimRosettaDragGuideAt(std::optional<Vector2> screenPoint);
    /// The mark on the enemy; null without a page.
    Ref<SceneObject> RosettaAimTarget() const { return mainPanel ? mainPanel->RosettaAimTarget() : nullptr; }
    /// The area from Rosetta's slot to the mark; null without a page.
    Ref<SceneObject> RosettaDragPath() const { return mainPanel ? mainPanel->RosettaDragPath() : nullptr; }
    /// The words beside Ashford's drag guide; null without a page.
    Ref<SceneObject> AshfordDragCaption() const { return mainPanel ? mainPanel->AshfordDragCaption() : nullptr; }
    void FadeInBlackBG();
    void SetFadeBlackBGActive(bool isActive);
    bool IsBlackBGShown() const { return mainPanel && mainPanel->IsBlackBGShown(); }

private:
    Routine LoadCanvasProcess();
    Routine LoadPanelProcess();
    bool HasPanel(std::string_view operation) const;
    void OnPanel(std::string_view operation, void (UITutorialCombatFlashCrossSkill::*action)(bool), bool isActive);
    /// A shown slot opens the dark layer to touches, so that its card can be dragged.
    void UpdateOverlayTouches();
    void LogError(std::string_view message) const;

    PageHandle<UITutorialOverlayCanvas> mainCanvas;
    PageHandle<UITutorialCombatFlashCrossSkill> mainPanel;
    RoutineSlot canvasRoutine;
    RoutineSlot panelRoutine;
    bool hasLoadRoutines = false;
    bool isLoadCanvasPageCalled = false;
    bool isLoadPanelPageCalled = false;
    bool isLoadCanvasPageCompleted = false;
    State currentState = State::None;
};

} // namespace pellinor
