/*
 * Offers creating, copying, finding and destroying scene objects on top of World. New and copied
 * trees take the same path: they are built dormant, then Place sets parent and pose and wakes
 * them, so their first activity hooks find them in position. Destroy only queues an element, while
 * DestroyImmediate acts at once.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/asset.h"
#include "engine/scene/private/world.h"

namespace engine {
namespace {

using detail::World;

/// Puts a dormant tree in its place and, unless that is inside a template, brings it to life.
void Place(SceneObject* object, const detail::Placement& placement) {
    object->GetTransform()->SetParent(placement.parent, false);
    if (placement.hasPose)
        object->GetTransform()->SetPositionAndRotation(placement.position, placement.rotation);
    // A tree placed inside a template stays dormant, so it serves as something to copy.
    if (!placement.parent || !placement.parent->GetSceneObject()->IsTemplate())
        World::Get().Wake({object}, World::Get().activeScene);
}

// The Ref is taken by value because the coroutine outlives its caller. If the element is gone
// after the wait, Destroy ignores it.
Routine DestroyAfter(Ref<SceneElement> element, float delaySeconds) {
    co_await WaitSeconds(delaySeconds);
    Destroy(element);
}

} // namespace

Ref<SceneObject> SceneObject::Create(std::string name, Transform* parent, ComponentFactory makeTransform) {
    // Created without a parent because Place links it through SetParent. CreateDormant therefore
    // has no parent to take a layer from, and that is done here.
    SceneObject* const object = World::CreateDormant(std::move(name), nullptr, makeTransform);
    if (parent)
        object->layer = parent->GetSceneObject()->layer;
    Place(object, {parent});
    return object;
}

void SceneObject::SetLayerRecursively(int newLayer) {
    layer = newLayer;
    for (const Transform* child : transform->Children())
        child->GetSceneObject()->SetLayerRecursively(newLayer);
}

std::string SceneObject::Path() const {
    return transform->Parent() ? transform->Parent()->GetSceneObject()->Path() + "/" + name : name;
}

// Depth first, starting with the object itself, so the first match in child order wins if an id
// occurs twice.
Ref<SceneObject> SceneObject::FindById(std::string_view wanted) {
    if (id == wanted)
        return this;
    for (const Transform* child : transform->Children()) {
        if (const Ref<SceneObject> found = child->GetSceneObject()->FindById(wanted))
            return found;
    }
    return nullptr;
}

SceneElement* detail::Instantiate(const SceneElement* original, const Placement& placement) {
    if (!original)
        throw std::logic_error("There is nothing to instantiate");
    // For a component this is its twin, while the whole tree of its object is what gets placed.
    SceneElement* const copy = World::Copy(original);
    Place(copy->GetSceneObject(), placement);
    return copy;
}

Ref<SceneObject> Instantiate(std::string_view address, Transform* parent) {
    return Instantiate(AssetLibrary::Load<Template>(address)->Root(), parent);
}

void Destroy(SceneElement* element) {
    if (element)
        World::Get().DestroyLater(element);
}

void Destroy(SceneElement* element, float delaySeconds) {
    StartRoutine(DestroyAfter(element, delaySeconds));
}

void DestroyImmediate(SceneElement* element) {
    if (element)
        World::Get().DestroyNow(element);
}

void KeepAcrossLoads(SceneElement* element) {
    // Detached first, because the scene is kept on the root.
    element->GetTransform()->SetParent(nullptr);
    World::SetScene(element->GetSceneObject(), {});
}

std::vector<Ref<SceneObject>> RootObjects() {
    // Returned as a copy, so callers can create or destroy roots while walking it.
    return World::Get().roots;
}

} // namespace engine
