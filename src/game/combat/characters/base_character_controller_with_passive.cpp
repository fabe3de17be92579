/*
 * Ties a passive skill container to a battle character's life. The container comes from the
 * template or from SetPassiveSkillContainer, and it has to be in place before InitPassiveSkill,
 * which looks up the skill's data and hands it over with the level settings. Without a container
 * the methods do nothing or return null.
 */
#include "game/combat/characters/base_character_controller_with_passive.h"

#include "game/combat/skills/passives/base_passive_skill_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void BaseCharacterControllerWithPassive::Describe(Fields& fields) {
    BaseCharacterController::Describe(fields);
    fields.Optional("passiveSkillContainer", passiveSkillContainer);
}

// The passive skill goes first, while the base character it was initialised with is still intact.
void BaseCharacterControllerWithPassive::Dispose() {
    DisposePassiveSkill();
    BaseCharacterController::Dispose();
}

void BaseCharacterControllerWithPassive::DisposePassiveSkill() {
    if (passiveSkillContainer)
        passiveSkillContainer->Dispose();
}

Ref<BasePassiveSkillController> BaseCharacterControllerWithPassive::PassiveSkillController() const {
    return passiveSkillContainer ? Ref<BasePassiveSkillController>(passiveSkillContainer->PassiveSkillController())
                                 : nullptr;
}

void BaseCharacterControllerWithPassive::InitPassiveSkill(const std::string& characterId, int skillLevel,
                                                          std::optional<int> characterQuality) {
    // Leaving before the lookup keeps characters without a container from logging a missing-data
    // error.
    if (!passiveSkillContainer)
        return;
    // The lookup is virtual, so a derived character can search another table or use the quality.
    const Shared<PassiveSkillData> data = TryGetPassiveSkillData(characterId, characterQuality);
    if (!data)
        return;
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    const Shared<CharacterGlobalConfig> config = gameData ? gameData->GetCharacterGlobalConfig() : nullptr;
    // A missing global config does not stop the skill: it starts with an empty list of extra
    // levels and an extra value of 0.
    passiveSkillContainer->Init(this, data, skillLevel, config ? config->SkillLevelExtras : std::vector<int>(),
                                config ? config->SkillLevelExtraValue : 0);
}

Shared<PassiveSkillData> BaseCharacterControllerWithPassive::TryGetPassiveSkillData(const std::string& characterId,
                                                                                    std::optional<int>) const {
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    Shared<PassiveSkillData> data = gameData ? gameData->TryGetEnemyPassiveSkillData(characterId) : nullptr;
    // A missing GameDataManager ends here too, with the same message as a missing record.
    if (!data)
        DebugLogHelper::LogError("EnemyCharacterController:InitPassiveSkill - character id (" + characterId +
                                 ") has PassiveSkillContainer but doesn't have passive skill data!!");
    return data;
}

void BaseCharacterControllerWithPassive::SetPassiveSkillContainer(BasePassiveSkillContainer* container) {
    passiveSkillContainer = container;
}

} // namespace pellinor
