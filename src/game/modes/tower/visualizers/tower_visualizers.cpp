/*
 * Loads the tower overview page and the floor selection page, turns campaign records into what
 * they display, and hands button presses on as events. Each visualizer fetches its services in
 * Init, loads in a coroutine, and then fills the page through its Populate calls, which do nothing
 * while the page is absent. Page callbacks store the panel and set a flag that the waiting
 * coroutine polls. The load ids mark a page as requested and let Dispose unload it. On the floor
 * page, the bonus tooltips rely on the modifiers that the last PopulatePanel call left behind.
 */
#include "game/modes/tower/visualizers/tower_visualizers.h"

#include "engine/ui/rect_transform.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/tower/widgets/ui_tower_floor_panel.h"
#include "game/operation/widgets/ui_operation_menu_panel.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/tooltips.h"

namespace pellinor {
namespace {

constexpr std::string_view UNNAMED_TOWER = LocalizationKeys::MainMenu::Operation::Tower::CHARACTER_UNNAMED;
constexpr std::string_view REMAINING_DURATION = LocalizationKeys::MainMenu::Operation::Tower::REMAINING_DURATION;
constexpr std::string_view OPENING_TIME = LocalizationKeys::MainMenu::Operation::Tower::OPENING_TIME;
constexpr std::string_view WEAKNESS_TITLE = LocalizationKeys::Generic::WEAKNESS_TITLE;
constexpr std::string_view WEAKNESS_TEXT = LocalizationKeys::Generic::WEAKNESS_TEXT;
constexpr std::string_view RESISTANCE_TITLE = LocalizationKeys::Generic::RESISTANCE_TITLE;
constexpr std::string_view RESISTANCE_TEXT = LocalizationKeys::Generic::RESISTANCE_TEXT;
// Used as it stands for a tooltip placed below its button and negated for one placed above, so the
// 50 on y becomes -50.
constexpr Vector2 ELEMENT_TOOLTIP_OFFSET{0, 50};

std::string Localized(std::string_view key) {
    return LocalizationHelper::GetLocalizedString(key);
}

std::string RarityFrameAtlas() {
    return std::string(UISpriteAtlasEnum::CharacterRarityAtlas->AtlasName);
}

} // namespace

// Has to run before LoadUIComponents: without the page loader fetched here, the load routine
// requests nothing.
void TowerMainVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    timeManager = SharedContext::Get<TimeManager>();
    pageLoader = SharedContext::Get<UIPageLoader>();
    coroutineHelper = CoroutineHelper::Get();
}

void TowerMainVisualizer::LoadUIComponents(Callback<> callback) {
    loadRoutine.Restart(LoadUIComponentsRoutine(std::move(callback)));
}

// The callback is taken by value because the coroutine outlives the call that started it; a
// reference could dangle by the time the wait ends.
Routine TowerMainVisualizer::LoadUIComponentsRoutine(Callback<> callback) {
    // A load id that is already set means the page was requested before, so no second one is asked
    // for. The callback runs in this case and also without a loader, so it does not prove that a
    // panel exists; IsPanelLoaded answers that.
    if (!towerModePanelLoadId.IsEmpty() || !pageLoader) {
        if (callback)
            callback();
        co_return;
    }
    // Reset before the request, because the callback sets it: a reset after the call would wipe
    // out an answer that came during the call.
    isPanelLoadDone = false;
    towerModePanelLoadId = pageLoader->LoadUIPage(UIPageEnum::Tower, Bind(this, [this](Ref<BaseUIPage> page) {
                                                      // The flag is set before the cast and whatever its
                                                      // outcome, so a page of another type ends the wait
                                                      // too and is then reported by the null check below.
                                                      isPanelLoadDone = true;
                                                      loadedPanel = dynamic_cast<UITowerModePanel*>(page.Get());
                                                  }));
    // The loader reports the id as done before the page's instance has called back.
    co_await WaitUntil([this] { return isPanelLoadDone || !pageLoader || towerModePanelLoadId.IsEmpty(); });
    if (!loadedPanel) {
        Logger("{0}| ", "TowerMainVisualizer")
            .Error("{}", "LoadUIComponentsRoutine: tower mode panel can not be null.");
        co_return;
    }
    // The page counts as loaded once it is initialised, so that nothing fills it before.
    towerModePanel = loadedPanel;
    // Init comes before the subscriptions, and the caller's callback comes last, so the caller can
    // already call Populate from within it.
    towerModePanel->Init();
    towerModePanel->EventTowerEnterButtonClicked.Add(this, &TowerMainVisualizer::OnTowerEnterButtonClicked);
    towerModePanel->EventShopButtonClicked.Add(this, &TowerMainVisualizer::OnShopButtonClicked);
    if (callback)
        callback();
}

