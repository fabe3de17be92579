/*
 * Fills the alchemy screen's widgets from recipe data and turns their clicks back into events that
 * name a type, an item or a place to go. Init has to run before LoadUIComponent, whose coroutine
 * loads two pages, finds the main panel and subscribes to its widgets. The populating methods for
 * lists build a widget model together with a map from row or node index to type or item id, and
 * the click handlers look the index up there, so both must be filled in the same order. Flags
 * record which widgets were populated, and UnloadUIComponent depopulates by them. Dispose
 * unsubscribes before it unloads.
 */
#include "game/inventory/visualizers/alchemy_menu_visualizer.h"

#include "engine/core/enum_names.h"
#include "engine/core/format.h"

#include "game/data/records/item_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_toggle.h"

#include <algorithm>

namespace pellinor {
namespace {
constexpr Logger LOG("{0}| ", "AlchemyMenuVisualizer");

// Records without a subtype get -1, so in ascending order they come before a record of the same
// type whose subtype order is 0 or more.
int SubtypeSortOrderOf(const BaseUpgradeMaterialData& record) {
    const auto* withSubtype = dynamic_cast<const IItemWithSubtype*>(&record);
    return withSubtype ? withSubtype->GetSubtypeSortOrder() : -1;
}

int TierSortOrderOf(const BaseUpgradeMaterialData& record) {
    return record.Tier ? record.Tier->SortOrder : 0;
}
} // namespace

// Puts the visualizer back into the None state, which LoadUIComponent insists on. Dispose leaves
// currentState as it is, so another load after Dispose needs Init first.
void AlchemyMenuVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    currentState = State::None;
    // A style that can't be found is logged and replaced by a fully transparent colour, so a
    // missing style makes the tab colour vanish but doesn't stop the setup.
    const auto colorOf = [](ColorStyleEnum style, const char* name) {
        if (const std::optional<StyleColor> color = TextStyleUtilities::TryGetColorStyle(style))
            return color->Value;
        LOG.Error("{0}: Fail to get color from the style {1}", "Init", name);
        return Color{0, 0, 0, 0};
    };
    notSelectedTypeTabColor =
        colorOf(ColorStyleEnum::ColorAlchemyRecipeTypeTapNotSelected, "ColorAlchemyRecipeTypeTapNotSelected");
    selectedTypeTabColor =
        colorOf(ColorStyleEnum::ColorAlchemyRecipeTypeTapSelected, "ColorAlchemyRecipeTypeTapSelected");
    uiRowIndexToRecipeTypeMapper.clear();
    uiCraftingNodeIndexToItemIDMapper.Clear();
    uiFilterIndexToMaterialTypeMapper.clear();
    uiSelectorNodeIndexToItemIDMapper.clear();
    uiCalculatorCraftingNodeIndexToItemIDMapper.clear();
    currentSelectedCraftingListNodeIndex = DEFAULT_INVALID_INDEX;
}

// ---- Pages

void AlchemyMenuVisualizer::LoadUIComponent() {
    if (currentState != State::None) {
        LOG.Error("{0}: Can't perform loading process in {1} state.", "LoadUIComponent", EnumName(currentState));
        return;
    }
    // The state check alone isn't enough: Init sets the state back to None without stopping a load
    // that is still running.
    if (loadRoutine.IsRunning()) {
        LOG.Error("{0}: Can't perform loading process due to {1} is not null.", "LoadUIComponent", "loadRoutine");
        return;
    }
    // The state changes before the coroutine starts, so a second call made while the pages load is
    // turned away by the first check.
    currentState = State::Loading;
    loadRoutine.Restart(LoadUIComponentProcess());
}

Routine AlchemyMenuVisualizer::LoadUIComponentProcess() {
    // The flag goes up when the pages are requested and comes down in UnloadUIComponent, which
    // keeps page loads and unloads in pairs.
    if (isLoadPageCalled) {
        LOG.Error("LoadUIComponentProcess: Load process should not be called multiple times without unloading.");
        co_return;
    }
    // Without a loader the state still reaches Loaded, but the canvases and the main panel stay
    // null. The methods below therefore test the panel before using it.
    if (!uiPageLoader) {
        currentState = State::Loaded;
        co_return;
    }
    // Set before the wait, so that an unload arriving while the pages are still loading knows
    // there is something to release.
    isLoadPageCalled = true;
    // Both pages go into one request, and the lookups that follow depend on its having finished.
    co_await pages.Load(*uiPageLoader, {{UIPageEnum::AlchemyOverlayCanvas}, {UIPageEnum::AlchemyCameraCanvas}});
    OnOverlayPageLoaded();
    uiCameraCanvas =
        dynamic_cast<UIAlchemyCameraCanvas*>(uiPageLoader->TryGetUIPage(UIPageEnum::AlchemyCameraCanvas).Get());
    if (!uiCameraCanvas)
        LOG.Error("LoadUIComponentProcess: Camera canvas can not be null.");
    currentState = State::Loaded;
}

