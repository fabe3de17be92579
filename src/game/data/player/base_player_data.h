#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

struct PlayerModel;

/// Records by id. They are the backend's own, shared with whoever is handed one.
template <class Record>
using RecordsById = Map<std::string, Shared<Record>>;

/// One area of the player's state, as the backend last reported it. A table that the backend leaves out is empty.
class BasePlayerData : public Object {
public:
    /// Whether the part has been filled since it was last cleared.
    bool Verify() const { return haveData; }
    /// Raises nothing, and keeps the listeners.
    virtual void ClearData(bool isAccountChanged);

protected:
    void MarkFilled() { haveData = true; }
    /// Puts every member back to its default.
    virtual void Reset() = 0;

private:
    bool haveData = false;
};

/// A part that also takes pushes from the hub, which may arrive late or out of order.
class PushedPlayerData : public BasePlayerData {
public:
    void ClearData(bool isAccountChanged) override;
    bool IsNewerData(std::optional<DateTime> stamp) const { return !updatedAt || (stamp && *updatedAt < *stamp); }

protected:
    void SetUpdatedAt(std::optional<DateTime> stamp) { updatedAt = stamp; }
    /// Keeps the stamp, unless the push is stale or the part has not been filled.
    bool TryAcceptPush(std::optional<DateTime> stamp);

private:
    std::optional<DateTime> updatedAt;
};

} // namespace pellinor
