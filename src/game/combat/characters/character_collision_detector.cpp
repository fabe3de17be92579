/*
 * Leads from a collider to the character it belongs to, through a detector component whose
 * character is set as a described field.
 */
#include "game/combat/characters/character_collision_detector.h"

#include "game/combat/characters/base_character_controller.h"

namespace pellinor {

REGISTER_COMPONENT(CharacterCollisionDetector);

void CharacterCollisionDetector::Describe(Fields& fields) {
    fields("characterController", characterController);
}

Ref<BaseCharacterController> CharacterCollisionDetector::TryGetCharacter(const Component* collider) {
    if (!collider)
        return nullptr;
    // The detector is looked up on the collider's own scene object; without one the result is
    // null.
    const Ref<CharacterCollisionDetector> detector =
        collider->GetSceneObject()->GetComponent<CharacterCollisionDetector>();
    return detector ? detector->CharacterController() : nullptr;
}

} // namespace pellinor
