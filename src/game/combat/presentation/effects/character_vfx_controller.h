/*
 * Gathers the effect requests of one battle character and turns them into pooled effects. Many
 * callers pick an effect by its index in an authored list; a coroutine then spawns the asset by
 * name, so the effect can appear some time after the call, and a routine slot stands for it until
 * then. Spawned effects are tracked in shared state: a list of live ones, a lookup by status
 * effect id and a single barrier. The lifetime and barrier handlers have the signatures of the
 * events raised by `VFXContainer` and `BarrierVFXContainer`, so ended effects can report back
 * here.
 */
#pragma once

#include "engine/core/curve.h"
#include "game/combat/characters/basic_attack_type_enum.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class BarrierVFXContainer;
class BaseCharacterController;
class BaseCharacterVFX;
class BaseStatusEffect;
class BasicAttackVFX;
class CharacterModelController;
class CombatSkillVFX;
class DeathVFX;
class HealVFX;
class VFXContainer;
struct CharacterSizeVFXConfig;
struct StatusEffectData;
struct StatusEffectReceiveInfo;

// The authored form of one attack type's effects. Its counterpart during battle is `BasicAttack`,
// kept in a map keyed by the type, so one type has room for a single entry.
struct SerializableBasicAttackConfig {
    void Describe(Fields& fields);

    BasicAttackTypeEnum basicAttackType = BasicAttackTypeEnum::Normal;
    Ref<BasicAttackVFX> basicAttackVFX;
    std::vector<std::string> hitEffectNames;
};

enum class CombatAreaSpawnTypeEnum { TargetIndicator, Self };

struct CombatAreaEffectInfo {
    void Describe(Fields& fields);

    std::string Name;
    CombatAreaSpawnTypeEnum SpawnType = CombatAreaSpawnTypeEnum::TargetIndicator;
};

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
    // Goes before `PlayDisplaceLineVFXAtIndex`: the position is kept in `displaceVFXStartPos`,
    // which is the origin until something is stored there.
    void PrepareDisplaceVFXStartPos();
    void PlayDisplaceLineVFXAtIndex(int index);
    void PlayStatusEffectCasterVFX(const StatusEffectData& info, float duration);
    void PlayDeployVFX();
    // A coroutine, so its parameters are taken by value: it can still be waiting after the
    // caller's own strings and references are gone, and a reference parameter would then dangle.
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
    // Needs `modelSmoothCenterPoint` to be set, as it is dereferenced without a check.
    Vector3 ModelSmoothCenterPosition() const { return modelSmoothCenterPoint->Position(); }
    // Hands out the live list itself, not a copy. Code that steps or releases effects while
    // walking it should walk a copy, since an ending effect raises an event whose handler may
    // change the list.
    const std::vector<Ref<VFXContainer>>& AliveVFXList() const { return aliveVFXList; }
    /// Any of these three may be empty.
    const Ref<CombatSkillVFX>& GetCombatSkillVFX() const { return combatSkillVFX; }
    const Ref<DeathVFX>& GetDeathVFX() const { return deathVFX; }
    const Ref<HealVFX>& GetHealVFX() const { return healVFX; }

