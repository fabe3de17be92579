#pragma once

#include "game/recruitment/widgets/ui_recruitment_result_panels.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

struct RewardDataContainer;

/// Plays the recruitment scene: its intro, a loop until the letter is ready, the stamp in the colour of the best
/// rarity drawn, and the outro. A tap skips to the stamp, or from it to the end.
class RecruitmentAnimationVisualizer : public Object {
public:
    static constexpr float INTRO_SECONDS = 1.0f;
    static constexpr float LOOP_SECONDS = 1.2f;
    static constexpr float STAMP_SECONDS = 0.8f;
    static constexpr float OUTRO_SECONDS = 0.6f;

    Event<> EventDisplayAnimationIntroEnded;
    Event<> EventDisplayAnimationStampTriggered;
    Event<> EventDisplayAnimationEnded;

    void Dispose();
    /// Loads the scene's page once; the draw decides the stamp's colour.
    void PreloadRecruitmentResultAnimationComponent(const RewardDataContainer& result);
    bool IsReadyToDisplayAnimation() const { return !canvas.IsLoading(); }
    void DisplayAnimation();
    void HideAnimation();
    bool IsPlaying() const { return routine.IsRunning(); }
    const Ref<UIRecruitmentAnimationCanvas> Canvas() const { return canvas.Get(); }

    /// The colour of the best rarity among the draws.
    static Color BestRarityColour(const RewardDataContainer& result);

private:
    Routine AnimationRoutine();
    void OnCanvasLoaded();
    void OnSkip() { isSkipRequested = true; }
    Routine WaitPhase(float seconds);

    PageHandle<UIRecruitmentAnimationCanvas> canvas;
    RoutineSlot routine;
    Color stampColour = Color::WHITE;
    bool isSkipRequested = false;
};

} // namespace pellinor