// The flag picks the label and the caller supplies the matching time: the time left for an active
// tower, the time until opening for one that is not. The result is the label, a space and the
// formatted time.
std::string TowerMainVisualizer::GetTimerText(bool isActive, TimeSpan time) {
    return Localized(isActive ? REMAINING_DURATION : OPENING_TIME) + " " +
           DateTimeHelper::GetGenericDateTimeFormat(time);
}

// There are four outcomes. No campaign gives an area with only the frame atlas and the unnamed
// title. A campaign whose character lacks an icon or a record gives none. An inactive campaign
// gives its id, icon atlas and opening time. An active one gives the full area.
std::optional<UITowerAreaModel>
TowerMainVisualizer::ConvertToUITowerAreaModel(const Shared<TowerCampaignData>& campaign, TimeSpan time,
                                               bool isActive) const {
    UITowerAreaModel model;
    model.FeaturedCharacterRarityFrameAtlasName = RarityFrameAtlas();
    model.TowerName = Localized(UNNAMED_TOWER);
    if (!campaign)
        return model;
    const Logger log("{0}| ", "TowerMainVisualizer");
    const std::string& characterId = campaign->FeaturedCharacterId;
    const std::optional<CharacterIconAssetData> icon = CharacterHelper::TryGetCharacterIconAssetData(characterId);
    if (!icon) {
        log.Error("{}", "ConvertToUITowerAreaModel: Fail to find asset data of character <" + characterId + ">.");
        return std::nullopt;
    }
    // Without a data manager the record counts as missing, so the result is none instead of a null
    // access.
    const Shared<BaseCharacterData> character =
        gameDataManager ? gameDataManager->TryGetCharacterData(characterId) : nullptr;
    if (!character) {
        log.Error("{}", "ConvertToUITowerAreaModel: Fail to character data of character <" + characterId + ">.");
        return std::nullopt;
    }
    // The id is set for an inactive tower as well, because SetCampaignTimerText names the tower by
    // its campaign id.
    model.TowerCampaignId = campaign->Id;
    model.FeaturedCharacterAtlasName = icon->IconAtlasName;
    model.TowerTimer = GetTimerText(isActive, time);
    // An inactive tower stops here: it gets no portrait, frame or background sprite, and its title
    // stays the unnamed text set at the top.
    if (!isActive)
        return model;
    model.FeaturedCharacterSpriteName = icon->IconSpriteName;
    model.FeaturedCharacterRarityFrameSpriteName = icon->RarityFrameSpriteName;
    model.FeaturedCharacterBgAtlasName = icon->RarityBackgroundAtlasName;
    model.FeaturedCharacterBgSpriteName = icon->RarityBackgroundSpriteName;
    model.TowerAtlasName = campaign->ImageAtlasName;
    model.TowerSpriteName = campaign->ImageSpriteName;
    // A character with two elements gets the aura of the first one. With no element, or an empty
    // first entry, TowerAuraColor keeps its default.
    if (!character->ElementTypes.empty() && character->ElementTypes.front()) {
        Color aura = TextStyleUtilities::GetColor(character->ElementTypes.front()->ColorStyle);
        // The colour comes from a text style, whose alpha may be lower; the aura is made fully
        // opaque whatever that style holds.
        aura.a = 1;
        model.TowerAuraColor = aura;
    }
    model.TowerName = Localized(campaign->LocalizationName);
    model.IsActive = true;
    return model;
}

// The two sides are converted independently, so a side that comes out as none does not keep the
// other from being shown.
void TowerMainVisualizer::Populate(const Shared<TowerCampaignData>& leftCampaign, TimeSpan leftTime, bool isLeftActive,
                                   const Shared<TowerCampaignData>& rightCampaign, TimeSpan rightTime,
                                   bool isRightActive) {
    if (!towerModePanel)
        return;
    towerModePanel->Populate(UITowerModePanelModel{ConvertToUITowerAreaModel(leftCampaign, leftTime, isLeftActive),
                                                   ConvertToUITowerAreaModel(rightCampaign, rightTime, isRightActive)});
}