private:
    using Placer = Callback<Ref<VFXContainer>>;
    using TargetRoutines = Map<int, std::vector<RoutineSlot>>;

    struct BasicAttack {
        Ref<BasicAttackVFX> effect;
        std::vector<std::string> hitEffectNames;
        std::vector<RoutineSlot> hitRoutines;
    };
    struct CrowdControlVFXInfo {
        std::string vfxPath;
        int priority = 0;
    };

    Routine Spawn(std::string assetName, Placer place);
    // The optional arguments mirror `VFXContainer::Init`, where a null size leaves position and
    // scale alone and an empty duration means the template's own. With a template lifetime of 4,
    // passing 2.5 gives 2.5 and passing nothing gives 4.
    void StartEffect(VFXContainer& effect, const CharacterSizeVFXConfig* sizeConfig = nullptr,
                     std::optional<float> duration = {}) const;
    void StartAliveEffect(VFXContainer& effect, std::optional<float> duration = {});
    void PlayEffectAtIndex(const std::vector<std::string>& effectNames, std::vector<RoutineSlot>& effectRoutines,
                           int index, Transform* target);
    void PlayEffectsAtIndex(const std::vector<std::string>& effectNames, TargetRoutines& effectRoutines, int index,
                            const std::vector<Ref<Transform>>& targets);
    Ref<BasicAttackVFX> FindBasicAttackVFX(BasicAttackTypeEnum type, std::string_view operation) const;
    std::vector<Ref<BaseCharacterVFX>> ModelEffects() const;
    std::vector<Ref<VFXContainer>> PooledEffects() const;

    void OnStatusEffectAdded(const StatusEffectReceiveInfo& info);
    void OnStatusEffectRemoved(const Shared<BaseStatusEffect>& status);
    void OnCrowdControlStatusEffectAdded(const std::string& id, const CrowdControlVFXInfo& info);
    void OnCrowdControlStatusEffectRemoved(const std::string& id);
    void ShowStatusEffect(const std::string& id, const std::string& vfxPath);
    void HideStatusEffect(const std::string& id);
    void TryRemoveStatusEffectVFXLookup(const std::string& id);

    void OnShieldReceived();
    void PlaceBarrier(const Ref<VFXContainer>& effect);
    // Takes the ending as a member pointer, which fits both `FadeOut` and `Break`, so the two ways
    // a shield can go share one path.
    void EndBarrier(void (BarrierVFXContainer::*ending)());
    // Matches `EventBarrierVFXEnded`. The barrier does not return itself to the pool after that
    // event, so releasing it is left to the listener.
    void OnBarrierVFXLifetimeEnded(BarrierVFXContainer* barrier);
    void CleanUpBarrierVFX(BarrierVFXContainer& barrier);
    // Matches `EventLifetimeEnded`, which is raised while the effect is still rented. The effect
    // releases itself right afterwards, so a handler need only forget it.
    void OnVFXLifetimeEnded(VFXContainer* effect);
    void OnHealingReceived();

    void SetIndicatorAmount(float amount) const;
    void LogError(std::string_view message) const;
    void LogInfo(std::string_view message) const;

    std::vector<SerializableBasicAttackConfig> basicAttackConfig;
    Ref<CombatSkillVFX> combatSkillVFX;
    Ref<DeathVFX> deathVFX;
    Ref<HealVFX> healVFX;
    std::vector<std::string> combatHitEffectOnTargetNames;
    std::vector<CombatAreaEffectInfo> combatAreaEffectInfos;
    std::vector<std::string> passiveHitEffectOnTargetNames;
    std::vector<std::string> displaceLineVFXNames;
    Ref<CharacterModelController> characterModelController;
    Curve damageIndicatorLifeTimeCurve;
    float damageIndicatorDuration = 0;
    Ref<Transform> modelSmoothCenterPoint;
    Ref<Transform> barrierVFXHolder;
    Ref<Transform> StatusEffectVFXHolder;
    Ref<Transform> deployVFXHolder;

    Ref<BaseCharacterController> characterController;
    Subscriptions subscriptions;
    float vfxSpeed = DEFAULT_VFX_SPEED;
    Map<BasicAttackTypeEnum, BasicAttack> basicAttacks;
    std::vector<Ref<VFXContainer>> aliveVFXList;
    /// Room for the step's copy of the list above, kept from step to step.
    std::vector<Ref<VFXContainer>> updatingVFX;
    /// The game time for which each flash of a hit has run.
    /// One pulse of the damage indicator: the game time since it began.
    struct DamageIndicatorInfo {
        float DeltaTime = 0;
    };
    std::vector<DamageIndicatorInfo> damageIndicatorInfos;
    Vector3 displaceVFXStartPos{0, 0, 0};

    Ref<BarrierVFXContainer> barrierVFXContainer;
    /// From the first shield until the last one has gone.
    bool isShielded = false;
    Map<std::string, Ref<VFXContainer>> statusEffectVFXLookup;
    Map<std::string, CrowdControlVFXInfo> crowdControls;
    // A single id, so one crowd control effect at a time is recorded as playing, however many
    // entries `crowdControls` holds.
    std::string currentPlayingCrowdControlEffectId;

    /// The spawns that have not arrived yet. A newer request for the same slot or id stops the older one.
    struct PendingSpawns {
        // Keyed by effect index, with a list of slots under each so that one request can cover
        // several targets. Effect 0 on three targets needs three slots under key 0, and a new
        // request for effect 1 leaves them alone.
        TargetRoutines combatHits;
        TargetRoutines passiveHits;
        Map<int, RoutineSlot> areas;
        Map<int, RoutineSlot> displaceLines;
        Map<std::string, RoutineSlot> statusEffects;
        Map<std::string, RoutineSlot> casters;
        RoutineSlot barrier;
        RoutineSlot deploy;
    } pending;
};

} // namespace pellinor
