#pragma once

#include "engine/core/guid.h"
#include "engine/ui/image.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class AssetHandleBase;
class GameDataManager;
class SingleSceneObjectLoader;
class UISimpleAtlasSpriteLoader;
struct PlayableCharacterAssetData;

/// Shows a character's splash art: its animated template under a parent when the game config allows it, else its
/// full-body sprite, and in both cases its background sprite. Preloads are counted by character; spawns are told apart
/// by id. Several spawns may draw into one image at once, so an image's sprite is unloaded only with the last spawn
/// that uses it.
///
///     loader->Init();
///     loader->SetSplashArtParent(page->ArtParent());
///     Guid shown;
///     loader->SpawnSplashArt("anne", shown, characterImage, backgroundImage, Bind(this, &MyVisualizer::OnArt));
///     loader->DeSpawnSplashArt(shown);
class SplashArtLoader : public Object {
public:
    static constexpr float START_SPRITE_ALPHA = 1.0f;
    static constexpr float TARGET_SPRITE_ALPHA = 1.0f;

    SplashArtLoader();
    ~SplashArtLoader() override;

    void Init();
    /// Only once; a second parent is refused.
    void SetSplashArtParent(Transform* parent);
    /// Read anew from the game config on each call.
    bool ShouldUseSplashAnimation() const;

    /// Calls back once the character's assets have loaded, at once when they already have.
    void PreloadSplashArt(const std::string& characterId, Callback<> callback = {});
    void UnPreloadSplashArt(const std::string& characterId);
    bool IsPreloadDone(const std::string& characterId) const;
    bool HasPreload(const std::string& characterId) const { return preloadContainers.contains(characterId); }

    /// `spawnId` is set before any callback runs, and stays empty when the spawn is refused, which never calls back.
    /// The callback receives the animated art, or nothing for still art.
    void SpawnSplashArt(const std::string& characterId, Guid& spawnId, Image* characterImage, Image* bgImage,
                        Callback<Ref<SceneObject>> callback = {});
    void DeSpawnSplashArt(Guid spawnId);
    bool IsSpawnDone(Guid spawnId) const;

    void Dispose();

    int PreloadCount() const { return Count(preloadContainers); }
    int SpawnCount() const { return Count(spawnContainers); }
    /// How many live spawns draw into the image.
    int ImageReferenceCount(Image* image) const;

private:
    void DropPendingLoads();

    struct BaseContainer {
        std::string CharacterId;
        Shared<PlayableCharacterAssetData> AssetData;
    };
    struct PreloadContainer : BaseContainer {
        bool IsLoadDone() const { return WaitForLoadCount <= 0; }

        int ReferenceCount = 0;
        Shared<AssetHandleBase> SplashHandle;
        Guid AtlasPreloadId;
        int WaitForLoadCount = 0;
        std::vector<Callback<>> Callbacks;
    };
    struct SpawnContainer : BaseContainer {
        bool IsLoadDone() const { return WaitForLoadCount <= 0; }

        Guid SpawnId;
        bool HasAddedCharacterImageRefCount = false;
        bool HasAddedBgImageRefCount = false;
        Ref<Image> CharacterImage;
        Ref<Image> BgImage;
        Guid SplashArtSpawnId;
        Ref<SceneObject> SplashArtObject;
        int WaitForLoadCount = 0;
        std::vector<Callback<Ref<SceneObject>>> Callbacks;
    };

    [[nodiscard]] Shared<PlayableCharacterAssetData> TryGetAssetData(const std::string& characterId) const;
    bool UsesTemplate(const PlayableCharacterAssetData& asset) const;

    bool IsPreloadLive(const Shared<PreloadContainer>& container) const;
    void OnPreloadPartDone(const Shared<PreloadContainer>& container, int count);
    static void FinishPreload(PreloadContainer& container);
    void ClearPreload(PreloadContainer& container);

    void SpawnTemplate(const Shared<SpawnContainer>& container);
    void OnSpawnPartDone(const Shared<SpawnContainer>& container);
    void FinishSpawn(SpawnContainer& container);
    void ClearSpawn(SpawnContainer& container);
    void AddImageReference(Image* image);
    void RemoveImageReference(Image* image);
    bool IsSpawnLive(const Shared<SpawnContainer>& container) const;

    Ref<GameDataManager> gameDataManager;
    Owned<SingleSceneObjectLoader> singleSceneObjectLoader;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    Map<std::string, Shared<PreloadContainer>> preloadContainers;
    Map<Guid, Shared<SpawnContainer>> spawnContainers;
    Map<Ref<Image>, int> imageReferenceCounts;
    bool isUsingSplashAnimation = false;
};

/// The splash art of a screen that shows one character at a time. The art on screen stays until the next is complete,
/// and a request that a newer one replaces while loading never calls back.
class SplashArtSimpleLoader : public Object {
public:
    SplashArtSimpleLoader();
    ~SplashArtSimpleLoader() override;

    void Init(Transform* parent);
    void SpawnSplashArt(const std::string& characterId, Image* characterImage, Image* bgImage,
                        Callback<Ref<SceneObject>> callback = {});
    void DeSpawnSplashArt();
    void Dispose();

    bool IsLoading() const { return !loadingId.IsEmpty(); }
    const Owned<SplashArtLoader>& Loader() const { return loader; }

private:
    void OnSpawned(const Callback<Ref<SceneObject>>& callback, Ref<SceneObject> art);

    Owned<SplashArtLoader> loader;
    Guid loadedId;
    Guid loadingId;
};

} // namespace pellinor
