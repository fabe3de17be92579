#pragma once

#include "game/combat/characters/basic_attack_type_enum.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class BaseCharacterController;
class CombatSkillVFX;
class DeathVFX;
class HealVFX;
class VFXContainer;
struct StatusEffectData;

/// Owns all of one battle character's visual effects, and makes them follow the battle's speed and pauses.
class CharacterVFXController : public Component {
public:
    static constexpr float DEFAULT_VFX_SPEED = 1;

    void Describe(Fields& fields) override;
    void Init(BaseCharacterController* character);
    void Dispose();
    void UpdateLogic(float deltaTime);
    /// Only the flash of a hit.
    void UpdateIndicators(float deltaTime);
    void ClearVFXList();

    void PlayBasicAttackVFXAtIndex(BasicAttackTypeEnum basicAttackType, int index);
    void EnableBasicAttackVFXAtIndex(BasicAttackTypeEnum basicAttackType, int index);
    void DisableBasicAttackVFXAtIndex(BasicAttackTypeEnum basicAttackType, int index);
    void PlayBasicAttackHitEffectAtIndex(BasicAttackTypeEnum basicAttackType, int index, Transform* target);
    void PlayCombatHitEffectAtIndex(int index, const std::vector<Ref<Transform>>& targets);
    void PlayPassiveHitEffectAtIndex(int index, const std::vector<Ref<Transform>>& targets);
    void PlayCombatAreaEffectAtIndex(int index, Transform* indicatorTransform,
                                     std::optional<Quaternion> overrideRotation = {});
    void PrepareDisplaceVFXStartPos();
    void PlayDisplaceLineVFXAtIndex(int index);
    void PlayStatusEffectCasterVFX(const StatusEffectData& info, float duration);
    void PlayDeployVFX();
    Routine PlayEffectAtRoutine(std::string assetName, Ref<Transform> refTransform,
                                std::optional<Quaternion> overrideRotation = {},
                                std::optional<Vector3> overrideScale = {});
    Routine PlayEffectAtRoutine(std::string assetName, Vector3 position, Quaternion rotation,
                                std::optional<Vector3> overrideScale = {});
    void PlayDamageIndicator();
    void StopDamageIndicators();

    void SetVFXSpeed(float value);
    void SetRendererActiveStatus(bool isActive);
    void PauseHitOnTargetVFX();
    void ResumeHitOnTargetVFX(float speed);
    void OnCharacterDied();

    std::vector<std::string> GetAllHitVFXNames() const;
    Vector3 ModelSmoothCenterPosition() const { return modelSmoothCenterPoint->Position(); }
    const std::vector<Ref<VFXContainer>>& AliveVFXList() const { return aliveVFXList; }
    /// Any of these three may be empty.
    const Ref<CombatSkillVFX>& GetCombatSkillVFX() const { return combatSkillVFX; }
    const Ref<DeathVFX>& GetDeathVFX() const { return deathVFX; }
    const Ref<HealVFX>& GetHealVFX() const { return healVFX; }

private:
    Ref<CombatSkillVFX> combatSkillVFX;
    Ref<DeathVFX> deathVFX;
    Ref<HealVFX> healVFX;
    Ref<Transform> modelSmoothCenterPoint;
    std::vector<Ref<VFXContainer>> aliveVFXList;
};

} // namespace pellinor
