#include "game/cadet/visualizers/character_skill_info_visualizer.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

namespace {

std::string L(std::string_view key) {
    return LocalizationHelper::GetLocalizedString(key);
}

} // namespace

void CharacterSkillInfoVisualizer::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterSkillInfoVisualizer").On(LogChannel::All).Error("{}", message);
}

void CharacterSkillInfoVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
}

void CharacterSkillInfoVisualizer::Dispose() {
    if (uiPlayerCharacterSkillInfoPanel) {
        uiPlayerCharacterSkillInfoPanel->EventSkillButtonPressed.Remove(this);
        uiPlayerCharacterSkillInfoPanel->EventLevelUpButtonPressed.Remove(this);
        uiPlayerCharacterSkillInfoPanel->EventCancelButtonPressed.Remove(this);
        std::exchange(uiPlayerCharacterSkillInfoPanel, nullptr)->Dispose();
    }
    if (uiLevelUpPopup)
        std::exchange(uiLevelUpPopup, nullptr)->EventShowAnimationFinished.Remove(this);
    if (uiPageLoader)
        for (Guid* id : {&playerPageId, &levelUpPopupPageId})
            if (!id->IsEmpty())
                uiPageLoader->UnloadUIPage(std::exchange(*id, {}));
    uiPageLoader = nullptr;
}

Routine CharacterSkillInfoVisualizer::LoadPlayerCharacterPanel(Callback<> onLoadCompleted) {
    if (!uiPageLoader)
        co_return;
    if (playerPageId.IsEmpty())
        playerPageId = uiPageLoader->LoadUIPage(
            UIPageEnum::PlayerCharacterSkill, Bind(this, [this](Ref<BaseUIPage> page) {
                uiPlayerCharacterSkillInfoPanel = dynamic_cast<UIPlayerCharacterSkillInfoPanel*>(page.Get());
                if (!uiPlayerCharacterSkillInfoPanel)
                    return;
                uiPlayerCharacterSkillInfoPanel->Init();
                // Over the character page, between its list and its tabs.
                uiPlayerCharacterSkillInfoPanel->GetTransform()->SetAsLastSibling();
                UIPlayerCharacterSkillInfoPanel& panel = *uiPlayerCharacterSkillInfoPanel;
                panel.EventSkillButtonPressed.Relay(this, EventSkillButtonPressed);
                panel.EventLevelUpButtonPressed.Add(this, [this] { EventLevelUpButtonPressed(SelectedSkillType()); });
                panel.EventCancelButtonPressed.Relay(this, EventCancelButtonPressed);
            }));
    if (levelUpPopupPageId.IsEmpty())
        levelUpPopupPageId = uiPageLoader->LoadUIPage(
            UIPageEnum::CadetCharacterLevelUpPopup, Bind(this, [this](Ref<BaseUIPage> page) {
                uiLevelUpPopup = dynamic_cast<UICharacterLevelUpPopup*>(page.Get());
                if (!uiLevelUpPopup)
                    return;
                uiLevelUpPopup->Hide();
                uiLevelUpPopup->EventShowAnimationFinished.Relay(this, EventLevelUpgradePopupShowFinished);
            }));
    co_await WaitUntil(
        [this] { return uiPageLoader->IsLoadDone(playerPageId) && uiPageLoader->IsLoadDone(levelUpPopupPageId); });
    // The page callbacks may come a frame after the loads report done.
    if (!uiPlayerCharacterSkillInfoPanel || !uiLevelUpPopup)
        co_await NextFrame();
    if (!uiPlayerCharacterSkillInfoPanel) {
        LogError("LoadPlayerCharacterPanel: Loading process is completed but the skill info panel result is null.");
        co_return;
    }
    if (!uiLevelUpPopup) {
        LogError("LoadPlayerCharacterPanel: Loading process is completed but the level upgrade popup result is null.");
        co_return;
    }
    if (onLoadCompleted)
        onLoadCompleted();
}

void CharacterSkillInfoVisualizer::PopulatePlayerCharacterSkillButtons(
    const Map<CharacterSkillTypeEnum, UICharacterSkillImageInfoModel>& models) {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->PopulateSkillButtons(models);
}

