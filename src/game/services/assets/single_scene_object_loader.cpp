/*
 * Shares one scene instance per asset name among several requests and destroys it when the last
 * load id is released. One map leads from the name to the shared reference, a second from each
 * load id to the same reference, and a third holds groups, which are lists of ordinary loads.
 * Small routines poll the handles and then run the callbacks. Both the polling and the lookups go
 * through the maps, so entries must be in place before a routine starts.
 */
#include "game/services/assets/single_scene_object_loader.h"

#include "engine/core/log.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG = Logger::Named("SingleSceneObjectLoader");

void TraceCount(const AssetInstanceReference& reference) {
    DebugLogHelper::Log(fmt::format("SingleSceneObjectLoader: AssetName:{} Ref Count:{}", reference.AssetName,
                                    reference.GetReferenceCount()),
                        LogLevel::Verbose, LogChannel::Development);
}

/// `subject` names the reference in the log.
Ref<SceneObject> InstanceOf(const Shared<AssetInstanceReference>& reference, const std::string& subject) {
    // Silent here, because FindOrLog has already logged the missing entry.
    if (!reference)
        return nullptr;
    if (!reference->ObjectHandle->IsDone()) {
        LOG.Error("{} loading process isn't complete", subject);
        return nullptr;
    }
    // A handle that is done but has no asset means that the load failed.
    const Ref<SceneObject> instance = reference->ObjectHandle->Asset();
    if (!instance)
        LOG.Error("{} fully loaded but asset is null", subject);
    return instance;
}

} // namespace

// Starts the id without a callback, so AddOneTimeCallback has to come after this call or its
// callback is lost.
void AssetInstanceReference::RegisterId(Guid id) {
    registeredIds.insert(id);
    callbacks.erase(id);
}

void AssetInstanceReference::UnregisterId(Guid id) {
    registeredIds.erase(id);
    callbacks.erase(id);
}

void AssetInstanceReference::InvokeCallbacks() {
    // One at a time, since a callback may release the ids of those after it.
    while (!callbacks.empty()) {
        // Copies the entry, because erasing it destroys the original. It is erased before the
        // call, so the callback cannot run twice.
        const auto [id, callback] = *callbacks.begin();
        callbacks.erase(id);
        RunGuarded(AssetName, callback);
    }
}

void AssetInstanceReference::Release() {
    // Emptying the map also ends an InvokeCallbacks loop that is in progress, when one of its
    // callbacks leads here.
    callbacks.clear();
    LoadRoutine.Stop();
    ObjectHandle->Release();
}

void SingleSceneObjectLoader::Init(Transform* parent) {
    assetManager = SharedContext::Get<AssetManager>();
    parentTransform = parent;
}

void SingleSceneObjectLoader::Dispose() {
    // Comes first, while the loader still has its manager and parent.
    ReleaseAllAssetInstances();
    assetManager = nullptr;
    parentTransform = nullptr;
}

// Joins the existing reference for the name or creates one, then hands out a new id. Two requests
// for "Lamp" give one instance, two ids and a count of 2.
Guid SingleSceneObjectLoader::LoadAssetInstance(const std::string& assetName, Callback<> callback) {
    Shared<AssetInstanceReference> reference = assetNameToAssetInstanceReferences.GetOr(assetName);
    if (!reference) {
        // A loader of the first scene may have been initialised before the asset manager was registered.
        AssetManager& assets = assetManager ? *assetManager : Require<AssetManager>();
        reference = MakeShared<AssetInstanceReference>(assetName);
        reference->ObjectHandle = assets.InstantiateAsync(assetName, parentTransform);
        // Entered before the routine starts, since its wait looks the name up and takes an unknown
        // name for a finished load.
        assetNameToAssetInstanceReferences[assetName] = reference;
        reference->LoadRoutine.Restart(LoadAssetInstanceRoutine(assetName));
    }

    const Guid id = Guid::NewGuid();
    reference->RegisterId(id);
    loadedIdToAssetInstanceReferences[id] = reference;
    TraceCount(*reference);
    // A finished handle calls back directly, because the load routine may already have run its
    // callbacks and would not come back for a stored one. The id is registered by then, so lookups
    // from the callback find the instance.
    if (reference->ObjectHandle->IsDone())
        callback();
    else
        reference->AddOneTimeCallback(id, std::move(callback));
    return id;
}

