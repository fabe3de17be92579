/*
 * Data enters through the Populate and Set methods as recipes, item ids and enum values, and user
 * input leaves through the public events in those same terms. In between, the widgets report only
 * positions or callback models, which the private handlers translate with the index maps. Those
 * maps, the filter texts and the selected index describe the lists as last filled, so a change to
 * how a list is filled has to keep them in step. Loading runs as a routine, with its progress
 * exposed through CurrentState.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/foundation/collections/bi_dictionary.h"
#include "game/inventory/crafting_manager.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/widgets/ui_alchemy_panels.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/pages/ui_page_set.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

class UIPageLoader;

/// The alchemy screen's pages: it loads them, turns recipes into the widgets' models, decides the crafting list's
/// grouping, filter and order, keeps the maps from rows and nodes back to data, and relays the widgets' events to the
/// menu state as recipe types, item ids and material kinds.
class AlchemyMenuVisualizer : public Object {
public:
    enum class State { None = 0, Loading = 1, Loaded = 2 };

    // As a constexpr member this needs AlchemyAtlas and its AtlasName to be usable in constant
    // expressions; initialising either at run time would stop this header compiling. The view does
    // not own its characters.
    static constexpr std::string_view ALCHEMY_ATLAS_NAME = UISpriteAtlasEnum::AlchemyAtlas->AtlasName;
    static constexpr std::string_view ITEM_TIER_BG_ATLAS_NAME = UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName;
    // Real positions count from 0, so -1 can't collide with one. Compare against it before using
    // an index as a key or subscript.
    static constexpr int DEFAULT_INVALID_INDEX = -1;
    static constexpr const char* CONVERT_WITH_PARAM_KEY = LocalizationKeys::MainMenu::Alchemy::CONVERT_WITH_PARAM;
    static constexpr const char* CONVERT_NO_PARAM_KEY = LocalizationKeys::MainMenu::Alchemy::CONVERT_NO_PARAM;
    static constexpr const char* ITEM_USAGE_COUNT_KEY = LocalizationKeys::MainMenu::Alchemy::NODE_ITEM_USAGE_COUNT;

    Event<> EventCraftingAnimationCompleted;
    Event<RecipeTypeEnum> EventTypeRowClicked;
    Event<std::string> EventResultItemNodeClicked;
    Event<UpgradeMaterialTypeEnum> EventFilterDropDownValueChanged;
    Event<> EventSortButtonClicked;
    Event<> EventEmptyMaterialButtonClicked;
    Event<std::string> EventCraftingNodeButtonClicked;
    Event<std::string> EventCraftingNodeInfoButtonClicked;
    Event<> EventConvertButtonClicked;
    // Press and release are separate events, so a listener that starts repeating on down has to
    // stop on the matching up.
    Event<> EventDecreasePointerDown, EventDecreasePointerUp, EventIncreasePointerDown, EventIncreasePointerUp;
    Event<> EventMinButtonClicked, EventMaxButtonClicked;
    Event<std::string> EventMaterialSelectorNodeClicked;
    Event<> EventMaterialSelectorBackgroundButtonClicked;
    // The finder events pass their model by reference; a listener that needs it after the call
    // returns should keep a copy.
    Event<const ActDataMaterialFinderModel&> EventMaterialDropAreaNodeClicked;
    Event<const RecipeDataMaterialFinderModel&> EventMaterialFinderAlchemyNodeClicked;
    Event<const ShopDataMaterialFinderModel&> EventMaterialFinderShopNodeClicked;
    Event<> EventMaterialFinderBackgroundButtonClicked;

    void Init();
    void LoadUIComponent();
    void Dispose();

    void ShowMainPanel();
    void HideMainPanel();
    void ShowMaterialSelector();
    void HideMaterialSelector();
    void ShowMaterialFinder();
    void HideMaterialFinder();
    void ShowCraftingAnimation();
    void HideCraftingAnimation();
    void StartCraftingAnimation();
    void EndCraftingAnimation();

    // The lists come by pointer, so the signature admits null, whereas GroupFilterAndSort takes a
    // reference and needs a real vector.
    void PopulateRecipeTypeList(const std::vector<RecipeTypeEnum>* types);
    void SetSelectedRecipeType(RecipeTypeEnum type);
    /// Answers the id of the first item shown, empty when there is none.
    std::string PopulateCraftingList(const std::vector<CraftingInfo>* infos,
                                     const std::vector<UpgradeMaterialTypeEnum>* materialTypes,
                                     UpgradeMaterialTypeEnum currentType, bool isAscending);
    // Takes an item id, not a node index, so the id returned by PopulateCraftingList fits here
    // once it is known not to be empty.
    void SetSelectedCraftingItem(const std::string& itemId);
    void PopulateCraftingResult(const CraftingInfo* info, bool isShowSelectionAnimation);
    void PopulateMaterialCalculator(const CraftingInfo* info);
    void PopulateCraftButton(const CraftingInfo* info);
    void PopulateMaterialSelector(const std::vector<CraftingInfo>* infos);
    void PopulateMaterialFinder(const MaterialFinderDropAreaModel& model);
    void SetAmountSelector(int amount);
    void SetDecreaseAmountInteractable(bool isInteractable);
    void SetIncreaseAmountInteractable(bool isInteractable);

    State CurrentState() const { return currentState; }
    /// The crafting list's item ids, in node order.
    std::vector<std::string> ListedItemIds() const;
    /// The texts that the filter shows.
    std::vector<std::string> FilterOptions() const;
    Ref<UIAlchemyPanel> MainPanel() const { return uiMainPanel; }
    Ref<UIAlchemyMaterialCalculator> Calculator() const;

    static UIGenericSecondaryButtonModel ConvertToCraftButtonModel(const CraftingInfo* info);
    static UIAlchemyCraftingItemNodeModel ConvertToUICraftingItemNodeModel(const UpgradeMaterialInfo& material,
                                                                           bool isGreyed, bool isInfoButtonActive);
    /// The crafting list's entries: one per item that the recipes make, in first-seen order, craftable when any of
    /// its recipes is affordable; kept to one material kind unless it is `None`, and sorted.
    struct ResultItemEntry {
        Shared<BaseUpgradeMaterialData> Record;
        // Starts false, so an item stays uncraftable until one affordable recipe for it is found.
        bool IsCraftable = false;
    };
    // For example, recipes making A, B, A with only the third affordable give two entries: A
    // craftable and B not, with A first until the sort. Being static, it can't touch the maps or
    // the selection.
    static std::vector<ResultItemEntry> GroupFilterAndSort(const std::vector<CraftingInfo>& infos,
                                                           UpgradeMaterialTypeEnum type, bool isAscending);

private:
    Routine LoadUIComponentProcess();
    // The id is taken by value because a routine can outlive the statement that started it; a
    // reference could dangle after the first suspension.
    Routine SelectionRoutine(std::string itemId);
    void OnOverlayPageLoaded();
    // Attaching the handlers twice would raise each outgoing event twice per click, hence the
    // isSubscribed flag.
    void Subscribe();
    void Unsubscribe();
    void UnloadUIComponent();

    // The row is a position, not an enum value: row 2 means whichever type
    // uiRowIndexToRecipeTypeMapper holds under 2.
    void OnTypeRowClicked(int row);
    void OnCraftingListNodeClicked(const UIItemNodeClickedCallbackModel& model);
    void OnFilterDropDownValueChanged(int option);
    void OnCraftingNodeButtonClicked(const UIItemNodeClickedCallbackModel& model);
    void OnCraftingNodeInfoButtonClicked(int index);
    void OnSelectorNodeClicked(const UIItemNodeClickedCallbackModel& model);
    void OnDropAreaButtonClicked(const MaterialFinderNavigationObject& navigation);

    static UIAlchemyItemNodeModel ConvertToUIItemNodeModel(const BaseUpgradeMaterialData& record, bool isGreyed,
                                                           std::optional<int> count);

    Ref<UIPageLoader> uiPageLoader;
    Ref<UIAlchemyOverlayCanvas> uiOverlayCanvas;
    Ref<UIAlchemyCameraCanvas> uiCameraCanvas;
    Ref<UIAlchemyPanel> uiMainPanel;
    // Loading and selection have separate slots, so starting one doesn't replace the other's
    // routine.
    RoutineSlot loadRoutine;
    RoutineSlot selectionRoutine;
    bool isLoadPageCalled = false;
    bool isSubscribed = false;
    bool isTypeListPopulated = false;
    bool isCraftingListPopulated = false;
    bool isCraftingResultPopulated = false;
    bool isMaterialCalculatorPopulated = false;
    bool isMaterialSelectorPopulated = false;
    bool isMaterialFinderPopulated = false;
    UIPageSet pages;
    Map<int, RecipeTypeEnum> uiRowIndexToRecipeTypeMapper;
    // Two-way, since clicks arrive as indices while selection arrives as an id. That needs each id
    // to appear once, which holds because the grouping gives one entry per item.
    BiDictionary<int, std::string> uiCraftingNodeIndexToItemIDMapper;
    // Keyed by option position because the caller supplies the list of kinds, so an option's index
    // need not equal its enum value.
    Map<int, UpgradeMaterialTypeEnum> uiFilterIndexToMaterialTypeMapper;
    Map<int, std::string> uiSelectorNodeIndexToItemIDMapper;
    Map<int, std::string> uiCalculatorCraftingNodeIndexToItemIDMapper;
    std::vector<std::string> filterOptions;
    Color notSelectedTypeTabColor{0, 0, 0, 0};
    Color selectedTypeTabColor{0, 0, 0, 0};
    // Refers to a node of the current crafting list; after a refill the same number can stand for
    // a different item.
    int currentSelectedCraftingListNodeIndex = DEFAULT_INVALID_INDEX;
    State currentState = State::None;
};

} // namespace pellinor
