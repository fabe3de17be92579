#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

/// Rosetta's shields sharpen her strikes: at Basic only the shields of her flash skill, at Ex any shield, until all
/// of them are gone.
class RosettaPassiveSkillController : public BaseShieldedPassiveController {
public:
    static constexpr const char* APPLY_BUFF_BASIC_ACTION_ID = "c-sa-rosetta-passive-apply-utility-damage-extra";
    static constexpr const char* FLASH_SHIELD_ACTION_ID = "c-sa-rosetta-flash-shield-self";
    static constexpr const char* FLASH_SHIELD_EX_ACTION_ID = "c-sa-rosetta-flash-shield-self-ex";
    static constexpr const char* APPLY_BUFF_EX_ACTION_ID = "c-sa-rosetta-passive-apply-utility-damage-extra-ex";
    static constexpr const char* REMOVE_BUFF_EX_ACTION_ID = "c-sa-rosetta-passive-remove-utility-damage-extra-ex";

protected:
    // Rosetta replaces the shielded subscriptions with her own.
    std::string ApplyBuffEffectActionId() const override { return {}; }
    std::string RemoveBuffEffectActionId() const override { return {}; }
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;
    void SetupTriggerEventOnInitEx() override;
    void RemoveTriggerEventOnDisposeEx() override;

private:
    bool MayBuff(const ShieldReceiveInfo& shieldInfo) const;
    void OnShieldReceivedBasic(const ShieldReceiveInfo& shieldInfo);
    void OnShieldReceivedEx(const ShieldReceiveInfo& shieldInfo);
    void OnAllShieldsGoneEx();
};

class RosettaPassiveSkillContainer : public PassiveSkillContainerOf<RosettaPassiveSkillController> {};

} // namespace pellinor
