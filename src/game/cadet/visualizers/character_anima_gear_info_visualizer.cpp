/*
 * Connects the logic of a gear screen to its two pages, one for a player character and one for a
 * preview: it loads them, turns gear and stat data into panel models, and passes the panels'
 * button events on as its own. Init comes first, then a load routine, because populate and show
 * calls have no effect on a page that has not arrived. A populate call finishes its model before
 * handing it over, so a tier without a numeral leaves the panel unchanged. The rotatable gear
 * model is loaded separately, into the canvas's container. Dispose gives everything back, and Init
 * is needed again after it.
 */
#include "game/cadet/visualizers/character_anima_gear_info_visualizer.h"

#include "game/cadet/visualizers/cadet_canvas_visualizer.h"
#include "game/cadet/widgets/ui_cadet_canvases.h"
#include "game/cadet/widgets/ui_cadet_panels.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/character/upgrade_item_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/material_finder_helper.h"
#include "game/services/assets/asset_manager.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

namespace Keys = LocalizationKeys::Cadet::AnimaGear;

namespace {
// One constant serves both the preload and the models' background atlas name, so the atlas that a
// tile asks for is the one that was loaded. It is a view, which is why the models below copy it
// into a std::string explicitly.
constexpr std::string_view ITEM_TIER_BG_ATLAS_NAME = UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName;
} // namespace

// This table sets the range of tiers that can be shown. A tier outside 1 to 6 makes the populate
// calls stop with an error, so a new tier needs an entry here first.
CharacterAnimaGearInfoVisualizer::CharacterAnimaGearInfoVisualizer()
    : intToRomanNumerals{{1, "I"}, {2, "II"}, {3, "III"}, {4, "IV"}, {5, "V"}, {6, "VI"}} {}

CharacterAnimaGearInfoVisualizer::~CharacterAnimaGearInfoVisualizer() = default;

// Only stores references and loads nothing. If no UIPageLoader is registered at this point, both
// page routines return at once without calling their callback.
void CharacterAnimaGearInfoVisualizer::Init(Ref<CadetCanvasVisualizer> cadetCanvas) {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    assetManager = SharedContext::Get<AssetManager>();
    cadetCanvasVisualizer = std::move(cadetCanvas);
}

// Starts the page load and the atlas preload together, then waits for both. A repeated call finds
// the ids already set, so it starts no second load and adds no second subscription; it only waits
// and calls back. The callback runs only when the panel exists: with no loader or a failed page
// the routine ends without it.
Routine CharacterAnimaGearInfoVisualizer::LoadPlayerCharacterPanel(Callback<> onLoadCompleted) {
    if (!uiPageLoader)
        co_return;
    if (characterAnimaGearPageLoadedId.IsEmpty())
        characterAnimaGearPageLoadedId =
            uiPageLoader->LoadUIPage(UIPageEnum::PlayerCharacterAnimaGear, Bind(this, [this](Ref<BaseUIPage> page) {
                                         // The cast gives null for a page of another type. The
                                         // callback then stops before Init and the subscriptions,
                                         // and the null check after the wait reports the failure.
                                         uiPlayerCharacterAnimaGearInfoPanel =
                                             dynamic_cast<UIPlayerCharacterAnimaGearInfoPanel*>(page.Get());
                                         if (!uiPlayerCharacterAnimaGearInfoPanel)
                                             return;
                                         uiPlayerCharacterAnimaGearInfoPanel->Init();
                                         // Over the character page, between its list and its tabs.
                                         uiPlayerCharacterAnimaGearInfoPanel->GetTransform()->SetAsLastSibling();
                                         SubscribePlayerPanel();
                                     }));
    if (atlasLoadId.IsEmpty()) {
        // The tiles' icons and tier grounds.
        std::vector<std::string> atlases{std::string(ITEM_TIER_BG_ATLAS_NAME)};
        // Many materials can share an atlas, so each name is added once: materials in atlases A,
        // B, A give the tier background, A and B. Materials without an atlas name are passed over,
        // and without game data only the tier background is preloaded.
        if (const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>())
            for (const auto& [id, material] : data->ActiveUpgradeMaterialData())
                if (!material->ItemAtlasName.empty() &&
                    std::find(atlases.begin(), atlases.end(), material->ItemAtlasName) == atlases.end())
                    atlases.push_back(material->ItemAtlasName);
        atlasLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases(atlases);
    }
    // Waiting for the atlases as well as the page matters because PopulateUpgradePanel reads its
    // icons from preloaded atlases and treats a missing sprite as an error.
    co_await WaitUntil([this] {
        return uiPageLoader->IsLoadDone(characterAnimaGearPageLoadedId) &&
               UISimpleAtlasSpriteHelper::IsPreloadedDone(atlasLoadId);
    });
    // The page callback may come a frame after the load reports done.
    if (!uiPlayerCharacterAnimaGearInfoPanel)
        co_await NextFrame();
    if (!uiPlayerCharacterAnimaGearInfoPanel) {
        LogError("LoadPlayerCharacterPanel: Loading process is completed but the result is null");
        co_return;
    }
    onLoadCompleted();
}

