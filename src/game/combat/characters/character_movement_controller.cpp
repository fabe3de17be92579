/*
 * Moves a character one step at a time and keeps it switched between walking as an agent and
 * standing as an obstacle. In UpdateLogic a displacement comes first, then the choice to stand or
 * walk, then the path, and whichever takes the step ends it. An approach runs beside this as a
 * routine on the agent's own pathing, with isApproachingTarget holding the step's walking back
 * meanwhile. waitForNavMesh holds back the whole step while the components swap. Init must run
 * first, and nothing walks or is displaced by the step until movement logic is enabled.
 */
#include "game/combat/characters/character_movement_controller.h"

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/displace_effect.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace pellinor {

REGISTER_COMPONENT(CharacterMovementController);

namespace {

constexpr Logger LOG("CharacterMovementController : ");
constexpr Logger WARNING = LOG.On(LogChannel::StagingAndDevelopment);

/// The agent and the obstacle take turns, a sixtieth of a second apart.
constexpr double NAVIGATION_SWITCH_WAIT = 1.0 / 60;
/// How near to the mesh the agent must stand to path from where it is.
constexpr float AGENT_ON_MESH_DISTANCE = 0.4f;
// How far a point on the ring round the target may be snapped to the mesh. A larger snap could
// pull neighbouring bearings onto the same spot.
constexpr float RING_POINT_SEARCH_RADIUS = 0.4f;
constexpr float NEAR_ZERO_DISTANCE = 0.00001f;
/// The speed factor of a battle without a running clock.
constexpr float DEFAULT_GAME_SPEED = 1;

constexpr float ToDegrees(float radians) {
    return radians * 180 / std::numbers::pi_v<float>;
}

constexpr float ToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

std::string ToString(Vector3 point) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z);
}

// A vector too short to have a direction gives zero instead of a division by almost nothing.
// OnPathfindComplete tests for that zero before it moves the agent.
Vector3 Normalized(Vector3 vector) {
    const float length = Magnitude(vector);
    return length > NEAR_ZERO_DISTANCE ? vector / length : VECTOR_ZERO;
}

} // namespace

void CharacterMovementController::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("navMeshAgent", navMeshAgent);
    fields.Optional("obstacle", obstacle);
    fields.Optional("acceleration", acceleration);
    fields.Optional("deceleration", deceleration);
    fields.Optional("pathCheckAngle", pathCheckAngle);
    fields.Optional("shouldLookAtTarget", shouldLookAtTarget);
}

void CharacterMovementController::Init(BaseCharacterController* character, GameplayController* battle) {
    // Set before the rest, because AttackRange and OnGameSpeedUpdated below read the stats through
    // it.
    characterController = character;
    gameplayController = battle;
    SetWaitDistance();
    if (navMeshAgent)
        navMeshAgent->SetStoppingDistance(AttackRange());
    // A fighter that comes in after the last change of speed (a later wave, a summon) walks at its own pace and at
    // the battle's current speed, not at its template's.
    const Ref<TimeController> time = SharedContext::Get<TimeController>();
    OnGameSpeedUpdated(time && time->IsInitialized() ? time->GetCurrentGameSpeed() : DEFAULT_GAME_SPEED);
    currentPath = {};
    isEnableMovementLogic = false;
    for (const Shared<DisplaceEffect>& displace : activeDisplaceEffects)
        displace->Dispose();
    activeDisplaceEffects.clear();
}

void CharacterMovementController::SetWaitDistance() {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<CharacterGlobalConfig>& config = gameData ? gameData->GetCharacterGlobalConfig() : nullptr;
    // Without a config both thresholds keep the values they had.
    if (!config)
        return;
    allyDistanceToMoveThreshold = InGameCoordinateHelper::FromGameDistance(config->AllyDistanceToMoveThreshold);
    allyDistanceToStopThreshold = InGameCoordinateHelper::FromGameDistance(config->AllyDistanceToStopThreshold);
}

void CharacterMovementController::Dispose() {
    // Comes first, while the character is still set, so that handlers of the stop events can still
    // ask about it.
    StopApproachTarget();
    approachRoutine.Stop();
    // StopApproachTarget returns early when no approach runs, so a plain switch between agent and
    // obstacle has to be stopped here. The stopped routine can no longer clear waitForNavMesh,
    // which is why that is reset below.
    switchRoutine.Stop();
    if (navMeshAgent)
        navMeshAgent->SetEnabled(false);
    if (obstacle)
        obstacle->SetEnabled(false);
    characterController = nullptr;
    isMovingToNextZone = false;
    isApproachingTarget = false;
    isEnableMovementLogic = false;
    waitForNavMesh = false;
    nextZoneTargetPosition.reset();
    circumferenceTargetPosition.reset();
    for (const Shared<DisplaceEffect>& displace : activeDisplaceEffects)
        displace->Dispose();
    activeDisplaceEffects.clear();
}

