#pragma once

#include "game/modes/arena/widgets/ui_arena_models.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class UIRarityStarGroup;

/// One character of an arena squad picture: the portrait in its rarity frame, level, stars and role; or the empty
/// or the hidden look.
class UIArenaCharacterSlot : public Component {
public:
    static constexpr Color SPRITE_COLOR{1, 1, 1, 1};
    static constexpr float SPRITE_STARTING_ALPHA = 0;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// The hidden look wins over the empty one.
    void Populate(const UIArenaCharacterSlotModel& model);
    void SetEmpty() { SetBlank(emptyCharacterIcon); }
    void SetUnknown() { SetBlank(unknownCharacterIcon); }
    void Depopulate() { spriteLoader.UnloadAll(); }

private:
    void SetBlank(const Shared<Sprite>& icon);
    void SetIcon(Image* image, const std::string& atlasName, const std::string& assetName);
    void SetLevelText(bool isActive, const std::string& levelString);
    void SetQuality(bool isActive, int quality, const std::string& rarityIconSpriteName, int vfxToShowAmount,
                    Color vfxColor);
    void SetCharacterRole(const std::optional<UIArenaCharacterSlotRoleIconModel>& roleModel);

    Ref<Image> characterIcon;
    Ref<SceneObject> characterLevelComponent;
    Ref<Text> characterLevelText;
    Shared<Sprite> emptyCharacterIcon;
    Shared<Sprite> unknownCharacterIcon;
    Ref<SceneObject> characterBGVFXObject;
    Ref<Image> characterBGVFXImage;
    Ref<SceneObject> characterRoleContainer;
    Ref<Image> characterRoleIcon;
    Ref<Image> characterRoleBackground;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Ref<Image> rarityFrameIcon;
    Ref<Image> rarityBGIcon;
    Shared<Sprite> emptyRarityFrameSprite;
    Color emptyBGColor{1, 1, 1, 0.3f};
    Color normalBGColor{1, 1, 1, 1};
    Ref<SceneObject> unknownMark;
    UISimpleAtlasSpriteLoader spriteLoader;
    bool isShowingUnknown = false;
};

/// Two paired characters of an arena squad with the mark of their bond.
class UIArenaPairCharacterGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Without a model only the bond mark is hidden.
    void Populate(const std::optional<UIArenaPairCharacterGroupModel>& model);
    void SetEmpty();
    void Depopulate();
    const Ref<UIArenaCharacterSlot>& Slot(int index) const { return index == 0 ? characterSlot1 : characterSlot2; }

private:
    Ref<SceneObject> bondIcon;
    Ref<Image> friendImage;
    Ref<Image> rivalImage;
    Ref<UIArenaCharacterSlot> characterSlot1;
    Ref<UIArenaCharacterSlot> characterSlot2;
};

} // namespace pellinor
