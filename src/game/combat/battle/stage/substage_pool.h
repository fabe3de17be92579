#pragma once

#include "game/combat/battle/stage/substage_container.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

using SubstageHandle = AssetObjectComponentHandle<SubstageContainer>;

/// Instantiates the template of a sub-stage.
class SubstageFactory {
public:
    /// Renames the instance after its asset, and hands its container to the callback.
    [[nodiscard]] static Shared<SubstageHandle> CreateSubstage(const std::string& assetName, Transform* parent,
                                                               Callback<Ref<SubstageContainer>> onCreated);
    static void Release(SubstageHandle& handle) { handle.Release(); }
};

/// Keeps the idle instances of each sub-stage, so that a stage is laid out of loaded pieces alone.
class SubstagePool : public Component {
public:
    Event<> EventSubstageLoadFailed;

    void Initialize() {}
    void Dispose() { ClearLoadedAssets(); }
    void ClearLoadedAssets();

    /// Loads until each path has that many idle instances.
    Routine PreloadSubstages(Map<std::string, int> substagesToPreload);
    /// Loads one when none is idle. The callback comes once, with the instance rented.
    Routine Rent(std::string path, Callback<Ref<SubstageContainer>> onRented);
    /// Empty when none is idle; it does not rent the stage holder anew.
    [[nodiscard]] Ref<SubstageContainer> TryRentAvailableSubstage(const std::string& path);
    void Return(SubstageContainer* substage);
    int IdleCount(const std::string& path) const { return Count(substagePools.GetOr(path)); }

private:
    /// Empty when it cannot start.
    Shared<SubstageHandle> LoadSubstage(const std::string& path, Callback<Ref<SubstageContainer>> onLoaded = {});
    Ref<SceneObject> TryGetContainer(const std::string& path);

    /// The last returned is at the back.
    Map<std::string, std::vector<Ref<SubstageContainer>>> substagePools;
    Map<std::string, Ref<SceneObject>> substageContainerLookup;
    std::vector<Shared<SubstageHandle>> loadedHandles;
};

} // namespace pellinor
