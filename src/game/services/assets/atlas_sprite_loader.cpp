/*
 * Puts atlas and sheet sprites into UI images, and keeps a shared registry of atlases preloaded in
 * groups. Each group adds references under a guid, and the same guid gives them back; an atlas is
 * released when its count reaches zero. The atlas loader keeps one container per image, with a
 * request in flight and a request that shows, each holding an atlas handle of its own. It asks the
 * registry only to learn whether it can skip the wait. The sheet loader uses neither registry nor
 * handles and merely remembers what each image was asked to show.
 */
#include "game/services/assets/atlas_sprite_loader.h"

#include "engine/core/service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG;
constexpr Logger LOOKUP_LOG("UISimpleAtlasSpriteHelper| ");

// An entry lives from the first reference to the last, so one that is in the lookup has both a
// handle and a positive count.
struct PreloadedAssetsContainer {
    int ReferenceCount = 0;
    Shared<AssetHandle<SpriteAtlas>> Handle;
};

// One call of PreloadAtlases. The list is what UnPreloadAtlases gives back, so it must match the
// references taken, name for name.
struct RegisteredPreloadContainer {
    std::vector<std::string> PreloadedAtlases;
    RoutineSlot WaitRoutine;
};

struct AtlasRegistry {
    Map<std::string, PreloadedAssetsContainer> preloadedAtlasLookup;
    Map<Guid, Shared<RegisteredPreloadContainer>> registeredPreloading;
};

AtlasRegistry& Registry() {
    return Service<AtlasRegistry>();
}

// Looks the group up by guid on each poll instead of holding it. An unknown guid counts as done,
// so the wait cannot hang on a group that is gone.
Routine WaitForGroup(Guid guid, Callback<> callback) {
    co_await WaitUntil([guid] { return UISimpleAtlasSpriteHelper::IsPreloadedDone(guid); });
    callback();
}

void AddAtlasReference(AssetManager& assetManager, const std::string& name) {
    PreloadedAssetsContainer& container = Registry().preloadedAtlasLookup[name];
    // Only the first reference starts a load; later ones share its handle and just raise the
    // count.
    if (!container.Handle)
        container.Handle = assetManager.LoadAssetAsync<SpriteAtlas>(name);
    ++container.ReferenceCount;
}

void RemoveAtlasReference(const std::string& name) {
    PreloadedAssetsContainer* const container = Registry().preloadedAtlasLookup.TryGet(name);
    if (!container) {
        LOG.Error("Cannot find preloaded atlas {} to remove reference.", name);
        return;
    }
    // With two groups holding an atlas, the first release takes the count from 2 to 1 and stops
    // here; the second takes it to 0 and goes on.
    if (--container->ReferenceCount > 0)
        return;
    container->Handle->Release();
    // The entry must go with its handle: AddAtlasReference loads only when it finds no handle, so
    // a leftover entry would hand out a released one.
    Registry().preloadedAtlasLookup.erase(name);
}

// `caller` serves only to name the public method in the log.
Shared<Sprite> FindSprite(const SpriteAtlas& atlas, std::string_view spriteName, std::string_view caller) {
    if (spriteName.empty()) {
        LOOKUP_LOG.Error("{}: <spriteName> is null or empty.", caller);
        return nullptr;
    }
    Shared<Sprite> sprite = atlas.GetSprite(spriteName);
    if (!sprite)
        LOOKUP_LOG.Error("{}: Fail to find the sprite <{}> from atlas <{}>.", caller, spriteName, atlas.Address());
    return sprite;
}

// Shared by the waiting and the immediate path of the sheet loader. A missing sheet and a missing
// sprite are logged apart, and both give null.
Shared<Sprite> FindInSheet(const Shared<SpriteAtlas>& sheet, const std::string& address,
                           const std::string& spriteName) {
    if (!sheet) {
        LOG.Error("Failed to load spritesheet '{}'.", address);
        return nullptr;
    }
    Shared<Sprite> sprite = sheet->GetSprite(spriteName);
    if (!sprite)
        LOG.Error("Sprite '{}' not found in spritesheet '{}'.", spriteName, address);
    return sprite;
}

/// One request for a sprite. Its handle keeps the atlas loaded while the sprite shows.
struct SubContainer {
    std::string AtlasIconName;
    std::string SpriteIconName;
    // Shown if the request fails, and put back when it is unloaded.
    Shared<Sprite> LocalDefaultSprite;
    // Stays empty for a request with an empty name, which loads nothing.
    Shared<AssetHandle<SpriteAtlas>> Handle = {};
};

// Clears the request after releasing its handle, so a second call finds nothing to release.
void ReleaseRequest(std::optional<SubContainer>& request) {
    if (request && request->Handle)
        request->Handle->Release();
    request.reset();
}

} // namespace

