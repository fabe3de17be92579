#pragma once

#include "game/services/assets/asset_manager.h"

namespace pellinor {

class VFXContainer;

/// Loads each effect once a battle and rents instances of it. It is in SharedContext between Init and Dispose.
class VFXPool : public Object {
public:
    void Init();
    void Dispose();

    /// The callback does not come when the effect cannot be loaded.
    Routine Rent(std::string assetName, Callback<Ref<VFXContainer>> callback);
    Shared<AssetComponentHandle<VFXContainer>> LoadVFX(const std::string& assetName);

private:
    Map<std::string, Shared<AssetComponentHandle<VFXContainer>>> cacheVFXLookup;
    Ref<AssetManager> assetManager;
};

} // namespace pellinor
