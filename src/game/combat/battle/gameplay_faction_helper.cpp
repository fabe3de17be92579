#include "game/combat/battle/gameplay_faction_helper.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/base_character_controller.h"

namespace pellinor {
namespace {

/// Those of `characters` on the asked side, in their order, in room reserved once.
CharacterList OfSide(const BaseCharacterController& character, const CharacterList& characters, bool isAlly) {
    CharacterList kept;
    kept.reserve(characters.size());
    for (const Ref<BaseCharacterController>& other : characters) {
        if (other && character.IsAlly(other.Get()) == isAlly)
            kept.push_back(other);
    }
    return kept;
}

CharacterList OfSide(const BaseCharacterController* character, const CharacterList* sampleTargets, bool isAlly) {
    if (!character)
        return {};
    if (sampleTargets)
        return OfSide(*character, *sampleTargets, isAlly);
    // In a battle every fighter asks this of the stage's list many times a step, so it is read where it is instead
    // of through a copy of the characters around.
    const Ref<GameplayController>& gameplay = character->GetGameplayController();
    if (gameplay && gameplay->GetStageManager())
        return OfSide(*character, gameplay->GetStageManager()->CharactersOnStage(), isAlly);
    return OfSide(*character, character->CharactersAround(), isAlly);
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
