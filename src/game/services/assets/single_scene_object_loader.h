#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class AssetManager;
template <class Result>
class ResultHandle;
using AssetObjectHandle = ResultHandle<Ref<SceneObject>>;

/// The one instance of an asset, and the load ids that hold it.
class AssetInstanceReference {
public:
    explicit AssetInstanceReference(std::string assetName) : AssetName(std::move(assetName)) {}

    void RegisterId(Guid id);
    /// Also drops the id's callback.
    void UnregisterId(Guid id);
    int GetReferenceCount() const { return Count(registeredIds); }
    void AddOneTimeCallback(Guid id, Callback<> callback) { callbacks[id] = std::move(callback); }
    void InvokeCallbacks();
    /// Destroys the instance. No stored callback runs afterwards.
    void Release();

    std::string AssetName;
    Shared<AssetObjectHandle> ObjectHandle;
    RoutineSlot LoadRoutine;

private:
    Set<Guid> registeredIds;
    Map<Guid, Callback<>> callbacks;
};

/// Several names loaded under one group id.
struct AssetsInstanceGroupReference {
    RoutineSlot LoadRoutine;
    std::vector<std::string> AssetNames;
    std::vector<Guid> LoadedIds;
};

/// Keeps one instance per asset name, gives every request a load id, and destroys the instance with the last id. A
/// failed load counts as done, with no instance.
class SingleSceneObjectLoader : public Object {
public:
    void Init(Transform* parent);
    void SetParentTransform(Transform* parent) { parentTransform = parent; }
    void Dispose();

    /// For an instance that is already there, it calls back before it returns.
    Guid LoadAssetInstance(const std::string& assetName, Callback<> callback = {});
    Guid LoadAssetInstanceGroup(std::vector<std::string> assetNames, Callback<> callback = {});
    void ReleaseAssetInstance(Guid id);
    void ReleaseAssetInstanceGroup(Guid groupId);
    void ReleaseAssetInstanceGroup(const std::vector<Guid>& ids);
    void ReleaseAllAssetInstances();

    // These lookups log why they find nothing.
    [[nodiscard]] Ref<SceneObject> TryGetInstanceByName(const std::string& assetName) const;
    [[nodiscard]] Ref<SceneObject> TryGetInstanceById(Guid id) const;
    template <class T>
    [[nodiscard]] Ref<T> TryGetComponentByName(const std::string& assetName) const {
        const Ref<SceneObject> instance = TryGetInstanceByName(assetName);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    [[nodiscard]] Shared<AssetObjectHandle> TryGetObjectHandleByName(const std::string& assetName) const;
    [[nodiscard]] Shared<AssetObjectHandle> TryGetObjectHandleById(Guid id) const;
    /// Nothing for an unknown group, or while one of its names is loading. Failed names are left out.
    [[nodiscard]] std::optional<Map<std::string, Ref<SceneObject>>> TryGetInstancesByGroupId(Guid groupId) const;
    int GetReferenceCountByLoadId(Guid id) const;
    int GetReferenceCountByAssetName(const std::string& assetName) const;

    bool HasAssetReferences() const { return !assetNameToAssetInstanceReferences.empty(); }
    bool IsAssetInstanceReferenceExist(const std::string& assetName) const;
    bool IsAssetInstanceReferenceExist(Guid id) const { return loadedIdToAssetInstanceReferences.contains(id); }
    bool IsAssetInstanceGroupExist(Guid groupId) const;
    /// What is unknown is logged, and counts as done.
    bool IsAssetInstanceLoadDone(const std::string& assetName) const;
    bool IsAssetInstanceLoadDone(Guid id) const;
    bool IsAssetInstanceGroupLoadDone(Guid groupId) const;

private:
    Routine LoadAssetInstanceRoutine(std::string assetName);
    Routine LoadAssetInstanceGroupRoutine(Guid groupId, Callback<> callback);
    Shared<AssetInstanceReference> FindOrLog(const std::string& assetName) const;
    Shared<AssetInstanceReference> FindOrLog(Guid id) const;
    Shared<AssetsInstanceGroupReference> FindGroupOrLog(Guid groupId) const;

    Map<std::string, Shared<AssetInstanceReference>> assetNameToAssetInstanceReferences;
    Map<Guid, Shared<AssetInstanceReference>> loadedIdToAssetInstanceReferences;
    Map<Guid, Shared<AssetsInstanceGroupReference>> loadedIdToAssetInstanceGroupReferences;
    Ref<Transform> parentTransform;
    Ref<AssetManager> assetManager;
};

} // namespace pellinor