// Works like the player routine but waits for the page alone: the models that this class builds
// for the preview page hold no sprites, so no atlas is needed.
Routine CharacterAnimaGearInfoVisualizer::LoadPreviewCharacterPanel(Callback<> onLoadCompleted) {
    if (!uiPageLoader)
        co_return;
    if (previewCharacterAnimaGearPageLoadedId.IsEmpty())
        previewCharacterAnimaGearPageLoadedId =
            uiPageLoader->LoadUIPage(UIPageEnum::PreviewCharacterAnimaGear, Bind(this, [this](Ref<BaseUIPage> page) {
                                         uiPreviewCharacterAnimaGearInfoPanel =
                                             dynamic_cast<UIPreviewCharacterAnimaGearInfoPanel*>(page.Get());
                                         if (!uiPreviewCharacterAnimaGearInfoPanel)
                                             return;
                                         uiPreviewCharacterAnimaGearInfoPanel->Init();
                                         uiPreviewCharacterAnimaGearInfoPanel->GetTransform()->SetAsLastSibling();
                                         SubscribePreviewPanel();
                                     }));
    co_await WaitUntil([this] { return uiPageLoader->IsLoadDone(previewCharacterAnimaGearPageLoadedId); });
    if (!uiPreviewCharacterAnimaGearInfoPanel)
        co_await NextFrame();
    if (!uiPreviewCharacterAnimaGearInfoPanel) {
        LogError("LoadPreviewCharacterPanel: Loading process is completed but the result is null");
        co_return;
    }
    onLoadCompleted();
}