// Finds the panel that nearly everything else here works through. Its log lines carry the name
// LoadUIComponentProcess, so search for that name when tracing a failure.
void AlchemyMenuVisualizer::OnOverlayPageLoaded() {
    // The cast yields null both when the page is missing and when it is of another type, so one
    // check covers the two cases.
    uiOverlayCanvas =
        dynamic_cast<UIAlchemyOverlayCanvas*>(uiPageLoader->TryGetUIPage(UIPageEnum::AlchemyOverlayCanvas).Get());
    if (!uiOverlayCanvas) {
        LOG.Error("LoadUIComponentProcess: Canvas can not be null.");
        return;
    }
    if (!(uiMainPanel = uiOverlayCanvas->AlchemyMainPanel())) {
        LOG.Error("LoadUIComponentProcess: Main panel can not be null.");
        return;
    }
    // Reached just when the panel exists. After either failure above nothing is subscribed, yet
    // the load still ends in the Loaded state.
    Subscribe();
}

void AlchemyMenuVisualizer::Subscribe() {
    // The flag prevents a second registration, which could make one click raise its event twice.
    if (isSubscribed || !uiMainPanel)
        return;
    isSubscribed = true;
    // Relay passes a widget's event straight on to an event of this class. Add is used where a
    // method must first translate the widget's index or navigation data. Both register under this
    // object, which is the key Unsubscribe removes them by.
    uiMainPanel->EventCraftingAnimationCompleted.Relay(this, EventCraftingAnimationCompleted);
    // The type list and the crafting list are required parts of a main panel, whereas the
    // calculator, selector and finder below may be absent.
    uiMainPanel->TypeList()->EventRowClicked.Add(this, &AlchemyMenuVisualizer::OnTypeRowClicked);
    const Ref<UIAlchemyCraftingList> list = uiMainPanel->CraftingList();
    list->EventNodeClicked.Add(this, &AlchemyMenuVisualizer::OnCraftingListNodeClicked);
    list->EventDropDownValueChanged.Add(this, &AlchemyMenuVisualizer::OnFilterDropDownValueChanged);
    list->EventSortButtonClicked.Relay(this, EventSortButtonClicked);
    if (const Ref<UIAlchemyMaterialCalculator> calculator = uiMainPanel->MaterialCalculator()) {
        calculator->EventEmptyButtonClicked.Relay(this, EventEmptyMaterialButtonClicked);
        calculator->EventCraftingNodeButtonClicked.Add(this, &AlchemyMenuVisualizer::OnCraftingNodeButtonClicked);
        calculator->EventCraftingNodeInfoButtonClicked.Add(this,
                                                           &AlchemyMenuVisualizer::OnCraftingNodeInfoButtonClicked);
        calculator->EventConvertButtonClicked.Relay(this, EventConvertButtonClicked);
        calculator->EventDecreasePointerDown.Relay(this, EventDecreasePointerDown);
        calculator->EventDecreasePointerUp.Relay(this, EventDecreasePointerUp);
        calculator->EventIncreasePointerDown.Relay(this, EventIncreasePointerDown);
        calculator->EventIncreasePointerUp.Relay(this, EventIncreasePointerUp);
        calculator->EventMinButtonClicked.Relay(this, EventMinButtonClicked);
        calculator->EventMaxButtonClicked.Relay(this, EventMaxButtonClicked);
    }
    if (const Ref<UIAlchemyMaterialSelector> selector = uiMainPanel->MaterialSelector()) {
        selector->EventNodeClicked.Add(this, &AlchemyMenuVisualizer::OnSelectorNodeClicked);
        selector->EventBackgroundButtonClicked.Relay(this, EventMaterialSelectorBackgroundButtonClicked);
    }
    if (const Ref<UIMaterialFinder> finder = uiMainPanel->MaterialFinder()) {
        finder->EventDropAreaButtonClicked.Add(this, &AlchemyMenuVisualizer::OnDropAreaButtonClicked);
        finder->EventBackgroundButtonClicked.Relay(this, EventMaterialFinderBackgroundButtonClicked);
        // The finder starts inactive, and ShowMaterialFinder is called separately once it is
        // wanted.
        finder->SetActive(false);
    }
}

void AlchemyMenuVisualizer::Unsubscribe() {
    // The flag is read and cleared in one step, ahead of the panel test, so it is down afterwards
    // even if the panel is already gone, and a repeated call does nothing.
    if (!std::exchange(isSubscribed, false) || !uiMainPanel)
        return;
    uiMainPanel->EventCraftingAnimationCompleted.Remove(this);
    if (const Ref<UIAlchemyTypeList> types = uiMainPanel->TypeList())
        types->EventRowClicked.Remove(this);
    if (const Ref<UIAlchemyCraftingList> list = uiMainPanel->CraftingList()) {
        list->EventNodeClicked.Remove(this);
        list->EventDropDownValueChanged.Remove(this);
        list->EventSortButtonClicked.Remove(this);
    }
    // The calculator's events have different argument types, so they are gathered as EventBase
    // pointers to be handled in one loop. An event newly subscribed in Subscribe has to be added
    // to this list as well.
    if (const Ref<UIAlchemyMaterialCalculator> calculator = uiMainPanel->MaterialCalculator())
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &calculator->EventEmptyButtonClicked, &calculator->EventCraftingNodeButtonClicked,
                 &calculator->EventCraftingNodeInfoButtonClicked, &calculator->EventConvertButtonClicked,
                 &calculator->EventDecreasePointerDown, &calculator->EventDecreasePointerUp,
                 &calculator->EventIncreasePointerDown, &calculator->EventIncreasePointerUp,
                 &calculator->EventMinButtonClicked, &calculator->EventMaxButtonClicked})
            event->Remove(this);
    if (const Ref<UIAlchemyMaterialSelector> selector = uiMainPanel->MaterialSelector()) {
        selector->EventNodeClicked.Remove(this);
        selector->EventBackgroundButtonClicked.Remove(this);
    }
    if (const Ref<UIMaterialFinder> finder = uiMainPanel->MaterialFinder()) {
        finder->EventDropAreaButtonClicked.Remove(this);
        finder->EventBackgroundButtonClicked.Remove(this);
    }
}

