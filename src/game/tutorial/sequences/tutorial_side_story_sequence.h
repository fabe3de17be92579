#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialCameraCanvasVisualizer;

/// Points out the side stories on the operation selection: the board scrolls to the story entries, and copies of the
/// main story and side story cards stand over the dark layer in turn while lines explain them. Only the lines are
/// tapped.
class TutorialSideStorySequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialSideStorySequence() override;

    std::string TutorialId() const override { return "tut-side-story-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The condition group named after the tutorial passes and the player is on the operation selection.
    bool CanStartSequence() const override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;

private:
    Routine DoTutorialEnterOperation();
    void SetHeaderBarDimmed(bool isDimmed) const;

    Owned<TutorialCameraCanvasVisualizer> cameraCanvasVisualizer;
};

} // namespace pellinor
