/*
 * Loads the cadet skill pages with their atlases, turns skill models into the UI models those
 * pages draw, and passes button events on to its own events. Init fetches the page loader; the
 * load routines then start pages and atlases together and call back once both are there. The
 * populate methods check that the needed sprites are preloaded, build a complete UI model and hand
 * it to the page in one call, so a failed conversion logs an error and leaves the view as it was.
 * Stat rows come from the placeholders in the localized skill description, matched with game data.
 * While their page is missing, the populate, show and hide methods do nothing. Dispose detaches
 * the events before it unloads the pages.
 */
#include "game/cadet/visualizers/character_skill_info_visualizer.h"

#include "engine/core/format.h"
#include "game/backend/enums/action_class_enum.h"
#include "game/cadet/widgets/ui_cadet_panels.h"
#include "game/data/character_helper.h"
#include "game/data/enums/status_effect_enums.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/data/records/skill_asset_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/material_finder_helper.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

namespace {

std::string L(std::string_view key) {
    return LocalizationHelper::GetLocalizedString(key);
}

// Gives code without access to the member LogError the same prefix and channel, so lines from both
// read alike in the log.
Logger VisualizerLog() {
    return Logger("{0}| ", "CharacterSkillInfoVisualizer").On(LogChannel::All);
}

/// What a row shows for one skill action: the statistic's name key, its icon and whether it is a percentage.
/// A time in seconds, as the skill descriptions write it; its parameter is the number.
constexpr auto SECONDS_FORMAT = "cadet/status/seconds";

// NameKey stays a localization key here and is passed on unresolved. IconName is a sprite name
// looked up in the stats icon atlas; an empty one means that the action gets no row.
struct SkillActionStatInfo {
    std::string NameKey;
    std::string IconName;
    bool IsPercent = false;
    /// Empty for a bare number or a percentage.
    std::string UnitFormatKey;
};

// Finds the name, icon and number format for an action in two stages. An action that applies no
// status effect is described by its own action class; otherwise the group of the status effect it
// applies decides. Each failure is logged and gives nullopt, on which the caller drops that one
// row and goes on.
std::optional<SkillActionStatInfo> TryGetUpgradableStatTypeInfo(std::string_view actionId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // Missing game data and an unknown ID end in the same error branch. Past it, gameData is known
    // to be set, so the status effect lookup further down uses it without another test.
    const Shared<SkillActionData> action = gameData ? gameData->TryGetSkillActionDataById(actionId) : nullptr;
    if (!action) {
        VisualizerLog().Error("TryGetUpgradableStatTypeInfo: can't find skill action data of ID <{}>.", actionId);
        return std::nullopt;
    }
    if (!action->ActionClass->IsApplyStatusEffectAction) {
        // An action class without a bonus statistic counts as a percentage. The None test stands
        // first, so the statistic is asked about its kind only when there is one.
        const bool isPercent = action->ActionClassStats == BonusStatTypeEnum::None ||
                               action->ActionClassStats->IsMultiplicativeOrPercent();
        return SkillActionStatInfo{std::string(action->ActionClass->LocalizationKey),
                                   std::string(action->ActionClass->IconName), isPercent};
    }
    const Shared<StatusEffectData> effect = gameData->TryGetStatusEffectData(action->StatusEffectID);
    if (!effect) {
        VisualizerLog().Error("TryGetUpgradableStatTypeInfo: can't find status effect data of ID <{}>.",
                              action->StatusEffectID);
        return std::nullopt;
    }
    // The group picks which record supplies the texts: the affected character statistic for stat
    // effects, a fixed key and icon for the others.
    const StatusEffectGroupEnum group = effect->StatusEffectGroup;
    if (group == StatusEffectGroupEnum::StatEffect || group == StatusEffectGroupEnum::FinalStatEffect) {
        // The name and icon come from the statistic that the bonus affects, the percentage flag
        // from the bonus itself. A flat and a percentage bonus on the same statistic therefore
        // share name and icon and differ only in how the number is written.
        const BonusStatTypeEnum bonus = effect->GetStatsParamType();
        const CharacterStatTypeEnum stat = bonus->AffectedCharacterStatType;
        return SkillActionStatInfo{std::string(stat->LocalizationKey), std::string(stat->IconName),
                                   bonus->IsMultiplicativeOrPercent()};
    }
    // The effect gives only the group here; whether the value is a percentage is read from the
    // action that applies it.
    if (group == StatusEffectGroupEnum::DamageOverTimeEffect)
        return SkillActionStatInfo{LocalizationKeys::Cadet::Skill::STATUS_DOT,
                                   std::string(CharacterStatTypeEnum::Attack->IconName),
                                   action->ActionClassStats->IsMultiplicativeOrPercent()};
    // Healing over time reads like damage over time, with the restoration statistic in place of the attack.
    if (group == StatusEffectGroupEnum::HealOverTime)
        return SkillActionStatInfo{LocalizationKeys::Cadet::Skill::STATUS_HOT,
                                   std::string(CharacterStatTypeEnum::Restoration->IconName),
                                   action->ActionClassStats->IsMultiplicativeOrPercent()};
    // A crowd control lasts a fixed time, shown like a utility's.
    if (group == StatusEffectGroupEnum::CombatUtilityEffect || group == StatusEffectGroupEnum::CrowdControlEffect)
        return SkillActionStatInfo{LocalizationKeys::Cadet::Skill::STATUS_TIME,
                                   std::string(CharacterSkillInfoVisualizer::TIME_STAT_ICON_ASSET_NAME), false,
                                   SECONDS_FORMAT};
    // A group without a branch above ends here, so a new status effect group needs its own branch
    // before its actions can show a row.
    VisualizerLog().Error("{0}: skill stat info doesn't support status effect type: {1}.",
                          "TryGetUpgradableStatTypeInfo", group.Value());
    return std::nullopt;
}

} // namespace

