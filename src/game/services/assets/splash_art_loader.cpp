/*
 * Loads and shows splash art by counting down outstanding parts. A preload or spawn gets a
 * container that enters a map before its loads start; each finished part lowers its wait count,
 * and the part that reaches zero runs the stored callbacks. Completions first check that the map
 * still holds their container, so erasing it cancels work in progress. Spawns also count
 * references on the images they draw into, which decides when a sprite is unloaded. A smaller
 * class on top swaps between one loaded and one loading spawn. Spawning needs Init and a parent
 * first.
 */
#include "game/services/assets/splash_art_loader.h"

#include "engine/scene/asset.h"
#include "engine/scene/scene_object.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/assets/single_scene_object_loader.h"
#include "game/story/widgets/ui_splash_art.h"

namespace pellinor {
namespace {

void LogAll(std::string_view message) {
    DebugLogHelper::Log(message, LogLevel::Info, LogChannel::All);
}

void LogErrorAll(std::string_view message) {
    DebugLogHelper::LogError(message, LogChannel::All);
}

void SetShown(Image* image, bool isShown) {
    if (image)
        image->GetSceneObject()->SetActive(isShown);
}

} // namespace

SplashArtLoader::SplashArtLoader() = default;

SplashArtLoader::~SplashArtLoader() {
    DropPendingLoads();
}

// A pending load's listener holds its container, and the container holds the load: a loader dropped or started again
// without Dispose lets go of the loads so that neither keeps the other alive.
void SplashArtLoader::DropPendingLoads() {
    for (const Shared<PreloadContainer>& container : preloadContainers.Values()) {
        container->SplashHandle = nullptr;
        container->Callbacks.clear();
    }
}

void SplashArtLoader::Init() {
    // Must run before the map is cleared, because it reaches the pending containers through that
    // map.
    DropPendingLoads();
    preloadContainers.clear();
    spawnContainers.clear();
    imageReferenceCounts.clear();
    gameDataManager = SharedContext::Get<GameDataManager>();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Needs gameDataManager from above. The answer is kept until the next Init, so a config change
    // in between cannot make a preload and its later spawn pick different assets.
    isUsingSplashAnimation = ShouldUseSplashAnimation();
}

void SplashArtLoader::SetSplashArtParent(Transform* parent) {
    // Init leaves an existing loader in place; Dispose is what makes room for another parent.
    if (singleSceneObjectLoader) {
        LogErrorAll("Can set splash art parent only one time.");
        return;
    }
    singleSceneObjectLoader = MakeOwned<SingleSceneObjectLoader>();
    singleSceneObjectLoader->Init(parent);
}

bool SplashArtLoader::ShouldUseSplashAnimation() const {
    // The member is empty before Init and after Dispose, so the shared context is asked then. With
    // no manager in either place the answer is false.
    const Ref<GameDataManager> gameData = gameDataManager ? gameDataManager : SharedContext::Get<GameDataManager>();
    return gameData && gameData->GetShouldUseSplashArtAnimation();
}

Shared<PlayableCharacterAssetData> SplashArtLoader::TryGetAssetData(const std::string& characterId) const {
    Shared<PlayableCharacterAssetData> asset =
        gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(characterId) : nullptr;
    if (!asset)
        LogErrorAll("Character asset data not found for characterId: " + characterId);
    return asset;
}

bool SplashArtLoader::UsesTemplate(const PlayableCharacterAssetData& asset) const {
    return isUsingSplashAnimation && !asset.FullBodySplashAsset.empty();
}

// Looks up without inserting, so an unused image gives 0 and leaves no entry behind. ClearSpawn
// relies on entries existing only for images in use.
int SplashArtLoader::ImageReferenceCount(Image* image) const {
    const int* count = imageReferenceCounts.TryGet(Ref<Image>(image));
    return count ? *count : 0;
}

// Preloads.

void SplashArtLoader::PreloadSplashArt(const std::string& characterId, Callback<> callback) {
    const Shared<PlayableCharacterAssetData> asset = TryGetAssetData(characterId);
    if (!asset)
        return;
    // A repeated preload shares the first one's loads. Two calls for one character give a
    // ReferenceCount of 2, so it takes two UnPreloadSplashArt calls to let the assets go.
    if (const Shared<PreloadContainer> existing = preloadContainers.GetOr(characterId)) {
        ++existing->ReferenceCount;
        if (existing->IsLoadDone())
            callback();
        else
            existing->Callbacks.push_back(std::move(callback));
        return;
    }

    const auto container = MakeShared<PreloadContainer>();
    container->CharacterId = characterId;
    container->AssetData = asset;
    container->ReferenceCount = 1;
    container->Callbacks.push_back(std::move(callback));
    // Stored before the loads start: OnPreloadPartDone ignores a container that the map does not
    // hold, so a load finishing within its own call would otherwise be lost.
    preloadContainers[characterId] = container;

    // One atlas serves as both the character's and the background's when they share a name.
    const bool usesTemplate = UsesTemplate(*asset);
    std::vector<std::string> atlasNames;
    const auto addAtlas = [&atlasNames](const std::string& name) {
        if (!name.empty() && std::ranges::find(atlasNames, name) == atlasNames.end())
            atlasNames.push_back(name);
    };
    if (!usesTemplate)
        addAtlas(asset->FullBodyCharacterAtlas);
    addAtlas(asset->FullBodyBGAtlas);
    // Set in full before the first load, so an early completion cannot reach zero too soon. A
    // template plus a background atlas gives 1 + 1 = 2; still art whose two atlases share a name
    // gives 0 + 1 = 1.
    container->WaitForLoadCount = (usesTemplate ? 1 : 0) + Count(atlasNames);
    // The container stays in the map even with nothing to load, so the matching UnPreloadSplashArt
    // still finds it.
    if (container->WaitForLoadCount == 0) {
        LogAll("No assets to preload for characterId: " + characterId);
        FinishPreload(*container);
        return;
    }

    if (usesTemplate) {
        container->SplashHandle = Require<AssetManager>().LoadAssetAsync<Template>(
            asset->FullBodySplashAsset,
            Bind(this, [this, container](const Shared<Template>&) { OnPreloadPartDone(container, 1); }));
    }
    if (atlasNames.empty())
        return;
    // The atlases report once as a group, so that one callback takes the whole atlasCount off the
    // wait count.
    const int atlasCount = Count(atlasNames);
    container->AtlasPreloadId = UISimpleAtlasSpriteHelper::PreloadAtlases(
        atlasNames, Bind(this, [this, container, atlasCount] { OnPreloadPartDone(container, atlasCount); }));
    // Without a load there is no completion to wait for, so the atlas parts are counted as done
    // here; otherwise the callers would never hear back.
    if (container->AtlasPreloadId.IsEmpty()) {
        LogErrorAll("Atlas preload refused for characterId: " + characterId);
        OnPreloadPartDone(container, atlasCount);
    }
}

// Compares the container itself, not just the character id. After an unpreload and a new preload
// of the same character the map holds a different container, and late completions of the old one
// are ignored.
bool SplashArtLoader::IsPreloadLive(const Shared<PreloadContainer>& container) const {
    return preloadContainers.GetOr(container->CharacterId) == container;
}

void SplashArtLoader::OnPreloadPartDone(const Shared<PreloadContainer>& container, int count) {
    if (!IsPreloadLive(container) || container->IsLoadDone())
        return;
    container->WaitForLoadCount -= count;
    if (container->IsLoadDone())
        FinishPreload(*container);
}

void SplashArtLoader::FinishPreload(PreloadContainer& container) {
    // The list is moved out first, so each callback runs once and the loop no longer reads the
    // container. A callback may therefore unpreload the character itself.
    for (const Callback<>& callback : std::exchange(container.Callbacks, {}))
        callback();
}

void SplashArtLoader::UnPreloadSplashArt(const std::string& characterId) {
    if (!TryGetAssetData(characterId))
        return;
    const Shared<PreloadContainer> container = preloadContainers.GetOr(characterId);
    if (!container) {
        LogErrorAll("Preload container not found for characterId: " + characterId);
        return;
    }
    if (--container->ReferenceCount > 0)
        return;
    // Erased before it is cleared, so a completion that arrives during the release finds the
    // container no longer live.
    preloadContainers.erase(characterId);
    ClearPreload(*container);
}

// Each handle is swapped for an empty value as it is released, so a second call releases nothing.
// Callbacks still waiting are dropped without being run.
void SplashArtLoader::ClearPreload(PreloadContainer& container) {
    if (container.SplashHandle)
        std::exchange(container.SplashHandle, nullptr)->Release();
    if (!container.AtlasPreloadId.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(std::exchange(container.AtlasPreloadId, {}));
    container.ReferenceCount = 0;
    container.WaitForLoadCount = 0;
    container.Callbacks.clear();
    container.AssetData = nullptr;
}

bool SplashArtLoader::IsPreloadDone(const std::string& characterId) const {
    const Shared<PreloadContainer> container = preloadContainers.GetOr(characterId);
    if (!container) {
        LogErrorAll("Preload container not found for characterId: " + characterId);
        return false;
    }
    return container->IsLoadDone();
}

// Spawns.

void SplashArtLoader::SpawnSplashArt(const std::string& characterId, Guid& spawnId, Image* characterImage,
                                     Image* bgImage, Callback<Ref<SceneObject>> callback) {
    // Cleared first so that both refusals below leave it empty, whatever the caller's variable
    // held before.
    spawnId = {};
    const Shared<PlayableCharacterAssetData> asset = TryGetAssetData(characterId);
    if (!asset)
        return;
    if (!singleSceneObjectLoader) {
        LogErrorAll("Must set the splash art parent first before calling spawn.");
        return;
    }

    spawnId = Guid::NewGuid();
    const auto container = MakeShared<SpawnContainer>();
    container->SpawnId = spawnId;
    container->CharacterId = characterId;
    container->AssetData = asset;
    container->Callbacks.push_back(std::move(callback));
    container->CharacterImage = characterImage;
    container->BgImage = bgImage;

    // An image that another spawn still shows keeps its art until this one is complete.
    for (Image* image : {characterImage, bgImage}) {
        if (image && ImageReferenceCount(image) == 0)
            SetShown(image, false);
    }
    spawnContainers[spawnId] = container;

    const bool usesTemplate = UsesTemplate(*asset);
    const bool loadsCharacter = !usesTemplate && !asset->FullBodyCharacterAtlas.empty() && characterImage;
    const bool loadsBackground = !asset->FullBodyBGAtlas.empty() && bgImage;
    // The template and the character sprite exclude each other and share one slot. A template with
    // a background makes 2; a character sprite with a null bgImage makes 1.
    container->WaitForLoadCount = (usesTemplate || loadsCharacter ? 1 : 0) + (loadsBackground ? 1 : 0);
    if (container->WaitForLoadCount == 0) {
        LogAll("No assets to spawn for characterId: " + characterId);
        FinishSpawn(*container);
        return;
    }

    const auto onSpriteLoaded = [this, container] {
        return Bind(this, [this, container] { OnSpawnPartDone(container); });
    };
    if (loadsBackground) {
        // The reference and its flag come before the load, because a load that finishes within the
        // call can lead straight to FinishSpawn, which shows only images whose flag is set.
        AddImageReference(bgImage);
        container->HasAddedBgImageRefCount = true;
        spriteLoader->LoadSprite(bgImage, asset->FullBodyBGAtlas, asset->FullBodyBGImageName, TARGET_SPRITE_ALPHA,
                                 START_SPRITE_ALPHA, onSpriteLoaded(), true);
    }
    if (usesTemplate) {
        SpawnTemplate(container);
    } else if (loadsCharacter) {
        AddImageReference(characterImage);
        container->HasAddedCharacterImageRefCount = true;
        spriteLoader->LoadSprite(characterImage, asset->FullBodyCharacterAtlas, asset->FullBodyCharacterImageName,
                                 TARGET_SPRITE_ALPHA, START_SPRITE_ALPHA, onSpriteLoaded(), true);
    }
}

void SplashArtLoader::SpawnTemplate(const Shared<SpawnContainer>& container) {
    // Copied, because ClearSpawn drops AssetData and may run from a callback while
    // LoadAssetInstance is still working with the address.
    const std::string address = container->AssetData->FullBodySplashAsset;
    const Guid instanceId = singleSceneObjectLoader->LoadAssetInstance(
        address, Bind(this, [this, container, address] {
            if (!IsSpawnLive(container))
                return;
            // Found by name, since the instance id is not yet known when this runs within
            // LoadAssetInstance. If nothing is found the part still counts as done, and the spawn
            // completes with null art.
            const Ref<SceneObject> art = singleSceneObjectLoader->TryGetInstanceByName(address);
            container->SplashArtObject = art;
            if (art) {
                art->SetActive(true);
                if (const Ref<UISplashArtControllerBase> controller = art->GetComponent<UISplashArtControllerBase>())
                    controller->ApplyLocationSetting();
                else
                    LogErrorAll("UISplashArtController not found in splash art object.");
            }
            OnSpawnPartDone(container);
        }));
    // An instance that was already there has called back above; the spawn may have been undone by then.
    if (IsSpawnLive(container))
        container->SplashArtSpawnId = instanceId;
    else
        singleSceneObjectLoader->ReleaseAssetInstance(instanceId);
}

bool SplashArtLoader::IsSpawnLive(const Shared<SpawnContainer>& container) const {
    return spawnContainers.GetOr(container->SpawnId) == container;
}

void SplashArtLoader::OnSpawnPartDone(const Shared<SpawnContainer>& container) {
    if (!IsSpawnLive(container) || container->IsLoadDone())
        return;
    --container->WaitForLoadCount;
    if (container->IsLoadDone())
        FinishSpawn(*container);
}

void SplashArtLoader::FinishSpawn(SpawnContainer& container) {
    // The flags tell which images this spawn draws into. With a template the character image has
    // no flag, so it is switched off here and does not show behind the animated art.
    SetShown(container.CharacterImage.Get(), container.HasAddedCharacterImageRefCount);
    SetShown(container.BgImage.Get(), container.HasAddedBgImageRefCount);
    // Copied before the callbacks run, because one of them may despawn this art and ClearSpawn
    // resets SplashArtObject.
    const Ref<SceneObject> art = container.SplashArtObject;
    for (const Callback<Ref<SceneObject>>& callback : std::exchange(container.Callbacks, {}))
        callback(art);
}

void SplashArtLoader::DeSpawnSplashArt(Guid spawnId) {
    const Shared<SpawnContainer> container = spawnContainers.GetOr(spawnId);
    if (!container) {
        LogErrorAll(fmt::format("Spawn container not found for spawnId: {0}", spawnId.ToString()));
        return;
    }
    // Despawning during a load also ends here: once the container is erased, its completions are
    // ignored and its callbacks do not run.
    spawnContainers.erase(spawnId);
    ClearSpawn(*container);
}

void SplashArtLoader::ClearSpawn(SpawnContainer& container) {
    // Gives back one image reference and unloads the sprite when none is left. With two spawns on
    // one image the first release goes from 2 to 1 and keeps the sprite; the second removes the
    // entry and unloads it.
    const auto release = [this](bool& hasReference, Ref<Image>& image) {
        if (!std::exchange(hasReference, false) || !image)
            return;
        RemoveImageReference(image.Get());
        if (!imageReferenceCounts.contains(image) && spriteLoader)
            spriteLoader->UnloadSprite(image.Get());
    };
    release(container.HasAddedCharacterImageRefCount, container.CharacterImage);
    release(container.HasAddedBgImageRefCount, container.BgImage);
    container.SplashArtObject = nullptr;
    // Still empty if the spawn is undone before SpawnTemplate has stored the id; SpawnTemplate
    // then releases the instance itself.
    if (!container.SplashArtSpawnId.IsEmpty() && singleSceneObjectLoader)
        singleSceneObjectLoader->ReleaseAssetInstance(std::exchange(container.SplashArtSpawnId, {}));
    container.WaitForLoadCount = 0;
    container.Callbacks.clear();
    container.CharacterImage = nullptr;
    container.BgImage = nullptr;
    container.AssetData = nullptr;
}

void SplashArtLoader::AddImageReference(Image* image) {
    ++imageReferenceCounts[Ref<Image>(image)];
}

void SplashArtLoader::RemoveImageReference(Image* image) {
    const Ref<Image> key(image);
    int* count = imageReferenceCounts.TryGet(key);
    if (!count) {
        LogErrorAll("Image reference count not found for image: " + image->GetSceneObject()->Name() + ".");
        return;
    }
    // The entry must go at zero, since ClearSpawn tests for its presence and not for its number.
    if (--*count <= 0)
        imageReferenceCounts.erase(key);
}

bool SplashArtLoader::IsSpawnDone(Guid spawnId) const {
    const Shared<SpawnContainer> container = spawnContainers.GetOr(spawnId);
    if (!container) {
        LogErrorAll(fmt::format("Spawn container not found for id: {0}", spawnId.ToString()));
        return false;
    }
    return container->IsLoadDone();
}

// Containers are cleared before the two loaders are disposed, because ClearSpawn hands sprites and
// instances back through them. Afterwards spawns and preloads are refused until Init runs again.
void SplashArtLoader::Dispose() {
    for (const Shared<SpawnContainer>& container : std::exchange(spawnContainers, {}).Values())
        ClearSpawn(*container);
    for (const Shared<PreloadContainer>& container : std::exchange(preloadContainers, {}).Values())
        ClearPreload(*container);
    imageReferenceCounts.clear();
    if (singleSceneObjectLoader)
        std::exchange(singleSceneObjectLoader, nullptr)->Dispose();
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
    gameDataManager = nullptr;
}

// The simple loader.

SplashArtSimpleLoader::SplashArtSimpleLoader() = default;
SplashArtSimpleLoader::~SplashArtSimpleLoader() = default;

void SplashArtSimpleLoader::Init(Transform* parent) {
    loader = MakeOwned<SplashArtLoader>();
    loader->Init();
    loader->SetSplashArtParent(parent);
}

void SplashArtSimpleLoader::SpawnSplashArt(const std::string& characterId, Image* characterImage, Image* bgImage,
                                           Callback<Ref<SceneObject>> callback) {
    if (!loader)
        return;
    // Only the unfinished request is dropped. If A is on screen, B is loading and C is asked for,
    // B goes and A stays until C is complete.
    if (!loadingId.IsEmpty())
        loader->DeSpawnSplashArt(std::exchange(loadingId, {}));
    // The inner loader writes the id before a completion that arrives within the call.
    loader->SpawnSplashArt(characterId, loadingId, characterImage, bgImage,
                           Bind(this, [this, callback](Ref<SceneObject> art) { OnSpawned(callback, std::move(art)); }));
}

void SplashArtSimpleLoader::OnSpawned(const Callback<Ref<SceneObject>>& callback, Ref<SceneObject> art) {
    // The previous art goes only now, when the new spawn already holds its image references. An
    // image used by both drops from 2 to 1, so its new sprite is not unloaded.
    if (!loadedId.IsEmpty())
        loader->DeSpawnSplashArt(std::exchange(loadedId, {}));
    // The ids move before the callback runs, so inside it IsLoading is false and a new request or
    // a despawn acts on the right spawn.
    loadedId = std::exchange(loadingId, {});
    callback(std::move(art));
}

void SplashArtSimpleLoader::DeSpawnSplashArt() {
    if (!loader)
        return;
    if (!loadedId.IsEmpty())
        loader->DeSpawnSplashArt(std::exchange(loadedId, {}));
    if (!loadingId.IsEmpty())
        loader->DeSpawnSplashArt(std::exchange(loadingId, {}));
}

void SplashArtSimpleLoader::Dispose() {
    // Empties both ids while the loader still exists to take them back.
    DeSpawnSplashArt();
    if (loader)
        std::exchange(loader, nullptr)->Dispose();
}

} // namespace pellinor
