#include "game/tutorial/sequences/tutorial_prologue_first_story_sequence.h"

#include "game/services/analytics/pel_analytics_handler.h"

namespace pellinor {

void TutorialPrologueFirstStorySequence::SendLandingPreCombatAnalytics() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory01PreCombat();
}

void TutorialPrologueFirstStorySequence::SendCompletePreCombatAnalytics(bool isSkip) {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory01PreCombat(isSkip);
}

} // namespace pellinor