// The cap for the steps taken in OnPathfindComplete. It leaves the battle's speed factor out; only
// the agent's own speed, set in OnGameSpeedUpdated, is multiplied by it.
float CharacterMovementController::MaxSpeed() const {
    if (isBenchmarkMode)
        return benchmarkSpeed;
    return characterController && characterController->StatsController()
               ? characterController->StatsController()->MoveSpeed()
               : DEFAULT_MOVE_SPEED;
}

float CharacterMovementController::AttackRange() const {
    if (isBenchmarkMode)
        return benchmarkAttackRange;
    return characterController && characterController->StatsController()
               ? characterController->StatsController()->AttackRange()
               : 0;
}

Vector3 CharacterMovementController::Position() const {
    return GetTransform()->Position();
}

void CharacterMovementController::SetBenchmarkMode(bool status, float moveSpeed, float attackRange) {
    isBenchmarkMode = status;
    benchmarkSpeed = moveSpeed;
    benchmarkAttackRange = attackRange;
}

void CharacterMovementController::DisableMovementLogic() {
    // UpdateLogic tests this flag before displacements too, so active ones stay in the list and
    // wait until movement is enabled again.
    isEnableMovementLogic = false;
    StopApproachTarget();
}

void CharacterMovementController::OnCharacterDied() {
    if (obstacle)
        obstacle->SetEnabled(false);
    if (navMeshAgent)
        navMeshAgent->SetEnabled(false);
    // Raised before the approach is stopped, so listeners hear that walking has ended before they
    // hear of the approach. With the agent already off, StopApproachTarget leaves its path alone.
    EventCharacterMoveStateChanged(false);
    StopApproachTarget();
}

void CharacterMovementController::OnGameSpeedUpdated(float newSpeed) {
    if (!navMeshAgent || !characterController)
        return;
    const float moveSpeed = characterController->StatsController() ? characterController->StatsController()->MoveSpeed()
                                                                   : DEFAULT_MOVE_SPEED;
    // This is the speed of the agent's own pathing, which an approach uses. At a move speed of 3
    // and a game speed of 2 the agent gets 6.
    navMeshAgent->SetSpeed(moveSpeed * newSpeed);
}

void CharacterMovementController::SetNextZoneTargetPosition(std::optional<Vector3> position) {
    if (!position) {
        nextZoneTargetPosition.reset();
        return;
    }
    // When no mesh lies near enough the place stays empty, just as if none had been given, and
    // GetTargetPosition falls back to the lane.
    nextZoneTargetPosition = Navigation::TrySamplePosition(*position, FORMATION_TARGET_POSITION_SEARCH_RADIUS);
    if (!nextZoneTargetPosition)
        LOG.Error("Unable to find a proper walkable navmesh position for position: {0}, When setting formation "
                  "target.",
                  ToString(*position));
}

// --- The step

void CharacterMovementController::UpdateLogic(float deltaTime) {
    // A benchmark character skips these tests, so it may be inactive in the scene.
    if (!isBenchmarkMode &&
        (!GetSceneObject()->IsActiveInHierarchy() || !characterController || characterController->IsDead()))
        return;
    if (waitForNavMesh || !isEnableMovementLogic)
        return;
    // Asked before IsMoveable, so a character that may not walk can still be pushed or pulled.
    if (UpdateDisplaceLogic(deltaTime))
        return;
    // A benchmark character has no status effects that could hold it.
    if (!characterController || (!isBenchmarkMode && !characterController->IsMoveable()) || isApproachingTarget)
        return;
    // A step that starts a switch ends here. Walking begins in a later step, once the agent is on
    // and waitForNavMesh is cleared.
    if (CheckToggleNavMeshComponent())
        return;
    // The toggle walks only a fighter out of reach, and working out the path moves no one.
    isOutOfReachThisStep = true;
    CalculatePath(deltaTime);
    isOutOfReachThisStep = false;
}

