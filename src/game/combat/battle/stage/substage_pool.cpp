/*
 * Loads sub-stage instances by asset path and keeps the idle ones in one list per path.
 * LoadSubstage starts a load whose callback puts the inactive instance on its list; Preload fills
 * the lists ahead of time, and the rent methods take from the back. Return finds the list again
 * through the asset path stored on the instance, then cleans the instance up and puts it back.
 * loadedHandles holds the handle of each load started, rented instances included, until
 * ClearLoadedAssets releases them all.
 */
#include "game/combat/battle/stage/substage_pool.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(SubstagePool);

namespace {

constexpr Logger LOG("{0}| ", "SubstagePool");

} // namespace

Shared<SubstageHandle> SubstageFactory::CreateSubstage(const std::string& assetName, Transform* parent,
                                                       Callback<Ref<SubstageContainer>> onCreated) {
    const Ref<AssetManager> assets = SharedContext::Get<AssetManager>();
    if (!assets)
        return nullptr;
    // The caller's callback names the instance after its asset.
    return assets->InstantiateAsync<SubstageContainer>(assetName, parent, onCreated);
}

// Releases by handle, so instances that are rented out at that moment are covered as well as idle
// ones. The container objects in substageContainerLookup stay and serve later loads.
void SubstagePool::ClearLoadedAssets() {
    for (const Shared<SubstageHandle>& handle : loadedHandles) {
        if (handle)
            SubstageFactory::Release(*handle);
    }
    loadedHandles.clear();
    substagePools.clear();
}

// Creates the parent object for a path on first use, named after the path and placed under the
// pool, and hands out the same one afterwards.
Ref<SceneObject> SubstagePool::TryGetContainer(const std::string& path) {
    if (const Ref<SceneObject>* container = substageContainerLookup.TryGet(path))
        return *container;
    Ref<SceneObject> container = SceneObject::Create(path, GetTransform());
    substageContainerLookup[path] = container;
    return container;
}

Shared<SubstageHandle> SubstagePool::LoadSubstage(const std::string& path, Callback<Ref<SubstageContainer>> onLoaded) {
    const Ref<SceneObject> container = TryGetContainer(path);
    if (!container) {
        LOG.Error("LoadSubstage: Fail to get container.");
        return nullptr;
    }
    // Creates the empty list before the load ends. Return relies on a list being there to tell
    // that a path belongs to this pool.
    substagePools[path];
    Shared<SubstageHandle> handle = SubstageFactory::CreateSubstage(
        path, container->GetTransform(), Bind(this, [this, path, onLoaded](Ref<SubstageContainer> substage) {
            if (!substage)
                return;
            substage->GetSceneObject()->SetName(path);
            // Stored before the instance becomes idle, because Return looks up its list by this
            // path.
            substage->SetAssetPath(path);
            substage->GetSceneObject()->SetActive(false);
            substagePools[path].push_back(substage);
            if (onLoaded)
                onLoaded(substage);
        }));
    if (handle)
        loadedHandles.push_back(handle);
    return handle;
}

// The map is taken by value, since the routine is suspended between frames and a reference to the
// caller's map could dangle by then.
Routine SubstagePool::PreloadSubstages(Map<std::string, int> substagesToPreload) {
    for (const auto& [path, count] : substagesToPreload) {
        if (path.empty()) {
            LOG.Error("Substage path is null or empty value");
            continue;
        }
        // Starts only what is lacking: with 3 wanted and 1 idle, two loads begin. They all start
        // before the first wait, so they can run side by side.
        for (int idle = IdleCount(path); idle < count; ++idle) {
            if (!LoadSubstage(path)) {
                LOG.Error("PreloadSubstages: Fail to rent substage with path <{}>.", path);
                EventSubstageLoadFailed();
                co_return;
            }
        }
    }
    // Walks a copy, because a Rent during one of the waits may add to loadedHandles and invalidate
    // the iteration. Handles from earlier loads are looked at too, and finished ones pass without
    // delay.
    for (const Shared<SubstageHandle>& handle : std::vector<Shared<SubstageHandle>>(loadedHandles)) {
        co_await WaitUntil([handle] { return handle->IsDone(); });
        if (!handle->IsSuccess()) {
            LOG.Error("PreloadSubstages: Load process of substage <{}> done but failed.", handle->AssetName());
            EventSubstageLoadFailed();
            co_return;
        }
    }
}

Routine SubstagePool::Rent(std::string path, Callback<Ref<SubstageContainer>> onRented) {
    // Load one whenever none is idle: every instance may be out, or a load may still be under way.
    if (IdleCount(path) == 0) {
        const Shared<SubstageHandle> handle = LoadSubstage(path);
        if (!handle) {
            LOG.Error("Rent: Fail to rent substage with path <{}>.", path);
            // A failed rent is reported through this event; onRented is not called.
            EventSubstageLoadFailed();
            co_return;
        }
        co_await WaitUntil([handle] { return handle->IsDone(); });
        // The idle count is checked again after the wait, because another renter may have taken
        // the new instance in the meantime.
        if (!handle->IsSuccess() || IdleCount(path) == 0) {
            LOG.Error("Rent: Load process of substage with path <{}> done but failed.", path);
            EventSubstageLoadFailed();
            co_return;
        }
    }
    // Nothing suspends between the last count and the removal, so the list still holds an instance
    // here.
    std::vector<Ref<SubstageContainer>>& idle = substagePools[path];
    const Ref<SubstageContainer> substage = idle.back();
    idle.pop_back();
    substage->OnRent();
    if (onRented)
        onRented(substage);
}

Ref<SubstageContainer> SubstagePool::TryRentAvailableSubstage(const std::string& path) {
    // Looks the path up without adding it, so asking for an unknown path leaves no empty list
    // behind.
    std::vector<Ref<SubstageContainer>>* idle = substagePools.TryGet(path);
    if (!idle || idle->empty())
        return nullptr;
    const Ref<SubstageContainer> substage = idle->back();
    idle->pop_back();
    substage->GetSceneObject()->SetActive(true);
    return substage;
}

void SubstagePool::Return(SubstageContainer* substage) {
    if (!substage || substage->AssetPath().empty()) {
        LOG.Error("Invalid Substage instance");
        return;
    }
    std::vector<Ref<SubstageContainer>>* idle = substagePools.TryGet(substage->AssetPath());
    if (!idle) {
        LOG.Error("Cannot return invalid Substage instance to this pool");
        return;
    }
    if (const Ref<SceneObject> container = TryGetContainer(substage->AssetPath()))
        substage->GetTransform()->SetParent(container->GetTransform(), true);
    substage->Dispose();
    // OnReturn switches the object off, so a returned instance waits inactive, just like a freshly
    // loaded one.
    substage->OnReturn();
    idle->push_back(substage);
}

} // namespace pellinor
