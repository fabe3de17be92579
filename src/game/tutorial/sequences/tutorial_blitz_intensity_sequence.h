#pragma once

#include "game/tutorial/sequences/base_tutorial_overlay_lesson_sequence.h"

namespace pellinor {

class TutorialBlitzVisualizer;

/// Explains the blitz intensity the first time the blitz screen is open after an intensity has unlocked: a copy of
/// the score panel while the first lines play, a tap on the copy of the intensity button that presses the real one,
/// and a frame around the button while two lines explain it.
class TutorialBlitzIntensitySequence : public BaseTutorialOverlayLessonSequence {
public:
    static constexpr float STEP_DELAY = 0.5f;

    using BaseTutorialOverlayLessonSequence::BaseTutorialOverlayLessonSequence;
    ~TutorialBlitzIntensitySequence() override;

    std::string TutorialId() const override { return "tut-blitz-intensity-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// An intensity has unlocked and the blitz screen is the operation menu's current state.
    bool CanStartSequence() const override;

protected:
    Routine DoLoadOverlaysRoutine() override;
    bool IsOverlayLoadFailed() const override;
    void OnOverlaysReady() override;
    bool IsContinueButtonActiveAtStart() const override { return false; }
    Routine DoLessonRoutine() override;
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;

private:
    Routine DoTutorialEnterBlitz();
    Routine DoTutorialEnterBlitzIntensity();
    void SubscribeVisualizer();
    void UnsubscribeVisualizer();
    void OnIntensityButtonClicked();

    Owned<TutorialBlitzVisualizer> blitzVisualizer;
    Ref<BaseGameEventServiceModule> blitzEventModule;
    Subscriptions visualizerSubscriptions;
    bool isIntensityButtonClicked = false;
};

} // namespace pellinor
