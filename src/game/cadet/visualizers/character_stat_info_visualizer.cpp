/*
 * Runs the UI side of a character's stat screens: it preloads the sprite atlases, loads the player
 * and preview pages, fills their panels and popups from models, and passes the panels' button
 * events on as its own. Init comes first, then a load routine, and populating follows once that
 * routine has called its callback. Atlas loads are tracked by name in one lookup that the loaders
 * share, so an atlas wanted by several panels is requested once. The advance panel's model is kept
 * after it is shown, because the result notification is later built from it. Dispose undoes the
 * subscriptions, then the loads, then the pointers.
 */
#include "game/cadet/visualizers/character_stat_info_visualizer.h"

#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/skill_asset_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/material_finder_helper.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

// Must run before the load routines: they read the page loader and the material atlas name set
// here. Without a page loader, LoadPlayerCharacterPanel and LoadPreviewCharacterPanel end at once
// and never call their callback.
void CharacterStatInfoVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    // Cleared first so that a repeated Init takes the name from the current data. If there is no
    // game data the name stays empty, which LoadAtlas ignores and IsAtlasLoadDone counts as done,
    // so the waits on it still finish.
    levelUpMaterialsAtlasName.clear();
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData)
        return;
    // The level-up panel preloads a single atlas for all of its materials.
    for (const auto& [id, material] : gameData->ActiveUpgradeLevelMaterialData()) {
        // The first material with an atlas name decides; later ones are only compared with it.
        if (levelUpMaterialsAtlasName.empty()) {
            levelUpMaterialsAtlasName = material->ItemAtlasName;
        } else if (material->ItemAtlasName != levelUpMaterialsAtlasName) {
            // The first atlas stays chosen, and the break keeps this to one message however many
            // materials differ.
            LogError("Init: There are multiple atlases for level up material. Please restucture this!");
            break;
        }
    }
}

// Safe to repeat: a name already in the lookup is skipped, so every atlas has one load id, and
// UnloadUIPanelComponents has one id to give back for it. An empty name stands for no atlas and
// leaves no entry.
void CharacterStatInfoVisualizer::LoadAtlas(const std::string& atlasName) {
    if (atlasName.empty() || atlasLoadIdLookup.contains(atlasName))
        return;
    atlasLoadIdLookup[atlasName] = UISimpleAtlasSpriteHelper::PreloadAtlases({atlasName});
}

// Polled by the load routines while they wait. A name must have gone through LoadAtlas before it
// is asked about here: an unknown name logs an error and reports false on each call, so a wait on
// it would not end.
bool CharacterStatInfoVisualizer::IsAtlasLoadDone(const std::string& atlasName) const {
    if (atlasName.empty())
        return true;
    // Points into the lookup, so it is only good until the lookup is next changed.
    const Guid* id = atlasLoadIdLookup.TryGet(atlasName);
    if (!id) {
        LogError("IsAtlasLoadDone: Fail to find load id for atlas <" + atlasName + ">.");
        return false;
    }
    return UISimpleAtlasSpriteHelper::IsPreloadedDone(*id);
}

// The four atlases that both the player and the preview pages draw on. The names are string views
// while the lookup is keyed by strings, hence the conversion.
void CharacterStatInfoVisualizer::LoadInfoAtlases() {
    for (const std::string_view name : {ROLE_ATLAS_NAME, ELEMENT_ATLAS_NAME, RARITY_ATLAS_NAME, STATS_ICON_ATLAS_NAME})
        LoadAtlas(std::string(name));
}

// Has to cover the same names as LoadInfoAtlases: a name checked here but not requested there
// would hold up every load routine.
bool CharacterStatInfoVisualizer::IsAllInfoAtlasesLoadDone() const {
    return IsAtlasLoadDone(std::string(ROLE_ATLAS_NAME)) && IsAtlasLoadDone(std::string(ELEMENT_ATLAS_NAME)) &&
           IsAtlasLoadDone(std::string(RARITY_ATLAS_NAME)) && IsAtlasLoadDone(std::string(STATS_ICON_ATLAS_NAME));
}

// The values are positional: role, element, rarity, then stat icons, in the order of the struct's
// fields. The atlases are looked up anew on each call, so a model filled before the preloads are
// done would not pick them up afterwards.
UICharacterInfoAtlases CharacterStatInfoVisualizer::InfoAtlases() const {
    return {UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(std::string(ROLE_ATLAS_NAME)),
            UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(std::string(ELEMENT_ATLAS_NAME)),
            UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(std::string(RARITY_ATLAS_NAME)),
            UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(std::string(STATS_ICON_ATLAS_NAME))};
}

// Loads only sprites, no page. The wait reads this object's lookup through the captured pointer,
// so the visualizer has to outlive the routine.
Routine CharacterStatInfoVisualizer::LoadUIUpgradeStatInfoPanelComponents(Callback<> onLoadCompleted) {
    LoadAtlas(levelUpMaterialsAtlasName);
    LoadInfoAtlases();
    co_await WaitUntil([this] { return IsAllInfoAtlasesLoadDone() && IsAtlasLoadDone(levelUpMaterialsAtlasName); });
    onLoadCompleted();
}

// The names are taken by value because a coroutine keeps its parameters in its own frame. With
// references, a caller's temporary could be gone by the time the wait resumes.
Routine CharacterStatInfoVisualizer::LoadUIAdvanceQualityInfoPanelComponents(std::string skillIconAtlasName,
                                                                             std::string characterShardAtlasName,
                                                                             Callback<> onLoadCompleted) {
    LoadAtlas(skillIconAtlasName);
    LoadAtlas(characterShardAtlasName);
    LoadInfoAtlases();
    // The names are copied once more into the condition, which is evaluated again until it holds.
    // An empty name counts as done, so a character without one of these atlases does not block the
    // callback.
    co_await WaitUntil([this, skillIconAtlasName, characterShardAtlasName] {
        return IsAtlasLoadDone(characterShardAtlasName) && IsAtlasLoadDone(skillIconAtlasName) &&
               IsAllInfoAtlasesLoadDone();
    });
    onLoadCompleted();
}