Guid UISimpleAtlasSpriteHelper::PreloadAtlases(const std::vector<std::string>& names, Callback<> callback) {
    const Ref<AssetManager> assetManager = SharedContext::Get<AssetManager>();
    if (!assetManager) {
        LOG.Error("assetManager or preloadedAtlases is null or empty when preloading atlases.");
        return {};
    }

    const Guid guid = Guid::NewGuid();
    const auto group = MakeShared<RegisteredPreloadContainer>();
    // Registered before the routine starts, since WaitForGroup finds the group through this entry
    // and would take a missing one for done.
    Registry().registeredPreloading[guid] = group;
    for (const std::string& name : names) {
        // An empty name is neither counted nor kept in the group. If no name is left, the group
        // still gets its guid and counts as done.
        if (name.empty()) {
            LOG.Error("atlasName is null or empty when preloading atlases.");
            continue;
        }
        // Duplicates are kept: {"A", "A"} adds two references to A, and unloading the group
        // removes two.
        group->PreloadedAtlases.push_back(name);
        AddAtlasReference(*assetManager, name);
    }
    group->WaitRoutine.Restart(WaitForGroup(guid, std::move(callback)));
    return guid;
}

void UISimpleAtlasSpriteHelper::UnPreloadAtlases(Guid guid) {
    const auto group = Registry().registeredPreloading.GetOr(guid);
    if (!group) {
        LOG.Error("Cannot find registered preload guid {} to unload preloaded atlases.", guid.ToString());
        return;
    }
    for (const std::string& name : group->PreloadedAtlases)
        RemoveAtlasReference(name);
    Registry().registeredPreloading.erase(guid);
}

bool UISimpleAtlasSpriteHelper::IsPreloadRegistered(Guid guid) {
    // Uses FindService instead of Registry(), so that a missing registry simply answers false.
    const AtlasRegistry* const registry = FindService<AtlasRegistry>();
    return registry && registry->registeredPreloading.contains(guid);
}

bool UISimpleAtlasSpriteHelper::IsPreloadedDone(Guid guid) {
    const auto group = Registry().registeredPreloading.GetOr(guid);
    if (!group) {
        LOG.Error("Cannot find preloaded guid {} to check if it's done.", guid.ToString());
        return true;
    }
    // True for a group without names.
    return std::ranges::all_of(group->PreloadedAtlases, [](const std::string& name) { return IsPreloadedDone(name); });
}

// Done does not mean loaded: whether the atlas is there is a separate question, put to
// TryGetPreloadedAtlas.
bool UISimpleAtlasSpriteHelper::IsPreloadedDone(const std::string& atlasName) {
    if (const PreloadedAssetsContainer* container = Registry().preloadedAtlasLookup.TryGet(atlasName))
        return container->Handle->IsDone();
    LOG.Error("Cannot find preloaded atlas {} to check if it's done.", atlasName);
    return true;
}

int UISimpleAtlasSpriteHelper::GetReferenceCount(const std::string& atlasName) {
    return Registry().preloadedAtlasLookup.GetOr(atlasName).ReferenceCount;
}

// Logs nothing when the atlas is missing, so it can serve as a probe: LoadSpriteRoutine takes null
// as the sign to wait for its own handle.
Shared<SpriteAtlas> UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(const std::string& atlasName) {
    const PreloadedAssetsContainer* const container = Registry().preloadedAtlasLookup.TryGet(atlasName);
    return container ? container->Handle->Asset() : nullptr;
}

Shared<Sprite> UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(std::string_view atlasName,
                                                                         std::string_view spriteName) {
    if (const Shared<SpriteAtlas> atlas = TryGetPreloadedAtlas(std::string(atlasName)))
        return FindSprite(*atlas, spriteName, "TryGetSpriteFromPreloadedAtlas");
    LOOKUP_LOG.Error("TryGetSpriteFromPreloadedAtlas: Fail to get preloaded atlas with name <{}>.", atlasName);
    return nullptr;
}

Shared<Sprite> UISimpleAtlasSpriteHelper::TryGetSpriteFromAtlas(const Shared<SpriteAtlas>& atlas,
                                                                std::string_view spriteName) {
    if (atlas)
        return FindSprite(*atlas, spriteName, "TryGetSpriteFromAtlas");
    LOOKUP_LOG.Error("TryGetSpriteFromAtlas: <spriteAtlas> is missing.");
    return nullptr;
}

// The state of one image. Both requests are set at once while a preserved sprite waits for its
// successor. A request with an empty name stays in LoadingContainer without a routine.
struct UISimpleAtlasSpriteLoader::LoadContainer {
    /// The request in flight, or else the one that shows.
    const std::optional<SubContainer>& Latest() const { return LoadingContainer ? LoadingContainer : LoadedContainer; }

