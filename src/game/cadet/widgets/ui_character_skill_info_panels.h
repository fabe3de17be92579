#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/ui/pages/base_ui_page.h"

namespace engine {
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
};

/// What one skill button shows.
struct UICharacterSkillImageInfoModel {
    std::string SkillAtlasName;
    std::string SkillSpriteName;
    bool IsLocked = false;
    int UnlockAtQuality = 1;
    bool IsNotified = false;
    bool IsLevelTextShowed = true;
    bool IsMaxLevel = false;
    int Level = 0;
};

/// One upgrade material of a skill: its name and how many are owned of how many needed.
struct UICharacterSkillMaterialModel {
    std::string NameText;
    int OwnedAmount = 0;
    int RequiredAmount = 0;
};

/// The selected skill as the skill panel shows it. Empty texts hide their text objects.
struct UICharacterSkillInfoPanelModel {
    std::string SkillAtlasName;
    std::string SkillSpriteName;
    std::string SkillTypeText;
    std::string SkillNameText;
    std::string SkillLevelText;
    std::string SkillDescriptionText;
    std::string NextLevelText;
    bool IsMaxLevel = false;
    /// The statistics of the skill between its current and its next level, under `NextLevelText`.
    std::vector<UICharacterSkillStatInfoModel> UISkillStatInfos;
    /// The passive skill's "ex" block; both empty when the skill is already "ex".
    std::string EXSkillNameText;
    std::string EXSkillDescriptionText;
};

/// The upgrade view: the panel, the materials, the price and whether the confirm button is enabled.
struct UICharacterSkillUpgradeInfoModel : UICharacterSkillInfoPanelModel {
    std::vector<UICharacterSkillMaterialModel> Materials;
    std::string RequiredCurrencyAmountText;
    bool IsCurrencyEnough = true;
    bool IsUpgradable = false;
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

private:
    Ref<GameButton> skillButton;
    Ref<Text> skillTypeText;
    Ref<Image> skillImage;
    Ref<SceneObject> maxLevelObject;
    Ref<SceneObject> levelObject;
    Ref<Text> levelText;
    Ref<SceneObject> selectedFrameObject;
    Ref<SceneObject> notificationObject;
    Ref<SceneObject> lockedObject;
    Ref<Text> unlockedQualityText;
    UISimpleAtlasSpriteLoader* loader = nullptr;
};

/// The skill tab's page for an owned character: six skill buttons with single selection, and the skill panel with
/// its description view and its upgrade view.
class UIPlayerCharacterSkillInfoPanel : public BaseUIPage {
public:
    Event<CharacterSkillTypeEnum> EventSkillButtonPressed;
    Event<> EventLevelUpButtonPressed;
    Event<> EventCancelButtonPressed;

    UIPlayerCharacterSkillInfoPanel();
    ~UIPlayerCharacterSkillInfoPanel() override;
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void PopulateSkillButtons(const Map<CharacterSkillTypeEnum, UICharacterSkillImageInfoModel>& models);
    /// An absent type deselects every button.
    void SetSkillButtonIsSelected(CharacterSkillTypeEnum skillType);
    void OnSkillButtonPressed(CharacterSkillTypeEnum skillType);
    void PopulateSkillStatPanel(const UICharacterSkillInfoPanelModel& model, bool isPassive);
    void PopulateSkillUpgradePanel(const UICharacterSkillUpgradeInfoModel& model);
    /// A read-only page offers no upgrade.
    void SetReadOnly(bool value) { isReadOnly = value; }
    void OpenUpgradePanel();
    void CloseUpgradePanel();

    CharacterSkillTypeEnum SelectedSkillType() const { return selectedSkillType; }
    bool IsUpgradePanelOpen() const;
    Ref<UICharacterSkillButton> SkillButton(CharacterSkillTypeEnum skillType) const;
    const Ref<GameButton>& LevelUpButton() const { return levelUpButton; }
    const Ref<GameButton>& CancelButton() const { return cancelButton; }
    const std::vector<Ref<UIStatInfoNode>>& StatInfoNodes() const { return statInfoNodes; }
    const Ref<UIStatInfoNode>& StatInfoNodeTemplate() const { return statInfoNodeTemplate; }

private:
    void PopulateHeader(const UICharacterSkillInfoPanelModel& model);
    void PopulateMaterials(const std::vector<UICharacterSkillMaterialModel>& materials);
    void PopulateStatInfos(const std::vector<UICharacterSkillStatInfoModel>& statInfos);

    Ref<UICharacterSkillButton> basicAttackButton, flashSkillButton, crossSkillButton, machinaSkillButton,
        combatSkillButton, passiveSkillButton;
    Map<CharacterSkillTypeEnum, Ref<UICharacterSkillButton>> skillButtons;
    CharacterSkillTypeEnum selectedSkillType;

    Ref<SceneObject> upgradePanel;
    Ref<SceneObject> choosePromptObject;
    Ref<Image> skillIconImage;
    Ref<Text> skillTypeText, skillNameText, skillLevelText, currentLevelSkillDescriptionText, nextLevelText;
    Ref<SceneObject> nextLevelStatsGroup;
    Ref<Transform> nextLevelStatsContainer;
    Ref<UIStatInfoNode> statInfoNodeTemplate;
    std::vector<Ref<UIStatInfoNode>> statInfoNodes;
    Ref<SceneObject> passiveSkillEXDetailGroup;
    Ref<Text> passiveSkillEXNameText, passiveSkillEXDescriptionText;
    Ref<SceneObject> upgradeGroup;
    Ref<SceneObject> materialContainer;
    Ref<SceneObject> materialRowTemplate;
    Ref<Text> priceText;
    Ref<GameButton> levelUpButton;
    Ref<Text> levelUpButtonText;
    Ref<GameButton> cancelButton;
    std::vector<Ref<SceneObject>> materialRows;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    bool isReadOnly = false;
};

} // namespace pellinor