// Same pattern as the other component loaders: request everything first, then wait once for all of
// it, so the atlases load side by side and not one after another.
Routine CharacterStatInfoVisualizer::LoadUILimitBreakInfoPanelComponents(std::string materialAtlasName,
                                                                         Callback<> onLoadCompleted) {
    LoadAtlas(materialAtlasName);
    LoadInfoAtlases();
    co_await WaitUntil(
        [this, materialAtlasName] { return IsAtlasLoadDone(materialAtlasName) && IsAllInfoAtlasesLoadDone(); });
    onLoadCompleted();
}

// Looks icons up among preloaded atlases only, so the material atlases must have finished loading
// before this is called. An empty result means either no materials or a missing icon; the caller
// cannot tell the two apart. Tiles follow the iteration order of the map.
std::vector<UIUpgradeItemGroupModel>
CharacterStatInfoVisualizer::ConvertUpgradeMaterialInfoToUIUpgradeItemGroupModelArray(
    const Map<std::string, UpgradeMaterialInfo>& materials) {
    std::vector<UIUpgradeItemGroupModel> tiles;
    for (const auto& [materialId, material] : materials) {
        const Shared<BaseUpgradeMaterialData>& item = material.UpgradeMaterialData;
        // A tile without its icon would show an empty box: one icon missing leaves out every tile.
        if (!item ||
            !UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(item->ItemAtlasName, item->IconSpriteName))
            return {};
        // The owned and required amounts are passed on as they are; whether there is enough of a
        // material is not decided here.
        tiles.push_back({materialId, item ? item->ItemAtlasName : std::string(),
                         item ? item->IconSpriteName : std::string(),
                         std::string(MaterialFinderHelper::ITEM_TIER_BG_ATLAS_NAME),
                         item && item->Tier ? std::string(item->Tier->ItemBgSpriteName) : std::string(),
                         material.OwnedAmount, material.RequiredAmount, false, material.MaterialFinderModel});
    }
    return tiles;
}

// Gives back every atlas and page this object requested. The page fields keep their old values
// here, so Dispose unsubscribes before calling this and sets them to null after it.
void CharacterStatInfoVisualizer::UnloadUIPanelComponents() {
    for (const auto& [name, id] : atlasLoadIdLookup)
        if (!id.IsEmpty())
            UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
    // Emptied so that a later LoadAtlas requests the atlases again; a leftover entry would make it
    // skip one that has been given back.
    atlasLoadIdLookup.clear();
    // Without a loader neither page set was ever filled, since both page routines return before
    // adding to them.
    if (uiPageLoader) {
        playerPages.Unload();
        previewPages.Unload();
    }
}

// Loads the stat page and the two result popups together with their atlases. The callback runs
// only when all three pages have arrived with the expected type; every other way out ends the
// routine without calling it, so a caller must not rely on the callback to learn of a failure.
Routine CharacterStatInfoVisualizer::LoadPlayerCharacterPanel(Callback<> onLoadCompleted) {
    if (!uiPageLoader)
        co_return;
    LoadAtlas(levelUpMaterialsAtlasName);
    LoadInfoAtlases();
    playerPages.Add(
        *uiPageLoader,
        {{UIPageEnum::PlayerCharacterStat, Bind(this,
                                                [this](Ref<BaseUIPage> page) {
                                                    // The cast gives null when the page is of another
                                                    // type. The field then stays null, and the check
                                                    // after the wait reports it.
                                                    uiPlayerCharacterStatInfoPanel =
                                                        dynamic_cast<UIPlayerCharacterStatInfoPanel*>(page.Get());
                                                    if (!uiPlayerCharacterStatInfoPanel)
                                                        return;
                                                    // Runs before the relays are set up below. The page
                                                    // is hidden straight away and stays so until
                                                    // ShowUIPlayerPage.
                                                    uiPlayerCharacterStatInfoPanel->Init();
                                                    uiPlayerCharacterStatInfoPanel->Hide();
                                                    // Over the character page, between its list and its tabs.
                                                    uiPlayerCharacterStatInfoPanel->GetTransform()->SetAsLastSibling();
                                                    // Comes after the null check because
                                                    // SubscribePlayerPanel dereferences the field
                                                    // without testing it.
                                                    SubscribePlayerPanel();
                                                })},
         {UIPageEnum::CadetCharacterLevelUpPopup, Bind(this,
                                                       [this](Ref<BaseUIPage> page) {
                                                           uiCharacterLevelUpPopup =
                                                               dynamic_cast<UICharacterLevelUpPopup*>(page.Get());
                                                           if (!uiCharacterLevelUpPopup)
                                                               return;
                                                           // This popup gets no Init here, and UnsubscribeAll
                                                           // accordingly calls no Dispose on it, unlike the
                                                           // notification popup.
                                                           uiCharacterLevelUpPopup->Hide();
                                                           uiCharacterLevelUpPopup->EventShowAnimationFinished.Relay(
                                                               this, EventCharacterLevelUpgradePopupShowFinished);
                                                       })},
         {UIPageEnum::CadetNotificationPopup, Bind(this, [this](Ref<BaseUIPage> page) {
              uiNotificationPopup = dynamic_cast<UIAdvanceQualityNotificationPanel*>(page.Get());
              if (!uiNotificationPopup)
                  return;
              uiNotificationPopup->Init();
              uiNotificationPopup->Hide();
              // Relayed with this object as the owner, the key by which UnsubscribeAll removes it
              // again.
              uiNotificationPopup->EventCloseButtonClicked.Relay(this, EventNotificationPopupClosed);
              uiNotificationPopup->EventRequestLimitBreakSound.Relay(this, EventRequestLimitBreakSound);
          })}});
    // The atlases are waited for along with the pages because the populate methods read them:
    // PopulateUIUpgradeStatInfoPanel refuses to fill its panel while one is still loading.
    co_await WaitUntil([this] {
        return playerPages.IsLoadDone() && IsAllInfoAtlasesLoadDone() && IsAtlasLoadDone(levelUpMaterialsAtlasName);
    });
    // The page callbacks may come a frame after the loads report done.
    if (!uiPlayerCharacterStatInfoPanel || !uiCharacterLevelUpPopup || !uiNotificationPopup)
        co_await NextFrame();
    // Tested after the single extra frame at most; a page still missing now is treated as failed
    // and is not waited for any longer.
    if (!uiPlayerCharacterStatInfoPanel) {
        LogError("LoadPlayerCharacterPanel: Loading process is completed but uiPlayerCharacterStatInfoPanel is null");
        co_return;
    }
    if (!uiCharacterLevelUpPopup) {
        LogError("LoadPlayerCharacterPanel: Loading process is completed but uiCharacterLevelUpPopup is null");
        co_return;
    }
    if (!uiNotificationPopup) {
        LogError("LoadPlayerCharacterPanel: Loading process is completed but uiNotificationPopup is null");
        co_return;
    }
    onLoadCompleted();
}

