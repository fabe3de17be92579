/*
 * Flies a pooled projectile from a start point to a target, strikes once at most, and gives itself
 * back to the pool. SetStats must come before SetTarget, which needs the speed and the middle
 * distance, and Launch comes after both. Launch starts a delay routine that sets isLaunch, and
 * from then on UpdateLogic moves the shot along its path. The hit comes either from the trigger or
 * from a box sweep on arrival. Both ways end in ReturnToPool, which waits, resets the state and
 * returns the object.
 */
#include "game/combat/skills/projectile_attack.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_projectile_controller.h"
#include "game/combat/characters/stats/character_stats_model.h"
#include "game/combat/presentation/effects/vfx_container.h"
#include "game/combat/presentation/effects/vfx_parts.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>
#include <cmath>

namespace pellinor {

REGISTER_COMPONENT(ProjectileAttack);

namespace {

// Serves both as the distance that counts as arrival and as a little extra depth for the box swept
// there.
constexpr float DISTANCE_THRESHOLD = 0.01f;
constexpr float BOX_CAST_SIZE = 0.5f;
constexpr float DEFAULT_PARTICLE_SIMULATION_SPEED = 1;
constexpr float PAUSE_SPEED = 0;
// Taken off a flight time in seconds before the division that normalises it.
constexpr float GROUND_NORMALIZED_TIME_BUFFER = 0.01f;
// Vectors shorter than this have no usable direction, so they are neither normalised nor turned
// into a rotation.
constexpr float NEAR_ZERO_LENGTH = 1e-5f;

constexpr Logger LOG("ProjectileAttack| ");

float GameTime() {
    const Ref<TimeController> time = SharedContext::Get<TimeController>();
    return time ? time->GameTime() : static_cast<float>(Clock::Time());
}

} // namespace

void ProjectileAttack::Describe(Fields& fields) {
    PoolObject<ProjectileAttack>::Describe(fields);
    fields.Optional("aimingType", aimingType);
    fields.Optional("movementType", movementType);
    fields.Optional("returningDelayTimeSec", returningDelayTimeSec);
    fields.Optional("delayLaunchTime", delayLaunchTime);
    fields.Optional("isFollowingTargetBeforeLaunch", isFollowingTargetBeforeLaunch);
    fields.Optional("isAimAtTargetCurrentPositionWhenLaunch", isAimAtTargetCurrentPositionWhenLaunch);
    fields.Optional("closeRangeCurve", closeRangeCurve);
    fields.Optional("middleRangeCurve", middleRangeCurve);
    fields.Optional("maxRangeCurve", maxRangeCurve);
    fields.Optional("animator", animator);
    fields.Optional("launchVFXTemplate", launchVFXTemplate);
    fields.Optional("renderers", renderers);
    fields.Optional("trailRenderers", trailRenderers);
    fields.Optional("particles", particles);
    fields.Optional("closeOnHitTargetRenderers", closeOnHitTargetRenderers);
    fields.Optional("stayOnDelayRenderers", stayOnDelayRenderers);
}

std::string ProjectileAttack::LogName() const {
    return fmt::format("({0}: {1})", InstanceId(), GetSceneObject() ? GetSceneObject()->Name() : "<no object>");
}

void ProjectileAttack::OnCreated() {
    PoolObject<ProjectileAttack>::OnCreated();
    // The lifetimes are read once, before a pause or a speed change can alter them, and serve as
    // the base for later scaling.
    initialTrailLifetimes = TrailRendererHelper::GetLifetimes(trailRenderers);
}

void ProjectileAttack::OnRented() {
    PoolObject<ProjectileAttack>::OnRented();
    SetRendererActiveStatus(true);
    isReturned = false;
}

void ProjectileAttack::OnReturned() {
    PoolObject<ProjectileAttack>::OnReturned();
    // Dropping the action here keeps an unused hit callback from firing on the next rental.
    onHitAction = {};
    isReturned = true;
    delayLaunchRoutine.Stop();
    returningToPoolRoutine.Stop();
    if (launchVFX) {
        launchVFX->Dispose();
        launchVFX->Return();
        launchVFX = nullptr;
    }
}

void ProjectileAttack::SetProjectileController(CharacterProjectileController* controller) {
    projectileController = controller;
}

void ProjectileAttack::SetStats(const CharacterStatsModel* stats, std::string carriedActionId,
                                Shared<SkillActionValue> actionValue) {
    if (!stats) {
        LOG.Error("SetStats: projectile stats is missing");
        return;
    }
    // Hits are refused until this flag is set, so a shot without stats can fly but cannot strike.
    hasStats = true;
    actionId = std::move(carriedActionId);
    actionDamageMultiplier = std::move(actionValue);
    speed = stats->ProjectileSpeed;
    // Half the attack range is where the height curves change over: a range of 10 gives 5.
    midDistance = stats->AttackRange * 0.5f;
}

void ProjectileAttack::SetTarget(BaseCharacterController* newTarget, Vector3 start) {
    if (!newTarget) {
        LOG.Error("SetTarget: projectile target is missing");
        return;
    }
    target = newTarget;
    targetUId = newTarget->CharacterUId();
    startPosition = start;
    SetTargetPosition();
    const float distance = Distance(startPosition, targetPosition);
    // Uses the straight distance even for a curved shot: 12 units at a speed of 24 take 0.5
    // seconds whatever the height. A speed of zero gives 0, which UpdateLogic treats as already
    // arrived.
    timeToReach = speed > 0 ? distance / speed : 0;
    const Vector3 aim = target->AimingPoint() ? target->AimingPoint()->Position() : target->GetTransform()->Position();
    if (Magnitude(aim - startPosition) > NEAR_ZERO_LENGTH)
        GetTransform()->SetRotation(LookRotation(aim - startPosition));
    if (isFollowingTargetBeforeLaunch) {
        // UpdateLogic subtracts this offset from the target's position while the shot waits, so
        // the shot moves along with the target. Trails stay off meanwhile, as they would draw that
        // movement.
        targetDistanceFromStartPosition = targetPosition - startPosition;
        EnableTrailRenderers(false);
    }
}

void ProjectileAttack::SetTargetPosition() {
    if (!target)
        return;
    const Vector3 aim = target->AimingPoint() ? target->AimingPoint()->Position() : target->GetTransform()->Position();
    switch (aimingType) {
    case ProjectileAimingTypeEnum::Target: {
        const Vector3 position = target->GetTransform()->Position();
        // Keeping the start height makes the line to the target level.
        targetPosition = Vector3(position.x, startPosition.y, position.z);
        return;
    }
    case ProjectileAimingTypeEnum::TargetAimingPoint: targetPosition = aim; return;
    case ProjectileAimingTypeEnum::TargetGroundPoint: {
        // This must be set before GetNewPosition is called, since that method reads targetPosition
        // for its path.
        targetPosition = aim;
        const float flight = speed > 0 ? Distance(startPosition, aim) / speed : 0;
        // Finds the point just before arrival, so that aim minus this point gives the direction in
        // which the shot comes down. With a distance of 10 and a speed of 20 the flight is 0.5
        // seconds, and the path is sampled at 0.49 / 0.5 = 0.98.
        const Vector3 near = flight > 0 ? GetNewPosition((flight - GROUND_NORMALIZED_TIME_BUFFER) / flight) : aim;
        Vector3 direction = aim - near;
        const float length = Magnitude(direction);
        direction = length > NEAR_ZERO_LENGTH ? direction / length : VECTOR_ZERO;
        if (projectileController)
            targetPosition = projectileController->GetCalculatedProjectilePositionOnStage(aim, direction);
        return;
    }
    }
    // Reached only by an aiming type without a case above; targetPosition then keeps its old
    // value.
    LOG.Error("{0}: set target position with aimingType {1} not supported yet", "SetTargetPosition",
              EnumName(aimingType));
}

// Adds a height to a point on the straight line. The height is blended from two neighbouring
// curves according to how far away the target is.
Vector3 ProjectileAttack::GetNewPosition(float normalizedTime) const {
    const Vector3 along = startPosition + (targetPosition - startPosition) * Clamp(normalizedTime, 0.0f, 1.0f);
    if (movementType == ProjectileMovementTypeEnum::Straight)
        return along;
    const float distance = Distance(startPosition, targetPosition);
    const bool isClose = distance <= midDistance;
    const Curve& first = isClose ? closeRangeCurve : middleRangeCurve;
    const Curve& second = isClose ? middleRangeCurve : maxRangeCurve;
    // With a middle distance of 5, a target at 2.5 mixes the close and middle curves half and
    // half, and one at 7.5 does the same with the middle and maximum curves. The clamp below holds
    // targets past 10 to the maximum curve.
    const float blend =
        midDistance > 0 ? (isClose ? distance / midDistance : (distance - midDistance) / midDistance) : 1;
    const float low = first.Evaluate(normalizedTime);
    const float height = low + (second.Evaluate(normalizedTime) - low) * Clamp(blend, 0.0f, 1.0f);
    return along + VECTOR_UP * height;
}

void ProjectileAttack::Launch() {
    timer = 0;
    if (launchVFXTemplate) {
        launchVFX = launchVFXTemplate->Rent(startPosition, GetTransform()->Rotation());
        if (launchVFX) {
            launchVFX->Init();
            // The effect is rented after the game speed may have been set, so it has to be given
            // the stored value.
            launchVFX->SetSpeed(gameSpeed);
            if (Magnitude(targetPosition - startPosition) > NEAR_ZERO_LENGTH)
                launchVFX->GetTransform()->SetRotation(LookRotation(targetPosition - startPosition));
        }
    }
    delayLaunchRoutine.Restart(DelayLaunch());
}

Routine ProjectileAttack::DelayLaunch() {
    if (delayLaunchTime != 0) {
        const float launchAt = GameTime() + delayLaunchTime;
        co_await WaitUntil([launchAt] { return GameTime() >= launchAt; });
    }
    // The target may have moved during the delay. Only the path is renewed here; timeToReach stays
    // as SetTarget worked it out.
    if (isAimAtTargetCurrentPositionWhenLaunch)
        SetTargetPosition();
    if (isFollowingTargetBeforeLaunch) {
        // The shot was carried along while waiting, so its flight has to begin from where it is
        // now.
        startPosition = GetTransform()->Position();
        EnableTrailRenderers(true);
    }
    isLaunch = true;
}

void ProjectileAttack::UpdateLogic(float deltaTime) {
    if (isReturned)
        return;
    if (isFollowingTargetBeforeLaunch && !isLaunch) {
        if (target) {
            const Vector3 position = target->GetTransform()->Position() - targetDistanceFromStartPosition;
            GetTransform()->SetPosition(position);
            if (launchVFX)
                launchVFX->GetTransform()->SetPosition(position);
        }
        return;
    }
    if (!isLaunch)
        return;
    // The timer also runs on after a hit, and ReturnToPool depends on that to measure its delay.
    timer += deltaTime;
    // A shot of no length arrives at once, and a curve that does not end at the ground arrives on time.
    const float normalizedTime = timeToReach > 0 ? timer / timeToReach : 1;
    const Vector3 position = GetNewPosition(normalizedTime);
    if (Distance(position, targetPosition) <= DISTANCE_THRESHOLD || timer >= timeToReach)
        OnDestinationReached(position);
    GetTransform()->SetPosition(position);
}

bool ProjectileAttack::IsTargetCollider(const Collider* collider) const {
    // The id is compared as well as the collider, so a character object that now carries another
    // id is no longer taken for the target.
    return collider && target && target->CharacterUId() == targetUId && target->CharacterCollider().Get() == collider;
}

void ProjectileAttack::OnTriggerEnter(Collider* other) {
    if (isTargetHit || IsReturning() || !hasStats || !target || !IsTargetCollider(other))
        return;
    // Set before the callback runs, so that another contact or the arrival cannot strike a second
    // time.
    isTargetHit = true;
    HitTarget();
    returningToPoolRoutine.Restart(ReturnToPool());
}

void ProjectileAttack::OnDestinationReached(Vector3 newPosition) {
    // UpdateLogic calls this on each update after arrival while the return delay runs, and this
    // test makes the repeats harmless.
    if (isTargetHit || IsReturning())
        return;
    const Vector3 centre = (startPosition + targetPosition) * 0.5f;
    // The depth covers half the path to each side of the centre. For a path along z from 0 to 8,
    // the centre is at 4 and the half depth is 4.01.
    const Vector3 halfExtents(BOX_CAST_SIZE, BOX_CAST_SIZE, Distance(startPosition, centre) + DISTANCE_THRESHOLD);
    // Only the target's own collider counts, so the box is swept against it alone.
    if (hasStats && target && target->CharacterUId() == targetUId) {
        if (const Ref<Collider> collider = target->CharacterCollider();
            collider && Physics::TrySweepOne(CollisionShape::Box(centre, halfExtents, QUATERNION_IDENTITY),
                                             targetPosition - startPosition, *collider)) {
            isTargetHit = true;
            HitTarget();
        }
    }
    // A miss ends here too, so the projectile goes back whether or not the sweep found its target.
    returningToPoolRoutine.Restart(ReturnToPool());
}

void ProjectileAttack::HitTarget() {
    if (!onHitAction)
        return;
    // The action is moved out and the member cleared before the call, so it runs once, and an
    // action set from inside the callback is not wiped afterwards.
    const Callback<> action = std::move(onHitAction);
    onHitAction = {};
    action();
}

Routine ProjectileAttack::ReturnToPool() {
    DisableOnHitTargetRenderers();
    const float start = timer;
    // Measured on the projectile's own timer: a delay of 0.5 that starts at 1.2 ends once the
    // timer reaches 1.7. The wait therefore needs UpdateLogic to keep being called.
    while (returningDelayTimeSec > timer - start)
        co_await NextFrame();
    // The state is reset while the projectile is still rented. Return comes last because
    // OnReturned stops this very routine.
    CleanUp();
    Return();
}

void ProjectileAttack::DisableOnHitTargetRenderers() {
    for (const Ref<Renderer>& renderer : closeOnHitTargetRenderers) {
        if (!renderer) {
            LOG.Error("DisableOnHitTargetRenderers: {} Null renderer is exist in on hit target renderer list in "
                      "ProjectileAttack",
                      LogName());
            continue;
        }
        renderer->SetEnabled(false);
    }
}

void ProjectileAttack::CleanUp() {
    CleanupTrailRenderers();
    isLaunch = false;
    hasStats = false;
    target = nullptr;
    targetUId = {};
    timer = 0;
    speed = DEFAULT_SPEED;
    startPosition = targetPosition = VECTOR_ZERO;
    timeToReach = 0;
    isTargetHit = false;
    // The controller must be told before the reference to it is dropped on the next line.
    if (projectileController)
        projectileController->RemoveProjectile(this);
    projectileController = nullptr;
}

void ProjectileAttack::CleanupTrailRenderers() {
    pausedTrailTimeAt = 0;
    pausedTrailDuration = 0;
    pausedTrailLifetimes.clear();
    for (const Ref<TrailRenderer>& trail : trailRenderers) {
        if (!trail) {
            LOG.Error("CleanupTrailRenderers: {} Trail instant has been destroy during runtime or missing trail "
                      "reference in prefab.",
                      LogName());
            continue;
        }
        trail->Clear();
    }
}

void ProjectileAttack::EnableTrailRenderers(bool isEnabled) {
    for (const Ref<TrailRenderer>& trail : trailRenderers) {
        if (!trail) {
            LOG.Error("EnableTrailRenderers: {} contains null trail renderer.", LogName());
            continue;
        }
        trail->SetEnabled(isEnabled);
    }
}

void ProjectileAttack::SetRendererActiveStatus(bool isActive) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer) {
            LOG.Error("SetRendererActiveStatus: {} Null renderer is exist in renderer list in ProjectileAttack",
                      LogName());
            continue;
        }
        // While the shot is returning, only renderers listed in stayOnDelayRenderers may be
        // switched on.
        const bool mayShow =
            !IsReturning() || std::ranges::find(stayOnDelayRenderers, renderer) != stayOnDelayRenderers.end();
        renderer->SetEnabled(isActive && mayShow);
    }
}

