#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class AssetHandleBase;
class AssetManager;
class BaseSkillIndicator;
class GameDataManager;
struct SkillIndicatorData;

/// The stage's idle skill indicators, by indicator id.
class SkillIndicatorPool : public Component {
public:
    using OnLoaded = Callback<Ref<BaseSkillIndicator>>;

    Event<Ref<BaseSkillIndicator>> EventSkillIndicatorLoadCompleted;

    void Initialize();
    void Dispose();
    void ClearLoadedAssets();

    /// Loads one indicator for each time that an id is listed.
    Routine PreloadSkillIndicators(std::vector<std::string> indicatorIds);
    /// Hands over a hidden indicator, at once when one is idle. After a failure it logs and hands over nothing.
    Routine Rent(std::string indicatorId, OnLoaded onLoaded);
    void Return(BaseSkillIndicator* indicator);
    void TryCreateContainer(const std::string& indicatorId);
    [[nodiscard]] Shared<SkillIndicatorData> TryGetSkillIndicatorData(const std::string& indicatorId) const;
    /// The indicators of an id waiting to be rented.
    int IdleCount(std::string_view indicatorId) const { return Count(skillIndicatorPools.GetOr(indicatorId)); }

private:
    /// No handle for a record without an asset.
    Shared<AssetHandleBase> LoadSkillIndicator(const SkillIndicatorData& data, OnLoaded onLoaded);
    void OnLoadSkillIndicatorCompleted(const Ref<BaseSkillIndicator>& indicator);

    Ref<GameDataManager> gameDataManager;
    Ref<AssetManager> assetManager;
    Map<std::string, std::vector<Ref<BaseSkillIndicator>>> skillIndicatorPools;
    Map<std::string, Ref<Transform>> skillIndicatorContainerLookup;
    std::vector<Shared<AssetHandleBase>> activeAssetObjects;
    /// From `Dispose` to the next `Initialize`: the loaded indicators have been released with their handles.
    bool isDisposed = false;
};

} // namespace pellinor
