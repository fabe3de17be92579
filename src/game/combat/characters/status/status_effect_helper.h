#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

struct SkillActionData;
struct SkillActionValue;

class StatusEffectHelper {
public:
    /// The action's value, scaled by its stat of the user unless that is ignored or the user is no character.
    static float GetStatusEffectValue(ISkillUser* skillUser, const SkillActionData& actionData,
                                      const SkillActionValue& skillActionValue, bool isIgnoreActionClassStats);
    /// Takes the stacks that this user applied off everyone in the battle.
    static void RemoveStatusEffectFromEffectUser(ISkillUser* effectUser, const std::string& statusEffectId);
};

} // namespace pellinor
