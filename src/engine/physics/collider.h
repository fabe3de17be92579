#pragma once

#include "engine/physics/collision_shape.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <utility>

namespace engine {

class Collider;

/// Implemented by a component that hears of the contacts of the collider beside it, where either side is a trigger.
///
/// Contacts arrive in the fixed step. A collider that is disabled or deactivated leaves without an exit, and enters
/// afresh whatever it overlaps when it comes back.
class ITriggerListener {
public:
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}

protected:
    ~ITriggerListener() = default;
};

/// A solid that follows its transform. Rays and sweeps hit it while it is active and enabled.
class Collider : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { isShapeStale = true; }

    bool IsTrigger() const { return isTrigger; }

    /// In the world, as the transform stands now. Asked of every collider at every step, and rebuilt only where the
    /// pose or the fields changed.
    const CollisionShape& Shape() const {
        if (isShapeStale || poseVersion != GetTransform()->PoseVersion()) {
            Rebuild();
        }
        return shape;
    }
    const Bounds& GetBounds() const {
        Shape();
        return bounds;
    }
    /// Both of the above, brought up to date once for the two.
    std::pair<const CollisionShape&, const Bounds&> ShapeAndBounds() const { return {Shape(), bounds}; }
    Vector3 ClosestPoint(Vector3 point) const { return Shape().ClosestPoint(point); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    /// The scale has no negative part.
    virtual CollisionShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const = 0;

private:
    void Rebuild() const;

    bool isTrigger = false;
    Vector3 center{0, 0, 0};

    mutable CollisionShape shape;
    mutable Bounds bounds;
    mutable uint32_t poseVersion = 0;
    mutable bool isShapeStale = true;
};

/// Its radius grows with the largest axis of the scale.
class SphereCollider : public Collider {
public:
    void Describe(Fields& fields) override;

private:
    CollisionShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;

    float radius = 0.5f;
};

class BoxCollider : public Collider {
public:
    void Describe(Fields& fields) override;

private:
    CollisionShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;

    Vector3 size{1, 1, 1};
};

/// A round solid along its y axis. Its radius grows with the larger of the scale's x and z.
class UprightCollider : public Collider {
public:
    void Describe(Fields& fields) override;
    float Radius() const { return radius; }
    float Height() const { return height; }

private:
    float radius = 0.5f;
    float height = 1;
};

/// Its height includes both caps.
class CapsuleCollider : public UprightCollider {
    CollisionShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
};

class CylinderCollider : public UprightCollider {
    CollisionShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
};

} // namespace engine