// The message goes in as an argument and not as the format string, so braces inside it, for
// instance from an ID, are printed as they stand.
void CharacterSkillInfoVisualizer::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterSkillInfoVisualizer").On(LogChannel::All).Error("{}", message);
}

// Has to run before the load routines: without a page loader they end at once and never call back.
void CharacterSkillInfoVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
}

// Each step tests its id or pointer and clears it, so a second call finds nothing left to release.
// std::exchange empties the member before the old value is released, so code that runs during the
// release already sees it as gone.
void CharacterSkillInfoVisualizer::Dispose() {
    for (Guid* id : {&playerModeAtlasLoadId, &previewModeAtlasLoadId, &skillIconAtlasLoadId})
        if (!id->IsEmpty())
            UISimpleAtlasSpriteHelper::UnPreloadAtlases(std::exchange(*id, {}));
    // The handlers are removed while the panel still exists. This list mirrors the relays set up
    // in LoadPlayerCharacterPanel: an event relayed there needs its Remove here.
    if (uiPlayerCharacterSkillInfoPanel) {
        uiPlayerCharacterSkillInfoPanel->EventSkillButtonPressed.Remove(this);
        uiPlayerCharacterSkillInfoPanel->EventLevelUpButtonPressed.Remove(this);
        uiPlayerCharacterSkillInfoPanel->EventCancelButtonPressed.Remove(this);
        uiPlayerCharacterSkillInfoPanel->EventMaterialFinderDropAreaClicked.Remove(this);
        std::exchange(uiPlayerCharacterSkillInfoPanel, nullptr)->Dispose();
    }
    // The level and back buttons belong to the preview helper, not to the panel, so their handlers
    // are removed from the helper, and before the panel that provides it is disposed.
    if (uiPreviewCharacterSkillInfoPanel) {
        uiPreviewCharacterSkillInfoPanel->EventSkillButtonPressed.Remove(this);
        if (const Ref<UIPreviewPanelHelper>& helper = uiPreviewCharacterSkillInfoPanel->PreviewPanelHelper()) {
            helper->EventMinLevelButtonClicked.Remove(this);
            helper->EventMaxLevelButtonClicked.Remove(this);
            helper->EventBackButtonClicked.Remove(this);
        }
        std::exchange(uiPreviewCharacterSkillInfoPanel, nullptr)->Dispose();
    }
    // This popup only loses its handler here, with no Dispose call of its own, unlike the two
    // panels and the notification popup.
    if (uiLevelUpPopup)
        std::exchange(uiLevelUpPopup, nullptr)->EventShowAnimationFinished.Remove(this);
    if (uiLevelUpStatNotificationPopup)
        std::exchange(uiLevelUpStatNotificationPopup, nullptr)->Dispose();
    // Pages are added only when a page loader is set, so without one there is nothing to unload.
    // This follows the blocks above because they still call into the pages.
    if (uiPageLoader) {
        playerPages.Unload();
        previewPages.Unload();
    }
    // Cleared last, since the unload above depends on it. Another load needs Init first.
    uiPageLoader = nullptr;
}

