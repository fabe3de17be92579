/*
 * Swaps full-screen backgrounds that load asynchronously, keeping the names of the current and the
 * previous one. A show request records its name at once and starts a load; when the load ends, the
 * new background is shown only if its name is still current, and then the previous one is hidden.
 * Hiding keeps a loaded instance for reuse but releases one still loading. Init must come first,
 * because it creates the loader.
 */
#include "game/ui/pages/background_visualizer.h"

#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG("[BaseUIBackgroundVisualizer]| {1}: ", "");

} // namespace

void BackgroundVisualizerCore::Init() {
    loader = MakeOwned<SingleSceneObjectLoader>();
    loader->Init(nullptr);
}

void BackgroundVisualizerCore::Dispose() {
    if (loader)
        std::exchange(loader, nullptr)->Dispose();
    backgroundLookupByLoadedId.clear();
    currentBackground.clear();
    prevBackground.clear();
}

void BackgroundVisualizerCore::ShowBackground(const std::string& assetName, Callback<> callback) {
    if (!loader)
        return LOG.Error("background loader is null");
    if (assetName.empty())
        return LOG.Error("Asset name cannot be null or empty");
    // Asking for the current name again leaves prevBackground as it was, so the two never become
    // the same through a repeat.
    if (assetName != currentBackground)
        prevBackground = std::exchange(currentBackground, std::string(assetName));

    // Read from currentBackground because assetName may refer to prevBackground, which the
    // exchange above has just overwritten. The callback captures this copy to compare with
    // whatever is current later.
    const std::string name = currentBackground;
    const Guid id = loader->LoadAssetInstance(
        name, Bind(this, [this, name, callback] { OnBackgroundAssetLoaded(name, callback); }));
    backgroundLookupByLoadedId[id] = name;
}

void BackgroundVisualizerCore::OnBackgroundAssetLoaded(const std::string& assetName, const Callback<>& callback) {
    // After A and then B are requested, a late A lands here: its caller is told, but A is not
    // shown.
    if (assetName != currentBackground)
        return callback();
    const Ref<BaseUIBackground> background = FindBackground(assetName);
    if (!background) {
        LOG.Error("background loader can't get component T from instance asset name {}", assetName);
        return callback();
    }
    // The new background is moved in front and shown before the old one is hidden, so no gap
    // appears between them.
    background->GetTransform()->SetAsLastSibling();
    background->InstantShow();
    callback();
    EventShowBackground(currentBackground);
    HideBackground(prevBackground);
}

void BackgroundVisualizerCore::HideBackground(std::string assetName) {
    if (!loader)
        return LOG.Error("background loader is null");
    if (assetName.empty())
        return;
    // Not loaded yet means never on screen, so the instance is released and the event carries an
    // empty name.
    if (!loader->IsAssetInstanceReferenceExist(assetName) || !loader->IsAssetInstanceLoadDone(assetName)) {
        UnloadBackground(assetName);
        return EventHideBackground({});
    }
    const Ref<BaseUIBackground> background = FindBackground(assetName);
    if (!background)
        return LOG.Error("background loader can't get component T from instance asset name {}", assetName);
    background->InstantHide();
    EventHideBackground(assetName);
}

void BackgroundVisualizerCore::UnloadBackground(const std::string& assetName) {
    for (const Guid id : backgroundLookupByLoadedId.Keys()) {
        if (backgroundLookupByLoadedId.at(id) != assetName)
            continue;
        DebugLogHelper::Log("HideBackground: Unload because hide on loading", LogChannel::StagingAndDevelopment);
        backgroundLookupByLoadedId.erase(id);
        loader->ReleaseAssetInstance(id);
    }
}

} // namespace pellinor
