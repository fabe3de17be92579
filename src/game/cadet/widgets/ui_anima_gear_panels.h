#pragma once

#include "engine/animation/name_hash.h"
#include "game/backend/enums/character_enums.h"
#include "game/backend/enums/item_enums.h"
#include "game/backend/enums/stat_enums.h"
#include "game/ui/pages/base_ui_page.h"

#include <variant>

namespace engine {
class Animator;
class Slider;
class Sprite;
class Text;
} // namespace engine

namespace pellinor {

class GameButton;
class UIGenericSecondaryButton;
class UISimpleAtlasSpriteLoader;
class UIMaterialFinderGroup;
class UIUpgradeMaterialButton;
struct ActDataMaterialFinderModel;
struct MaterialFinderDropAreaModel;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;
using MaterialFinderNavigationObject = std::variant<std::monostate, ActDataMaterialFinderModel,
                                                    RecipeDataMaterialFinderModel, ShopDataMaterialFinderModel>;

/// One gear path's button as the gear tab shows it.
struct UIAnimaGearButtonInfoModel {
    std::string AttributeName;
    bool IsShowNotification = false;
    std::string GearTier;
    int GearLevel = 0;
    bool IsGearMaxLevel = false;
};

/// One gear's tier, level and XP as its info block shows them.
struct UIAnimaGearInfoModel {
    std::string GearTier;
    int GearLevel = 0;
    int GearXP = 0;
    int CurrentLevelXPRequired = 0;
    int NextLevelXPRequired = 0;
    bool IsReachMaxLevel = false;
    bool IsReachMaxTier = false;
};

using BonusStatLines = std::vector<std::pair<BonusStatTypeEnum, float>>;

/// The gear tab's main page: the three gear buttons and the bonus total of all gears.
struct UICharacterAnimaGearMainPanelInfoModel {
    BonusStatLines BonusStat;
    Map<EquipmentAttributeEnum, UIAnimaGearButtonInfoModel> UIAnimaGearButtonInfos;
    EquipmentAttributeEnum SelectedAttribute = EquipmentAttributeEnum::None;
};

/// The info block of one gear: its module title, tier and level, XP gauge and current bonus.
struct UICharacterAnimaGearInfoPanelModel {
    BonusStatLines CurrentProgressionBonusStatInfo;
    UIAnimaGearInfoModel AnimaGearInfo;
    std::string AttributeModuleName;
};

/// A gear ticket of the upgrade panel: what the player owns of it and how its tile looks.
struct UIUpgradeLevelMaterialInfo {
    int InventoryAmount = 0;
    Shared<Sprite> Sprite;
    std::string BGAtlasName;
    std::string BGSpriteName;
    Shared<MaterialFinderDropAreaModel> MaterialFinderModel;
};

/// A material that a tier advance consumes: its type, look, and the required and owned amounts.
struct UIUpgradeMaterialInfo {
    UpgradeMaterialTypeEnum MaterialType = UpgradeMaterialTypeEnum::None;
    Shared<Sprite> Sprite;
    int RequiredAmount = 0;
    int OwnedAmount = 0;
    std::string BGAtlasName;
    std::string BGSpriteName;
    Shared<MaterialFinderDropAreaModel> MaterialFinderModel;
};

/// The upgrade panel of one gear: the info block, the next progression and its bonus, the gear tickets of a level
/// up or the materials of a tier advance, and the price.
struct UICharacterAnimaGearUpgradePanelInfoModel : UICharacterAnimaGearInfoPanelModel {
    BonusStatLines NextProgressionBonusStatInfo;
    Map<std::string, UIUpgradeLevelMaterialInfo> UpgradeLevelMaterialDict;
    Map<std::string, UIUpgradeMaterialInfo> UpgradeMaterialDict;
    int RequiredCurrencyAmount = 0;
    int OwnedCurrencyAmount = 0;
    std::string NextProgressionGearTier;
    int NextProgressionGearLevel = 0;
    bool IsReachRequirement = false;
    std::string CancelButtonText;
};

/// A bonus as the gear tab writes it: a percentage for rates and multiplicative bonuses, else a whole number.
std::string FormatBonusStatValue(BonusStatTypeEnum type, float value);

/// One bonus line: the affected statistic's name and the bonus.
class UIAnimaGearStatLine : public Component {
public:
    void Describe(Fields& fields) override;
    void SetStatValue(BonusStatTypeEnum type, float value);

private:
    Ref<Text> statNameText;
    Ref<Text> statValueText;
};

/// The bonus lines under one parent, made from one template and reused.
class UIAnimaGearStatLineList {
public:
    void Bind(Ref<UIAnimaGearStatLine> lineTemplate, Ref<Transform> container);
    void Populate(const BonusStatLines& lines);
    int ShownCount() const { return shown; }

private:
    Ref<UIAnimaGearStatLine> lineTemplate;
    Ref<Transform> container;
    std::vector<Ref<UIAnimaGearStatLine>> lines;
    int shown = 0;
};

/// The button of one gear path: its name, tier numeral, level, notification dot, selection and max-level look.
class UIAnimaGearButton : public Component {
public:
    Event<UIAnimaGearButton*> EventAnimaGearButtonPressed;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIAnimaGearButtonInfoModel* model);
    void SetSelectedStatus(bool isSelected);
    void SetActiveNotification(bool isActive);
    void TriggerButtonClick();
    void Dispose();
    bool IsSelected() const;

private:
    void OnButtonPressed() { EventAnimaGearButtonPressed(this); }

