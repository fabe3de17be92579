#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class BaseCharacterController;

/// A marker on the screen that stays over a character's target-indicator point, as the main camera sees it.
class UITargetIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    void SetTarget(BaseCharacterController* character) { target = character; }
    const Ref<BaseCharacterController>& Target() const { return target; }
    /// Places it over its character now; it does so every frame by itself.
    void FollowTarget();

private:
    void OnLateUpdate() override { FollowTarget(); }

    /// In screen pixels, added to the character's point.
    Vector2 offset{0, 0};
    Ref<BaseCharacterController> target;
};

} // namespace pellinor
