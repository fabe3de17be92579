#pragma once

#include "game/combat/skills/combat_skill_events_handler.h"
#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

class BaseCombatSkillController;

/// Oswald's last combat shot is followed by extra hits on opponents drawn at random, a quarter of a game second apart;
/// with an Ex combat skill each of them stuns.
class OswaldPassiveSkillController : public BasePassiveSkillController {
public:
    using PreDoCombatActionModel = CombatSkillEventsHandler::PreDoCombatActionModel;

    static constexpr const char* OSWALD_BUFF_ID = "oswald-damage-multiplier-up";
    static constexpr const char* OSWALD_COMBAT_LAST_DAMAGE_ACTION_ID = "c-sa-oswald-combat-damage";
    static constexpr const char* OSWALD_COMBAT_EX_STUN_ACTION_ID = "c-sa-oswald-combat-ex-stun";
    static constexpr int DEFAULT_HIT = 3;
    static constexpr int DEFAULT_HIT_EX = 4;
    static constexpr int ADDITIONAL_HIT_IF_HAS_BUFF = 1;
    static constexpr float INTERVAL_BETWEEN_ACTION = 0.25f;
    static constexpr int ACQUIRE_TARGET = 100;

    void Dispose() override;
    bool TriggerSkill() override { return false; }

protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    void OnPreDoCombatSkill(PreDoCombatActionModel model);
    Routine DoAdditionalHitRoutine(PreDoCombatActionModel model);
    Routine DoCombatSkillAdditionalActionsRoutine(PreDoCombatActionModel model, CharacterList hitTargets,
                                                  Vector3 indicatorPosition, Shared<SkillActionValue> hitValue);
    void DoStun(const ActionResultMap& previousResults, Vector3 indicatorPosition);
    void DoHitVFX(const CharacterList& hitTargets) const;
    float GameTime() const;

    const Shared<SkillActionValue> stunActionValue = MakeShared<SkillActionValue>(0, BonusStatTypeEnum::None, 1);
    int vfxHitIndex = 0;
    /// Runs may overlap: each keeps its own slot, so that Dispose stops them all.
    std::vector<RoutineSlot> additionalHitRoutines;
    Ref<BaseCombatSkillController> combatSkillController;
};

class OswaldPassiveSkillContainer : public PassiveSkillContainerOf<OswaldPassiveSkillController> {};

} // namespace pellinor