// The preview has no level-up panel, so the material atlas is neither requested nor waited for. As
// with the player pages, the callback is not called when the page fails to arrive.
Routine CharacterStatInfoVisualizer::LoadPreviewCharacterPanel(Callback<> onLoadCompleted) {
    if (!uiPageLoader)
        co_return;
    LoadInfoAtlases();
    previewPages.Add(*uiPageLoader, {{UIPageEnum::PreviewCharacterStat, Bind(this, [this](Ref<BaseUIPage> page) {
                                          uiPreviewCharacterStatInfoPanel =
                                              dynamic_cast<UIPreviewCharacterStatInfoPanel*>(page.Get());
                                          if (!uiPreviewCharacterStatInfoPanel)
                                              return;
                                          uiPreviewCharacterStatInfoPanel->Init();
                                          uiPreviewCharacterStatInfoPanel->Hide();
                                          uiPreviewCharacterStatInfoPanel->GetTransform()->SetAsLastSibling();
                                          SubscribePreviewPanel();
                                      })}});
    // Looks only at the preview's own page set, so a player page still loading does not delay the
    // preview.
    co_await WaitUntil([this] { return previewPages.IsLoadDone() && IsAllInfoAtlasesLoadDone(); });
    if (!uiPreviewCharacterStatInfoPanel)
        co_await NextFrame();
    if (!uiPreviewCharacterStatInfoPanel) {
        LogError("LoadPreviewCharacterPanel: Loading process is completed but uiPreviewCharacterStatInfoPanel is null");
        co_return;
    }
    onLoadCompleted();
}

// Connects each panel event to the event of this class that owners listen to, so they need not
// know the panels. A relay added here needs its counterpart in the list in UnsubscribeAll, or it
// would outlive this object's interest in the page.
void CharacterStatInfoVisualizer::SubscribePlayerPanel() {
    UIPlayerCharacterStatInfoPanel& page = *uiPlayerCharacterStatInfoPanel;
    UIDefaultStatInfoPanel& stats = *page.DefaultPanel();
    stats.EventAdvanceButtonClicked.Relay(this, EventAdvanceButtonClicked);
    stats.EventLevelUpButtonClicked.Relay(this, EventLevelUpButtonClicked);
    stats.EventLimitBreakButtonClicked.Relay(this, EventLimitBreakButtonClicked);
    // The role button also sits on the limit break panel, and both raise the same event, so a
    // listener handles them alike.
    stats.CharacterInfo()->EventRoleInfoButtonClicked.Relay(this, EventRoleInfoButtonClicked);
    UIUpgradeStatInfoPanel& levelUp = *page.UpgradePanel();
    levelUp.EventConfirmLevelUpButtonClicked.Relay(this, EventConfirmLevelUpButtonClicked);
    levelUp.EventCancelButtonClicked.Relay(this, EventCancelLevelUpButtonClicked);
    levelUp.EventAutoSelectButtonClicked.Relay(this, EventAutoSelectButtonClicked);
    // Presses come as separate down and up events, both for adding and for taking away a material,
    // so a listener can tell how long a button is held.
    levelUp.EventSelectedMaterialButtonPointerDown.Relay(this, EventMaterialButtonPointerDown);
    levelUp.EventSelectedMaterialButtonPointerUp.Relay(this, EventMaterialButtonPointerUp);
    levelUp.EventSelectedDecreaseMaterialButtonPointerDown.Relay(this, EventDecreaseMaterialButtonPointerDown);
    levelUp.EventSelectedDecreaseMaterialButtonPointerUp.Relay(this, EventDecreaseMaterialButtonPointerUp);
    levelUp.EventMaterialFinderDropAreaClicked.Relay(this, EventMaterialFinderDropAreaButtonClicked);
    page.AdvancePanel()->EventConfirmAdvanceButtonClicked.Relay(this, EventConfirmAdvanceButtonClicked);
    page.AdvancePanel()->EventCancelButtonClicked.Relay(this, EventCancelAdvanceButtonClicked);
    page.LimitBreakPanel()->EventRoleInfoButtonClicked.Relay(this, EventRoleInfoButtonClicked);
    page.LimitBreakPanel()->EventConfirmButtonClicked.Relay(this, EventConfirmLimitBreakButtonClicked);
    page.LimitBreakPanel()->EventCancelButtonClicked.Relay(this, EventCancelLimitBreakButtonClicked);
    // Shares its event with the drop area buttons of the level-up panel above.
    page.LimitBreakPanel()->EventMaterialFinderDropAreaClicked.Relay(this, EventMaterialFinderDropAreaButtonClicked);
}