// Works from the inside out: depopulate the widgets, unload the pages that hold them, then drop
// the pointers. Depopulating after the unload would reach into widgets whose pages are gone. Every
// flag is cleared as it is read, so a second call finds nothing left to do.
void AlchemyMenuVisualizer::UnloadUIComponent() {
    if (uiMainPanel) {
        if (std::exchange(isTypeListPopulated, false))
            uiMainPanel->TypeList()->Depopulate();
        if (std::exchange(isCraftingListPopulated, false))
            uiMainPanel->CraftingList()->Depopulate();
        if (std::exchange(isCraftingResultPopulated, false))
            uiMainPanel->CraftingResult()->Depopulate();
        if (std::exchange(isMaterialCalculatorPopulated, false) && uiMainPanel->MaterialCalculator())
            uiMainPanel->MaterialCalculator()->Depopulate();
        if (std::exchange(isMaterialSelectorPopulated, false) && uiMainPanel->MaterialSelector())
            uiMainPanel->MaterialSelector()->Depopulate();
        if (std::exchange(isMaterialFinderPopulated, false) && uiMainPanel->MaterialFinder())
            uiMainPanel->MaterialFinder()->Depopulate();
    }
    // Runs even if no panel was found, because the pages were requested all the same.
    if (std::exchange(isLoadPageCalled, false) && uiPageLoader)
        pages.Unload();
    uiOverlayCanvas = nullptr;
    uiCameraCanvas = nullptr;
    uiMainPanel = nullptr;
}

// The order matters. Unsubscribe needs uiMainPanel, which UnloadUIComponent sets to null, and
// UnloadUIComponent needs uiPageLoader, which is dropped after it.
void AlchemyMenuVisualizer::Dispose() {
    Unsubscribe();
    UnloadUIComponent();
    currentSelectedCraftingListNodeIndex = DEFAULT_INVALID_INDEX;
    loadRoutine.Stop();
    // Stops a selection that may still be waiting for a list to be filled.
    selectionRoutine.Stop();
    uiPageLoader = nullptr;
    pages = {};
    uiRowIndexToRecipeTypeMapper.clear();
    uiCraftingNodeIndexToItemIDMapper.Clear();
    uiFilterIndexToMaterialTypeMapper.clear();
    uiSelectorNodeIndexToItemIDMapper.clear();
    uiCalculatorCraftingNodeIndexToItemIDMapper.clear();
}

// ---- Showing and hiding

void AlchemyMenuVisualizer::ShowMainPanel() {
    // The canvases come before the panel they carry, and HideMainPanel takes the panel down first.
    // Each part is tested by itself, since the camera canvas can be missing while the others are
    // there.
    if (uiOverlayCanvas)
        uiOverlayCanvas->Show();
    if (uiCameraCanvas)
        uiCameraCanvas->Show();
    if (uiMainPanel)
        uiMainPanel->Show();
}

void AlchemyMenuVisualizer::HideMainPanel() {
    if (uiMainPanel)
        uiMainPanel->Hide();
    if (uiOverlayCanvas)
        uiOverlayCanvas->Hide();
    if (uiCameraCanvas)
        uiCameraCanvas->Hide();
}

void AlchemyMenuVisualizer::ShowMaterialSelector() {
    // A missing panel and a missing selector both end as a null Ref, so the call is silently
    // skipped in either case.
    if (const Ref<UIAlchemyMaterialSelector> selector = uiMainPanel ? uiMainPanel->MaterialSelector() : nullptr)
        selector->Show();
}

void AlchemyMenuVisualizer::HideMaterialSelector() {
    if (const Ref<UIAlchemyMaterialSelector> selector = uiMainPanel ? uiMainPanel->MaterialSelector() : nullptr)
        selector->Hide();
}

void AlchemyMenuVisualizer::ShowMaterialFinder() {
    if (const Ref<UIMaterialFinder> finder = uiMainPanel ? uiMainPanel->MaterialFinder() : nullptr)
        finder->Show();
}

void AlchemyMenuVisualizer::HideMaterialFinder() {
    if (const Ref<UIMaterialFinder> finder = uiMainPanel ? uiMainPanel->MaterialFinder() : nullptr)
        finder->Hide();
}

void AlchemyMenuVisualizer::ShowCraftingAnimation() {
    if (uiMainPanel)
        uiMainPanel->ShowCraftingAnimation();
}

