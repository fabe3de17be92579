#include "game/cadet/visualizers/character_anima_gear_info_visualizer.h"

#include "game/cadet/visualizers/cadet_canvas_visualizer.h"
#include "game/cadet/widgets/ui_cadet_canvases.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

namespace Keys = LocalizationKeys::Cadet::AnimaGear;

CharacterAnimaGearInfoVisualizer::CharacterAnimaGearInfoVisualizer()
    : intToRomanNumerals{{1, "I"}, {2, "II"}, {3, "III"}, {4, "IV"}, {5, "V"}, {6, "VI"}} {}

CharacterAnimaGearInfoVisualizer::~CharacterAnimaGearInfoVisualizer() = default;

void CharacterAnimaGearInfoVisualizer::Init(Ref<CadetCanvasVisualizer> cadetCanvas) {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    assetManager = SharedContext::Get<AssetManager>();
    cadetCanvasVisualizer = std::move(cadetCanvas);
}

Routine CharacterAnimaGearInfoVisualizer::LoadPlayerCharacterPanel(Callback<> onLoadCompleted) {
    if (!uiPageLoader)
        co_return;
    if (characterAnimaGearPageLoadedId.IsEmpty())
        characterAnimaGearPageLoadedId = uiPageLoader->LoadUIPage(
            UIPageEnum::PlayerCharacterAnimaGear, Bind(this, [this](Ref<BaseUIPage> page) {
                uiPlayerCharacterAnimaGearInfoPanel = dynamic_cast<UIPlayerCharacterAnimaGearInfoPanel*>(page.Get());
                if (!uiPlayerCharacterAnimaGearInfoPanel)
                    return;
                uiPlayerCharacterAnimaGearInfoPanel->Init();
                // Over the character page, between its list and its tabs.
                uiPlayerCharacterAnimaGearInfoPanel->GetTransform()->SetAsLastSibling();
                uiPlayerCharacterAnimaGearInfoPanel->EventAnimaGearButtonPressed.Relay(this,
                                                                                       EventAnimaGearPathButtonPressed);
            }));
    co_await WaitUntil([this] { return uiPageLoader->IsLoadDone(characterAnimaGearPageLoadedId); });
    // The page callback may come a frame after the load reports done.
    if (!uiPlayerCharacterAnimaGearInfoPanel)
        co_await NextFrame();
    if (!uiPlayerCharacterAnimaGearInfoPanel) {
        LogError("LoadPlayerCharacterPanel: Loading process is completed but the result is null");
        co_return;
    }
    onLoadCompleted();
}

Routine CharacterAnimaGearInfoVisualizer::LoadAnimaGearModel(std::string animaGearModelPath,
                                                             Callback<> onLoadCompleted) {
    if (animaGearModelHandle && animaGearModelName != animaGearModelPath) {
        if (const Ref<SceneObject>& instance = animaGearModelHandle->Asset())
            instance->SetActive(false);
        std::exchange(animaGearModelHandle, nullptr)->Release();
        animaGearModelName.clear();
    }
    const Ref<GIRotatableModelContainer> container =
        cadetCanvasVisualizer ? cadetCanvasVisualizer->AnimaGearContainer() : nullptr;
    if (!animaGearModelHandle && assetManager && container && !animaGearModelPath.empty()) {
        container->ResetModelRotation();
        animaGearModelName = animaGearModelPath;
        animaGearModelHandle = assetManager->InstantiateAsync(animaGearModelPath, container->ModelContainer().Get());
    }
    if (animaGearModelHandle) {
        co_await WaitUntil([this] { return animaGearModelHandle->IsDone(); });
        // The model takes the layer that the screen's camera draws.
        if (const Ref<SceneObject>& instance = animaGearModelHandle->Asset(); instance && container) {
            instance->SetActive(true);
            instance->SetLayerRecursively(container->ModelContainer()->GetSceneObject()->Layer());
        }
    }
    onLoadCompleted();
}

std::optional<std::string> CharacterAnimaGearInfoVisualizer::TryGetTierNumeral(int tier) const {
    const auto found = intToRomanNumerals.find(tier);
    if (found == intToRomanNumerals.end())
        return std::nullopt;
    return found->second;
}

std::string CharacterAnimaGearInfoVisualizer::AttributeNameOf(EquipmentAttributeEnum attribute) {
    switch (attribute) {
    case EquipmentAttributeEnum::Offensive: return LocalizationHelper::GetLocalizedString(Keys::OFFENSIVE);
    case EquipmentAttributeEnum::Defensive: return LocalizationHelper::GetLocalizedString(Keys::DEFENSIVE);
    case EquipmentAttributeEnum::Utility: return LocalizationHelper::GetLocalizedString(Keys::UTILITY);
    case EquipmentAttributeEnum::None: break;
    }
    return {};
}

std::string CharacterAnimaGearInfoVisualizer::AttributeModuleNameOf(EquipmentAttributeEnum attribute) {
    switch (attribute) {
    case EquipmentAttributeEnum::Offensive: return LocalizationHelper::GetLocalizedString(Keys::OFFENSIVE_MODULE);
    case EquipmentAttributeEnum::Defensive: return LocalizationHelper::GetLocalizedString(Keys::DEFENSIVE_MODULE);
    case EquipmentAttributeEnum::Utility: return LocalizationHelper::GetLocalizedString(Keys::UTILITY_MODULE);
    case EquipmentAttributeEnum::None: break;
    }
    return {};
}

