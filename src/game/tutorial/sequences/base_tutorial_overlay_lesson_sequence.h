#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

/// The lessons of the operation menus that lead the player through copies of the menu's buttons on overlays of their
/// own: the overlays are loaded before anything listens, the menu's events are caught once they are there, the lesson
/// starts with its dialog hidden, and after its script the checkpoint is waited for. A lesson names its overlays, its
/// script and what follows the checkpoint.
class BaseTutorialOverlayLessonSequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~BaseTutorialOverlayLessonSequence() override;

    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;

protected:
    /// A failed checkpoint is logged and the tutorial stays undone; the completion is counted either way.
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;

    /// Makes the overlays, loads them and returns once they all are, or once one has failed.
    virtual Routine DoLoadOverlaysRoutine() = 0;
    /// Whether an overlay has failed to load, which gives the lesson up.
    virtual bool IsOverlayLoadFailed() const = 0;
    /// The overlays and the event modules are there: subscribe to the copies and fill them.
    virtual void OnOverlaysReady() {}
    /// Whether the continue button shows before the first line.
    virtual bool IsContinueButtonActiveAtStart() const = 0;
    virtual Routine DoLessonRoutine() = 0;
    /// After the checkpoint's answer, whatever it was.
    virtual void OnLessonCompleted() {}
};

} // namespace pellinor
