/*
 * Shows a character's three gears as buttons, a block with the picked gear's level and stats and,
 * on the player's own page, a panel for choosing upgrade materials. Data comes in as ready-made
 * models through the Populate methods, and input goes out as events that the owner answers with
 * new data; prices and levels are not worked out here. Init has to run first, since it builds the
 * attribute-to-button map and binds the stat lists, and Dispose empties that map again. The
 * player's page adds a map from material tile to ticket id, rebuilt with each fill of the upgrade
 * panel.
 */
#include "game/cadet/widgets/ui_anima_gear_panels.h"

#include "engine/animation/animator.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/cadet/widgets/ui_cadet_panels.h"
#include "game/cadet/widgets/ui_upgrade_material_widgets.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

namespace {

// Gives nullopt for a style the lookup doesn't know, after logging it. The button and the page
// then leave the text in the colour it has instead of painting a fallback.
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

// As the tooltip's stat text writes it: a share scaled to a percent with one decimal place, a flat amount whole,
// the digits beyond cut off.
std::string FormatBonusStatValue(BonusStatTypeEnum type, float value) {
    return "+" + NumericValueHelper::GetTruncatedNumberText(value, type->IsMultiplicativeOrPercent(), std::nullopt,
                                                            true, true, 0);
}

void UIAnimaGearStatLine::Describe(Fields& fields) {
    fields("statNameText", statNameText);
    fields("statValueText", statValueText);
}

void UIAnimaGearStatLine::SetStatValue(BonusStatTypeEnum type, float value) {
    // The name keeps its key, so an open list follows a change of language without being filled again.
    if (statNameText)
        LocalizationHelper::SetLocalizedText(statNameText.Get(), type->AffectedCharacterStatType->LocalizationKey);
    if (statValueText)
        statValueText->SetText(FormatBonusStatValue(type, value));
}

REGISTER_COMPONENT(UIAnimaGearStatLine);

// Several lists may share one template, because each clones it into its own container and keeps
// its own lines.
void UIAnimaGearStatLineList::Bind(Ref<UIAnimaGearStatLine> lineTemplateValue, Ref<Transform> containerValue) {
    lineTemplate = std::move(lineTemplateValue);
    container = std::move(containerValue);
}

void UIAnimaGearStatLineList::Populate(const BonusStatLines& values) {
    // Reset before the check, so the count reads zero even when the list was never bound.
    shown = 0;
    if (!lineTemplate || !container)
        return;
    while (Count(lines) < Count(values))
        lines.push_back(Instantiate(lineTemplate.Get(), container.Get()));
    for (const auto& [type, value] : values) {
        const Ref<UIAnimaGearStatLine>& line = lines[size_t(shown++)];
        // A new clone comes from a template the page has deactivated, and a reused line may have
        // been hidden by a shorter fill, so each one is switched on explicitly.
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
    // The colours are looked up before SetSelectedStatus below, which paints the attribute text
    // with them.
    selectedGearTypeColor = ColorOf(ColorStyleEnum::ColorCadetGearButtonSelected);
    unselectedGearTypeColor = ColorOf(ColorStyleEnum::ColorWhite);
    levelTextColor = unselectedGearTypeColor;
    maxLevelTextColor = ColorOf(ColorStyleEnum::ColorCadetGearButtonMaxLevelText);
    if (gearLevelText)
        gearLevelText->SetText("");
    SetActiveNotification(false);
    SetSelectedStatus(false);
    // The flag keeps a repeated Init from adding the handler again; Dispose clears it, so a button
    // can be set up anew afterwards.
    if (!hasSubscribed && gameButton) {
        gameButton->ButtonClicked.Add(this, &UIAnimaGearButton::OnButtonPressed);
        hasSubscribed = true;
    }
}

void UIAnimaGearButton::Populate(const UIAnimaGearButtonInfoModel* model) {
    // The page passes null when its model has no entry for this button's attribute. The button
    // then keeps whatever it showed before.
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
    // Selection isn't considered here, so a selected gear below the maximum level loses its aura
    // for the moment. The page sets the selected status right after filling the buttons, which
    // brings it back.
    if (buttonAura)
        buttonAura->SetActive(isMaxLevel);
}

void UIAnimaGearButton::SetSelectedStatus(bool isSelected) {
    if (selectedFrame)
        selectedFrame->SetActive(isSelected);
    // The aura stands for either state: a gear at its maximum level keeps it when deselected. This
    // relies on the isMaxLevel stored by the last Populate.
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

// Runs the same handler as a tap on gameButton, so code can pick a gear with the same consequences
// as the user.
void UIAnimaGearButton::TriggerButtonClick() {
    OnButtonPressed();
}

void UIAnimaGearButton::Dispose() {
    if (hasSubscribed && gameButton)
        gameButton->ButtonClicked.Remove(this);
    hasSubscribed = false;
}

// The frame's active flag is the only record of the selection, so a button without a selectedFrame
// reads as unselected at all times.
bool UIAnimaGearButton::IsSelected() const {
    return selectedFrame && selectedFrame->IsActiveSelf();
}

REGISTER_COMPONENT(UIAnimaGearButton);

// ---- page

BaseUICharacterAnimaGearInfoPanel::BaseUICharacterAnimaGearInfoPanel() = default;
BaseUICharacterAnimaGearInfoPanel::~BaseUICharacterAnimaGearInfoPanel() = default;

void BaseUICharacterAnimaGearInfoPanel::Describe(Fields& fields) {
    fields("offensiveAnimaGearButton", offensiveAnimaGearButton);
    fields("defensiveAnimaGearButton", defensiveAnimaGearButton);
    fields("utilityAnimaGearButton", utilityAnimaGearButton);
    fields("infoBox", infoBox);
    fields.Optional("showBonusStatButton", showBonusStatButton);
    fields.Optional("toolTipTapBlockButton", toolTipTapBlockButton);
    fields.Optional("bonusStatsBox", bonusStatsBox);
    fields("bonusStatsFromAllGearContainer", bonusStatsFromAllGearContainer);
    fields("animaGearTitleText", animaGearTitleText);
    fields("animaGearProgressionText", animaGearProgressionText);
    fields("levelGauge", levelGauge);
    fields("maxLevelSymbol", maxLevelSymbol);
    fields("currentProgressionBonusStatsContainer", currentProgressionBonusStatsContainer);
    fields("statLineTemplate", statLineTemplate);
}

void BaseUICharacterAnimaGearInfoPanel::Init() {
    Hide();
    // Loops over the gear buttons go through this map. A button missing from the asset is still
    // entered, as an empty Ref, so those loops check each one before use.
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
    SetBonusStatsBoxShown(false);
}

// Has no guard of its own against a second call; the deriving pages check hasSubscribed for it. It
// walks the button map, so it must come after Init has filled that map.
void BaseUICharacterAnimaGearInfoPanel::Subscribe() {
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button)
            button->EventAnimaGearButtonPressed.Add(this, &BaseUICharacterAnimaGearInfoPanel::OnGearButtonPressed);
    if (showBonusStatButton)
        showBonusStatButton->ButtonClicked.Add(this, [this] { SetBonusStatsBoxShown(true); });
    if (toolTipTapBlockButton)
        toolTipTapBlockButton->ButtonClicked.Add(this, [this] { SetBonusStatsBoxShown(false); });
}

void BaseUICharacterAnimaGearInfoPanel::Unsubscribe() {
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button)
            button->EventAnimaGearButtonPressed.Remove(this);
    if (showBonusStatButton)
        showBonusStatButton->ButtonClicked.Remove(this);
    if (toolTipTapBlockButton)
        toolTipTapBlockButton->ButtonClicked.Remove(this);
}

// The gears' bonus total opens as a tooltip; a tap anywhere else closes it.
void BaseUICharacterAnimaGearInfoPanel::SetBonusStatsBoxShown(bool isShown) {
    if (bonusStatsBox)
        bonusStatsBox->SetActive(isShown);
    if (toolTipTapBlockButton)
        toolTipTapBlockButton->SetActive(isShown);
}

bool BaseUICharacterAnimaGearInfoPanel::IsBonusStatsBoxShown() const {
    return bonusStatsBox && bonusStatsBox->IsActiveSelf();
}

void BaseUICharacterAnimaGearInfoPanel::Dispose() {
    // Unsubscribe and the buttons' own Dispose both reach the buttons through the map, so the map
    // is cleared last. Were it cleared earlier, the buttons would keep handlers that point at this
    // page.
    Unsubscribe();
    hasSubscribed = false;
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button)
            button->Dispose();
    bonusLines.Populate({});
    currentLines.Populate({});
    animaGearButtonsInfoPair.clear();
}

