/*
 * Moves agents over the navigation mesh, both at once on a call and bit by bit toward a stored
 * goal. Setting a destination only records it: `Step` first gets the agent out of any obstacle,
 * then finds a path, walks along its corners and updates the remaining distance. The bare mesh
 * decides what counts as ground, while the area passed to `Step` also leaves out obstacles.
 */
#include "engine/navigation/navigation_agent.h"

#include "engine/core/service.h"
#include "engine/navigation/private/navigation_world.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float ON_MESH_DISTANCE = 0.5f;
/// How far an agent is moved to get onto the mesh, and how far a destination.
constexpr float SNAP_DISTANCE = 2;
constexpr float DESTINATION_SNAP_DISTANCE = 10;
constexpr float ESCAPE_SPEED = 8;
/// The agent stops this far inside its stopping distance, so that rounding never leaves it outside.
constexpr float ARRIVAL_MARGIN = 0.001f;

NavigationWorld& World() {
    return Service<NavigationWorld>();
}

} // namespace

void NavigationAgent::Describe(Fields& fields) {
    fields("speed", speed);
    fields("acceleration", acceleration);
    fields("angularSpeed", angularSpeed);
    fields("stoppingDistance", stoppingDistance);
}

bool NavigationAgent::IsOnMesh() const {
    return IsActiveAndEnabled() && World().mesh.TryGetNearestPoint(GetTransform()->Position(), ON_MESH_DISTANCE);
}

// Obstacles are not considered here, so the agent may land in one; `Step` then moves it out.
bool NavigationAgent::Warp(Vector3 point) {
    const std::optional<Vector3> onMesh = World().mesh.TryGetNearestPoint(point, SNAP_DISTANCE);
    if (onMesh) {
        GetTransform()->SetPosition(*onMesh);
        ResetPath();
    }
    return onMesh.has_value();
}

// The destination is kept, so the next path simply starts from the new position.
void NavigationAgent::Move(Vector3 offset) {
    if (IsActiveAndEnabled()) {
        const Vector3 position = GetTransform()->Position();
        GetTransform()->SetPosition(World().Area().Slide(position, position + offset));
    }
}

NavigationPath NavigationAgent::CalculatePath(Vector3 to) const {
    return Navigation::CalculatePath(GetTransform()->Position(), to);
}

// A refusal leaves an earlier destination and its progress untouched.
bool NavigationAgent::SetDestination(Vector3 point) {
    const auto onMesh = IsOnMesh() ? World().mesh.TryGetNearestPoint(point, DESTINATION_SNAP_DISTANCE) : std::nullopt;
    if (!onMesh) {
        return false;
    }
    destination = onMesh;
    isStopped = false;
    isPathPending = true;
    // Infinity keeps a caller from taking the agent as arrived before its first path is found.
    remainingDistance = FLOAT_INFINITY;
    return true;
}

Vector3 NavigationAgent::Destination() const {
    return destination.value_or(GetTransform()->Position());
}

// Leaves `isStopped` as it is; `SetDestination` is what clears it.
void NavigationAgent::ResetPath() {
    destination.reset();
    isPathPending = false;
    remainingDistance = 0;
    velocity = VECTOR_ZERO;
}

void NavigationAgent::OnEnabled() {
    World().agents.push_back(this);
    SnapToMesh();
}

void NavigationAgent::OnDisabled() {
    std::erase(World().agents, this);
    ResetPath();
}

void NavigationAgent::SnapToMesh() {
    if (const auto onMesh = World().mesh.TryGetNearestPoint(GetTransform()->Position(), SNAP_DISTANCE)) {
        GetTransform()->SetPosition(*onMesh);
    }
}

void NavigationAgent::Step(const WalkableArea& area, float seconds) {
    LeaveObstacles(area, seconds);
    if (destination) {
        Steer(area, seconds);
    }
}

void NavigationAgent::LeaveObstacles(const WalkableArea& area, float seconds) {
    const Vector3 position = GetTransform()->Position();
    if (!area.IsBlocked(position)) {
        return;
    }
    if (const std::optional<Vector3> free = area.TryGetNearestPoint(position, 2 * SNAP_DISTANCE)) {
        // Slides on the bare mesh, since the way out leads through the obstacle itself. A step of
        // 0.02 seconds covers at most 0.16 units.
        GetTransform()->SetPosition(World().mesh.Slide(position, MoveTowards(position, *free, ESCAPE_SPEED * seconds)));
    }
}

// The path is found afresh at every step, since obstacles come and go all the time.
void NavigationAgent::Steer(const WalkableArea& area, float seconds) {
    isPathPending = false;
    // The stored destination stays as it was, so the agent heads for it again once an obstacle
    // covering it has gone.
    const std::optional<Vector3> goal = area.TryGetNearestPoint(*destination, DESTINATION_SNAP_DISTANCE);
    const NavigationPath path = goal ? area.FindPath(GetTransform()->Position(), *goal) : NavigationPath();
    remainingDistance = path.status == PathStatus::Invalid ? FLOAT_INFINITY : path.Length();
    // The destination survives all three cases, so a later step can resume.
    if (path.status == PathStatus::Invalid || isStopped || remainingDistance <= stoppingDistance) {
        velocity = VECTOR_ZERO;
        return;
    }
    const float pace = std::min(Magnitude(velocity) + acceleration * seconds, speed);
    // With 1.05 left, a stopping distance of 1 and 0.07 of pace, it walks 0.051 and ends at 0.999,
    // just inside.
    const float distance = std::min(pace * seconds, remainingDistance - stoppingDistance + ARRIVAL_MARGIN);
    if (distance <= 0) {
        return;
    }
    velocity = Walk(path, distance, seconds) * pace;
    remainingDistance = std::max(remainingDistance - distance, 0.0f);
    // A partial path ends short of the goal, so its destination is kept and tried again.
    if (remainingDistance == 0 && path.status == PathStatus::Complete) {
        ResetPath();
    }
}

/// Answers the direction in which the agent is heading at the end.
Vector3 NavigationAgent::Walk(const NavigationPath& path, float distance, float seconds) {
    Vector3 position = path.corners.front();
    Vector3 heading = VECTOR_ZERO;
    for (size_t i = 1; i < path.corners.size() && distance > 0; ++i) {
        const Vector3 leg = path.corners[i] - position;
        position = MoveTowards(position, path.corners[i], distance);
        // Takes off the whole leg even if only part was walked. With 0.07 to go and legs of 0.05
        // and 1, the second moves 0.02, then the negative rest ends the loop.
        distance -= Magnitude(leg);
        heading = Normalize(WithY(leg, 0));
    }
    Transform* const transform = GetTransform();
    // Restores the mesh's height, which a straight leg between corners can miss.
    transform->SetPosition(World().mesh.TryGetNearestPoint(position, SNAP_DISTANCE).value_or(position));
    if (heading != VECTOR_ZERO) {
        transform->SetRotation(RotateTowards(transform->Rotation(), LookRotation(heading), angularSpeed * seconds));
    }
    return heading;
}

REGISTER_COMPONENT(NavigationAgent);

} // namespace engine