// Keeps at most one gear model, identified by its path. The same path reuses the current instance,
// and another path replaces it. An empty path clears the model: with "a" loaded, a call with ""
// releases "a" and creates nothing. The path is a by-value parameter, so it stays valid across the
// wait. The callback also runs when no model was made, so it means that the routine is finished,
// not that a model is visible.
Routine CharacterAnimaGearInfoVisualizer::LoadAnimaGearModel(std::string animaGearModelPath,
                                                             Callback<> onLoadCompleted) {
    if (animaGearModelHandle && animaGearModelName != animaGearModelPath) {
        // The asset can be null, for instance when the instance was never created, so only an
        // existing one is switched off.
        if (const Ref<SceneObject>& instance = animaGearModelHandle->Asset())
            instance->SetActive(false);
        // The exchange empties the member before Release runs, so the member never holds a
        // released handle, and the test below sees that a new model is needed.
        std::exchange(animaGearModelHandle, nullptr)->Release();
        animaGearModelName.clear();
    }
    const Ref<GIRotatableModelContainer> container =
        cadetCanvasVisualizer ? cadetCanvasVisualizer->AnimaGearContainer() : nullptr;
    // The rotation is reset only when a new model is created, so asking again for the model
    // already there keeps the angle the container has.
    if (!animaGearModelHandle && assetManager && container && !animaGearModelPath.empty()) {
        container->ResetModelRotation();
        animaGearModelName = animaGearModelPath;
        animaGearModelHandle = assetManager->InstantiateAsync(animaGearModelPath, container->ModelContainer().Get());
    }
    // This also runs for a reused model, whose first load may still be under way. The instance is
    // then switched on and given the container's layer again, which does no harm to repeat.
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

// Returns the numeral, such as "IV" for 4, or nullopt for a tier outside the table, such as 0 or
// 7. Callers must check the result, since an absent numeral means that no model can be built.
std::optional<std::string> CharacterAnimaGearInfoVisualizer::TryGetTierNumeral(int tier) const {
    const auto found = intToRomanNumerals.find(tier);
    if (found == intToRomanNumerals.end())
        return std::nullopt;
    return found->second;
}

// None gives an empty string and not an error. The cases are listed without a default so that
// compilers which warn about unhandled enumerators can point here when an attribute is added; the
// module version below needs the same new case.
std::string CharacterAnimaGearInfoVisualizer::GetLocailzedTextEquipmentAttribute(EquipmentAttributeEnum attribute) {
    switch (attribute) {
    case EquipmentAttributeEnum::Offensive: return LocalizationHelper::GetLocalizedString(Keys::OFFENSIVE);
    case EquipmentAttributeEnum::Defensive: return LocalizationHelper::GetLocalizedString(Keys::DEFENSIVE);
    case EquipmentAttributeEnum::Utility: return LocalizationHelper::GetLocalizedString(Keys::UTILITY);
    case EquipmentAttributeEnum::None: break;
    }
    return {};
}

// Uses the module keys, for the title text of the info and upgrade panels, while the function
// above supplies the text of the gear buttons.
std::string
CharacterAnimaGearInfoVisualizer::GetLocailzedTextEquipmentAttributeModule(EquipmentAttributeEnum attribute) {
    switch (attribute) {
    case EquipmentAttributeEnum::Offensive: return LocalizationHelper::GetLocalizedString(Keys::OFFENSIVE_MODULE);
    case EquipmentAttributeEnum::Defensive: return LocalizationHelper::GetLocalizedString(Keys::DEFENSIVE_MODULE);
    case EquipmentAttributeEnum::Utility: return LocalizationHelper::GetLocalizedString(Keys::UTILITY_MODULE);
    case EquipmentAttributeEnum::None: break;
    }
    return {};
}

// Builds the model shared by the player and preview main panels, with one button entry per gear. A
// single gear with an unknown tier rejects the whole model, so a panel is never filled with only
// some of its buttons.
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
        // The preview passes an empty id because it has no player character to check. The && stops
        // there, so the notification helper is never called with an empty id and the button shows
        // no dot.
        const bool isShowNotification =
            !characterID.empty() &&
            CharacterDotNotificationHelper::GetCharacterAnimaGearUpgradeStatus(characterID, attribute)
                .HasNotification();
        model.UIAnimaGearButtonInfos.TryAdd(
            attribute, UIAnimaGearButtonInfoModel{GetLocailzedTextEquipmentAttribute(attribute), isShowNotification,
                                                  *numeral, info.Level, info.IsReachMaxLevel});
    }
    // Every stat list in this class goes through SortBonusStats with the same two flags. Keep them
    // equal, or the same stats could be arranged differently on the main, info and upgrade panels.
    model.BonusStat = SortBonusStats(bonusStatInfo.BonusStatDict(), true, true);
    model.SelectedAttribute = selectedAttribute;
    return model;
}

// A failure here logs twice: TryCreateMainPanelInfoModel names the tier, and this method names the
// panel that stayed unfilled. The panel keeps its earlier content in that case.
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

// Shared by the player and preview info panels. The nullopt path has already logged the tier, so a
// caller needs to add a message only to say which panel was affected.
std::optional<UICharacterAnimaGearInfoPanelModel>
CharacterAnimaGearInfoVisualizer::TryCreateInfoPanelModel(const BonusStatInfo& currentProgressionBonusStatInfo,
                                                          const AnimaGearInfoModel& gear,
                                                          EquipmentAttributeEnum selectedEquipmentAttribute) const {
    const std::optional<std::string> numeral = TryGetTierNumeral(gear.Tier);
    if (!numeral) {
        LogError(fmt::format("PopulateInfoPanel: Can't create anima gear info model due to can't get gear tier roman "
                             "formate for {}",
                             gear.Tier));
        return std::nullopt;
    }
    // The gear model is filled by position, with level before XP and the current requirement
    // before the next one. Check the order against the struct when a field is added, because
    // swapped numbers would still compile.
    return UICharacterAnimaGearInfoPanelModel{
        SortBonusStats(currentProgressionBonusStatInfo.BonusStatDict(), true, true),
        UIAnimaGearInfoModel{*numeral, gear.Level, gear.XP, gear.CurrentLevelXPRequired, gear.NextLevelXPRequired,
                             gear.IsReachMaxLevel, gear.IsReachMaxTier},
        GetLocailzedTextEquipmentAttributeModule(selectedEquipmentAttribute)};
}