bool CharacterMovementController::IsStanding() const {
    // Without an obstacle a character stands when its agent is off.
    if (obstacle)
        return obstacle->IsEnabled();
    return !navMeshAgent || !navMeshAgent->IsEnabled();
}

// False only when the character wants to walk and its agent is already on; in the other cases the
// step is spent on standing, waiting or switching.
bool CharacterMovementController::CheckToggleNavMeshComponent() {
    const Ref<BaseCharacterCombatController>& combat = characterController->CombatController();
    // A character in the middle of an attack or automatic action keeps its place even if the
    // target has moved out of range.
    const bool isBusy = combat && (combat->IsUsingBasicAttack() || combat->IsUsingAutoAction());
    const bool wantsToWalk = !isBusy && !IsReach();
    // After the stage is completed it stands without turning to anyone.
    if (gameplayController && gameplayController->IsStageCompleted()) {
        if (!IsStanding())
            SetNavMeshAgentEnabled(false);
        return true;
    }
    // On the way to the next zone IsReach is false, so the wait for allies is what makes an idle
    // character stand there.
    if (!wantsToWalk || (isMovingToNextZone && ShouldWait())) {
        if (!IsStanding())
            SetNavMeshAgentEnabled(false);
        LookAtTarget();
        return true;
    }
    if (navMeshAgent && navMeshAgent->IsEnabled())
        return false;
    SetNavMeshAgentEnabled(true);
    return true;
}

// The animation and the event change at once, while the components follow only after the routine's
// waits. With a top speed of 0 the agent is still switched on, but the character is reported as
// not moving. A new call replaces a switch under way, so the latest request wins.
void CharacterMovementController::SetNavMeshAgentEnabled(bool enabled) {
    const bool isWalking = enabled && MaxSpeed() > 0;
    if (characterController && characterController->AnimationController())
        characterController->AnimationController()->SetMoving(isWalking);
    EventCharacterMoveStateChanged(isWalking);
    switchRoutine.Restart(enabled ? SwitchToAgentRoutine() : SwitchToObstacleRoutine());
}

// The obstacle goes off before the agent comes on, so the two are not on together. With an
// obstacle this takes two waits, about a thirtieth of a second, and without one a single wait.
Routine CharacterMovementController::SwitchToAgentRoutine() {
    waitForNavMesh = true;
    co_await WaitSeconds(NAVIGATION_SWITCH_WAIT);
    // A character without an obstacle still gets its agent.
    if (obstacle) {
        obstacle->SetEnabled(false);
        co_await WaitSeconds(NAVIGATION_SWITCH_WAIT);
    }
    if (navMeshAgent)
        navMeshAgent->SetEnabled(true);
    waitForNavMesh = false;
}

Routine CharacterMovementController::SwitchToObstacleRoutine() {
    if (isApproachingTarget)
        co_return;
    waitForNavMesh = true;
    co_await WaitSeconds(NAVIGATION_SWITCH_WAIT);
    // An approach that began during the wait found the agent still on and asked for no switch, so
    // the agent must be left on for it.
    if (isApproachingTarget) {
        waitForNavMesh = false;
        co_return;
    }
    if (navMeshAgent)
        navMeshAgent->SetEnabled(false);
    co_await WaitSeconds(NAVIGATION_SWITCH_WAIT);
    if (obstacle)
        obstacle->SetEnabled(true);
    waitForNavMesh = false;
    // An approach waits until the agent is enabled. If one is running once the obstacle is up, the
    // switch is undone, or that wait would not end.
    if (isApproachingTarget)
        co_await SwitchToAgentRoutine();
}

bool CharacterMovementController::IsReach() const {
    // A character on its way to the next zone keeps walking until the flag is cleared, however
    // near its point is.
    if (isMovingToNextZone)
        return false;
    // The limit itself counts as in reach: with a range of 2, a target exactly 2 away can be
    // attacked. Without a target the distance is taken to currentDestination.
    return Distance(Position(), GetTargetPosition()) <= AttackRange();
}

