#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class BaseCharacterController;

/// A marker on the screen that stays over a character's target-indicator point, as the main camera sees it.
class UITargetIndicator : public Component {
public:
    void SetCharacter(BaseCharacterController* value) { character = value; }
    const Ref<BaseCharacterController>& Character() const { return character; }
    /// Places it over its character now; it does so every frame by itself.
    void FollowTarget();

private:
    static constexpr float verticalOffset = 0;

    void OnLateUpdate() override { FollowTarget(); }

    Ref<BaseCharacterController> character;
    /// In world units, added to the character's point.
    Vector3 offsetVector = VECTOR_UP * verticalOffset;
};

} // namespace pellinor
