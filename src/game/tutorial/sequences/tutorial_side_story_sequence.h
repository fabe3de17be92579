#pragma once

#include "game/tutorial/sequences/base_tutorial_overlay_lesson_sequence.h"

namespace pellinor {

class TutorialCameraCanvasVisualizer;

/// Points out the side stories on the operation selection: the board scrolls to the story entries, and copies of the
/// main story and side story cards stand over the dark layer in turn while lines explain them. Only the lines are
/// tapped.
class TutorialSideStorySequence : public BaseTutorialOverlayLessonSequence {
public:
    using BaseTutorialOverlayLessonSequence::BaseTutorialOverlayLessonSequence;
    ~TutorialSideStorySequence() override;

    std::string TutorialId() const override { return "tut-side-story-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The condition group named after the tutorial passes and the player is on the operation selection.
    bool CanStartSequence() const override;

protected:
    Routine DoLoadOverlaysRoutine() override;
    bool IsOverlayLoadFailed() const override;
    void OnOverlaysReady() override;
    bool IsContinueButtonActiveAtStart() const override { return true; }
    Routine DoLessonRoutine() override;
    void OnLessonCompleted() override;
    void Cleanup() override;

private:
    Routine DoTutorialEnterOperation();
    void SetHeaderBarDimmed(bool isDimmed) const;

    Owned<TutorialCameraCanvasVisualizer> cameraCanvasVisualizer;
};

} // namespace pellinor
