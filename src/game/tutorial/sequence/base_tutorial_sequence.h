#pragma once

#include "game/data/records/dialog_data.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/ui/pages/ui_configuration.h"

namespace engine {
class RectTransform;
}

namespace pellinor {

class GameController;
class GameDataManager;
class GameEventServiceManager;
class GameStateController;
class PelAnalyticsHandler;
class TutorialManager;
class UserDataManager;

/// A highlight that a sequence asks the tutorial canvas to draw. An inactive one carries no positions and no size.
class HighlightInfoModel {
public:
    HighlightInfoModel(bool isActive, bool isWorldObject, bool isShowHighlightButton,
                       std::optional<std::vector<Vector3>> highlightTargetsPosition,
                       std::optional<Vector2> highLightSize)
        : isActive(isActive), isWorldObject(isWorldObject), isShowHighlightButton(isShowHighlightButton),
          highlightTargetsPosition(std::move(highlightTargetsPosition)), highlightSize(highLightSize) {}

    bool IsActive() const { return isActive; }
    /// World positions of scene objects; otherwise offsets from the screen centre in canvas units.
    bool IsWorldObject() const { return isWorldObject; }
    bool IsShowHighlightButton() const { return isShowHighlightButton; }
    const std::optional<std::vector<Vector3>>& HighlightTargetsPosition() const { return highlightTargetsPosition; }
    /// In canvas units; absent means the canvas's own size.
    const std::optional<Vector2>& HighlightSize() const { return highlightSize; }
    /// The rectangles that square openings frame, one for each position, which they follow when the screen is
    /// resized; empty when the openings stay where they were put.
    const std::vector<Ref<const RectTransform>>& FramedRects() const { return framedRects; }
    void SetFramedRects(std::vector<Ref<const RectTransform>> rects) { framedRects = std::move(rects); }

private:
    bool isActive;
    bool isWorldObject;
    bool isShowHighlightButton;
    std::optional<std::vector<Vector3>> highlightTargetsPosition;
    std::optional<Vector2> highlightSize;
    std::vector<Ref<const RectTransform>> framedRects;
};

/// The root of every scripted tutorial. A sequence steers the game through game events and talks to the tutorial UI
/// only by raising the events below, which the sequence runner turns into dialog lines, overlays and checkpoints.
///
///     Routine MySequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
///         RaiseEventShowDialog(TutorialDialogList.at(0), Bind(this, [this] { IsCurrentDialogFinished = true; }));
///         co_await WaitUntil([this] { return IsCurrentDialogFinished; });
///         co_await UpdateCheckPointProcess();
///         onTutorialCompleted();
///     }
class BaseTutorialSequence : public Object {
public:
    static constexpr char EXPLORATION_EVENT_MODULE_ID[] = "exploration/module";
    static constexpr char MAIN_MENU_EVENT_MODULE_ID[] = "main-menu/module";
    static constexpr char LOBBY_EVENT_MODULE_ID[] = "lobby/module";
    static constexpr char OPERATION_EVENT_MODULE_ID[] = "operation/module";
    static constexpr char MAIN_STORY_EVENT_MODULE_ID[] = "main-story/module";
    static constexpr char SQUAD_EVENT_MODULE_ID[] = "squad/module";
    static constexpr char STORYTELLING_EVENT_MODULE_ID[] = "storytelling/module";
    static constexpr char RECRUITMENT_EVENT_MODULE_ID[] = "recruitment/module";
    static constexpr char TASK_EVENT_MODULE_ID[] = "task/module";
    static constexpr char EXPEDITION_EVENT_MODULE_ID[] = "expedition/module";
    static constexpr char ANIMA_HARVEST_EVENT_MODULE_ID[] = "anima-harvest/module";
    static constexpr char TACTICAL_DRILL_EVENT_MODULE_ID[] = "tactical-drill/module";
    static constexpr char BLITZ_EVENT_MODULE_ID[] = "blitz/module";
    static constexpr char SPECIAL_EVENT_MODULE_ID[] = "special-event/module";
    /// Seconds between most steps of a script.
    static constexpr float DELAY_PROCESS_DURATION = 0.5f;

    Event<bool> EventDialogActiveStatusChanged;
    Event<bool> EventBlackOverlayActiveStatusChanged;
    Event<const HighlightInfoModel&> EventHighlightOverlayActiveStatusChanged;
    Event<const HighlightInfoModel&> EventSquareHighlightOverlayActiveStatusChanged;
    /// The callback, when given, runs once the line has been typed and, where the line asks, tapped on.
    Event<const Shared<TutorialDialogData>&, const Callback<>&> EventShowDialog;
    /// The lines keep clear of these areas, what the step points at; empty lets them stand where their data says.
    Event<const std::vector<Ref<SceneObject>>&> EventDialogKeepClearAreasChanged;
    Event<bool> EventContinueButtonActiveStatusChanged;
    Event<bool> EventLeftDialogBubbleActiveStatusChanged;
    Event<bool> EventRightDialogBubbleActiveStatusChanged;
    Event<bool> EventLeftDialogNodeActiveStatusChanged;
    Event<bool> EventRightDialogNodeActiveStatusChanged;
    Event<const Shared<UpdateTutorialToBackendParam>&> EventUpdateTutorialToBackend;

    explicit BaseTutorialSequence(GameController& gameController);
    ~BaseTutorialSequence() override;

