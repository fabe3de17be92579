#include "game/cadet/widgets/ui_anima_gear_panels.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

namespace {

std::optional<Color> ColorOf(ColorStyleEnum style) {
    const std::optional<StyleColor> color = TextStyleUtilities::TryGetColorStyle(style);
    if (!color) {
        Logger("{0}| ", "UIAnimaGearButton")
            .On(LogChannel::All)
            .Error("{}: Fail to find color style for enum {}", "Init", int(style));
        return std::nullopt;
    }
    return color->Value;
}

} // namespace

std::string FormatBonusStatValue(BonusStatTypeEnum type, float value) {
    if (type->IsMultiplicativeOrPercent())
        return fmt::format("+{:.1f}%", GetScaledStatValue(type, value, false));
    if (std::abs(value - std::round(value)) < 0.05f)
        return fmt::format("+{}", int(std::lround(value)));
    return fmt::format("+{:.1f}", value);
}

void UIAnimaGearStatLine::Describe(Fields& fields) {
    fields("statNameText", statNameText);
    fields("statValueText", statValueText);
}

void UIAnimaGearStatLine::SetStatValue(BonusStatTypeEnum type, float value) {
    if (statNameText)
        statNameText->SetText(LocalizationHelper::GetLocalizedString(type->AffectedCharacterStatType->LocalizationKey));
    if (statValueText)
        statValueText->SetText(FormatBonusStatValue(type, value));
}

REGISTER_COMPONENT(UIAnimaGearStatLine);

void UIAnimaGearStatLineList::Bind(Ref<UIAnimaGearStatLine> lineTemplateValue, Ref<Transform> containerValue) {
    lineTemplate = std::move(lineTemplateValue);
    container = std::move(containerValue);
}

void UIAnimaGearStatLineList::Populate(const BonusStatLines& values) {
    shown = 0;
    if (!lineTemplate || !container)
        return;
    while (Count(lines) < Count(values))
        lines.push_back(Instantiate(lineTemplate.Get(), container.Get()));
    for (const auto& [type, value] : values) {
        const Ref<UIAnimaGearStatLine>& line = lines[size_t(shown++)];
        line->SetActive(true);
        line->SetStatValue(type, value);
    }
    for (size_t i = size_t(shown); i < lines.size(); i++)
        lines[i]->SetActive(false);
}

// ---- gear button

void UIAnimaGearButton::Describe(Fields& fields) {
    fields("gameButton", gameButton);
    fields("gearAttributeText", gearAttributeText);
    fields("gearTierText", gearTierText);
    fields("gearLevelText", gearLevelText);
    fields("notificaiton", notificaiton);
    fields("selectedFrame", selectedFrame);
    fields("buttonAura", buttonAura);
    fields("notMaxLevelFrame", notMaxLevelFrame);
    fields("maxLevelFrame", maxLevelFrame);
}

void UIAnimaGearButton::Init() {
    selectedGearTypeColor = ColorOf(ColorStyleEnum::ColorCadetGearButtonSelected);
    unselectedGearTypeColor = ColorOf(ColorStyleEnum::ColorWhite);
    levelTextColor = unselectedGearTypeColor;
    maxLevelTextColor = ColorOf(ColorStyleEnum::ColorCadetGearButtonMaxLevelText);
    if (gearLevelText)
        gearLevelText->SetText("");
    SetActiveNotification(false);
    SetSelectedStatus(false);
    if (!hasSubscribed && gameButton) {
        gameButton->ButtonClicked.Add(this, &UIAnimaGearButton::OnButtonPressed);
        hasSubscribed = true;
    }
}

void UIAnimaGearButton::Populate(const UIAnimaGearButtonInfoModel* model) {
    if (!model) {
        Logger("{0}| ", "UIAnimaGearButton").On(LogChannel::All).Error("Populate: Model can't be null");
        return;
    }
    if (gearAttributeText)
        gearAttributeText->SetText(model->AttributeName);
    if (gearTierText)
        gearTierText->SetText(model->GearTier);
    SetActiveNotification(model->IsShowNotification);
    isMaxLevel = model->IsGearMaxLevel;
    if (gearLevelText) {
        gearLevelText->SetText(fmt::format("{}", model->GearLevel));
        if (const std::optional<Color>& color = isMaxLevel ? maxLevelTextColor : levelTextColor)
            gearLevelText->SetColor(*color);
    }
    if (notMaxLevelFrame)
        notMaxLevelFrame->SetActive(!isMaxLevel);
    if (maxLevelFrame)
        maxLevelFrame->SetActive(isMaxLevel);
    if (buttonAura)
        buttonAura->SetActive(isMaxLevel);
}