UIPlayerCharacterAnimaGearInfoPanel::UIPlayerCharacterAnimaGearInfoPanel() = default;
UIPlayerCharacterAnimaGearInfoPanel::~UIPlayerCharacterAnimaGearInfoPanel() = default;

void UIPlayerCharacterAnimaGearInfoPanel::Describe(Fields& fields) {
    BaseUICharacterAnimaGearInfoPanel::Describe(fields);
    fields("animator", animator);
    fields("upgradePanel", upgradePanel);
    fields("upgradeTitleText", upgradeTitleText);
    fields("currentGearProgressionText", currentGearProgressionText);
    fields("nextGearProgressionText", nextGearProgressionText);
    fields("upgradeLevelGauge", upgradeLevelGauge);
    fields("nextProgressionBonusStatsContainer", nextProgressionBonusStatsContainer);
    fields("upgradeModeBonusStatsContainer", upgradeModeBonusStatsContainer);
    fields("maxLevelText", maxLevelText);
    fields("priceText", priceText);
    fields("upgradeMaterialButtons", upgradeMaterialButtons);
    fields.Optional("inSufficientCurrencyTextColor", inSufficientCurrencyTextColor);
    fields("materialButtonsGroup", materialButtonsGroup);
    fields("priceGroup", priceGroup);
    fields("cancelButtonText", cancelButtonText);
    fields("cancelButton", cancelButton);
    fields("levelUpButton", levelUpButton);
    fields("limitBreakButton", limitBreakButton);
    fields("autoSelectButton", autoSelectButton);
    fields.Optional("materialFinderGroup", materialFinderGroup);
}