Vector3 CharacterMovementController::GetTargetPosition() const {
    if (!isMovingToNextZone) {
        // Read where it is kept: every fighter asks this several times a step.
        if (characterController) {
            if (const Ref<BaseCharacterController>& target = characterController->TargetCharacter())
                return target->GetTransform()->Position();
        }
        // Without a target it keeps to the last corner taken from a path.
        return currentDestination;
    }
    Vector3 point;
    if (nextZoneTargetPosition) {
        point = *nextZoneTargetPosition;
    } else {
        const Vector3 own = Position();
        // The lane runs along z. From z 5 the point lies at 15, and if the last sub-stage ends at
        // 12 it is pulled back to 12.
        point = Vector3(GetSpreadPosition(), own.y, own.z + RELATIVE_FOWARD_DESTINATION_DISTANCE);
        // The ground ends with the last sub-stage placed, and near its end a point that far ahead lies off the mesh:
        // the lane ends there.
        const Ref<StageManager> stage = gameplayController ? gameplayController->GetStageManager() : nullptr;
        if (const Ref<SubstageContainer> last = stage ? stage->LatestSubstage() : nullptr)
            point.z = std::min(point.z, last->GetEndZPosition());
    }
    if (const std::optional<Vector3> sampled = Navigation::TrySamplePosition(point, OBSTACLE_AVOIDANCE_SEARCH_RADIUS))
        return *sampled;
    LOG.Error("GetTargetPosition Sample position failed");
    // The unsampled point is still returned, so a caller gets a heading even off the mesh;
    // FindPathToPosition samples it again and refuses it if that fails.
    return point;
}

bool CharacterMovementController::TryFollowCurrentPath(float deltaTime, Vector3 heading) {
    // Counted down before the test. With steps of 0.02 an interval of 0.05 goes to 0.03, 0.01 and
    // then below zero, so a path is followed for two steps and worked out again on the third.
    pathRefreshTimer -= deltaTime;
    if (pathRefreshTimer <= 0 || currentPath.status != PathStatus::Complete || !pathHeading ||
        Distance(*pathHeading, heading) > PATH_REFRESH_HEADING_DISTANCE)
        return false;
    // The corner just reached gives way to the next.
    while (currentPath.corners.size() > MAX_CORNER_NODE &&
           Distance(Position(), currentPath.corners[1]) <= PATH_CORNER_REACHED_DISTANCE)
        currentPath.corners.erase(currentPath.corners.begin());
    // Fewer than two corners leave no next point to walk to, so a new path is needed.
    if (currentPath.corners.size() < MAX_CORNER_NODE)
        return false;
    // Corner 0 stands for where the character is and corner 1 for where it goes next. With corners
    // A, B, C and B just reached, A is dropped and B is overwritten with the current position,
    // which leaves C as the next point.
    currentPath.corners.front() = Position();
    OnPathfindComplete(deltaTime);
    return true;
}

void CharacterMovementController::CalculatePath(float deltaTime) {
    const Vector3 heading = GetTargetPosition();
    const Vector3 own = Position();
    currentTargetDirection = heading - own;
    // A path is worked out again a few times a second, or at once when its end moves away: paths round a crowd are
    // the dearest part of a battle's step.
    if (TryFollowCurrentPath(deltaTime, heading))
        return;
    // Set before the search, whether it succeeds or not. A failed search leaves the last complete
    // path in place, and the next steps may walk on along it until the timer runs out.
    pathRefreshTimer = PATH_REFRESH_INTERVAL;
    pathHeading = heading;
    if (!isMovingToNextZone) {
        const float distance = Magnitude(currentTargetDirection);
        const Vector3 direction = Normalized(currentTargetDirection);
        // At a distance of 5 with a range of 2 this gives 3.4, a point 1.6 from the target and so
        // a little inside the range. Only its bearing from the target is used, to choose where the
        // ring search begins.
        const float along = distance > AttackRange() ? distance - AttackRange() + BUFFER_ATTACK_RANGE : 1;
        const Vector3 attackPoint = own + direction * along;
        if (CheckAlongCircumference(deltaTime, heading, attackPoint))
            return;
    }
    // Reached on the way to the next zone or when no point on the ring could be used: the kept
    // ring point is dropped and the character heads straight for the heading point.
    circumferenceTargetPosition.reset();
    FindPathToPosition(heading, RELATIVE_FOWARD_DESTINATION_DISTANCE, deltaTime);
}

