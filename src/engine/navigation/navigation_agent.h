#pragma once

#include "engine/navigation/walkable_area.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine {

/// Keeps its object on the navigation mesh while enabled, and can steer it to a destination. Agents pass through one
/// another; one that an obstacle appears on steps out of it.
class NavigationAgent : public Component {
public:
    void Describe(Fields& fields) override;

    /// World units a second.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    void SetAcceleration(float value) { acceleration = value; }
    /// Degrees a second at which it turns to face its way while it steers.
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float value) { angularSpeed = value; }
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value) { stoppingDistance = value; }

    /// False while disabled.
    bool IsOnMesh() const;
    /// Jumps to the mesh at that point and forgets the destination. Refused when there is no mesh near it.
    bool Warp(Vector3 point);
    /// Moves at once, sliding along the mesh's edges and the obstacles. Does nothing while disabled.
    void Move(Vector3 offset);
    /// From where the agent stands.
    NavigationPath CalculatePath(Vector3 to) const;

    /// Heads for the nearest walkable point, also when stopped. Refused when the agent or the point is off the mesh.
    bool SetDestination(Vector3 point);
    /// The agent's own position while it has none.
    Vector3 Destination() const;
    void ResetPath();
    bool IsStopped() const { return isStopped; }
    void SetStopped(bool value) { isStopped = value; }
    /// True from `SetDestination` until the navigation phase.
    bool IsPathPending() const { return isPathPending; }
    /// Along the path: infinite while it is pending or there is no way, and exactly 0 at its end or without one.
    float RemainingDistance() const { return remainingDistance; }

private:
    friend class NavigationWorld;

    void OnEnabled() override;
    void OnDisabled() override;
    void SnapToMesh();
    void Step(const WalkableArea& area, float seconds);
    void LeaveObstacles(const WalkableArea& area, float seconds);
    void Steer(const WalkableArea& area, float seconds);
    Vector3 Walk(const NavigationPath& path, float distance, float seconds);

    float speed = 3.5f;
    float acceleration = 30;
    float angularSpeed = 720;
    float stoppingDistance = 0;

    std::optional<Vector3> destination;
    bool isStopped = false;
    bool isPathPending = false;
    float remainingDistance = 0;
    Vector3 velocity{0, 0, 0};
};

} // namespace engine