void UIPlayerCharacterAnimaGearInfoPanel::Init() {
    // The base goes first: it builds the gear button map that Subscribe walks at the end, and it
    // deactivates the line template that the two further lists are bound to here.
    BaseUICharacterAnimaGearInfoPanel::Init();
    upgradeModeBonusLines.Bind(statLineTemplate, upgradeModeBonusStatsContainer);
    nextLines.Bind(statLineTemplate, nextProgressionBonusStatsContainer);
    upgradeLevelMaterialButtonsInfoPair.clear();
    // The page owns the loader and lends each tile a plain pointer to it, so Dispose lets the
    // tiles go before it disposes of the loader.
    simpleAtlasSpriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Kept so that SetPriceText can return to the normal colour after it has painted a shortage.
    if (priceText)
        defaultPriceTextColor = priceText->GetColor();
    isUpgradePanelShown = false;
    if (upgradePanel)
        upgradePanel->SetActive(false);
    // Each tile has the finder of its place in the row.
    const size_t finders = materialFinderGroup ? materialFinderGroup->MaterialFinders().size() : 0;
    for (size_t i = 0; i < upgradeMaterialButtons.size(); ++i) {
        UIUpgradeMaterialButton* button = upgradeMaterialButtons[i].Get();
        if (!button)
            continue;
        button->Init(simpleAtlasSpriteLoader.Get());
        // There may be fewer finders than tiles: with four tiles and three finders the last tile
        // gets none, and FillMaterialFinder allows for that.
        if (i < finders && materialFinderGroup->MaterialFinders()[i]) {
            button->SetMaterialFinder(materialFinderGroup->MaterialFinders()[i].Get());
            button->HideMaterialFinder();
        }
    }
    Subscribe();
}

void UIPlayerCharacterAnimaGearInfoPanel::Subscribe() {
    // One flag covers the whole set, the base's handlers included, so running Init again doesn't
    // add them a second time.
    if (hasSubscribed)
        return;
    BaseUICharacterAnimaGearInfoPanel::Subscribe();
    for (const Ref<UIUpgradeMaterialButton>& button : upgradeMaterialButtons) {
        if (!button)
            continue;
        button->EventPointerDown.Add(this, &UIPlayerCharacterAnimaGearInfoPanel::OnMaterialPointerDown);
        button->EventPointerUp.Add(this, &UIPlayerCharacterAnimaGearInfoPanel::OnMaterialPointerUp);
        button->EventDecreaseButtonPointerDown.Add(this, &UIPlayerCharacterAnimaGearInfoPanel::OnDecreasePointerDown);
        button->EventDecreaseButtonPointerUp.Add(this, &UIPlayerCharacterAnimaGearInfoPanel::OnDecreasePointerUp);
        button->EventInfoClicked.Add(this, &UIPlayerCharacterAnimaGearInfoPanel::OnMaterialInfoClicked);
        button->EventMaterialFinderDropAreaClicked.Add(
            this, &UIPlayerCharacterAnimaGearInfoPanel::OnMaterialFinderDropAreaClicked);
        button->EventMaterialFinderBgClicked.Add(this, &UIPlayerCharacterAnimaGearInfoPanel::OnMaterialFinderBgClicked);
    }
    // These presses are passed straight on to the page's own events. The tile handlers above
    // differ in that they first note which tile was touched.
    if (cancelButton)
        cancelButton->ButtonClicked.Relay(this, EventCancelButtonPressed);
    if (levelUpButton)
        levelUpButton->EventButtonClicked.Relay(this, EventConfirmLevelUpButtonPressed);
    if (limitBreakButton)
        limitBreakButton->EventButtonClicked.Relay(this, EventConfirmLimitBreakButtonPressed);
    if (autoSelectButton)
        autoSelectButton->EventButtonClicked.Relay(this, EventAutoSelectButtonPressed);
    hasSubscribed = true;
}

void UIPlayerCharacterAnimaGearInfoPanel::Unsubscribe() {
    BaseUICharacterAnimaGearInfoPanel::Unsubscribe();
    for (const Ref<UIUpgradeMaterialButton>& button : upgradeMaterialButtons) {
        if (!button)
            continue;
        button->EventPointerDown.Remove(this);
        button->EventPointerUp.Remove(this);
        button->EventDecreaseButtonPointerDown.Remove(this);
        button->EventDecreaseButtonPointerUp.Remove(this);
        button->EventInfoClicked.Remove(this);
        button->EventMaterialFinderDropAreaClicked.Remove(this);
        button->EventMaterialFinderBgClicked.Remove(this);
    }
    // Remove names only the owner, so the same call takes off handlers put on with Add and those
    // put on with Relay.
    if (cancelButton)
        cancelButton->ButtonClicked.Remove(this);
    for (const Ref<UIGenericSecondaryButton>& button : {levelUpButton, limitBreakButton, autoSelectButton})
        if (button)
            button->EventButtonClicked.Remove(this);
    hasSubscribed = false;
}

