/*
 * Fills and wires the skill pages of a character: a set of skill buttons common to two pages, and
 * a description panel for one skill's text, stats or "ex" passive form. The common page owns the
 * sprite loader, maps skill types to buttons and turns a press into a selection change followed by
 * an event. Skill data comes in through the Populate calls. One page adds materials, a price and a
 * level-up button and moves by animator triggers; the other shows the plain description. Init must
 * come before Populate, and child panels are disposed before the loader whose raw pointer they
 * were given.
 */
#include "game/cadet/widgets/ui_character_skill_info_panels.h"

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cadet/widgets/ui_cadet_panels.h"
#include "game/cadet/widgets/ui_upgrade_material_widgets.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

namespace {

Color SkillButtonColor(ColorStyleEnum style) {
    const std::optional<StyleColor> color = TextStyleUtilities::TryGetColorStyle(style);
    // An unknown style is logged and drawn white, so a missing entry shows as a wrong colour and
    // does not stop the button from being set up.
    if (!color) {
        Logger("{0}| ", "UICharacterSkillButton")
            .On(LogChannel::All)
            .Error("{}: Fail to find color style for enum {}", "Init", int(style));
        return Color::WHITE;
    }
    return color->Value;
}

// Tolerates a null node, so the callers can pass optional references without checking them.
void SetActiveIf(const Ref<SceneObject>& node, bool isActive) {
    if (node)
        node->SetActive(isActive);
}

// An empty text hides its object.
void SetTextOrHide(const Ref<Text>& text, const std::string& value) {
    if (!text)
        return;
    // With an empty value the old string stays on the hidden object; it is overwritten before it
    // can be seen, since the object is only shown again together with a new value.
    text->SetActive(!value.empty());
    if (!value.empty())
        text->SetText(value);
}

} // namespace

// ---- skill button

void UICharacterSkillButton::Describe(Fields& fields) {
    fields("skillButton", skillButton);
    fields("skillTypeText", skillTypeText);
    fields("skillImage", skillImage);
    fields.Optional("elementImage", elementImage);
    fields("maxLevelObject", maxLevelObject);
    fields("levelObject", levelObject);
    fields("levelText", levelText);
    fields("selectedFrameObject", selectedFrameObject);
    fields("notificationObject", notificationObject);
    fields("lockedObject", lockedObject);
    fields("unlockedQualityText", unlockedQualityText);
}

void UICharacterSkillButton::Init(UISimpleAtlasSpriteLoader* spriteLoader) {
    loader = spriteLoader;
    // The colours are looked up once here and reused on each Populate and selection change.
    selectedSkillTypeColor = SkillButtonColor(ColorStyleEnum::ColorCadetSkillButtonSelected);
    unselectedSkillTypeColor = SkillButtonColor(ColorStyleEnum::ColorWhite);
    levelTextColor = SkillButtonColor(ColorStyleEnum::ColorCadetSkillButtonLevelText);
    maxLevelTextColor = SkillButtonColor(ColorStyleEnum::ColorCadetSkillButtonMaxLevelText);
    // Has to follow the colour lookups, because it paints the type label with
    // unselectedSkillTypeColor.
    SetIsSelected(false);
}

bool UICharacterSkillButton::IsNotified() const {
    // Reads the state off the object itself, so it reflects the last Populate and is false when
    // there is no such object.
    return notificationObject && notificationObject->IsActiveSelf();
}

void UICharacterSkillButton::Populate(const UICharacterSkillImageInfoModel& model) {
    // A missing skill sprite keeps the icon already shown, whereas a missing element sprite hides
    // the element image below.
    if (skillImage && model.SkillSprite)
        skillImage->SetSprite(model.SkillSprite);
    if (elementImage) {
        elementImage->SetActive(model.ElementSprite != nullptr);
        if (model.ElementSprite)
            elementImage->SetSprite(model.ElementSprite);
    }
    SetActiveIf(maxLevelObject, model.IsMaxLevel);
    if (levelText) {
        // At level 7 below the maximum the label is the localized prefix followed by "7"; at the
        // maximum it is a fixed localized text with no number. Both branches set the colour too,
        // because the same button is filled again for other skills states and must not keep the
        // other branch's colour.
        if (model.IsMaxLevel) {
            levelText->SetText(
                LocalizationHelper::GetLocalizedString(LocalizationKeys::Cadet::Skill::SKILL_MAX_LEVEL_TEXT));
            levelText->SetColor(maxLevelTextColor);
        } else {
            levelText->SetText(LocalizationHelper::GetLocalizedString(LocalizationKeys::Cadet::Generic::LEVEL_PREFIX) +
                               std::to_string(model.Level));
            levelText->SetColor(levelTextColor);
        }
    }
    // Depends on its own flag and not on IsMaxLevel, so a skill at its last level can have the
    // level object shown or hidden.
    SetActiveIf(levelObject, model.IsLevelTextShowed);
    SetActiveIf(notificationObject, model.IsNotified);
    SetActiveIf(lockedObject, model.IsLocked);
    // The quality number is written even for an unlocked skill; IsLocked only switches
    // lockedObject.
    if (unlockedQualityText)
        unlockedQualityText->SetText(std::to_string(model.UnlockAtQuality));
}