// Loads the skill page and the two level-up popups, along with the atlases they draw from.
// onLoadCompleted runs only when all three pages have arrived with the expected type; with no page
// loader or a missing page the routine ends without calling it.
Routine CharacterSkillInfoVisualizer::LoadPlayerCharacterPanel(Callback<> onLoadCompleted) {
    if (!uiPageLoader)
        co_return;
    // This only starts the loads. The callbacks store the pages in members, and the wait further
    // down covers pages and atlases together, so neither load holds up the start of the other.
    playerPages.Add(
        *uiPageLoader,
        {{UIPageEnum::PlayerCharacterSkill,
          Bind(this,
               [this](Ref<BaseUIPage> page) {
                   // A page of another type casts to null. The callback then leaves quietly, and
                   // the null check after the wait logs the error and holds back onLoadCompleted.
                   uiPlayerCharacterSkillInfoPanel = dynamic_cast<UIPlayerCharacterSkillInfoPanel*>(page.Get());
                   if (!uiPlayerCharacterSkillInfoPanel)
                       return;
                   uiPlayerCharacterSkillInfoPanel->Init();
                   // Over the character page, between its list and its tabs.
                   uiPlayerCharacterSkillInfoPanel->GetTransform()->SetAsLastSibling();
                   // The panel's events are forwarded to events of the visualizer, so listeners
                   // can subscribe before the page exists and need not know the panel. The
                   // handlers are registered under this, the key that Dispose uses to remove them.
                   UIPlayerCharacterSkillInfoPanel& panel = *uiPlayerCharacterSkillInfoPanel;
                   panel.EventSkillButtonPressed.Relay(this, EventSkillButtonPressed);
                   panel.EventLevelUpButtonPressed.Relay(this, EventLevelUpButtonPressed);
                   panel.EventCancelButtonPressed.Relay(this, EventCancelButtonPressed);
                   panel.EventMaterialFinderDropAreaClicked.Relay(this, EventMaterialFinderDropAreaButtonClicked);
               })},
         {UIPageEnum::CadetCharacterLevelUpPopup,
          Bind(this,
               [this](Ref<BaseUIPage> page) {
                   uiLevelUpPopup = dynamic_cast<UICharacterLevelUpPopup*>(page.Get());
                   if (!uiLevelUpPopup)
                       return;
                   // Hidden on arrival, so that the popup stays out of sight until
                   // ShowUILevelUpgradePopup is called.
                   uiLevelUpPopup->Hide();
                   uiLevelUpPopup->EventShowAnimationFinished.Relay(this, EventLevelUpgradePopupShowFinished);
               })},
         {UIPageEnum::CadetNotificationPopup, Bind(this, [this](Ref<BaseUIPage> page) {
              uiLevelUpStatNotificationPopup = dynamic_cast<UIAdvanceQualityNotificationPanel*>(page.Get());
              if (!uiLevelUpStatNotificationPopup)
                  return;
              uiLevelUpStatNotificationPopup->Init();
              uiLevelUpStatNotificationPopup->SetActive(false);
          })}});
    // Preloads only when no id is held. Starting again over a held id would lose the one needed to
    // release the first preload.
    if (playerModeAtlasLoadId.IsEmpty()) {
        // The upgrade view's tiles take their icons from these at once.
        std::vector<std::string> atlases;
        // Materials often share an atlas, so each name is listed once: materials with atlases A, A
        // and B add just A and B. Null records and empty atlas names are passed over. Without game
        // data the list holds only the two fixed atlases below.
        if (const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>())
            for (const auto& [id, material] : data->ActiveUpgradeMaterialData())
                if (material && !material->ItemAtlasName.empty() && !Contains(atlases, material->ItemAtlasName))
                    atlases.push_back(material->ItemAtlasName);
        // The element atlas supplies the ground behind the skill icons, the stats atlas the icons
        // of the stat rows. Both are looked up as already preloaded sprites, so a page populated
        // without them would be refused or lose its rows.
        atlases.push_back(std::string(ELEMENT_ATLAS_NAME));
        atlases.push_back(std::string(STATS_ICON_ATLAS_NAME));
        playerModeAtlasLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases(atlases);
    }
    // Both conditions have to hold before the callback, because the populate methods look sprites
    // up at once and do not wait for an atlas.
    co_await WaitUntil([this] {
        return playerPages.IsLoadDone() && UISimpleAtlasSpriteHelper::IsPreloadedDone(playerModeAtlasLoadId);
    });
    // The page callbacks may come a frame after the loads report done.
    if (!uiPlayerCharacterSkillInfoPanel || !uiLevelUpPopup || !uiLevelUpStatNotificationPopup)
        co_await NextFrame();
    if (!uiPlayerCharacterSkillInfoPanel) {
        LogError("LoadPlayerCharacterPanel: Loading process is completed but the skill info panel result is null.");
        co_return;
    }
    if (!uiLevelUpPopup) {
        LogError("LoadPlayerCharacterPanel: Loading process is completed but the level upgrade popup result is null.");
        co_return;
    }
    if (!uiLevelUpStatNotificationPopup) {
        LogError("LoadPlayerCharacterPanel: Loading process is completed but the upgrade stat notification popup "
                 "result is null.");
        co_return;
    }
    if (onLoadCompleted)
        onLoadCompleted();
}

// The preview counterpart of LoadPlayerCharacterPanel, with one page and the same rule: the
// callback is left out when the page loader or the page is missing. The material atlases are not
// loaded, since upgrade tiles are filled only on the player's page.
Routine CharacterSkillInfoVisualizer::LoadPreviewCharacterPanel(Callback<> onLoadCompleted) {
    if (!uiPageLoader)
        co_return;
    previewPages.Add(
        *uiPageLoader,
        {{UIPageEnum::PreviewCharacterSkill, Bind(this, [this](Ref<BaseUIPage> page) {
              uiPreviewCharacterSkillInfoPanel = dynamic_cast<UIPreviewCharacterSkillInfoPanel*>(page.Get());
              if (!uiPreviewCharacterSkillInfoPanel)
                  return;
              uiPreviewCharacterSkillInfoPanel->Init();
              uiPreviewCharacterSkillInfoPanel->GetTransform()->SetAsLastSibling();
              uiPreviewCharacterSkillInfoPanel->EventSkillButtonPressed.Relay(this, EventSkillButtonPressed);
              UIPreviewPanelHelper& helper = *uiPreviewCharacterSkillInfoPanel->PreviewPanelHelper();
              helper.EventMinLevelButtonClicked.Relay(this, EventPreviewMinLevelButtonClicked);
              helper.EventMaxLevelButtonClicked.Relay(this, EventPreviewMaxLevelButtonClicked);
              helper.EventBackButtonClicked.Relay(this, EventPreviewBackButtonClicked);
          })}});
    // The preview keeps its own preload id although the player's page uses these two atlases as
    // well. Either page can then be loaded without the other, and Dispose releases each id
    // separately.
    if (previewModeAtlasLoadId.IsEmpty())
        previewModeAtlasLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases(
            {std::string(STATS_ICON_ATLAS_NAME), std::string(ELEMENT_ATLAS_NAME)});
    co_await WaitUntil([this] {
        return previewPages.IsLoadDone() && UISimpleAtlasSpriteHelper::IsPreloadedDone(previewModeAtlasLoadId);
    });
    if (!uiPreviewCharacterSkillInfoPanel)
        co_await NextFrame();
    if (!uiPreviewCharacterSkillInfoPanel) {
        LogError("LoadPreviewCharacterPanel: Loading process is completed but the result is null");
        co_return;
    }
    if (onLoadCompleted)
        onLoadCompleted();
}

