#pragma once

#include "engine/core/guid.h"
#include "engine/ui/graphic.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/foundation/scene/pool.h"
#include "game/ui/badges/dot_notification_manager.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Animator;
class SpriteAtlas;
class ToggleGroup;
} // namespace engine

namespace pellinor {

class ButtonWithEvent;
class GameToggle;

/// One tab button of a character page, with its selected colouring and its red dot.
class UICharacterInfoTypeButton : public Component {
public:
    void Describe(Fields& fields) override;
    void AddListener(const Callback<>& callback);
    void RemoveListener(const Object* owner);
    void ClearListener();
    void SetIsSelected(bool isSelected);
    void SetActiveNotification(bool isActive);
    bool IsSelected() const { return isSelected; }

private:
    Ref<GameButton> gameButton;
    Ref<SceneObject> notificationObject;
    Ref<Graphic> buttonIcon;
    Ref<Text> buttonText;
    Color defaultColor = Color{1, 1, 1, 1};
    Color selectedColor = Color{1, 1, 1, 1};
    bool isSelected = false;
};

/// One list entry with the sprites that its node shows, taken from atlases that are preloaded.
struct CharacterSelectIconDataWithAtlas {
    std::string CharacterID;
    Shared<SpriteAtlas> CharacterIconAtlas;
    std::string CharacterIconName;
    std::string CharacterName;
    int XP = 0;
    CharacterRarityEnum Rarity;
    Shared<SpriteAtlas> CharacterRarityAtlas;
    std::string CharacterRarityFrameIconName;
    Shared<SpriteAtlas> CharacterRarityBGAtlas;
    std::string CharacterRarityBGIconName;
    int Quality = 0;
    std::vector<ElementTypeEnum> ElementTypes;
    CharacterRoleEnum Role;
    bool IsShowBGVFX = false;
    Color BGVFXColor{0, 0, 0, 0};
};

class UICharacterSelectNode;

/// What fills the character list.
struct UICharacterSelectModel {
    UICharacterSelectModel(std::vector<CharacterSelectIconDataWithAtlas> characterIconAtlasNamepair,
                           Ref<UICharacterSelectNode> uiCharacterSelectNodeTemplate)
        : CharacterIconAtlasNamepair(std::move(characterIconAtlasNamepair)),
          UICharacterSelectNodeTemplate(std::move(uiCharacterSelectNodeTemplate)) {}

    std::vector<CharacterSelectIconDataWithAtlas> CharacterIconAtlasNamepair;
    Ref<UICharacterSelectNode> UICharacterSelectNodeTemplate;
};

/// A node of the character list: the icon on its rarity background inside its rarity frame, the high-quality effect,
/// a selected frame and a red dot.
class UICharacterSelectNode : public PoolObject<UICharacterSelectNode> {
public:
    Event<std::string> EventCharacterSelect;

    void Describe(Fields& fields) override;
    void Init();
    void Subscribe();
    void Unsubscribe();
    void SetCharacterNode(const std::string& characterId, Shared<Sprite> characterIcon, Shared<Sprite> bgIcon,
                          Shared<Sprite> frameIcon, bool isShowBGVFX, Color bgVFXColor);
    void SetActiveSelectedFrame(bool isSelected);
    void SetActiveDotNotification(bool isActive);
    /// Switches the toggle on without its click sound; the listener runs when it was off.
    void SetDefaultNode();
    void OnCharacterSelected(bool isOn);
    void Clear();
    void Dispose();
    void SetIcon(Image* targetImage, Shared<Sprite> icon);
    void SetCharacterId(std::string characterId) { this->characterId = std::move(characterId); }
    void SetToggleGroup(ToggleGroup* toggleGroup);

    const std::string& CharacterID() const { return characterId; }
    bool IsSelectedFrameShown() const;
    bool IsDotShown() const;
    const Ref<GameToggle>& Toggle() const { return characterToggleButton; }

protected:
    void OnReturned() override;

private:
    Ref<Image> icon;
    Ref<GameToggle> characterToggleButton;
    Ref<SceneObject> dotNotificationObject;
    Ref<SceneObject> selectedGroup;
    Ref<Image> characterBG;
    Ref<Image> characterSelectedBG;
    Ref<Image> characterFrame;
    Ref<Image> characterFrameGlow;
    Ref<SceneObject> characterBGVFXObject;
    Ref<Image> characterBGVFXImage;
    std::string characterId;
    bool hasSubscribed = false;
};

/// The base of both character pages: the tab buttons, the full-body art button, the block-input background and the
/// 2D background and character art.
class BaseUICadetPanel : public BaseUIPage {
public:
    Event<> EventFullBodyArtButtonPressed;
    Event<> EventStatusInfoButtonPressed;
    Event<> EventGearInfoButtonPressed;
    Event<> EventEnhancementButtonPressed;
    Event<> EventSkillInfoButtonPressed;
    Event<> EventProfileInfoButtonPressed;
    Event<> EventBlockInputBGButtonPressed;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();
    void Subscribe();
    void Unsubscribe();
    void SetSelectedStateType(int selectedTypeIndex);
    void SetCharacterArt(Shared<Sprite> characterSprite);
    void SetActiveBackgroundImage(bool isActive);
    void SetActiveCharacterArt(bool isActive);
    void SetBlockInputBGButtonActiveStatus(bool isActive);