// Looks for a reachable place to attack from on a ring just inside the attack range. True means
// that a path was found and the step along it already taken.
bool CharacterMovementController::CheckAlongCircumference(float deltaTime, Vector3 target, Vector3 attackPoint) {
    const Vector3 difference = Normalized(attackPoint - target);
    // Measured in the ground plane: 0 degrees points along x and 90 along z.
    const float bearing = ToDegrees(std::atan2(difference.z, difference.x));
    const float radius = AttackRange() - BUFFER_ATTACK_RANGE;
    // The last point found is kept while it is still within the ring's radius of the target and
    // can be reached, so the character does not change sides at every new path.
    if (circumferenceTargetPosition && Distance(*circumferenceTargetPosition, target) <= radius &&
        FindPathToPosition(*circumferenceTargetPosition, RING_POINT_SEARCH_RADIUS, deltaTime))
        return true;
    // The bearings round the target, nearest to the attack point's first: 0, +step, -step, +2 step and so on. A
    // crowd can leave every one of them unreachable, so one step tries a few and the next goes on from there: the
    // search still covers the whole ring, and the cost of a step stays bounded however many stand round the target.
    const int step = std::max(pathCheckAngle, 1);
    // With a step of 30 degrees this makes 25 candidates: the bearing itself and 12 offsets to
    // each side.
    const int candidates = 1 + 2 * (360 / step);
    for (int tried = 0; tried < RING_CANDIDATES_PER_STEP; ++tried) {
        const int index = ringSearchIndex;
        // Moved on before the attempt, so a failed candidate is not the first one tried in the
        // next step.
        ringSearchIndex = (ringSearchIndex + 1) % candidates;
        // With a step of 30, index 0 gives 0, index 1 gives +30, index 2 gives -30, index 3 gives
        // +60 and index 4 gives -60.
        const int offset = (index + 1) / 2 * step;
        const int sign = index % 2 == 1 ? 1 : -1;
        const float angle = ToRadians(bearing + static_cast<float>(sign * offset));
        const Vector3 candidate = target + Vector3(std::cos(angle), 0, std::sin(angle)) * radius;
        if (FindPathToPosition(candidate, RING_POINT_SEARCH_RADIUS, deltaTime)) {
            circumferenceTargetPosition = candidate;
            // The next search starts again at the bearing nearest to the character.
            ringSearchIndex = 0;
            return true;
        }
        // The index has wrapped round, so this round of the ring is done and the caller falls back
        // to the straight path.
        if (ringSearchIndex == 0)
            return false;
    }
    return false;
}

// Success includes walking: OnPathfindComplete moves the character before this returns true. A
// caller must therefore end its step on true, or the character would move twice.
bool CharacterMovementController::FindPathToPosition(Vector3 point, float maxDistance, float deltaTime) {
    if (!navMeshAgent)
        return false;
    const std::optional<Vector3> meshPoint = Navigation::TrySamplePosition(point, maxDistance);
    if (!meshPoint || !Navigation::TrySamplePosition(Position(), AGENT_ON_MESH_DISTANCE))
        return false;
    NavigationPath path = navMeshAgent->CalculatePath(*meshPoint);
    // A partial path counts as a failure, so a place cut off by the crowd is passed over and
    // currentPath keeps its last complete path.
    if (path.status != PathStatus::Complete)
        return false;
    currentPath = std::move(path);
    OnPathfindComplete(deltaTime);
    return true;
}

void CharacterMovementController::OnPathfindComplete(float deltaTime) {
    if (currentPath.status == PathStatus::Invalid) {
        WARNING.Warning("Invalid paths");
        return;
    }
    if (currentPath.status == PathStatus::Partial) {
        WARNING.Warning("Partial paths");
        return;
    }
    if (currentPath.corners.size() < 2) {
        WARNING.Warning("Reached end point");
        return;
    }
    // The agent exists here, since a complete path is stored only after FindPathToPosition has
    // tested for it. With just one leg left the stopping distance is the attack range; before that
    // it is 0, so that corners on the way are not cut short.
    navMeshAgent->SetStoppingDistance(currentPath.corners.size() <= MAX_CORNER_NODE ? AttackRange() : 0);
    currentDestination = currentPath.corners[1];
    // Out of reach of a target stays so until the move below; without a target the reach is measured to the corner
    // just taken, so it is asked again.
    const bool isKnownOutOfReach =
        isOutOfReachThisStep && characterController && characterController->TargetCharacter();
    assert(!isKnownOutOfReach || !IsReach());
    // With an acceleration of 20 and a step of 0.02 the speed changes by 0.4, so from rest towards
    // a top speed of 1 it goes 0.4, 0.8, 1.
    if ((!isKnownOutOfReach && IsReach()) || IsInvalidPath())
        currentMoveSpeed -= deceleration * deltaTime;
    else
        currentMoveSpeed += acceleration * deltaTime;
    // The cap is read anew each time, so a drop in move speed takes effect at once and not by
    // deceleration.
    currentMoveSpeed = Clamp(currentMoveSpeed, 0.0f, MaxSpeed());
    TurnToward(currentDestination);
    const Vector3 direction = Normalized(currentDestination - Position());
    if (direction != VECTOR_ZERO)
        navMeshAgent->Move(direction * (currentMoveSpeed * deltaTime));
}

