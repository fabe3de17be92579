#pragma once

#include "engine/animation/name_hash.h"
#include "game/backend/enums/character_enums.h"
#include "game/backend/enums/currency_id.h"
#include "game/cadet/widgets/ui_upgrade_material_widgets.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace engine {
class Animator;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace pellinor {

class GameButton;
class UIGenericSecondaryButton;
class UISimpleAtlasSpriteLoader;
class UIStatInfoNode;

/// One statistic that a skill level changes: its name key, its icon and its value now and at the next level.
struct UICharacterSkillStatInfoModel {
    std::string StatName;
    Shared<Sprite> StatIcon;
    float CurrentStatValue = 0;
    float NextStatValue = 0;
    bool IsPercent = false;
    /// Only the current value is shown.
    bool IsMaxLevel = false;
    /// The format that writes the values in their unit, such as seconds; empty for a bare number or a percentage.
    std::string UnitFormatKey;
};

/// What one skill button shows.
struct UICharacterSkillImageInfoModel {
    /// None keeps the icon shown.
    Shared<Sprite> SkillSprite;
    /// The element's ground behind the icon; none hides it.
    Shared<Sprite> ElementSprite;
    bool IsLocked = false;
    int UnlockAtQuality = 1;
    bool IsNotified = false;
    bool IsLevelTextShowed = true;
    bool IsMaxLevel = false;
    int Level = 0;
};

/// The header and the description of the selected skill. Empty texts hide their text objects.
struct UIBaseCharacterSkillInfoPanelModel {
    /// None keeps the icon shown.
    Shared<Sprite> SkillIconSprite;
    /// The ground of the icon in the colour of the skill's element; none without an element.
    Shared<Sprite> SkillBgSprite;
    std::string SkillTypeText;
    std::string SkillNameText;
    std::string SkillLevelText;
    std::string SkillDescriptionText;
};

/// A skill that levels: its statistics between its current and its next level, under `NextLevelText`.
struct UICharacterSkillInfoPanelModel : UIBaseCharacterSkillInfoPanelModel {
    std::string NextLevelText;
    bool IsMaxLevel = false;
    std::vector<UICharacterSkillStatInfoModel> UISkillStatInfos;
};

/// The passive skill, with the "ex" form that a higher quality brings; the title and the "ex" texts are empty once
/// the skill is "ex".
struct UICharacterPassiveSkillInfoPanelModel : UIBaseCharacterSkillInfoPanelModel {
    bool IsFullyUpgraded = false;
    std::string TitleText;
    std::string EXSkillNameText;
    std::string EXSkillDescriptionText;
};

/// The description view of an owned character's skill, with its level-up button; none at the maximum level.
struct UICharacterSkillStatInfoPanelModel : UICharacterSkillInfoPanelModel {
    std::optional<UIGenericSecondaryButtonModel> LevelUpButtonModel;
};

/// The upgrade view: the panel, the materials, the price and the confirm button.
struct UICharacterSkillUpgradeInfoModel : UICharacterSkillStatInfoPanelModel {
    std::vector<UIUpgradeItemGroupModel> UIUpgradeMaterialInfos;
    std::string RequiredCurrencyAmountText;
    /// The currency of the price, whose icon stands before it.
    CurrencyId RequiredCurrency = CurrencyId::SoftCurrency;
    bool IsCurrencyEnough = true;
};

/// One skill button: icon, level or maximum marker, lock with the quality that unlocks it, dot and selected look.
class UICharacterSkillButton : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(UISimpleAtlasSpriteLoader* spriteLoader);
    void Populate(const UICharacterSkillImageInfoModel& model);
    void SetIsSelected(bool isSelected);
    void TriggerButtonClick();
    const Ref<GameButton>& Button() const { return skillButton; }
    const Ref<Image>& ElementImage() const { return elementImage; }
    bool IsNotified() const;

private:
    Ref<GameButton> skillButton;
    Ref<Text> skillTypeText;
    Ref<Image> skillImage;
    Ref<Image> elementImage;
    Ref<SceneObject> maxLevelObject;
    Ref<SceneObject> levelObject;
    Ref<Text> levelText;
    Ref<SceneObject> selectedFrameObject;
    Ref<SceneObject> notificationObject;
    Ref<SceneObject> lockedObject;
    Ref<Text> unlockedQualityText;
    UISimpleAtlasSpriteLoader* loader = nullptr;
    /// From the text style sheet, at `Init`.
    Color selectedSkillTypeColor = Color::WHITE;
    Color unselectedSkillTypeColor = Color::WHITE;
    Color levelTextColor = Color::WHITE;
    Color maxLevelTextColor = Color::WHITE;
};