void UICharacterSkillButton::SetIsSelected(bool isSelected) {
    SetActiveIf(selectedFrameObject, isSelected);
    if (skillTypeText)
        skillTypeText->SetColor(isSelected ? selectedSkillTypeColor : unselectedSkillTypeColor);
}

void UICharacterSkillButton::TriggerButtonClick() {
    // Raises the click on the button widget itself, so whoever listens to that widget reacts and
    // no handler has to be known here.
    if (skillButton)
        skillButton->RaiseButtonClicked();
}

REGISTER_COMPONENT(UICharacterSkillButton);

// ---- the description

void UICharacterSkillDescriptionPanel::Describe(Fields& fields) {
    fields("skillIconImage", skillIconImage);
    fields.Optional("skillIconBg", skillIconBg);
    fields("skillTypeText", skillTypeText);
    fields("skillNameText", skillNameText);
    fields("skillLevelText", skillLevelText);
    fields.Optional("skillLevelObject", skillLevelObject);
    fields("currentLevelSkillDescriptionText", currentLevelSkillDescriptionText);
    fields("nextLevelText", nextLevelText);
    fields("nextLevelStatsGroup", nextLevelStatsGroup);
    fields("nextLevelStatsContainer", nextLevelStatsContainer);
    fields("statInfoNodeTemplate", statInfoNodeTemplate);
    fields("passiveSkillEXDetailGroup", passiveSkillEXDetailGroup);
    fields("passiveSkillEXNameText", passiveSkillEXNameText);
    fields("passiveSkillEXDescriptionText", passiveSkillEXDescriptionText);
    fields.Optional("fullyUpgradedGroup", fullyUpgradedGroup);
    fields.Optional("DescriptionHeader", descriptionHeader);
}

void UICharacterSkillDescriptionPanel::SetDescriptionHeaderActive(bool isActive) {
    SetActiveIf(descriptionHeader, isActive);
}

// Dispose should come before a second Init: the list is only cleared here, so rows still in it
// would not be handed back through Return.
void UICharacterSkillDescriptionPanel::Init(UISimpleAtlasSpriteLoader* spriteLoader) {
    loader = spriteLoader;
    statInfoNodes.clear();
}

void UICharacterSkillDescriptionPanel::Dispose() {
    // The list is swapped for an empty one before the rows go back, so no returned row can still
    // be reached through statInfoNodes.
    for (const Ref<UIStatInfoNode>& row : std::exchange(statInfoNodes, {}))
        if (row)
            row->Return();
    loader = nullptr;
}

// Shared by the ordinary and passive views. A null icon keeps the old one, a null background hides
// its image, and each empty text hides its label.
void UICharacterSkillDescriptionPanel::PopulateHeader(const UIBaseCharacterSkillInfoPanelModel& model) {
    if (skillIconImage && model.SkillIconSprite)
        skillIconImage->SetSprite(model.SkillIconSprite);
    if (skillIconBg) {
        skillIconBg->SetActive(model.SkillBgSprite != nullptr);
        if (model.SkillBgSprite)
            skillIconBg->SetSprite(model.SkillBgSprite);
    }
    SetTextOrHide(skillTypeText, model.SkillTypeText);
    SetTextOrHide(skillNameText, model.SkillNameText);
    SetTextOrHide(skillLevelText, model.SkillLevelText);
    // Follows the same text as skillLevelText, so the object around the level disappears along
    // with the label.
    SetActiveIf(skillLevelObject, !model.SkillLevelText.empty());
    SetTextOrHide(currentLevelSkillDescriptionText, model.SkillDescriptionText);
}

