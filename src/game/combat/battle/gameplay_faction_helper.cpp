#include "game/combat/battle/gameplay_faction_helper.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/base_character_controller.h"

namespace pellinor {
namespace {

CharacterList OfSide(const BaseCharacterController* character, const CharacterList* sampleTargets, bool isAlly) {
    if (!character)
        return {};
    const auto isOfSide = [character, isAlly](const Ref<BaseCharacterController>& other) {
        return other && character->IsAlly(other.Get()) == isAlly;
    };
    if (sampleTargets)
        return Filter(*sampleTargets, isOfSide);
    // In a battle every fighter asks this of the stage's list many times a step, so it is read where it is instead
    // of through a copy of the characters around.
    const Ref<GameplayController>& gameplay = character->GetGameplayController();
    if (gameplay && gameplay->GetStageManager())
        return Filter(gameplay->GetStageManager()->CharactersOnStage(), isOfSide);
    return Filter(character->CharactersAround(), isOfSide);
}

} // namespace

CharacterList GameplayFactionHelper::GetAllies(const BaseCharacterController* character,
                                               const CharacterList* sampleTargets) {
    return OfSide(character, sampleTargets, true);
}

CharacterList GameplayFactionHelper::GetOpponents(const BaseCharacterController* character,
                                                  const CharacterList* sampleTargets) {
    return OfSide(character, sampleTargets, false);
}

} // namespace pellinor