void ProjectileAttack::SetParticleSpeed(float simulationSpeed) {
    for (const Ref<ParticleSystem>& particle : particles) {
        if (particle)
            particle->SetSimulationSpeed(simulationSpeed);
    }
}

void ProjectileAttack::SetTrailLifetimes(float forSpeed) {
    TrailRendererHelper::SetLifetimeBySpeed(trailRenderers, forSpeed, initialTrailLifetimes, pausedTrailLifetimes,
                                            pausedTrailDuration);
}

void ProjectileAttack::SetAnimationAndVFXSpeed(float newGameSpeed) {
    gameSpeed = newGameSpeed;
    SetParticleSpeed(newGameSpeed);
    SetTrailLifetimes(newGameSpeed);
    if (launchVFX)
        launchVFX->SetSpeed(newGameSpeed);
    // Without a flight time there is nothing to fit the clip to, and the division below would be
    // by zero.
    if (!animator || !animator->Controller() || timeToReach == 0)
        return;
    const std::vector<Shared<AnimationClip>> clips = animator->Controller()->Clips();
    // Fits the first clip to the flight: a clip of 1 second over a flight of 0.5 at game speed 2
    // plays at 1 / 0.5 * 2 = 4.
    if (!clips.empty() && clips.front())
        animator->SetSpeed(clips.front()->Length() / timeToReach * newGameSpeed);
}