void CharacterMovementController::LookAtTarget() {
    if (!shouldLookAtTarget || !characterController)
        return;
    // A character that targets itself has no direction to turn to.
    if (characterController->TargetCharacter().Get() == characterController.Get())
        return;
    const Vector3 heading = GetTargetPosition();
    currentTargetDirection = heading - Position();
    TurnToward(heading);
}

void CharacterMovementController::TurnToward(Vector3 point) {
    if (!shouldLookAtTarget)
        return;
    const Vector3 direction = point - Position();
    // A point straight above, below or at the character gives no heading on the ground, so the
    // rotation is left as it is.
    if (direction.x == 0 && direction.z == 0)
        return;
    // The fallback of 1 keeps the division below from dividing by zero when the agent is absent or
    // has no turning speed.
    const float angularSpeed = navMeshAgent && navMeshAgent->AngularSpeed() > 0 ? navMeshAgent->AngularSpeed() : 1;
    Transform* const transform = GetTransform();
    // The turn takes its time from the clock, not from the deltaTime given to UpdateLogic.
    transform->SetRotation(turn.Step(transform->Rotation(), direction, 1 / angularSpeed, Clock::DeltaTime()));
}

bool CharacterMovementController::ShouldWait() const {
    if (!gameplayController)
        return false;
    const float threshold = IsReach() ? allyDistanceToMoveThreshold : allyDistanceToStopThreshold;
    const float ownZ = Position().z;
    for (const Ref<BaseCharacterController>& ally : CharacterList(gameplayController->PlayerCharacters())) {
        if (!ally || ally.Get() == characterController.Get() || ally->IsDead())
            continue;
        // One ally is enough to make it wait. With a threshold of 5, a character at z 12 waits for
        // an ally at z 7 or further back; an ally ahead gives a negative gap.
        if (ally->IsCoolDownAfterCombat() || ownZ - ally->GetTransform()->Position().z >= threshold)
            return true;
    }
    return false;
}

// Picks the x of the character's lane from how many living allies stand further out on its own
// side of the walkable centre. Each character works this out alone from current positions, so the
// result can change as the others move.
float CharacterMovementController::GetSpreadPosition() const {
    const Vector3 own = Position();
    if (!gameplayController || !characterController)
        return own.x;
    const Ref<SubstageContainer> substage = characterController->CurrentSubstage();
    const float centre = substage ? substage->GetWalkableCenter().x : 0;
    auto offsetOf = [centre](Vector3 position) {
        float offset = position.x - centre;
        // The small shift counts a character at the exact centre as being on the positive side,
        // and keeps the division by ownOffset below from being one by zero.
        if (offset == 0)
            offset += CENTER_OFFSET;
        return offset;
    };
    const float ownOffset = offsetOf(own);
    int others = 0;
    int outside = 0;
    for (const Ref<BaseCharacterController>& ally : CharacterList(gameplayController->PlayerCharacters())) {
        if (!ally || ally.Get() == characterController.Get() || ally->IsDead())
            continue;
        ++others;
        const Vector3 position = ally->GetTransform()->Position();
        const float offset = offsetOf(position);
        const bool isSameSide = offset / ownOffset >= 0;
        if (!isSameSide || std::abs(offset) < std::abs(ownOffset))
            continue;
        // Breaks a tie at equal offset: an ally further back is not counted, so the one behind
        // gives way to the one in front.
        if (offset == ownOffset && position.z < own.z)
            continue;
        ++outside;
    }
    // With two or more allies further out its own side is full, and it changes to the other. For
    // example, around centre 0 a character at 0.5 with allies at 1.5 and 2 counts two outside and
    // goes to -1.
    float side = ownOffset < 0 ? -1.0f : 1.0f;
    if (outside >= 2)
        side = -side;
    if (outside == 1 || outside == 2)
        return centre + side * SPREAD_INNER;
    if (outside == 3)
        return centre + side * SPREAD_BORDER;
    // The outermost of at least three goes to the border and leaves the inner lane to the others.
    if (outside == 0 && others >= 2)
        return centre + side * SPREAD_BORDER;
    if (outside == 0 && std::abs(ownOffset) < SPREAD_INNER)
        return centre + side * SPREAD_INNER;
    // No rule applied, as for one of a pair that already stands at or beyond the inner lane: it
    // keeps its x and walks straight on.
    return own.x;
}

