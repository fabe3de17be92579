#pragma once

#include "game/tutorial/sequences/base_tutorial_cadet_sequence.h"

namespace pellinor {

/// The first visit to the enhancement tab of a character who may be enhanced: a line, a tap on the detail copy that
/// turns the real tab to its enhance view, and a second line beside the enhance copy. Nothing is enhanced.
class TutorialEnhancementSequence : public BaseTutorialCadetSequence {
public:
    static constexpr float DIALOG_DELAY = 0.25f;
    static constexpr float ENHANCE_BUTTON_DELAY = 1.0f;

    using BaseTutorialCadetSequence::BaseTutorialCadetSequence;

    std::string TutorialId() const override { return "tut-enhance-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The enhancement tab of an owned character who has reached the level from which enhancement is allowed.
    bool CanStartSequence() const override;

protected:
    void OnOverlayLoaded() override;
    Routine DoLessonRoutine() override;
    void ResetLesson() override;

private:
    bool IsSelectedCharacterEnhanceable() const;
    Routine DoTutorialEnterCadetEnhancement();

    /// Taken by the start test.
    mutable std::string selectedCharacterId;
    bool isEnhanceDetailButtonClicked = false;
    bool isEnhanceButtonClicked = false;
};

} // namespace pellinor
