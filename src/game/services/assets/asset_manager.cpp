/*
 * Drives asset, instance and scene handles from the start of a load to their release. AssetManager
 * starts an operation and ties its completion to the handle, whose LoadCompleted then notifies the
 * subscribers. Releasing a handle takes its operation away, which makes it invalid at once. Scenes
 * take a separate asynchronous path, because their load may be released only after the unload has
 * finished.
 */
#include "game/services/assets/asset_manager.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/waits.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger().On(LogChannel::StagingAndDevelopment);

// Both parameters are taken by value, so the coroutine keeps them alive across its wait even if
// the scene handle is gone.
Routine UnloadScene(std::string name, Shared<ContentOperation> load) {
    const Shared<SceneOperation> unload = Scenes::Unload(std::move(name));
    co_await WaitUntil([&] { return unload->IsDone; });
    load->Release();
}

} // namespace

Routine AssetHandleBase::Task() {
    // Also ends when the handle itself is gone or has been released, where waiting for IsDone
    // alone would never finish.
    return TaskUtility::WaitUntil([self = Ref(this)] { return !self || self->IsDone() || !self->IsValid(); });
}

void AssetHandleBase::LoadCompleted() {
    // A completion that arrives after Release finds no operation and is ignored.
    if (!operation)
        return;
    if (isOnLoadcompletedCalled) {
        LOG.Error("LoadCompleted is already called and should not be called again.");
        return;
    }
    // Set before the subscribers run, so that they see IsDone as true, and one who subscribes
    // during the notification is called back at once.
    isOnLoadcompletedCalled = true;
    const bool hasFailed = !operation->IsSuccess();
    if (hasFailed)
        LOG.Error("Failed to load asset {}, Status Failed", assetName);
    // Subscribers run before a failed operation is released, so they can still inspect it through
    // Handle.
    NotifySubscribers();
    if (hasFailed)
        ReleaseFailedOperation();
}

void AssetHandleBase::ReleaseFailedOperation() {
    // A subscriber may have released the handle already, which leaves nothing to release here.
    if (const Shared<ContentOperation> failed = std::exchange(operation, nullptr))
        failed->Release();
}

void AssetHandleBase::Release() {
    const Ref<AssetManager> assetManager = SharedContext::Get<AssetManager>();
    // Without an AssetManager the handle keeps its operation and stays valid.
    if (!IsValid() || !assetManager)
        return;
    const Shared<ContentOperation> released = std::exchange(operation, nullptr);
    if (isInstance)
        assetManager->ReleaseInstance(*released);
    else
        assetManager->Release(*released);
    ClearSubscribers();
    isOnLoadcompletedCalled = false;
}

void AssetSceneHandle::Release() {
    LOG.Error("AssetSceneHandle: do not call Release because the scene unloading is async operation, please try "
              "ReleaseAsync instead.");
}

RoutineHandle AssetSceneHandle::ReleaseAsync() {
    if (loadSceneMode == SceneLoadMode::Single) {
        LOG.Error("AssetSceneHandle: do not call ReleaseAsync because the scene with load mode {} will be released "
                  "automatically when going to the new scene.",
                  EnumName(loadSceneMode));
        return {};
    }
    // An empty RoutineHandle means that there was nothing to unload.
    return IsValid() ? Require<AssetManager>().UnloadSceneAsync(*this) : RoutineHandle();
}

Shared<AssetObjectHandle> AssetManager::InstantiateAsync(const std::string& address, Transform* parent,
                                                         const Callback<Ref<SceneObject>>& callback) {
    auto handle = MakeShared<AssetObjectHandle>(address);
    StartInstantiation(*handle, parent);
    handle->SubscribeLoadCompletedEvent(callback);
    return handle;
}

void AssetManager::StartInstantiation(AssetObjectHandle& handle, Transform* parent) {
    // Makes Release later destroy the instance through ReleaseInstance.
    handle.isInstance = true;
    handle.operation = Content::Instantiate(handle.AssetName(), parent, Bind(&handle, &AssetObjectHandle::OnLoaded));
}

Shared<AssetSceneHandle> AssetManager::LoadSceneAsync(const std::string& sceneName, SceneLoadMode mode,
                                                      const Callback<bool>& callback) {
    auto handle = MakeShared<AssetSceneHandle>(sceneName, mode);
    // AssetManager is a friend of ResultHandle, not of AssetSceneHandle, so the private members
    // are reached through the base.
    ResultHandle<bool>& base = *handle;
    const auto load = Operation<bool>::Start(Bind(&base, &ResultHandle<bool>::OnLoaded));
    // Stored before the scene load starts, so LoadCompleted finds an operation however soon the
    // load ends.
    base.operation = load;
    // The lambda shares ownership of the operation, so it can still be completed after the handle
    // is dropped.
    Scenes::Load(sceneName, mode, Unguarded([load](bool isLoaded) {
                     if (isLoaded)
                         load->Succeed(true);
                     else
                         load->Fail("The scene could not be loaded");
                 }));
    handle->SubscribeLoadCompletedEvent(callback);
    return handle;
}

RoutineHandle AssetManager::UnloadSceneAsync(AssetSceneHandle& scene) {
    ResultHandle<bool>& handle = scene;
    handle.ClearSubscribers();
    handle.isOnLoadcompletedCalled = false;
    // Taking the operation out makes the handle invalid before the unload ends, so a second
    // ReleaseAsync does not unload the scene twice.
    return StartRoutine(UnloadScene(scene.AssetName(), std::exchange(handle.operation, nullptr)));
}

} // namespace pellinor
