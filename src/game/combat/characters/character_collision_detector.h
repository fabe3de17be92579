#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class BaseCharacterController;

/// Marks a collider as the body of a character.
class CharacterCollisionDetector : public Component {
public:
    /// The character whose body the collider is, if any.
    [[nodiscard]] static Ref<BaseCharacterController> TryGetCharacter(const Component* collider);

    void Describe(Fields& fields) override;
    const Ref<BaseCharacterController>& CharacterController() const { return characterController; }

private:
    Ref<BaseCharacterController> characterController;
};

} // namespace pellinor