// Unlike PopulatePlayerMainPanel, a missing panel is ignored here without a log entry.
void CharacterAnimaGearInfoVisualizer::PopulateInfoPanel(const BonusStatInfo& currentProgressionBonusStatInfo,
                                                         const AnimaGearInfoModel& gear,
                                                         EquipmentAttributeEnum selectedEquipmentAttribute) {
    if (!uiPlayerCharacterAnimaGearInfoPanel)
        return;
    if (const auto model = TryCreateInfoPanelModel(currentProgressionBonusStatInfo, gear, selectedEquipmentAttribute))
        uiPlayerCharacterAnimaGearInfoPanel->PopulateInfoPanel(*model);
}

// Takes no character id, and the empty one it passes on is what turns the notification dots off
// for the preview.
void CharacterAnimaGearInfoVisualizer::PopulatePreviewMainPanel(const BonusStatInfo& bonusStatInfo,
                                                                const AnimaGearInfos& animaGearInfos,
                                                                EquipmentAttributeEnum selectedAttribute) {
    if (!uiPreviewCharacterAnimaGearInfoPanel) {
        LogError(
            "PopulatePreviewMainPanel: UIPreviewCharacterAnimaGearInfoPanel can't populate due to panel is missing");
        return;
    }
    const std::optional<UICharacterAnimaGearMainPanelInfoModel> model =
        TryCreateMainPanelInfoModel({}, bonusStatInfo, animaGearInfos, selectedAttribute);
    if (!model) {
        LogError("PopulatePreviewMainPanel: uiPreviewCharacterAnimaGearInfoPanel can't populate due can't create "
                 "main panel info");
        return;
    }
    uiPreviewCharacterAnimaGearInfoPanel->Populate(*model);
}

void CharacterAnimaGearInfoVisualizer::PopulatePreviewInfoPanel(const BonusStatInfo& currentProgressionBonusStatInfo,
                                                                const AnimaGearInfoModel& gear,
                                                                EquipmentAttributeEnum selectedEquipmentAttribute) {
    if (!uiPreviewCharacterAnimaGearInfoPanel)
        return;
    const auto model = TryCreateInfoPanelModel(currentProgressionBonusStatInfo, gear, selectedEquipmentAttribute);
    if (!model)
        return LogError("PopulatePreviewInfoPanel: Can't populate panel due to can't create anima gear info model");
    uiPreviewCharacterAnimaGearInfoPanel->PopulateInfoPanel(*model);
}

// As with the other short forwarding calls, nothing is remembered if the page is absent. Call it
// after LoadPreviewCharacterPanel has called back, or the setting is lost.
void CharacterAnimaGearInfoVisualizer::SetPreviewButton(bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    if (uiPreviewCharacterAnimaGearInfoPanel)
        uiPreviewCharacterAnimaGearInfoPanel->SetPreviewButton(isPreviewButtonEnable, isPreviewMaxLevel);
}

// Acts on the preview panel only; the player page gets its selected attribute through
// PopulatePlayerMainPanel.
void CharacterAnimaGearInfoVisualizer::TriggerDefaultAnimaGearButton() {
    if (uiPreviewCharacterAnimaGearInfoPanel)
        uiPreviewCharacterAnimaGearInfoPanel->TriggerDefaultAnimaGearButton();
}

void CharacterAnimaGearInfoVisualizer::ShowUIPreviewPage() {
    if (uiPreviewCharacterAnimaGearInfoPanel)
        uiPreviewCharacterAnimaGearInfoPanel->Show();
}

