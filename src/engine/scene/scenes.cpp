/*
 * Turns scene templates into live root objects and tears them down again. A request is posted to
 * the main loop, and its outcome reaches the caller through a shared operation and a callback. The
 * work changes the scene names, active scene and roots held by the one World, and then raises the
 * matching event.
 */
#include "engine/scene/scenes.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/scene/asset.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/private/world.h"
#include "engine/scene/xml.h"

namespace engine {
namespace {

using detail::World;

struct SceneEvents {
    Event<std::string, SceneLoadMode> loaded;
    Event<std::string> unloaded;
};

void DestroyRoots(const std::string& name) {
    for (const Ref<SceneObject>& root : Scenes::Roots(name))
        DestroyImmediate(root);
}

bool UnloadNow(const std::string& name) {
    World& world = World::Get();
    if (!RemoveFirst(world.loadedScenes, name))
        return false;
    // The oldest scene left takes over. When none is left the old name stays, so LoadNow can still
    // find roots that joined it later.
    if (world.activeScene == name && !world.loadedScenes.empty())
        world.activeScene = world.loadedScenes.front();
    DestroyRoots(name);
    Scenes::EventUnloaded()(name);
    return true;
}

bool LoadNow(const std::string& name, SceneLoadMode mode) {
    Shared<Template> scene;
    try {
        // Loaded before anything is torn down, so a failure returns with the old scenes intact.
        scene = AssetLibrary::Load<Template>(name);
    } catch (const AssetError& error) {
        Log::Error("The scene {} cannot be loaded: {}", name, error.what());
        return false;
    }

    World& world = World::Get();
    if (mode == SceneLoadMode::Single) {
        // Loaded answers a copy, which matters because UnloadNow shrinks the list itself.
        for (const std::string& loaded : Scenes::Loaded())
            UnloadNow(loaded);
        // Clears roots that joined the active scene after its own were destroyed, such as ones
        // made by an unload handler.
        DestroyRoots(world.activeScene);
        world.activeScene = name;
    }
    world.loadedScenes.push_back(name);

    SceneElement* const holder = World::Copy(scene->Root());
    // Gathered first, since SetParent takes each child out of the list being read.
    const std::vector<SceneObject*> roots =
        Select(holder->GetTransform()->Children(), [](Transform* child) { return child->GetSceneObject(); });
    for (const SceneObject* root : roots)
        root->GetTransform()->SetParent(nullptr, false);
    // Waits until the children have left, as it would take them along.
    DestroyImmediate(holder);
    world.Wake(roots, name);
    Scenes::EventLoaded()(name, mode);
    return true;
}

Shared<SceneOperation> RunNextFrame(std::function<bool()> work, Callback<bool> onDone) {
    const auto operation = MakeShared<SceneOperation>();
    MainLoop::Post(Unguarded([=] {
        // Succeeded is assigned only if the work returns, and before IsDone, so whoever sees
        // IsDone can read the result.
        RunGuarded("A scene change", [&] { operation->Succeeded = work(); });
        operation->IsDone = true;
        onDone(operation->Succeeded);
    }));
    return operation;
}

} // namespace

Shared<SceneOperation> Scenes::Load(std::string name, SceneLoadMode mode, Callback<bool> onDone) {
    return RunNextFrame([=] { return LoadNow(name, mode); }, onDone);
}

Shared<SceneOperation> Scenes::Unload(std::string name, Callback<bool> onDone) {
    return RunNextFrame([=] { return UnloadNow(name); }, onDone);
}

bool Scenes::IsLoaded(std::string_view name) {
    return Contains(World::Get().loadedScenes, name);
}

std::vector<std::string> Scenes::Loaded() {
    return World::Get().loadedScenes;
}

std::string Scenes::Active() {
    return World::Get().activeScene;
}

std::vector<Ref<SceneObject>> Scenes::Roots(std::string_view name) {
    return Filter(World::Get().roots, [&](const SceneObject* root) { return World::SceneOf(root) == name; });
}

Event<std::string, SceneLoadMode>& Scenes::EventLoaded() {
    return Service<SceneEvents>().loaded;
}

Event<std::string>& Scenes::EventUnloaded() {
    return Service<SceneEvents>().unloaded;
}

} // namespace engine
