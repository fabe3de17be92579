/*
 * Forwards the landing on the act's pre-combat story and its completion, with the skip flag, to
 * analytics; without a handler both calls do nothing.
 */
#include "game/tutorial/sequences/tutorial_cross_skill_story_sequence.h"

#include "game/services/analytics/pel_analytics_handler.h"

namespace pellinor {

void TutorialCrossSkillStorySequence::SendLandingPreCombatAnalytics() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory03PreCombat();
}

void TutorialCrossSkillStorySequence::SendCompletePreCombatAnalytics(bool isSkip) {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory03PreCombat(isSkip);
}

} // namespace pellinor