void AlchemyMenuVisualizer::HideCraftingAnimation() {
    if (uiMainPanel)
        uiMainPanel->HideCraftingAnimation();
}

void AlchemyMenuVisualizer::StartCraftingAnimation() {
    if (uiMainPanel)
        uiMainPanel->StartCraftingAnimation();
}

void AlchemyMenuVisualizer::EndCraftingAnimation() {
    // The completion event normally comes from the panel through the relay set up in Subscribe.
    // With no panel it would not come, so it is raised here directly, and whoever waits for the
    // end of the animation can go on.
    if (uiMainPanel)
        uiMainPanel->EndCraftingAnimation();
    else
        EventCraftingAnimationCompleted();
}

// ---- Widget events

void AlchemyMenuVisualizer::OnTypeRowClicked(int row) {
    if (const RecipeTypeEnum* type = uiRowIndexToRecipeTypeMapper.TryGet(row))
        EventTypeRowClicked(*type);
    else
        LOG.Error("{0}: Type row index {1} is invalid.", "OnTypeRowClicked", row);
}

void AlchemyMenuVisualizer::OnCraftingListNodeClicked(const UIItemNodeClickedCallbackModel& model) {
    // The map belongs to the latest PopulateCraftingList, so the index is valid for that list
    // alone. The log line below uses the name OnResultItemNodeClicked.
    if (const std::optional<std::string> id = uiCraftingNodeIndexToItemIDMapper.TryGetValue(model.NodeIndex))
        EventResultItemNodeClicked(*id);
    else
        LOG.Error("{0}: Result item node index {1} is invalid.", "OnResultItemNodeClicked", model.NodeIndex);
}

void AlchemyMenuVisualizer::OnFilterDropDownValueChanged(int option) {
    if (const UpgradeMaterialTypeEnum* type = uiFilterIndexToMaterialTypeMapper.TryGet(option))
        EventFilterDropDownValueChanged(*type);
    else
        LOG.Error("{0}: Filter dropdown index {1} is invalid.", "OnFilterDropDownValueChanged", option);
}

void AlchemyMenuVisualizer::OnCraftingNodeButtonClicked(const UIItemNodeClickedCallbackModel& model) {
    // The node button and the info button share one index map, since both sit on the same
    // calculator nodes, but they raise different events.
    if (const std::string* id = uiCalculatorCraftingNodeIndexToItemIDMapper.TryGet(model.NodeIndex))
        EventCraftingNodeButtonClicked(*id);
    else
        LOG.Error("{0}: Node index {1} is invalid.", "OnCraftingNodeButtonClicked", model.NodeIndex);
}

void AlchemyMenuVisualizer::OnCraftingNodeInfoButtonClicked(int index) {
    if (const std::string* id = uiCalculatorCraftingNodeIndexToItemIDMapper.TryGet(index))
        EventCraftingNodeInfoButtonClicked(*id);
    else
        LOG.Error("{0}: Node index {1} is invalid.", "OnCraftingNodeInfoButtonClicked", index);
}

void AlchemyMenuVisualizer::OnSelectorNodeClicked(const UIItemNodeClickedCallbackModel& model) {
    // Two nodes can carry the same id when two recipes begin with the same material; the event
    // then can't tell which of them was clicked.
    if (const std::string* id = uiSelectorNodeIndexToItemIDMapper.TryGet(model.NodeIndex))
        EventMaterialSelectorNodeClicked(*id);
    else
        LOG.Error("{0}: Selector node index {1} is invalid.", "OnMaterialSelectorNodeClicked", model.NodeIndex);
}

void AlchemyMenuVisualizer::OnDropAreaButtonClicked(const MaterialFinderNavigationObject& navigation) {
    // The variant's type decides the destination: a recipe, a shop or an act each has its own
    // event. Anything else the variant can hold is logged and goes nowhere, so a new kind of
    // destination needs a branch here.
    if (const auto* recipe = std::get_if<RecipeDataMaterialFinderModel>(&navigation))
        EventMaterialFinderAlchemyNodeClicked(*recipe);
    else if (const auto* shop = std::get_if<ShopDataMaterialFinderModel>(&navigation))
        EventMaterialFinderShopNodeClicked(*shop);
    else if (const auto* act = std::get_if<ActDataMaterialFinderModel>(&navigation))
        EventMaterialDropAreaNodeClicked(*act);
    else
        LOG.Error("OnDropAreaButtonClicked: Missing navigation info from Drop Area");
}

// ---- Tabs

