/*
 * Clears a part of the player's state together with its push stamp, and accepts pushes only for a
 * filled part.
 */
#include "game/data/player/base_player_data.h"

namespace pellinor {

void BasePlayerData::ClearData(bool) {
    Reset();
    haveData = false;
}

void PushedPlayerData::ClearData(bool isAccountChanged) {
    updatedAt.reset();
    BasePlayerData::ClearData(isAccountChanged);
}

bool PushedPlayerData::TryAcceptPush(std::optional<DateTime> stamp) {
    if (!Verify() || !IsNewerData(stamp))
        return false;
    updatedAt = stamp;
    return true;
}

} // namespace pellinor
