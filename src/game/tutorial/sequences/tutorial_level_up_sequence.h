#pragma once

#include "game/tutorial/sequences/base_tutorial_cadet_sequence.h"

namespace pellinor {

/// The first level up: from the main menu into the character screen, one character chosen, the level-up panel filled
/// by its auto-select and confirmed, the level-up notification, and back out of the character screen.
class TutorialLevelUpSequence : public BaseTutorialCadetSequence {
public:
    /// The character that the tutorial levels, whichever node the player taps.
    static constexpr const char* CHARACTER_ID = "ruvozoda";
    /// Frames that the character list takes to lay out its tiles once the screen is entered.
    static constexpr int TILE_LAYOUT_FRAMES = 2;

    using BaseTutorialCadetSequence::BaseTutorialCadetSequence;

    std::string TutorialId() const override { return "tut-levelup-01"; }
    std::string RequiredTutorialId() const override { return "tut-recruit-01"; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }

protected:
    void OnOverlayLoaded() override;
    void ListenToCadetModule() override;
    Routine DoLessonRoutine() override;
    void ResetLesson() override;

private:
    Routine DoTutorialEnterCadet();
    Routine DoTutorialLevelUpCharacter();

    bool isCadetButtonClicked = false;
    bool isCadetEntered = false;
    bool isCadetCharacterSelected = false;
    bool isLevelupButtonClicked = false;
    bool isAutoSelectButtonClicked = false;
    bool isCadetLevelupNotificationShown = false;
    bool isCadetLevelupFailed = false;
    bool isCadetLevelupCompleted = false;
    bool isBackButtonClicked = false;
};

} // namespace pellinor
