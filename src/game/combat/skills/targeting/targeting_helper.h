#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

/// Chooses whom a character attacks.
class TargetingHelper {
public:
    static void SetTarget(BaseCharacterController* character, BaseCharacterController* target);
    /// The closest opponent, or none while the character has sighted nobody.
    static void SetClosestTarget(BaseCharacterController* character, bool allowDetected = false);
    static void UpdateNewTarget(BaseCharacterController* character) { SetClosestTarget(character); }
    /// The earliest of equally close living characters. With `allowDetected`, only of those who have sighted someone.
    /// The closest living opponent of `character` to the position, as `GetClosestTarget` chooses among `GetOpponents`.
    static Ref<BaseCharacterController> GetClosestOpponent(const BaseCharacterController& character,
                                                           Vector3 searchPosition, bool allowDetected = false);
    static Ref<BaseCharacterController> GetClosestTarget(Vector3 searchPosition, const CharacterList& characters,
                                                         bool allowDetected = false);
    static CharacterList GetClosestTargets(BaseCharacterController* character, Vector3 searchPosition, int maxCount);
    static CharacterList GetClosestTargets(Vector3 searchPosition, CharacterList characters, int count);
    /// The living opponents.
    static CharacterList GetAvailableTargets(BaseCharacterController* character);
};

} // namespace pellinor
