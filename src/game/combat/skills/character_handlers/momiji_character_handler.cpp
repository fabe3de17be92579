/*
 * Links a player character's flash skill to one of its combat skills. Init looks up both
 * controllers and listens for the flash skill's end, deployment sets the starting energy, and
 * Dispose removes the listener.
 */
#include "game/combat/skills/character_handlers/momiji_character_handler.h"

#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"

namespace pellinor {

REGISTER_COMPONENT(MomijiCharacterHandlerContainer);

void MomijiCharacterHandler::Init(BaseCharacterController* character) {
    BaseCharacterHandler::Init(character);
    playerCharacterController = dynamic_cast<PlayerCharacterController*>(character);
    // Returning here leaves the skill references null, and the other methods check for that.
    if (!playerCharacterController) {
        LogError("MomijiCharacterHandler requires PlayerCharacterController");
        return;
    }
    flashSkillController = playerCharacterController->GetFlashSkillController();
    const auto& combatSkills = playerCharacterController->CombatSkillControllers();
    // The size check leaves the reference null for a character without combat skills.
    if (combatSkills.size() > COMBAT_SKILL_INDEX)
        combatSkillController = combatSkills[COMBAT_SKILL_INDEX];
    if (flashSkillController)
        flashSkillController->EventSkillFinished.Add(this, &MomijiCharacterHandler::OnFlashSkillFinished);
}

void MomijiCharacterHandler::OnCharacterDeployed() {
    // The energy is a share of the flash skill's cost: a cost of 100 gives 80.
    if (playerCharacterController && playerCharacterController->StatsController())
        playerCharacterController->SetEnergy(playerCharacterController->StatsController()->FlashSkillCost() *
                                             FLASH_SKILL_INITIAL_ENERGY_PERCENT);
}

void MomijiCharacterHandler::OnFlashSkillFinished(BaseSkillController*) {
    if (combatSkillController)
        combatSkillController->ForceToReady();
}

void MomijiCharacterHandler::Dispose() {
    // Unsubscribing needs the controller, so it comes before the references are cleared.
    if (flashSkillController)
        flashSkillController->EventSkillFinished.Remove(this);
    flashSkillController = nullptr;
    combatSkillController = nullptr;
    playerCharacterController = nullptr;
    BaseCharacterHandler::Dispose();
}

} // namespace pellinor