// Gives null for a tile without an entry, as when the panel offers limit break materials, because
// only the level-up branch of PopulateUpgradePanel fills the map. The pointer leads into the map,
// so use it before the map changes.
const std::string* UIPlayerCharacterAnimaGearInfoPanel::TicketOf(UIUpgradeMaterialButton* button) const {
    const auto found = upgradeLevelMaterialButtonsInfoPair.find(button);
    return found == upgradeLevelMaterialButtonsInfoPair.end() ? nullptr : &found->second;
}

void UIPlayerCharacterAnimaGearInfoPanel::OnMaterialPointerDown(UIUpgradeMaterialButton* button) {
    // The tile is noted before the event goes out, because a listener may answer at once through
    // SetSelectedMaterialButtonUsingCount, which writes to the noted tile.
    selectedUpgradeLevelMaterialButton = button;
    if (const std::string* ticket = TicketOf(button))
        EventSelectedMaterialButtonPointerDown(*ticket);
}

void UIPlayerCharacterAnimaGearInfoPanel::OnMaterialPointerUp(UIUpgradeMaterialButton* button) {
    selectedUpgradeLevelMaterialButton = button;
    // The release carries no ticket and is raised even for a tile that has none, while the press
    // is not. A listener must therefore accept a release with no press before it.
    EventSelectedMaterialButtonPointerUp();
}

void UIPlayerCharacterAnimaGearInfoPanel::OnDecreasePointerDown(UIUpgradeMaterialButton* button) {
    // Adding and taking back note the tile in the same field, so one method can update the count
    // for both.
    selectedUpgradeLevelMaterialButton = button;
    if (const std::string* ticket = TicketOf(button))
        EventSelectedDecreaseMaterialButtonPointerDown(*ticket);
}

void UIPlayerCharacterAnimaGearInfoPanel::OnDecreasePointerUp(UIUpgradeMaterialButton* button) {
    selectedUpgradeLevelMaterialButton = button;
    EventSelectedDecreaseMaterialButtonPointerUp();
}

void BaseUICharacterAnimaGearInfoPanel::OnGearButtonPressed(UIAnimaGearButton* pressed) {
    // The frame moves before the event is raised, so a listener that refills the page has the last
    // word on which gear is selected.
    SetAnimaGearButtonSelectedFrame(pressed);
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button.Get() == pressed) {
            // The loop ends right after the event, so it doesn't walk on through a map that a
            // listener may have cleared by disposing of the page.
            EventAnimaGearButtonPressed(attribute);
            return;
        }
}

// Leaves at most one button selected, since the same pass switches the others off. A pointer that
// matches no button, null included, switches all of them off.
void BaseUICharacterAnimaGearInfoPanel::SetAnimaGearButtonSelectedFrame(UIAnimaGearButton* selected) {
    for (const auto& [attribute, button] : animaGearButtonsInfoPair)
        if (button)
            button->SetSelectedStatus(button.Get() == selected);
}

void BaseUICharacterAnimaGearInfoPanel::ResetAnimaGearButtonSelectedFrame() {
    SetAnimaGearButtonSelectedFrame(nullptr);
}

void BaseUICharacterAnimaGearInfoPanel::Populate(const UICharacterAnimaGearMainPanelInfoModel& mainPanelInfo) {
    SetBonusStatsBoxShown(false);
    bonusLines.Populate(mainPanelInfo.BonusStat);
    for (const auto& [attribute, button] : animaGearButtonsInfoPair) {
        if (!button)
            continue;
        const auto found = mainPanelInfo.UIAnimaGearButtonInfos.find(attribute);
        button->Populate(found == mainPanelInfo.UIAnimaGearButtonInfos.end() ? nullptr : &found->second);
    }
    // Without a selected gear the info box is closed here. With one, only the frame is set and the
    // box stays as it is, because PopulateInfoPanel is what opens and fills it.
    if (mainPanelInfo.SelectedAttribute == EquipmentAttributeEnum::None) {
        ResetAnimaGearButtonSelectedFrame();
        if (infoBox)
            infoBox->SetActive(false);
    } else {
        SetAnimaGearButtonSelectedFrame(ButtonOf(mainPanelInfo.SelectedAttribute).Get());
    }
}

bool BaseUICharacterAnimaGearInfoPanel::IsInfoBoxShown() const {
    return infoBox && infoBox->IsActiveSelf();
}

