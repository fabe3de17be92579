#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

/// When Lan's health falls below her threshold she hardens, at the end of that frame; healing back above it arms the
/// passive again.
class LanPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* APPLY_SELF_ATTACK_UP_ACTION_ID = "c-sa-lan-passive-atk-p-up";
    static constexpr const char* APPLY_SELF_DEFENSE_UP_ACTION_ID = "c-sa-lan-passive-def-p-up";
    static constexpr const char* APPLY_SELF_ACCURACY_DOWN_ACTION_ID = "c-sa-lan-passive-accuracy-f-down";

    void Dispose() override;
    bool TriggerSkill() override;
    /// Each step goes on whatever the one before did.
    std::optional<ActionResultMap> TryDoSkillAction(const std::string& actionId,
                                                    const CharacterList& inheritedTargets = {},
                                                    std::optional<int> level = {},
                                                    std::optional<Vector3> indicatorPosition = {},
                                                    Shared<SkillActionValue> overridedActionValue = {}) override;

protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    void OnCharacterHPUpdated(float prevHP, float currentHP, ActionClassEnum actionClass);
    Routine TriggerSkillRoutine();

    RoutineSlot triggerSkillRoutineHandle;
};

class LanPassiveSkillContainer : public PassiveSkillContainerOf<LanPassiveSkillController> {};

} // namespace pellinor
