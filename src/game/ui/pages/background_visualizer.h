#pragma once

#include "game/services/assets/single_scene_object_loader.h"
#include "game/ui/pages/base_ui_page.h"

namespace pellinor {

/// Full-screen backgrounds that replace one another. Each stays loaded, shown or hidden, until `Dispose`.
class BackgroundVisualizerCore : public Object {
public:
    /// Both carry an asset name; the second an empty one when that background was not on screen.
    Event<std::string> EventShowBackground;
    Event<std::string> EventHideBackground;

    virtual void Init();
    virtual void Dispose();

    /// Calls back when the load has ended, whether or not the background is then shown.
    void ShowBackground(const std::string& assetName, Callback<> callback = {});
    void HideBackground(std::string assetName);
    void HideCurrentBackground() { HideBackground(currentBackground); }
    const std::string& CurrentBackground() const { return currentBackground; }
    const std::string& PrevBackground() const { return prevBackground; }

protected:
    virtual Ref<BaseUIBackground> FindBackground(const std::string& assetName) const = 0;

    Owned<SingleSceneObjectLoader> loader;

private:
    void OnBackgroundAssetLoaded(const std::string& assetName, const Callback<>& callback);
    void UnloadBackground(const std::string& assetName);

    Map<Guid, std::string> backgroundLookupByLoadedId;
    std::string currentBackground;
    std::string prevBackground;
};

template <class T>
class BaseUIBackgroundVisualizer : public BackgroundVisualizerCore {
protected:
    Ref<BaseUIBackground> FindBackground(const std::string& assetName) const override {
        return loader->TryGetComponentByName<T>(assetName);
    }
};

} // namespace pellinor
