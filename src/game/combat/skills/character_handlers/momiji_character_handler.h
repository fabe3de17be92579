#pragma once

#include "game/combat/skills/character_handlers/base_character_handler.h"

namespace pellinor {

class BaseCombatSkillController;
class FlashSkillController;
class PlayerCharacterController;

/// Momiji enters with most of her flash skill charged, and every flash skill readies her first combat skill.
class MomijiCharacterHandler : public BaseCharacterHandler {
public:
    static constexpr float FLASH_SKILL_INITIAL_ENERGY_PERCENT = 0.8f;
    static constexpr int COMBAT_SKILL_INDEX = 0;

    void Init(BaseCharacterController* character) override;
    void Dispose() override;
    void OnCharacterDeployed() override;

private:
    void OnFlashSkillFinished(BaseSkillController* skill);

    Ref<PlayerCharacterController> playerCharacterController;
    Ref<FlashSkillController> flashSkillController;
    Ref<BaseCombatSkillController> combatSkillController;
};

class MomijiCharacterHandlerContainer : public CharacterHandlerContainerOf<MomijiCharacterHandler> {};

} // namespace pellinor
