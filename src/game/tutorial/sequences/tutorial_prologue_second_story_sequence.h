#pragma once

#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"

namespace pellinor {

/// Plays the second act of the main story as a battle tutorial, right after the first: the act's own conversations
/// and battle carry it, and the sequence only uncovers the act once its first conversation has started and records
/// itself once the act has ended.
class TutorialPrologueSecondStorySequence : public BaseTutorialGameplaySequence {
public:
    /// The top-level game state in which it starts.
    static constexpr int TUTORIAL_STATE_INDEX = 7;

    using BaseTutorialGameplaySequence::BaseTutorialGameplaySequence;

    std::string TutorialId() const override { return "tut-prologue-story-02"; }
    std::string RequiredTutorialId() const override { return "tut-prologue-story-01"; }
    bool IsAllowPlayingStageBGMAfterConversationEnded() const override { return false; }
    bool CanStartSequence() const override;
    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
    std::string ActId() const override { return "main-story_00_02"; }
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override { return {}; }
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void OnPreDialogConversionEnded(const std::any& param) override;
};

} // namespace pellinor