/// The description of one skill: its header, its description, the statistics between its current and its next
/// level, and the passive skill's "ex" block.
class UICharacterSkillDescriptionPanel : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void Init(UISimpleAtlasSpriteLoader* spriteLoader);
    virtual void Dispose();
    /// The description view: header, rows under the next-level title, no "ex" block.
    void PopulateSkillStatsPanel(const UICharacterSkillInfoPanelModel& model);
    /// The passive view: header and the "ex" block; the rows of the skill shown before stay, hidden.
    virtual void PopulatePassiveStatInfos(const UICharacterPassiveSkillInfoPanelModel& model);
    void PopulateHeader(const UIBaseCharacterSkillInfoPanelModel& model);
    void PopulateStatInfos(const std::vector<UICharacterSkillStatInfoModel>& statInfos);

    const std::vector<Ref<UIStatInfoNode>>& StatInfoNodes() const { return statInfoNodes; }
    const Ref<UIStatInfoNode>& StatInfoNodeTemplate() const { return statInfoNodeTemplate; }

    bool IsFullyUpgradedShown() const { return fullyUpgradedGroup && fullyUpgradedGroup->IsActiveSelf(); }

protected:
    UISimpleAtlasSpriteLoader* SpriteLoader() const { return loader; }
    /// The caption that tells the upgrade view's description, written for the next level, from the other views'.
    void SetDescriptionHeaderActive(bool isActive);

private:
    Ref<Image> skillIconImage;
    Ref<Image> skillIconBg;
    Ref<SceneObject> descriptionHeader;
    Ref<Text> skillTypeText, skillNameText, skillLevelText, currentLevelSkillDescriptionText, nextLevelText;
    /// The ground of the level text, hidden with it.
    Ref<SceneObject> skillLevelObject;
    Ref<SceneObject> nextLevelStatsGroup;
    Ref<Transform> nextLevelStatsContainer;
    Ref<UIStatInfoNode> statInfoNodeTemplate;
    std::vector<Ref<UIStatInfoNode>> statInfoNodes;
    Ref<SceneObject> passiveSkillEXDetailGroup;
    Ref<Text> passiveSkillEXNameText, passiveSkillEXDescriptionText;
    /// Shown in place of the "ex" texts once the passive skill is "ex".
    Ref<SceneObject> fullyUpgradedGroup;
    UISimpleAtlasSpriteLoader* loader = nullptr;
};

/// The common page of the skill tab: six skill buttons, one per kind of skill, with single selection.
class BaseUICharacterSkillInfoPanel : public BaseUIPage {
public:
    static constexpr CharacterSkillTypeEnum DEFAULT_SKILL_BUTTON = CharacterSkillTypeEnum::Flash;

    Event<CharacterSkillTypeEnum> EventSkillButtonPressed;

    BaseUICharacterSkillInfoPanel();
    ~BaseUICharacterSkillInfoPanel() override;
    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();

    /// Buttons without a model keep their content.
    void PopulateSkillButtons(const Map<CharacterSkillTypeEnum, UICharacterSkillImageInfoModel>& models);
    /// An absent type deselects every button.
    void SetSkillButtonIsSelected(CharacterSkillTypeEnum skillType);
    void OnSkillButtonPressed(CharacterSkillTypeEnum skillType);

    CharacterSkillTypeEnum SelectedSkillType() const { return selectedSkillType; }
    Ref<UICharacterSkillButton> SkillButton(CharacterSkillTypeEnum skillType) const;

protected:
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;

private:
    Ref<UICharacterSkillButton> basicAttackButton, flashSkillButton, crossSkillButton, machinaSkillButton,
        combatSkillButton, passiveSkillButton;
    Map<CharacterSkillTypeEnum, Ref<UICharacterSkillButton>> skillButtons;
    CharacterSkillTypeEnum selectedSkillType;
};

/// The skill panel of an owned character: the description, and the upgrade block with the material tiles, the price,
/// the level-up or confirm button, the cancel button and the switch between the description and the statistics.
class UICharacterSkillUpgradePanel : public UICharacterSkillDescriptionPanel {
public:
    Event<> EventLevelUpButtonPressed;
    Event<> EventCancelButtonPressed;
    Event<const MaterialFinderNavigationObject&> EventMaterialFinderDropAreaClicked;

    void Describe(Fields& fields) override;
    void Init(UISimpleAtlasSpriteLoader* spriteLoader) override;
    void Dispose() override;
    /// The description view, with the level-up button of the model.
    void PopulateSkillStatsPanel(const UICharacterSkillStatInfoPanelModel& model);
    /// The passive skill is not upgraded here: no upgrade block and no button.
    void PopulatePassiveStatInfos(const UICharacterPassiveSkillInfoPanelModel& model) override;
    /// The upgrade view: the rows, the tiles, the price and the confirm; at the maximum level only the rows.
    void PopulateSkillUpgradePanel(const UICharacterSkillUpgradeInfoModel& model);
    void ShowUpgradeDescription(bool isDescription);

