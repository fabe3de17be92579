#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"

#include <functional>

namespace pellinor {

class SingleSceneObjectLoader;

/// How one thing is loaded, found and released. Its functions may outlive their loader, so they capture `Ref`s.
struct LoadSource {
    /// The counted instance that `loader` keeps of the address.
    static LoadSource Instance(SingleSceneObjectLoader& loader, std::string address);
    /// An instance of one's own.
    static LoadSource Instance(std::string address, Transform* parent);
    /// Preloaded atlases. It fails when any of them does.
    static LoadSource Atlases(std::vector<std::string> atlasNames);
    /// Game-data sounds.
    static LoadSource Sounds(Set<std::string> soundIds);

    /// For the log.
    std::string name;
    /// Answers the load id, or an empty one when it refuses. It may call back before it returns.
    std::function<Guid(Callback<> onDone)> load;
    std::function<void(Guid loadId)> release;
    /// For a source of scene objects: the object once the load is done, empty after a failure.
    std::function<Ref<SceneObject>()> findInstance = {};
    /// For any other source that can fail.
    std::function<bool()> isSuccess = {};
};

/// Holds one loaded page, popup, instance, atlas group or sound set until it is released, loaded again or dropped.
/// Exactly one of the two callbacks comes, unless it is released first; either may come inside `Load`, and may release
/// or reload the handle. A failure is logged and released before it is reported.
///
///     atlases.Load(LoadSource::Atlases({"ItemsIcon_Atlas"}), Bind(this, &Shop::Show), Bind(this, &Shop::Leave));
///     atlases.Release();
class LoadHandle {
public:
    LoadHandle() = default;
    LoadHandle(LoadHandle&&) noexcept = default;
    LoadHandle& operator=(LoadHandle&& other) noexcept;
    ~LoadHandle() { Release(); }

    void Load(LoadSource source, Callback<> onLoaded = {}, Callback<> onFailed = {});
    /// Does nothing when nothing is held.
    void Release();

    bool IsLoading() const;
    bool IsLoaded() const;
    /// Whether the latest load failed. Waiting until `!IsLoading()` ends either way.
    bool HasFailed() const;
    /// Loading or loaded.
    bool IsHeld() const { return IsLoading() || IsLoaded(); }
    /// Empty unless a scene object is loaded.
    Ref<SceneObject> Instance() const;

private:
    struct Request;

    Shared<Request> request;
};

/// A `LoadHandle` of a scene object, used as a pointer to the `T` on its root. A root without one is a failure.
///
///     InstanceHandle<UIBanner> banner;
///     banner.Load(LoadSource::Instance("Banner", anchor), Bind(this, [this] { banner->Show(); }), Bind(this,
///     &Shop::Leave));
template <class T>
class InstanceHandle : public LoadHandle {
public:
    void Load(LoadSource source, Callback<> onLoaded = {}, Callback<> onFailed = {}) {
        source.findInstance = [find = std::move(source.findInstance)]() -> Ref<SceneObject> {
            const Ref<SceneObject> instance = find();
            return instance && instance->GetComponent<T>() ? instance : nullptr;
        };
        LoadHandle::Load(std::move(source), std::move(onLoaded), std::move(onFailed));
    }

    Ref<T> Get() const {
        const Ref<SceneObject> instance = Instance();
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    T* operator->() const { return &*Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
};

} // namespace pellinor
