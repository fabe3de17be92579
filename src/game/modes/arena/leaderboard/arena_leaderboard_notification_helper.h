#pragma once

namespace pellinor {

/// Whether a highest-rank reward waits to be claimed, as the arena's badge counts it.
struct ArenaLeaderboardNotificationHelper {
    static bool HasNotification();
};

} // namespace pellinor