    Ref<GameButton> gameButton;
    Ref<Text> gearAttributeText;
    Ref<Text> gearTierText;
    Ref<Text> gearLevelText;
    Ref<SceneObject> notificaiton;
    Ref<SceneObject> selectedFrame;
    Ref<SceneObject> buttonAura;
    Ref<SceneObject> notMaxLevelFrame;
    Ref<SceneObject> maxLevelFrame;
    bool hasSubscribed = false;
    bool isMaxLevel = false;
    std::optional<Color> selectedGearTypeColor;
    std::optional<Color> unselectedGearTypeColor;
    std::optional<Color> levelTextColor;
    std::optional<Color> maxLevelTextColor;
};

class UIPreviewPanelHelper;

/// The gear tab's common page: the three gear buttons, the bonus total of all gears, and the info block of the
/// selected gear (tier and level, XP gauge, current bonus).
class BaseUICharacterAnimaGearInfoPanel : public BaseUIPage {
public:
    static constexpr std::string_view ANIMA_GEAR_PROGRESSION_STRING_FORMAT = "{0} - {1}";

    Event<EquipmentAttributeEnum> EventAnimaGearButtonPressed;

    BaseUICharacterAnimaGearInfoPanel();
    ~BaseUICharacterAnimaGearInfoPanel() override;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void Populate(const UICharacterAnimaGearMainPanelInfoModel& mainPanelInfo);
    virtual void PopulateInfoPanel(const UICharacterAnimaGearInfoPanelModel& infoPanelModel);
    void ResetAnimaGearButtonSelectedFrame();
    virtual void SetGearXP(int xp, int currentLevelXPRequired, int nextLevelXPRequired, bool isReachMaxLevel,
                           bool isReachMaxTier);

    const Ref<UIAnimaGearButton>& ButtonOf(EquipmentAttributeEnum attribute) const;
    int BonusLineCount() const { return bonusLines.ShownCount(); }
    int CurrentLineCount() const { return currentLines.ShownCount(); }
    bool IsInfoBoxShown() const;
    bool IsBonusStatsBoxShown() const;

protected:
    void OnGearButtonPressed(UIAnimaGearButton* button);
    void SetBonusStatsBoxShown(bool isShown);
    void SetAnimaGearButtonSelectedFrame(UIAnimaGearButton* selected);
    static void SetGauge(const Ref<Slider>& gauge, int xp, int currentLevelXPRequired, int nextLevelXPRequired,
                         bool isReachMaxLevel);

