/*
 * Listens to its character's HP updates from Initialize to Dispose and runs the passive's actions
 * on each direct heal.
 */
#include "game/combat/skills/passives/ashford_passive_skill_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"

namespace pellinor {

REGISTER_COMPONENT(AshfordPassiveSkillContainer);

void AshfordPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (characterController && characterController->StatsController())
        characterController->StatsController()->EventCharacterHPUpdated.Add(
            this, &AshfordPassiveSkillController::OnEventCharacterHPUpdated);
}

void AshfordPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (characterController && characterController->StatsController())
        characterController->StatsController()->EventCharacterHPUpdated.Remove(this);
}

void AshfordPassiveSkillController::OnEventCharacterHPUpdated(float, float, ActionClassEnum actionClass) {
    // The HP values are ignored, so a direct heal that changes nothing still counts, while other
    // action classes do not.
    if (actionClass != ActionClassEnum::HealDirect)
        return;
    TriggerSkill();
    DisplayAllAction();
}

bool AshfordPassiveSkillController::TriggerSkill() {
    // Runs the skill's actions but returns the outcome of the one that matches the quality.
    return TriggerByAllActions(PassiveActionId());
}

} // namespace pellinor