// The role button raises a separate preview event here, because the player and the preview page
// each have a tooltip of their own to open.
void CharacterStatInfoVisualizer::SubscribePreviewPanel() {
    UIPreviewCharacterStatInfoPanel& page = *uiPreviewCharacterStatInfoPanel;
    page.StatPanel()->CharacterInfo()->EventRoleInfoButtonClicked.Relay(this, EventPreviewRoleInfoButtonClicked);
    page.EventMinLevelButtonClicked.Relay(this, EventPreviewMinLevelButtonClicked);
    page.EventMaxLevelButtonClicked.Relay(this, EventPreviewMaxLevelButtonClicked);
    page.EventBackButtonClicked.Relay(this, EventPreviewBackButtonClicked);
}

// Needs the pages alive, so it must come before they are unloaded. Each page is tested on its own,
// since a visualizer may have loaded only the player pages, only the preview, or neither.
void CharacterStatInfoVisualizer::UnsubscribeAll() {
    if (uiPlayerCharacterStatInfoPanel) {
        UIPlayerCharacterStatInfoPanel& page = *uiPlayerCharacterStatInfoPanel;
        // The events carry different arguments, so they are gathered as pointers to their common
        // base, which is enough to remove by owner. The list mirrors SubscribePlayerPanel entry by
        // entry.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &page.DefaultPanel()->EventAdvanceButtonClicked, &page.DefaultPanel()->EventLevelUpButtonClicked,
                 &page.DefaultPanel()->EventLimitBreakButtonClicked,
                 &page.DefaultPanel()->CharacterInfo()->EventRoleInfoButtonClicked,
                 &page.UpgradePanel()->EventConfirmLevelUpButtonClicked, &page.UpgradePanel()->EventCancelButtonClicked,
                 &page.UpgradePanel()->EventAutoSelectButtonClicked,
                 &page.UpgradePanel()->EventSelectedMaterialButtonPointerDown,
                 &page.UpgradePanel()->EventSelectedMaterialButtonPointerUp,
                 &page.UpgradePanel()->EventSelectedDecreaseMaterialButtonPointerDown,
                 &page.UpgradePanel()->EventSelectedDecreaseMaterialButtonPointerUp,
                 &page.UpgradePanel()->EventMaterialFinderDropAreaClicked,
                 &page.AdvancePanel()->EventConfirmAdvanceButtonClicked, &page.AdvancePanel()->EventCancelButtonClicked,
                 &page.LimitBreakPanel()->EventRoleInfoButtonClicked,
                 &page.LimitBreakPanel()->EventConfirmButtonClicked, &page.LimitBreakPanel()->EventCancelButtonClicked,
                 &page.LimitBreakPanel()->EventMaterialFinderDropAreaClicked})
            event->Remove(this);
        // Disposed only after the relays are gone, so nothing the page raises while closing down
        // reaches this object's listeners.
        page.Dispose();
    }
    if (uiPreviewCharacterStatInfoPanel) {
        UIPreviewCharacterStatInfoPanel& page = *uiPreviewCharacterStatInfoPanel;
        page.StatPanel()->CharacterInfo()->EventRoleInfoButtonClicked.Remove(this);
        page.EventMinLevelButtonClicked.Remove(this);
        page.EventMaxLevelButtonClicked.Remove(this);
        page.EventBackButtonClicked.Remove(this);
        page.Dispose();
    }
    if (uiCharacterLevelUpPopup)
        uiCharacterLevelUpPopup->EventShowAnimationFinished.Remove(this);
    if (uiNotificationPopup) {
        uiNotificationPopup->EventCloseButtonClicked.Remove(this);
        uiNotificationPopup->EventRequestLimitBreakSound.Remove(this);
        uiNotificationPopup->Dispose();
    }
}

// Fills the default stat panel. The three badge flags are decided by the caller and only copied
// into the model.
void CharacterStatInfoVisualizer::PopulateUIPlayerCharacterStatInfoPanel(
    const std::string& nameKey, const CharacterStatInfo& stat, std::vector<CharacterStatTypeEnum> highlightedStats,
    bool isLevelUpBadge, bool isQualityBadge, bool isLimitBreakBadge) {
    if (!uiPlayerCharacterStatInfoPanel)
        return LogError(
            "PopulateUIPlayerCharacterStatInfoPanel: UICharacterStatInfoPanel can't populate due to panel is missing");
    UIPlayerCharacterDefaultStatInfoModel model;
    // Assigns just the base part of the model, its four atlases; the fields of the derived model
    // are untouched. The same cast fills the other models in this class.
    static_cast<UICharacterInfoAtlases&>(model) = InfoAtlases();
    model.CharacterNameLocalizedKey = nameKey;
    model.CharacterStat = stat;
    model.HighlightedStats = std::move(highlightedStats);
    model.IsShowLevelUpgradeDotNotification = isLevelUpBadge;
    model.IsShowQualityUpgradeDotNotification = isQualityBadge;
    model.IsShowLimitBreakUpgradeDotNotification = isLimitBreakBadge;
    uiPlayerCharacterStatInfoPanel->PopulateDefaultStatPanel(model);
}