// Replaces just the timer text, without the icon and record lookups that Populate makes.
void TowerMainVisualizer::SetCampaignTimerText(const std::string& campaignId, bool isActive, TimeSpan remainingTime) {
    if (towerModePanel)
        towerModePanel->SetTowerTimerText(campaignId, GetTimerText(isActive, remainingTime));
}

void TowerMainVisualizer::Show() {
    if (towerModePanel)
        towerModePanel->Show();
}

void TowerMainVisualizer::Hide() {
    if (towerModePanel)
        towerModePanel->Hide();
}

// Also covers a load that is still under way: towerModePanel is then null, so there is nothing to
// unsubscribe, but the load id is set and the page is unloaded all the same.
void TowerMainVisualizer::Dispose() {
    if (towerModePanel) {
        towerModePanel->EventTowerEnterButtonClicked.Remove(this);
        towerModePanel->EventShopButtonClicked.Remove(this);
        towerModePanel->Dispose();
    }
    towerModePanel = nullptr;
    loadedPanel = nullptr;
    // Stopped before the load id is cleared. An empty id would satisfy the routine's wait, and it
    // would go on to report a null panel.
    loadRoutine.Stop();
    // The loader is still needed here, which is why the service references are dropped only at the
    // end.
    if (pageLoader && !towerModePanelLoadId.IsEmpty())
        pageLoader->UnloadUIPage(towerModePanelLoadId);
    // An empty id lets a later LoadUIComponents request the page again.
    towerModePanelLoadId = {};
    gameDataManager = nullptr;
    timeManager = nullptr;
    pageLoader = nullptr;
    coroutineHelper = nullptr;
}

// Forgets the load ids and the art handles without unloading or releasing them, so Dispose has to
// come before a second Init.
void TowerFloorSelectionVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    pageLoader = SharedContext::Get<UIPageLoader>();
    assetManager = SharedContext::Get<AssetManager>();
    converter.Init();
    operationCanvasLoadId = {};
    floorPanelLoadId = {};
    floorNodeAssetLookup.clear();
}

