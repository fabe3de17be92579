/*
 * Builds, copies, wakes, ticks and destroys object trees. A tree starts dormant, from
 * CreateDormant or Copy, and Wake lists its root and turns it on. A change of activity first sets
 * flags over the tree and then runs hooks, and the RefreshActivity for a single component decides
 * which hooks are due and which tick lists it joins. Hooks can call back into this code, so flags
 * change before the hook they guard, and lists are walked by index, copied or swapped out first.
 */
#include "engine/scene/private/world.h"

#include "engine/core/log.h"
#include "engine/core/service.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace engine::detail {
namespace {

/// A list lent for the length of one walk and given back with its room, so that walks made again and again (and walks
/// within walks) stop allocating once the spare lists have grown.
template <class T>
class LentList {
public:
    // A lent list is off the spares until it comes back, so a nested walk over the same type gets
    // another one.
    LentList() {
        std::vector<std::vector<T>>& spare = Spare();
        if (!spare.empty()) {
            list = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~LentList() {
        // Clearing keeps the capacity, which is the room the next borrower reuses.
        list.clear();
        Spare().push_back(std::move(list));
    }
    LentList(const LentList&) = delete;
    LentList& operator=(const LentList&) = delete;

    std::vector<T>& operator*() { return list; }
    std::vector<T>* operator->() { return &list; }

private:
    static std::vector<std::vector<T>>& Spare() {
        // Each thread has its own spares, so no lock is needed.
        thread_local std::vector<std::vector<T>> spare;
        return spare;
    }

    std::vector<T> list;
};

/// The copy of each original element, sorted by original in a lent list.
class Counterparts {
public:
    explicit Counterparts(const std::vector<std::pair<const SceneElement*, SceneElement*>>& copies) {
        for (const auto& [source, copy] : copies)
            pairs->emplace_back(source, copy);
        // std::less gives unrelated pointers a consistent order, which a bare < does not promise.
        std::stable_sort(pairs->begin(), pairs->end(),
                         [](const Pair& a, const Pair& b) { return std::less<const Object*>()(a.first, b.first); });
    }

    /// The copy of `original`, or `otherwise` where it is not one of the copied elements.
    Object* GetOr(const Object* original, Object* otherwise) {
        // This lands just past the last pair for `original`, so a match can only be the pair
        // before it.
        const auto after =
            std::upper_bound(pairs->begin(), pairs->end(), original, [](const Object* key, const Pair& pair) {
                return std::less<const Object*>()(key, pair.first);
            });
        return after != pairs->begin() && std::prev(after)->first == original ? std::prev(after)->second : otherwise;
    }

private:
    using Pair = std::pair<const Object*, Object*>;

    LentList<Pair> pairs;
};

/// Lists what `describe` names into a lent list, in the order named.
class FieldLister final : public Fields {
public:
    explicit FieldLister(const std::function<void(Fields&)>& describe) { describe(*this); }

    // The list goes back to the spares with the lister, so the reference must not outlive it.
    const std::vector<Field>& List() { return *fields; }

private:
    void Visit(const Field& field) override { fields->push_back(field); }

    LentList<Field> fields;
};

void CopyField(void* from, void* to, const FieldType& type, Counterparts& counterparts);

// Fields are paired by position, so both sides have to describe the same fields in the same order.
// If the target lists fewer, `at` throws.
void CopyFields(const std::function<void(Fields&)>& from, const std::function<void(Fields&)>& to,
                Counterparts& counterparts) {
    FieldLister sourceLister(from);
    FieldLister targetLister(to);
    const std::vector<Field>& sources = sourceLister.List();
    const std::vector<Field>& targets = targetLister.List();
    for (size_t i = 0; i < sources.size(); ++i)
        CopyField(sources[i].address, targets.at(i).address, *sources[i].type, counterparts);
}

void CopyField(void* from, void* to, const FieldType& type, Counterparts& counterparts) {
    switch (type.kind) {
    case FieldKind::List: {
        const auto& list = type.As<ListType>();
        // Emptied first, so elements the target was constructed with do not stay beside the copied
        // ones.
        list.clear(to);
        for (size_t i = 0; i < list.size(from); ++i)
            list.append(to, [&](void* element) { CopyField(list.at(from, i), element, list.element(), counterparts); });
        return;
    }
    case FieldKind::Map: {
        const auto& map = type.As<MapType>();
        map.clear(to);
        for (size_t i = 0; i < map.size(from); ++i)
            CopyField(map.at(from, i), map.insert(to, map.keyAt(from, i)), map.element(), counterparts);
        return;
    }
    case FieldKind::Nullable: {
        const auto& nullable = type.As<NullableType>();
        void* const value = nullable.get(from);
        return value ? CopyField(value, nullable.emplace(to), nullable.element(), counterparts) : nullable.clear(to);
    }
    case FieldKind::Record: {
        const auto describe = type.As<RecordType>().describe;
        // Going back through CopyFields redirects the references nested in records too.
        return CopyFields([&](Fields& fields) { describe(from, fields); },
                          [&](Fields& fields) { describe(to, fields); }, counterparts);
    }
    case FieldKind::Reference: {
        Object* const target = type.As<ReferenceType>().get(from);
        // If A and its child B are copied to A2 and B2, a field that names B now names B2. A
        // target outside the tree, or none at all, is kept as it is.
        type.As<ReferenceType>().set(to, counterparts.GetOr(target, target));
        return;
    }
    case FieldKind::Asset: type.As<AssetType>().set(to, type.As<AssetType>().get(from)); return;
    default: type.As<ValueType>().assign(to, from);
    }
}

/// Hooks add and destroy components, so they are walked in a copy.
class ComponentsOf {
public:
    explicit ComponentsOf(const SceneObject* object) {
        for (const Owned<Component>& component : object->Components())
            components->push_back(component.Get());
    }

    auto begin() { return components->begin(); }
    auto end() { return components->end(); }

private:
    LentList<Component*> components;
};

} // namespace

World& World::Get() {
    return Service<World>();
}

SceneObject* World::CreateDormant(std::string name, Transform* parent, ComponentFactory makeTransform,
                                  size_t components) {
    Owned<SceneObject> owner = MakeOwned<SceneObject>();
    SceneObject* const object = owner.Get();
    // The object owns itself until DestroyObject resets `self`, so everyone else can hold plain
    // pointers.
    object->self = std::move(owner);
    object->components.reserve(components);
    // An object is its own sceneObject, which is how other methods tell it from a component.
    object->sceneObject = object;
    object->name = std::move(name);
    object->isDormant = true;
    // Casting to a reference makes a factory that yields something other than a Transform throw
    // here.
    object->transform = &dynamic_cast<Transform&>(*Attach(object, makeTransform(), makeTransform));
    if (parent) {
        object->layer = parent->GetSceneObject()->layer;
        object->transform->parent = parent;
        parent->children.push_back(object->transform);
    }
    return object;
}

Component* World::Attach(SceneObject* object, Owned<Component> component, ComponentFactory factory) {
    component->sceneObject = object;
    component->factory = factory;
    return object->components.emplace_back(std::move(component)).Get();
}

// Builds the objects and components without their fields and records each pair in `copies`,
// parents before children. The factory kept by Attach makes the twin of a component.
SceneObject* World::CopyTree(const SceneObject* original, Transform* parent,
                             std::vector<std::pair<const SceneElement*, SceneElement*>>& copies) {
    SceneObject* const copy =
        CreateDormant(original->name, parent, original->transform->factory, original->components.size());
    copy->transform->children.reserve(original->transform->children.size());
    copy->id = original->id;
    copy->tag = original->tag;
    copy->layer = original->layer;
    copy->isActiveSelf = original->isActiveSelf;
    copies.emplace_back(original, copy);
    for (const Owned<Component>& component : original->components) {
        // CreateDormant has already made the copy's transform, so attaching another would give it
        // two.
        Component* const twin =
            component == original->transform ? copy->transform : Attach(copy, component->factory(), component->factory);
        twin->isEnabled = component->isEnabled;
        copies.emplace_back(component.Get(), twin);
    }
    for (const Transform* child : original->transform->children) {
        if (!child->sceneObject->isDoomed)
            CopyTree(child->sceneObject, copy->transform, copies);
    }
    return copy;
}

// Copies the whole tree of the object, even if `original` is one of its components. Fields are
// filled in only once the tree stands, since a reference may name an element that is copied later.
SceneElement* World::Copy(const SceneElement* original) {
    if (original->IsSilenced())
        throw std::logic_error("A destroyed object cannot be copied: " + original->sceneObject->name);
    LentList<std::pair<const SceneElement*, SceneElement*>> lent;
    std::vector<std::pair<const SceneElement*, SceneElement*>>& copies = *lent;
    CopyTree(original->sceneObject, nullptr, copies);

    Counterparts counterparts(copies);
    // Only components are described below. `counterparts` has its own pairs, so references to
    // objects are still redirected.
    std::erase_if(copies, [](const auto& pair) { return pair.second == pair.second->sceneObject; });
    for (const auto& [source, copy] : copies) {
        auto* const from = static_cast<Component*>(const_cast<SceneElement*>(source));
        auto* const to = static_cast<Component*>(copy);
        CopyFields([&](Fields& fields) { from->Describe(fields); }, [&](Fields& fields) { to->Describe(fields); },
                   counterparts);
    }
    // A pass of its own, so that a component looking at another one in the copy finds its fields
    // already filled.
    for (const auto& [source, copy] : copies)
        Call(static_cast<Component*>(copy), &Component::OnFieldsChanged);
    // The original is always among the copied elements: its object's tree was copied whole.
    return static_cast<SceneElement*>(counterparts.GetOr(original, nullptr));
}

void World::Wake(const std::vector<SceneObject*>& trees, const std::string& scene) {
    std::vector<SceneObject*> objects;
    std::vector<SceneObject*> changed;
    for (SceneObject* root : trees) {
        CollectTree(root, objects);
        // A tree with a parent belongs to that parent's root, so it is neither listed nor given a
        // scene.
        if (!root->transform->parent) {
            root->scene = scene;
            roots.emplace_back(root);
        }
    }
    // Lifted for whole trees before SpreadActivity runs, which counts a dormant object as
    // inactive.
    for (SceneObject* object : objects)
        object->isDormant = false;
    for (SceneObject* root : trees)
        SpreadActivity(root, changed);
    RunActivityHooks(changed);
}

void World::CollectTree(SceneObject* object, std::vector<SceneObject*>& tree) {
    tree.push_back(object);
    for (const Transform* child : object->transform->children)
        CollectTree(child->sceneObject, tree);
}

// Sets flags without running hooks and lists the changed objects, parents first. It stops where
// nothing changed, because the objects below depend on this one only through that flag: with a
// child already switched off, switching off its parent lists the parent but not that child.
void World::SpreadActivity(SceneObject* object, std::vector<SceneObject*>& changed) {
    const Transform* const parent = object->transform->parent;
    const bool isActive = object->isActiveSelf && !object->isDormant && !object->isDestroying &&
                          (!parent || parent->IsActiveInHierarchy());
    if (isActive == object->isActiveInHierarchy)
        return;
    object->isActiveInHierarchy = isActive;
    changed.push_back(object);
    for (const Transform* child : object->transform->children)
        SpreadActivity(child->sceneObject, changed);
}

void World::RunActivityHooks(const std::vector<SceneObject*>& changed) {
    for (SceneObject* object : changed) {
        const bool wasDeactivated = !object->isActiveInHierarchy;
        if (wasDeactivated)
            object->StopAllRoutines();
        for (Component* component : ComponentsOf(object)) {
            if (wasDeactivated)
                component->StopAllRoutines();
            RefreshActivity(component);
        }
    }
}

void World::RefreshActivity(SceneObject* object) {
    LentList<SceneObject*> changed;
    SpreadActivity(object, *changed);
    RunActivityHooks(*changed);
}

// Compares what should be with isRunning, so a repeated call with nothing changed runs no hook.
// OnCreated comes the first time the component is active, even if it is not enabled; OnEnabled
// needs both.
void World::RefreshActivity(Component* component) {
    const auto isActive = [component] { return component->IsActiveInHierarchy() && !component->isDestroying; };
    if (isActive() && !std::exchange(component->isCreated, true))
        Call(component, &Component::OnCreated);

    // Worked out afresh, because OnCreated may have switched the component off.
    const bool shouldRun = isActive() && component->isEnabled;
    if (shouldRun == std::exchange(component->isRunning, shouldRun))
        return;
    if (Transform* const transform = component->GetTransform())
        transform->MarkAppearanceChanged();
    if (!shouldRun)
        return Call(component, &Component::OnDisabled);

    // Switching off and on before the start can queue a component twice; isStarted makes RunStarts
    // start it once.
    if (!component->isStarted)
        starting.emplace_back(component);
    for (const auto& [tick, list] :
         {std::pair(Component::FIXED_UPDATE, &fixedUpdating), std::pair(Component::UPDATE, &updating),
          std::pair(Component::LATE_UPDATE, &lateUpdating)}) {
        // A component switched off and on again before the list is trimmed is still listed, so it
        // is not added twice and would not tick twice.
        if (!((component->unusedTicks | component->listedTicks) & tick)) {
            component->listedTicks |= tick;
            list->emplace_back(component);
        }
    }
    Call(component, &Component::OnEnabled);
}

void World::OnReparented(SceneObject* object, SceneObject* formerRoot) {
    if (object->isDormant)
        return;
    // The scene is kept on the root. A root that gained a parent leaves the list, a child that
    // became a root takes over its old root's scene, and a move from one parent to another changes
    // nothing here.
    if (formerRoot == object) {
        RemoveFirst(roots, object);
    } else if (!object->transform->parent) {
        object->scene = formerRoot->scene;
        roots.emplace_back(object);
    }
}

void World::DestroyLater(SceneElement* element) {
    if (element == element->sceneObject)
        element->sceneObject->isDoomed = true;
    doomed.emplace_back(element);
}

// Hooks may doom further elements, so batches are taken until none is left. Swapping the list out
// keeps those additions from disturbing the walk.
void World::DestroyDoomed() {
    while (!doomed.empty()) {
        for (const Ref<SceneElement>& element : std::exchange(doomed, {})) {
            if (element)
                DestroyNow(element);
        }
    }
}

void World::DestroyNow(SceneElement* element) {
    if (element->IsSilenced() || element->sceneObject->isDestroying)
        return;
    // Destroying a transform destroys its whole object.
    if (element == element->sceneObject || element == element->GetTransform())
        DestroyObject(element->sceneObject);
    else
        DestroyComponent(static_cast<Component*>(element));
}

// The flag makes the refresh see the component as inactive, so one that was running gets
// OnDisabled before OnDestroyed. One that was never created gets neither.
void World::DestroyComponent(Component* component) {
    if (std::exchange(component->isDestroying, true))
        return;
    RefreshActivity(component);
    if (component->isCreated)
        Call(component, &Component::OnDestroyed);
    RemoveFirst(component->sceneObject->components, component);
}

void World::DestroyObject(SceneObject* object) {
    LentList<SceneObject*> lent;
    std::vector<SceneObject*>& tree = *lent;
    CollectTree(object, tree);
    // The whole tree is marked before the first hook runs, so a hook that destroys an object of
    // this tree again finds nothing to do.
    for (SceneObject* each : tree)
        each->isDoomed = each->isDestroying = true;
    RefreshActivity(object);
    for (const SceneObject* each : tree) {
        for (Component* component : ComponentsOf(each)) {
            if (!std::exchange(component->isDestroying, true) && component->isCreated)
                Call(component, &Component::OnDestroyed);
        }
    }

    // The hooks may have added children, which go with the rest.
    tree.clear();
    CollectTree(object, tree);
    // The tree is unlinked first, so neither the parent nor the roots lead to objects being
    // emptied.
    if (Transform* const parent = std::exchange(object->transform->parent, nullptr)) {
        std::erase(parent->children, object->transform);
        parent->NotifyChildrenChanged();
    } else {
        RemoveFirst(roots, object);
    }
    for (SceneObject* each : tree) {
        each->isDoomed = each->isDestroying = true;
        each->components.clear();
        // This gives up the object's ownership of itself, so it has to be the last use of `each`.
        each->self = nullptr;
    }
}

// An exception ends only the hook that threw it; it is logged and the caller goes on. Flags set
// beforehand stay, so an OnStart that failed is not tried again.
void World::Call(Component* component, Hook hook) {
    try {
        (component->*hook)();
    } catch (...) {
        Log::CurrentException(component->ClassName() + " on " + component->sceneObject->Path());
    }
}

// An OnStart may bring more components to life, and these are started in the same call. One that
// is not running is dropped, and RefreshActivity queues it again when it next runs.
void World::RunStarts() {
    while (!starting.empty()) {
        for (const Ref<Component>& component : std::exchange(starting, {})) {
            if (component && component->isRunning && !std::exchange(component->isStarted, true))
                Call(component, &Component::OnStart);
        }
    }
}

void World::RunTicks(std::vector<Ref<Component>>& list, Component::Tick tick, Hook hook) {
    RunStarts();
    // The count is fixed at the start and entries are reached by index, because a hook may add to
    // the list and move its storage. With three entries, a fourth added by the second waits for
    // the next tick.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        if (Component* const component = list[i]; component && component->isRunning && component->isStarted)
            Call(component, hook);
    }
    // Trimming waits until the walk is over so that indexes stay valid. Clearing the listed bit
    // lets RefreshActivity add the component again later; an empty Ref is just removed.
    std::erase_if(list, [tick](Component* component) {
        if (component && component->isRunning && !(component->unusedTicks & tick))
            return false;
        if (component)
            component->listedTicks &= ~tick;
        return true;
    });
}

void World::SetLateUpdating(Component* component, bool isLateUpdating) {
    // A left tick counts as one the component does not use, which takes it off the list when the list is trimmed.
    if (!isLateUpdating) {
        component->unusedTicks |= Component::LATE_UPDATE;
        return;
    }
    component->unusedTicks &= ~Component::LATE_UPDATE;
    // If the list has not been trimmed since the component left, its old entry is still there and
    // clearing the unused bit is enough.
    if (component->isRunning && !(component->listedTicks & Component::LATE_UPDATE)) {
        component->listedTicks |= Component::LATE_UPDATE;
        lateUpdating.emplace_back(component);
    }
}

void World::Announce(const std::function<void(Component*)>& call) {
    for (const Ref<Component>& component : FindComponents<Component>()) {
        if (component->isRunning)
            RunGuarded(component->ClassName(), [&] { call(component); });
    }
}

void World::AnnounceFocus(bool hasFocus) {
    Announce([=](Component* component) { component->OnApplicationFocus(hasFocus); });
}

void World::AnnouncePause(bool isPaused) {
    Announce([=](Component* component) { component->OnApplicationPause(isPaused); });
}

void World::AnnounceQuit() {
    Announce([](Component* component) { component->OnApplicationQuit(); });
}

} // namespace engine::detail