void AlchemyMenuVisualizer::PopulateRecipeTypeList(const std::vector<RecipeTypeEnum>* types) {
    // Leaves before the map is cleared, so the tabs shown earlier keep working after a bad call.
    if (!types || types->empty()) {
        LOG.Error("PopulateRecipeTypeList: Recipe type list can't be null or empty.");
        return;
    }
    uiRowIndexToRecipeTypeMapper.clear();
    UIAlchemyTypeListModel model;
    model.Rows.emplace();
    for (const RecipeTypeEnum type : *types) {
        // The row number is the count of rows added so far: 0 for the first type, 1 for the
        // second. It has to equal the position in the widget, because clicks report that position.
        const int row = Count(*model.Rows);
        if (uiRowIndexToRecipeTypeMapper.contains(row)) {
            LOG.Error("ConvertToUITypeListModel: Fail to add index to type mapper for index {0} and recipe type {1}.",
                      row, type.Value());
            continue;
        }
        uiRowIndexToRecipeTypeMapper[row] = type;
        // Rows start out unselected in the unselected colour. SetSelectedRecipeType must be called
        // afterwards to highlight one.
        model.Rows->push_back({std::string(ALCHEMY_ATLAS_NAME), std::string(type->IconSpriteName),
                               std::string(type->LocalizationKey), notSelectedTypeTabColor, false});
    }
    if (!uiMainPanel)
        return;
    const Ref<UIAlchemyTypeList> list = uiMainPanel->TypeList();
    list->Populate(model);
    // Each row is named after its type, so that guides and tests can point at a tab.
    for (const auto& [row, type] : uiRowIndexToRecipeTypeMapper)
        if (row < Count(list->TypeRows()))
            list->TypeRows()[row]->GetSceneObject()->SetName(std::string(type.Value()) + "Row");
    isTypeListPopulated = true;
}

void AlchemyMenuVisualizer::SetSelectedRecipeType(RecipeTypeEnum type) {
    if (!uiMainPanel)
        return;
    // Repaints every mapped row, so the former tab is switched off without being remembered. A
    // type that has no row leaves all of them unselected.
    for (const auto& [row, rowType] : uiRowIndexToRecipeTypeMapper) {
        const bool isSelected = rowType == type;
        uiMainPanel->TypeList()->SetRowIsSelected(row, isSelected ? selectedTypeTabColor : notSelectedTypeTabColor,
                                                  isSelected);
    }
}

// ---- Crafting list

std::vector<AlchemyMenuVisualizer::ResultItemEntry>
AlchemyMenuVisualizer::GroupFilterAndSort(const std::vector<CraftingInfo>& infos, UpgradeMaterialTypeEnum type,
                                          bool isAscending) {
    // Merges recipes by result, then filters, then sorts. The merge comes first because indexById
    // holds positions in entries, which erasing or sorting would make wrong.
    std::vector<ResultItemEntry> entries;
    Map<std::string, int> indexById;
    for (const CraftingInfo& info : infos) {
        if (info.ResultMaterials.empty())
            continue;
        // The first result stands for the whole recipe; further results are not listed.
        const auto& [id, result] = *info.ResultMaterials.begin();
        if (!result.UpgradeMaterialData)
            continue;
        // Several recipes may give the same item, and it counts as craftable if one of them can be
        // made. With a first recipe out of reach and a second within reach, the single entry ends
        // up craftable.
        if (const int* index = indexById.TryGet(id)) {
            entries[*index].IsCraftable = entries[*index].IsCraftable || info.IsReachRequirement;
            continue;
        }
        // The count before the push is the position the new entry is about to take.
        indexById[id] = Count(entries);
        entries.push_back({result.UpgradeMaterialData, info.IsReachRequirement});
    }
    // A null type is logged and filters nothing, so the full list is shown, just as it is for
    // None.
    if (!type) {
        LOG.Error("FilterItemDataList: Item data list or type can be null.");
    } else if (type != UpgradeMaterialTypeEnum::None) {
        std::erase_if(entries, [type](const ResultItemEntry& entry) { return entry.Record->Type() != type; });
    }
    // Compared from left to right: type, subtype, tier, then ID to settle ties. With equal types,
    // subtype -1 and tier 2 sorts before subtype 0 and tier 1, because the subtype decides before
    // the tier is looked at. The string_view points into the record's own ID and saves a copy per
    // comparison.
    const auto keys = [](const ResultItemEntry& entry) {
        const BaseUpgradeMaterialData& record = *entry.Record;
        return std::make_tuple(record.Type() ? record.Type()->SortOrder : 0, SubtypeSortOrderOf(record),
                               TierSortOrderOf(record), std::string_view(record.ID));
    };
    std::ranges::stable_sort(entries, [&](const ResultItemEntry& a, const ResultItemEntry& b) {
        // Descending order swaps the operands. Negating the ascending test would report equal keys
        // as smaller than each other, which a sort comparison must not do.
        return isAscending ? keys(a) < keys(b) : keys(b) < keys(a);
    });
    return entries;
}

UIAlchemyItemNodeModel AlchemyMenuVisualizer::ConvertToUIItemNodeModel(const BaseUpgradeMaterialData& record,
                                                                       bool isGreyed, std::optional<int> count) {
    // A record without a tier is drawn as the first tier, which also makes the dereferences of
    // tier below valid.
    const ItemTierEnum tier = record.Tier ? record.Tier : ItemTierEnum::FirstTier;
    UIAlchemyItemNodeModel node;
    node.BGAtlas = ITEM_TIER_BG_ATLAS_NAME;
    node.BGSprite = std::string(tier->ItemBgSpriteName);
    // Without a type or an icon name the icon fields keep the model's defaults, so no atlas is
    // named without a sprite.
    if (const UpgradeMaterialTypeEnum type = record.Type(); type && !type->IconSpriteName.empty()) {
        node.ItemTypeIconAtlas = ALCHEMY_ATLAS_NAME;
        node.ItemTypeIconSprite = std::string(type->IconSpriteName);
    }
    node.ItemIconSpriteSheet = record.ItemAtlasName;
    node.ItemIconSprite = record.IconSpriteName;
    node.IsDisabled = isGreyed;
    node.ItemCount = count;
    node.Tier = tier->TierValue;
    return node;
}