// Stops only what is seen. The flight timer is not touched, so the shot keeps moving if
// UpdateLogic is still given time.
void ProjectileAttack::PauseProjectileVFX() {
    // The first particle system's speed stands for all of them, and a resume without a speed gives
    // it back to each.
    cachedParticleSimulationSpeed = !particles.empty() && particles.front() ? particles.front()->SimulationSpeed()
                                                                            : DEFAULT_PARTICLE_SIMULATION_SPEED;
    SetParticleSpeed(PAUSE_SPEED);
    if (!trailRenderers.empty()) {
        pausedTrailTimeAt = Clock::Time();
        // The lifetimes must be saved before the next line changes them for the pause.
        pausedTrailLifetimes = TrailRendererHelper::GetLifetimes(trailRenderers);
        SetTrailLifetimes(PAUSE_SPEED);
    }
    if (launchVFX)
        launchVFX->Pause();
}

void ProjectileAttack::ResumeProjectileVFX(float newSpeed) {
    const bool hasSpeed = newSpeed != NO_SPEED;
    SetParticleSpeed(hasSpeed ? newSpeed : cachedParticleSimulationSpeed);
    if (!trailRenderers.empty()) {
        // A pause begun at 10 and ended at 12.5 gives 2.5 seconds, which the trail helper receives
        // along with the saved lifetimes.
        pausedTrailDuration = static_cast<float>(Clock::Time() - pausedTrailTimeAt);
        // Without a given speed, trails and the launch effect go back to 1, while particles take
        // up their cached speed.
        SetTrailLifetimes(hasSpeed ? newSpeed : 1);
    }
    if (launchVFX)
        launchVFX->Resume(hasSpeed ? newSpeed : 1);
}

} // namespace pellinor