UICharacterSkillInfoPanelModel
CharacterSkillInfoVisualizer::CreateUICharacterSkillInfoModel(const CharacterSkillInfoPanelModel& model,
                                                              int descriptionLevel) {
    UICharacterSkillInfoPanelModel result;
    result.SkillAtlasName = model.SkillAtlasName;
    result.SkillSpriteName = model.SkillSpriteName;
    result.SkillTypeText = LocalizationHelper::GetLocalizedString(
        "cadet/skill-type-full-text", std::vector<std::string>{L(model.SkillType->LocalizationKey)});
    result.SkillNameText = L(model.LocalizeSkillNameKey);
    result.SkillLevelText =
        model.IsSkillLocked ? L("cadet/skill-locked-text") : L("cadet/level-prefix") + std::to_string(model.SkillLevel);
    result.SkillDescriptionText = CharacterSkillLocalizationHelper::GetLocalizedSkillDescriptionString(
        model.LocalizeSkillDescriptionKey, descriptionLevel);
    result.IsMaxLevel = model.SkillLevel >= model.MaxSkillLevel;
    result.NextLevelText =
        result.IsMaxLevel
            ? L("cadet/skill/max-level-title")
            : LocalizationHelper::GetLocalizedString("cadet/skill/next-level-title",
                                                     std::vector<std::string>{std::to_string(model.NextSkillLevel)});
    return result;
}

void CharacterSkillInfoVisualizer::PopulateSkillStatPanel(const CharacterSkillInfoPanelModel& infoModel) {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->PopulateSkillStatPanel(
            CreateUICharacterSkillInfoModel(infoModel, infoModel.SkillLevel), false);
}

void CharacterSkillInfoVisualizer::PopulatePassiveSkillStatPanel(const CharacterSkillInfoPanelModel& infoModel,
                                                                 CharacterSkillQualityEnum skillQuality,
                                                                 const std::string& exSkillNameKey,
                                                                 const std::string& exSkillDescriptionKey) {
    if (!uiPlayerCharacterSkillInfoPanel)
        return;
    UICharacterSkillInfoPanelModel model = CreateUICharacterSkillInfoModel(infoModel, infoModel.SkillLevel);
    model.SkillLevelText.clear();
    model.NextLevelText.clear();
    if (skillQuality != CharacterSkillQualityEnum::Ex) {
        model.NextLevelText = L("cadet/skill/unlock-passive-ex-title");
        model.EXSkillNameText = L(exSkillNameKey);
        model.EXSkillDescriptionText = CharacterSkillLocalizationHelper::GetLocalizedSkillDescriptionString(
            exSkillDescriptionKey, infoModel.SkillLevel);
    }
    uiPlayerCharacterSkillInfoPanel->PopulateSkillStatPanel(model, true);
}

void CharacterSkillInfoVisualizer::PopulateSkillUpgradePanel(const CharacterSkillUpgradeInfoModel& infoModel) {
    if (!uiPlayerCharacterSkillInfoPanel)
        return;
    UICharacterSkillUpgradeInfoModel model;
    // The description shows the values of the next level while the level text shows the current one.
    static_cast<UICharacterSkillInfoPanelModel&>(model) =
        CreateUICharacterSkillInfoModel(infoModel, infoModel.NextSkillLevel);
    for (const CharacterSkillUpgradeMaterial& material : infoModel.UpgradeMaterialInfos)
        model.Materials.push_back({L(material.LocalizeNameKey), material.OwnedAmount, material.RequiredAmount});
    if (infoModel.OwnedAndRequiredCurrency) {
        const auto [owned, required] = *infoModel.OwnedAndRequiredCurrency;
        model.RequiredCurrencyAmountText = std::to_string(required);
        model.IsCurrencyEnough = owned >= required;
    }
    model.IsUpgradable = infoModel.IsUpgradable;
    uiPlayerCharacterSkillInfoPanel->PopulateSkillUpgradePanel(model);
}

void CharacterSkillInfoVisualizer::PopulateSkillUpgradeResultPopups(int levelBefore, int levelAfter) {
    if (uiLevelUpPopup)
        uiLevelUpPopup->Populate({std::to_string(levelBefore), std::to_string(levelAfter), false});
}

void CharacterSkillInfoVisualizer::ShowUILevelUpgradePopup() {
    if (uiLevelUpPopup)
        uiLevelUpPopup->Show();
}

void CharacterSkillInfoVisualizer::HideUILevelUpgradePopup() {
    if (!uiLevelUpPopup)
        return;
    uiLevelUpPopup->Depopulate();
    uiLevelUpPopup->Hide();
}

void CharacterSkillInfoVisualizer::ShowUIPlayerPage() {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->Show();
}

void CharacterSkillInfoVisualizer::HideUI() {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->Hide();
}

void CharacterSkillInfoVisualizer::OpenSkillUpgradePanel() {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->OpenUpgradePanel();
}

void CharacterSkillInfoVisualizer::CloseSkillUpgradePanel() {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->CloseUpgradePanel();
}

void CharacterSkillInfoVisualizer::ModuleSetSelectedSkillTypeButton(CharacterSkillTypeEnum skillType) {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->SetSkillButtonIsSelected(skillType);
}

CharacterSkillTypeEnum CharacterSkillInfoVisualizer::SelectedSkillType() const {
    return uiPlayerCharacterSkillInfoPanel ? uiPlayerCharacterSkillInfoPanel->SelectedSkillType()
                                           : CharacterSkillTypeEnum{};
}

} // namespace pellinor
