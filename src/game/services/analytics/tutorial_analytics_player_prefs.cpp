/*
 * Loads and saves one player's tutorial progress in the preferences. Load comes first, as it
 * builds the keys that both save methods write to.
 */
#include "game/services/analytics/tutorial_analytics_player_prefs.h"

#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/backend/config/preference_key_encryption.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {
constexpr Logger LOG("[TutorialAnalyticsPlayerPrefs] ");
}

void TutorialAnalyticsPlayerPrefs::Load(const std::string& playerId) {
    // For player "42" the plain keys are "TutorialAnalytics-42" and "FullSkipTutorial:42", so
    // players on one device keep separate records.
    sentEventsKey =
        PreferenceKeyEncryption::Encrypt(fmt::format(fmt::runtime(SENT_TUTORIAL_PLAYER_PREFS_KEY_FORMAT), playerId));
    fullSkipKey = PreferenceKeyEncryption::Encrypt(
        fmt::format(fmt::runtime(FULL_SKIP_TUTORIAL_PLAYER_PREFS_KEY_FORMAT), playerId));
    isLoaded = true;

    const Preferences& preferences = Service<Preferences>();
    isFullSkipTutorial = preferences.GetInt(fullSkipKey) != 0;
    // Emptied before parsing, so that unreadable data leaves an empty set and not the previous
    // player's events.
    cachedAnalyticEvents.clear();
    try {
        // The "{}" default makes a player with nothing saved parse as an empty map.
        cachedAnalyticEvents = FromJson<Map<std::string, bool>>(preferences.GetString(sentEventsKey, "{}"));
    } catch (const JsonError&) {
        LOG.Error("Load: Unable to deserialize cached tutorial analytics events.");
    }
}

void TutorialAnalyticsPlayerPrefs::Clear() {
    *this = {};
}

void TutorialAnalyticsPlayerPrefs::SaveSentTutorialAnalyticsInPlayerPrefs() const {
    // Writes the whole map; Add changes only the copy in memory.
    Service<Preferences>().SetString(sentEventsKey, ToJson(cachedAnalyticEvents));
    Service<Preferences>().Save();
}

void TutorialAnalyticsPlayerPrefs::SaveIsFullTutorialSkippedInPlayerPrefs(bool isFullSkip) {
    // Without a loaded player there is no key to write under.
    if (!isLoaded)
        return LOG.Warning("SaveIsFullTutorialSkippedInPlayerPrefs: no player is signed in.");
    isFullSkipTutorial = isFullSkip;
    Service<Preferences>().SetInt(fullSkipKey, isFullSkip ? 1 : 0);
    Service<Preferences>().Save();
}

} // namespace pellinor