void UICharacterSkillDescriptionPanel::PopulateStatInfos(const std::vector<UICharacterSkillStatInfoModel>& statInfos) {
    // Old rows are returned before the null check below, so a panel without a template still loses
    // the stats of the previous skill. An empty statInfos likewise leaves no rows.
    for (const Ref<UIStatInfoNode>& row : std::exchange(statInfoNodes, {}))
        if (row)
            row->Return();
    if (!statInfoNodeTemplate || !nextLevelStatsContainer)
        return;
    for (const UICharacterSkillStatInfoModel& stat : statInfos) {
        const Ref<UIStatInfoNode> row = statInfoNodeTemplate->Rent(nextLevelStatsContainer.Get());
        row->Init();
        Transform* transform = row->GetTransform();
        // A rented row may have been used before and has just been given a parent, so its scale,
        // position and rotation are set outright instead of being trusted.
        transform->SetLocalScale(Vector3{1, 1, 1});
        transform->SetLocalPosition(Vector3{});
        transform->SetLocalRotation(Quaternion{1, 0, 0, 0});
        statInfoNodes.push_back(row);
        // A skill's last level writes its values with the places of the levels before it, so that a time of 1.5 s
        // does not read as 1 s beside the description that says 1.5 s.
        if (stat.IsMaxLevel)
            row->SetMaxStatValue(stat.StatName, stat.StatIcon, stat.CurrentStatValue, stat.IsPercent, 1);
        else
            row->SetStatInfo(stat.StatName, stat.StatIcon, stat.CurrentStatValue, stat.IsPercent, false,
                             stat.NextStatValue, false, 1);
        // Applies to both kinds of row, which is why it stands after the branch.
        row->SetValueUnit(stat.UnitFormatKey);
    }
    // Takes the whole list and so has to wait until every row is filled.
    UIStatInfoNode::FormatInfoListStyle(statInfoNodes);
}

// Sets every group explicitly, including those it hides, because the same panel switches back and
// forth with PopulatePassiveStatInfos and would otherwise keep parts of the passive view.
void UICharacterSkillDescriptionPanel::PopulateSkillStatsPanel(const UICharacterSkillInfoPanelModel& model) {
    PopulateHeader(model);
    SetTextOrHide(nextLevelText, model.NextLevelText);
    PopulateStatInfos(model.UISkillStatInfos);
    // Off by default; PopulateSkillUpgradePanel turns it on again after this call.
    SetActiveIf(descriptionHeader, false);
    SetActiveIf(nextLevelStatsGroup, true);
    SetActiveIf(passiveSkillEXDetailGroup, false);
    SetActiveIf(fullyUpgradedGroup, false);
}

// Hides the stats group without returning its rows; the next PopulateStatInfos or Dispose does
// that. While the skill is not fully upgraded the "ex" name, description and title are shown, and
// afterwards all three are passed as empty strings, which hides them.
void UICharacterSkillDescriptionPanel::PopulatePassiveStatInfos(const UICharacterPassiveSkillInfoPanelModel& model) {
    PopulateHeader(model);
    SetActiveIf(descriptionHeader, false);
    SetActiveIf(nextLevelStatsGroup, false);
    SetActiveIf(passiveSkillEXDetailGroup, true);
    SetActiveIf(fullyUpgradedGroup, model.IsFullyUpgraded);
    // Once "ex", the block holds only the mark that the skill is fully upgraded.
    SetTextOrHide(passiveSkillEXNameText, model.IsFullyUpgraded ? std::string() : model.EXSkillNameText);
    SetTextOrHide(passiveSkillEXDescriptionText, model.IsFullyUpgraded ? std::string() : model.EXSkillDescriptionText);
    // The title that offers the "ex" form goes once it is had.
    SetTextOrHide(nextLevelText, model.IsFullyUpgraded ? std::string() : model.TitleText);
}

REGISTER_COMPONENT(UICharacterSkillDescriptionPanel);

// ---- the common page

BaseUICharacterSkillInfoPanel::BaseUICharacterSkillInfoPanel() = default;
// Needs the complete loader type, which the include above provides.
BaseUICharacterSkillInfoPanel::~BaseUICharacterSkillInfoPanel() = default;

