#pragma once

// The lists and maps that skills pass around, for headers that need no more of them than that.

#include "engine/core/guid.h"
#include "game/combat/characters/skill_user.h"
#include "game/combat/skills/skill_action_value.h"

namespace pellinor {

class SkillActionResultModel;

/// One result for each target, in target order.
using ActionResultList = std::vector<Shared<SkillActionResultModel>>;
/// By action id, in the order in which the actions first ran.
using ActionResultMap = Map<std::string, ActionResultList>;
/// By action id.
using ActionTargetMap = Map<std::string, CharacterList>;

/// Everything that one use of a skill did.
struct SkillActionResultWithUserModel {
    Ref<ISkillUser> SkillUser;
    ActionResultMap SkillResultByActionIds;
};

} // namespace pellinor
