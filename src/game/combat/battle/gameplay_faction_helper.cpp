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
    if (const CharacterList* const onStage = GameplayFactionHelper::CharactersOnStage(character))
        return OfSide(*character, *onStage, isAlly);
    return OfSide(*character, character->CharactersAround(), isAlly);
}

} // namespace

const CharacterList* GameplayFactionHelper::CharactersOnStage(const BaseCharacterController* character) {
    // In a battle every fighter asks for its sides many times a step, so the stage's list is read where it is instead
    // of through a copy of the characters around.
    const Ref<GameplayController>& gameplay = character->GetGameplayController();
    return gameplay && gameplay->GetStageManager() ? &gameplay->GetStageManager()->CharactersOnStage() : nullptr;
}

const CharacterList* GameplayFactionHelper::OpponentsOnStage(const BaseCharacterController* character) {
    const Ref<GameplayController>& gameplay = character->GetGameplayController();
    return gameplay && gameplay->GetStageManager()
               ? &gameplay->GetStageManager()->OpponentsOnStage(character->GameplayFaction())
               : nullptr;
}

CharacterList GameplayFactionHelper::GetAllies(const BaseCharacterController* character,
                                               const CharacterList* sampleTargets) {
    return OfSide(character, sampleTargets, true);
}

CharacterList GameplayFactionHelper::GetOpponents(const BaseCharacterController* character,
                                                  const CharacterList* sampleTargets) {
    return OfSide(character, sampleTargets, false);
}

} // namespace pellinor
