#pragma once

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class Transform;

using ComponentFactory = Owned<Component> (*)();

namespace detail {

class World;

enum class Search { Self, Parents, Children };
using ComponentTest = bool (*)(Component*);

template <class T>
bool IsA(Component* component);
template <class T>
Owned<Component> MakeComponent() {
    return MakeOwned<T>();
}
bool RegisterComponent(std::string_view name, ComponentFactory factory);

} // namespace detail

/// What a scene object and its components have in common: each can reach the object, and search from it.
class SceneElement : public RoutineHost {
public:
    SceneObject* GetSceneObject() const { return sceneObject; }
    Transform* GetTransform() const;
    /// Unique in a run.
    int InstanceId() const { return instanceId; }

    /// These three are about the scene object, also when called on a component.
    void SetActive(bool isActive);
    bool IsActiveSelf() const;
    bool IsActiveInHierarchy() const;

    /// `T` is any base class or interface. Searches of parents and children begin with this object.
    template <class T>
    Ref<T> GetComponent() const {
        return First<T>(detail::Search::Self, true);
    }
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return First<T>(detail::Search::Parents, includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return First<T>(detail::Search::Children, includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return All<T>(detail::Search::Self, true);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const {
        return All<T>(detail::Search::Parents, includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(detail::Search::Children, includeInactive);
    }

    /// On an active object the component is created and enabled before this returns.
    template <class T>
    Ref<T> AddComponent() {
        return static_cast<T*>(AddComponent(&detail::MakeComponent<T>));
    }
    Component* AddComponent(ComponentFactory factory);
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    /// Routines played on an element stop when its object is deactivated, and none starts until it is active again.
    bool AcceptsRoutines() const override;

protected:
    SceneElement();

private:
    friend class SceneObject;
    friend class detail::World;

    template <class T>
    Ref<T> First(detail::Search search, bool includeInactive) const {
        Component* found = FindFirst(search, includeInactive, &detail::IsA<T>);
        if constexpr (std::is_final_v<T>)
            return static_cast<T*>(found);
        else
            return dynamic_cast<T*>(found);
    }
    template <class T>
    std::vector<Ref<T>> All(detail::Search search, bool includeInactive) const {
        std::vector<Ref<T>> found;
        for (Component* component : FindAll(search, includeInactive, &detail::IsA<T>))
            found.emplace_back(dynamic_cast<T*>(component));
        return found;
    }
    Component* FindFirst(detail::Search search, bool includeInactive, detail::ComponentTest test) const;
    std::vector<Component*> FindAll(detail::Search search, bool includeInactive, detail::ComponentTest test) const;

    SceneObject* sceneObject = nullptr;
    int instanceId;
};

/// A piece of behaviour on a scene object. `Describe` lists what a template may set and what a copy takes over;
/// `REGISTER_COMPONENT(Class);` in its .cpp file lets templates name it.
class Component : public SceneElement {
public:
    virtual void Describe(Fields& fields) {}
    /// Runs after a template, a copy or an animation has written fields directly. It may run before `OnCreated`.
    virtual void OnFieldsChanged() {}

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool enabled);
    /// True between `OnEnabled` and `OnDisabled`.
    bool IsActiveAndEnabled() const { return isRunning; }
    bool IsCreated() const { return isCreated; }

protected:
    /// Runs when the object is first active. No hook of this group runs on a template.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Runs once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisabled() {}
    /// Runs only where `OnCreated` has.
    virtual void OnDestroyed() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool isPaused) {}
    virtual void OnApplicationQuit() {}

    /// These two run whether or not the object is active. The first also runs on every descendant; the second when
    /// a child comes, goes, changes place or has its active flag changed.
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}

private:
    friend class SceneObject;
    friend class Transform;
    friend class detail::World;

    enum Tick : uint8_t { UPDATE = 1, FIXED_UPDATE = 2, LATE_UPDATE = 4 };

    // Override these freely. A component that does not is taken off the list, so it costs nothing per frame.
    virtual void OnUpdate() { unusedTicks |= UPDATE; }
    virtual void OnFixedUpdate() { unusedTicks |= FIXED_UPDATE; }
    /// Runs after animation.
    virtual void OnLateUpdate() { unusedTicks |= LATE_UPDATE; }

    ComponentFactory factory = nullptr;
    bool isEnabled = true;
    bool isCreated = false;
    bool isRunning = false;
    bool isStarted = false;
    bool isDestroying = false;
    uint8_t unusedTicks = 0;
    uint8_t listedTicks = 0;
};

/// The factory of a registered component class, or null.
ComponentFactory FindComponentFactory(std::string_view className);

/// Whether a component is a `T`. A final class has no kind below it, so its type alone answers. Otherwise the answer
/// rests on the component's class alone, so each kind keeps its last answers by class: a search over many components
/// walks a class's tree of bases once instead of once a component.
template <class T>
bool detail::IsA(Component* component) {
    if (!component)
        return false;
    const std::type_info& type = typeid(*component);
    if constexpr (std::is_final_v<T>) {
        return type == typeid(T);
    } else {
        // Sixteen sets of four, the set chosen by the top bits of the class's hash: the classes that one kind is asked
        // about in a busy scene are a few dozen. An entry is the class's address with the answer in its lowest bit,
        // which a type's alignment leaves free; a class not found goes first in its set, and the last one leaves.
        static_assert(alignof(std::type_info) > 1);
        thread_local uintptr_t answers[16][4];
        const uintptr_t key = reinterpret_cast<uintptr_t>(&type);
        uintptr_t* const set = answers[key * 0x9E3779B97F4A7C15u >> 60];
        for (int way = 0; way < 4; ++way) {
            if ((set[way] & ~uintptr_t{1}) == key)
                return set[way] & 1;
        }
        set[3] = set[2];
        set[2] = set[1];
        set[1] = set[0];
        set[0] = key | uintptr_t{dynamic_cast<T*>(component) != nullptr};
        return set[0] & 1;
    }
}

} // namespace engine

#define REGISTER_COMPONENT(Class)                                                                                      \
    [[maybe_unused]] static const bool IS_REGISTERED_##Class =                                                         \
        ::engine::detail::RegisterComponent(#Class, &::engine::detail::MakeComponent<Class>)
