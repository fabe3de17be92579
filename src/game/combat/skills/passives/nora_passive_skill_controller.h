/*
 * Declares Nora's passive, which answers landed hits with a stacking effect on herself and, at Ex,
 * keeps a second buff tied to the number of stacks. TriggerSkill handles the first part, while the
 * two status effect handlers feed DoPassiveAction for the second.
 */
#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

struct DamageTakenInfo;
struct StatusEffectReceiveInfo;

/// Every hit that lands on Nora thickens her skin; at Ex, enough layers of it make her hit harder too.
class NoraPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr int STATUS_APPLY_ACTION_INDEX = 0;
    // This effect's stacks are what gets counted; the next id is the buff that depends on them.
    static constexpr const char* REQUIRED_ACTIVE_STATUS_EFFECT_ID = "c-se-nora-passive-damage-taken-f-down";
    static constexpr const char* CONDITIONED_ACTIVE_STATUS_EFFECT_ID = "c-se-nora-passive-ex-damage-dealt-f-up";
    static constexpr const char* APPLY_PASSIVE_BUFFS_ACTION_ID = "c-sa-nora-passive-ex-apply-damage-dealt-f-up";
    static constexpr const char* REMOVE_PASSIVE_BUFFS_ACTION_ID = "c-sa-nora-passive-ex-remove-damage-dealt-f-up";

    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    // True only if the action on Nora herself succeeded; false if the data, its first action or
    // the character is missing.
    bool TriggerSkill() override;

protected:
    void SetupTriggerEventOnInitBasic() override;
    void SetupTriggerEventOnInitEx() override;
    void RemoveTriggerEventOnDisposeBasic() override;
    void RemoveTriggerEventOnDisposeEx() override;

private:
    void OnDamageTaken(BaseCharacterController* character, const DamageTakenInfo& info);
    void OnStatusEffectAdded(BaseCharacterController* character, const StatusEffectReceiveInfo& info);
    void OnStatusEffectRemoved(BaseCharacterController* character, std::string statusEffectId, int remainingStackCount);
    void DoPassiveAction(const std::string& actionId);

    // Stacks needed for the Ex buff. It is 0 outside the span between Initialize and Dispose.
    int triggerStackCount = 0;
};

class NoraPassiveSkillContainer : public PassiveSkillContainerOf<NoraPassiveSkillController> {};

} // namespace pellinor
