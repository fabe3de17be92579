#pragma once

#include "game/tutorial/sequences/base_tutorial_naming_story_sequence.h"

namespace pellinor {

/// The third act of the main story, after the cross skill battle, where the player chooses a name in the middle of
/// the act's first conversation.
class TutorialCrossSkillStorySequence : public BaseTutorialNamingStorySequence {
public:
    /// The line of the first conversation after which the name is asked.
    static constexpr int EDIT_NAME_CONVERSATION_ID = 25;

    using BaseTutorialNamingStorySequence::BaseTutorialNamingStorySequence;

    std::string TutorialId() const override { return "tut-story-act-03"; }
    std::string RequiredTutorialId() const override { return "tut-cb-02"; }
    std::string ActId() const override { return "main-story_00_03"; }

protected:
    int EditNameConversationId() const override { return EDIT_NAME_CONVERSATION_ID; }
    void SendLandingPreCombatAnalytics() override;
    void SendCompletePreCombatAnalytics(bool isSkip) override;
};

} // namespace pellinor