void BaseUICharacterSkillInfoPanel::Describe(Fields& fields) {
    fields("basicAttackButton", basicAttackButton);
    fields("flashSkillButton", flashSkillButton);
    fields("crossSkillButton", crossSkillButton);
    fields("machinaSkillButton", machinaSkillButton);
    fields("combatSkillButton", combatSkillButton);
    fields("passiveSkillButton", passiveSkillButton);
}

void BaseUICharacterSkillInfoPanel::Init() {
    Hide();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Buttons that are not assigned still get an entry with a null reference, which is why the
    // loops over this map check each button.
    skillButtons = {{CharacterSkillTypeEnum::BasicAttack, basicAttackButton},
                    {CharacterSkillTypeEnum::Flash, flashSkillButton},
                    {CharacterSkillTypeEnum::Cross, crossSkillButton},
                    {CharacterSkillTypeEnum::Machina, machinaSkillButton},
                    {CharacterSkillTypeEnum::Combat, combatSkillButton},
                    {CharacterSkillTypeEnum::Passive, passiveSkillButton}};
    for (const auto& [type, button] : skillButtons) {
        if (!button)
            continue;
        button->Init(spriteLoader.Get());
        if (const Ref<GameButton>& game = button->Button()) {
            // Removes every listener and not just this page's, so a repeated Init cannot stack
            // handlers. Anything else that wants to listen to these clicks must subscribe after
            // Init.
            game->ClearListener();
            // The type is captured by value, so each button reports its own skill after the loop
            // has ended.
            game->ButtonClicked.Add(this, [this, type] { OnSkillButtonPressed(type); });
        }
    }
}