    const Ref<UIGenericSecondaryButton>& LevelUpButton() const { return levelUpButton; }
    const Ref<GameButton>& CancelButton() const { return cancelButton; }
    const Ref<UICharacterUpgradeItemGroup>& UpgradeItemGroup() const { return upgradeItemGroup; }
    const Ref<Image>& PriceIcon() const { return priceIcon; }

private:
    void OnMaterialInfoClicked(UIUpgradeMaterialButton* button);
    void OnMaterialFinderDropAreaClicked(const MaterialFinderNavigationObject& navigation) {
        EventMaterialFinderDropAreaClicked(navigation);
    }
    void OnMaterialFinderBgClicked();
    /// Shows `model`'s button, or hides it without one.
    void SetLevelUpButton(const std::optional<UIGenericSecondaryButtonModel>& model);

    Ref<SceneObject> upgradeGroup;
    Ref<UICharacterUpgradeItemGroup> upgradeItemGroup;
    Ref<UIMaterialFinderGroup> materialFinderGroup;
    UIUpgradeMaterialButton* selectedUpgradeMaterialButton = nullptr;
    Ref<Text> priceText;
    Ref<Image> priceIcon;
    Color defaultPriceTextColor = Color::WHITE;
    Color inSufficientCurrencyTextColor = Color::FromHex(0xF2606B);
    Ref<UIGenericSecondaryButton> levelUpButton;
    Ref<GameButton> cancelButton;
    Ref<SceneObject> switchGroup;
    Ref<SceneObject> descriptionGroup;
    Ref<SceneObject> statGroup;
    Ref<GameButton> showDescriptionButton;
    Ref<GameButton> showStatButton;
    bool isShowUpgradeDescription = false;
};

/// The skill tab's page for an owned character: the skill buttons and the skill panel, which the page's animator
/// opens in place of a hint.
class UIPlayerCharacterSkillInfoPanel : public BaseUICharacterSkillInfoPanel {
public:
    static constexpr int HASH_TRIGGER_OPEN_UPGRADE_PANEL = HashName("ToSkillUpgrade");
    static constexpr int HASH_TRIGGER_CLOSE_UPGRADE_PANEL = HashName("ExitSkillUpgrade");

    /// The level-up button reports the selected skill.
    Event<CharacterSkillTypeEnum> EventLevelUpButtonPressed;
    Event<> EventCancelButtonPressed;
    Event<const MaterialFinderNavigationObject&> EventMaterialFinderDropAreaClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;

    void PopulateSkillStatPanel(const UICharacterSkillStatInfoPanelModel& model);
    void PopulatePassiveStatInfos(const UICharacterPassiveSkillInfoPanelModel& model);
    void PopulateSkillUpgradePanel(const UICharacterSkillUpgradeInfoModel& model);
    void OpenUpgradePanel();
    /// Also deselects every skill button.
    void CloseUpgradePanel();

    const Ref<UICharacterSkillUpgradePanel>& UpgradePanel() const { return upgradePanel; }
    const Ref<UIGenericSecondaryButton>& LevelUpButton() const { return upgradePanel->LevelUpButton(); }
    const std::vector<Ref<UIStatInfoNode>>& StatInfoNodes() const { return upgradePanel->StatInfoNodes(); }
    const Ref<UIStatInfoNode>& StatInfoNodeTemplate() const { return upgradePanel->StatInfoNodeTemplate(); }
    const Ref<UICharacterUpgradeItemGroup>& UpgradeItemGroup() const { return upgradePanel->UpgradeItemGroup(); }

private:
    void OnLevelUpButtonPressed() { EventLevelUpButtonPressed(SelectedSkillType()); }
    bool TryResetAnimatorTriggers();

    Ref<Animator> animator;
    Ref<UICharacterSkillUpgradePanel> upgradePanel;
    bool isUpgradePanelOpen = false;
};

class UIPreviewPanelHelper;

/// The skill tab's page for a previewed character: the skill buttons, a read-only description and the preview's
/// minimum, maximum and back buttons.
class UIPreviewCharacterSkillInfoPanel : public BaseUICharacterSkillInfoPanel {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;

    void PopulateSkillInfoPanel(const UICharacterSkillInfoPanelModel& model);
    void PopulatePassiveStatInfos(const UICharacterPassiveSkillInfoPanelModel& model);
    /// Presses the flash skill's button, as the player would.
    void TriggerDefaultSkillButton();
    void SetPreviewButton(bool isPreviewButtonEnable, bool isPreviewMaxLevel);

    const Ref<UIPreviewPanelHelper>& PreviewPanelHelper() const { return previewPanelHelper; }
    const Ref<UICharacterSkillDescriptionPanel>& DescriptionPanel() const { return descriptionPanel; }

private:
    Ref<UICharacterSkillDescriptionPanel> descriptionPanel;
    Ref<UIPreviewPanelHelper> previewPanelHelper;
};

} // namespace pellinor
