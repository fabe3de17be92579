#pragma once

#include "engine/core/guid.h"
#include "engine/ui/image.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// The registry of preloaded atlases. They are loaded in groups, and each stays while any group holds it.
class UISimpleAtlasSpriteHelper {
public:
    /// Calls back in a later frame, once every atlas has loaded or failed. Answers an empty id when it refuses.
    static Guid PreloadAtlases(const std::vector<std::string>& names, Callback<> callback = {});
    static void UnPreloadAtlases(Guid guid);
    /// What is unknown is logged, and counts as done.
    static bool IsPreloadedDone(Guid guid);
    static bool IsPreloadedDone(const std::string& atlasName);
    static bool IsPreloadRegistered(Guid guid);
    /// How many requests hold the atlas.
    static int GetReferenceCount(const std::string& atlasName);

    [[nodiscard]] static Shared<SpriteAtlas> TryGetPreloadedAtlas(const std::string& atlasName);
    [[nodiscard]] static Shared<Sprite> TryGetSpriteFromPreloadedAtlas(std::string_view atlasName,
                                                                       std::string_view spriteName);
    [[nodiscard]] static Shared<Sprite> TryGetSpriteFromAtlas(const Shared<SpriteAtlas>& atlas,
                                                              std::string_view spriteName);
};

/// Shows atlas sprites in its owner's images, one request per image, with a fall-back sprite while loading or after a
/// failure. Hold it by value. A sprite of a preloaded atlas shows before `LoadSprite` returns.
///
///     spriteLoader.LoadSprite(icon, "ItemsIcon_Atlas", item.IconName);
class UISimpleAtlasSpriteLoader : public Object {
public:
    explicit UISimpleAtlasSpriteLoader(Shared<Sprite> defaultSprite = nullptr);
    ~UISimpleAtlasSpriteLoader() override;

    /// In preserved mode the sprite that is showing stays until the new one is ready.
    void LoadSprite(Image* image, std::string_view atlasIconName, std::string_view spriteIconName,
                    float targetAlpha = 1, float startingAlpha = 1, Callback<> callback = {},
                    bool isPreservedModeLoad = true);
    /// Puts the fall-back sprite back, at full alpha.
    void UnloadSprite(Image* image);
    void UnloadAll();
    void Dispose();

    const Shared<Sprite>& DefaultSprite() const { return defaultSprite; }

private:
    struct LoadContainer;

    Routine LoadSpriteRoutine(Ref<Image> image);

    Map<Ref<Image>, Shared<LoadContainer>> loadingImageLookup;
    Shared<Sprite> defaultSprite;
};

/// The same for the sprites of a sheet, which is asked for directly and never released.
class UISpriteSheetLoader : public Object {
public:
    explicit UISpriteSheetLoader(Shared<Sprite> defaultSprite = nullptr) : defaultSprite(std::move(defaultSprite)) {}

    /// The starting alpha is not applied.
    void LoadSprite(Image* image, const std::string& spriteSheetAddress, const std::string& spriteName,
                    float targetAlpha = 1, float startingAlpha = 1, Callback<> callback = {});
    void UnloadSprite(Image* image);
    void UnloadAll();
    void Dispose();
    /// Loads the sheet within the call.
    static Shared<Sprite> GetSprite(const std::string& spriteSheetAddress, const std::string& spriteName);

private:
    struct LoadContainer {
        Shared<Sprite> LocalDefaultSprite;
        std::string SpriteSheetAddress;
        std::string SpriteName;
        RoutineSlot LoadRoutine;
    };

    Routine LoadSpriteRoutine(Ref<Image> image, std::string address, std::string spriteName, float targetAlpha,
                              Callback<> callback);

    Map<Ref<Image>, Shared<LoadContainer>> loadingImageLookup;
    Shared<Sprite> defaultSprite;
};

} // namespace pellinor