void BaseUICharacterSkillInfoPanel::Dispose() {
    // Works through the map before it is cleared, since the listeners and the selected look are
    // reached only through its entries.
    for (const auto& [type, button] : skillButtons)
        if (button) {
            if (button->Button())
                button->Button()->ClearListener();
            button->SetIsSelected(false);
        }
    skillButtons.clear();
    selectedSkillType = {};
    // Comes last in the common teardown; the derived pages dispose their child panels before
    // calling this, as those were given the raw loader pointer.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

// Gives null for a type with no entry, and for every type before Init and after Dispose, so
// callers must check the result.
Ref<UICharacterSkillButton> BaseUICharacterSkillInfoPanel::SkillButton(CharacterSkillTypeEnum skillType) const {
    const auto found = skillButtons.find(skillType);
    return found == skillButtons.end() ? nullptr : found->second;
}

void BaseUICharacterSkillInfoPanel::PopulateSkillButtons(
    const Map<CharacterSkillTypeEnum, UICharacterSkillImageInfoModel>& models) {
    // Models for types without a button are skipped, and buttons without a model keep what they
    // showed.
    for (const auto& [type, model] : models)
        if (const Ref<UICharacterSkillButton> button = SkillButton(type))
            button->Populate(model);
}

void BaseUICharacterSkillInfoPanel::SetSkillButtonIsSelected(CharacterSkillTypeEnum skillType) {
    selectedSkillType = skillType;
    // Visits every button, so selecting Cross also clears a frame left on Flash. An empty type
    // matches none and clears the whole set, which is how CloseUpgradePanel uses it.
    for (const auto& [type, button] : skillButtons)
        if (button)
            button->SetIsSelected(skillType && type == skillType);
}

void BaseUICharacterSkillInfoPanel::OnSkillButtonPressed(CharacterSkillTypeEnum skillType) {
    // The selection is updated before the event, so a listener already sees the new state, and a
    // change it makes to the selection is not overwritten afterwards.
    SetSkillButtonIsSelected(skillType);
    EventSkillButtonPressed(skillType);
}

// ---- the owned character's page

void UICharacterSkillUpgradePanel::Describe(Fields& fields) {
    UICharacterSkillDescriptionPanel::Describe(fields);
    fields("upgradeGroup", upgradeGroup);
    fields("upgradeItemGroup", upgradeItemGroup);
    fields("materialFinderGroup", materialFinderGroup);
    fields("priceText", priceText);
    fields("priceIcon", priceIcon);
    fields.Optional("inSufficientCurrencyTextColor", inSufficientCurrencyTextColor);
    fields("levelUpButton", levelUpButton);
    fields("cancelButton", cancelButton);
    fields("switchGroup", switchGroup);
    fields("DescriptionGroup", descriptionGroup);
    fields("StatGroup", statGroup);
    fields("ShowDescriptionButton", showDescriptionButton);
    fields("ShowStatButton", showStatButton);
}

void UICharacterSkillUpgradePanel::Init(UISimpleAtlasSpriteLoader* spriteLoader) {
    UICharacterSkillDescriptionPanel::Init(spriteLoader);
    // Remembered before any price is drawn, because PopulateSkillUpgradePanel may recolour the
    // text and needs this value to put it back.
    defaultPriceTextColor = priceText->GetColor();
    // Relayed as this panel's own event, so the page outside does not need to know the button.
    levelUpButton->EventButtonClicked.Relay(this, EventLevelUpButtonPressed);
    cancelButton->ButtonClicked.Relay(this, EventCancelButtonPressed);
    showDescriptionButton->ButtonClicked.Add(this, [this] { ShowUpgradeDescription(true); });
    showStatButton->ButtonClicked.Add(this, [this] { ShowUpgradeDescription(false); });
    // The item group gets its material finder here, before its events are hooked up below.
    upgradeItemGroup->Init(spriteLoader, materialFinderGroup.Get());
    upgradeItemGroup->EventInfoClicked.Add(this, &UICharacterSkillUpgradePanel::OnMaterialInfoClicked);
    upgradeItemGroup->EventMaterialFinderDropAreaClicked.Add(
        this, &UICharacterSkillUpgradePanel::OnMaterialFinderDropAreaClicked);
    upgradeItemGroup->EventMaterialFinderBgClicked.Add(this, &UICharacterSkillUpgradePanel::OnMaterialFinderBgClicked);
}

void UICharacterSkillUpgradePanel::Dispose() {
    if (upgradeItemGroup) {
        upgradeItemGroup->EventInfoClicked.Remove(this);
        upgradeItemGroup->EventMaterialFinderDropAreaClicked.Remove(this);
        upgradeItemGroup->EventMaterialFinderBgClicked.Remove(this);
        upgradeItemGroup->Dispose();
    }
    // A plain reference to a button of the item group just disposed, so it is dropped here and
    // cannot be used by a later finder call.
    selectedUpgradeMaterialButton = nullptr;
    if (levelUpButton)
        levelUpButton->EventButtonClicked.Remove(this);
    for (const Ref<GameButton>& button : {cancelButton, showDescriptionButton, showStatButton})
        if (button)
            button->ButtonClicked.Remove(this);
    // The base part goes last: it returns the stat rows and lets go of the loader.
    UICharacterSkillDescriptionPanel::Dispose();
}

void UICharacterSkillUpgradePanel::SetLevelUpButton(const std::optional<UIGenericSecondaryButtonModel>& model) {
    // No model means no button: it is hidden and its old content is left alone. With a model it is
    // activated first and then filled.
    levelUpButton->SetActive(model.has_value());
    if (model)
        levelUpButton->Populate(*model);
}

void UICharacterSkillUpgradePanel::PopulateSkillStatsPanel(const UICharacterSkillStatInfoPanelModel& model) {
    UICharacterSkillDescriptionPanel::PopulateSkillStatsPanel(model);
    // The read-only view shows description and stats side by side, so the switch between them is
    // off and both groups are forced on, whichever one the upgrade view had hidden.
    switchGroup->SetActive(false);
    descriptionGroup->SetActive(true);
    statGroup->SetActive(true);
    upgradeGroup->SetActive(false);
    SetLevelUpButton(model.LevelUpButtonModel);
}

void UICharacterSkillUpgradePanel::PopulatePassiveStatInfos(const UICharacterPassiveSkillInfoPanelModel& model) {
    UICharacterSkillDescriptionPanel::PopulatePassiveStatInfos(model);
    switchGroup->SetActive(false);
    descriptionGroup->SetActive(true);
    // A fully upgraded passive has nothing further to compare, so only the description group
    // remains.
    statGroup->SetActive(!model.IsFullyUpgraded);
    upgradeGroup->SetActive(false);
    // Hides the level-up button, which an ordinary skill shown earlier may have left visible.
    SetLevelUpButton(std::nullopt);
}

void UICharacterSkillUpgradePanel::PopulateSkillUpgradePanel(const UICharacterSkillUpgradeInfoModel& model) {
    // Calls the base version by name, since this class has a method of the same name that would
    // show both groups and hide upgradeGroup.
    UICharacterSkillDescriptionPanel::PopulateSkillStatsPanel(model);
    // Must follow the base call, which switches the header off.
    SetDescriptionHeaderActive(true);
    switchGroup->SetActive(true);
    // Passes the remembered choice back in, so a player who was looking at the stats still sees
    // them after a level-up or a change of skill.
    ShowUpgradeDescription(isShowUpgradeDescription);
    upgradeGroup->SetActive(!model.IsMaxLevel);
    SetLevelUpButton(model.LevelUpButtonModel);
    // At the last level the materials and price are neither shown nor read, so RequiredCurrency is
    // only used below this point and must be set for any skill that can still be upgraded.
    if (model.IsMaxLevel)
        return;
    // Closes a finder left open for the earlier skill before the material buttons are filled with
    // new data.
    OnMaterialFinderBgClicked();
    upgradeItemGroup->Populate(model.UIUpgradeMaterialInfos);
    // An empty amount is written as "0", so the price never appears as a bare icon.
    priceText->SetText(model.RequiredCurrencyAmountText.empty() ? "0" : model.RequiredCurrencyAmountText);
    // Both cases set a colour, so a price that becomes affordable returns to the colour saved in
    // Init.
    priceText->SetColor(model.IsCurrencyEnough ? defaultPriceTextColor : inSufficientCurrencyTextColor);
    if (UISimpleAtlasSpriteLoader* const loader = SpriteLoader())
        loader->LoadSprite(priceIcon.Get(), CurrencyTextIconSheet::SpriteSheetName,
                           model.RequiredCurrency->SpriteIconName, 1, 1, {}, true);
}

void UICharacterSkillUpgradePanel::ShowUpgradeDescription(bool isDescription) {
    // Stored so that the next PopulateSkillUpgradePanel opens on the same half. Exactly one of the
    // two groups is active after this call, unlike in the read-only views.
    isShowUpgradeDescription = isDescription;
    descriptionGroup->SetActive(isDescription);
    statGroup->SetActive(!isDescription);
}

void UICharacterSkillUpgradePanel::OnMaterialInfoClicked(UIUpgradeMaterialButton* button) {
    // Closes the finder of the button chosen before, so at most one is open; the new button is
    // recorded only after that, as the close step empties selectedUpgradeMaterialButton.
    OnMaterialFinderBgClicked();
    selectedUpgradeMaterialButton = button;
    UICharacterUpgradeItemGroup::ShowMaterialFinderForButton(button);
}

void UICharacterSkillUpgradePanel::OnMaterialFinderBgClicked() {
    // The selection is emptied in the same step that hides the finder, so a second call passes
    // null and not an old button.
    UICharacterUpgradeItemGroup::HideMaterialFinderForButton(std::exchange(selectedUpgradeMaterialButton, nullptr));
}

REGISTER_COMPONENT(UICharacterSkillUpgradePanel);

void UIPlayerCharacterSkillInfoPanel::Describe(Fields& fields) {
    BaseUICharacterSkillInfoPanel::Describe(fields);
    fields.Optional("animator", animator);
    fields("upgradePanel", upgradePanel);
}

void UIPlayerCharacterSkillInfoPanel::Init() {
    // The base goes first because it creates the loader that upgradePanel is given on the next
    // line.
    BaseUICharacterSkillInfoPanel::Init();
    upgradePanel->Init(spriteLoader.Get());
    upgradePanel->EventLevelUpButtonPressed.Add(this, &UIPlayerCharacterSkillInfoPanel::OnLevelUpButtonPressed);
    upgradePanel->EventCancelButtonPressed.Relay(this, EventCancelButtonPressed);
    upgradePanel->EventMaterialFinderDropAreaClicked.Relay(this, EventMaterialFinderDropAreaClicked);
}

void UIPlayerCharacterSkillInfoPanel::Dispose() {
    // Child first, base last: the reverse of Init, so the loader outlives the panel that uses it.
    if (upgradePanel) {
        upgradePanel->EventLevelUpButtonPressed.Remove(this);
        upgradePanel->EventCancelButtonPressed.Remove(this);
        upgradePanel->EventMaterialFinderDropAreaClicked.Remove(this);
        upgradePanel->Dispose();
    }
    BaseUICharacterSkillInfoPanel::Dispose();
}

void UIPlayerCharacterSkillInfoPanel::PopulateSkillStatPanel(const UICharacterSkillStatInfoPanelModel& model) {
    upgradePanel->PopulateSkillStatsPanel(model);
}

void UIPlayerCharacterSkillInfoPanel::PopulatePassiveStatInfos(const UICharacterPassiveSkillInfoPanelModel& model) {
    upgradePanel->PopulatePassiveStatInfos(model);
}

void UIPlayerCharacterSkillInfoPanel::PopulateSkillUpgradePanel(const UICharacterSkillUpgradeInfoModel& model) {
    upgradePanel->PopulateSkillUpgradePanel(model);
}

void UIPlayerCharacterSkillInfoPanel::OpenUpgradePanel() {
    // Without an animator nothing opens and isUpgradePanelOpen stays unchanged, so the flag
    // follows triggers that were really sent.
    if (!TryResetAnimatorTriggers())
        return;
    animator->SetTrigger(HASH_TRIGGER_OPEN_UPGRADE_PANEL);
    isUpgradePanelOpen = true;
}

void UIPlayerCharacterSkillInfoPanel::CloseUpgradePanel() {
    // Runs before the animator check, so the buttons lose their selection even when the closing
    // animation cannot be played.
    SetSkillButtonIsSelected({});
    if (!TryResetAnimatorTriggers())
        return;
    animator->SetTrigger(HASH_TRIGGER_CLOSE_UPGRADE_PANEL);
    isUpgradePanelOpen = false;
}

bool UIPlayerCharacterSkillInfoPanel::TryResetAnimatorTriggers() {
    if (!animator) {
        Logger("{0}| ", "UIPlayerCharacterSkillInfoPanel")
            .On(LogChannel::All)
            .Error("ResetAnimatorTrigger : Animator is missing");
        return false;
    }
    // Earlier triggers are cleared before a new one is set, so a close requested right after an
    // open does not leave both pending.
    AnimatorExtension::ResetAllTriggers(animator.Get());
    return true;
}

REGISTER_COMPONENT(UIPlayerCharacterSkillInfoPanel);

// ---- the previewed character's page

void UIPreviewCharacterSkillInfoPanel::Describe(Fields& fields) {
    BaseUICharacterSkillInfoPanel::Describe(fields);
    fields("descriptionPanel", descriptionPanel);
    fields("previewPanelHelper", previewPanelHelper);
}

void UIPreviewCharacterSkillInfoPanel::Init() {
    BaseUICharacterSkillInfoPanel::Init();
    // The loader already exists at this point; the description panel below depends on that, the
    // helper takes no loader.
    previewPanelHelper->Init();
    descriptionPanel->Init(spriteLoader.Get());
}

void UIPreviewCharacterSkillInfoPanel::Dispose() {
    if (previewPanelHelper)
        previewPanelHelper->Dispose();
    if (descriptionPanel)
        descriptionPanel->Dispose();
    // Disposes the shared loader, so it must follow the description panel's own Dispose.
    BaseUICharacterSkillInfoPanel::Dispose();
}

void UIPreviewCharacterSkillInfoPanel::PopulateSkillInfoPanel(const UICharacterSkillInfoPanelModel& model) {
    descriptionPanel->PopulateSkillStatsPanel(model);
}

void UIPreviewCharacterSkillInfoPanel::PopulatePassiveStatInfos(const UICharacterPassiveSkillInfoPanelModel& model) {
    descriptionPanel->PopulatePassiveStatInfos(model);
}

void UIPreviewCharacterSkillInfoPanel::TriggerDefaultSkillButton() {
    // Acts as a press on the default button instead of setting the selection directly, so the
    // highlight and the event come from the same path as a player's click. Does nothing if that
    // button is absent or Init has not run.
    if (const Ref<UICharacterSkillButton> button = SkillButton(DEFAULT_SKILL_BUTTON))
        button->TriggerButtonClick();
}

void UIPreviewCharacterSkillInfoPanel::SetPreviewButton(bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    previewPanelHelper->SetButtonsEnable(isPreviewButtonEnable, isPreviewMaxLevel);
}

REGISTER_COMPONENT(UIPreviewCharacterSkillInfoPanel);

} // namespace pellinor
