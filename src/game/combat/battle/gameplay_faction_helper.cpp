#include "game/combat/battle/gameplay_faction_helper.h"

#include "game/combat/characters/base_character_controller.h"

namespace pellinor {
namespace {

CharacterList OfSide(const BaseCharacterController* character, const CharacterList* sampleTargets, bool isAlly) {
    if (!character)
        return {};
    return Filter(sampleTargets ? *sampleTargets : character->CharactersAround(),
                  [character, isAlly](const Ref<BaseCharacterController>& other) {
                      return other && character->IsAlly(other.Get()) == isAlly;
                  });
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