// Holds one skill icon atlas at a time: loading the next one gives up the previous. Await the
// callback before populating skill buttons or info panels, which take their icons from this atlas.
// The name is passed by value, so the coroutine keeps its own copy whatever becomes of the
// caller's string.
Routine CharacterSkillInfoVisualizer::LoadSkillIconAtlas(std::string skillIconAtlasName, Callback<> onLoadCompleted) {
    // Released before the id is overwritten, as afterwards nothing would refer to the earlier
    // preload.
    if (!skillIconAtlasLoadId.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(std::exchange(skillIconAtlasLoadId, {}));
    skillIconAtlasLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases({skillIconAtlasName});
    co_await WaitUntil([this] { return UISimpleAtlasSpriteHelper::IsPreloadedDone(skillIconAtlasLoadId); });
    if (onLoadCompleted)
        onLoadCompleted();
}

// Builds one button model per skill, all or nothing: a single missing sprite gives nullopt, and
// the callers then leave the present buttons alone. An empty characterId stands for a preview,
// where no upgrade notification is looked up.
std::optional<Map<CharacterSkillTypeEnum, UICharacterSkillImageInfoModel>>
CharacterSkillInfoVisualizer::ConvertToUICharacterSkillImageInfoModels(
    const std::string& characterId, const std::string& skillAtlasName,
    const Map<CharacterSkillTypeEnum, CharacterSkillInfoModel>& models) {
    Map<CharacterSkillTypeEnum, UICharacterSkillImageInfoModel> buttons;
    for (const auto& [skillType, model] : models) {
        if (!HasSkillSprites(skillAtlasName, model.SkillSpriteName, model.ElementSpriteName)) {
            VisualizerLog().Error("ConvertToUICharacterSkillImageInfoModels: Fail to find the sprites of <{}> skill.",
                                  skillType.Value());
            return std::nullopt;
        }
        // A passive skill gets neither a level text nor an upgrade notification. Its Level is
        // still filled in, but IsLevelTextShowed stays false even when the skill is unlocked.
        const bool isPassive = skillType == CharacterSkillTypeEnum::Passive;
        UICharacterSkillImageInfoModel button;
        button.SkillSprite =
            UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(skillAtlasName, model.SkillSpriteName);
        button.ElementSprite = ElementGroundSprite(model.ElementSpriteName);
        button.IsLocked = model.IsLocked;
        button.UnlockAtQuality = model.UnlockAtQuality;
        // The cheap tests come first, so the upgrade status is never requested for an empty
        // character ID or a passive skill.
        button.IsNotified =
            !characterId.empty() && !isPassive &&
            CharacterDotNotificationHelper::GetCharacterSkillUpgradeStatus(characterId, skillType).HasNotification();
        button.IsLevelTextShowed = !model.IsLocked && !isPassive;
        button.IsMaxLevel = model.IsMaxLevel;
        button.Level = model.Level;
        buttons.TryAdd(skillType, std::move(button));
    }
    return buttons;
}

// Converts the preview models to the plain ones so that both pages share one button conversion.
// The empty character ID passed along keeps the notification marks off.
void CharacterSkillInfoVisualizer::PopulatePreviewCharacterSkillButtons(
    const std::string& skillAtlasName, const Map<CharacterSkillTypeEnum, PreviewCharacterSkillInfoModel>& models) {
    if (!uiPreviewCharacterSkillInfoPanel)
        return;
    Map<CharacterSkillTypeEnum, CharacterSkillInfoModel> buttons;
    for (const auto& [skillType, model] : models)
        buttons.TryAdd(skillType, model);
    if (const auto images = ConvertToUICharacterSkillImageInfoModels({}, skillAtlasName, buttons))
        uiPreviewCharacterSkillInfoPanel->PopulateSkillButtons(*images);
}

// Fills the preview page for a skill with levels. The description shows the current level's
// values, while the stat rows compare the current level with the next.
void CharacterSkillInfoVisualizer::PopulateSkillInfoPanel(const CharacterSkillInfoPanelModel& panelModel) {
    if (!uiPreviewCharacterSkillInfoPanel)
        return;
    std::optional<UICharacterSkillInfoPanelModel> model =
        TryCreateUICharacterSkillInfoModel(panelModel, panelModel.SkillLevel);
    if (!model)
        return LogError("PopulateSkillInfoPanel: Populate UI fail due to can't get create ui info data");
    model->UISkillStatInfos = ConvertToUICharacterSkillStatInfoModel(
        panelModel.LocalizeSkillDescriptionKey, panelModel.SkillLevel, panelModel.NextSkillLevel, model->IsMaxLevel);
    uiPreviewCharacterSkillInfoPanel->PopulateSkillInfoPanel(*model);
}

// The passive skill has its own panel layout: no level text or stat rows, but the Ex version's
// name and description while that quality is not reached.
void CharacterSkillInfoVisualizer::PopulatePassiveSkillInfoPanel(const CharacterSkillInfoPanelModel& panelModel,
                                                                 CharacterSkillQualityEnum skillQuality,
                                                                 const std::string& exSkillNameKey,
                                                                 const std::string& exSkillDescriptionKey) {
    if (!uiPreviewCharacterSkillInfoPanel)
        return;
    const std::optional<UICharacterPassiveSkillInfoPanelModel> model =
        TryCreatePassiveSkillInfoModel(panelModel, skillQuality, exSkillNameKey, exSkillDescriptionKey);
    if (!model)
        return LogError("PopulatePassiveSkillInfoPanel: Populate UI fail due to can't get create ui info data");
    uiPreviewCharacterSkillInfoPanel->PopulatePassiveStatInfos(*model);
}

void CharacterSkillInfoVisualizer::TriggerDefaultSkillButton() {
    if (uiPreviewCharacterSkillInfoPanel)
        uiPreviewCharacterSkillInfoPanel->TriggerDefaultSkillButton();
}

void CharacterSkillInfoVisualizer::SetPreviewButton(bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    if (uiPreviewCharacterSkillInfoPanel)
        uiPreviewCharacterSkillInfoPanel->SetPreviewButton(isPreviewButtonEnable, isPreviewMaxLevel);
}

void CharacterSkillInfoVisualizer::ShowUIPreviewPage() {
    if (uiPreviewCharacterSkillInfoPanel)
        uiPreviewCharacterSkillInfoPanel->Show();
}

// Passes the real character ID, which is what lets the buttons carry upgrade notifications, unlike
// on the preview page.
void CharacterSkillInfoVisualizer::PopulatePlayerCharacterSkillButtons(
    const std::string& characterId, const std::string& skillAtlasName,
    const Map<CharacterSkillTypeEnum, CharacterSkillInfoModel>& models) {
    if (!uiPlayerCharacterSkillInfoPanel)
        return;
    if (const auto images = ConvertToUICharacterSkillImageInfoModels(characterId, skillAtlasName, models))
        uiPlayerCharacterSkillInfoPanel->PopulateSkillButtons(*images);
}

// An empty name means that the skill has no element and gives null, a valid result here.
// HasSkillSprites makes the same exception, so such a skill is not refused.
Shared<Sprite> CharacterSkillInfoVisualizer::ElementGroundSprite(const std::string& elementSpriteName) {
    return elementSpriteName.empty() ? nullptr
                                     : UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(
                                           std::string(ELEMENT_ATLAS_NAME), elementSpriteName);
}

// The gate in front of both model conversions: once it returns true, the lookups that follow can
// rely on the sprites being there. The skill sprite is required, the element sprite only when it
// is named. A found skill sprite with an empty element name passes; with an element name that the
// atlas lacks, it fails.
bool CharacterSkillInfoVisualizer::HasSkillSprites(const std::string& skillAtlasName,
                                                   const std::string& skillSpriteName,
                                                   const std::string& elementSpriteName) {
    return UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(skillAtlasName, skillSpriteName) &&
           (elementSpriteName.empty() || UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(
                                             std::string(ELEMENT_ATLAS_NAME), elementSpriteName));
}

// Builds the part that the stat, upgrade, passive and preview panels share. descriptionLevel
// affects the description alone; the level text and the maximum test use the model's SkillLevel.
// For a skill at level 3, the upgrade view passes 4: the level text still reads 3 while the
// description holds the values of level 4.
std::optional<UICharacterSkillInfoPanelModel>
CharacterSkillInfoVisualizer::TryCreateUICharacterSkillInfoModel(const CharacterSkillInfoPanelModel& model,
                                                                 int descriptionLevel) {
    if (!HasSkillSprites(model.SkillAtlasName, model.SkillSpriteName, model.ElementSpriteName))
        return std::nullopt;
    UICharacterSkillInfoPanelModel result;
    result.SkillIconSprite =
        UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(model.SkillAtlasName, model.SkillSpriteName);
    result.SkillBgSprite = ElementGroundSprite(model.ElementSpriteName);
    // Takes two lookups: the skill type's own name is localized first and then inserted into the
    // localized surrounding text.
    result.SkillTypeText =
        LocalizationHelper::GetLocalizedString(LocalizationKeys::Cadet::Skill::SKILL_TYPE_FULL_TEXT,
                                               std::vector<std::string>{L(model.SkillType->LocalizationKey)});
    result.SkillNameText = L(model.LocalizeSkillNameKey);
    result.SkillLevelText = model.IsSkillLocked
                                ? L(LocalizationKeys::Cadet::Skill::SKILL_LOCKED_TEXT)
                                : L(LocalizationKeys::Cadet::Generic::LEVEL_PREFIX) + std::to_string(model.SkillLevel);
    result.SkillDescriptionText = CharacterSkillLocalizationHelper::GetLocalizedSkillDescriptionString(
        model.LocalizeSkillDescriptionKey, descriptionLevel);
    // A level above the maximum also counts as reached. With a maximum of 10, level 9 gives a
    // next-level title with 10 in it, whereas level 10 gives the maximum title and leaves
    // NextSkillLevel unused.
    result.IsMaxLevel = model.SkillLevel >= model.MaxSkillLevel;
    result.NextLevelText =
        result.IsMaxLevel
            ? L(LocalizationKeys::Cadet::Skill::MAX_LEVEL_TITLE)
            : LocalizationHelper::GetLocalizedString(LocalizationKeys::Cadet::Skill::NEXT_LEVEL_TITLE,
                                                     std::vector<std::string>{std::to_string(model.NextSkillLevel)});
    return result;
}

// Makes one stat row per usable placeholder of the description. Action IDs, fields and the values
// at both levels are parallel lists, where index i means the same placeholder. With IDs {a, empty,
// b}, current values {120, 0, 5} and next values {135, 0, 6}, the rows are a from 120 to 135 and b
// from 5 to 6. A parse failure or unequal sizes give no rows at all; a problem with a single
// action drops just its row.
std::vector<UICharacterSkillStatInfoModel>
CharacterSkillInfoVisualizer::ConvertToUICharacterSkillStatInfoModel(std::string_view descriptionLocalizationKey,
                                                                     int currentLevel, int nextLevel, bool isMaxLevel) {
    // The placeholders are read from the localized text itself, so the text of each language has
    // to carry them for its rows to appear.
    const std::string text = L(descriptionLocalizationKey);
    const std::optional<std::vector<std::string>> actionIds =
        CharacterSkillLocalizationHelper::TryGetUpgradableSkillActionIds(text);
    const std::optional<std::vector<std::string>> actionFields =
        CharacterSkillLocalizationHelper::TryGetUpgradableSkillActionFields(text);
    // The fields are later indexed with the position of the ID, so the two lists must be equally
    // long.
    if (!actionIds || !actionFields || actionFields->size() != actionIds->size()) {
        VisualizerLog().Error(
            "ConvertToUICharacterSkillStatInfoModel: unable to get skill action ids from localization key: {}.",
            descriptionLocalizationKey);
        return {};
    }
    std::optional<std::vector<float>> values[2];
    // Both levels are read even when isMaxLevel is set, and a failure at either one drops all
    // rows. The next level must therefore be one that the description can be evaluated for, also
    // for a skill at its maximum.
    const int levels[2] = {currentLevel, nextLevel};
    for (int i = 0; i < 2; ++i) {
        values[i] = CharacterSkillLocalizationHelper::TryGetSkillDescriptionValues(text, levels[i]);
        if (!values[i]) {
            VisualizerLog().Error("{0}: unable to get skill action values at level {1} from localization key: {2}.",
                                  "ConvertToUICharacterSkillStatInfoModel", levels[i], descriptionLocalizationKey);
            return {};
        }
    }
    // The row loop indexes both value lists by the position of the action ID, so a shorter list
    // would be read past its end.
    if (actionIds->size() != values[0]->size() || actionIds->size() != values[1]->size()) {
        VisualizerLog().Error(
            "ConvertToUICharacterSkillStatInfoModel: skill action Ids don't match with skill action values.");
        return {};
    }
    std::vector<UICharacterSkillStatInfoModel> rows;
    for (size_t i = 0; i < actionIds->size(); ++i) {
        const std::string& actionId = (*actionIds)[i];
        // A placeholder of a passive skill names no action and gives no row.
        if (actionId.empty())
            continue;
        // A duration or an interval is a time in seconds, whatever the action does with its value.
        const std::string& field = (*actionFields)[i];
        // The field is tested before the action, so a time needs no game data lookup. One action
        // can give two rows this way: its duration placeholder shows seconds under the time icon,
        // while another of its placeholders shows the statistic found by
        // TryGetUpgradableStatTypeInfo.
        const std::optional<SkillActionStatInfo> info =
            field == "duration" || field == "interval"
                ? SkillActionStatInfo{LocalizationKeys::Cadet::Skill::STATUS_TIME,
                                      std::string(TIME_STAT_ICON_ASSET_NAME), false, SECONDS_FORMAT}
                : TryGetUpgradableStatTypeInfo(actionId);
        if (!info) {
            VisualizerLog().Error("ConvertToUICharacterSkillStatInfoModel: unable to get upgradable stat type info "
                                  "for skill action Id: {}.",
                                  actionId);
            continue;
        }
        // An action that moves, summons or spawns has no statistic to show.
        if (info->IconName.empty())
            continue;
        // Depends on the stats atlas preloaded by either load routine. A row whose icon is not
        // found is left out without a log entry.
        Shared<Sprite> icon =
            UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(STATS_ICON_ATLAS_NAME, info->IconName);
        if (!icon)
            continue;
        rows.push_back({info->NameKey, std::move(icon), (*values[0])[i], (*values[1])[i], info->IsPercent, isMaxLevel,
                        info->UnitFormatKey});
    }
    return rows;
}

// Fills the player's page for a skill with levels: the description at the current level, rows that
// compare it with the next one, and a level-up button while there is a level left to gain.
void CharacterSkillInfoVisualizer::PopulateSkillStatPanel(const CharacterSkillInfoPanelModel& infoModel) {
    if (uiPlayerCharacterSkillInfoPanel) {
        const std::optional<UICharacterSkillInfoPanelModel> info =
            TryCreateUICharacterSkillInfoModel(infoModel, infoModel.SkillLevel);
        if (!info)
            return LogError("PopulateSkillStatPanel: Populate UI fail due to can't get create ui info data");
        UICharacterSkillStatInfoPanelModel model;
        // Copies the shared base part into the larger model. This has to come first, because the
        // rows and the button below read IsMaxLevel from the copy.
        static_cast<UICharacterSkillInfoPanelModel&>(model) = *info;
        model.UISkillStatInfos = ConvertToUICharacterSkillStatInfoModel(
            infoModel.LocalizeSkillDescriptionKey, infoModel.SkillLevel, infoModel.NextSkillLevel, model.IsMaxLevel);
        // A skill at its maximum has nothing more to upgrade.
        if (!model.IsMaxLevel)
            model.LevelUpButtonModel =
                UIGenericSecondaryButtonModel::FromKey(LocalizationKeys::Cadet::Generic::LEVEL_UP_BUTTON);
        uiPlayerCharacterSkillInfoPanel->PopulateSkillStatPanel(model);
    }
}

// Shared by the preview and the player's page. Fails only when the common info model can't be
// built, which means that a sprite is missing.
std::optional<UICharacterPassiveSkillInfoPanelModel> CharacterSkillInfoVisualizer::TryCreatePassiveSkillInfoModel(
    const CharacterSkillInfoPanelModel& infoModel, CharacterSkillQualityEnum skillQuality,
    const std::string& exSkillNameKey, const std::string& exSkillDescriptionKey) {
    const std::optional<UICharacterSkillInfoPanelModel> info =
        TryCreateUICharacterSkillInfoModel(infoModel, infoModel.SkillLevel);
    if (!info)
        return std::nullopt;
    UICharacterPassiveSkillInfoPanelModel model;
    // Copies just the base part that both panel models have in common. It must come before the
    // level text is cleared, or the copy would bring that text back.
    static_cast<UIBaseCharacterSkillInfoPanelModel&>(model) = *info;
    // The passive skill shows no level.
    model.SkillLevelText.clear();
    // At Ex quality there is nothing further to announce, so the title and the Ex name and
    // description stay empty. At other qualities they show what the Ex version will offer.
    model.IsFullyUpgraded = skillQuality == CharacterSkillQualityEnum::Ex;
    if (!model.IsFullyUpgraded) {
        model.TitleText = L(LocalizationKeys::Cadet::Skill::UNLOCK_PASSIVE_EX_TITLE);
        model.EXSkillNameText = L(exSkillNameKey);
        model.EXSkillDescriptionText = CharacterSkillLocalizationHelper::GetLocalizedSkillDescriptionString(
            exSkillDescriptionKey, infoModel.SkillLevel);
    }
    return model;
}

// Puts the same passive model on the player's page that PopulatePassiveSkillInfoPanel puts on the
// preview.
void CharacterSkillInfoVisualizer::PopulatePassiveSkillStatPanel(const CharacterSkillInfoPanelModel& infoModel,
                                                                 CharacterSkillQualityEnum skillQuality,
                                                                 const std::string& exSkillNameKey,
                                                                 const std::string& exSkillDescriptionKey) {
    if (!uiPlayerCharacterSkillInfoPanel)
        return;
    const std::optional<UICharacterPassiveSkillInfoPanelModel> model =
        TryCreatePassiveSkillInfoModel(infoModel, skillQuality, exSkillNameKey, exSkillDescriptionKey);
    if (!model)
        return LogError("PopulatePassiveSkillStatPanel: Populate UI fail due to can't get create ui info data");
    uiPlayerCharacterSkillInfoPanel->PopulatePassiveStatInfos(*model);
}

// Orders the tiles by material type, ascending, and within a type by tier, highest first. The sort
// is stable, so materials equal in both keep the order in which they came.
void CharacterSkillInfoVisualizer::SortUpgradeMaterials(std::vector<CharacterSkillUpgradeMaterial>& materials) {
    std::ranges::stable_sort(materials,
                             [](const CharacterSkillUpgradeMaterial& a, const CharacterSkillUpgradeMaterial& b) {
                                 // Pairs compare by their first value and then by their second;
                                 // negating the tier reverses that second step. As (type, tier),
                                 // the materials (1, 2), (0, 1), (1, 3) become (0, 1), (1, 3), (1,
                                 // 2).
                                 return std::pair(a.MaterialTypeSortOrder, -a.TierSortOrder) <
                                        std::pair(b.MaterialTypeSortOrder, -b.TierSortOrder);
                             });
}

// Builds the whole upgrade view, with texts, stat rows, material tiles, currency and button, and
// hands it over in the last line. The checks that can fail return before that, so the page never
// receives half a model.
void CharacterSkillInfoVisualizer::PopulateSkillUpgradePanel(const CharacterSkillUpgradeInfoModel& infoModel) {
    if (!uiPlayerCharacterSkillInfoPanel)
        return;
    // The description shows the values of the next level while the level text shows the current one.
    const std::optional<UICharacterSkillInfoPanelModel> info =
        TryCreateUICharacterSkillInfoModel(infoModel, infoModel.NextSkillLevel);
    if (!info)
        return LogError("PopulateSkillUpgradePanel: Populate UI fail due to can't get create ui info data");
    UICharacterSkillUpgradeInfoModel model;
    // The base part goes in first, since the stat rows and the button below depend on its
    // IsMaxLevel.
    static_cast<UICharacterSkillInfoPanelModel&>(model) = *info;
    model.UISkillStatInfos = ConvertToUICharacterSkillStatInfoModel(
        infoModel.LocalizeSkillDescriptionKey, infoModel.SkillLevel, infoModel.NextSkillLevel, model.IsMaxLevel);
    // Sorts a copy, as the caller's model is const and keeps its own order.
    std::vector<CharacterSkillUpgradeMaterial> materials = infoModel.UpgradeMaterialInfos;
    SortUpgradeMaterials(materials);
    // A tile without its icon would show an empty frame: the view is left as it is.
    for (const CharacterSkillUpgradeMaterial& material : materials)
        if (!UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(material.IconAtlasName, material.IconSpriteName))
            return LogError("PopulateSkillUpgradePanel: Fail to find the icon of material " + material.ItemId);
    for (const CharacterSkillUpgradeMaterial& material : materials)
        model.UIUpgradeMaterialInfos.push_back({material.ItemId, material.IconAtlasName, material.IconSpriteName,
                                                std::string(MaterialFinderHelper::ITEM_TIER_BG_ATLAS_NAME),
                                                material.TierBgSpriteName, material.OwnedAmount,
                                                material.RequiredAmount, false, material.MaterialFinderModel});
    // Without currency info the currency fields keep their defaults. Owning exactly the required
    // amount is enough: 500 of 500 passes, 499 does not.
    if (infoModel.UpgradeCurrencyInfo) {
        model.RequiredCurrencyAmountText = ToText(infoModel.UpgradeCurrencyInfo->RequiredAmount, "N0");
        model.RequiredCurrency = infoModel.UpgradeCurrencyInfo->CurrencyId;
        model.IsCurrencyEnough =
            infoModel.UpgradeCurrencyInfo->OwnedAmount >= infoModel.UpgradeCurrencyInfo->RequiredAmount;
    }
    // The button is also given when the skill can't be upgraded right now; its last argument is
    // then true. At the maximum level no button model is set.
    if (!model.IsMaxLevel)
        model.LevelUpButtonModel = UIGenericSecondaryButtonModel::FromKey(
            LocalizationKeys::System::ConfirmPopup::CONFIRM_BUTTON, {}, !infoModel.IsUpgradable);
    uiPlayerCharacterSkillInfoPanel->PopulateSkillUpgradePanel(model);
}

// Fills the two result popups but shows neither; the Show methods below do that. They are
// independent: the level popup is filled even when the notification popup is absent or the skill's
// asset data can't be found.
void CharacterSkillInfoVisualizer::PopulateSkillUpgradeResultPopups(const std::string& characterId,
                                                                    CharacterSkillTypeEnum skillType, int levelBefore,
                                                                    int levelAfter) {
    if (uiLevelUpPopup)
        uiLevelUpPopup->Populate({std::to_string(levelBefore), std::to_string(levelAfter), false});
    if (!uiLevelUpStatNotificationPopup)
        return;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // The asset record depends on the quality of the skill as well as on character and type, and
    // its description key decides which stat rows appear.
    const Shared<ISkillAssetData> asset =
        gameData ? gameData->TryGetSkillAssetData(characterId, skillType,
                                                  CharacterHelper::GetSkillQuality(characterId, skillType))
                 : nullptr;
    if (!asset) {
        LogError(fmt::format("{0}: Fail to find asset data of <{1}> skill of character with ID <{2}>.",
                             "ConvertToUISkillLevelUpInfoModel", skillType ? skillType.Value() : "", characterId));
        return;
    }
    // The rows compare the levels before and after the upgrade instead of current and next. The
    // maximum flag is passed as false whatever levelAfter is, so reaching the last level still
    // gives ordinary rows. The row template is borrowed from the player's skill panel and is null
    // when that panel is not loaded.
    uiLevelUpStatNotificationPopup->Populate(UISkillLevelUpInfoModel{
        LocalizationKeys::Cadet::CompleteNotification::LEVELUP_COMPLETE_TEXT, levelBefore, levelAfter,
        uiPlayerCharacterSkillInfoPanel ? uiPlayerCharacterSkillInfoPanel->StatInfoNodeTemplate() : nullptr,
        ConvertToUICharacterSkillStatInfoModel(asset->GetLocalizationDescKey(), levelBefore, levelAfter, false)});
}

// Shows what PopulateSkillUpgradeResultPopups last put in, so that call has to come first.
void CharacterSkillInfoVisualizer::ShowUIUpgradeNotificationPanel() {
    if (uiLevelUpStatNotificationPopup)
        uiLevelUpStatNotificationPopup->Show();
}

// Needs the popup to be populated beforehand. When its show animation ends, the relay set up at
// load raises EventLevelUpgradePopupShowFinished.
void CharacterSkillInfoVisualizer::ShowUILevelUpgradePopup() {
    if (uiLevelUpPopup)
        uiLevelUpPopup->Show();
}

// The contents are cleared as well, so the popup has to be populated again before it is next
// shown.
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

// Hides the player's and the preview page, whichever are loaded. The level-up popups are not
// touched and have to be closed on their own.
void CharacterSkillInfoVisualizer::HideUI() {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->Hide();
    if (uiPreviewCharacterSkillInfoPanel)
        uiPreviewCharacterSkillInfoPanel->Hide();
}

// Only opens the upgrade view; its contents come from PopulateSkillUpgradePanel.
void CharacterSkillInfoVisualizer::OpenSkillUpgradePanel() {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->OpenUpgradePanel();
}

void CharacterSkillInfoVisualizer::CloseSkillUpgradePanel() {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->CloseUpgradePanel();
}

// The selection is kept by the panel and not stored here, so a call made before the page is loaded
// is lost.
void CharacterSkillInfoVisualizer::ModuleSetSelectedSkillTypeButton(CharacterSkillTypeEnum skillType) {
    if (uiPlayerCharacterSkillInfoPanel)
        uiPlayerCharacterSkillInfoPanel->SetSkillButtonIsSelected(skillType);
}

// Reads the selection back from the panel. Without a panel the result is a default-constructed
// type that names no skill chosen by the player, so callers should be ready for it.
CharacterSkillTypeEnum CharacterSkillInfoVisualizer::SelectedSkillType() const {
    return uiPlayerCharacterSkillInfoPanel ? uiPlayerCharacterSkillInfoPanel->SelectedSkillType()
                                           : CharacterSkillTypeEnum{};
}

} // namespace pellinor