// Uses the plain stat model, which has no upgrade badges, as a preview cannot be upgraded from
// here.
void CharacterStatInfoVisualizer::PopulateUIPreviewCharacterStatInfoPanel(
    const std::string& nameKey, const CharacterStatInfo& stat, std::vector<CharacterStatTypeEnum> highlightedStats,
    bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    if (!uiPreviewCharacterStatInfoPanel)
        return LogError("PopulateUIPreviewCharacterStatInfoPanel: preview panel is missing");
    UICharacterStatInfoModel model;
    static_cast<UICharacterInfoAtlases&>(model) = InfoAtlases();
    model.CharacterNameLocalizedKey = nameKey;
    model.CharacterStat = stat;
    model.HighlightedStats = std::move(highlightedStats);
    uiPreviewCharacterStatInfoPanel->Populate(model);
    uiPreviewCharacterStatInfoPanel->SetPreviewButton(isPreviewButtonEnable, isPreviewMaxLevel);
}

// Both the page and its atlases are required. The material atlas is checked as well as the shared
// ones because this panel shows the material tiles.
void CharacterStatInfoVisualizer::PopulateUIUpgradeStatInfoPanel(const UIUpgradeStatInfoModel& model) {
    if (!uiPlayerCharacterStatInfoPanel)
        return LogError(
            "PopulateUIUpgradeStatInfoPanel: UICharacterStatInfoPanel can't populate due to panel is missing");
    if (!IsAllInfoAtlasesLoadDone() || !IsAtlasLoadDone(levelUpMaterialsAtlasName))
        return LogError("PopulateUIUpgradeStatInfoPanel: Some atlas isn't loaded.");
    // Copied because the caller's model is const and arrives without the atlases, which are known
    // only here.
    UIUpgradeStatInfoModel withIcons = model;
    static_cast<UICharacterInfoAtlases&>(withIcons) = InfoAtlases();
    uiPlayerCharacterStatInfoPanel->PopulateUpgradeStatPanel(withIcons);
}

// Refreshes the numbers of the open level-up panel without populating it again, so it suits
// repeated calls while materials are being picked. `current` takes no part in the result.
void CharacterStatInfoVisualizer::UpdatePreviewLevelUp(const LevelInfo& levelInfo, const CharacterStatInfo& current,
                                                       const CharacterStatInfo& preview, int levelUpPrice,
                                                       bool hasEnoughCurrency, int xpGained) {
    if (!uiPlayerCharacterStatInfoPanel)
        return;
    UIUpgradeStatInfoPanel& panel = *uiPlayerCharacterStatInfoPanel->UpgradePanel();
    // Arguments alternate between the state now and the previewed one: first the levels, then the
    // XP, then the XP bounds of the present level, then those of the previewed level. With level
    // 10 now and 12 previewed, the first two are 10 and 12.
    panel.UpdatePlayerPreviewLevel(levelInfo.Level, preview.Level, int(levelInfo.CurrentXP), preview.XP,
                                   levelInfo.CurrentLevelXPRequired, levelInfo.NextLevelXPRequired,
                                   preview.CurrentLevelXPRequired, preview.NextLevelXPRequired,
                                   preview.IsReachMaxLevel);
    panel.UpdateNextStatsValue(preview.GetMainStats());
    panel.UpdatePriceText(levelUpPrice, hasEnoughCurrency);
    // Both conditions are needed. With no material picked the XP gained is 0, and the button stays
    // off even if the currency would suffice.
    panel.UpdateButtons(hasEnoughCurrency && xpGained > 0);
}

void CharacterStatInfoVisualizer::SetMaterialButtonUsingCount(int usingCount) {
    if (uiPlayerCharacterStatInfoPanel)
        uiPlayerCharacterStatInfoPanel->UpgradePanel()->SetSelectedMaterialButtonUsingCount(usingCount);
}

void CharacterStatInfoVisualizer::UpdateUpgradeMaterialButtonsFromAutoSelect(const Map<std::string, int>& counts) {
    if (uiPlayerCharacterStatInfoPanel)
        uiPlayerCharacterStatInfoPanel->UpgradePanel()->UpdateUpgradeMaterialButtonsFromAutoSelect(counts);
}

// Completes the caller's model with atlases, skill nodes and unlock texts, then keeps the result:
// PopulateUIAdvanceQualityNotificationPanel reuses it once the advance has gone through.
void CharacterStatInfoVisualizer::PopulateUIAdvanceQualityInfoPanel(const UIAdvanceQualityInfoModel& model) {
    if (!uiPlayerCharacterStatInfoPanel)
        return LogError(
            "PopulateUIAdvanceQualityInfoPanel: UICharacterStatInfoPanel can't populate due to panel is missing");
    // Stays empty when there is no next quality; then no node is marked as next and the unlock
    // texts come out empty.
    std::optional<int> nextQuality;
    if (model.NextQualityCharacterStat)
        nextQuality = model.NextQualityCharacterStat->Quality;
    // Stored before the missing parts are filled in, since this assignment replaces everything
    // left from the previous character or quality.
    cachedAdvanceQualityInfoModel = model;
    static_cast<UICharacterInfoAtlases&>(*cachedAdvanceQualityInfoModel) = InfoAtlases();
    cachedAdvanceQualityInfoModel->EXSkillNodeModels =
        ConvertToUIAdvanceQualitySkillNodeModels(model.CharacterStat, nextQuality);
    const UnlockedDetailTexts unlocked = GetLocalizedUnlockedDetailTexts(model.CharacterStat, nextQuality);
    cachedAdvanceQualityInfoModel->LocalizedPrevSkillName = unlocked.PrevSkillName;
    cachedAdvanceQualityInfoModel->LocalizedUnlockedSkillName = unlocked.UnlockedSkillName;
    cachedAdvanceQualityInfoModel->LocalizedUnlockedEnhanceSlotString = unlocked.UnlockedEnhanceSlot;
    uiPlayerCharacterStatInfoPanel->PopulateAdvanceQualityPanel(*cachedAdvanceQualityInfoModel);
}

