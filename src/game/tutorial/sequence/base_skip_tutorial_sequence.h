#pragma once

#include "game/data/records/dialog_data.h"
#include "game/tutorial/progress/tutorial_manager.h"

namespace pellinor {

class GameController;
class GameDataManager;
class LoadingVisualizer;
class PelAnalyticsHandler;
class UserDataManager;

/// The short script that replaces the skipped battle tutorials: it records the skip with the backend and does what
/// the skipped tutorials would have left behind.
class BaseSkipTutorialSequence : public Object {
public:
    Event<const Shared<SkipTutorialToBackendParam>&> EventSendSkipTutorialToBackend;

    explicit BaseSkipTutorialSequence(GameController& gameController);
    ~BaseSkipTutorialSequence() override;

    virtual std::string SkipTutorialId() const = 0;
    virtual void Initialize();
    virtual void Dispose();
    virtual void StartSkipTutorialSequence(Callback<> onSkipTutorialCompleted);
    virtual Routine DoSetupSkipTutorialSequenceRoutine(Shared<TutorialSkipData> tutorialSkipData,
                                                       Callback<bool> callback);
    virtual void EndSkipTutorialSequence();
    virtual void OnPreRestart() { Cleanup(); }

    bool HasEnded() const { return hasEnded; }

protected:
    virtual void Cleanup();
    virtual Routine DoSkipTutorialSequenceRoutine(Callback<> onSkipTutorialCompleted);
    /// Nothing is sent, and the callback never runs, while nobody listens.
    void RaiseEventSendSkipTutorialToBackend(Callback<bool> boolCallback);
    void LogError(std::string_view message) const;

    Owned<pellinor::LoadingVisualizer> LoadingVisualizer;
    Ref<pellinor::GameController> GameController;
    Ref<pellinor::UserDataManager> UserDataManager;
    Ref<pellinor::GameDataManager> GameDataManager;
    Ref<pellinor::TutorialManager> TutorialManager;
    Ref<pellinor::PelAnalyticsHandler> PelAnalyticsHandler;
    Shared<pellinor::TutorialSkipData> TutorialSkipData;
    /// The skip's main routine while it runs.
    RoutineSlot SkipTutorialRoutineHandle;

private:
    bool hasEnded = false;
};

} // namespace pellinor
