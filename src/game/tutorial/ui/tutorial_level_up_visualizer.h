#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/services/assets/load_handle.h"
#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace pellinor {

class UICharacterSelectNode;
class CharacterBondInfoUIModelConverter;
class UIBondStatPanel;
class UICharacterSkillButton;
struct UIBondStatPanelModel;
struct UICharacterSkillImageInfoModel;
class UIGenericSecondaryButton;
class UISimpleAtlasSpriteLoader;
struct UIEnhancementPanelEnhanceButtonModel;

/// Copies of the controls that the character-screen tutorials let the player press: the main menu's character
/// shortcut, one node of the character list, the stats tab's level-up button, the level-up panel's auto-select and
/// confirm buttons, the header bar's back button, the enhancement tab's detail and enhance buttons, and the skill
/// tab's flash skill and upgrade buttons. Each copy stands where the real control stands on that screen shape. Three
/// marker rectangles stand over the skill's details, its upgrade materials and its upgrade confirm, for frames. A copy
/// of the bond tab's stat panel shows its bond type, experience gauge and next-level stats one at a time.
class UITutorialLevelUpPanel : public BaseUIPage {
public:
    Event<> EventShortcutCadetButtonClicked;
    Event<std::string> EventCharacterSelectNodeClicked;
    Event<> EventLevelUpButtonClicked;
    Event<> EventAutoSelectButtonClicked;
    Event<> EventBackButtonClicked;
    Event<> EventEnhanceDetailButtonClicked;
    Event<> EventEnhanceButtonClicked;
    Event<> EventSkillButtonClicked;
    Event<> EventSkillUpgradeButtonClicked;

    UITutorialLevelUpPanel();
    ~UITutorialLevelUpPanel() override;
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void SetShortcutCadetButton(bool isActive) { shortcutCadetButton->SetActive(isActive); }
    /// The copies of the main menu's character shortcut and of the stats tab's level-up button show the red dot of
    /// the button that each stands over, which reaches past its corner.
    void ShowShortcutCadetDot(bool isShown) { shortcutCadetDot->SetActive(isShown); }
    void ShowLevelUpDot(bool isShown) { levelUpDot->SetActive(isShown); }
    void SetCharacterSelectNode(bool isActive);
    /// Lays the character copy over the list's tile that it stands for, wherever the list shows it.
    void PlaceCharacterSelectNodeOver(const RectTransform& tile);
    void SetLevelUpButton(bool isActive) { levelUpButton->SetActive(isActive); }
    void SetConfirmLevelUpButton(bool isActive) { confirmLevelUpButton->SetActive(isActive); }
    void SetAutoSelectButton(bool isActive) { autoSelectButton->SetActive(isActive); }
    void SetBackButton(bool isActive) { backButtonContainer->SetActive(isActive); }
    void SetEnhanceDetailButton(bool isActive) { enhanceDetailButton->SetActive(isActive); }
    void SetEnhanceButton(bool isActive);
    void SetActiveSkillButton(bool isActive);
    void SetActiveSkillUpgradeButton(bool isActive) { skillUpgradeButton->SetActive(isActive); }
    void SetSkillButton(const UICharacterSkillImageInfoModel& model);
    void SetBondType(bool isActive) { bondTypeGroup->SetActive(isActive); }
    void SetXPGauge(bool isActive) { xpGaugeGroup->SetActive(isActive); }
    /// Seen or not; the group keeps its place either way.
    void SetNextLVStat(bool isActive);
    void SetBondStatPanel(const UIBondStatPanelModel* model);
    Ref<SceneObject> BondStatPanelObject() const;
    RectTransform* GetSkillDetailHighLightArea() const { return RectTransform::Of(skillDetailHighlightArea.Get()); }
    /// Where the real tab shows the skills and the chosen skill, and where it shows the enhancement.
    Ref<SceneObject> SkillColumn() const { return skillColumn; }
    Ref<SceneObject> EnhanceColumn() const { return enhanceColumn; }
    RectTransform* GetSkillUpgradeMaterialHighLightArea() const {
        return RectTransform::Of(skillUpgradeMaterialHighlightArea.Get());
    }
    RectTransform* GetSkillUpgradeConfirmButtonHighLightArea() const {
        return RectTransform::Of(skillUpgradeConfirmButtonHighlightArea.Get());
    }
    void SetupCharacterSelectNode(const std::string& characterId, Shared<Sprite> characterIcon, Shared<Sprite> bgIcon,
                                  Shared<Sprite> frameIcon);
    /// Wears the real button's look, disabled one included, but always takes the tap.
    void SetupEnhanceButton(const UIEnhancementPanelEnhanceButtonModel& model);

private:
    std::vector<std::pair<Ref<GameButton>, Event<>*>> Copies();
    void OnCharacterSelect(std::string characterId);

    Ref<GameButton> shortcutCadetButton;
    Ref<SceneObject> shortcutCadetDot, levelUpDot;
    Ref<UICharacterSelectNode> characterSelectNode;
    Ref<GameButton> levelUpButton;
    Ref<GameButton> confirmLevelUpButton;
    Ref<GameButton> autoSelectButton;
    Ref<GameButton> backButton;
    Ref<SceneObject> backButtonContainer;
    Ref<GameButton> enhanceDetailButton;
    Ref<UIGenericSecondaryButton> enhanceButton;
    Ref<Image> defaultEnhanceItemIcon;
    Ref<Image> disableEnhanceItemIcon;
    Ref<Text> defaultEnhanceCostText;
    Ref<Text> disableEnhanceCostText;
    Ref<UICharacterSkillButton> skillButton;
    Ref<GameButton> skillUpgradeButton;
    Ref<SceneObject> skillDetailHighlightArea;
    Ref<SceneObject> skillColumn;
    Ref<SceneObject> enhanceColumn;
    Ref<SceneObject> skillUpgradeMaterialHighlightArea;
    Ref<SceneObject> skillUpgradeConfirmButtonHighlightArea;
    Ref<UIBondStatPanel> bondStatPanel;
    Ref<SceneObject> bondTypeGroup;
    Ref<SceneObject> xpGaugeGroup;
    Ref<CanvasGroup> nextLVStatGroup;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    bool isInitialized = false;
};

