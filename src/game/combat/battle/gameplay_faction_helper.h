#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

/// Splits characters by side, keeping their order. Without a list it takes everyone on the stage.
class GameplayFactionHelper {
public:
    /// The character is its own ally.
    static CharacterList GetAllies(const BaseCharacterController* character,
                                   const CharacterList* sampleTargets = nullptr);
    static CharacterList GetOpponents(const BaseCharacterController* character,
                                      const CharacterList* sampleTargets = nullptr);
    /// The list that both choose from without one, where it is: the characters on the battle's stage, or null
    /// outside a battle.
    static const CharacterList* CharactersOnStage(const BaseCharacterController* character);
    /// Those of the stage's characters not on the character's side, in their order; null where `CharactersOnStage` is.
    static const CharacterList* OpponentsOnStage(const BaseCharacterController* character);
};

} // namespace pellinor
