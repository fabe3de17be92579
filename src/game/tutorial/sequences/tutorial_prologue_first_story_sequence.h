#pragma once

#include "game/tutorial/sequences/base_tutorial_naming_story_sequence.h"

namespace pellinor {

/// The first act of the main story, right after the opening battle, where the player first chooses a name.
class TutorialPrologueFirstStorySequence : public BaseTutorialNamingStorySequence {
public:
    /// The line of the first conversation after which the name is asked.
    static constexpr int EDIT_NAME_CONVERSATION_ID = 70;

    using BaseTutorialNamingStorySequence::BaseTutorialNamingStorySequence;

    std::string TutorialId() const override { return "tut-prologue-story-01"; }
    std::string RequiredTutorialId() const override { return "tut-umbra-01"; }
    std::string ActId() const override { return "main-story_00_01"; }

protected:
    int EditNameConversationId() const override { return EDIT_NAME_CONVERSATION_ID; }
    void SendLandingPreCombatAnalytics() override;
    void SendCompletePreCombatAnalytics(bool isSkip) override;
};

} // namespace pellinor
