#pragma once

#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"

namespace pellinor {

/// A battle tutorial for trying the framework's battle hooks: it waits, pauses the battle behind the dark overlay,
/// resumes it and completes. The framework does not register it.
class TestSequence : public BaseTutorialGameplaySequence {
public:
    /// The top-level game state in which it may start.
    static constexpr int TUTORIAL_STATE_INDEX = 7;
    static constexpr double FIRST_WAIT = 8, PAUSE_WAIT = 3, RESUME_WAIT = 3;

    using BaseTutorialGameplaySequence::BaseTutorialGameplaySequence;

    std::string TutorialId() const override { return "tut-ab-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
    std::string ActId() const override { return "main-story_00_01"; }
    bool CanStartSequence() const override;

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override { return {}; }
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
};

} // namespace pellinor