    // A null image is allowed: the routine is still stopped and the handles are still released.
    void Unload(Image* image) {
        if (image) {
            // The fall-back sprite has to be read and shown before the requests are cleared below,
            // as it is stored in them.
            if (Latest())
                image->SetSprite(Latest()->LocalDefaultSprite);
            image->SetAlpha(1);
        }
        // Stopped before the requests go, because the routine reads LoadingContainer when it
        // resumes.
        LoadRoutine.Stop();
        ReleaseRequest(LoadingContainer);
        ReleaseRequest(LoadedContainer);
    }

    std::optional<SubContainer> LoadedContainer;
    std::optional<SubContainer> LoadingContainer;
    Callback<> OnShown;
    float TargetAlpha = 1;
    float StartingAlpha = 1;
    RoutineSlot LoadRoutine;
};

UISimpleAtlasSpriteLoader::UISimpleAtlasSpriteLoader(Shared<Sprite> defaultSprite)
    : defaultSprite(std::move(defaultSprite)) {}

// Defined here because LoadContainer is only declared in the header.
UISimpleAtlasSpriteLoader::~UISimpleAtlasSpriteLoader() = default;

void UISimpleAtlasSpriteLoader::LoadSprite(Image* image, std::string_view atlasIconName,
                                           std::string_view spriteIconName, float targetAlpha, float startingAlpha,
                                           Callback<> callback, bool isPreservedModeLoad) {
    if (!image)
        return;
    if (!loadingImageLookup.contains(image))
        loadingImageLookup[image] = MakeShared<LoadContainer>();
    // This copy keeps the container, and the slot being restarted in it, alive if a callback
    // inside this call unloads the image.
    const Shared<LoadContainer> container = loadingImageLookup.at(image);
    // Stored ahead of the check for a repeat, so the latest call wins. If a sprite is asked for
    // with alpha 0.5 and again with 1 while it loads, it appears at 1 and only the second callback
    // comes.
    container->OnShown = callback;
    container->TargetAlpha = targetAlpha;
    container->StartingAlpha = startingAlpha;

    const bool isEmptyRequest = atlasIconName.empty() || spriteIconName.empty();
    const std::optional<SubContainer>& latest = container->Latest();
    if (!isEmptyRequest && latest && latest->AtlasIconName == atlasIconName &&
        latest->SpriteIconName == spriteIconName) {
        // While the request is still loading, the routine makes the call through OnShown.
        if (!container->LoadingContainer)
            callback();
        return;
    }

    Shared<Sprite> fallback;
    if (isPreservedModeLoad && container->LoadedContainer) {
        // Taken from the old request, not from the image, whose current sprite belongs to the
        // atlas about to be replaced.
        fallback = container->LoadedContainer->LocalDefaultSprite;
        container->LoadRoutine.Stop();
        ReleaseRequest(container->LoadingContainer);
    } else {
        // Unloading first puts the earlier fall-back sprite back, so GetSprite below cannot pick
        // up a sprite of the released atlas as the new one.
        container->Unload(image);
        fallback = defaultSprite ? defaultSprite : image->GetSprite();
        image->SetSprite(fallback);
    }
    // Must be in place before the routine starts, which reads the atlas name from it.
    container->LoadingContainer = SubContainer{std::string(atlasIconName), std::string(spriteIconName), fallback};

    if (isEmptyRequest) {
        image->SetAlpha(targetAlpha);
        callback();
        return;
    }
    container->LoadRoutine.Restart(LoadSpriteRoutine(image));
}

Routine UISimpleAtlasSpriteLoader::LoadSpriteRoutine(Ref<Image> image) {
    Shared<LoadContainer> container = loadingImageLookup.at(image);
    const std::string atlasName = container->LoadingContainer->AtlasIconName;
    // Taken even for a preloaded atlas, so the sprite does not depend on the group staying
    // registered.
    const auto handle = Require<AssetManager>().LoadAssetAsync<SpriteAtlas>(atlasName);
    // Kept in the request so that ReleaseRequest can let go of it if the request is replaced
    // during the wait.
    container->LoadingContainer->Handle = handle;

    Shared<SpriteAtlas> atlas = UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(atlasName);
    if (!atlas) {
        image->SetAlpha(container->StartingAlpha);
        // Kept across the wait, this pointer and the routine would hold each other, and dropping
        // the lookup would not free them.
        container = nullptr; // it owns this routine
        co_await WaitUntil([&] { return handle->IsDone(); });
        // The image may have been destroyed during the wait.
        if (!image)
            co_return;
        container = loadingImageLookup.at(image);
        atlas = handle->Asset();
    }

    // The previous atlas is let go only now, so a preserved sprite had its atlas for the whole
    // wait.
    ReleaseRequest(container->LoadedContainer);
    // Moves the handle along without releasing it. With LoadingContainer empty, Latest() now
    // answers this request, and a repeat calls back at once.
    container->LoadedContainer = std::exchange(container->LoadingContainer, std::nullopt);
    const Shared<Sprite> sprite = atlas ? atlas->GetSprite(container->LoadedContainer->SpriteIconName) : nullptr;
    // A missing atlas or sprite ends in the fall-back sprite, and the target alpha and the
    // callback follow all the same.
    image->SetSprite(sprite ? sprite : container->LoadedContainer->LocalDefaultSprite);
    image->SetAlpha(container->TargetAlpha);
    container->OnShown();
}