    Ref<UIAnimaGearButton> offensiveAnimaGearButton;
    Ref<UIAnimaGearButton> defensiveAnimaGearButton;
    Ref<UIAnimaGearButton> utilityAnimaGearButton;
    Ref<SceneObject> infoBox;
    Ref<GameButton> showBonusStatButton;
    Ref<GameButton> toolTipTapBlockButton;
    Ref<SceneObject> bonusStatsBox;
    Ref<Transform> bonusStatsFromAllGearContainer;
    Ref<Text> animaGearTitleText;
    Ref<Text> animaGearProgressionText;
    Ref<Slider> levelGauge;
    Ref<SceneObject> maxLevelSymbol;
    Ref<Transform> currentProgressionBonusStatsContainer;
    Ref<UIAnimaGearStatLine> statLineTemplate;

    Map<EquipmentAttributeEnum, Ref<UIAnimaGearButton>> animaGearButtonsInfoPair;
    UIAnimaGearStatLineList bonusLines;
    UIAnimaGearStatLineList currentLines;
    bool hasSubscribed = false;
};

/// The gear tab's page of an owned character: the common page, and the upgrade panel of the selected gear with
/// the next progression, the materials, the price and the level-up, limit-break, auto-select and cancel buttons.
class UIPlayerCharacterAnimaGearInfoPanel : public BaseUICharacterAnimaGearInfoPanel {
public:
    static constexpr int HASH_TRIGGER_OPEN_UPGRADE_PANEL = HashName("ToAnimaGearUpgrade");
    static constexpr int HASH_TRIGGER_CLOSE_UPGRADE_PANEL = HashName("ExitAnimaGearUpgrade");

    Event<> EventCancelButtonPressed;
    Event<> EventConfirmLevelUpButtonPressed;
    Event<> EventConfirmLimitBreakButtonPressed;
    Event<> EventAutoSelectButtonPressed;
    Event<const std::string&> EventSelectedMaterialButtonPointerDown;
    Event<> EventSelectedMaterialButtonPointerUp;
    Event<const std::string&> EventSelectedDecreaseMaterialButtonPointerDown;
    Event<> EventSelectedDecreaseMaterialButtonPointerUp;
    Event<const MaterialFinderNavigationObject&> EventMaterialFinderDropAreaClicked;

    UIPlayerCharacterAnimaGearInfoPanel();
    ~UIPlayerCharacterAnimaGearInfoPanel() override;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void Populate(const UICharacterAnimaGearMainPanelInfoModel& mainPanelInfo) override;
    void SetGearXP(int xp, int currentLevelXPRequired, int nextLevelXPRequired, bool isReachMaxLevel,
                   bool isReachMaxTier) override;

    void PopulateUpgradePanel(const UICharacterAnimaGearUpgradePanelInfoModel& model);
    void ShowUpgradePanel();
    void HideUpgradePanel();
    void UpdatePreviewLevelBonusStats(const BonusStatLines& previewBonusStatInfo, const std::string& tier, int xp,
                                      int level, int currentLevelXPRequired, int nextLevelXPRequired, int levelUpPrice,
                                      bool isReachMaxLevel, bool isReachMaxTier, bool hasEnoughCurrency,
                                      bool isLevelUpgradeValid);
    void UpdateUpgradeMaterialButtonsFromAutoSelect(const Map<std::string, int>& autoLevelUpMaterials);
    void SetSelectedMaterialButtonUsingCount(int usingCount);
    /// The module's name and the cancel button's caption; the picks, counts and price stay as they are.
    void SetUpgradePanelTexts(const std::string& title, const std::string& cancelText);
    /// "N0": thousands separators and no decimals, in the insufficient colour when the currency falls short.
    void SetPriceText(int price, bool hasEnoughCurrency);