UIAlchemyCraftingItemNodeModel
AlchemyMenuVisualizer::ConvertToUICraftingItemNodeModel(const UpgradeMaterialInfo& material, bool isGreyed,
                                                        bool isInfoButtonActive) {
    UIAlchemyCraftingItemNodeModel node;
    // A material without a record still gets a node with its amounts; just the picture part stays
    // at its defaults.
    if (material.UpgradeMaterialData)
        node.CopyFrom(ConvertToUIItemNodeModel(*material.UpgradeMaterialData, isGreyed, std::nullopt));
    // The owned amount gets the error colour when it falls short. Owning 3 of 5 colours the 3,
    // while owning 5 of 5 leaves it plain, since the comparison is strict.
    std::string owned = std::to_string(material.OwnedAmount);
    if (material.OwnedAmount < material.RequiredAmount)
        TextStyleUtilities::ApplyColorStyleToString(owned, ColorStyleEnum::ColorStatusErrorText);
    node.ItemTypeCountKey = ITEM_USAGE_COUNT_KEY;
    // The order is part of the contract with the localized text: owned first, required second.
    node.ItemTypeCountParams = {owned, std::to_string(material.RequiredAmount)};
    node.IsInfoButtonActive = isInfoButtonActive;
    return node;
}

// Fills the list and the filter drop-down and returns the ID of the first item shown, or an empty
// string when there is none, which gives the caller something to select. Missing recipes return
// early and leave the former list and its map in place; missing material types just leave the
// drop-down without options.
std::string AlchemyMenuVisualizer::PopulateCraftingList(const std::vector<CraftingInfo>* infos,
                                                        const std::vector<UpgradeMaterialTypeEnum>* materialTypes,
                                                        UpgradeMaterialTypeEnum currentType, bool isAscending) {
    if (!infos || infos->empty()) {
        LOG.Error("PopulateCraftingList: Can't populate UI because there is no recipe data.");
        return {};
    }
    const std::vector<ResultItemEntry> entries = GroupFilterAndSort(*infos, currentType, isAscending);
    UIAlchemyCraftingListModel model;
    model.IsSortAscending = isAscending;
    uiCraftingNodeIndexToItemIDMapper.Clear();
    for (const ResultItemEntry& entry : entries) {
        // A node is added only after its index and ID are in the map. An item that can't be mapped
        // is skipped without using up an index, so later nodes still line up with their IDs.
        const int index = Count(model.Nodes);
        if (!uiCraftingNodeIndexToItemIDMapper.TryAdd(index, entry.Record->ID)) {
            LOG.Error("{0}: Fail to add index to item ID mapper for index {1} and item {2}.",
                      "ConvertToUIItemNodeModels", index, entry.Record->ID);
            continue;
        }
        model.Nodes.push_back(ConvertToUIItemNodeModel(*entry.Record, !entry.IsCraftable, std::nullopt));
    }
    uiFilterIndexToMaterialTypeMapper.clear();
    filterOptions.clear();
    if (!materialTypes || materialTypes->empty()) {
        LOG.Error("ConvertToDropDownItems: Material types can't be null or empty.");
    } else {
        for (const UpgradeMaterialTypeEnum type : *materialTypes) {
            // Types without a filter text get no option, and the indices close up around them: if
            // the second of three types has none, the third becomes option 1. This is why the map
            // is keyed by option and not by position in materialTypes.
            if (type->FilterLocalizationKey.empty())
                continue;
            const std::string key(type->FilterLocalizationKey);
            if (Contains(filterOptions, key)) {
                LOG.Error("ConvertToDropDownItems: Item {0} already exist.", key);
                continue;
            }
            // Must come before the push, while the count is still the index this option will get.
            // If the current type has no option, the model's default index stays.
            if (type == currentType)
                model.DefaultDropDownItemIndex = Count(filterOptions);
            uiFilterIndexToMaterialTypeMapper[Count(filterOptions)] = type;
            filterOptions.push_back(key);
        }
    }
    model.DropDownItemKeys = filterOptions;
    if (uiMainPanel) {
        uiMainPanel->CraftingList()->Populate(model);
        // Also releases a SelectionRoutine that is waiting for the first list.
        isCraftingListPopulated = true;
    }
    // The old index referred to the previous list. Keeping it would make the next selection
    // deselect an unrelated node.
    currentSelectedCraftingListNodeIndex = DEFAULT_INVALID_INDEX;
    return entries.empty() ? std::string() : entries.front().Record->ID;
}

std::vector<std::string> AlchemyMenuVisualizer::ListedItemIds() const {
    std::vector<std::string> ids;
    for (const auto& [index, id] : uiCraftingNodeIndexToItemIDMapper)
        ids.push_back(id);
    return ids;
}

