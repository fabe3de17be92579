#pragma once

#include "game/backend/models/character_models.h"

namespace pellinor {

using AnimaGearPaths = Map<EquipmentAttributeEnum, EquipmentProgressionModel>;
using EnhancementSlots = Map<int, Shared<EnhancementModel>>;
/// Bond XP by the partner's bond id.
using BondRow = Map<std::string, float>;

/// A level, and where an amount of XP stands in it. Both requirements are cumulative.
struct LevelInfo {
    int Level = 0;
    float CurrentXP = 0;
    float CurrentLevelXPRequired = 0;
    float NextLevelXPRequired = 0; // 0 for a character or a gear path at its cap
    bool IsReachMaxLevel = false;
};

/// The state of the bond with one partner.
struct BondInfo {
    float BondXP = 0;
    int BondLevel = 0;
    float CurrentLevelXPRequired = 0;
    float NextLevelXPRequired = 0;
    bool IsReachMaxLevel = false;
    BondTypeEnum BondType;
};

} // namespace pellinor