void UIPlayerCharacterAnimaGearInfoPanel::Populate(const UICharacterAnimaGearMainPanelInfoModel& mainPanelInfo) {
    bonusStatInfo = mainPanelInfo.BonusStat;
    BaseUICharacterAnimaGearInfoPanel::Populate(mainPanelInfo);
    // The same lines go into both bonus lists, the base's and this one, so opening or closing the
    // upgrade panel only has to swap the containers and needs no new fill.
    upgradeModeBonusLines.Populate(bonusStatInfo);
    UpdateToolTipStatsContainer();
}

void BaseUICharacterAnimaGearInfoPanel::PopulateInfoPanel(const UICharacterAnimaGearInfoPanelModel& model) {
    const UIAnimaGearInfoModel& gear = model.AnimaGearInfo;
    if (infoBox)
        infoBox->SetActive(true);
    if (animaGearTitleText)
        animaGearTitleText->SetText(model.AttributeModuleName);
    // fmt::runtime puts off the check of the format string to run time: a placeholder that doesn't
    // fit the two arguments, tier then level, throws fmt::format_error instead of failing the
    // build.
    if (animaGearProgressionText)
        animaGearProgressionText->SetText(
            fmt::format(fmt::runtime(ANIMA_GEAR_PROGRESSION_STRING_FORMAT), gear.GearTier, gear.GearLevel));
    SetGearXP(gear.GearXP, gear.CurrentLevelXPRequired, gear.NextLevelXPRequired, gear.IsReachMaxLevel,
              gear.IsReachMaxTier);
    currentLines.Populate(model.CurrentProgressionBonusStatInfo);
}

void BaseUICharacterAnimaGearInfoPanel::SetGauge(const Ref<Slider>& gauge, int xp, int currentLevelXPRequired,
                                                 int nextLevelXPRequired, bool isReachMaxLevel) {
    if (!gauge)
        return;
    const float min = gauge->MinValue();
    const float max = gauge->MaxValue();
    // The XP figures are running totals, so the start of the current level is taken off first.
    // With 250 XP in a level that runs from 200 to 300, the share is 50 / 100; a gauge from 0 to 1
    // stands at 0.5, and one from 1 to 5 stands at 3.
    const int span = nextLevelXPRequired - currentLevelXPRequired;
    // The gauge is full at the maximum level and also when the span is zero or negative, which
    // keeps the division off zero. The value is set without notifying, so a redraw isn't taken for
    // the user moving the slider.
    gauge->SetValueWithoutNotify(
        isReachMaxLevel || span <= 0 ? max : min + float(xp - currentLevelXPRequired) / float(span) * (max - min));
}

void UIPlayerCharacterAnimaGearInfoPanel::SetGearXP(int xp, int currentLevelXPRequired, int nextLevelXPRequired,
                                                    bool isReachMaxLevel, bool isReachMaxTier) {
    // The info block's gauge, and the upgrade panel's over it.
    BaseUICharacterAnimaGearInfoPanel::SetGearXP(xp, currentLevelXPRequired, nextLevelXPRequired, isReachMaxLevel,
                                                 isReachMaxTier);
    SetGauge(upgradeLevelGauge, xp, currentLevelXPRequired, nextLevelXPRequired, isReachMaxLevel);
}

void BaseUICharacterAnimaGearInfoPanel::SetGearXP(int xp, int currentLevelXPRequired, int nextLevelXPRequired,
                                                  bool isReachMaxLevel, bool isReachMaxTier) {
    SetGauge(levelGauge, xp, currentLevelXPRequired, nextLevelXPRequired, isReachMaxLevel);
    if (maxLevelSymbol) {
        maxLevelSymbol->SetActive(isReachMaxLevel);
        // The symbol shows at the maximum level of any tier, and its colour tells the cases apart:
        // white while higher tiers remain, the max level colour at the last tier. It keeps its
        // colour if the style isn't found or the object carries no Text.
        if (isReachMaxLevel)
            if (const std::optional<Color> color = ColorOf(
                    isReachMaxTier ? ColorStyleEnum::ColorCadetGearButtonMaxLevelText : ColorStyleEnum::ColorWhite))
                if (const Ref<Text> graphic = maxLevelSymbol->GetComponent<Text>())
                    graphic->SetColor(*color);
    }
}

// Leaves one of the two bonus containers active, chosen by isUpgradePanelShown, so it has to
// follow a change of that flag. Init only sets the flag; the next Populate brings the containers
// in line.
void UIPlayerCharacterAnimaGearInfoPanel::UpdateToolTipStatsContainer() {
    if (bonusStatsFromAllGearContainer)
        bonusStatsFromAllGearContainer->GetSceneObject()->SetActive(!isUpgradePanelShown);
    if (upgradeModeBonusStatsContainer)
        upgradeModeBonusStatsContainer->GetSceneObject()->SetActive(isUpgradePanelShown);
}

