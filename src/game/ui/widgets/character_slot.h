#pragma once

#include "game/ui/widgets/rarity_stars.h"

namespace engine {
class Slider;
}

namespace pellinor {

struct UICharacterSlotModel {
    std::string CharacterName;
    std::string CharacterAtlasIconName;
    std::string CharacterIconName;
    std::string IconBgSpriteAtlasName;
    std::string IconBgSpriteName;
    bool IsShowCharacterName = false;
    bool IsDead = false;
    bool IsShowQuality = false;
    int Quality = 0;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor = UIRarityStarNode::DEFAULT_HIDE_COLOR;
    std::string RarityIconSpriteName;
    std::string RarityFrameAtlasName;
    std::string RarityFrameIconName;
    bool IsShowBGVFX = false;
    Color BGVFXColor = UIRarityStarNode::DEFAULT_SHOW_COLOR;
};

struct UICharacterSlotHPBarModel {
    std::string LevelText;
    /// 0 to 1.
    float HPNormalizeValue = 0;
};

struct UICharacterSlotRoleTypeModel {
    std::string RoleAtlasName;
    std::string RoleSpriteName;
    std::string RoleBgAtlasName;
    std::string RoleBgSpriteName;
};

/// A character's tile: portrait on its background in a rarity frame, with name, stars, role badge, health bar and a
/// grey look when fallen.
class UICharacterSlot : public Component {
public:
    static constexpr Color ENABLED_BACKGROUND_COLOR{1, 1, 1, 1};

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Without a role or a health model, the badge or the bar is hidden.
    void SetCharacterSlot(const std::optional<UICharacterSlotModel>& characterSlotModel,
                          const std::optional<UICharacterSlotRoleTypeModel>& roleTypeModel = std::nullopt,
                          const std::optional<UICharacterSlotHPBarModel>& hpBarModel = std::nullopt);
    /// The empty slot.
    virtual void SetDefault();
    void UpdateHP(float normalizedValue);
    void SetHPBarActiveStatus(bool isActive);
    void SetCharacterRoleActiveStatus(bool isActive);
    void SetIsDead(bool isDead);

private:
    struct Layer {
        Ref<Image> image;
        Shared<Sprite> defaultSprite;
        Owned<UISimpleAtlasSpriteLoader> loader;
    };

    /// An empty name puts the layer's default back.
    static void Load(Layer& layer, const std::string& atlasName, const std::string& spriteName, float startingAlpha);
    void SetQuality(const UICharacterSlotModel& model);
    void SetCharacterName(const UICharacterSlotModel& model);
    void SetCharacterRole(const std::optional<UICharacterSlotRoleTypeModel>& roleTypeModel);
    void SetCharacterHPBar(const std::optional<UICharacterSlotHPBarModel>& hpBarModel);

    Layer characterIcon, characterIconBg, characterRarityFrameIcon, characterRoleIcon, characterRoleBgIcon;
    Ref<Text> characterNameText;
    Ref<SceneObject> deadIconObject;
    Ref<SceneObject> characterBGVFXObject;
    Ref<Image> characterBGVFXImage;
    Color emptyCharacterBgColor = UIRarityStarNode::DEFAULT_HIDE_COLOR;
    Ref<SceneObject> hpBarContainer;
    Ref<Slider> hpBarSlider;
    Ref<Text> characterLevelText;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Ref<SceneObject> characterRoleContainer;
};

/// The display model of a slot's skill indicator. The indicator shows nothing of its own yet, so it carries no field.
struct UICharacterSlotSkillIndicatorModel {};

struct UICrossSkillCharacterDialogModel {
    std::string CharacterIconAtlasName;
    std::string CharacterIconName;
    std::string CharacterIconBGAtlasName;
    std::string CharacterIconBGName;
    std::string LocalizedDialog;
};

/// A character's portrait beside a line that it says.
class UICrossSkillCharacterDialog : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize() { characterSlot->Init(); }
    void ShowDialogTransition(const UICrossSkillCharacterDialogModel& model);

private:
    Ref<UICharacterSlot> characterSlot;
    Ref<Text> dialogText;
    Ref<Animator> animator;
};

} // namespace pellinor