// Collects everything in a local model and touches the panel only in the last statement, so each
// early return leaves the panel with its former content. The level materials come first, then the
// sorted upgrade materials, then the tiers, stats and prices.
void CharacterAnimaGearInfoVisualizer::PopulateUpgradePanel(
    EquipmentAttributeEnum selectedEquipmentAttribute, const BonusStatInfo& currentProgressionBonusStatInfo,
    const BonusStatInfo& nextProgressionBonusStatInfo,
    const Map<Shared<UpgradeLevelMaterialData>, UpgradeLevelMaterialInfoModel>& upgradeLevelMaterialDict,
    const Map<std::string, UpgradeMaterialInfo>& upgradeMaterialDict, int nextProgressionGearTier,
    int nextProgressionGearLevel, const AnimaGearInfoModel& gear, int requiredCurrencyAmount, int ownedCurrencyAmount,
    bool isReachRequirement) {
    if (!uiPlayerCharacterAnimaGearInfoPanel)
        return;
    UICharacterAnimaGearUpgradePanelInfoModel model;
    for (const auto& [ticket, info] : upgradeLevelMaterialDict) {
        Shared<Sprite> icon =
            UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(ticket->ItemAtlasName, ticket->IconSpriteName);
        // A missing icon for a level material abandons the whole update, whereas a missing icon
        // for an upgrade material further down drops just that tile.
        if (!icon) {
            LogError("PopulateUpgradePanel: can't get level up material icon " + ticket->IconSpriteName);
            return;
        }
        model.UpgradeLevelMaterialDict[ticket->ID] =
            UIUpgradeLevelMaterialInfo{info.Amount, std::move(icon), std::string(ITEM_TIER_BG_ATLAS_NAME),
                                       std::string(ticket->Tier->ItemBgSpriteName), info.MaterialFinderModel};
    }
    // Entries without material data are left out silently, which lets the comparison below
    // dereference the data unchecked. The pointers refer into upgradeMaterialDict, which is not
    // changed during this call, so no info is copied for sorting.
    std::vector<std::pair<std::string, const UpgradeMaterialInfo*>> required;
    for (const auto& [id, info] : upgradeMaterialDict)
        if (info.UpgradeMaterialData)
            required.emplace_back(id, &info);
    // Orders by type ascending, then by tier descending. As (type, tier) sort orders, (2, 1), (1,
    // 1), (1, 3) become (1, 3), (1, 1), (2, 1). Full ties keep the order they had in the
    // dictionary. The strict < and > are required: <= or >= would break the ordering that
    // std::stable_sort relies on.
    std::stable_sort(required.begin(), required.end(), [](const auto& a, const auto& b) {
        const BaseUpgradeMaterialData& left = *a.second->UpgradeMaterialData;
        const BaseUpgradeMaterialData& right = *b.second->UpgradeMaterialData;
        if (left.Type()->SortOrder != right.Type()->SortOrder)
            return left.Type()->SortOrder < right.Type()->SortOrder;
        return left.Tier->SortOrder > right.Tier->SortOrder;
    });
    // Tiles are added in sorted order, so UpgradeMaterialDict has to keep insertion order for the
    // sort to reach the screen.
    for (const auto& [id, info] : required) {
        const BaseUpgradeMaterialData& material = *info->UpgradeMaterialData;
        Shared<Sprite> icon =
            UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(material.ItemAtlasName, material.IconSpriteName);
        if (!icon) {
            LogError("PopulateUpgradePanel: can't get upgrade material icon " + material.IconSpriteName);
            continue;
        }
        model.UpgradeMaterialDict[id] = UIUpgradeMaterialInfo{material.Type(),
                                                              std::move(icon),
                                                              info->RequiredAmount,
                                                              info->OwnedAmount,
                                                              std::string(ITEM_TIER_BG_ATLAS_NAME),
                                                              std::string(material.Tier->ItemBgSpriteName),
                                                              info->MaterialFinderModel};
    }
    // Both tiers need a numeral, so the next tier must stay within the table even for gear that
    // cannot rise further. With gear at tier 6 and a next tier of 7, the first lookup gives "VI",
    // the second fails, and the log names 7. If both fail, the log names the gear's own tier.
    const std::optional<std::string> numeral = TryGetTierNumeral(gear.Tier);
    const std::optional<std::string> nextNumeral = TryGetTierNumeral(nextProgressionGearTier);
    if (!numeral || !nextNumeral) {
        LogError(
            fmt::format("PopulateUpgradePanel: Can't create anima gear info model due to can't get gear tier roman "
                        "formate for {}",
                        numeral ? nextProgressionGearTier : gear.Tier));
        return;
    }
    model.CurrentProgressionBonusStatInfo = SortBonusStats(currentProgressionBonusStatInfo.BonusStatDict(), true, true);
    model.AnimaGearInfo = UIAnimaGearInfoModel{*numeral,
                                               gear.Level,
                                               gear.XP,
                                               gear.CurrentLevelXPRequired,
                                               gear.NextLevelXPRequired,
                                               gear.IsReachMaxLevel,
                                               gear.IsReachMaxTier};
    model.AttributeModuleName = GetLocailzedTextEquipmentAttributeModule(selectedEquipmentAttribute);
    model.NextProgressionBonusStatInfo = SortBonusStats(nextProgressionBonusStatInfo.BonusStatDict(), true, true);
    model.RequiredCurrencyAmount = requiredCurrencyAmount;
    model.OwnedCurrencyAmount = ownedCurrencyAmount;
    model.NextProgressionGearTier = *nextNumeral;
    model.NextProgressionGearLevel = nextProgressionGearLevel;
    model.IsReachRequirement = isReachRequirement;
    model.CancelButtonText = CancelTextOf(gear);
    uiPlayerCharacterAnimaGearInfoPanel->PopulateUpgradePanel(model);
}