// Gives one entry for each quality above the starting one, up to the highest that upgrades a
// skill. Entry i belongs to quality start + 1 + i: from a start of 1 to a highest of 5 there are
// four entries, for 2, 3, 4 and 5.
std::vector<std::optional<UIAdvanceQualitySkillNodeModel>>
CharacterStatInfoVisualizer::ConvertToUIAdvanceQualitySkillNodeModels(const CharacterStatInfo& stat,
                                                                      std::optional<int> nextQuality) const {
    std::vector<std::optional<UIAdvanceQualitySkillNodeModel>> nodes;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData)
        return nodes;
    const Shared<CharacterGlobalConfig>& config = gameData->GetCharacterGlobalConfig();
    const Shared<PlayableCharacterData> character = gameData->TryGetPlayableCharacterData(stat.CharacterID);
    const CharacterRarityEnum rarity = character ? character->CharacterRarity : CharacterRarityEnum();
    // Without a config, quality 1 is taken as the start, so the nodes begin at 2.
    const int startingQuality = config ? config->StartingQuality : 1;
    for (int quality = startingQuality + 1;
         quality <= CharacterHelper::GetHighestCharacterQualityForUpgradableExSkill(); quality++) {
        // Added before the checks on purpose: a quality without a usable skill leaves an empty
        // entry, and the later ones keep their positions.
        std::optional<UIAdvanceQualitySkillNodeModel>& node = nodes.emplace_back();
        const auto [skillType, skillQuality] = CharacterHelper::GetUpgradedSkill(stat.CharacterID, quality);
        if (!skillType)
            continue;
        const auto skill = TryGetSkillAssetDataAndSkillLevel(stat.CharacterID, skillType, skillQuality);
        if (!skill)
            continue;
        const auto [vfxAmount, vfxColor] = CharacterHelper::GetDisplayQualityVFXInfo(rarity, quality);
        UITooltipInfoModel tooltip;
        // The description is written for the skill level the player's character has now, not for a
        // level after the advance.
        tooltip.LocalizedStringList = std::vector<std::optional<std::string>>{
            CharacterSkillLocalizationHelper::GetLocalizedSkillDescriptionString(skill->first->GetLocalizationDescKey(),
                                                                                 skill->second)};
        // The last two flags say whether the quality is still ahead and whether it is the next
        // one. At quality 3 with 4 next: node 3 gets false and false, node 4 true and true, node 5
        // true and false. An empty next quality equals no number, so then the last flag is false
        // throughout.
        node = UIAdvanceQualitySkillNodeModel{
            LocalizationHelper::GetLocalizedString(skill->first->GetLocalizationNameKey()),
            quality,
            vfxAmount,
            vfxColor,
            rarity ? std::string(rarity->StarIconName) : std::string(),
            std::move(tooltip),
            stat.Quality < quality,
            nextQuality == quality};
    }
    return nodes;
}

// Needs both the skill's asset and the player's own character; if either is missing it logs which
// one and returns nothing. The level is that of the skill type, and is not tied to the quality
// asked for.
std::optional<std::pair<Shared<ISkillAssetData>, int>> CharacterStatInfoVisualizer::TryGetSkillAssetDataAndSkillLevel(
    const std::string& characterId, CharacterSkillTypeEnum skillType, CharacterSkillQualityEnum skillQuality) const {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<ISkillAssetData> asset =
        gameData ? gameData->TryGetSkillAssetData(characterId, skillType, skillQuality) : nullptr;
    if (!asset) {
        LogError(fmt::format("TryGetSkillAssetDataAndSkillModel: Fail to find asset data of <{}> skill of character "
                             "with ID <{}>.",
                             skillType.Value(), characterId));
        return std::nullopt;
    }
    // Looks up the player's own model, so a character without one gets no node even when its skill
    // asset exists.
    const Shared<PlayerCharacterModel> character = CharacterHelper::GetPlayerCharacterModel(characterId);
    if (!character) {
        LogError(fmt::format("TryGetSkillAssetDataAndSkillModel: Fail to find skill model of <{}> skill of "
                             "character with ID <{}>.",
                             skillType.Value(), characterId));
        return std::nullopt;
    }
    return std::pair{asset, character->GetSkillLevel(skillType)};
}

