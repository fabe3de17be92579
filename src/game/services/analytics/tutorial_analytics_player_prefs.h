#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// Which tutorial events the signed-in player has sent, remembered across runs.
class TutorialAnalyticsPlayerPrefs {
public:
    /// Of the preference keys, by the player's id; both keys are stored encrypted.
    static constexpr std::string_view SENT_TUTORIAL_PLAYER_PREFS_KEY_FORMAT = "TutorialAnalytics-{0}";
    static constexpr std::string_view FULL_SKIP_TUTORIAL_PLAYER_PREFS_KEY_FORMAT = "FullSkipTutorial:{0}";

    void Load(const std::string& playerId);
    /// The saved entries stay.
    void Clear();
    bool IsLoaded() const { return isLoaded; }

    bool Contain(std::string_view eventName) const { return cachedAnalyticEvents.contains(eventName); }
    void Add(std::string_view eventName) { cachedAnalyticEvents[eventName] = true; }
    void SaveSentTutorialAnalyticsInPlayerPrefs() const;

    bool IsFullSkipTutorial() const { return isFullSkipTutorial; }
    void SaveIsFullTutorialSkippedInPlayerPrefs(bool isFullSkip);

private:
    bool isLoaded = false;
    bool isFullSkipTutorial = false;
    Map<std::string, bool> cachedAnalyticEvents;
    /// The player's two keys in the preferences.
    std::string sentEventsKey;
    std::string fullSkipKey;
};

} // namespace pellinor
