#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class VFXContainer;

/// Effects that are attached to a character's model, addressed by index.
class BaseCharacterVFX : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void PlayAllIndices();
    /// Logs an index that has no effect, and answers false.
    bool PlayAtIndex(int index);
    void EnableAtIndex(int index);
    void DisableAtIndex(int index);
    void PauseCurrentVFX();
    void StopCurrentVFX();
    void SetSpeed(float value);
    void SetRendererActiveStatus(bool isActive);

private:
    Ref<VFXContainer> FindContainer(int index, std::string_view operation) const;
    std::vector<Ref<VFXContainer>> PresentContainers() const;

    std::vector<Ref<VFXContainer>> containers;
    Ref<VFXContainer> currentVfx;
};

class BasicAttackVFX : public BaseCharacterVFX {};
class CombatSkillVFX : public BaseCharacterVFX {};
class DeathVFX : public BaseCharacterVFX {};
class HealVFX : public BaseCharacterVFX {};

/// A point that follows a joint smoothly, and stands for the model's centre.
class CharacterModelSmoothCenterPoint : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Ref<Transform> targetJointTransform;
    Vector3 offset{0, 0, 0};
    float lerpSpeed = 100;
};

} // namespace pellinor
