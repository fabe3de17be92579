/*
 * Hands out effect instances by asset name. The first Rent of a name stores its load handle, and
 * later ones, even while it is still loading, wait on that same handle.
 */
#include "game/combat/presentation/effects/vfx_pool.h"

#include "game/combat/presentation/effects/vfx_container.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void VFXPool::Init() {
    SharedContext::Add(this);
    assetManager = SharedContext::Get<AssetManager>();
}

void VFXPool::Dispose() {
    // The map is emptied before the handles are released, so it never holds a released one.
    for (const auto& handle : std::exchange(cacheVFXLookup, {}).Values())
        handle->Release();
    SharedContext::Remove(this);
}

Routine VFXPool::Rent(std::string assetName, Callback<Ref<VFXContainer>> callback) {
    if (!cacheVFXLookup.contains(assetName))
        cacheVFXLookup.TryAdd(assetName, LoadVFX(assetName));
    // A copy, so the handle outlives the wait even if Dispose empties the map.
    const auto handle = cacheVFXLookup.at(assetName);
    co_await WaitUntil([&] { return handle->IsDone() || !handle->IsValid(); });
    if (const Ref<VFXContainer> effectTemplate = handle->Component(); effectTemplate && callback)
        callback(effectTemplate->Rent());
}

Shared<AssetComponentHandle<VFXContainer>> VFXPool::LoadVFX(const std::string& assetName) {
    return assetManager->LoadComponentAsync<VFXContainer>(assetName);
}

} // namespace pellinor
