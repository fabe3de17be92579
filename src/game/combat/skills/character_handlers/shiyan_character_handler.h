#pragma once

#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/skills/character_handlers/base_character_handler.h"
#include "game/combat/skills/skill_action_value.h"

namespace pellinor {

class BaseSkillController;
struct DamageTakenInfo;
struct SkillActionData;
struct StatusEffectReceiveInfo;

/// Shiyan's blessing of the undead: an ally who strikes a character carrying her curse of life is blessed. The cadet
/// has it with an Ex flash skill; the enemy Shiyan always.
class ShiyanCharacterHandler : public BaseCharacterHandler {
public:
    static constexpr const char* CURSE_OF_LIFE_STATUS_EFFECT_ID = "c-se-shiyan-curse-of-life";
    static constexpr const char* BLESSING_OF_UNDEAD_ACTION_ID = "c-sa-shiyan-flash-blessing-of-undead";

    void Init(BaseCharacterController* character) override;
    void Dispose() override;
    /// The characters watched, once for each curse that Shiyan put on them.
    const CharacterList& CacheAffectedCharacters() const { return cacheAffectedCharacters; }

private:
    void OnCharacterStatusEffectAdded(BaseCharacterController* character, const StatusEffectReceiveInfo& info);
    void OnCharacterStatusEffectRemoved(BaseCharacterController* character, std::string statusEffectId,
                                        int currentStack);
    void OnCharacterDamageTaken(BaseCharacterController* character, const DamageTakenInfo& info);

    Shared<SkillActionData> skillActionData;
    Ref<BaseSkillController> keptSkillController;
    AdditionalFormulaParams additionalFormulaParams;
    Shared<SkillActionValue> skillActionValue;
    CharacterList cacheAffectedCharacters;
    bool isPlayerCharacter = false;
    bool isFlashSkillEx = false;
    bool isSubscribed = false;
};

class ShiyanCharacterHandlerContainer : public CharacterHandlerContainerOf<ShiyanCharacterHandler> {};

} // namespace pellinor