// The id is taken by value because it is read again after the first wait, when the caller's string
// may be gone.
Routine TowerFloorSelectionVisualizer::LoadUIComponentRoutine(std::string campaignId) {
    const Logger log("{0}| ", "TowerFloorSelectionVisualizer");
    // A leftover id or handle means that an earlier load was not followed by Dispose. Loading over
    // it would lose the id that is needed to unload the page.
    if (!operationCanvasLoadId.IsEmpty() || !floorPanelLoadId.IsEmpty() || !floorNodeAssetLookup.empty()) {
        log.Error("{}",
                  "LoadUIComponentRoutine: Canvas load Id, Panel load Id, or floor node addressable lookup are not "
                  "empty.");
        co_return;
    }
    if (!pageLoader || !gameDataManager || !assetManager)
        co_return;
    // The loader reports an id as done before the page's instance has called back.
    isCanvasLoadDone = false;
    operationCanvasLoadId =
        pageLoader->LoadUIPage(UIPageEnum::OperationCanvas, Bind(this, [this](Ref<BaseUIPage> page) {
                                   isCanvasLoadDone = true;
                                   // A page of another type leaves operationCanvas null. The page
                                   // then still works in part: PopulatePanel passes no camera, and
                                   // the element tooltips do not open.
                                   operationCanvas = dynamic_cast<UIOperationCanvas*>(page.Get());
                               }));
    co_await WaitUntil([this] { return isCanvasLoadDone || !pageLoader || operationCanvasLoadId.IsEmpty(); });
    isFloorPanelLoadDone = false;
    // This request is not awaited on the spot. The floors' art is requested while the page is
    // loading, and the wait at the end covers both.
    floorPanelLoadId = pageLoader->LoadUIPage(UIPageEnum::TowerFloorSelection, Bind(this, [this](Ref<BaseUIPage> page) {
                                                  isFloorPanelLoadDone = true;
                                                  floorPanel = dynamic_cast<UITowerFloorPanel*>(page.Get());
                                                  if (!floorPanel)
                                                      return;
                                                  // The panel sets up its groups before the handlers
                                                  // are attached. Both happen inside the callback, so
                                                  // by the time the waiting routine goes on, the panel
                                                  // is initialised and connected.
                                                  floorPanel->Init();
                                                  SubscribePanel();
                                              }));
    const Shared<TowerCampaignData> campaign = gameDataManager->TryGetTowerCampaignDataById(campaignId);
    if (!campaign) {
        log.Error("{}",
                  "LoadUIComponentRoutine: Game data doesn't contain tower campaign data for id <" + campaignId + ">.");
        co_return;
    }
    // The campaign names a floor group and the group holds the floors, so it takes two lookups to
    // get from the campaign id to the floor records.
    const Rows<TowerFloorData> floors = gameDataManager->TryGetTowerFloorDatasByFloorGroupId(campaign->FloorGroupId);
    if (floors.empty()) {
        log.Error("{}", "LoadUIComponentRoutine: Game data doesn't contain floor data for floor group id <" +
                            campaign->FloorGroupId + ">.");
        co_return;
    }
    for (const Shared<TowerFloorData>& floor : floors) {
        const std::string& address = floor->FloorAssetName;
        // Floors that share an art address share one handle: ten floors drawn with two addresses
        // make two loads. A floor without an address is skipped.
        if (address.empty() || floorNodeAssetLookup.contains(address))
            continue;
        // The name address refers to a string inside the floor's record. The capture copies that
        // string, so the later callback depends neither on the record nor on this loop. A failed
        // load is logged here and does not stop the other floors.
        floorNodeAssetLookup[address] = assetManager->LoadComponentAsync<UITowerFloorNode>(
            address, Bind(this, [address](Ref<UITowerFloorNode> node) {
                if (!node)
                    Logger("{0}| ", "TowerFloorSelectionVisualizer")
                        .Error("{}",
                               "LoadUIComponentRoutine: Failed to load floor node addressable <" + address + ">.");
            }));
    }
    // One unfinished handle is enough to keep waiting. Filling the panel earlier would hand the
    // converter addresses whose node is not there yet.
    co_await WaitUntil([this] {
        for (const auto& [address, handle] : floorNodeAssetLookup)
            if (!handle->IsDone())
                return false;
        return isFloorPanelLoadDone || !pageLoader || floorPanelLoadId.IsEmpty();
    });
}

// Turns the handles into node references keyed by art address, the form that the converter takes.
// The map is built anew on each call and so shows what is loaded at that moment.
Map<std::string, Ref<UITowerFloorNode>> TowerFloorSelectionVisualizer::LoadedFloorNodes() const {
    Map<std::string, Ref<UITowerFloorNode>> nodes;
    for (const auto& [address, handle] : floorNodeAssetLookup)
        if (handle)
            nodes[address] = handle->Component();
    return nodes;
}

void TowerFloorSelectionVisualizer::PopulatePanel(const std::string& campaignId, int highestUnlockedFloorNumber,
                                                  const std::vector<int>& claimedRewardFloorNumbers,
                                                  bool isSquadSkippable, bool isSettingSkipSquad) {
    if (!floorPanel)
        return;
    TowerUIModelConverter::FloorPanelResult result =
        converter.ConvertToUITowerFloorPanelModel(campaignId, highestUnlockedFloorNumber, LoadedFloorNodes(),
                                                  operationCanvas ? operationCanvas->GetCamera() : nullptr,
                                                  claimedRewardFloorNumbers, isSquadSkippable, isSettingSkipSquad);
    // Kept for later, because the info buttons are pressed long after this call and bring only
    // their transform. They are replaced on each call, even when the model itself is none.
    mainCharacterModifier = result.MainModifier;
    subCharacterModifier = result.SubModifier;
    // A model of none leaves the panel as it was, because UITowerFloorPanel::Populate returns at
    // once for it.
    floorPanel->Populate(result.Model);
}

// Refreshes the information of one floor and leaves the column, the characters and the stored
// modifiers alone. When the converter yields none, the previous floor's information stays on
// screen.
void TowerFloorSelectionVisualizer::PopulateFloorInfo(const std::string& campaignId, int floorNumber,
                                                      int highestUnlockedFloorNumber,
                                                      const std::vector<int>& claimedRewardFloorNumbers,
                                                      bool isSquadSkippable, bool isSettingSkipSquad) {
    if (floorPanel)
        floorPanel->PopulateFloorInfo(converter.ConvertToUITowerFloorInfoGroupModel(
            campaignId, floorNumber, highestUnlockedFloorNumber, claimedRewardFloorNumbers, isSquadSkippable,
            isSettingSkipSquad));
}

