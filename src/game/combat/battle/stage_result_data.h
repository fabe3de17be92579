#pragma once

#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

/// The summed health of one side of a battle.
struct FactionTotalHPModel {
    static constexpr float PERCENT_MULTIPLIER = 100;

    FactionTotalHPModel() = default;
    FactionTotalHPModel(GameplayFactionEnum faction, float totalHP, float remainingHP)
        : Faction(faction), TotalHP(totalHP), RemainingHP(remainingHP),
          RemainingHPPercent(totalHP == 0 ? 0 : remainingHP / totalHP * PERCENT_MULTIPLIER) {}

    GameplayFactionEnum Faction{};
    float TotalHP = 0;
    float RemainingHP = 0;
    float RemainingHPPercent = 0;
};

/// How a stage ended. The mode handler derives the win or loss from it.
struct StageResultData {
    std::string StageID;
    int PlayableCharacterAliveAmount = 0;
    bool IsTimeOut = false;
    bool IsForfeit = false;
    FactionTotalHPModel PlayerFactionTotalHPModel;
    FactionTotalHPModel EnemyFactionTotalHPModel;
};

} // namespace pellinor