// --- Approach, teleport, displacement and crowd control

bool CharacterMovementController::ApproachPosition(Vector3 targetPosition, float stoppingDistance) {
    // Refused before anything is changed, so an approach already running goes on.
    if (!characterController || !characterController->IsMoveable())
        return false;
    // A new approach replaces the running one without its completion event.
    approachRoutine.Restart(ApproachPositionRoutine(targetPosition, stoppingDistance));
    return true;
}

Routine CharacterMovementController::ApproachPositionRoutine(Vector3 targetPosition, float stoppingDistance) {
    // From here UpdateLogic no longer walks the character; the agent's own destination moves it.
    isApproachingTarget = true;
    if (navMeshAgent && !navMeshAgent->IsEnabled())
        SetNavMeshAgentEnabled(true);
    co_await WaitUntil([this] { return navMeshAgent && navMeshAgent->IsEnabled(); });
    const std::optional<Vector3> meshPoint =
        Navigation::TrySamplePosition(targetPosition, APPROACH_TARGET_SEARCH_RADIUS);
    if (!meshPoint) {
        LOG.Error("{0}: Sample position of target position {1} has failed", "ApproachPositionRoutine",
                  ToString(targetPosition));
        CompleteApproach(false);
        co_return;
    }
    // Points from the target back to the character. If the target is at x 10, the character at 0
    // and the snapped point at 9, the snap is 1 nearer. A stop of 2 then becomes 2 - 1 - 0.1 =
    // 0.9, so the character ends at 8.1, which is 1.9 from the target.
    const Vector3 unit = Normalized(Position() - targetPosition);
    // A snapped point nearer to the character shortens the stop, so that it still ends about that far from the point.
    navMeshAgent->SetStoppingDistance(
        std::max(stoppingDistance - Dot(*meshPoint - targetPosition, unit) - APPROACH_STOP_BUFFER_DISTANCE,
                 APPROACH_STOP_BUFFER_DISTANCE));
    if (!navMeshAgent->SetDestination(*meshPoint)) {
        LOG.Error("{0}: Fail to set nav mesh agent destination to <{1}>.", "ApproachPositionRoutine",
                  ToString(*meshPoint));
        CompleteApproach(false);
        co_return;
    }
    co_await WaitUntil([this, targetPosition, stoppingDistance] {
        // An agent that is off or still working out its path has no usable remaining distance, so
        // the wait goes on.
        if (!navMeshAgent || !navMeshAgent->IsEnabled() || navMeshAgent->IsPathPending())
            return false;
        const float remaining = navMeshAgent->RemainingDistance();
        if (std::isfinite(remaining))
            return remaining <= navMeshAgent->StoppingDistance();
        // While the remaining distance is not finite, the straight line to the requested point
        // decides instead.
        return Distance(Position(), targetPosition) <= stoppingDistance - APPROACH_STOP_BUFFER_DISTANCE;
    });
    navMeshAgent->ResetPath();
    CompleteApproach(true);
}

void CharacterMovementController::CompleteApproach(bool hasArrived) {
    // Cleared before the event, so a handler sees the approach as finished, and a call to
    // StopApproachTarget from there does nothing.
    isApproachingTarget = false;
    EventApproachPositionCompleted(hasArrived);
}

// Ends a running approach from outside. Listeners first get the completion event with false, while
// IsApproachingTarget is still true, and then the stop event after it is cleared.
void CharacterMovementController::StopApproachTarget() {
    if (!isApproachingTarget)
        return;
    if (approachRoutine.IsRunning()) {
        // Stopped before the event, so a handler that calls back into this method does not raise
        // the completion a second time.
        approachRoutine.Stop();
        EventApproachPositionCompleted(false);
    }
    // The approach may have started a switch to the agent. Stopped halfway it cannot clear
    // waitForNavMesh, and left set the flag would hold back every later step.
    switchRoutine.Stop();
    waitForNavMesh = false;
    if (navMeshAgent && navMeshAgent->IsEnabled()) {
        navMeshAgent->SetStopped(true);
        navMeshAgent->ResetPath();
    }
    isApproachingTarget = false;
    EventApproachingPositionStopped();
}

