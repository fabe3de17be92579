/*
 * Loads pages by asset name and tracks who holds them. Each accepted request gets an id, recorded
 * in loadedHistory, while uiPageInfoLookup has one entry per page, shared by its ids. When an
 * instance arrives, it is put under its UI anchor once and handed to the callback. Unloading gives
 * back one id, and the page's entry goes with the last reference to its asset. Init must come
 * before any load, and Dispose ends it all.
 */
#include "game/ui/pages/ui_page_loader.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/single_scene_object_loader.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/pages/ui_parent.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger::Named("UIPageLoader");
// The colour tag opened here is closed at the end of every message logged through it.
constexpr Logger TRACE("<color=green>UIPageLoader: ");

} // namespace

// Constructor and destructor are defined here, where SingleSceneObjectLoader is a complete type;
// the header only declares it.
UIPageLoader::UIPageLoader() = default;
UIPageLoader::~UIPageLoader() = default;

void UIPageLoader::Init() {
    SharedContext::Add(this);
    loader = MakeOwned<SingleSceneObjectLoader>();
    loader->Init(nullptr);
}

// Clearing the history makes IsHeld false for old ids, so handles released later do not call
// UnloadUIPage. A second Dispose only logs an error.
void UIPageLoader::Dispose() {
    if (!CheckInitialized())
        return;
    SharedContext::Remove(this);
    uiPageInfoLookup.clear();
    loadedHistory.clear();
    std::exchange(loader, nullptr)->Dispose();
}

bool UIPageLoader::CheckInitialized() const {
    if (!loader)
        LOG.Error("Page loader doesn't initialize or already dispose");
    return bool(loader);
}

Guid UIPageLoader::LoadUIPage(UIPageEnum page, Callback<Ref<BaseUIPage>> callback,
                              std::optional<UIConfigurationEnum> overriddenConfigurationEnum) {
    TRACE.Info("Load:{}</color>", page);
    if (!page) {
        LOG.Error("Page type should not be null");
        return {};
    }
    if (!CheckInitialized())
        return {};
    const UIConfigurationEnum config = overriddenConfigurationEnum.value_or(currentUIConfiguration);
    const std::optional<std::string> assetName = page->TryGetAssetName(config);
    if (!assetName) {
        LOG.Error("AssetName in:{} for:{} is missing", page, EnumName(config));
        return {};
    }

    // Must come before the load: a page that is already there calls back during LoadAssetInstance,
    // and PlaceLoadedPage looks this entry up.
    uiPageInfoLookup.TryAdd(page, {*assetName});
    const Guid id = loader->LoadAssetInstance(
        *assetName, Bind(this, [this, page, name = *assetName, callback] { callback(PlaceLoadedPage(page, name)); }));
    loadedHistory[id] = page;
    TRACE.Info("Load Page:{} reference Id:{}</color>", page, id.ToString());
    return id;
}

Ref<BaseUIPage> UIPageLoader::FindPage(const std::string& assetName) const {
    return loader->TryGetComponentByName<BaseUIPage>(assetName);
}

Ref<BaseUIPage> UIPageLoader::PlaceLoadedPage(UIPageEnum page, const std::string& assetName) {
    const Ref<BaseUIPage> loaded = FindPage(assetName);
    if (!loaded) {
        LOG.Error("UI Page:{} is loaded but instance could not be found.", page);
        return nullptr;
    }
    // The flag is set even when no anchor is found, so placing is tried once per entry. A second
    // request for a page on screen leaves its parent and sibling order alone.
    PageInfo* info = uiPageInfoLookup.TryGet(page);
    if (info && !std::exchange(info->HasAlreadySetParent, true))
        UIParentHelper::TrySetUIParent(loaded->GetComponent<UIChildIdentifier>());
    return loaded;
}

void UIPageLoader::UnloadUIPage(Guid id) {
    TRACE.Info("Unload, Id:{}</color>", id.ToString());
    if (id.IsEmpty())
        return LOG.Error("Unload empty id should not happen");
    if (!CheckInitialized())
        return;
    // Read before the erase, as the history is the only link from the id to its page.
    const UIPageEnum page = loadedHistory.GetOr(id);
    if (!loadedHistory.erase(id))
        return LOG.Error("Load history page id:{} doesn't exist, cannot perform Unload process", id.ToString());

    // Released before the reference check below, or this id would count itself. With two ids on a
    // page, the first unload keeps the entry and the second erases it, so the next load places the
    // page anew.
    loader->ReleaseAssetInstance(id);
    const PageInfo* info = uiPageInfoLookup.TryGet(page);
    if (!info)
        LOG.Error("Page info for UI page id:{} doesn't exist, cannot perform Unload process", id.ToString());
    else if (!loader->IsAssetInstanceReferenceExist(info->AssetName))
        uiPageInfoLookup.erase(page);
}

bool UIPageLoader::IsLoadDone(Guid id) const {
    // A disposed loader counts as done, so that waits on its ids can end.
    return !loader || loader->IsAssetInstanceLoadDone(id);
}

Ref<BaseUIPage> UIPageLoader::TryGetUIPage(UIPageEnum pageEnum) const {
    // Entries exist only while the loader does, so this miss also keeps FindPage from using a null
    // loader.
    const PageInfo* info = uiPageInfoLookup.TryGet(pageEnum);
    if (!info) {
        LOG.Error("Page info for UI page {} could not be found", pageEnum);
        return nullptr;
    }
    const Ref<BaseUIPage> page = FindPage(info->AssetName);
    if (!page) {
        LOG.Error(
            "uiPageInfoLookup contain key and addressable object for {}, but the addressable component is missing",
            pageEnum);
    }
    return page;
}

} // namespace pellinor
