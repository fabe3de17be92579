#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

struct BondXPData;

/// Turns a total of bond XP into levels. The table ascends by level.
class BondXpHelper {
public:
    using Table = Map<int, Shared<BondXPData>>;

    struct Levels {
        /// The highest level reached; the first one for a total below even that.
        Shared<BondXPData> CurrentLevel;
        /// The last level again at the top.
        Shared<BondXPData> NextLevel;
        bool IsMaxLevel = false;
    };

    [[nodiscard]] static std::optional<Levels> TryGetLevelInfo(float currentXp, const Table& bondLevelXpRequirement);
    static bool CheckMaxLevel(float currentXp, const Table& bondLevelXpRequirement);
    /// The levels passed on the way; one that `initialXp` had just reached is not among them.
    static std::vector<Shared<BondXPData>> GetLevelsAchieved(float initialXp, float finalXp,
                                                             const Table& bondLevelXpRequirement);
};

} // namespace pellinor