void UIPlayerCharacterAnimaGearInfoPanel::ShowUpgradePanel() {
    isUpgradePanelShown = true;
    UpdateToolTipStatsContainer();
    if (upgradePanel)
        upgradePanel->SetActive(true);
    // The flag and the panel are already switched by now, so a page without an animator still
    // opens the panel and only misses the transition.
    if (!animator)
        return Logger("{0}| ", "UIPlayerCharacterAnimaGearInfoPanel")
            .On(LogChannel::All)
            .Error("ResetAnimatorTrigger : Animator is missing");
    // Drops triggers that are still pending, such as a close requested a moment ago, which could
    // otherwise play out after the opening.
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(HASH_TRIGGER_OPEN_UPGRADE_PANEL);
}

void UIPlayerCharacterAnimaGearInfoPanel::HideUpgradePanel() {
    // An open finder belongs to one of this panel's tiles, so it is closed along with the panel;
    // otherwise it would still be open when the panel comes back.
    OnMaterialFinderBgClicked();
    isUpgradePanelShown = false;
    UpdateToolTipStatsContainer();
    if (upgradePanel)
        upgradePanel->SetActive(false);
    if (!animator)
        return Logger("{0}| ", "UIPlayerCharacterAnimaGearInfoPanel")
            .On(LogChannel::All)
            .Error("ResetAnimatorTrigger : Animator is missing");
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(HASH_TRIGGER_CLOSE_UPGRADE_PANEL);
}

// Fills the info block, puts the panel into a neutral state and then takes one of three ways: a
// fully upgraded gear shows only the max level text, a gear at its tier's maximum level gets the
// limit break materials, and any other gets level-up tickets. The reset must come first, because
// the first two ways return early and each one switches on only what it needs.
void UIPlayerCharacterAnimaGearInfoPanel::PopulateUpgradePanel(const UICharacterAnimaGearUpgradePanelInfoModel& model) {
    PopulateInfoPanel(model);
    const UIAnimaGearInfoModel& gear = model.AnimaGearInfo;
    SetUpgradePanelTexts(model.AttributeModuleName, model.CancelButtonText);
    if (currentGearProgressionText)
        currentGearProgressionText->SetText(
            fmt::format(fmt::runtime(ANIMA_GEAR_PROGRESSION_STRING_FORMAT), gear.GearTier, gear.GearLevel));
    if (nextGearProgressionText)
        nextGearProgressionText->SetText(fmt::format(fmt::runtime(ANIMA_GEAR_PROGRESSION_STRING_FORMAT),
                                                     model.NextProgressionGearTier, model.NextProgressionGearLevel));
    for (const Ref<UIGenericSecondaryButton>& button : {levelUpButton, limitBreakButton, autoSelectButton})
        if (button)
            button->SetActive(false);
    if (materialButtonsGroup)
        materialButtonsGroup->SetActive(true);
    if (priceGroup)
        priceGroup->SetActive(true);
    // The maximum level alone isn't the end: below the last tier a limit break is still ahead, and
    // the panel goes on to offer it.
    const bool isFullyUpgraded = gear.IsReachMaxLevel && gear.IsReachMaxTier;
    if (maxLevelText)
        maxLevelText->SetActive(isFullyUpgraded);
    nextLines.Populate({});
    // The ids and the noted tile belong to the previous fill. Left in place, a late count update
    // would land on a tile that may now stand for another material.
    upgradeLevelMaterialButtonsInfoPair.clear();
    selectedUpgradeLevelMaterialButton = nullptr;
    OnMaterialFinderBgClicked();
    for (const Ref<UIUpgradeMaterialButton>& button : upgradeMaterialButtons)
        if (button) {
            button->Clear();
            button->SetInventoryCount(0);
            button->SetUsingCount(0);
            button->SetInteractable(false);
        }
    if (isFullyUpgraded) {
        if (materialButtonsGroup)
            materialButtonsGroup->SetActive(false);
        if (priceGroup)
            priceGroup->SetActive(false);
        return;
    }
    nextLines.Populate(model.NextProgressionBonusStatInfo);
    size_t index = 0;
    if (gear.IsReachMaxLevel) {
        for (const auto& [id, material] : model.UpgradeMaterialDict) {
            // Materials take the tiles in the dictionary's order, and those beyond the last tile
            // aren't shown: with four tiles, a fifth material is left out.
            if (index >= upgradeMaterialButtons.size())
                break;
            const Ref<UIUpgradeMaterialButton>& button = upgradeMaterialButtons[index++];
            button->Show();
            button->SetMaterialButton(material.Sprite, material.BGAtlasName, material.BGSpriteName,
                                      material.OwnedAmount, material.RequiredAmount, false);
            FillMaterialFinder(*button, material.MaterialFinderModel);
        }
        // The index carries on from the loop above, so this hides exactly the unused tiles: with
        // two materials and four tiles, tiles 2 and 3.
        for (; index < upgradeMaterialButtons.size(); ++index)
            upgradeMaterialButtons[index]->Hide();
        // Owning exactly the required amount counts as enough.
        SetPriceText(model.RequiredCurrencyAmount, model.OwnedCurrencyAmount >= model.RequiredCurrencyAmount);
        if (limitBreakButton) {
            limitBreakButton->SetActive(true);
            // The model alone decides whether the limit break can be pressed; the affordability
            // worked out for the price colour has no part in it.
            limitBreakButton->SetInteractable(model.IsReachRequirement);
        }
        return;
    }
    bool hasAnyTicket = false;
    for (const auto& [id, ticket] : model.UpgradeLevelMaterialDict) {
        hasAnyTicket = hasAnyTicket || ticket.InventoryAmount > 0;
        // Goes on past the last tile where the limit break loop stops, so hasAnyTicket also counts
        // owned tickets that found no tile, and auto select is offered for them too.
        if (index >= upgradeMaterialButtons.size())
            continue;
        const Ref<UIUpgradeMaterialButton>& button = upgradeMaterialButtons[index++];
        button->Show();
        button->SetMaterialButton(ticket.Sprite, ticket.BGAtlasName, ticket.BGSpriteName, ticket.InventoryAmount,
                                  false);
        button->SetInteractable(ticket.InventoryAmount > 0);
        // Each fill starts with nothing picked, which also hides the tile's decrease button.
        ShowPick(*button, 0);
        FillMaterialFinder(*button, ticket.MaterialFinderModel);
        // Lets the pointer handlers turn a touched tile into its ticket id. Tickets without a tile
        // get no entry.
        upgradeLevelMaterialButtonsInfoPair[button.Get()] = id;
    }
    for (; index < upgradeMaterialButtons.size(); ++index)
        upgradeMaterialButtons[index]->Hide();
    // Nothing is picked yet, so the price is zero and counts as affordable. Level up stays locked
    // until UpdatePreviewLevelBonusStats reports a valid choice.
    SetPriceText(0, true);
    if (levelUpButton) {
        levelUpButton->SetActive(true);
        levelUpButton->SetInteractable(false);
    }
    if (autoSelectButton) {
        autoSelectButton->SetActive(true);
        autoSelectButton->SetInteractable(hasAnyTicket);
    }
}