    const Ref<Image>& CharacterBackground() const { return backgroundImage; }
    const Ref<Image>& CharacterArt() const { return characterArt; }
    const Ref<Transform>& AnimatedArtParent() const { return animatedArtParent; }

protected:
    using ButtonActionMap = std::vector<std::pair<Ref<UICharacterInfoTypeButton>, Callback<>>>;
    virtual ButtonActionMap& InitInfoButtonToActionMapper();
    virtual Map<int, Ref<UICharacterInfoTypeButton>>& InitInfoButtonToStateIndexMapper();

    std::optional<ButtonActionMap> infoButtonToActionMapper;
    std::optional<Map<int, Ref<UICharacterInfoTypeButton>>> stateIndexToInfoButtonMapper;

private:
    void OnFullBodyArtButtonClicked() { EventFullBodyArtButtonPressed(); }
    void OnBlockInputBGButtonClicked() { EventBlockInputBGButtonPressed(); }

    Shared<Sprite> defaultCharacterArtSprite;
    Ref<Image> backgroundImage;
    Ref<GameButton> blockInputBGButton;
    Ref<SceneObject> characterArtParent;
    Ref<GameButton> fullBodyArtButton;
    Ref<Image> characterArt;
    Ref<Transform> animatedArtParent;
    Ref<UICharacterInfoTypeButton> statusInfoButton;
    Ref<UICharacterInfoTypeButton> gearInfoButton;
    Ref<UICharacterInfoTypeButton> enhancementButton;
    Ref<UICharacterInfoTypeButton> skillInfoButton;
    Ref<UICharacterInfoTypeButton> profileInfoButton;
    bool hasSubscribed = false;
};

/// The page of the player's own characters: the character list, the bond tab and the transitions into and out of the
/// upgrade and bond detail views.
class UIPlayerCadetPanel : public BaseUICadetPanel {
public:
    static constexpr std::string_view HASH_TRIGGER_TO_SKILL_UPGRADE = "ToSkillUpgrade";
    static constexpr std::string_view HASH_TRIGGER_EXIT_SKILL_UPGRADE = "ExitSkillUpgrade";
    static constexpr std::string_view HASH_TRIGGER_TO_ANIMA_GEAR_UPGRADE = "ToGearUpgrade";
    static constexpr std::string_view HASH_TRIGGER_EXIT_ANIMA_GEAR_UPGRADE = "ExitGearUpgrade";
    static constexpr std::string_view HASH_TRIGGER_TO_BOND_DETAIL = "ToBondDetail";
    static constexpr std::string_view HASH_TRIGGER_EXIT_BOND_DETAIL = "ExitBondDetail";

    Event<std::string> EventCharacterSelected;
    Event<> EventBondInfoButtonPressed;

    void Describe(Fields& fields) override;
    void Dispose() override;
    void Populate(const UICharacterSelectModel& uiCharacterSelectModel);
    void TriggerCharacterNode(const std::string& characterID);
    void SetSelectedCharacter(const std::string& characterId);
    void ClearCharacterNode();
    void ToSkillUpgrade() { ResetAnimatorTrigger(HASH_TRIGGER_TO_SKILL_UPGRADE); }
    void ExitSkillUpgrade() { ResetAnimatorTrigger(HASH_TRIGGER_EXIT_SKILL_UPGRADE); }
    void ToGearUpgrade() { ResetAnimatorTrigger(HASH_TRIGGER_TO_ANIMA_GEAR_UPGRADE); }
    void ExitGearUpgrade() { ResetAnimatorTrigger(HASH_TRIGGER_EXIT_ANIMA_GEAR_UPGRADE); }
    void ToBondDetail() { ResetAnimatorTrigger(HASH_TRIGGER_TO_BOND_DETAIL); }
    void ExitBondDetail() { ResetAnimatorTrigger(HASH_TRIGGER_EXIT_BOND_DETAIL); }
    void UpdateCharacterSelectionDotNotification(const Map<std::string, DotNotificationStatus>& characterNotifications);
    void UpdateInfoTypeButtonDotNotification(const Map<int, DotNotificationStatus>& infoNotifications);

    const std::vector<Ref<UICharacterSelectNode>>& CharacterSelectNodes() const { return characterSelectNodes; }

protected:
    ButtonActionMap& InitInfoButtonToActionMapper() override;
    Map<int, Ref<UICharacterInfoTypeButton>>& InitInfoButtonToStateIndexMapper() override;

private:
    void OnCharacterSelect(std::string characterId) { EventCharacterSelected(characterId); }
    void ResetAnimatorTrigger(std::string_view trigger);

    Ref<UICharacterInfoTypeButton> bondInfoButton;
    Ref<Animator> animator;
    Ref<ToggleGroup> characterSelectToggleGroup;
    Ref<UICharacterSelectNode> uiCharacterSelectNodeTemplate;
    std::vector<Ref<UICharacterSelectNode>> characterSelectNodes;
};

/// The page of a character shown as a preview: no list and no bond tab.
class UIPreviewCadetPanel : public BaseUICadetPanel {};

/// The minimum-level, maximum-level and back buttons of a preview tab.
class UIPreviewPanelHelper : public Component {
public:
    Event<> EventMinLevelButtonClicked;
    Event<> EventMaxLevelButtonClicked;
    Event<> EventBackButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void AddListener();
    void ClearListener();
    void Dispose() { ClearListener(); }
    /// At the maximum only the switch to the minimum shows, and the reverse; a fixed preview offers only the way back.
    void SetButtonsEnable(bool isPreviewButtonEnable, bool isPreviewMaxLevel);

private:
    Ref<ButtonWithEvent> minLevelButton;
    Ref<ButtonWithEvent> maxLevelButton;
    Ref<ButtonWithEvent> backButton;
};

} // namespace pellinor