// The back text appears only when level and tier are both at their maximum. Gear at its top level
// that can still gain a tier keeps the cancel text.
std::string CharacterAnimaGearInfoVisualizer::CancelTextOf(const AnimaGearInfoModel& gear) {
    return LocalizationHelper::GetLocalizedString(gear.IsReachMaxLevel && gear.IsReachMaxTier
                                                      ? LocalizationKeys::Cadet::Generic::BACK_BUTTON
                                                      : LocalizationKeys::Cadet::Generic::CANCEL_BUTTON);
}

// Looks up just the module name and the cancel text again, using the same helpers as
// PopulateUpgradePanel so that both give the same wording. Materials, stats and prices are left
// alone.
void CharacterAnimaGearInfoVisualizer::RefreshUpgradePanelTexts(EquipmentAttributeEnum selectedEquipmentAttribute,
                                                                const AnimaGearInfoModel& selectedAnimaGearInfoModel) {
    if (uiPlayerCharacterAnimaGearInfoPanel)
        uiPlayerCharacterAnimaGearInfoPanel->SetUpgradePanelTexts(
            GetLocailzedTextEquipmentAttributeModule(selectedEquipmentAttribute),
            CancelTextOf(selectedAnimaGearInfoModel));
}

// Refreshes the upgrade panel's level preview without rebuilding its material tiles. The numbers
// come from the caller as they are; only the numeral, the stat order and the last flag are worked
// out here.
void CharacterAnimaGearInfoVisualizer::UpdatePreviewAnimaGearLevelUp(
    const BonusStatInfo& previewBonusStatInfo, int tier, int xp, int level, int currentLevelXPRequired,
    int nextLevelXPRequired, int levelUpPrice, bool isReachMaxLevel, bool isReachMaxTier, bool hasEnoughCurrency) {
    if (!uiPlayerCharacterAnimaGearInfoPanel)
        return;
    const std::optional<std::string> numeral = TryGetTierNumeral(tier);
    if (!numeral)
        return LogError(fmt::format("UpdatePreviewAnimaGearLevelUp: can't get gear tier roman formate for {}", tier));
    // Here xp goes before level, the reverse of the order in UIAnimaGearInfoModel. Both are ints,
    // so a mix-up would not be caught by the compiler.
    uiPlayerCharacterAnimaGearInfoPanel->UpdatePreviewLevelBonusStats(
        SortBonusStats(previewBonusStatInfo.BonusStatDict(), true, true), *numeral, xp, level, currentLevelXPRequired,
        nextLevelXPRequired, levelUpPrice, isReachMaxLevel, isReachMaxTier, hasEnoughCurrency,
        levelUpPrice > 0 && hasEnoughCurrency);
}

