#include "game/cadet/widgets/ui_character_skill_info_panels.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cadet/widgets/ui_upgrade_material_widgets.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

namespace {

constexpr uint32_t SELECTED_TYPE_COLOR = 0x5BD6F2;
constexpr uint32_t UNSELECTED_TYPE_COLOR = 0xF2F4FA;
constexpr uint32_t LEVEL_TEXT_COLOR = 0xF2F4FA;
constexpr uint32_t MAX_LEVEL_TEXT_COLOR = 0xF2C14E;
constexpr uint32_t INSUFFICIENT_COLOR = 0xF2606B;

void SetActiveIf(const Ref<SceneObject>& node, bool isActive) {
    if (node)
        node->SetActive(isActive);
}

// An empty text hides its object.
void SetTextOrHide(const Ref<Text>& text, const std::string& value) {
    if (!text)
        return;
    text->SetActive(!value.empty());
    if (!value.empty())
        text->SetText(value);
}

void SetChildText(const Ref<SceneObject>& node, std::string_view id, const std::string& value,
                  std::optional<Color> color = {}) {
    if (const Ref<SceneObject> child = node->FindById(id))
        if (const Ref<Text> text = child->GetComponent<Text>()) {
            text->SetText(value);
            if (color)
                text->SetColor(*color);
        }
}

} // namespace

// ---- skill button

void UICharacterSkillButton::Describe(Fields& fields) {
    fields("skillButton", skillButton);
    fields("skillTypeText", skillTypeText);
    fields("skillImage", skillImage);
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
    SetIsSelected(false);
}

void UICharacterSkillButton::Populate(const UICharacterSkillImageInfoModel& model) {
    if (loader && skillImage && !model.SkillSpriteName.empty())
        loader->LoadSprite(skillImage.Get(), model.SkillAtlasName, model.SkillSpriteName);
    SetActiveIf(maxLevelObject, model.IsMaxLevel);
    if (levelText) {
        if (model.IsMaxLevel) {
            levelText->SetText(LocalizationHelper::GetLocalizedString("cadet/skill-max-level-text"));
            levelText->SetColor(Color::FromHex(MAX_LEVEL_TEXT_COLOR));
        } else {
            levelText->SetText(LocalizationHelper::GetLocalizedString("cadet/level-prefix") +
                               std::to_string(model.Level));
            levelText->SetColor(Color::FromHex(LEVEL_TEXT_COLOR));
        }
    }
    SetActiveIf(levelObject, model.IsLevelTextShowed);
    SetActiveIf(notificationObject, model.IsNotified);
    SetActiveIf(lockedObject, model.IsLocked);
    if (unlockedQualityText)
        unlockedQualityText->SetText(std::to_string(model.UnlockAtQuality));
}

void UICharacterSkillButton::SetIsSelected(bool isSelected) {
    SetActiveIf(selectedFrameObject, isSelected);
    if (skillTypeText)
        skillTypeText->SetColor(Color::FromHex(isSelected ? SELECTED_TYPE_COLOR : UNSELECTED_TYPE_COLOR));
}

void UICharacterSkillButton::TriggerButtonClick() {
    if (skillButton)
        skillButton->RaiseButtonClicked();
}

REGISTER_COMPONENT(UICharacterSkillButton);

// ---- the page

UIPlayerCharacterSkillInfoPanel::UIPlayerCharacterSkillInfoPanel() = default;
UIPlayerCharacterSkillInfoPanel::~UIPlayerCharacterSkillInfoPanel() = default;

void UIPlayerCharacterSkillInfoPanel::Describe(Fields& fields) {
    fields("basicAttackButton", basicAttackButton);
    fields("flashSkillButton", flashSkillButton);
    fields("crossSkillButton", crossSkillButton);
    fields("machinaSkillButton", machinaSkillButton);
    fields("combatSkillButton", combatSkillButton);
    fields("passiveSkillButton", passiveSkillButton);
    fields("upgradePanel", upgradePanel);
    fields("choosePromptObject", choosePromptObject);
    fields("skillIconImage", skillIconImage);
    fields("skillTypeText", skillTypeText);
    fields("skillNameText", skillNameText);
    fields("skillLevelText", skillLevelText);
    fields("currentLevelSkillDescriptionText", currentLevelSkillDescriptionText);
    fields("nextLevelText", nextLevelText);
    fields("nextLevelStatsGroup", nextLevelStatsGroup);
    fields("nextLevelStatsContainer", nextLevelStatsContainer);
    fields("statInfoNodeTemplate", statInfoNodeTemplate);
    fields("passiveSkillEXDetailGroup", passiveSkillEXDetailGroup);
    fields("passiveSkillEXNameText", passiveSkillEXNameText);
    fields("passiveSkillEXDescriptionText", passiveSkillEXDescriptionText);
    fields("upgradeGroup", upgradeGroup);
    fields("materialContainer", materialContainer);
    fields("materialRowTemplate", materialRowTemplate);
    fields("priceText", priceText);
    fields("levelUpButton", levelUpButton);
    fields("levelUpButtonText", levelUpButtonText);
    fields("cancelButton", cancelButton);
}