void UIAnimaGearButton::SetSelectedStatus(bool isSelected) {
    if (selectedFrame)
        selectedFrame->SetActive(isSelected);
    if (buttonAura)
        buttonAura->SetActive(isSelected || isMaxLevel);
    if (gearAttributeText)
        if (const std::optional<Color>& color = isSelected ? selectedGearTypeColor : unselectedGearTypeColor)
            gearAttributeText->SetColor(*color);
}

void UIAnimaGearButton::SetActiveNotification(bool isActive) {
    if (notificaiton)
        notificaiton->SetActive(isActive);
}

void UIAnimaGearButton::TriggerButtonClick() {
    OnButtonPressed();
}

void UIAnimaGearButton::Dispose() {
    if (hasSubscribed && gameButton)
        gameButton->ButtonClicked.Remove(this);
    hasSubscribed = false;
}

bool UIAnimaGearButton::IsSelected() const {
    return selectedFrame && selectedFrame->IsActiveSelf();
}

bool UIAnimaGearButton::IsAuraShown() const {
    return buttonAura && buttonAura->IsActiveSelf();
}

REGISTER_COMPONENT(UIAnimaGearButton);

// ---- page

UIPlayerCharacterAnimaGearInfoPanel::UIPlayerCharacterAnimaGearInfoPanel() = default;
UIPlayerCharacterAnimaGearInfoPanel::~UIPlayerCharacterAnimaGearInfoPanel() = default;

void UIPlayerCharacterAnimaGearInfoPanel::Describe(Fields& fields) {
    fields("offensiveAnimaGearButton", offensiveAnimaGearButton);
    fields("defensiveAnimaGearButton", defensiveAnimaGearButton);
    fields("utilityAnimaGearButton", utilityAnimaGearButton);
    fields("infoBox", infoBox);
    fields("bonusStatsFromAllGearContainer", bonusStatsFromAllGearContainer);
    fields("animaGearTitleText", animaGearTitleText);
    fields("animaGearProgressionText", animaGearProgressionText);
    fields("levelGauge", levelGauge);
    fields("maxLevelSymbol", maxLevelSymbol);
    fields("currentProgressionBonusStatsContainer", currentProgressionBonusStatsContainer);
    fields("statLineTemplate", statLineTemplate);
}

void UIPlayerCharacterAnimaGearInfoPanel::Init() {
    Hide();
    animaGearButtonsInfoPair.clear();
    animaGearButtonsInfoPair.TryAdd(EquipmentAttributeEnum::Offensive, offensiveAnimaGearButton);
    animaGearButtonsInfoPair.TryAdd(EquipmentAttributeEnum::Defensive, defensiveAnimaGearButton);
    animaGearButtonsInfoPair.TryAdd(EquipmentAttributeEnum::Utility, utilityAnimaGearButton);
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button)
            button->Init();
    if (statLineTemplate)
        statLineTemplate->SetActive(false);
    bonusLines.Bind(statLineTemplate, bonusStatsFromAllGearContainer);
    currentLines.Bind(statLineTemplate, currentProgressionBonusStatsContainer);
    if (infoBox)
        infoBox->SetActive(false);
    Subscribe();
}

void UIPlayerCharacterAnimaGearInfoPanel::Subscribe() {
    if (hasSubscribed)
        return;
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button)
            button->EventAnimaGearButtonPressed.Add(this, &UIPlayerCharacterAnimaGearInfoPanel::OnGearButtonPressed);
    hasSubscribed = true;
}

void UIPlayerCharacterAnimaGearInfoPanel::Unsubscribe() {
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button)
            button->EventAnimaGearButtonPressed.Remove(this);
    hasSubscribed = false;
}