void UISimpleAtlasSpriteLoader::UnloadSprite(Image* image) {
    if (const Shared<LoadContainer> container = loadingImageLookup.GetOr(image)) {
        container->Unload(image);
        loadingImageLookup.erase(image);
    }
}

void UISimpleAtlasSpriteLoader::UnloadAll() {
    // The lookup is emptied first, so the loop walks a map that no longer belongs to the loader.
    for (const auto& [image, container] : std::exchange(loadingImageLookup, {}))
        container->Unload(image);
}

void UISimpleAtlasSpriteLoader::Dispose() {
    UnloadAll();
    // A later load would fall back to the sprite the image has at that time.
    defaultSprite = nullptr;
}

void UISpriteSheetLoader::LoadSprite(Image* image, const std::string& spriteSheetAddress, const std::string& spriteName,
                                     float targetAlpha, float startingAlpha, Callback<> callback) {
    if (!image) {
        LOG.Error("image cannot be null.");
        return;
    }
    const Shared<LoadContainer> previous = loadingImageLookup.GetOr(image);
    if (previous && previous->SpriteSheetAddress == spriteSheetAddress && previous->SpriteName == spriteName) {
        callback();
        return;
    }

    // Restores the image's earlier sprite first, so that without a default the new container
    // records that one and not the sprite last shown.
    UnloadSprite(image);
    if (defaultSprite)
        image->SetSprite(defaultSprite);
    const auto container =
        MakeShared<LoadContainer>(LoadContainer{image->GetSprite(), spriteSheetAddress, spriteName, {}});
    loadingImageLookup[image] = container;
    // Nothing is loaded, but the container stays in the lookup so that UnloadSprite can restore
    // the image.
    if (spriteSheetAddress.empty() || spriteName.empty()) {
        image->SetAlpha(targetAlpha);
        callback();
        return;
    }
    container->LoadRoutine.Restart(
        LoadSpriteRoutine(image, spriteSheetAddress, spriteName, targetAlpha, std::move(callback)));
}

// Strings are taken by value because the routine outlives the call that starts it, and references
// to the caller's strings could dangle after the wait.
Routine UISpriteSheetLoader::LoadSpriteRoutine(Ref<Image> image, std::string address, std::string spriteName,
                                               float targetAlpha, Callback<> callback) {
    const auto load = Content::Load<SpriteAtlas>(address);
    co_await WaitUntil([&] { return load->IsDone(); });
    const Shared<Sprite> sprite = FindInSheet(load->Result(), address, spriteName);
    // After a failure the image keeps the sprite and alpha that LoadSprite left; the callback
    // comes in either case.
    if (sprite && image) {
        image->SetSprite(sprite);
        image->SetAlpha(targetAlpha);
    }
    callback();
}

void UISpriteSheetLoader::UnloadSprite(Image* image) {
    const Shared<LoadContainer> container = loadingImageLookup.GetOr(image);
    if (!image || !container)
        return;
    image->SetSprite(container->LocalDefaultSprite);
    image->SetAlpha(1);
    // Keeps a load that finishes late from covering the restored sprite.
    container->LoadRoutine.Stop();
    loadingImageLookup.erase(image);
}

void UISpriteSheetLoader::UnloadAll() {
    for (const Ref<Image>& image : loadingImageLookup.Keys())
        UnloadSprite(image);
    // Drops the entries of destroyed images, which UnloadSprite passes over.
    loadingImageLookup.clear();
}

void UISpriteSheetLoader::Dispose() {
    UnloadAll();
    defaultSprite = nullptr;
}

// Needs no loader and no image. Null means that the sheet or the sprite is missing, which
// FindInSheet has logged.
Shared<Sprite> UISpriteSheetLoader::GetSprite(const std::string& spriteSheetAddress, const std::string& spriteName) {
    return FindInSheet(AssetLibrary::TryLoad<SpriteAtlas>(spriteSheetAddress), spriteSheetAddress, spriteName);
}

} // namespace pellinor