void UIPlayerCharacterSkillInfoPanel::Init() {
    Hide();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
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
            game->ClearListener();
            game->ButtonClicked.Add(this, [this, type] { OnSkillButtonPressed(type); });
        }
    }
    if (levelUpButton)
        levelUpButton->ButtonClicked.Relay(this, EventLevelUpButtonPressed);
    if (cancelButton)
        cancelButton->ButtonClicked.Relay(this, EventCancelButtonPressed);
    if (materialRowTemplate)
        materialRowTemplate->SetActive(false);
    SetActiveIf(upgradePanel, false);
    SetActiveIf(choosePromptObject, true);
}

void UIPlayerCharacterSkillInfoPanel::Dispose() {
    for (const auto& [type, button] : skillButtons)
        if (button) {
            if (button->Button())
                button->Button()->ClearListener();
            button->SetIsSelected(false);
        }
    if (levelUpButton)
        levelUpButton->ButtonClicked.Remove(this);
    if (cancelButton)
        cancelButton->ButtonClicked.Remove(this);
    skillButtons.clear();
    selectedSkillType = {};
    for (const Ref<UIStatInfoNode>& row : std::exchange(statInfoNodes, {}))
        if (row)
            row->Return();
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

Ref<UICharacterSkillButton> UIPlayerCharacterSkillInfoPanel::SkillButton(CharacterSkillTypeEnum skillType) const {
    const auto found = skillButtons.find(skillType);
    return found == skillButtons.end() ? nullptr : found->second;
}

void UIPlayerCharacterSkillInfoPanel::PopulateSkillButtons(
    const Map<CharacterSkillTypeEnum, UICharacterSkillImageInfoModel>& models) {
    for (const auto& [type, model] : models)
        if (const Ref<UICharacterSkillButton> button = SkillButton(type))
            button->Populate(model);
}

void UIPlayerCharacterSkillInfoPanel::SetSkillButtonIsSelected(CharacterSkillTypeEnum skillType) {
    selectedSkillType = skillType;
    for (const auto& [type, button] : skillButtons)
        if (button)
            button->SetIsSelected(skillType && type == skillType);
}

void UIPlayerCharacterSkillInfoPanel::OnSkillButtonPressed(CharacterSkillTypeEnum skillType) {
    SetSkillButtonIsSelected(skillType);
    EventSkillButtonPressed(skillType);
}

void UIPlayerCharacterSkillInfoPanel::PopulateHeader(const UICharacterSkillInfoPanelModel& model) {
    if (spriteLoader && skillIconImage && !model.SkillSpriteName.empty())
        spriteLoader->LoadSprite(skillIconImage.Get(), model.SkillAtlasName, model.SkillSpriteName);
    SetTextOrHide(skillTypeText, model.SkillTypeText);
    SetTextOrHide(skillNameText, model.SkillNameText);
    SetTextOrHide(skillLevelText, model.SkillLevelText);
    SetTextOrHide(currentLevelSkillDescriptionText, model.SkillDescriptionText);
    SetTextOrHide(nextLevelText, model.NextLevelText);
}

void UIPlayerCharacterSkillInfoPanel::PopulateStatInfos(const std::vector<UICharacterSkillStatInfoModel>& statInfos) {
    for (const Ref<UIStatInfoNode>& row : std::exchange(statInfoNodes, {}))
        if (row)
            row->Return();
    if (!statInfoNodeTemplate || !nextLevelStatsContainer)
        return;
    for (const UICharacterSkillStatInfoModel& stat : statInfos) {
        const Ref<UIStatInfoNode> row = statInfoNodeTemplate->Rent(nextLevelStatsContainer.Get());
        row->Init();
        Transform* transform = row->GetTransform();
        transform->SetLocalScale(Vector3{1, 1, 1});
        transform->SetLocalPosition(Vector3{});
        transform->SetLocalRotation(Quaternion{1, 0, 0, 0});
        statInfoNodes.push_back(row);
        if (stat.IsMaxLevel)
            row->SetMaxStatValue(stat.StatName, stat.StatIcon, stat.CurrentStatValue, stat.IsPercent);
        else
            row->SetStatInfo(stat.StatName, stat.StatIcon, stat.CurrentStatValue, stat.IsPercent, false,
                             stat.NextStatValue, false, 1);
    }
    UIStatInfoNode::FormatInfoListStyle(statInfoNodes);
}

void UIPlayerCharacterSkillInfoPanel::PopulateSkillStatPanel(const UICharacterSkillInfoPanelModel& model,
                                                             bool isPassive) {
    PopulateHeader(model);
    // The passive view keeps the rows of the skill shown before; their group is hidden.
    SetActiveIf(nextLevelStatsGroup, !isPassive);
    if (!isPassive)
        PopulateStatInfos(model.UISkillStatInfos);
    const bool hasExBlock = isPassive && !model.EXSkillNameText.empty();
    SetActiveIf(passiveSkillEXDetailGroup, hasExBlock);
    if (hasExBlock) {
        SetTextOrHide(passiveSkillEXNameText, model.EXSkillNameText);
        SetTextOrHide(passiveSkillEXDescriptionText, model.EXSkillDescriptionText);
    }
    SetActiveIf(upgradeGroup, false);
    // The passive skill is not upgraded here; a skill at its maximum has nothing more to upgrade.
    if (levelUpButton) {
        levelUpButton->SetActive(!isReadOnly && !isPassive && !model.IsMaxLevel);
        levelUpButton->SetInteractable(true);
    }
    if (levelUpButtonText)
        levelUpButtonText->SetText(LocalizationHelper::GetLocalizedString("cadet/level-up-button"));
}

void UIPlayerCharacterSkillInfoPanel::PopulateMaterials(const std::vector<UICharacterSkillMaterialModel>& materials) {
    if (!materialRowTemplate || !materialContainer)
        return;
    while (materialRows.size() < materials.size())
        materialRows.push_back(Instantiate(materialRowTemplate.Get(), materialContainer->GetTransform()));
    for (size_t i = 0; i < materialRows.size(); i++) {
        const Ref<SceneObject>& row = materialRows[i];
        row->SetActive(i < materials.size());
        if (i >= materials.size())
            continue;
        const UICharacterSkillMaterialModel& material = materials[i];
        SetChildText(row, "materialName", material.NameText);
        SetChildText(
            row, "materialAmount", fmt::format("{}/{}", material.OwnedAmount, material.RequiredAmount),
            Color::FromHex(material.OwnedAmount >= material.RequiredAmount ? LEVEL_TEXT_COLOR : INSUFFICIENT_COLOR));
    }
}

void UIPlayerCharacterSkillInfoPanel::PopulateSkillUpgradePanel(const UICharacterSkillUpgradeInfoModel& model) {
    PopulateHeader(model);
    SetActiveIf(nextLevelStatsGroup, true);
    PopulateStatInfos(model.UISkillStatInfos);
    SetActiveIf(passiveSkillEXDetailGroup, false);
    SetActiveIf(upgradeGroup, !model.IsMaxLevel);
    if (levelUpButton) {
        levelUpButton->SetActive(!model.IsMaxLevel);
        levelUpButton->SetInteractable(model.IsUpgradable);
    }
    if (levelUpButtonText)
        levelUpButtonText->SetText(LocalizationHelper::GetLocalizedString("generic/button/confirm"));
    if (model.IsMaxLevel)
        return;
    PopulateMaterials(model.Materials);
    if (priceText) {
        priceText->SetText(model.RequiredCurrencyAmountText.empty() ? "0" : model.RequiredCurrencyAmountText);
        priceText->SetColor(Color::FromHex(model.IsCurrencyEnough ? LEVEL_TEXT_COLOR : INSUFFICIENT_COLOR));
    }
}

void UIPlayerCharacterSkillInfoPanel::OpenUpgradePanel() {
    SetActiveIf(upgradePanel, true);
    SetActiveIf(choosePromptObject, false);
}

void UIPlayerCharacterSkillInfoPanel::CloseUpgradePanel() {
    SetSkillButtonIsSelected({});
    SetActiveIf(upgradePanel, false);
    SetActiveIf(choosePromptObject, true);
}

bool UIPlayerCharacterSkillInfoPanel::IsUpgradePanelOpen() const {
    return upgradePanel && upgradePanel->IsActiveSelf();
}

REGISTER_COMPONENT(UIPlayerCharacterSkillInfoPanel);

} // namespace pellinor
