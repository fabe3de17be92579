/*
 * Rewards allies who strike a character that carries this character's curse. Init resolves the
 * blessing action and its value at the skill's level, then listens for status effects across the
 * battle. Each curse added puts an entry in cacheAffectedCharacters and a damage listener on the
 * victim; a hit on that victim performs the action on the attacker once per entry. The removal of
 * the curse or Dispose takes the entries and listeners away again.
 */
#include "game/combat/skills/character_handlers/shiyan_character_handler.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

REGISTER_COMPONENT(ShiyanCharacterHandlerContainer);

void ShiyanCharacterHandler::Init(BaseCharacterController* character) {
    BaseCharacterHandler::Init(character);
    cacheAffectedCharacters.clear();
    auto* player = dynamic_cast<PlayerCharacterController*>(character);
    isPlayerCharacter = player != nullptr;
    const std::optional<int> quality = character && character->StatsController()
                                           ? std::optional<int>(character->StatsController()->Quality())
                                           : std::nullopt;
    // An enemy counts as Ex without a lookup; a player needs a flash skill of Ex quality. The test
    // order also keeps a null character from being used, since it is not a player.
    isFlashSkillEx = !isPlayerCharacter ||
                     CharacterHelper::GetSkillQuality(character->GetGameDataID(), CharacterSkillTypeEnum::Flash,
                                                      quality) == CharacterSkillQualityEnum::Ex;
    skillActionData =
        gameDataManager ? gameDataManager->TryGetSkillActionDataById(BLESSING_OF_UNDEAD_ACTION_ID) : nullptr;
    if (!skillActionData) {
        LogError(std::string("Init: Action data not found for action ID: ") + BLESSING_OF_UNDEAD_ACTION_ID);
        return;
    }
    if (isPlayerCharacter) {
        // The blessing takes its level from this skill: the flash skill for a player, the
        // cut-scene combat skill for an enemy. Any other kind of character gets none, so no value
        // is found below and Init ends without listening.
        keptSkillController = player->GetFlashSkillController();
        additionalFormulaParams = AdditionalFormulaParams::For(CharacterSkillTypeEnum::Flash);
    } else if (auto* enemy = dynamic_cast<EnemyWithCutsceneCharacterController*>(character)) {
        keptSkillController = enemy->CombatWithCutsceneSkillController();
        additionalFormulaParams = AdditionalFormulaParams::For(CharacterSkillTypeEnum::CombatWithCutscene);
    }
    // The action data above came from gameDataManager, so it is known to exist here.
    const Shared<CharacterGlobalConfig> config = gameDataManager->GetCharacterGlobalConfig();
    skillActionValue =
        keptSkillController
            ? SkillActionHelper::TryGetSkillActionValue(skillActionData->ActionID, keptSkillController->SkillLevel(),
                                                        config ? config->SkillLevelExtras : std::vector<int>(),
                                                        config ? config->SkillLevelExtraValue : 0)
            : nullptr;
    if (!skillActionValue) {
        LogError("can't setup skill action value for ActionID");
        return;
    }
    if (!gameplayController)
        return;
    gameplayController->EventCharacterStatusEffectAdded.Add(this,
                                                            &ShiyanCharacterHandler::OnCharacterStatusEffectAdded);
    gameplayController->EventCharacterStatusEffectRemoved.Add(this,
                                                              &ShiyanCharacterHandler::OnCharacterStatusEffectRemoved);
    // Set last, so Dispose removes the battle listeners only if Init got as far as adding them.
    isSubscribed = true;
}

void ShiyanCharacterHandler::OnCharacterStatusEffectAdded(BaseCharacterController* character,
                                                          const StatusEffectReceiveInfo& info) {
    // Only a curse that took hold and was cast by this very character counts; the user's id is
    // compared, so another caster's curse is ignored.
    if (!isFlashSkillEx || !character || !characterController || !info.IsAddSuccess || !info.StatusEffect ||
        !info.StatusEffect->StatusEffectUser() ||
        info.StatusEffect->StatusEffectUser()->GetUId() != characterController->GetUId() ||
        info.EffectID != CURSE_OF_LIFE_STATUS_EFFECT_ID)
        return;
    // One listener per character; the cache counts the curses, and each of them blesses once per blow.
    character->EventCharacterDamageTaken.Add(this, &ShiyanCharacterHandler::OnCharacterDamageTaken);
    // The same character may be listed several times on purpose: two successful adds make two
    // entries and so two blessings per hit.
    cacheAffectedCharacters.push_back(character);
}

void ShiyanCharacterHandler::OnCharacterStatusEffectRemoved(BaseCharacterController* character,
                                                            std::string statusEffectId, int currentStack) {
    // While at least one stack remains the watch goes on; it ends when the count reaches 0.
    if (!character || statusEffectId != CURSE_OF_LIFE_STATUS_EFFECT_ID || currentStack >= 1)
        return;
    // The curse is over: every watch on this character ends, however many curses it counted.
    character->EventCharacterDamageTaken.Remove(this);
    std::erase_if(cacheAffectedCharacters,
                  [character](const Ref<BaseCharacterController>& cached) { return cached.Get() == character; });
}

void ShiyanCharacterHandler::OnCharacterDamageTaken(BaseCharacterController* character, const DamageTakenInfo& info) {
    // Damage over time does not bless, so a ticking effect cannot trigger the action without a new
    // blow. The action data and value are not checked, because Init subscribes only after finding
    // both.
    if (!character || !info.IsHit || info.ActionClass == ActionClassEnum::DamageOverTime || !gameplayController ||
        !gameplayController->GameplayHandler() || !characterController || !keptSkillController)
        return;
    const Ref<BaseCharacterController> attacker =
        gameplayController->GameplayHandler()->TryGetCharacter(info.AttackerUId);
    // The attacker must be on this character's side; a blow from the victim's own side earns
    // nothing.
    if (!attacker || attacker->GameplayFaction() != characterController->GameplayFaction())
        return;
    // Counted before the loop, so an action that changes the cache cannot alter the number of
    // rounds.
    const auto blessings =
        std::ranges::count_if(cacheAffectedCharacters, [character](const Ref<BaseCharacterController>& cached) {
            return cached.Get() == character;
        });
    const CharacterList blessed{attacker};
    const std::string skillId = keptSkillController->GetSkillData() ? keptSkillController->GetSkillData()->Id : "";
    // With two entries for the victim, one hit performs the action twice, both times on the
    // attacker alone.
    for (long i = 0; i < blessings; ++i)
        SkillActionHelper::DoSkillActionByActionId(characterController.Get(), skillId, skillActionData->ActionID,
                                                   skillActionValue, blessed, blessed, characterController->GetAllies(),
                                                   characterController->GetOpponents(), additionalFormulaParams, {}, {},
                                                   nullptr, true);
}

void ShiyanCharacterHandler::Dispose() {
    if (gameplayController && isSubscribed) {
        gameplayController->EventCharacterStatusEffectAdded.Remove(this);
        gameplayController->EventCharacterStatusEffectRemoved.Remove(this);
    }
    // The damage listeners sit on other characters, so they must be removed through the cache
    // before it is cleared. An entry whose character is gone is passed over.
    for (const Ref<BaseCharacterController>& character : cacheAffectedCharacters) {
        if (character)
            character->EventCharacterDamageTaken.Remove(this);
    }
    cacheAffectedCharacters.clear();
    skillActionData = nullptr;
    keptSkillController = nullptr;
    skillActionValue = nullptr;
    isPlayerCharacter = false;
    isFlashSkillEx = false;
    isSubscribed = false;
    BaseCharacterHandler::Dispose();
}

} // namespace pellinor
