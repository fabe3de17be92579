#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/foundation/prelude.h"

namespace pellinor {

struct ActProgressionModel {
    void Describe(Fields& fields);

    std::vector<std::string> CompletedObjectives;
};

/// The player's progress in one game mode. Its tables are keyed by act id.
struct GameProgressionModel {
    void Describe(Fields& fields);
    bool HasClaimedReward(std::string_view rewardID) const;

    Map<std::string, DateTime> LastPlayed;
    Map<std::string, Shared<ActProgressionModel>> ActProgression;
    Map<std::string, int> PlayedCounts;
    std::vector<std::string> ClaimedRewards;
};

/// The progress of one condition of a task or of a growth-pass objective.
struct ConditionProgressionModel {
    void Describe(Fields& fields);

    std::string Id;
    bool IsCompleted = false;
    std::optional<DateTime> LastUpdate;
    int Progression = 0;
};

using GameProgressionTable = Map<GameProgressionEnum, Shared<GameProgressionModel>>;
/// By condition id.
using ConditionProgressionTable = Map<std::string, Shared<ConditionProgressionModel>>;

} // namespace pellinor
