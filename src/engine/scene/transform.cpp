/*
 * Maintains the tree of transforms and works out world poses only when they are asked for. A
 * change of the local pose marks the transform and its descendants as moved; the next question
 * recomposes it, parents first. Marking also feeds a global move count and a list of watched
 * transforms, which let callers skip work while nothing moves. Reparenting changes both links, can
 * restore the world pose, and then notifies components on both sides.
 */
#include "engine/scene/transform.h"

#include "engine/core/text.h"
#include "engine/scene/private/world.h"

namespace engine {
namespace {

// An axis of scale 0 is divided by 1, so (6, 4, 5) by (2, 0, 5) gives (3, 4, 1).
Vector3 DivideByScale(Vector3 vector, Vector3 scale) {
    for (int axis = 0; axis < 3; ++axis)
        vector[axis] /= scale[axis] == 0 ? 1 : scale[axis];
    return vector;
}

uint64_t moveCount = 0;
std::vector<const Transform*> watchedMoves;

// Out of the way of the many moves of transforms that nothing watches.
[[gnu::noinline]] void ListMoved(const Transform* transform, bool& isListed) {
    if (!std::exchange(isListed, true))
        watchedMoves.push_back(transform);
}

} // namespace

void Transform::Describe(Fields& fields) {
    // Angles are derived again only after the quaternion was set directly. Otherwise they stay as
    // written: 450 degrees is not turned into 90. Making both copies equal lets OnFieldsChanged
    // recognise an edit.
    if (std::exchange(areAnglesStale, false))
        describedAngles = appliedAngles = ToEuler(localRotation);
    fields("position", localPosition);
    fields("rotation", describedAngles);
    fields("scale", localScale);
}

void Transform::OnFieldsChanged() {
    if (describedAngles != appliedAngles) {
        appliedAngles = describedAngles;
        localRotation = FromEuler(describedAngles);
        areAnglesStale = false;
    }
    // Position and scale were written straight into the members, so there is no old value to
    // compare and the pose counts as changed.
    MarkMoved();
    MarkAppearanceChanged();
}

Transform* Transform::Root() {
    return parent ? parent->Root() : this;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    SceneObject* const object = GetSceneObject();
    if (newParent == parent || object->isDestroying)
        return;
    // Thrown before any link changes, so the tree is intact. IsChildOf also holds for the
    // transform itself, which rules out being its own parent.
    if (newParent && (newParent->IsChildOf(this) || newParent->IsSilenced()))
        throw std::logic_error(object->Path() + " cannot go under " + newParent->GetSceneObject()->Path());

    // The world pose and the former root have to be read while the old parent is still linked.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    SceneObject* const formerRoot = Root()->GetSceneObject();
    Transform* const formerParent = std::exchange(parent, newParent);
    if (formerParent)
        std::erase(formerParent->children, this);
    if (parent)
        parent->children.push_back(this);
    detail::World::Get().OnReparented(object, formerRoot);
    // The new parent may have hasFreshChild down, which promises that all its children are marked;
    // this keeps that true.
    MarkMoved();

    NotifyParentChanged();
    if (keepWorldPose) {
        SetPositionAndRotation(position, rotation);
        // Under a parent of world scale 2, a world scale of 6 becomes a local scale of 3.
        SetLocalScale(parent ? DivideByScale(scale, parent->WorldScale()) : scale);
    }
    for (Transform* each : {formerParent, newParent}) {
        if (each)
            each->NotifyChildrenChanged();
    }
    detail::World::Get().RefreshActivity(object);
}

Transform* Transform::GetChild(int index) const {
    // Throws std::out_of_range for a bad index; a negative one becomes a huge unsigned number and
    // throws too.
    return children.at(index);
}

Ref<Transform> Transform::Find(std::string_view path) const {
    // Each step follows the first child of that name only. If its subtree lacks the rest of the
    // path the answer is null, even when a sibling of the same name has it.
    const size_t slash = path.find('/');
    for (Transform* child : children) {
        if (child->GetSceneObject()->Name() == path.substr(0, slash))
            return slash == std::string_view::npos ? Ref(child) : child->Find(path.substr(slash + 1));
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return this == ancestor || (parent && parent->IsChildOf(ancestor));
}

int Transform::SiblingIndex() const {
    return parent ? IndexOf(parent->children, this) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent)
        return;
    // SetAsLastSibling relies on this clamp.
    index = Clamp(index, 0, parent->ChildCount() - 1);
    if (parent->children[index] == this)
        return;
    // The index counts positions after the removal: moving A to 2 in A, B, C leaves B, C and then
    // gives B, C, A.
    std::erase(parent->children, this);
    parent->children.insert(parent->children.begin() + index, this);
    parent->NotifyChildrenChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::SetLocalPosition(Vector3 position) {
    if (std::exchange(localPosition, position) == position)
        return;
    MarkMoved();
    MarkAppearanceChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (std::exchange(localRotation, rotation) == rotation)
        return;
    areAnglesStale = true;
    MarkMoved();
    MarkAppearanceChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (std::exchange(localScale, scale) == scale)
        return;
    MarkMoved();
    MarkAppearanceChanged();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    // Takes the parent's turn off: with the parent at 90 degrees about an axis, a world turn of
    // 120 about it is 30 locally.
    SetLocalRotation(parent ? Inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(Vector3 point, Vector3 up) {
    if (!Approximately(point, Position()))
        SetRotation(LookRotation(point - Position(), up));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the poses from the root down, each as position, rotation, scale. With an unrotated
    // root at x 10 and scale 2, and this one at local x 1 and scale 1, world x 16 becomes 3 in the
    // parent and 2 here.
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return DivideByScale(Inverse(localRotation) * (inParent - localPosition), localScale);
}

uint64_t Transform::MoveCount() {
    return moveCount;
}

// A transform is refreshed only after its parent, so the descendants of a moved one are all marked already; and
// the children of one that no child has been refreshed under since it last marked them are all marked too.
void Transform::MarkMoved() {
    if (std::exchange(hasMoved, true))
        return;
    // Reached only on the turn from fresh to moved, so ten changes with no question between them
    // count once.
    ++moveCount;
    if (moveWatches) [[unlikely]]
        ListMoved(this, isListedMoved);
    if (!std::exchange(hasFreshChild, false))
        return;
    for (Transform* child : children)
        child->MarkMoved();
}

void Transform::WatchMoves(bool watch) {
    if (watch) {
        // Not listed while it has moved, so it must answer its pose now to start in step.
        Refresh();
        ++moveWatches;
    } else if (--moveWatches == 0 && std::exchange(isListedMoved, false)) {
        // The last watch takes its entry along, so the list holds no transform that nobody
        // watches.
        std::erase(watchedMoves, this);
    }
}

void Transform::TakeWatchedMoves(std::vector<const Transform*>& into) {
    into.clear();
    // The swap leaves the caller's emptied vector as the new list, so its storage is used again.
    into.swap(watchedMoves);
    for (const Transform* transform : into) {
        // Both steps rearm the watch: a flag left up would keep the transform from being listed
        // again, and so would a pose still marked as moved.
        const_cast<Transform*>(transform)->isListedMoved = false;
        transform->Refresh();
    }
}

Transform::~Transform() {
    // Otherwise the list would keep a pointer to a transform that is gone.
    if (isListedMoved)
        std::erase(watchedMoves, this);
}

void Transform::Recompose() const {
    localToWorld = Compose(localPosition, localRotation, localScale);
    worldRotation = localRotation;
    worldScale = localScale;
    if (parent) {
        // LocalToWorld refreshes the parent, so it must come before the two lines that read the
        // parent's cached rotation and scale directly.
        localToWorld = parent->LocalToWorld() * localToWorld;
        worldRotation = parent->worldRotation * localRotation;
        worldScale = parent->worldScale * localScale;
        parent->hasFreshChild = true;
    }
    hasMoved = false;
    ++poseVersion;
}

void Transform::NotifyParentChanged() {
    const std::vector<Owned<Component>>& components = GetSceneObject()->components;
    // Walked by index with the size read each time, since a callback may add components and so
    // move the vector's contents.
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->OnParentChanged();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->NotifyParentChanged();
}

void Transform::NotifyChildrenChanged() {
    MarkAppearanceChanged();
    const std::vector<Owned<Component>>& components = GetSceneObject()->components;
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->OnChildrenChanged();
}

} // namespace engine
