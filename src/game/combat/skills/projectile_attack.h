/*
 * Declares a projectile that is rented from a pool, given its data through setters, launched, and
 * stepped by UpdateLogic until it hits or arrives. The setters hold what one shot needs: stats,
 * target with a start point, carried action id and hit callback. Two routines cover the waits at
 * either end of the flight, a delayed launch and a delayed return to the pool. Animation,
 * particles and trails have their own speed, pause and resume calls, apart from the movement.
 */
#pragma once

#include "engine/core/curve.h"
#include "engine/physics/collider.h"
#include "game/combat/skills/skill_types.h"
#include "game/foundation/scene/pool.h"

#include <limits>

namespace engine {
class Animator;
class ParticleSystem;
class Renderer;
class TrailRenderer;
} // namespace engine

namespace pellinor {

class CharacterProjectileController;
class CharacterStatsModel;
class VFXContainer;

/// One flying shot. It hits when it touches its target on the way, or finds it along its path on arrival; then it
/// lingers a moment and goes back to its pool.
class ProjectileAttack : public PoolObject<ProjectileAttack>, public ITriggerListener {
public:
    enum class ProjectileAimingTypeEnum { Target, TargetAimingPoint, TargetGroundPoint };
    enum class ProjectileMovementTypeEnum { Straight, Curve };

    // Marks "no speed given" in ResumeProjectileVFX. It is lowest(), the most negative finite
    // float, so 0 stays usable as a real speed; min() would be a tiny positive number instead.
    static constexpr float NO_SPEED = std::numeric_limits<float>::lowest();

    void Describe(Fields& fields) override;

    void SetProjectileController(CharacterProjectileController* controller);
    // Moves only the transform; startPosition is a separate field that this leaves alone.
    void SetPosition(Vector3 position) { GetTransform()->SetPosition(position); }
    /// Takes what it needs of the shooter's stats now, so that later changes do not reach the shot.
    void SetStats(const CharacterStatsModel* stats, std::string carriedActionId, Shared<SkillActionValue> actionValue);
    void SetTarget(BaseCharacterController* newTarget, Vector3 start);
    void SetOnHitActions(Callback<> action) { onHitAction = std::move(action); }
    // Refers to the shot's own string, so copy it if it must outlast the shot or its next use.
    const std::string& ActionId() const { return actionId; }

    void Launch();
    void UpdateLogic(float deltaTime);
    virtual void CleanUp();
    void OnTriggerEnter(Collider* other) override;

    void SetAnimationAndVFXSpeed(float newGameSpeed);
    void PauseProjectileVFX();
    void ResumeProjectileVFX(float newSpeed = NO_SPEED);
    void SetRendererActiveStatus(bool isActive);

protected:
    void OnCreated() override;
    void OnRented() override;
    void OnReturned() override;
    virtual void OnDestinationReached(Vector3 newPosition);

private:
    static constexpr float DEFAULT_SPEED = 1;

    Routine DelayLaunch();
    Routine ReturnToPool();
    void SetTargetPosition();
    // Const, so it only works out a point; moving the shot and advancing the timer are left to the
    // caller.
    Vector3 GetNewPosition(float normalizedTime) const;
    bool IsTargetCollider(const Collider* collider) const;
    bool IsReturning() const { return returningToPoolRoutine.IsRunning(); }
    void HitTarget();
    void SetParticleSpeed(float simulationSpeed);
    void SetTrailLifetimes(float forSpeed);
    void EnableTrailRenderers(bool isEnabled);
    void CleanupTrailRenderers();
    void DisableOnHitTargetRenderers();
    std::string LogName() const;

    ProjectileAimingTypeEnum aimingType = ProjectileAimingTypeEnum::Target;
    float returningDelayTimeSec = 0;
    float delayLaunchTime = 0;
    bool isFollowingTargetBeforeLaunch = false;
    bool isAimAtTargetCurrentPositionWhenLaunch = false;
    ProjectileMovementTypeEnum movementType = ProjectileMovementTypeEnum::Straight;
    Curve closeRangeCurve;
    Curve middleRangeCurve;
    Curve maxRangeCurve;
    Ref<Animator> animator;
    Ref<VFXContainer> launchVFXTemplate;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<TrailRenderer>> trailRenderers;
    std::vector<Ref<ParticleSystem>> particles;
    std::vector<Ref<Renderer>> closeOnHitTargetRenderers;
    std::vector<Ref<Renderer>> stayOnDelayRenderers;

    Ref<CharacterProjectileController> projectileController;
    // Default values from here down apply once, when the object is constructed. A shot rented
    // again still has the values of its last flight wherever nothing has reset them. No pointer to
    // the stats model is kept, just this flag beside the copied values.
    bool hasStats = false;
    Ref<BaseCharacterController> target;
    /// A pooled target may come back as someone else while the shot flies.
    Guid targetUId;
    Callback<> onHitAction;
    Ref<VFXContainer> launchVFX;
    std::string actionId;
    // Held by shared pointer: a multiplier set through another holder of the same object shows
    // here too.
    Shared<SkillActionValue> actionDamageMultiplier;
    bool isLaunch = false;
    float timer = 0;
    float speed = DEFAULT_SPEED;
    float timeToReach = 0;
    /// Half the shooter's attack range.
    float midDistance = 0;
    float gameSpeed = 1;
    Vector3 startPosition = VECTOR_ZERO;
    Vector3 targetPosition = VECTOR_ZERO;
    Vector3 targetDistanceFromStartPosition = VECTOR_ZERO;
    std::vector<float> initialTrailLifetimes;
    double pausedTrailTimeAt = 0;
    float pausedTrailDuration = 0;
    std::vector<float> pausedTrailLifetimes;
    float cachedParticleSimulationSpeed = 1;
    bool isTargetHit = false;
    bool isReturned = false;
    RoutineSlot delayLaunchRoutine;
    // IsReturning reads this slot, not isReturned, so it is true just while the routine runs.
    RoutineSlot returningToPoolRoutine;
};

} // namespace pellinor
