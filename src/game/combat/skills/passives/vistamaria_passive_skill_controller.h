#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

/// Vistamaria's critical hits land harder on a blind target, and at Ex on any target under a negative effect as well.
class VistamariaPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* INCREASE_CRIT_DMG_ACTION_ID = "vistamaria-passive-crit-dmg-up";
    static constexpr const char* INCREASE_CRIT_DMG_EX_ACTION_ID = "vistamaria-passive-crit-dmg-up-ex";

    bool TriggerSkill() override { return false; }

protected:
    void OnPreCalculateDamageBasic(BaseCharacterController* attacker, BaseCharacterController* defender,
                                   BonusStatInfo& attackerBonus, BonusStatInfo& defenderBonus,
                                   bool isAttacker) override;
    void OnPreCalculateDamageEx(BaseCharacterController* attacker, BaseCharacterController* defender,
                                BonusStatInfo& attackerBonus, BonusStatInfo& defenderBonus, bool isAttacker) override;
};

class VistamariaPassiveSkillContainer : public PassiveSkillContainerOf<VistamariaPassiveSkillController> {};

} // namespace pellinor