Routine SingleSceneObjectLoader::LoadAssetInstanceRoutine(std::string assetName) {
    co_await WaitUntil([&] { return IsAssetInstanceLoadDone(assetName); });
    // The local share keeps the reference alive while its callbacks run, even if one of them
    // releases the last id and so erases the map entries.
    const Shared<AssetInstanceReference> reference = assetNameToAssetInstanceReferences.at(assetName);
    reference->InvokeCallbacks();
}

// Loads each name without a callback of its own and lets one group routine wait for them all. A
// name listed twice gets two ids and counts twice, so releasing the group balances it.
Guid SingleSceneObjectLoader::LoadAssetInstanceGroup(std::vector<std::string> assetNames, Callback<> callback) {
    const Guid groupId = Guid::NewGuid();
    const auto group = MakeShared<AssetsInstanceGroupReference>();
    group->AssetNames = std::move(assetNames);
    // Stored before the group routine starts, because an unknown group counts as done.
    loadedIdToAssetInstanceGroupReferences[groupId] = group;
    for (const std::string& name : group->AssetNames)
        group->LoadedIds.push_back(LoadAssetInstance(name));
    group->LoadRoutine.Restart(LoadAssetInstanceGroupRoutine(groupId, std::move(callback)));
    return groupId;
}

Routine SingleSceneObjectLoader::LoadAssetInstanceGroupRoutine(Guid groupId, Callback<> callback) {
    co_await WaitUntil([&] { return IsAssetInstanceGroupLoadDone(groupId); });
    callback();
}

void SingleSceneObjectLoader::ReleaseAssetInstance(Guid id) {
    const Shared<AssetInstanceReference> reference = loadedIdToAssetInstanceReferences.GetOr(id);
    if (!reference) {
        LOG.Error("ReleaseAssetInstance: Asset id:{} doesn't exist", id.ToString());
        return;
    }
    reference->UnregisterId(id);
    loadedIdToAssetInstanceReferences.erase(id);
    TraceCount(*reference);
    // Other ids still hold the instance. With ids A and B, releasing A leaves a count of 1 and
    // returns here; releasing B reaches 0 and goes on to destroy it.
    if (reference->GetReferenceCount() > 0)
        return;
    // The name is forgotten before the instance goes, so the next request for it creates a new one
    // instead of joining a released reference.
    assetNameToAssetInstanceReferences.erase(reference->AssetName);
    reference->Release();
}

void SingleSceneObjectLoader::ReleaseAssetInstanceGroup(Guid groupId) {
    const Shared<AssetsInstanceGroupReference> group = loadedIdToAssetInstanceGroupReferences.GetOr(groupId);
    if (!group) {
        LOG.Error("ReleaseAssetInstanceGroup: No Guid:{} has been loaded", groupId.ToString());
        return;
    }
    // Stopped first, so that the callback of a group released during its load does not run.
    group->LoadRoutine.Stop();
    loadedIdToAssetInstanceGroupReferences.erase(groupId);
    // The local share keeps LoadedIds alive, although the group has just left its map.
    ReleaseAssetInstanceGroup(group->LoadedIds);
}

void SingleSceneObjectLoader::ReleaseAssetInstanceGroup(const std::vector<Guid>& ids) {
    // An id that was already released on its own is logged, and the loop goes on with the others.
    for (const Guid id : ids)
        ReleaseAssetInstance(id);
}

void SingleSceneObjectLoader::ReleaseAllAssetInstances() {
    // Holds the references beyond the clearing of the maps. The maps are empty before the first
    // release, so code that a release reaches finds no entry for an instance on its way out.
    const auto references = assetNameToAssetInstanceReferences.Values();
    assetNameToAssetInstanceReferences.clear();
    loadedIdToAssetInstanceReferences.clear();
    loadedIdToAssetInstanceGroupReferences.clear();
    for (const Shared<AssetInstanceReference>& reference : references)
        reference->Release();
}

Shared<AssetInstanceReference> SingleSceneObjectLoader::FindOrLog(const std::string& assetName) const {
    Shared<AssetInstanceReference> reference = assetNameToAssetInstanceReferences.GetOr(assetName);
    if (!reference)
        LOG.Error("Asset name:{} doesn't exist", assetName);
    return reference;
}

