#pragma once

#include "engine/navigation/navigation_mesh.h"
#include "game/combat/characters/character_turn.h"
#include "game/combat/characters/skill_user.h"
#include "game/data/enums/status_effect_enums.h"

namespace engine {
class NavigationAgent;
class NavigationObstacle;
} // namespace engine

namespace pellinor {

class DisplaceEffect;
class GameplayController;

struct TeleportResult {
    bool IsSuccess = false;
    Vector3 PositionBefore{0, 0, 0};
    Vector3 PositionAfter{0, 0, 0};
};

/// Moves one battle character over the navigation mesh. It is an agent while it walks and an obstacle while it stands,
/// which is what spreads attackers round their target.
class CharacterMovementController : public Component {
public:
    static constexpr float BUFFER_ATTACK_RANGE = 0.4f;
    static constexpr float RELATIVE_FOWARD_DESTINATION_DISTANCE = 10;
    static constexpr int MAX_CORNER_NODE = 2;
    static constexpr float SPREAD_BORDER = 2.5f;
    static constexpr float SPREAD_INNER = 1;
    static constexpr float OBSTACLE_AVOIDANCE_SEARCH_RADIUS = 2;
    static constexpr float FORMATION_TARGET_POSITION_SEARCH_RADIUS = 5;
    static constexpr float APPROACH_TARGET_SEARCH_RADIUS = 2;
    static constexpr float APPROACH_STOP_BUFFER_DISTANCE = 0.1f;
    static constexpr float TELEPORT_POSITION_SEARCH_RADIUS = 0.9f;
    static constexpr float TELEPORT_IGNORE_BUFFER_DISTANCE = 0.1f;
    static constexpr float DISPLACE_POSITION_SEARCH_RADIUS = 2;
    static constexpr float DEFAULT_MOVE_SPEED = 1;
    /// Bearings of the search round a target tried in one step.
    static constexpr int RING_CANDIDATES_PER_STEP = 5;
    /// Game seconds for which a path is followed before it is worked out again.
    static constexpr float PATH_REFRESH_INTERVAL = 0.05f;
    /// How far the heading point may move before the path is worked out again at once.
    static constexpr float PATH_REFRESH_HEADING_DISTANCE = 0.5f;
    static constexpr float PATH_CORNER_REACHED_DISTANCE = 0.1f;
    /// Puts a character at the very centre on the right side.
    static constexpr float CENTER_OFFSET = 0.001f;

    /// True when it arrived.
    Event<bool> EventApproachPositionCompleted;
    Event<> EventApproachingPositionStopped;
    /// True when it starts to walk.
    Event<bool> EventCharacterMoveStateChanged;

    void Describe(Fields& fields) override;
    /// After the character's stats.
    void Init(BaseCharacterController* character, GameplayController* battle);
    void Dispose();
    void UpdateLogic(float deltaTime);

    bool IsEnableMovementLogic() const { return isEnableMovementLogic; }
    void EnableMovementLogic() { isEnableMovementLogic = true; }
    void DisableMovementLogic();
    void OnCharacterDied();
    void OnCharacterGetCrowdControl(CrowdControlTypeEnum crowdControlType);
    void OnGameSpeedUpdated(float newSpeed);

    bool IsMovingToNextZone() const { return isMovingToNextZone; }
    void SetIsMovingToNextZone(bool value) { isMovingToNextZone = value; }
    /// Its place in the formation; without one it keeps to a lane.
    void SetNextZoneTargetPosition(std::optional<Vector3> position);
    void SetBenchmarkMode(bool status, float moveSpeed, float attackRange);
    /// Kept for the tools that drive a character outside a battle; walking does not read it.
    void SetBypassGameStateChecking(bool status) { isBypassGameStateChecking = status; }

    /// Whether the target is within attack range.
    bool IsReach() const;
    /// The point that it heads for.
    Vector3 GetTargetPosition() const;
    bool IsInvalidPath() const { return currentPath.status != PathStatus::Complete; }
    /// One smoothed step of the turn.
    void LookAtTarget();