std::vector<std::string> AlchemyMenuVisualizer::FilterOptions() const {
    const Ref<UIAlchemyCraftingList> list = uiMainPanel ? uiMainPanel->CraftingList() : nullptr;
    // Asks the drop-down widget itself and not the filterOptions member, so the answer is empty as
    // long as there is no panel, even if options have been prepared.
    return list && list->DropDown() ? list->DropDown()->Options() : std::vector<std::string>();
}

void AlchemyMenuVisualizer::SetSelectedCraftingItem(const std::string& itemId) {
    // The slot holds one selection at a time, so a newer request takes the place of one still
    // waiting.
    selectionRoutine.Restart(SelectionRoutine(itemId));
}

// The ID is taken by value because the coroutine can outlive the call: a reference to the caller's
// string might dangle once the wait below has suspended it.
Routine AlchemyMenuVisualizer::SelectionRoutine(std::string itemId) {
    // A selection asked for before the list is filled waits for it.
    co_await WaitUntil([this] { return isCraftingListPopulated; });
    // Looked up after the wait, since the map is filled along with the list.
    const std::optional<int> index = uiCraftingNodeIndexToItemIDMapper.TryGetKey(itemId);
    if (!index) {
        LOG.Error("SetSelectedCraftingItem: Fail to find node index for item {0}.", itemId);
        co_return;
    }
    if (!uiMainPanel)
        co_return;
    const Ref<UIAlchemyCraftingList> list = uiMainPanel->CraftingList();
    // A negative index means nothing is selected yet. Deselecting comes first, so choosing the
    // same item again still leaves it selected.
    if (currentSelectedCraftingListNodeIndex >= 0)
        list->SetNodeSelected(currentSelectedCraftingListNodeIndex, false);
    currentSelectedCraftingListNodeIndex = *index;
    list->SetNodeSelected(*index, true);
}

// ---- Result, calculator and selector

void AlchemyMenuVisualizer::PopulateCraftingResult(const CraftingInfo* info, bool isShowSelectionAnimation) {
    if (!info) {
        LOG.Error("PopulateCraftingResult: Crafting info can't be null.");
        return;
    }
    // A recipe without a usable result is passed over without a log line, and the result shown
    // before stays on screen.
    if (info->ResultMaterials.empty() || !info->ResultMaterials.begin()->second.UpgradeMaterialData)
        return;
    // The first result is used, as in GroupFilterAndSort, so the panel and the list show the same
    // item for a recipe.
    const CraftingResultMaterialInfo& result = info->ResultMaterials.begin()->second;
    const BaseUpgradeMaterialData& record = *result.UpgradeMaterialData;
    const UpgradeMaterialTypeEnum type = record.Type();
    UIAlchemyCraftingResultModel model;
    model.ItemNameKey = record.LocalizationNameKey;
    model.ItemTypeIconAtlas = ALCHEMY_ATLAS_NAME;
    model.ItemTypeIconSprite = type ? std::string(type->IconSpriteName) : std::string();
    model.MaterialTypeTextKey = type ? std::string(type->TypeLocalizationKey) : std::string();
    model.OwnedNumber = result.OwnedAmount;
    model.ItemIconAtlas = record.ItemAtlasName;
    model.ItemIconSprite = record.IconSpriteName;
    model.ItemCount = result.ResultAmount;
    if (!uiMainPanel)
        return;
    uiMainPanel->CraftingResult()->Populate(model, isShowSelectionAnimation);
    isCraftingResultPopulated = true;
}

// The last argument is true both for a missing recipe and for one whose requirements aren't met.
// With no recipe the text takes no parameters; otherwise they are the currency's icon index and
// the price, in that order, with -1 as the index when there is no currency.
UIGenericSecondaryButtonModel AlchemyMenuVisualizer::ConvertToCraftButtonModel(const CraftingInfo* info) {
    if (!info)
        return UIGenericSecondaryButtonModel::FromKey(CONVERT_NO_PARAM_KEY, {}, true);
    const CurrencyId currency = info->RequiredCurrency.CurrencyId;
    return UIGenericSecondaryButtonModel::FromKey(CONVERT_WITH_PARAM_KEY,
                                                  {std::to_string(currency ? currency->SpriteIconIndex : -1),
                                                   std::to_string(info->RequiredCurrency.RequiredAmount)},
                                                  !info->IsReachRequirement);
}

// A null info is a valid call here: it empties the node list and turns on the empty button, in
// contrast to PopulateCraftingResult, which logs it and returns.
void AlchemyMenuVisualizer::PopulateMaterialCalculator(const CraftingInfo* info) {
    UIAlchemyMaterialCalculatorModel model;
    model.ConvertButton = ConvertToCraftButtonModel(info);
    model.CraftingNodes.emplace();
    uiCalculatorCraftingNodeIndexToItemIDMapper.clear();
    model.IsEmptyButtonActive = !info;
    if (info) {
        for (const auto& [id, material] : info->CraftingMaterials) {
            const int index = Count(*model.CraftingNodes);
            if (uiCalculatorCraftingNodeIndexToItemIDMapper.contains(index)) {
                LOG.Error("ConvertToUIMaterialCalculatorModel: Fail to add index to item ID mapper for index {0} and "
                          "item {1}.",
                          index, id);
                continue;
            }
            uiCalculatorCraftingNodeIndexToItemIDMapper[index] = id;
            // Each material is greyed by its own shortage. With 2 of 3 owned of one and 4 of 4 of
            // another, the first node alone is grey.
            model.CraftingNodes->push_back(
                ConvertToUICraftingItemNodeModel(material, material.OwnedAmount < material.RequiredAmount, true));
        }
    }
    const Ref<UIAlchemyMaterialCalculator> calculator = Calculator();
    if (!calculator)
        return;
    calculator->Populate(model);
    isMaterialCalculatorPopulated = true;
}

