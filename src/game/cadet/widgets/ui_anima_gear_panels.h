#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/backend/enums/stat_enums.h"
#include "game/ui/pages/base_ui_page.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace pellinor {

class GameButton;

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
    BonusStatLines BonusStatInfo;
    Map<EquipmentAttributeEnum, UIAnimaGearButtonInfoModel> AnimaGearButtonInfoModels;
    EquipmentAttributeEnum SelectedAttribute = EquipmentAttributeEnum::None;
};

/// The info block of one gear: its module title, tier and level, XP gauge and current bonus.
struct UICharacterAnimaGearInfoPanelModel {
    BonusStatLines CurrentProgressionBonusStatInfo;
    UIAnimaGearInfoModel AnimaGearInfo;
    std::string AttributeModuleName;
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
    bool IsAuraShown() const;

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

/// The gear tab's page of an owned character: the three gear buttons, the bonus total of all gears and the info
/// block of the selected gear.
class UIPlayerCharacterAnimaGearInfoPanel : public BaseUIPage {
public:
    static constexpr std::string_view ANIMA_GEAR_PROGRESSION_STRING_FORMAT = "{0} - {1}";

    Event<EquipmentAttributeEnum> EventAnimaGearButtonPressed;

    UIPlayerCharacterAnimaGearInfoPanel();
    ~UIPlayerCharacterAnimaGearInfoPanel() override;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UICharacterAnimaGearMainPanelInfoModel& mainPanelInfo);
    void PopulateInfoPanel(const UICharacterAnimaGearInfoPanelModel& infoPanelModel);
    void ResetAnimaGearButtonSelectedFrame();
    void SetGearXP(int xp, int currentLevelXPRequired, int nextLevelXPRequired, bool isReachMaxLevel,
                   bool isReachMaxTier);

    const Ref<UIAnimaGearButton>& ButtonOf(EquipmentAttributeEnum attribute) const;
    int BonusLineCount() const { return bonusLines.ShownCount(); }
    int CurrentLineCount() const { return currentLines.ShownCount(); }

private:
    void Subscribe();
    void Unsubscribe();
    void OnGearButtonPressed(UIAnimaGearButton* button);
    void SetAnimaGearButtonSelectedFrame(UIAnimaGearButton* selected);

    Ref<UIAnimaGearButton> offensiveAnimaGearButton;
    Ref<UIAnimaGearButton> defensiveAnimaGearButton;
    Ref<UIAnimaGearButton> utilityAnimaGearButton;
    Ref<SceneObject> infoBox;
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

} // namespace pellinor