void UIPlayerCharacterAnimaGearInfoPanel::SetUpgradePanelTexts(const std::string& title,
                                                               const std::string& cancelText) {
    if (upgradeTitleText)
        upgradeTitleText->SetText(title);
    if (cancelButtonText)
        cancelButtonText->SetText(cancelText);
}

void UIPlayerCharacterAnimaGearInfoPanel::SetPriceText(int price, bool hasEnoughCurrency) {
    if (!priceText)
        return;
    priceText->SetText(LocalizationHelper::GetStringWithCommaFromIntNumber(price));
    // The colour is written with every price, so a shortage shown earlier goes away once the price
    // can be paid.
    priceText->SetColor(hasEnoughCurrency ? defaultPriceTextColor : inSufficientCurrencyTextColor);
}

// Redraws the panel for the current picks with figures the caller has worked out. The tiles are
// left alone: their counts arrive through SetSelectedMaterialButtonUsingCount or the auto select
// update.
void UIPlayerCharacterAnimaGearInfoPanel::UpdatePreviewLevelBonusStats(
    const BonusStatLines& previewBonusStatInfo, const std::string& tier, int xp, int level, int currentLevelXPRequired,
    int nextLevelXPRequired, int levelUpPrice, bool isReachMaxLevel, bool isReachMaxTier, bool hasEnoughCurrency,
    bool isLevelUpgradeValid) {
    nextLines.Populate(previewBonusStatInfo);
    if (nextGearProgressionText)
        nextGearProgressionText->SetText(fmt::format(fmt::runtime(ANIMA_GEAR_PROGRESSION_STRING_FORMAT), tier, level));
    // Moves the info block's gauge together with the panel's, so both show the previewed XP until
    // they are next filled.
    SetGearXP(xp, currentLevelXPRequired, nextLevelXPRequired, isReachMaxLevel, isReachMaxTier);
    SetPriceText(levelUpPrice, hasEnoughCurrency);
    if (levelUpButton)
        levelUpButton->SetInteractable(isLevelUpgradeValid);
}

// A tile whose ticket isn't listed keeps its count, so a caller that wants a pick taken back to
// nothing has to list that ticket with 0.
void UIPlayerCharacterAnimaGearInfoPanel::UpdateUpgradeMaterialButtonsFromAutoSelect(
    const Map<std::string, int>& autoLevelUpMaterials) {
    for (const auto& [button, ticket] : upgradeLevelMaterialButtonsInfoPair)
        if (const auto found = autoLevelUpMaterials.find(ticket); found != autoLevelUpMaterials.end())
            ShowPick(*button, found->second);
}

// Writes to the tile last touched by either kind of press. A refill of the panel forgets that
// tile, and calls then do nothing until another one is touched.
void UIPlayerCharacterAnimaGearInfoPanel::SetSelectedMaterialButtonUsingCount(int usingCount) {
    if (selectedUpgradeLevelMaterialButton)
        ShowPick(*selectedUpgradeLevelMaterialButton, usingCount);
}

