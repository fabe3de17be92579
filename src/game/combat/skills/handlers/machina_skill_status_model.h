#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

/// One machina skill as the screens and the automatic use see it.
struct MachinaSkillStatusModel {
    void EnableAutoUse(bool isEnable) { IsAutoUsed = isEnable; }

    std::string MachinaSkillId;
    ElementTypeEnum ElementType;
    bool IsAvailable = false;
    bool IsLocked = false;
    bool IsAutoUsed = true;
    int SkillLevel = 1;
    /// None outside a battle.
    Ref<ISkillUser> SkillUser;
};

} // namespace pellinor
