#pragma once

#include "game/tutorial/sequences/base_tutorial_overlay_lesson_sequence.h"

namespace pellinor {

class TutorialCameraCanvasVisualizer;
class TutorialSquadVisualizer;

/// The event names and the chapter by which the tutorials of the anima harvest and of the tactical drills differ.
struct TutorialAssaultModeKeys {
    GameModeEnum GameMode;
    std::string_view ModuleId;
    std::string_view ChapterSelectionShowed;
    std::string_view ActSelectionShowed;
    /// Raised on the operation module.
    std::string_view ModeButtonClicked;
    std::string_view ChapterClicked;
    std::string_view EnterButtonClicked;
    /// The chapter that the chapter copy always shows and opens.
    std::string_view ChapterId;
};

/// Introduces an operation mode the first time the player is on the operation selection after it has unlocked: the
/// board scrolls to it, and copies of its card, of one chapter card and of the act selection's enter button take the
/// player to the squad step of an act. A mode fills in its names, its copies on the camera canvas, its cost and its
/// completion analytics.
class BaseTutorialAssaultModeSequence : public BaseTutorialOverlayLessonSequence {
public:
    BaseTutorialAssaultModeSequence(pellinor::GameController& gameController, const TutorialAssaultModeKeys& keys);
    ~BaseTutorialAssaultModeSequence() override;

    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The mode has unlocked and the player is on the operation selection.
    bool CanStartSequence() const override;

protected:
    Routine DoLoadOverlaysRoutine() override;
    bool IsOverlayLoadFailed() const override;
    void OnOverlaysReady() override;
    bool IsContinueButtonActiveAtStart() const override { return true; }
    Routine DoLessonRoutine() override;
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;

    virtual void SetActiveModeButton(bool isActive) = 0;
    virtual void SetActiveChapterButton(bool isActive) = 0;
    virtual void SetChapterButtonData() = 0;
    /// The name on the chapter selection's own card of the lesson's chapter; null while none is shown.
    virtual Ref<SceneObject> ShownChapterName() const = 0;
    /// The act page's banner over its acts: the chapter's name and the words under it.
    virtual Ref<SceneObject> ShownActPageHeader() const = 0;
    /// Ties the mode's copies and the enter copy to the handlers below.
    virtual void SubscribeCopies(Subscriptions& subscriptions) = 0;
    virtual int GetCurrentActCurrencyRequire() const = 0;
    /// Without it the script ends at the act selection, before the last line and the enter copy.
    virtual bool CanAffordAct(int cost) const { return true; }
    virtual void SendCompletionAnalytics() = 0;
    void OnLessonCompleted() override { SendCompletionAnalytics(); }

    void OnModeButtonClicked();
    void OnChapterButtonClicked(const std::string& chapterId);
    void OnEnterButtonClicked();

    Owned<TutorialCameraCanvasVisualizer> cameraCanvasVisualizer;
    Owned<TutorialSquadVisualizer> mainVisualizer;

private:
    Routine DoTutorialEnterOperation();
    Routine DoTutorialEnterActSelection();
    void SubscribeVisualizer();
    void UnsubscribeVisualizer();
    void SetHeaderBarDimmed(bool isDimmed) const;
    void OnChapterSelectionShown(const std::any&) { isChapterSelectionShown = true; }
    void OnActSelectionShown(const std::any&) { isActSelectionShown = true; }

    const TutorialAssaultModeKeys keys;
    Ref<BaseGameEventServiceModule> modeEventModule;
    Subscriptions visualizerSubscriptions;
    bool isModeButtonClicked = false;
    bool isChapterSelectionShown = false;
    bool isChapterButtonClicked = false;
    bool isActSelectionShown = false;
    bool isEnterAct = false;
};

} // namespace pellinor
