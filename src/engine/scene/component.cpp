#include "engine/scene/component.h"

#include "engine/core/service.h"
#include "engine/scene/private/world.h"

#include <array>
#include <cstdint>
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
        for (const Transform* parent = object->GetTransform()->Parent(); parent; parent = parent->Parent()) {
            if ((includeInactive || parent->IsActiveSelf()) &&
                Walk(parent->GetSceneObject(), Search::Self, true, visit))
                return true;
        }
    } else if (search == Search::Children) {
        for (const Transform* child : object->GetTransform()->Children()) {
            if ((includeInactive || child->IsActiveSelf()) &&
                Walk(child->GetSceneObject(), search, includeInactive, visit))
                return true;
        }
    }
    return false;
}

/// Whether a component is of the kind that `test` asks after. A test answers after the component's class alone (it is
/// `IsA` of a kind), so its answer for one component holds for every component of that class: answers are kept by test
/// and class, and a search over many components walks a class's tree of bases once instead of once a component.
bool IsOfKind(detail::ComponentTest test, Component* component) {
    if (!component)
        return test(component);
    struct Answer {
        detail::ComponentTest test = nullptr;
        const std::type_info* type = nullptr;
        bool isOfKind = false;
    };
    constexpr size_t SLOTS = 1024;
    thread_local std::array<Answer, SLOTS> answers;
    const std::type_info* const type = &typeid(*component);
    uint64_t key = reinterpret_cast<uintptr_t>(test) * 0x9E3779B97F4A7C15u ^ reinterpret_cast<uintptr_t>(type);
    key ^= key >> 29;
    Answer& answer = answers[(key * 0xBF58476D1CE4E5B9u >> 40) % SLOTS];
    if (answer.test != test || answer.type != type)
        answer = {test, type, test(component)};
    return answer.isOfKind;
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
         [&](Component* component) { return IsOfKind(test, component) && (found = component); });
    return found;
}

std::vector<Component*> SceneElement::FindAll(Search search, bool includeInactive, detail::ComponentTest test) const {
    std::vector<Component*> found;
    Walk(sceneObject, search, includeInactive, [&](Component* component) {
        if (IsOfKind(test, component))
            found.push_back(component);
        return false;
    });
    return found;
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(isEnabled, enabled) != enabled && isCreated)
        World::Get().RefreshActivity(this);
}

} // namespace engine