    int NextLineCount() const { return nextLines.ShownCount(); }
    const std::vector<Ref<UIUpgradeMaterialButton>>& UpgradeMaterialButtons() const { return upgradeMaterialButtons; }

private:
    void UpdateToolTipStatsContainer();
    void OnMaterialPointerDown(UIUpgradeMaterialButton* button);
    void OnMaterialPointerUp(UIUpgradeMaterialButton* button);
    void OnDecreasePointerDown(UIUpgradeMaterialButton* button);
    void OnDecreasePointerUp(UIUpgradeMaterialButton* button);
    void OnMaterialInfoClicked(UIUpgradeMaterialButton* button);
    void OnMaterialFinderDropAreaClicked(const MaterialFinderNavigationObject& navigation) {
        EventMaterialFinderDropAreaClicked(navigation);
    }
    void OnMaterialFinderBgClicked();
    /// The tile's finder holds where the material is earned; a tile without one has nothing to find.
    static void FillMaterialFinder(UIUpgradeMaterialButton& button, const Shared<MaterialFinderDropAreaModel>& model);
    const std::string* TicketOf(UIUpgradeMaterialButton* button) const;
    /// A picked ticket shows its count and the button that takes one back.
    static void ShowPick(UIUpgradeMaterialButton& button, int usingCount);

    Ref<engine::Animator> animator;
    Ref<SceneObject> upgradePanel;
    Ref<Text> upgradeTitleText;
    Ref<Text> currentGearProgressionText;
    Ref<Text> nextGearProgressionText;
    Ref<Slider> upgradeLevelGauge;
    Ref<Transform> nextProgressionBonusStatsContainer;
    Ref<Transform> upgradeModeBonusStatsContainer;
    Ref<SceneObject> maxLevelText;
    Ref<Text> priceText;
    std::vector<Ref<UIUpgradeMaterialButton>> upgradeMaterialButtons;
    Color inSufficientCurrencyTextColor = Color::RED;
    Ref<SceneObject> materialButtonsGroup;
    Ref<SceneObject> priceGroup;
    Ref<Text> cancelButtonText;
    Ref<GameButton> cancelButton;
    Ref<UIGenericSecondaryButton> levelUpButton;
    Ref<UIGenericSecondaryButton> limitBreakButton;
    Ref<UIGenericSecondaryButton> autoSelectButton;
    Ref<UIMaterialFinderGroup> materialFinderGroup;

    UIAnimaGearStatLineList upgradeModeBonusLines;
    UIAnimaGearStatLineList nextLines;
    Map<UIUpgradeMaterialButton*, std::string> upgradeLevelMaterialButtonsInfoPair;
    Color defaultPriceTextColor = Color::WHITE;
    Ref<UIUpgradeMaterialButton> selectedUpgradeLevelMaterialButton;
    UIUpgradeMaterialButton* shownMaterialFinderButton = nullptr;
    Owned<UISimpleAtlasSpriteLoader> simpleAtlasSpriteLoader;
    BonusStatLines bonusStatInfo;
    bool isUpgradePanelShown = false;
};

/// The gear tab's page of a previewed character: the common page, read only, with the preview's minimum and
/// maximum level buttons and the way back.
class UIPreviewCharacterAnimaGearInfoPanel : public BaseUICharacterAnimaGearInfoPanel {
public:
    static constexpr EquipmentAttributeEnum DEFAULT_ANIMA_GEAR_BUTTON = EquipmentAttributeEnum::Offensive;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    /// Forwards to the preview buttons.
    void SetPreviewButton(bool isPreviewButtonEnable, bool isPreviewMaxLevel);
    /// Clicks the offensive gear as the player would.
    void TriggerDefaultAnimaGearButton();

    const Ref<UIPreviewPanelHelper>& PreviewPanelHelper() const { return previewPanelHelper; }

private:
    Ref<UIPreviewPanelHelper> previewPanelHelper;
};

} // namespace pellinor
