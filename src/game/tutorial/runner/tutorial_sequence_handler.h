#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class BaseSkipTutorialSequence;
class BaseTutorialSequence;
class GameController;
class GameDataManager;
class HighlightInfoModel;
class TutorialDialogVisualizer;
class TutorialManager;
class UserDataManager;
struct SkipTutorialToBackendParam;
struct TutorialData;
struct TutorialDialogData;
struct TutorialSkipData;
struct UpdateTutorialToBackendParam;

/// Runs one tutorial sequence, or one skip sequence, from its set-up to its end: it loads the dialog page while the
/// sequence prepares itself, turns the sequence's presentation events into dialog lines and overlays, forwards its
/// checkpoints, and says when it has ended, or that it could not start.
class TutorialSequenceHandler : public Object {
public:
    Event<const std::string&> EventTutorialSequenceCompleted;
    Event<const std::string&> EventSkipTutorialSequenceCompleted;
    /// The sequence was refused or its set-up failed; it was not started, and nothing was recorded.
    Event<const std::string&> EventTutorialSequenceAborted;
    Event<const std::string&> EventSkipTutorialSequenceAborted;

    TutorialSequenceHandler();
    ~TutorialSequenceHandler() override;
    void Initialize(GameController& gameController);
    void StartTutorialSequence(BaseTutorialSequence& sequence);
    void StartSkipTutorialSequence(BaseSkipTutorialSequence& skipSequence);
    /// Stops everything before a game restart or a skip; no completion is reported.
    void Restart(BaseTutorialSequence* sequence, BaseSkipTutorialSequence* skipSequence);
    void Dispose();

    TutorialDialogVisualizer& DialogVisualizer() const { return *tutorialDialogVisualizer; }

private:
    Routine TutorialSequenceRoutine(Ref<BaseTutorialSequence> sequence, Shared<TutorialData> tutorialData);
    Routine SetupTutorialDialogRoutine(Shared<TutorialData> tutorialData, Ref<BaseTutorialSequence> sequence);
    Routine SkipTutorialSequenceRoutine(Ref<BaseSkipTutorialSequence> skipSequence, Shared<TutorialSkipData> record);
    Routine ShowDialogRoutine(Shared<TutorialDialogData> dialogData, Callback<> onShown);
    bool TryGetAllTutorialDialogData(const TutorialData& tutorialData,
                                     std::vector<Shared<TutorialDialogData>>& dialogList) const;
    void Subscribe(BaseTutorialSequence& sequence);
    void Unsubscribe(BaseTutorialSequence* sequence);
    void AbortSequence(const std::string& tutorialId, BaseTutorialSequence& sequence);
    void ReleaseAtlasPreload();
    void StopAllRoutines();

    void OnUpdateTutorialToBackend(const Shared<UpdateTutorialToBackendParam>& param);
    void OnShowDialog(const Shared<TutorialDialogData>& dialogData, const Callback<>& onShown);
    void OnHighlight(const HighlightInfoModel& model);
    void OnSquareHighlight(const HighlightInfoModel& model);
    void OnSendSkipTutorialToBackend(const Shared<SkipTutorialToBackendParam>& param);
    void OnTabToContinueButtonClicked();

    Owned<TutorialDialogVisualizer> tutorialDialogVisualizer;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<TutorialManager> tutorialManager;
    RoutineSlot sequenceRoutine;
    RoutineSlot dialogSetupRoutine;
    RoutineSlot dialogDisplayRoutine;
    RoutineSlot typingRoutine;
    RoutineSlot sequenceSetupRoutine;
    RoutineSlot skipSetupRoutine;
    RoutineSlot skipSequenceRoutine;
    Guid preloadDialogAtlasGUID;
    bool isShowDialogFinished = false;
    bool isAllowShowingNextDialog = false;
    bool isSequenceFinished = false;
    std::string currentDialogLocalizationKey;
};

} // namespace pellinor