Shared<AssetInstanceReference> SingleSceneObjectLoader::FindOrLog(Guid id) const {
    Shared<AssetInstanceReference> reference = loadedIdToAssetInstanceReferences.GetOr(id);
    if (!reference)
        LOG.Error("Loaded id:{} doesn't exist", id.ToString());
    return reference;
}

Shared<AssetsInstanceGroupReference> SingleSceneObjectLoader::FindGroupOrLog(Guid groupId) const {
    Shared<AssetsInstanceGroupReference> group = loadedIdToAssetInstanceGroupReferences.GetOr(groupId);
    if (!group)
        LOG.Error("Asset group guid:{} doesn't exist", groupId.ToString());
    return group;
}

Ref<SceneObject> SingleSceneObjectLoader::TryGetInstanceByName(const std::string& assetName) const {
    return InstanceOf(FindOrLog(assetName), "Asset name:" + assetName);
}

Ref<SceneObject> SingleSceneObjectLoader::TryGetInstanceById(Guid id) const {
    return InstanceOf(FindOrLog(id), "Loaded id:" + id.ToString());
}

// Returns the handle in whatever state it is, so it can be asked for during a load, when
// TryGetInstanceByName would log an error.
Shared<AssetObjectHandle> SingleSceneObjectLoader::TryGetObjectHandleByName(const std::string& assetName) const {
    const auto reference = FindOrLog(assetName);
    return reference ? reference->ObjectHandle : nullptr;
}

Shared<AssetObjectHandle> SingleSceneObjectLoader::TryGetObjectHandleById(Guid id) const {
    const auto reference = FindOrLog(id);
    return reference ? reference->ObjectHandle : nullptr;
}

std::optional<Map<std::string, Ref<SceneObject>>>
SingleSceneObjectLoader::TryGetInstancesByGroupId(Guid groupId) const {
    const auto group = FindGroupOrLog(groupId);
    if (!group)
        return std::nullopt;

    Map<std::string, Ref<SceneObject>> instances;
    for (const std::string& name : group->AssetNames) {
        const auto reference = FindOrLog(name);
        // InstanceOf returns null both for a failed load and for one still running, so the second
        // branch tells them apart. With A loaded, B failed and C loading the result is nothing;
        // once C has loaded it is a map of A and C.
        if (const Ref<SceneObject> instance = InstanceOf(reference, "Asset name:" + name))
            instances[name] = instance;
        else if (reference && !reference->ObjectHandle->IsDone())
            return std::nullopt;
    }
    return instances;
}

int SingleSceneObjectLoader::GetReferenceCountByLoadId(Guid id) const {
    // An unknown id gives 0, the count that a live reference never shows to a caller, since its
    // last release removes it.
    const auto reference = FindOrLog(id);
    return reference ? reference->GetReferenceCount() : 0;
}

int SingleSceneObjectLoader::GetReferenceCountByAssetName(const std::string& assetName) const {
    const auto reference = FindOrLog(assetName);
    return reference ? reference->GetReferenceCount() : 0;
}

bool SingleSceneObjectLoader::IsAssetInstanceReferenceExist(const std::string& assetName) const {
    // Asks the map directly, so a miss is not logged, unlike in the lookups that use FindOrLog.
    return assetNameToAssetInstanceReferences.contains(assetName);
}

bool SingleSceneObjectLoader::IsAssetInstanceGroupExist(Guid groupId) const {
    return loadedIdToAssetInstanceGroupReferences.contains(groupId);
}

bool SingleSceneObjectLoader::IsAssetInstanceLoadDone(const std::string& assetName) const {
    const auto handle = TryGetObjectHandleByName(assetName);
    // Counting a missing entry as done lets a wait on a released name end instead of going on for
    // good.
    return !handle || handle->IsDone();
}

bool SingleSceneObjectLoader::IsAssetInstanceLoadDone(Guid id) const {
    const auto handle = TryGetObjectHandleById(id);
    return !handle || handle->IsDone();
}

bool SingleSceneObjectLoader::IsAssetInstanceGroupLoadDone(Guid groupId) const {
    const auto group = FindGroupOrLog(groupId);
    // Checks the names and not the group's own ids, so a name also held by another request is
    // judged by the shared handle. A group without names is done at once.
    return !group || std::ranges::all_of(group->AssetNames,
                                         [this](const std::string& name) { return IsAssetInstanceLoadDone(name); });
}

} // namespace pellinor
