#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::detail {

/// Keeps the live objects and runs their components' hooks.
class World {
public:
    static World& Get();

    /// An object on which no hook runs until it is woken.
    /// `components` is the room made for the object's components, its transform's included.
    static SceneObject* CreateDormant(std::string name, Transform* parent, ComponentFactory makeTransform,
                                      size_t components = 1);
    static Component* Attach(SceneObject* object, Owned<Component> component, ComponentFactory factory);
    /// A dormant copy of the tree, and in it the counterpart of `original`.
    static SceneElement* Copy(const SceneElement* original);
    /// Makes dormant trees live. All of them are active before the first hook runs.
    void Wake(const std::vector<SceneObject*>& trees, const std::string& scene);

    /// Brings the object and its descendants in line with their active flags.
    void RefreshActivity(SceneObject* object);
    void RefreshActivity(Component* component);
    void OnReparented(SceneObject* object, SceneObject* formerRoot);
    static void SetScene(SceneObject* root, std::string scene) { root->scene = std::move(scene); }
    static const std::string& SceneOf(const SceneObject* root) { return root->scene; }

    void DestroyLater(SceneElement* element);
    void DestroyNow(SceneElement* element);
    void DestroyDoomed();

    void RunStarts();
    void RunFixedUpdates() { RunTicks(fixedUpdating, Component::FIXED_UPDATE, &Component::OnFixedUpdate); }
    void RunUpdates() { RunTicks(updating, Component::UPDATE, &Component::OnUpdate); }
    void RunLateUpdates() { RunTicks(lateUpdating, Component::LATE_UPDATE, &Component::OnLateUpdate); }
    /// A component whose late update has nothing to do leaves the list until it has again; it keeps its place if it
    /// comes back before the list is next trimmed, and joins its end otherwise.
    void SetLateUpdating(Component* component, bool isLateUpdating);
    void AnnounceFocus(bool hasFocus);
    void AnnouncePause(bool isPaused);
    void AnnounceQuit();

    std::vector<Ref<SceneObject>> roots;
    std::vector<std::string> loadedScenes;
    std::string activeScene = "Default";

private:
    using Hook = void (Component::*)();

    static void Call(Component* component, Hook hook);
    static SceneObject* CopyTree(const SceneObject* original, Transform* parent,
                                 std::vector<std::pair<const SceneElement*, SceneElement*>>& copies);
    static void SpreadActivity(SceneObject* object, std::vector<SceneObject*>& changed);
    static void CollectTree(SceneObject* object, std::vector<SceneObject*>& tree);
    void RunActivityHooks(const std::vector<SceneObject*>& changed);
    void DestroyObject(SceneObject* object);
    void DestroyComponent(Component* component);
    void RunTicks(std::vector<Ref<Component>>& list, Component::Tick tick, Hook hook);
    void Announce(const std::function<void(Component*)>& call);

    std::vector<Ref<Component>> starting;
    std::vector<Ref<Component>> fixedUpdating;
    std::vector<Ref<Component>> updating;
    std::vector<Ref<Component>> lateUpdating;
    std::vector<Ref<SceneElement>> doomed;
};

} // namespace engine::detail
