#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <string_view>
#include <vector>

namespace engine {

/// An object's place: its parent, its children in order, and its pose. It is every object's first component.
class Transform : public Component {
public:
    /// Lists "position", "rotation" (Euler angles) and "scale", all local.
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;

    Transform* Parent() const { return parent; }
    Transform* Root();
    /// Becomes the last child of `newParent`, or a root when that is null.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    /// Copy the list before reparenting or destroying while walking it.
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    /// A descendant by its path of names, such as "Body/Head".
    Ref<Transform> Find(std::string_view path) const;
    /// True for the transform itself too.
    bool IsChildOf(const Transform* ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const {
        Refresh();
        return worldRotation;
    }
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
    /// The product of the scales up to the root.
    Vector3 WorldScale() const {
        Refresh();
        return worldScale;
    }

    Vector3 Forward() const { return Rotation() * VECTOR_FORWARD; }
    Vector3 Right() const { return Rotation() * VECTOR_RIGHT; }
    Vector3 Up() const { return Rotation() * VECTOR_UP; }
    /// Does nothing when the point is the transform's own position.
    void LookAt(Vector3 point, Vector3 up = VECTOR_UP);

    const Matrix4& LocalToWorld() const {
        Refresh();
        return localToWorld;
    }
    Vector3 TransformPoint(Vector3 local) const { return MultiplyPoint(LocalToWorld(), local); }
    /// An axis scaled by 0 is taken as unscaled.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Inverse(Rotation()) * world; }
    /// Differs from its last answer whenever the world pose may have changed since.
    uint32_t PoseVersion() const {
        Refresh();
        return poseVersion;
    }
    /// Told of every change that may alter the object's picture: its own pose, its children or their order, and the
    /// components on it starting or stopping. A flat element passes it on to the canvas that draws it.
    virtual void MarkAppearanceChanged() {}
    /// Counts the times that any transform's pose was changed after it was last asked for: while the count stands, no
    /// transform's pose version moves on from what it was last asked.
    static uint64_t MoveCount();
    /// A watched transform is listed when its pose may change after it was last asked for, until the list is taken:
    /// one that is not listed has the pose version it last answered. Watches are counted; each must be ended.
    void WatchMoves(bool watch);
    /// Hands over the watched transforms listed since the last call, each asked for its pose first, and empties the
    /// list. A transform may be listed more than once.
    static void TakeWatchedMoves(std::vector<const Transform*>& into);
    ~Transform() override;

private:
    friend class SceneElement;
    friend class detail::World;

    void MarkMoved();
    // Asked for far more often than the pose changes, so the unchanged case costs one test where it is asked.
    void Refresh() const {
        if (hasMoved)
            Recompose();
    }
    void Recompose() const;
    void NotifyParentChanged();
    void NotifyChildrenChanged();

    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};
    // The rotation as fields see it, and what that was when it last agreed with the quaternion.
    Vector3 describedAngles{0, 0, 0};
    Vector3 appliedAngles{0, 0, 0};
    bool areAnglesStale = false;

    mutable Matrix4 localToWorld{1};
    mutable Quaternion worldRotation{1, 0, 0, 0};
    mutable Vector3 worldScale{1, 1, 1};
    mutable uint32_t poseVersion = 0;
    mutable bool hasMoved = true;
    // False while every child is marked as moved, so that marking this one again need not visit them: a child turns
    // unmarked only when its pose is worked out, which raises this.
    mutable bool hasFreshChild = false;
    bool isListedMoved = false;
    uint16_t moveWatches = 0;
};

} // namespace engine
