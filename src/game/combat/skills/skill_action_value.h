#pragma once

#include "game/backend/enums/stat_enums.h"

namespace pellinor {

struct SkillActionData;

/// The value of one action at one skill level. It is shared, so that a passive can scale it just before it is used.
struct SkillActionValue {
    static constexpr float BASE_ACTION_VALUE_MULTIPLIER = 1;

    SkillActionValue(float baseActionValue, BonusStatTypeEnum actionValueStatType, int skillActionLevel)
        : BaseActionValue(baseActionValue), ActionValueStatType(actionValueStatType),
          SkillActionLevel(skillActionLevel) {}

    static Shared<SkillActionValue> AtLevel(const SkillActionData& action, int skillLevel,
                                            const std::vector<int>& skillLevelExtras, float skillLevelExtraValue);

    float ActionValue() const { return BaseActionValue * CurrentActionValueMultiplier; }
    void SetStatusEffectValues(float duration, float interval) {
        StatusEffectDuration = duration;
        StatusEffectInterval = interval;
    }
    void SetActionValueMultiplier(float multiplier) { CurrentActionValueMultiplier = multiplier; }
    void ResetActionValueMultiplier() { CurrentActionValueMultiplier = BASE_ACTION_VALUE_MULTIPLIER; }

    float BaseActionValue;
    float StatusEffectDuration = 0;
    float StatusEffectInterval = 0;
    float CurrentActionValueMultiplier = BASE_ACTION_VALUE_MULTIPLIER;
    BonusStatTypeEnum ActionValueStatType;
    int SkillActionLevel;
};

/// By action id, in the order in which the actions run.
using ActionValueMap = Map<std::string, Shared<SkillActionValue>>;

} // namespace pellinor