    /// Walks until it is that near. False, with nothing started, when the character may not move.
    bool ApproachPosition(Vector3 targetPosition, float stoppingDistance);
    void StopApproachTarget();
    bool IsApproachingTarget() const { return isApproachingTarget; }
    bool IsTeleportPositionReachable(Vector3 targetPosition) const;
    [[nodiscard]] static std::optional<Vector3> SampleTeleportPosition(Vector3 targetPosition);
    TeleportResult TryTeleportToPosition(Vector3 targetPosition);
    void AddDisplaceEffect(Shared<DisplaceEffect> displaceEffect) {
        activeDisplaceEffects.push_back(std::move(displaceEffect));
    }

    const Ref<NavigationAgent>& Agent() const { return navMeshAgent; }
    const Ref<NavigationObstacle>& Obstacle() const { return obstacle; }

private:
    float MaxSpeed() const;
    float AttackRange() const;
    Vector3 Position() const;
    void SetWaitDistance();

    /// These two answer whether they have taken the step.
    bool UpdateDisplaceLogic(float deltaTime);
    bool CheckToggleNavMeshComponent();
    bool IsStanding() const;
    void SetNavMeshAgentEnabled(bool enabled);
    Routine SwitchToAgentRoutine();
    Routine SwitchToObstacleRoutine();

    void CalculatePath(float deltaTime);
    /// Walks on along the last path while it is fresh; false when it must be worked out again.
    bool TryFollowCurrentPath(float deltaTime, Vector3 heading);
    bool CheckAlongCircumference(float deltaTime, Vector3 target, Vector3 attackPoint);
    bool FindPathToPosition(Vector3 point, float maxDistance, float deltaTime);
    void OnPathfindComplete(float deltaTime);
    void TurnToward(Vector3 point);
    bool ShouldWait() const;
    float GetSpreadPosition() const;

    Routine ApproachPositionRoutine(Vector3 targetPosition, float stoppingDistance);
    void CompleteApproach(bool hasArrived);
    bool IsAlreadyAt(Vector3 position) const;

    Ref<NavigationAgent> navMeshAgent;
    Ref<NavigationObstacle> obstacle;
    float acceleration = 20;
    float deceleration = 20;
    /// The step of the search round a target, in degrees.
    int pathCheckAngle = 30;
    bool shouldLookAtTarget = true;
    // The flags and parts every step reads, together at the front.
    bool isEnableMovementLogic = false;
    bool isMovingToNextZone = false;
    bool isApproachingTarget = false;
    /// While it changes between agent and obstacle.
    bool waitForNavMesh = false;
    bool isBypassGameStateChecking = false;
    bool isBenchmarkMode = false;
    /// While the path of a step is worked out for a fighter found out of reach at the start of it.
    bool isOutOfReachThisStep = false;
    float benchmarkSpeed = 0;
    float benchmarkAttackRange = 0;

    Ref<BaseCharacterController> characterController;
    Ref<GameplayController> gameplayController;
    std::vector<Shared<DisplaceEffect>> activeDisplaceEffects;
    CharacterTurn turn;
    float currentMoveSpeed = 0;
    float allyDistanceToMoveThreshold = 0;
    float allyDistanceToStopThreshold = 0;
    NavigationPath currentPath;
    Vector3 currentTargetDirection{0, 0, 0};
    /// The next corner of the path.
    Vector3 currentDestination{0, 0, 0};
    std::optional<Vector3> nextZoneTargetPosition;
    std::optional<Vector3> circumferenceTargetPosition;
    /// Where the search round the target goes on in the next step.
    int ringSearchIndex = 0;
    float pathRefreshTimer = 0;
    /// The heading point of the last path.
    std::optional<Vector3> pathHeading;
    RoutineSlot approachRoutine;
    RoutineSlot switchRoutine;
};

} // namespace pellinor