    virtual std::optional<UIConfigurationEnum> OverriddenConfigurationEnum() const { return overriddenConfiguration; }
    virtual std::string TutorialId() const = 0;
    /// Empty counts as completed.
    virtual std::string RequiredTutorialId() const = 0;
    virtual TutorialTypeEnum TutorialType() const = 0;
    virtual bool IsAllowPlayingStageBGMAfterConversationEnded() const { return isAllowPlayingStageBGM; }
    virtual bool IsAvailable() const;
    /// Whether the game is now where the sequence begins.
    virtual bool CanStartSequence() const = 0;
    virtual void Initialize();
    virtual void Dispose();
    virtual Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                   std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                   Callback<bool> callback);
    virtual void StartTutorialSequence(Callback<> onTutorialCompleted);
    virtual void EndTutorialSequence();
    virtual void OnPreRestart();
    /// Records the checkpoint of this tutorial and waits for the answer; a failure is logged and the script goes on.
    virtual Routine UpdateCheckPointProcess();
    /// The same for a tutorial that the sequence records besides its own.
    Routine UpdateCheckPointOf(std::string tutorialId);

    bool HasEnded() const { return hasEnded; }

protected:
    virtual Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted);

    void RaiseEventSetDialogActiveStatus(bool isActive) { Raise(EventDialogActiveStatusChanged, isActive); }
    void RaiseEventSetBlackOverlayActiveStatus(bool isActive) { Raise(EventBlackOverlayActiveStatusChanged, isActive); }
    void RaiseEventSetContinueButtonActiveStatus(bool isActive) {
        Raise(EventContinueButtonActiveStatusChanged, isActive);
    }
    void RaiseEventSetLeftDialogNodeActiveStatus(bool isActive) {
        Raise(EventLeftDialogNodeActiveStatusChanged, isActive);
    }
    void RaiseEventSetRightDialogNodeActiveStatus(bool isActive) {
        Raise(EventRightDialogNodeActiveStatusChanged, isActive);
    }
    void RaiseEventSetLeftDialogBubbleActiveStatus(bool isActive) {
        Raise(EventLeftDialogBubbleActiveStatusChanged, isActive);
    }
    void RaiseEventSetRightDialogBubbleActiveStatus(bool isActive) {
        Raise(EventRightDialogBubbleActiveStatusChanged, isActive);
    }
    void RaiseEventShowDialog(const Shared<TutorialDialogData>& dialogData, const Callback<>& callback = {});
    /// The lines keep clear of these areas besides those that the lesson names for all of its steps.
    void RaiseEventKeepDialogClearOf(std::vector<Ref<SceneObject>> areas) {
        for (const Ref<SceneObject>& area : StandingDialogClearAreas())
            areas.push_back(area);
        Raise(EventDialogKeepClearAreasChanged, areas);
    }
    /// What the lines and the hint that a tap goes on keep clear of throughout the lesson, such as a control of the
    /// screen that the lesson does not point at but must not hide.
    virtual std::vector<Ref<SceneObject>> StandingDialogClearAreas() const { return {}; }
    void ShowHighlightUI(std::vector<Vector3> highlightTargetTransforms, bool isWorldObject, bool isShowHighlightButton,
                         std::optional<Vector2> highlightSize = std::nullopt);
    void HideHighlightUI();
    void RaiseEventSetHighlightOverlayActiveStatus(const HighlightInfoModel& highlightInfoModel) {
        Raise(EventHighlightOverlayActiveStatusChanged, highlightInfoModel);
    }
    void ShowSquareHighlightUI(std::vector<Vector3> highlightTargetTransforms,
                               std::optional<Vector2> highlightSize = std::nullopt);
    /// Around one UI rectangle: its centre as an offset from the screen centre, at twice its size.
    void ShowSquareHighlightFromRectTransform(const RectTransform& rectTransform, Vector2 canvasScale);
    void HideSquareHighlightUI();
    void RaiseEventSetSquareHighlightOverlayActiveStatus(const HighlightInfoModel& highlightInfoModel) {
        Raise(EventSquareHighlightOverlayActiveStatusChanged, highlightInfoModel);
    }
    /// A checkpoint of this sequence's own tutorial, claiming reward 0.
    void RaiseEventUpdateTutorialToBackend(Callback<bool> boolCallback);
    void RaiseEventUpdateTutorialToBackend(const std::string& tutorialId, Callback<bool> boolCallback);
    void RaiseEventUpdateTutorialToBackend(Shared<UpdateTutorialToBackendParam> param);
    void LogError(std::string_view message) const;

    Ref<pellinor::GameController> GameController;
    Ref<pellinor::GameDataManager> GameDataManager;
    Ref<pellinor::UserDataManager> UserDataManager;
    Ref<pellinor::TutorialManager> TutorialManager;
    Ref<pellinor::GameStateController> GameStateController;
    Ref<GameEventServiceManager> EventServiceManager;
    Ref<pellinor::PelAnalyticsHandler> PelAnalyticsHandler;
    std::vector<Shared<TutorialDialogData>> TutorialDialogList;
    bool IsCurrentDialogFinished = false;
    std::optional<UIConfigurationEnum> overriddenConfiguration;
    bool isAllowPlayingStageBGM = true;
    /// The script's main routine while it runs.
    RoutineSlot TutorialSequenceRoutineHandle;

private:
    template <class... Args, class... Values>
    static void Raise(Event<Args...>& event, const Values&... values) {
        if (event.HasListeners())
            event(values...);
    }
    void StopTutorialSequenceRoutine();

    bool hasEnded = false;
};

} // namespace pellinor