// Goes straight to the button without a pass through the converter, so the rest of the floor
// information is not rebuilt.
void TowerFloorSelectionVisualizer::PopulateFloorInfoIsSkipSquad(bool isSkip) {
    if (floorPanel)
        floorPanel->PopulateFloorInfoIsSkipSquad(isSkip);
}

// The number is looked up among the nodes in the column, so PopulatePanel has to come first;
// otherwise the floor is logged as not found.
void TowerFloorSelectionVisualizer::SelectFloorNodeAndSnapToScreenCenter(int floorNumber) {
    if (floorPanel)
        floorPanel->SelectFloorNodeAndSnapToScreenCenter(floorNumber);
}

// Empties the page but keeps it loaded and subscribed, so that PopulatePanel can fill it again.
void TowerFloorSelectionVisualizer::DepopulatePanel() {
    if (floorPanel)
        floorPanel->Depopulate();
}

// Needs floorPanel to be set. The eight events here have to match the list in UnsubscribePanel;
// one missing there would keep its handler after Dispose.
void TowerFloorSelectionVisualizer::SubscribePanel() {
    UITowerFloorPanel& panel = *floorPanel;
    panel.EventFloorNodeClicked.Add(this, &TowerFloorSelectionVisualizer::OnFloorNodeClicked);
    panel.EventFloorNodeDragEnded.Add(this, &TowerFloorSelectionVisualizer::OnFloorNodeDragEnded);
    panel.EventSkipSquadButtonClicked.Add(this, &TowerFloorSelectionVisualizer::OnSkipSquadButtonClicked);
    panel.EventEnterButtonClicked.Add(this, &TowerFloorSelectionVisualizer::OnEnterButtonClicked);
    panel.EventMainCharacterMoreInfoButtonClicked.Add(
        this, &TowerFloorSelectionVisualizer::OnMainCharacterMoreInfoButtonClicked);
    panel.EventSubCharacterMoreInfoButtonClicked.Add(
        this, &TowerFloorSelectionVisualizer::OnSubCharacterMoreInfoButtonClicked);
    panel.EventCardWeaknessTooltipButtonClicked.Add(this,
                                                    &TowerFloorSelectionVisualizer::OnCardWeaknessTooltipButtonClicked);
    panel.EventCardResistanceTooltipButtonClicked.Add(
        this, &TowerFloorSelectionVisualizer::OnCardResistanceTooltipButtonClicked);
}

void TowerFloorSelectionVisualizer::UnsubscribePanel() {
    if (!floorPanel)
        return;
    // The events carry different arguments, so they are gathered as EventBase pointers, and one
    // loop can remove this object from each of them.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &floorPanel->EventFloorNodeClicked, &floorPanel->EventFloorNodeDragEnded,
             &floorPanel->EventSkipSquadButtonClicked, &floorPanel->EventEnterButtonClicked,
             &floorPanel->EventMainCharacterMoreInfoButtonClicked, &floorPanel->EventSubCharacterMoreInfoButtonClicked,
             &floorPanel->EventCardWeaknessTooltipButtonClicked, &floorPanel->EventCardResistanceTooltipButtonClicked})
        event->Remove(this);
}

// Listeners get the floor number instead of the node, because the node goes back to its pool when
// the column is refilled.
void TowerFloorSelectionVisualizer::OnFloorNodeClicked(Ref<UITowerFloorNode> node) {
    if (node)
        EventFloorNodeClicked(node->FloorNumber());
}

// The node is the one that the column found nearest to the middle of its view when the drag ended.
void TowerFloorSelectionVisualizer::OnFloorNodeDragEnded(Ref<UITowerFloorNode> node) {
    if (node)
        EventFloorNodeDragEnded(node->FloorNumber());
}