void CharacterAnimaGearInfoVisualizer::SetMaterialButtonUsingCount(int usingCount) {
    if (uiPlayerCharacterAnimaGearInfoPanel)
        uiPlayerCharacterAnimaGearInfoPanel->SetSelectedMaterialButtonUsingCount(usingCount);
}

void CharacterAnimaGearInfoVisualizer::UpdateUpgradeMaterialButtonsFromAutoSelect(
    const Map<std::string, int>& autoLevelUpMaterials) {
    if (uiPlayerCharacterAnimaGearInfoPanel)
        uiPlayerCharacterAnimaGearInfoPanel->UpdateUpgradeMaterialButtonsFromAutoSelect(autoLevelUpMaterials);
}

void CharacterAnimaGearInfoVisualizer::ShowUIUpgradePage() {
    if (uiPlayerCharacterAnimaGearInfoPanel)
        uiPlayerCharacterAnimaGearInfoPanel->ShowUpgradePanel();
}

// Besides hiding the upgrade panel, this clears the selected frame on the gear buttons. The player
// page itself is not hidden; HideUIPage does that.
void CharacterAnimaGearInfoVisualizer::HideUIUpgradePage() {
    if (!uiPlayerCharacterAnimaGearInfoPanel)
        return;
    uiPlayerCharacterAnimaGearInfoPanel->ResetAnimaGearButtonSelectedFrame();
    uiPlayerCharacterAnimaGearInfoPanel->HideUpgradePanel();
}

void CharacterAnimaGearInfoVisualizer::ShowUIPlayerPage() {
    if (uiPlayerCharacterAnimaGearInfoPanel)
        uiPlayerCharacterAnimaGearInfoPanel->Show();
}

// Hides whichever pages exist, so the caller need not know which one is showing. The pages stay
// loaded and subscribed and can be shown again without another load. The gear model is not
// touched.
void CharacterAnimaGearInfoVisualizer::HideUIPage() {
    if (uiPlayerCharacterAnimaGearInfoPanel)
        uiPlayerCharacterAnimaGearInfoPanel->Hide();
    if (uiPreviewCharacterAnimaGearInfoPanel)
        uiPreviewCharacterAnimaGearInfoPanel->Hide();
}