// With an obstacle radius of 0.5, anything up to 0.6 away counts as being there already.
bool CharacterMovementController::IsAlreadyAt(Vector3 position) const {
    const float radius = obstacle ? obstacle->Radius() : 0;
    return Distance(Position(), position) <= radius + TELEPORT_IGNORE_BUFFER_DISTANCE;
}

// Makes the same tests as TryTeleportToPosition but moves nothing. A true answer does not cover
// the warp itself, which can still fail.
bool CharacterMovementController::IsTeleportPositionReachable(Vector3 targetPosition) const {
    return IsAlreadyAt(targetPosition) || SampleTeleportPosition(targetPosition).has_value();
}

std::optional<Vector3> CharacterMovementController::SampleTeleportPosition(Vector3 targetPosition) {
    return Navigation::TrySamplePosition(targetPosition, TELEPORT_POSITION_SEARCH_RADIUS);
}

TeleportResult CharacterMovementController::TryTeleportToPosition(Vector3 targetPosition) {
    TeleportResult result{false, Position(), Position()};
    if (IsAlreadyAt(targetPosition)) {
        // Being there already counts as a success: the positions before and after stay equal, yet
        // the approach and the basic attack are still ended.
        StopApproachTarget();
    } else {
        const std::optional<Vector3> meshPoint = SampleTeleportPosition(targetPosition);
        if (!meshPoint) {
            LOG.Error("{0}: Fail to sample position of target position {1}", "TryTeleportToPosition",
                      ToString(targetPosition));
            return result;
        }
        // Only after a mesh point is found, so a target without one leaves the approach running.
        // If the warp below fails, the approach has already been stopped.
        StopApproachTarget();
        if (navMeshAgent && navMeshAgent->IsEnabled()) {
            if (!navMeshAgent->Warp(*meshPoint)) {
                LOG.Error("{0}: Fail to teleport character to position {1}", "TryTeleportToPosition",
                          ToString(*meshPoint));
                return result;
            }
        } else if (obstacle) {
            // The agent is off here, so the position is written directly, through the obstacle's
            // transform.
            obstacle->GetTransform()->SetPosition(*meshPoint);
        } else {
            GetTransform()->SetPosition(*meshPoint);
        }
        // Read back from the transform, so it holds where the character really ended up and not
        // the point asked for.
        result.PositionAfter = Position();
    }
    if (characterController && characterController->AnimationController())
        characterController->AnimationController()->CancelBasicAttack();
    result.IsSuccess = true;
    return result;
}

bool CharacterMovementController::UpdateDisplaceLogic(float deltaTime) {
    if (activeDisplaceEffects.empty())
        return false;
    StopApproachTarget();
    if (navMeshAgent && !navMeshAgent->IsEnabled()) {
        // Displacements move the character through the agent, so a standing one is switched first.
        // The effects are not updated until that is done and lose no time by it.
        SetNavMeshAgentEnabled(true);
        return true;
    }
    const Vector3 position = Position();
    Vector3 offset = VECTOR_ZERO;
    // Runs backwards, so that erasing an effect does not shift the ones still to be visited.
    for (int index = static_cast<int>(activeDisplaceEffects.size()) - 1; index >= 0; --index) {
        const Shared<DisplaceEffect> displace = activeDisplaceEffects[index];
        // The offsets of all active effects add up to one move. An effect that runs out in this
        // step still adds its last offset.
        offset += displace->UpdateLogic(position, deltaTime);
        if (displace->RemainingDuration() <= 0)
            activeDisplaceEffects.erase(activeDisplaceEffects.begin() + index);
    }
    // Off the mesh the offset is dropped, although the effects have used up their time.
    if (navMeshAgent && navMeshAgent->IsOnMesh())
        navMeshAgent->Move(offset);
    return true;
}

void CharacterMovementController::OnCharacterGetCrowdControl(CrowdControlTypeEnum crowdControlType) {
    if (!crowdControlType)
        return;
    if (crowdControlType->CanInterruptedMovement)
        StopApproachTarget();
    // UpdateLogic returns before its toggle for a character that may not move, so the change to an
    // obstacle is asked for here. The status handler must confirm the root first.
    if (crowdControlType == CrowdControlTypeEnum::Root && navMeshAgent && navMeshAgent->IsEnabled() &&
        characterController && characterController->StatusEffectHandler() &&
        characterController->StatusEffectHandler()->IsRooted())
        SetNavMeshAgentEnabled(false);
}

} // namespace pellinor
