#include "game/services/assets/splash_art_loader.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/atlas_sprite_loader.h"

namespace pellinor {
namespace {

Shared<PlayableCharacterAssetData> FindAssetData(const std::string& characterId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    return gameData ? gameData->TryGetPlayableCharacterAssetData(characterId) : nullptr;
}

} // namespace

SplashArtLoader::SplashArtLoader() = default;
SplashArtLoader::~SplashArtLoader() = default;

void SplashArtLoader::Init() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void SplashArtLoader::Dispose() {
    DespawnAll();
    for (const auto& [characterId, preloadId] : std::exchange(preloadIds, {}))
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(preloadId);
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
    animatedArtParent = nullptr;
}

void SplashArtLoader::Preload(const std::string& characterId, Callback<> onPreloaded) {
    const Shared<PlayableCharacterAssetData> asset = FindAssetData(characterId);
    if (!asset || preloadIds.contains(characterId)) {
        if (onPreloaded)
            onPreloaded();
        return;
    }
    std::vector<std::string> atlases{asset->FullBodyCharacterAtlas};
    if (!asset->FullBodyBGAtlas.empty() && asset->FullBodyBGAtlas != asset->FullBodyCharacterAtlas)
        atlases.push_back(asset->FullBodyBGAtlas);
    const Guid id = UISimpleAtlasSpriteHelper::PreloadAtlases(atlases, std::move(onPreloaded));
    preloadIds[characterId] = id;
}

void SplashArtLoader::ReleasePreload(const std::string& characterId) {
    if (const Guid* id = preloadIds.TryGet(characterId)) {
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(*id);
        preloadIds.erase(characterId);
    }
}

Guid SplashArtLoader::Spawn(const std::string& characterId, Image* characterImage, Image* backgroundImage) {
    const Shared<PlayableCharacterAssetData> asset = FindAssetData(characterId);
    if (!asset || !spriteLoader)
        return {};
    if (characterImage)
        spriteLoader->LoadSprite(characterImage, asset->FullBodyCharacterAtlas, asset->FullBodyCharacterImageName);
    if (backgroundImage)
        spriteLoader->LoadSprite(backgroundImage, asset->FullBodyBGAtlas, asset->FullBodyBGImageName);
    const Guid id = Guid::NewGuid();
    spawns[id] = SpawnedArt{characterImage, backgroundImage};
    return id;
}

void SplashArtLoader::Despawn(Guid spawnId) {
    const SpawnedArt* spawned = spawns.TryGet(spawnId);
    if (!spawned)
        return;
    if (spriteLoader) {
        if (spawned->CharacterImage)
            spriteLoader->UnloadSprite(spawned->CharacterImage.Get());
        if (spawned->BackgroundImage)
            spriteLoader->UnloadSprite(spawned->BackgroundImage.Get());
    }
    spawns.erase(spawnId);
}

void SplashArtLoader::DespawnAll() {
    for (const Guid id : spawns.Keys())
        Despawn(id);
}

SplashArtSimpleLoader::SplashArtSimpleLoader() = default;
SplashArtSimpleLoader::~SplashArtSimpleLoader() = default;

void SplashArtSimpleLoader::Init(Transform* animatedArtParent) {
    loader = MakeOwned<SplashArtLoader>();
    loader->Init();
    loader->SetAnimatedArtParent(animatedArtParent);
}

void SplashArtSimpleLoader::Dispose() {
    Despawn();
    if (loader)
        std::exchange(loader, nullptr)->Dispose();
}

void SplashArtSimpleLoader::Spawn(const std::string& characterId, Image* characterImage, Image* backgroundImage) {
    Despawn();
    if (!loader)
        return;
    spawnedCharacterId = characterId;
    spawnId = loader->Spawn(characterId, characterImage, backgroundImage);
}

void SplashArtSimpleLoader::Despawn() {
    if (loader && !spawnId.IsEmpty())
        loader->Despawn(spawnId);
    spawnId = {};
    spawnedCharacterId.clear();
}

} // namespace pellinor
