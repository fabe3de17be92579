/*
 * Declares static checks for automatic skill use that need no instance and can be entered at three
 * levels: with a skill's auto-select data, with a condition id, or with a condition enum and its
 * parameters.
 */
#pragma once

#include "game/combat/characters/skill_user.h"
#include "game/data/enums/skill_enums.h"

namespace pellinor {

// A forward declaration is enough for the reference parameter below; code that reads the data's
// members needs the full definition.
struct ISkillAutoSelectTargetData;

/// Says whether the conditions in a skill's data let it be used automatically now.
class SkillAutoTriggerConditionHelper {
public:
    static bool IsAutoSkillTriggerConditionPass(BaseCharacterController* user,
                                                const ISkillAutoSelectTargetData& autoData,
                                                BaseCharacterController* target);
    static bool IsConditionPassByConditionId(const std::string& conditionId, BaseCharacterController* user,
                                             BaseCharacterController* target);
    // The parameters arrive as strings whatever the condition is, so a number among them has to be
    // parsed before it can be compared.
    static bool IsConditionPass(SkillAutoTriggerConditionEnum condition,
                                const std::vector<std::string>& conditionParams, BaseCharacterController* user,
                                BaseCharacterController* target);
    static bool IsCharacterInCombat(BaseCharacterController* character);
    static bool IsEnemyInAttackRange(BaseCharacterController* user);
    /// The user counts among its allies.
    static bool IsAllyHPLowerThanPercent(BaseCharacterController* user,
                                         const std::vector<std::string>& conditionParams);
    static bool IsCharacterNotMoving(BaseCharacterController* character);
};

} // namespace pellinor