// Builds the texts for what the next quality brings: an enhancement slot, a skill, both or
// neither. A field stays empty when its part does not apply.
CharacterStatInfoVisualizer::UnlockedDetailTexts
CharacterStatInfoVisualizer::GetLocalizedUnlockedDetailTexts(const CharacterStatInfo& stat,
                                                             std::optional<int> nextQuality) const {
    UnlockedDetailTexts texts;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!nextQuality || !gameData)
        return texts;
    // A star that opens an enhancement slot says so, whether or not it also upgrades a skill.
    const Shared<EnhancementConfig>& enhancement = gameData->GetEnhancementConfig();
    // When either key is missing the slot text stays empty, and the skill part below still runs.
    if (enhancement && Contains(enhancement->CharacterQualitiesToUnlockExtraSlots, *nextQuality)) {
        // The localized detail text is itself the format pattern and the localized name fills it.
        // It is known only at run time, hence fmt::runtime, and a translation with a broken
        // placeholder would make the formatting throw.
        const CharacterHelper::UpgradeLocalizationKeys keys =
            CharacterHelper::GetUpgradeLocalizationKeyFromQuality(*nextQuality);
        if (!keys.NameKey.empty() && !keys.DetailKey.empty())
            texts.UnlockedEnhanceSlot =
                fmt::format(fmt::runtime(LocalizationHelper::GetLocalizedString(keys.DetailKey)),
                            LocalizationHelper::GetLocalizedString(keys.NameKey));
    }
    // The quality that upgrades no skill ends here, keeping the slot text already set.
    const auto [skillType, skillQuality] = CharacterHelper::GetUpgradedSkill(stat.CharacterID, *nextQuality);
    if (!skillType)
        return texts;
    // Looks up the same skill type twice: here at the form it has at the character's current
    // quality, below at the form the next quality gives. A missing previous form is not reported
    // and just leaves its name empty.
    if (const Shared<ISkillAssetData> previous = gameData->TryGetSkillAssetData(
            stat.CharacterID, skillType, CharacterHelper::GetSkillQuality(stat.CharacterID, skillType, stat.Quality)))
        texts.PrevSkillName = LocalizationHelper::GetLocalizedString(previous->GetLocalizationNameKey());
    if (const Shared<ISkillAssetData> unlocked =
            gameData->TryGetSkillAssetData(stat.CharacterID, skillType, skillQuality)) {
        texts.UnlockedSkillName = LocalizationHelper::GetLocalizedString(unlocked->GetLocalizationNameKey());
        // An EX form keeps its skill's name: the mark tells the two apart.
        if (skillQuality == CharacterSkillQualityEnum::Ex)
            texts.UnlockedSkillName = fmt::format(
                fmt::runtime(LocalizationHelper::GetLocalizedString(LocalizationKeys::Cadet::Stat::EX_SKILL_NAME)),
                texts.UnlockedSkillName);
    } else
        LogError(fmt::format("GetLocalizedUnlockedDetailTexts: Fail to find asset data of <{}> skill of character "
                             "with ID <{}>.",
                             skillType.Value(), stat.CharacterID));
    return texts;
}

// Works on a copy for the same reason as the level-up panel: the atlases are added here, not by
// the caller.
void CharacterStatInfoVisualizer::PopulateUILimitBreakInfoPanel(const UILimitBreakInfoModel& model) {
    if (!uiPlayerCharacterStatInfoPanel)
        return LogError("PopulateUILimitBreakInfoPanel: UICharacterStatInfoPanel can't populate due to panel is "
                        "missing");
    if (!IsAllInfoAtlasesLoadDone())
        return LogError("PopulateUILimitBreakInfoPanel: Some atlas isn't loaded.");
    UILimitBreakInfoModel withIcons = model;
    static_cast<UICharacterInfoAtlases&>(withIcons) = InfoAtlases();
    uiPlayerCharacterStatInfoPanel->PopulateLimitBreakPanel(withIcons);
}

// Prepares the burst with the levels, such as "10" and "11", and the notification with both sets
// of stats. Neither is shown yet; the separate show methods do that.
void CharacterStatInfoVisualizer::PopulateUILevelUpResultPopups(const CharacterStatInfo& before,
                                                                const CharacterStatInfo& after) {
    if (uiCharacterLevelUpPopup)
        uiCharacterLevelUpPopup->Populate({std::to_string(before.Level), std::to_string(after.Level), false});
    // Forgets an earlier advance, so that RefreshAdvanceResultTexts cannot write its unlock texts
    // into a level-up notification.
    shownAdvanceResult.reset();
    if (uiNotificationPopup)
        uiNotificationPopup->Populate(
            UILevelUpInfoModel{LocalizationKeys::Cadet::CompleteNotification::LEVELUP_COMPLETE_TEXT, before, after,
                               InfoAtlases().StatIconAtlas, nullptr});
}

// Chooses between two forms. If the cached advance model starts at the quality the character had
// before, it is shown with its unlocks: a model for 3 to 4 serves when `before` is at 3. Otherwise
// a plain comparison of the two stats is shown, without unlock texts.
void CharacterStatInfoVisualizer::PopulateUIAdvanceQualityNotificationPanel(const CharacterStatInfo& before,
                                                                            const CharacterStatInfo& after) {
    if (!uiNotificationPopup)
        return LogError("PopulateUIAdvanceQualityNotificationPanel: UIAdvanceQualityNotificationPanel can't "
                        "populate due to advanceQualityInfoModel is null");
    // The advance panel's model holds the character before, at the next quality, and what the step unlocks.
    if (cachedAdvanceQualityInfoModel && cachedAdvanceQualityInfoModel->CharacterStat.Quality == before.Quality &&
        cachedAdvanceQualityInfoModel->NextQualityCharacterStat) {
        // A copy, so that the title set for the notification does not end up in the cached model
        // of the advance panel.
        UIAdvanceQualityInfoModel model = *cachedAdvanceQualityInfoModel;
        model.TitleKey = LocalizationKeys::Cadet::CompleteNotification::ADVANCEMENT_COMPLETE_TEXT;
        // Keeps the two inputs from which the unlock texts were made, not the texts, so that
        // RefreshAdvanceResultTexts can make them again.
        shownAdvanceResult.emplace(model.CharacterStat, model.NextQualityCharacterStat->Quality);
        uiNotificationPopup->Populate(model);
        return;
    }
    // The plain form shows no unlock texts, so there is nothing to refresh later.
    shownAdvanceResult.reset();
    uiNotificationPopup->Populate(
        UIUpgradeNotificationModel{LocalizationKeys::Cadet::CompleteNotification::ADVANCEMENT_COMPLETE_TEXT, before,
                                   after, InfoAtlases().StatIconAtlas});
}