void UIPlayerCharacterAnimaGearInfoPanel::FillMaterialFinder(UIUpgradeMaterialButton& button,
                                                             const Shared<MaterialFinderDropAreaModel>& model) {
    if (!button.MaterialFinder())
        return;
    // Without a model the finder is emptied, so it doesn't go on showing the places for the
    // material its tile held before.
    if (model)
        button.MaterialFinder()->Populate(model.Get(), true);
    else
        button.MaterialFinder()->Depopulate();
}

void UIPlayerCharacterAnimaGearInfoPanel::OnMaterialInfoClicked(UIUpgradeMaterialButton* button) {
    // Closing the open finder first keeps at most one on show. Tapping the same tile again hides
    // its finder and shows it once more.
    OnMaterialFinderBgClicked();
    shownMaterialFinderButton = button;
    if (button)
        button->ShowMaterialFinder();
}

void UIPlayerCharacterAnimaGearInfoPanel::OnMaterialFinderBgClicked() {
    // The note is cleared as it is read, so a call with no finder open does nothing. That lets the
    // other methods call this without asking first.
    if (UIUpgradeMaterialButton* button = std::exchange(shownMaterialFinderButton, nullptr))
        button->HideMaterialFinder();
}

// Count and decrease button change together: at 0 there is nothing to take back and the button is
// hidden, from 1 upwards it shows. Setting the count alone would leave the two out of step.
void UIPlayerCharacterAnimaGearInfoPanel::ShowPick(UIUpgradeMaterialButton& button, int usingCount) {
    button.SetUsingCount(usingCount);
    if (button.DecreaseButton())
        button.DecreaseButton()->SetActive(usingCount > 0);
}

// Returning a reference means the missing case needs an object that outlives the call, hence the
// static empty Ref. Callers must check the result in any case, since a mapped entry may be empty
// too.
const Ref<UIAnimaGearButton>& BaseUICharacterAnimaGearInfoPanel::ButtonOf(EquipmentAttributeEnum attribute) const {
    static const Ref<UIAnimaGearButton> NONE;
    const auto found = animaGearButtonsInfoPair.find(attribute);
    return found == animaGearButtonsInfoPair.end() ? NONE : found->second;
}

void UIPlayerCharacterAnimaGearInfoPanel::Dispose() {
    OnMaterialFinderBgClicked();
    for (const Ref<UIUpgradeMaterialButton>& button : upgradeMaterialButtons)
        if (button)
            button->Dispose();
    nextLines.Populate({});
    upgradeLevelMaterialButtonsInfoPair.clear();
    // The member is emptied before the loader is disposed of, so a second Dispose finds nothing
    // left to do here.
    if (simpleAtlasSpriteLoader)
        std::exchange(simpleAtlasSpriteLoader, nullptr)->Dispose();
    isUpgradePanelShown = false;
    BaseUICharacterAnimaGearInfoPanel::Dispose();
}

REGISTER_COMPONENT(UIPlayerCharacterAnimaGearInfoPanel);

// ---- the previewed character's page

void UIPreviewCharacterAnimaGearInfoPanel::Describe(Fields& fields) {
    BaseUICharacterAnimaGearInfoPanel::Describe(fields);
    fields.Optional("previewPanelHelper", previewPanelHelper);
}

void UIPreviewCharacterAnimaGearInfoPanel::Init() {
    BaseUICharacterAnimaGearInfoPanel::Init();
    // The base's Subscribe would add its handlers again on each call, so the check is made here.
    // The base's Dispose resets the flag, which lets a later Init subscribe anew.
    if (!hasSubscribed) {
        Subscribe();
        hasSubscribed = true;
    }
    if (previewPanelHelper)
        previewPanelHelper->Init();
}

void UIPreviewCharacterAnimaGearInfoPanel::Dispose() {
    // Taken down in the reverse order of Init: the helper first, then the base.
    if (previewPanelHelper)
        previewPanelHelper->Dispose();
    BaseUICharacterAnimaGearInfoPanel::Dispose();
}

void UIPreviewCharacterAnimaGearInfoPanel::SetPreviewButton(bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    if (previewPanelHelper)
        previewPanelHelper->SetButtonsEnable(isPreviewButtonEnable, isPreviewMaxLevel);
}

// Picks the default gear through the button's own press handler instead of setting the frame
// directly. Before Init and after Dispose the map is empty, and the call does nothing.
void UIPreviewCharacterAnimaGearInfoPanel::TriggerDefaultAnimaGearButton() {
    if (const Ref<UIAnimaGearButton>& button = ButtonOf(DEFAULT_ANIMA_GEAR_BUTTON))
        button->TriggerButtonClick();
}

REGISTER_COMPONENT(UIPreviewCharacterAnimaGearInfoPanel);

} // namespace pellinor