void TowerFloorSelectionVisualizer::ShowModifierTooltip(const Shared<GameplayModifierData>& modifier,
                                                        Transform* button) {
    // The modifiers are null until PopulatePanel has found them; until then a press on the info
    // button does nothing.
    if (!modifier || !floorPanel || !floorPanel->TooltipPanel() || !button)
        return;
    UITooltipInfoModel model;
    model.LocalizedHeader = Localized(modifier->TooltipLocalizationName);
    model.LocalizedStringList =
        std::vector<std::optional<std::string>>{Localized(modifier->TooltipLocalizationDescription)};
    // The canvas is optional here: without it, the tooltip is still requested, with null for the
    // canvas and its rect.
    floorPanel->TooltipPanel()->ShowTooltip(
        model, button, operationCanvas ? operationCanvas->GetCanvas().Get() : nullptr,
        operationCanvas ? operationCanvas->GetCanvasRectTransform() : nullptr, Vector2{0, 0},
        UITooltipPlacementTypeEnum::Right, UITooltipAlignmentTypeEnum::Center);
}

void TowerFloorSelectionVisualizer::OnMainCharacterMoreInfoButtonClicked(Transform* button) {
    ShowModifierTooltip(mainCharacterModifier, button);
}

void TowerFloorSelectionVisualizer::OnSubCharacterMoreInfoButtonClicked(Transform* button) {
    ShowModifierTooltip(subCharacterModifier, button);
}

// A button in the upper half of the operations canvas opens its tooltip below it, one in the lower half above it.
// The halves are told from the canvas's centre: a world position on the canvas counts from its lower left corner.
void TowerFloorSelectionVisualizer::ShowElementTooltip(std::string_view titleKey, std::string_view textKey,
                                                       Transform* button) {
    // The canvas is required in this case, unlike for the modifier tooltip, since its rect decides
    // on which side the tooltip opens.
    if (!floorPanel || !floorPanel->TooltipPanel() || !button || !operationCanvas ||
        !operationCanvas->GetCanvasRectTransform())
        return;
    UITooltipInfoModel model;
    model.LocalizedHeader = Localized(titleKey);
    model.LocalizedStringList = std::vector<std::optional<std::string>>{Localized(textKey)};
    RectTransform* canvasRect = operationCanvas->GetCanvasRectTransform();
    // The button's position is brought into the canvas's own space and compared with the middle of
    // its rect. With a rect from -540 to 540 the middle is 0: a button at 200 counts as upper, and
    // one at exactly 0 counts as lower.
    const bool isUpper = canvasRect->InverseTransformPoint(button->Position()).y > canvasRect->GetRect().Center().y;
    floorPanel->TooltipPanel()->ShowTooltip(model, button, operationCanvas->GetCanvas().Get(), canvasRect,
                                            isUpper ? ELEMENT_TOOLTIP_OFFSET : -ELEMENT_TOOLTIP_OFFSET,
                                            isUpper ? UITooltipPlacementTypeEnum::Bottom
                                                    : UITooltipPlacementTypeEnum::Top);
}

void TowerFloorSelectionVisualizer::OnCardWeaknessTooltipButtonClicked(Transform* button) {
    ShowElementTooltip(WEAKNESS_TITLE, WEAKNESS_TEXT, button);
}

void TowerFloorSelectionVisualizer::OnCardResistanceTooltipButtonClicked(Transform* button) {
    ShowElementTooltip(RESISTANCE_TITLE, RESISTANCE_TEXT, button);
}

// Takes things down from the top: first the panel, then its page, then the canvas, and the floors'
// art last.
void TowerFloorSelectionVisualizer::Dispose() {
    if (floorPanel) {
        // Unsubscribed first, so that nothing the panel raises while it is being disposed reaches
        // the handlers.
        UnsubscribePanel();
        floorPanel->Dispose();
    }
    floorPanel = nullptr;
    // Checked apart from floorPanel, because the id is also set while the page is still loading or
    // when it was of another type.
    if (pageLoader && !floorPanelLoadId.IsEmpty())
        pageLoader->UnloadUIPage(floorPanelLoadId);
    floorPanelLoadId = {};
    operationCanvas = nullptr;
    if (pageLoader && !operationCanvasLoadId.IsEmpty())
        pageLoader->UnloadUIPage(operationCanvasLoadId);
    operationCanvasLoadId = {};
    // Released only after the panel's Dispose, in which the column returns the nodes that it
    // rented from this art.
    for (const auto& [address, handle] : floorNodeAssetLookup)
        if (handle)
            handle->Release();
    floorNodeAssetLookup.clear();
    converter.Dispose();
    mainCharacterModifier = nullptr;
    subCharacterModifier = nullptr;
}

} // namespace pellinor
