#pragma once

#include "engine/core/guid.h"
#include "engine/ui/image.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class UISimpleAtlasSpriteLoader;

/// Puts a character's splash art (its full-body art over its background) into a pair of images. A preload keeps the
/// character's atlases while a page may show the art; each spawn is undone by its id.
///
///     loader->Preload("anne", Bind(this, &MyVisualizer::OnPreloaded));
///     const Guid shown = loader->Spawn("anne", characterImage, backgroundImage);
///     loader->Despawn(shown);
///     loader->ReleasePreload("anne");
class SplashArtLoader : public Object {
public:
    SplashArtLoader();
    ~SplashArtLoader() override;

    void Init();
    void Dispose();
    /// Where an animated splash would be placed; the still art needs none.
    void SetAnimatedArtParent(Transform* parent) { animatedArtParent = parent; }
    /// Calls back once the character's atlases have loaded; at once for a character without asset data.
    void Preload(const std::string& characterId, Callback<> onPreloaded);
    void ReleasePreload(const std::string& characterId);
    /// The empty id when the character has no asset data.
    Guid Spawn(const std::string& characterId, Image* characterImage, Image* backgroundImage);
    void Despawn(Guid spawnId);
    void DespawnAll();

    int PreloadCount() const { return Count(preloadIds); }
    int SpawnCount() const { return Count(spawns); }

private:
    struct SpawnedArt {
        Ref<Image> CharacterImage;
        Ref<Image> BackgroundImage;
    };

    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    Ref<Transform> animatedArtParent;
    Map<std::string, Guid> preloadIds;
    Map<Guid, SpawnedArt> spawns;
};

/// One splash-art slot of a page: the art of one character at a time, in the page's character and background images.
class SplashArtSimpleLoader : public Object {
public:
    SplashArtSimpleLoader();
    ~SplashArtSimpleLoader() override;

    void Init(Transform* animatedArtParent);
    void Dispose();
    void Spawn(const std::string& characterId, Image* characterImage, Image* backgroundImage);
    void Despawn();
    const std::string& SpawnedCharacterId() const { return spawnedCharacterId; }

private:
    Owned<SplashArtLoader> loader;
    std::string spawnedCharacterId;
    Guid spawnId;
};

} // namespace pellinor
