#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"
#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace pellinor {

/// The lessons that run inside one menu over an overlay page of their own: the overlay is loaded before the lesson's
/// dialogs, subscribed at the start, and let go on a restart and once the lesson is done. A lesson writes its script,
/// its subscriptions to the overlay and the state it resets.
///
///     class TutorialPactMemberSequence : public BaseTutorialMenuPageSequence<TutorialRecruitmentVisualizer> {
///         Routine DoLessonRoutine() override;
///         void Subscribe() override;
///         void Unsubscribe() override;
///         void ResetLessonState() override;
///     };
template <typename TVisualizer>
class BaseTutorialMenuPageSequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;

    /// Each of these lessons waits only for its menu.
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }

    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override {
        IsTutorialStarted = true;
        // From here on the menu's events are caught, before the overlay is there.
        SetupEventModules();
        mainVisualizer = MakeOwned<TVisualizer>();
        LoadVisualizer();
        co_await WaitUntil([this] {
            return mainVisualizer->CurrentState() == TutorialPageState::Loaded || mainVisualizer->IsLoadFailed();
        });
        if (!IsOverlayLoaded(mainVisualizer->IsLoadFailed(), callback))
            co_return;
        co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
            std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
    }

    void StartTutorialSequence(Callback<> onTutorialCompleted) override {
        Subscribe();
        BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
    }

    void OnPreRestart() override {
        Cleanup();
        BaseTutorialMainMenuSequence::OnPreRestart();
    }

protected:
    /// The script, then the checkpoint's answer, then the completion whatever that answer was: a failed checkpoint is
    /// logged and the tutorial stays undone, to be offered on the next visit.
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override {
        co_await DoLessonRoutine();
        co_await WaitBackendRequest();
        OnLessonCompleted();
        Cleanup();
        co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
    }

    void Cleanup() override {
        Unsubscribe();
        if (mainVisualizer)
            mainVisualizer->Dispose();
        mainVisualizer = nullptr;
        ResetLessonState();
        BaseTutorialMainMenuSequence::Cleanup();
    }

    virtual void LoadVisualizer() { mainVisualizer->Load(); }
    virtual Routine DoLessonRoutine() = 0;
    /// After the checkpoint's answer, whatever it was.
    virtual void OnLessonCompleted() {}
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    /// Forgets what the lesson has seen, so that a restart waits for it again.
    virtual void ResetLessonState() = 0;

    Owned<TVisualizer> mainVisualizer;
};

} // namespace pellinor
