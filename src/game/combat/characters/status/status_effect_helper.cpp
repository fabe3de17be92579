/*
 * Works out how strong a status effect is from the stats of its user, and strips a user's effects
 * from the battle. Both functions are stateless: the first reads the user's stats controller, the
 * second finds the running battle through the shared context and goes through the handler of each
 * character on both sides.
 */
#include "game/combat/characters/status/status_effect_helper.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/skills/skill_action_value.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

float StatusEffectHelper::GetStatusEffectValue(ISkillUser* skillUser, const SkillActionData& actionData,
                                               const SkillActionValue& skillActionValue,
                                               bool isIgnoreActionClassStats) {
    const float actionValue = skillActionValue.ActionValue();
    const Ref<BaseCharacterController> character = skillUser ? skillUser->GetCharacterController() : nullptr;
    // A user that is no character, or has no stats yet, leaves the action's raw value unscaled.
    if (!skillUser || !skillUser->IsCharacter() || !character || !character->StatsController())
        return actionValue;
    const CharacterStatsController& stats = *character->StatsController();
    const BonusStatTypeEnum statType = isIgnoreActionClassStats ? BonusStatTypeEnum::None : actionData.ActionClassStats;
    return GetScaledActionValueFromStat([&](CharacterStatTypeEnum type) { return stats.TryGetStat(type); },
                                        stats.CharacterID(), statType, actionValue);
}

void StatusEffectHelper::RemoveStatusEffectFromEffectUser(ISkillUser* effectUser, const std::string& statusEffectId) {
    const Ref<GameplayController> battle = SharedContext::TryGet<GameplayController>();
    if (!effectUser || statusEffectId.empty() || !battle)
        return;
    // Users are matched by id, not by pointer, and an effect whose user is gone matches nobody.
    const Guid userId = effectUser->GetUId();
    CharacterList characters = battle->PlayerCharacters();
    AppendAll(characters, battle->EnemyCharacters());
    for (const Ref<BaseCharacterController>& character : characters) {
        if (!character || !character->StatusEffectHandler())
            continue;
        CharacterStatusEffectHandler& handler = *character->StatusEffectHandler();
        const StatusEffectList* const stacks = handler.ActiveStatusEffectContainer().TryGet(statusEffectId);
        if (!stacks)
            continue;
        // The matches are gathered before any is removed, because RemoveStatusEffect may change
        // the list that stacks points into while it is being walked. With stacks from users A, B
        // and A, removing for A collects two and leaves B's in place.
        StatusEffectList mine;
        for (const Shared<BaseStatusEffect>& effect : *stacks)
            if (effect->StatusEffectUser() && effect->StatusEffectUser()->GetUId() == userId)
                mine.push_back(effect);
        for (const Shared<BaseStatusEffect>& effect : mine)
            handler.RemoveStatusEffect(effect);
    }
}

} // namespace pellinor