void UIPlayerCharacterAnimaGearInfoPanel::OnGearButtonPressed(UIAnimaGearButton* pressed) {
    SetAnimaGearButtonSelectedFrame(pressed);
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button.Get() == pressed) {
            EventAnimaGearButtonPressed(attribute);
            return;
        }
}

void UIPlayerCharacterAnimaGearInfoPanel::SetAnimaGearButtonSelectedFrame(UIAnimaGearButton* selected) {
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button)
            button->SetSelectedStatus(button.Get() == selected);
}

void UIPlayerCharacterAnimaGearInfoPanel::ResetAnimaGearButtonSelectedFrame() {
    SetAnimaGearButtonSelectedFrame(nullptr);
}

void UIPlayerCharacterAnimaGearInfoPanel::Populate(const UICharacterAnimaGearMainPanelInfoModel& mainPanelInfo) {
    bonusLines.Populate(mainPanelInfo.BonusStatInfo);
    for (const auto& [attribute, button] : animaGearButtonsInfoPair) {
        if (!button)
            continue;
        const auto found = mainPanelInfo.AnimaGearButtonInfoModels.find(attribute);
        button->Populate(found == mainPanelInfo.AnimaGearButtonInfoModels.end() ? nullptr : &found->second);
    }
    if (mainPanelInfo.SelectedAttribute == EquipmentAttributeEnum::None) {
        ResetAnimaGearButtonSelectedFrame();
        if (infoBox)
            infoBox->SetActive(false);
    } else {
        SetAnimaGearButtonSelectedFrame(ButtonOf(mainPanelInfo.SelectedAttribute).Get());
    }
}

void UIPlayerCharacterAnimaGearInfoPanel::PopulateInfoPanel(const UICharacterAnimaGearInfoPanelModel& model) {
    const UIAnimaGearInfoModel& gear = model.AnimaGearInfo;
    if (infoBox)
        infoBox->SetActive(true);
    if (animaGearTitleText)
        animaGearTitleText->SetText(model.AttributeModuleName);
    if (animaGearProgressionText)
        animaGearProgressionText->SetText(
            fmt::format(fmt::runtime(ANIMA_GEAR_PROGRESSION_STRING_FORMAT), gear.GearTier, gear.GearLevel));
    SetGearXP(gear.GearXP, gear.CurrentLevelXPRequired, gear.NextLevelXPRequired, gear.IsReachMaxLevel,
              gear.IsReachMaxTier);
    currentLines.Populate(model.CurrentProgressionBonusStatInfo);
}

void UIPlayerCharacterAnimaGearInfoPanel::SetGearXP(int xp, int currentLevelXPRequired, int nextLevelXPRequired,
                                                    bool isReachMaxLevel, bool isReachMaxTier) {
    if (levelGauge) {
        const float min = levelGauge->MinValue();
        const float max = levelGauge->MaxValue();
        const int span = nextLevelXPRequired - currentLevelXPRequired;
        levelGauge->SetValueWithoutNotify(
            isReachMaxLevel || span <= 0 ? max : min + float(xp - currentLevelXPRequired) / float(span) * (max - min));
    }
    if (maxLevelSymbol) {
        maxLevelSymbol->SetActive(isReachMaxLevel);
        if (isReachMaxLevel)
            if (const std::optional<Color> color = ColorOf(
                    isReachMaxTier ? ColorStyleEnum::ColorCadetGearButtonMaxLevelText : ColorStyleEnum::ColorWhite))
                if (const Ref<Text> graphic = maxLevelSymbol->GetComponent<Text>())
                    graphic->SetColor(*color);
    }
}

const Ref<UIAnimaGearButton>& UIPlayerCharacterAnimaGearInfoPanel::ButtonOf(EquipmentAttributeEnum attribute) const {
    static const Ref<UIAnimaGearButton> NONE;
    const auto found = animaGearButtonsInfoPair.find(attribute);
    return found == animaGearButtonsInfoPair.end() ? NONE : found->second;
}

void UIPlayerCharacterAnimaGearInfoPanel::Dispose() {
    Unsubscribe();
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button)
            button->Dispose();
    animaGearButtonsInfoPair.clear();
}

REGISTER_COMPONENT(UIPlayerCharacterAnimaGearInfoPanel);

} // namespace pellinor