// The burst here shows the level caps, not the character's level, and its flag is true where a
// level-up passes false. A cap raised from 20 to 30 is passed as "20" and "30".
void CharacterStatInfoVisualizer::PopulateUILimitBreakResultPopups(int maxLevelBefore, int maxLevelAfter,
                                                                   const CharacterStatInfo& before,
                                                                   const CharacterStatInfo& after) {
    if (uiCharacterLevelUpPopup)
        uiCharacterLevelUpPopup->Populate({std::to_string(maxLevelBefore), std::to_string(maxLevelAfter), true});
    shownAdvanceResult.reset();
    if (uiNotificationPopup) {
        // The model type of the limit break panel serves the notification too; fields not set
        // below keep their defaults.
        UILimitBreakInfoModel model;
        static_cast<UICharacterInfoAtlases&>(model) = InfoAtlases();
        model.TitleKey = LocalizationKeys::Cadet::CompleteNotification::LIMIT_BREAK_COMPLETE_TEXT;
        model.CharacterStat = before;
        model.NextLimitBreakStat = after;
        model.MaxLevelBefore = maxLevelBefore;
        model.MaxLevelAfter = maxLevelAfter;
        uiNotificationPopup->Populate(model);
    }
}

// Localizes the unlock texts of the shown advance result again and replaces only those, leaving
// the rest of the notification as it is. Does nothing unless the notification was last filled from
// the advance model, as every other way of filling it clears the stored result.
void CharacterStatInfoVisualizer::RefreshAdvanceResultTexts() {
    if (!uiNotificationPopup || !shownAdvanceResult)
        return;
    const UnlockedDetailTexts unlocked =
        GetLocalizedUnlockedDetailTexts(shownAdvanceResult->first, shownAdvanceResult->second);
    uiNotificationPopup->SetUnlockedEnhancementDetail(unlocked.UnlockedEnhanceSlot);
    uiNotificationPopup->SetUnlockedSkillDetail(unlocked.PrevSkillName, unlocked.UnlockedSkillName);
}

// Silent when the page has not loaded, like the other show and hide methods here; only the
// populate methods and SetInitialSubmenu log a missing page.
void CharacterStatInfoVisualizer::ShowUIPlayerPage() {
    if (uiPlayerCharacterStatInfoPanel)
        uiPlayerCharacterStatInfoPanel->Show();
}

void CharacterStatInfoVisualizer::ShowUIPreviewPage() {
    if (uiPreviewCharacterStatInfoPanel)
        uiPreviewCharacterStatInfoPanel->Show();
}

// Hides both pages, since the caller does not say which one is open and either may not be loaded.
void CharacterStatInfoVisualizer::HideUICharacterStatInfoPanel() {
    if (uiPlayerCharacterStatInfoPanel)
        uiPlayerCharacterStatInfoPanel->Hide();
    if (uiPreviewCharacterStatInfoPanel)
        uiPreviewCharacterStatInfoPanel->Hide();
}

void CharacterStatInfoVisualizer::ShowUICharacterLevelUpgradePopup() {
    if (uiCharacterLevelUpPopup)
        uiCharacterLevelUpPopup->Show();
}

// Emptied as well as hidden, so it has to be populated again before it is next shown.
void CharacterStatInfoVisualizer::HideUICharacterLevelUpgradePopup() {
    if (!uiCharacterLevelUpPopup)
        return;
    uiCharacterLevelUpPopup->Depopulate();
    uiCharacterLevelUpPopup->Hide();
}

void CharacterStatInfoVisualizer::ShowUIUpgradeNotificationPanel() {
    if (uiNotificationPopup)
        uiNotificationPopup->Show();
}

// Needs the player page, so it belongs after LoadPlayerCharacterPanel has called its callback.
void CharacterStatInfoVisualizer::SetInitialSubmenu(CadetMenuSubmenuEnum submenu) {
    if (!uiPlayerCharacterStatInfoPanel)
        return LogError("SetInitialSubmenu: uiPlayerCharacterStatInfoPanel is null");
    uiPlayerCharacterStatInfoPanel->SetInitialSubmenu(submenu);
}

// Opens the tooltip on the player page; the preview page has its own pair of methods, matching the
// separate role events of the two pages.
void CharacterStatInfoVisualizer::ShowUIRoleDescriptionPanel(CharacterRoleEnum role) {
    if (uiPlayerCharacterStatInfoPanel)
        uiPlayerCharacterStatInfoPanel->RoleTooltip()->Show(role);
}

void CharacterStatInfoVisualizer::HideUIRoleDescriptionPanel() {
    if (uiPlayerCharacterStatInfoPanel)
        uiPlayerCharacterStatInfoPanel->RoleTooltip()->Hide();
}

void CharacterStatInfoVisualizer::ShowUIPreviewRoleDescriptionPanel(CharacterRoleEnum role) {
    if (uiPreviewCharacterStatInfoPanel)
        uiPreviewCharacterStatInfoPanel->RoleTooltip()->Show(role);
}

void CharacterStatInfoVisualizer::HideUIPreviewRoleDescriptionPanel() {
    if (uiPreviewCharacterStatInfoPanel)
        uiPreviewCharacterStatInfoPanel->RoleTooltip()->Hide();
}

// The order matters: removing the relays needs the live pages, unloading needs the page loader,
// and only then can the pointers be dropped. Since the fields end up null, a second call finds no
// page to unsubscribe and no loader to unload with.
void CharacterStatInfoVisualizer::Dispose() {
    UnsubscribeAll();
    UnloadUIPanelComponents();
    uiPlayerCharacterStatInfoPanel = nullptr;
    uiPreviewCharacterStatInfoPanel = nullptr;
    uiCharacterLevelUpPopup = nullptr;
    uiNotificationPopup = nullptr;
    uiPageLoader = nullptr;
}

// The message goes in as an argument and not as the format string, so braces inside it, for
// example from an asset name, are printed as they are.
void CharacterStatInfoVisualizer::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterStatInfoVisualizer").On(LogChannel::All).Error("{}", message);
}

} // namespace pellinor