std::optional<UICharacterAnimaGearMainPanelInfoModel> CharacterAnimaGearInfoVisualizer::TryCreateMainPanelInfoModel(
    const std::string& characterID, const BonusStatInfo& bonusStatInfo, const AnimaGearInfos& animaGearInfos,
    EquipmentAttributeEnum selectedAttribute) const {
    UICharacterAnimaGearMainPanelInfoModel model;
    for (const auto& [attribute, info] : animaGearInfos) {
        const std::optional<std::string> numeral = TryGetTierNumeral(info.Tier);
        if (!numeral) {
            LogError(fmt::format("TryCreateMainPanelInfoModel: Can't create main panel info due to can't get gear "
                                 "tier roman formate for {}",
                                 info.Tier));
            return std::nullopt;
        }
        const bool isShowNotification =
            !characterID.empty() &&
            CharacterDotNotificationHelper::GetCharacterAnimaGearUpgradeStatus(characterID, attribute)
                .HasNotification();
        model.AnimaGearButtonInfoModels.TryAdd(attribute, UIAnimaGearButtonInfoModel{AttributeNameOf(attribute),
                                                                                     isShowNotification, *numeral,
                                                                                     info.Level, info.IsReachMaxLevel});
    }
    model.BonusStatInfo = SortBonusStats(bonusStatInfo.BonusStatDict(), true, true);
    model.SelectedAttribute = selectedAttribute;
    return model;
}

void CharacterAnimaGearInfoVisualizer::PopulatePlayerMainPanel(const std::string& characterID,
                                                               const BonusStatInfo& bonusStatInfo,
                                                               const AnimaGearInfos& animaGearInfos,
                                                               EquipmentAttributeEnum selectedAttribute) {
    if (!uiPlayerCharacterAnimaGearInfoPanel) {
        LogError("PopulatePlayerMainPanel: UICharacterAnimaGearInfoPanel can't populate due to panel is missing");
        return;
    }
    const std::optional<UICharacterAnimaGearMainPanelInfoModel> model =
        TryCreateMainPanelInfoModel(characterID, bonusStatInfo, animaGearInfos, selectedAttribute);
    if (!model) {
        LogError("PopulatePlayerMainPanel: uiPlayerCharacterAnimaGearInfoPanel can't populate due can't create main "
                 "panel info");
        return;
    }
    uiPlayerCharacterAnimaGearInfoPanel->Populate(*model);
}

void CharacterAnimaGearInfoVisualizer::PopulateInfoPanel(const BonusStatInfo& currentProgressionBonusStatInfo,
                                                         const AnimaGearInfoModel& gear,
                                                         EquipmentAttributeEnum selectedEquipmentAttribute) {
    if (!uiPlayerCharacterAnimaGearInfoPanel)
        return;
    const std::optional<std::string> numeral = TryGetTierNumeral(gear.Tier);
    if (!numeral) {
        LogError(fmt::format("PopulateInfoPanel: Can't create anima gear info model due to can't get gear tier roman "
                             "formate for {}",
                             gear.Tier));
        return;
    }
    uiPlayerCharacterAnimaGearInfoPanel->PopulateInfoPanel(UICharacterAnimaGearInfoPanelModel{
        SortBonusStats(currentProgressionBonusStatInfo.BonusStatDict(), true, true),
        UIAnimaGearInfoModel{*numeral, gear.Level, gear.XP, gear.CurrentLevelXPRequired, gear.NextLevelXPRequired,
                             gear.IsReachMaxLevel, gear.IsReachMaxTier},
        AttributeModuleNameOf(selectedEquipmentAttribute)});
}

void CharacterAnimaGearInfoVisualizer::ShowUIPlayerPage() {
    if (uiPlayerCharacterAnimaGearInfoPanel)
        uiPlayerCharacterAnimaGearInfoPanel->Show();
}

void CharacterAnimaGearInfoVisualizer::HideUIPage() {
    if (uiPlayerCharacterAnimaGearInfoPanel)
        uiPlayerCharacterAnimaGearInfoPanel->Hide();
}

void CharacterAnimaGearInfoVisualizer::Dispose() {
    if (animaGearModelHandle)
        std::exchange(animaGearModelHandle, nullptr)->Release();
    animaGearModelName.clear();
    if (uiPlayerCharacterAnimaGearInfoPanel) {
        uiPlayerCharacterAnimaGearInfoPanel->EventAnimaGearButtonPressed.Remove(this);
        std::exchange(uiPlayerCharacterAnimaGearInfoPanel, nullptr)->Dispose();
    }
    if (uiPageLoader && !characterAnimaGearPageLoadedId.IsEmpty())
        uiPageLoader->UnloadUIPage(std::exchange(characterAnimaGearPageLoadedId, {}));
    uiPageLoader = nullptr;
    assetManager = nullptr;
    cadetCanvasVisualizer = nullptr;
}

void CharacterAnimaGearInfoVisualizer::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterAnimaGearInfoVisualizer").On(LogChannel::All).Error("{}", message);
}

} // namespace pellinor
