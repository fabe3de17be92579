/*
 * Declares a passive with no event subscriptions: its effects are tied to Initialize and Dispose
 * instead.
 */
#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

/// While Sara's turret stands it sharpens its owner; at Ex it also hits blinded targets harder itself.
class SaraTurretPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* TURRET_CROSS_DAMAGE_UP_ACTION_ID = "c-sa-sara-passive-turret-cross-damage-multiplier";
    static constexpr const char* TURRET_CRIT_RATE_UP_ACTION_ID = "c-sa-sara-passive-turret-crit-rate-up";
    // Unlike the two above, this one is applied to the turret itself, not to its owner, and only
    // at Ex.
    static constexpr const char* TURRET_CRIT_DAMAGE_UP_AGAINST_BLIND_ACTION_ID = "c-sa-sara-passive-turret-crit-dmg-up";
    static constexpr const char* TURRET_REMOVE_CROSS_DAMAGE_UP_ACTION_ID =
        "c-sa-sara-passive-turret-remove-cross-damage-multiplier";
    static constexpr const char* TURRET_REMOVE_CRIT_RATE_UP_ACTION_ID = "c-sa-sara-passive-turret-remove-crit-rate-up";

    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    bool TriggerSkill() override;

private:
    // May return null, so callers check it before building a target list.
    BaseCharacterController* TurretOwner() const;
    // True only if the action gave results and they all succeeded; failures are logged inside, so
    // callers need not log the cause again.
    bool TryDoPassiveAction(const std::string& actionId, const CharacterList& actionTargets,
                            const CharacterList& allies);
    void DoRemoveAllPassiveStatusEffectAction();
    std::string TurretId() const;
};

class SaraTurretPassiveContainer : public PassiveSkillContainerOf<SaraTurretPassiveSkillController> {};

} // namespace pellinor