/// The character-screen tutorials' page over the shared tutorial canvas. It starts loading as soon as it is made; the
/// character node copy is filled once the atlases of its icon, frame and ground have arrived.
class TutorialLevelUpVisualizer : public BaseTutorialPageVisualizer {
public:
    Event<> EventShortcutCadetButtonClicked;
    Event<const std::string&> EventCharacterSelectNodeClicked;
    Event<> EventLevelUpButtonClicked;
    Event<> EventAutoSelectButtonClicked;
    Event<> EventBackButtonClicked;
    Event<> EventEnhanceDetailButtonClicked;
    Event<> EventEnhanceButtonClicked;
    Event<> EventSkillButtonClicked;
    Event<> EventSkillUpgradeButtonClicked;
    /// A tap on the button of the tutorial canvas's round highlight.
    Event<> EventHighlightButtonClicked;

    TutorialLevelUpVisualizer();
    ~TutorialLevelUpVisualizer() override;
    void Dispose() override;

    /// Looks like the character's node in the list; a second fill lets the first one's atlases go.
    void SetupCharacterSelectNode(const std::string& characterId);
    /// Shows the first material and its amount for the character's first enhancement, enabled only when the player
    /// holds enough; an empty id does nothing.
    void SetupEnhanceButton(const std::string& characterId);
    /// Looks like the owned character's button of that skill: icon, lock, level, maximum mark and upgrade dot.
    void SetSkillButton(const std::string& characterId, CharacterSkillTypeEnum skillType);
    /// The pair's bond, as the bond tab shows it.
    void SetBondStatPanel(const std::string& characterId, const std::string& partnerCharacterId);
    void SetBondType(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetBondType, isActive); }
    void SetXPGauge(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetXPGauge, isActive); }
    void SetNextLVStat(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetNextLVStat, isActive); }
    /// The copy of the pair's bond, which the lines about it keep clear of; null without a page.
    Ref<SceneObject> BondStatPanelObject() const { return mainPanel ? mainPanel->BondStatPanelObject() : nullptr; }
    /// The columns of the skill and enhancement tabs, which the lines about them keep clear of; null without a page.
    Ref<SceneObject> SkillColumn() const { return mainPanel ? mainPanel->SkillColumn() : nullptr; }
    Ref<SceneObject> EnhanceColumn() const { return mainPanel ? mainPanel->EnhanceColumn() : nullptr; }
    /// Null without a page.
    RectTransform* GetSkillDetailHighLightArea() const {
        return mainPanel ? mainPanel->GetSkillDetailHighLightArea() : nullptr;
    }
    RectTransform* GetSkillUpgradeMaterialHighLightArea() const {
        return mainPanel ? mainPanel->GetSkillUpgradeMaterialHighLightArea() : nullptr;
    }
    RectTransform* GetSkillUpgradeConfirmButtonHighLightArea() const {
        return mainPanel ? mainPanel->GetSkillUpgradeConfirmButtonHighLightArea() : nullptr;
    }
    /// The tutorial canvas's scale, (1, 1) before it has loaded.
    Vector2 GetCanvasScale() const;

    void SetShortcutCadetButton(bool isActive);
    void SetCharacterSelectNode(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetCharacterSelectNode, isActive); }
    void PlaceCharacterSelectNodeOver(const RectTransform& tile) {
        if (mainPanel)
            mainPanel->PlaceCharacterSelectNodeOver(tile);
    }
    void SetLevelUpButton(bool isActive) {
        OnPanel(&UITutorialLevelUpPanel::SetLevelUpButton, isActive);
        ShowLevelUpDot();
    }
    /// The level-up copy takes the dot of the real button, which the stats tab sets once it shows the cadet.
    void ShowLevelUpDot();
    void SetConfirmLevelUpButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetConfirmLevelUpButton, isActive); }
    void SetAutoSelectButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetAutoSelectButton, isActive); }
    void SetBackButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetBackButton, isActive); }
    void SetEnhanceDetailButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetEnhanceDetailButton, isActive); }
    void SetEnhanceButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetEnhanceButton, isActive); }
    void SetActiveSkillButton(bool isActive) { OnPanel(&UITutorialLevelUpPanel::SetActiveSkillButton, isActive); }
    void SetActiveSkillUpgradeButton(bool isActive) {
        OnPanel(&UITutorialLevelUpPanel::SetActiveSkillUpgradeButton, isActive);
    }
    const Ref<UITutorialLevelUpPanel>& Panel() const { return mainPanel; }

protected:
    UIPageEnum Page() const override { return UIPageEnum::TutorialLevelUp; }
    bool OnPanelLoaded(const Ref<SceneObject>& page) override;
    void OnPanelUnloading() override;
    bool IsLoadUndoneWithoutCanvas() const override { return true; }

private:
    void OnPanel(void (UITutorialLevelUpPanel::*action)(bool), bool isActive);

    std::unique_ptr<CharacterBondInfoUIModelConverter> characterBondInfoUIModelConverter;
    Ref<UITutorialLevelUpPanel> mainPanel;
    LoadHandle characterAtlases;
    LoadHandle skillAtlases;
    Subscriptions subscriptions;
};

} // namespace pellinor
