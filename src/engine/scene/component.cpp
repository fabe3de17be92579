/*
 * Gives scene objects and components their shared behaviour: instance numbers, switching on and
 * off, adding components and searching the hierarchy. Both searches run through one depth-first
 * walk that ends when its visitor answers true, so a search for the first match stops early while
 * a collecting one always answers false. Changes of state are written to a flag first and then
 * passed to the world, which works out the consequences from it.
 */
#include "engine/scene/component.h"

#include "engine/core/service.h"
#include "engine/scene/private/world.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {

using detail::Search;
using detail::World;

struct InstanceIds {
    int last = 0;
};

// A local static, so the map exists when the first registration runs, whichever .cpp file is
// initialised first.
Map<std::string, ComponentFactory>& ComponentFactories() {
    static Map<std::string, ComponentFactory> factories;
    return factories;
}

/// Offers components to `visit` until it answers true. The object that a search starts from counts even when inactive.
template <class Visit>
bool Walk(const SceneObject* object, Search search, bool includeInactive, const Visit& visit) {
    for (const Owned<Component>& component : object->Components()) {
        if (visit(component.Get()))
            return true;
    }
    if (search == Search::Parents) {
        // An inactive ancestor is skipped by its own flag alone, and the climb goes on above it.
        for (const Transform* parent = object->GetTransform()->Parent(); parent; parent = parent->Parent()) {
            if ((includeInactive || parent->IsActiveSelf()) &&
                Walk(parent->GetSceneObject(), Search::Self, true, visit))
                return true;
        }
    } else if (search == Search::Children) {
        // An inactive child hides its whole subtree, active grandchildren included.
        for (const Transform* child : object->GetTransform()->Children()) {
            if ((includeInactive || child->IsActiveSelf()) &&
                Walk(child->GetSceneObject(), search, includeInactive, visit))
                return true;
        }
    }
    return false;
}

} // namespace

bool detail::RegisterComponent(std::string_view name, ComponentFactory factory) {
    if (!ComponentFactories().TryAdd(std::string(name), factory)) {
        std::fprintf(stderr, "Two components are registered as %s\n", std::string(name).c_str());
        std::abort();
    }
    return true;
}

ComponentFactory FindComponentFactory(std::string_view className) {
    return ComponentFactories().GetOr(className);
}

SceneElement::SceneElement() : instanceId(++Service<InstanceIds>().last) {}

void SceneElement::SetActive(bool isActive) {
    // Setting the same value again tells nobody.
    if (std::exchange(sceneObject->isActiveSelf, isActive) == isActive)
        return;
    if (Transform* const parent = GetTransform()->Parent())
        parent->NotifyChildrenChanged();
    World::Get().RefreshActivity(sceneObject);
}

Component* SceneElement::AddComponent(ComponentFactory factory) {
    Component* const component = World::Attach(sceneObject, factory(), factory);
    World::Get().RefreshActivity(component);
    return component;
}

bool SceneElement::AcceptsRoutines() const {
    return !IsSilenced() && IsActiveInHierarchy();
}

Component* SceneElement::FindFirst(Search search, bool includeInactive, detail::ComponentTest test) const {
    Component* found = nullptr;
    Walk(sceneObject, search, includeInactive,
         [&](Component* component) { return test(component) && (found = component); });
    return found;
}

std::vector<Component*> SceneElement::FindAll(Search search, bool includeInactive, detail::ComponentTest test) const {
    std::vector<Component*> found;
    Walk(sceneObject, search, includeInactive, [&](Component* component) {
        if (test(component))
            found.push_back(component);
        return false;
    });
    return found;
}

void Component::SetEnabled(bool enabled) {
    // Before creation only the flag changes.
    if (std::exchange(isEnabled, enabled) != enabled && isCreated)
        World::Get().RefreshActivity(this);
}

} // namespace engine
