#pragma once

#include "engine/content/content.h"
#include "engine/scene/scenes.h"
#include "game/foundation/prelude.h"

#include <type_traits>

namespace pellinor {

/// What every kind of asset handle has in common. Dropping a handle releases nothing, but silences its subscribers.
class AssetHandleBase : public Object {
public:
    const std::string& AssetName() const { return assetName; }
    /// True after a success or a failure; false while loading and after `Release`.
    bool IsDone() const { return isOnLoadcompletedCalled; }
    bool IsSuccess() const { return IsDone() && operation && operation->IsSuccess(); }
    bool IsValid() const { return operation && !operation->IsReleased(); }
    bool IsOnLoadcompletedCalled() const { return isOnLoadcompletedCalled; }
    /// From 0 to 1; -1 without an operation.
    float GetPercentComplete() const { return IsValid() ? operation->Progress() : -1; }
    const Shared<ContentOperation>& Handle() const { return operation; }
    /// Ends once the load has completed or been released.
    Routine Task();

    /// Frees the asset, or destroys the instance. While loading, no subscriber is called. Safe to call again.
    virtual void Release();

protected:
    explicit AssetHandleBase(std::string address) : assetName(std::move(address)) {}

    void LoadCompleted();
    virtual void NotifySubscribers() = 0;
    virtual void ClearSubscribers() = 0;
    virtual void ReleaseFailedOperation();

    Shared<ContentOperation> operation;
    bool isOnLoadcompletedCalled = false;
    /// Its release destroys the instance rather than freeing an asset.
    bool isInstance = false;

private:
    std::string assetName;
};

/// A handle whose subscribers get a `Result`, which is empty after a failure.
template <class Result>
class ResultHandle : public AssetHandleBase {
public:
    explicit ResultHandle(std::string address) : AssetHandleBase(std::move(address)) {}

    const Result& Asset() const { return asset; }
    /// Calls back at once when the load has already completed.
    void SubscribeLoadCompletedEvent(const Callback<Result>& callback) {
        subscribers.Add(callback);
        if (isOnLoadcompletedCalled)
            callback(asset);
    }
    void UnsubscribeLoadCompletedEvent(const Callback<Result>& callback) { subscribers.Remove(callback); }

private:
    friend class AssetManager;

    void OnLoaded(const Result& result) {
        asset = result;
        LoadCompleted();
    }
    void NotifySubscribers() override { subscribers(asset); }
    void ClearSubscribers() override { subscribers.Clear(); }

    Result asset{};
    Event<Result> subscribers;
};

template <class T>
using AssetHandle = ResultHandle<Shared<T>>;
/// Holds a new instance of a template.
using AssetObjectHandle = ResultHandle<Ref<SceneObject>>;

/// Holds a template or an instance, and hands its `T` to subscribers.
template <class T, class Result>
class ComponentResultHandle : public ResultHandle<Result> {
public:
    explicit ComponentResultHandle(std::string address) : ResultHandle<Result>(std::move(address)) {
        ResultHandle<Result>::SubscribeLoadCompletedEvent(Bind(this, [this] { componentSubscribers(Component()); }));
    }

    /// Empty after a failure, and when the object has no `T`.
    Ref<T> Component() const {
        const Result& loaded = this->Asset();
        if (!loaded)
            return nullptr;
        if constexpr (std::is_same_v<Result, Shared<Template>>)
            return loaded->Root()->template GetComponent<T>();
        else
            return loaded->template GetComponent<T>();
    }
    void SubscribeLoadCompletedEvent(const Callback<Ref<T>>& callback) {
        componentSubscribers.Add(callback);
        if (this->IsDone())
            callback(Component());
    }
    void UnsubscribeLoadCompletedEvent(const Callback<Ref<T>>& callback) { componentSubscribers.Remove(callback); }

private:
    Event<Ref<T>> componentSubscribers;
};

template <class T>
using AssetComponentHandle = ComponentResultHandle<T, Shared<Template>>;
template <class T>
using AssetObjectComponentHandle = ComponentResultHandle<T, Ref<SceneObject>>;

/// Holds a loaded scene. Subscribers get whether it loaded.
class AssetSceneHandle : public ResultHandle<bool> {
public:
    AssetSceneHandle(std::string sceneName, SceneLoadMode mode)
        : ResultHandle(std::move(sceneName)), loadSceneMode(mode) {}

    /// Refuses: a scene takes time to unload.
    void Release() override;
    /// Unloads an additive scene. `co_await` the result, which is no wait when there is nothing to unload.
    RoutineHandle ReleaseAsync();

private:
    void ReleaseFailedOperation() override {}

    SceneLoadMode loadSceneMode;
};

/// Loads content by address. It counts nothing: every call gives a new handle, which its caller keeps and releases.
/// Screens usually hold a `LoadHandle` instead.
class AssetManager : public Object {
public:
    template <class T>
    [[nodiscard]] Shared<AssetHandle<T>>
    LoadAssetAsync(const std::string& address, const std::type_identity_t<Callback<Shared<T>>>& callback = {}) {
        auto handle = StartLoad<T, AssetHandle<T>>(address);
        handle->SubscribeLoadCompletedEvent(callback);
        return handle;
    }
    /// The component of the template itself; nothing is instantiated.
    template <class T>
    [[nodiscard]] Shared<AssetComponentHandle<T>>
    LoadComponentAsync(const std::string& address, const std::type_identity_t<Callback<Ref<T>>>& callback = {}) {
        auto handle = StartLoad<Template, AssetComponentHandle<T>>(address);
        handle->SubscribeLoadCompletedEvent(callback);
        return handle;
    }
    [[nodiscard]] Shared<AssetObjectHandle> InstantiateAsync(const std::string& address, Transform* parent,
                                                             const Callback<Ref<SceneObject>>& callback = {});
    template <class T>
    [[nodiscard]] Shared<AssetObjectComponentHandle<T>>
    InstantiateAsync(const std::string& address, Transform* parent,
                     const std::type_identity_t<Callback<Ref<T>>>& callback = {}) {
        auto handle = MakeShared<AssetObjectComponentHandle<T>>(address);
        StartInstantiation(*handle, parent);
        handle->SubscribeLoadCompletedEvent(callback);
        return handle;
    }
    [[nodiscard]] Shared<AssetSceneHandle> LoadSceneAsync(const std::string& sceneName, SceneLoadMode mode,
                                                          const Callback<bool>& callback = {});
    RoutineHandle UnloadSceneAsync(AssetSceneHandle& scene);

    void Release(ContentOperation& operation) { operation.Release(); }
    void ReleaseInstance(ContentOperation& instantiation) { instantiation.Release(); }

private:
    template <class T, class Handle>
    static Shared<Handle> StartLoad(const std::string& address) {
        auto handle = MakeShared<Handle>(address);
        AssetHandle<T>& base = *handle;
        base.operation = Content::Load<T>(address, Bind(&base, &AssetHandle<T>::OnLoaded));
        return handle;
    }
    static void StartInstantiation(AssetObjectHandle& handle, Transform* parent);
};

} // namespace pellinor
