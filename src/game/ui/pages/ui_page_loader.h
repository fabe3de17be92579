#pragma once

#include "engine/core/guid.h"
#include "game/ui/pages/ui_page_enum.h"

namespace pellinor {

class BaseUIPage;
class SingleSceneObjectLoader;

/// Brings pages onto the screen: one instance for each, kept for as long as any load id is held. Features reach it
/// through a PageHandle.
class UIPageLoader : public Object {
public:
    UIPageLoader();
    ~UIPageLoader() override;

    void Init();
    void Dispose();
    UIConfigurationEnum CurrentUIConfiguration() const { return currentUIConfiguration; }
    void SetUIConfiguration(UIConfigurationEnum config) { currentUIConfiguration = config; }

    /// Calls back with the page, or with none; before returning when the page is there already. A request that is
    /// refused answers the empty id and never calls back.
    Guid LoadUIPage(UIPageEnum page, Callback<Ref<BaseUIPage>> callback = {},
                    std::optional<UIConfigurationEnum> overriddenConfigurationEnum = std::nullopt);
    /// Also drops the id's callback.
    void UnloadUIPage(Guid id);
    bool IsLoadDone(Guid id) const;
    bool IsHeld(Guid id) const { return loadedHistory.contains(id); }
    int LoadCount() const { return Count(loadedHistory); }

    /// Both log a miss.
    [[nodiscard]] Ref<BaseUIPage> TryGetUIPage(UIPageEnum pageEnum) const;
    bool HasUIPage(UIPageEnum page) const { return TryGetUIPage(page) != nullptr; }

private:
    struct PageInfo {
        std::string AssetName;
        bool HasAlreadySetParent = false;
    };

    bool CheckInitialized() const;
    Ref<BaseUIPage> FindPage(const std::string& assetName) const;
    Ref<BaseUIPage> PlaceLoadedPage(UIPageEnum page, const std::string& assetName);

    Map<UIPageEnum, PageInfo> uiPageInfoLookup;
    Owned<SingleSceneObjectLoader> loader;
    Map<Guid, UIPageEnum> loadedHistory;
    UIConfigurationEnum currentUIConfiguration = UIConfigurationEnum::Mobile16By9;
};

} // namespace pellinor