// Gives back the model, the atlases, the panels and the pages. Each step is guarded and clears its
// member, so a second call does nothing.
void CharacterAnimaGearInfoVisualizer::Dispose() {
    if (animaGearModelHandle)
        std::exchange(animaGearModelHandle, nullptr)->Release();
    animaGearModelName.clear();
    if (!atlasLoadId.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(std::exchange(atlasLoadId, {}));
    // The subscriptions go first, since UnsubscribePlayerPanel dereferences the member that the
    // next line sets to null, and the panel must still exist for its events to be reached.
    if (uiPlayerCharacterAnimaGearInfoPanel) {
        UnsubscribePlayerPanel();
        std::exchange(uiPlayerCharacterAnimaGearInfoPanel, nullptr)->Dispose();
    }
    if (uiPreviewCharacterAnimaGearInfoPanel) {
        UnsubscribePreviewPanel();
        std::exchange(uiPreviewCharacterAnimaGearInfoPanel, nullptr)->Dispose();
    }
    // Pages are unloaded after their panels are disposed, because the panel is the page object
    // itself. The test is on the id and not on the panel, so a page that has not arrived yet is
    // unloaded too.
    if (uiPageLoader && !previewCharacterAnimaGearPageLoadedId.IsEmpty())
        uiPageLoader->UnloadUIPage(std::exchange(previewCharacterAnimaGearPageLoadedId, {}));
    if (uiPageLoader && !characterAnimaGearPageLoadedId.IsEmpty())
        uiPageLoader->UnloadUIPage(std::exchange(characterAnimaGearPageLoadedId, {}));
    // The loader is dropped only now because the two unloads above need it. With it null, the page
    // routines return immediately.
    uiPageLoader = nullptr;
    assetManager = nullptr;
    cadetCanvasVisualizer = nullptr;
}

// Relays the panel's events to this object's own, so listeners can subscribe here before any page
// is loaded. The panel must not be null. The first argument is the key that Remove uses, so each
// relay added here needs its counterpart in UnsubscribePlayerPanel.
void CharacterAnimaGearInfoVisualizer::SubscribePlayerPanel() {
    UIPlayerCharacterAnimaGearInfoPanel& panel = *uiPlayerCharacterAnimaGearInfoPanel;
    panel.EventAnimaGearButtonPressed.Relay(this, EventAnimaGearPathButtonPressed);
    panel.EventCancelButtonPressed.Relay(this, EventCancelButtonPressed);
    panel.EventConfirmLevelUpButtonPressed.Relay(this, EventConfirmLevelUpButtonPressed);
    panel.EventConfirmLimitBreakButtonPressed.Relay(this, EventConfirmLimitBreakButtonPressed);
    panel.EventAutoSelectButtonPressed.Relay(this, EventAutoSelectButtonPressed);
    panel.EventSelectedMaterialButtonPointerDown.Relay(this, EventMaterialButtonPointerDown);
    panel.EventSelectedMaterialButtonPointerUp.Relay(this, EventMaterialButtonPointerUp);
    panel.EventSelectedDecreaseMaterialButtonPointerDown.Relay(this, EventDecreaseMaterialButtonPointerDown);
    panel.EventSelectedDecreaseMaterialButtonPointerUp.Relay(this, EventDecreaseMaterialButtonPointerUp);
    panel.EventMaterialFinderDropAreaClicked.Relay(this, EventMaterialFinderDropAreaButtonClicked);
}

void CharacterAnimaGearInfoVisualizer::UnsubscribePlayerPanel() {
    UIPlayerCharacterAnimaGearInfoPanel& panel = *uiPlayerCharacterAnimaGearInfoPanel;
    panel.EventAnimaGearButtonPressed.Remove(this);
    panel.EventCancelButtonPressed.Remove(this);
    panel.EventConfirmLevelUpButtonPressed.Remove(this);
    panel.EventConfirmLimitBreakButtonPressed.Remove(this);
    panel.EventAutoSelectButtonPressed.Remove(this);
    panel.EventSelectedMaterialButtonPointerDown.Remove(this);
    panel.EventSelectedMaterialButtonPointerUp.Remove(this);
    panel.EventSelectedDecreaseMaterialButtonPointerDown.Remove(this);
    panel.EventSelectedDecreaseMaterialButtonPointerUp.Remove(this);
    panel.EventMaterialFinderDropAreaClicked.Remove(this);
}

void CharacterAnimaGearInfoVisualizer::SubscribePreviewPanel() {
    UIPreviewCharacterAnimaGearInfoPanel& panel = *uiPreviewCharacterAnimaGearInfoPanel;
    // The player panel feeds the same event, so a listener cannot tell from the event alone which
    // page the press came from.
    panel.EventAnimaGearButtonPressed.Relay(this, EventAnimaGearPathButtonPressed);
    // The level and back buttons belong to a helper that may be absent; the gear buttons then
    // still work, and UnsubscribePreviewPanel makes the same check.
    if (const Ref<UIPreviewPanelHelper>& helper = panel.PreviewPanelHelper()) {
        helper->EventMinLevelButtonClicked.Relay(this, EventPreviewMinLevelButtonClicked);
        helper->EventMaxLevelButtonClicked.Relay(this, EventPreviewMaxLevelButtonClicked);
        helper->EventBackButtonClicked.Relay(this, EventPreviewBackButtonClicked);
    }
}

void CharacterAnimaGearInfoVisualizer::UnsubscribePreviewPanel() {
    uiPreviewCharacterAnimaGearInfoPanel->EventAnimaGearButtonPressed.Remove(this);
    if (const Ref<UIPreviewPanelHelper>& helper = uiPreviewCharacterAnimaGearInfoPanel->PreviewPanelHelper()) {
        helper->EventMinLevelButtonClicked.Remove(this);
        helper->EventMaxLevelButtonClicked.Remove(this);
        helper->EventBackButtonClicked.Remove(this);
    }
}

// The method is const so that the const model builders can log. The message is passed as an
// argument to "{}" and not as the format string, so braces in a sprite name or other text are
// printed as they are.
void CharacterAnimaGearInfoVisualizer::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterAnimaGearInfoVisualizer").On(LogChannel::All).Error("{}", message);
}

} // namespace pellinor