void AlchemyMenuVisualizer::PopulateCraftButton(const CraftingInfo* info) {
    // Refreshes just the button. The material nodes and their index map stay untouched, so they
    // show new amounts only after PopulateMaterialCalculator.
    if (const Ref<UIAlchemyMaterialCalculator> calculator = Calculator())
        calculator->PopulateCraftButton(ConvertToCraftButtonModel(info));
}

void AlchemyMenuVisualizer::PopulateMaterialSelector(const std::vector<CraftingInfo>* infos) {
    if (!infos) {
        LOG.Error("PopulateMaterialSelector: Crafting infos can't be null.");
        return;
    }
    // Cleared even if the new list turns out empty; an empty list is valid here and only a null
    // one is refused.
    uiSelectorNodeIndexToItemIDMapper.clear();
    UIAlchemyMaterialSelectorModel model;
    model.Nodes.emplace();
    for (const CraftingInfo& info : *infos) {
        // A recipe without materials has nothing to stand for it here.
        if (info.CraftingMaterials.empty())
            continue;
        // The first material represents its recipe, whatever else the recipe needs.
        const auto& [id, material] = *info.CraftingMaterials.begin();
        // Counts nodes and not recipes. If the second of three recipes has no materials, the third
        // gets node 1.
        const int index = Count(*model.Nodes);
        if (uiSelectorNodeIndexToItemIDMapper.contains(index)) {
            LOG.Error("ConvertToUIMaterialSelectorModel: Fail to add index to item ID mapper for index {0} and item "
                      "{1}.",
                      index, id);
            continue;
        }
        uiSelectorNodeIndexToItemIDMapper[index] = id;
        // Greyed by the requirement of the whole recipe, unlike the calculator's nodes. A node can
        // therefore be grey although enough of the material it shows is owned. The info button is
        // off here.
        model.Nodes->push_back(ConvertToUICraftingItemNodeModel(material, !info.IsReachRequirement, false));
    }
    const Ref<UIAlchemyMaterialSelector> selector = uiMainPanel ? uiMainPanel->MaterialSelector() : nullptr;
    if (!selector)
        return;
    selector->Populate(model);
    isMaterialSelectorPopulated = true;
}

void AlchemyMenuVisualizer::PopulateMaterialFinder(const MaterialFinderDropAreaModel& model) {
    const Ref<UIMaterialFinder> finder = uiMainPanel ? uiMainPanel->MaterialFinder() : nullptr;
    if (!finder)
        return;
    // Fills the finder without showing it; ShowMaterialFinder is a separate call.
    finder->Populate(&model, true);
    isMaterialFinderPopulated = true;
}

// ---- Count stepper

void AlchemyMenuVisualizer::SetAmountSelector(int amount) {
    // The three stepper setters log a missing calculator, while PopulateMaterialCalculator and
    // PopulateCraftButton skip it silently.
    const Ref<UIAlchemyMaterialCalculator> calculator = Calculator();
    if (!calculator) {
        LOG.Error("SetAmountSelector: Main panel or material calculator is not initialized or missing.");
        return;
    }
    calculator->SetNumberText(std::to_string(amount));
}

void AlchemyMenuVisualizer::SetDecreaseAmountInteractable(bool isInteractable) {
    const Ref<UIAlchemyMaterialCalculator> calculator = Calculator();
    if (!calculator) {
        LOG.Error("SetDecreaseAmountInteractable: Main panel or material calculator is not initialized or "
                  "missing.");
        return;
    }
    // The two sides are set separately, so one can be blocked while the other stays usable.
    // Nothing is derived from the displayed number here; the caller has to update both sides when
    // the amount changes.
    calculator->SetDecreaseSideInteractable(isInteractable);
}

void AlchemyMenuVisualizer::SetIncreaseAmountInteractable(bool isInteractable) {
    const Ref<UIAlchemyMaterialCalculator> calculator = Calculator();
    if (!calculator) {
        LOG.Error("SetIncreaseAmountInteractable: Main panel or material calculator is not initialized or "
                  "missing.");
        return;
    }
    calculator->SetIncreaseSideInteractable(isInteractable);
}

// Null if either the panel or its calculator is missing, so callers need a single test. It is
// fetched anew on each call, because the panel pointer is dropped on unload.
Ref<UIAlchemyMaterialCalculator> AlchemyMenuVisualizer::Calculator() const {
    return uiMainPanel ? uiMainPanel->MaterialCalculator() : nullptr;
}

} // namespace pellinor
