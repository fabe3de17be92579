/*
 * Declares the lobby screen where the player picks a recipe, sets how many times to craft it and
 * sees the result. Control starts in the enter and exit hooks and then runs through routines kept
 * in slots and through handlers for clicks, pointer holds and the crafting reply. The handlers
 * share one selection: recipe type, material filter, result item, crafting info and count. Recipes
 * sit in two caches, one by type and one by type and item id. Outside code reads the selection
 * through const accessors.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/backend/enums/item_enums.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/inventory/crafting_manager.h"
#include "game/lobby/states/base_menu_state.h"

#include <any>

namespace pellinor {

// These types appear in this header only behind handles and references, so forward declarations
// are enough here. Code that calls into them needs their full headers.
class AlchemyMenuVisualizer;
class BaseGameEventServiceModule;
class HeaderBarVisualizer;
class RewardPopupVisualizer;
struct ActDataMaterialFinderModel;
struct CraftingResponseModel;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;

/// The lobby's alchemy screen: recipes by type, the item they make, the chosen recipe's materials and count, and the
/// craft with its animation and rewards.
class AlchemyMenuState : public BaseMenuState, public IStateTraversal {
public:
    static constexpr std::string_view STATE_NAME = "AlchemyMenuState";
    static constexpr char ALCHEMY_TUTORIAL_ID[] = "tut-alchemy-01";
    static constexpr bool DEFAULT_IS_SORT_ASCENDING = true;
    // Lowest count a craft may have. Both count fields below start at the same value, and
    // GetMaxCraftCount does not go under it, so the range of counts is at least 1 to 1.
    static constexpr int MIN_VALID_CRAFT_COUNT = 1;
    static constexpr float FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA = 1.0f;
    static constexpr float BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA = 0.1f;
    static constexpr double CRAFT_COUNT_HOLD_TIME_THRESHOLD = 1.0;
    // Both repeat intervals start at 0.2 and the minimum is 0.01, so with a step of 0.01 they lie
    // 19 steps apart: 0.2 - 19 x 0.01 = 0.01. A larger step or a higher minimum shortens that run.
    static constexpr double CRAFT_COUNT_INCREASE_INITIAL_INTERVAL = 0.2;
    static constexpr double CRAFT_COUNT_DECREASE_INITIAL_INTERVAL = 0.2;
    static constexpr double CRAFT_COUNT_MIN_INTERVAL = 0.01;
    static constexpr double CRAFT_COUNT_ACCELERATION_STEP = 0.01;

    static constexpr char ALCHEMY_MODULE_ID[] = "alchemy/module";
    static constexpr char LOBBY_MODULE_ID[] = "lobby/module";
    static constexpr RecipeTypeEnum DEFAULT_RECIPE_TYPE = RecipeTypeEnum::Refine;
    static constexpr UpgradeMaterialTypeEnum DEFAULT_MATERIAL_TYPE = UpgradeMaterialTypeEnum::None;
    static constexpr char DEFAULT_SELECTED_MATERIAL_ID[] = "";
    /// The tabs, in order: every recipe type but `None`.
    static const std::vector<RecipeTypeEnum>& ALCHEMY_RECIPE_TYPES();
    /// The filter's material kinds: every kind but `LevelUp`.
    static const std::vector<UpgradeMaterialTypeEnum>& ALCHEMY_MATERIAL_TYPES();
    static const std::vector<std::string>& HEADER_BAR_ACTIVE_CURRENCIES();
    static const Set<std::string>& UISFXs();

    explicit AlchemyMenuState(const MenuStateParam& param);
    ~AlchemyMenuState() override;

    int Type() const override { return MenuStateTypeEnum::Alchemy->TypeIndex; }
    void Initialize() override;
    // The inventory screen sends the same literal as the destination when it reports a jump from
    // its material finder to alchemy. Change both together, or the two names stop matching in the
    // reports.
    std::string AnalyticScreenName() const override { return "alchemy"; }

    bool IsShown() const { return isShown; }
    RecipeTypeEnum CurrentRecipeType() const { return currentRecipeType; }
    // Returns a reference to the live field, so a caller that needs the id after the selection
    // changes should copy it.
    const std::string& CurrentResultMaterialID() const { return currentResultMaterialID; }
    UpgradeMaterialTypeEnum CurrentMaterialType() const { return currentMaterialType; }
    // May be empty, so test it before reading. The reference follows the live field, as with the
    // result id.
    const std::optional<CraftingInfo>& CurrentCraftingInfo() const { return currentCraftingInfo; }
    int CurrentMaxCraftingCount() const { return currentMaxCraftingCount; }
    const Owned<AlchemyMenuVisualizer>& Visualizer() const { return alchemyMenuVisualizer; }
    NavigationData CreateNavigateBackAdditionalDataContainer() const;

    /// How many crafts the materials allow: at least 1, and 1 when one of them is short.
    static int GetMaxCraftCount(const std::optional<CraftingInfo>& recipe);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    // These four routines pair with the four slots enterRoutine, craftingRoutine, decreaseRoutine
    // and increaseRoutine below. A slot holds a running routine so that it can be stopped or
    // restarted.
    Routine EnterRoutine();
    Routine CraftingRoutine();
    Routine DecreaseRoutine();
    Routine IncreaseRoutine();
    void Subscribe();
    void Unsubscribe();
    void CacheCraftingInfos();
    std::vector<CraftingInfo> GetCraftingInfosByID(RecipeTypeEnum type, const std::string& itemId) const;
    void SetInitialValues();
    void PopulateCraftingList(const std::string& selectedId);
    void PopulateCraftingResult(bool isShowSelectionAnimation);
    void PopulateMaterialCalculator(std::optional<CraftingInfo> recipe);
    void PopulateCraftButton();
    void RefreshCount();
    void StepDown();
    void StepUp();
    void StartCraftingProcess(const std::string& recipeId, int count);
    void EndCraftingProcess(const std::string& recipeId);
    void SendAnalyticCraftCompleted(const Map<std::string, int>& results) const;
    void PopulateAndShowMaterialFinder(const std::string& itemId);
    // The value travels as std::any, which a receiver must read back with the exact type that was
    // put in. Pass the alpha constants as they are: a plain 0.1 would be stored as a double, and a
    // cast to float would fail.
    void RaiseLobbyEvent(std::string_view eventId, const std::any& value) const;
    void SetHeaderBarCanvasGroup(bool isEnabled, std::optional<float> alpha);
    void EnableHeaderBar();
    void GoToMainMenu(bool isForceCloseRightSide);

    void OnTypeRowClicked(RecipeTypeEnum type);
    /// A recipe type chosen from outside the screen, as a tutorial does: a `RecipeTypeEnum` other than `None`.
    void OnModuleTabButtonClicked(const std::any& recipeType);
    void OnResultItemNodeClicked(const std::string& itemId);
    void OnSortButtonClicked();
    void OnFilterDropDownValueChanged(UpgradeMaterialTypeEnum type);
    void OnEmptyMaterialButtonClicked();
    void OnCraftingNodeButtonClicked(const std::string& itemId);
    void OnMaterialSelectorNodeClicked(const std::string& itemId);
    void OnMaterialDropAreaNodeClicked(const ActDataMaterialFinderModel& act);
    void OnMaterialFinderAlchemyNodeClicked(const RecipeDataMaterialFinderModel& recipe);
    void OnMaterialFinderShopNodeClicked(const ShopDataMaterialFinderModel& shop);
    void OnMaterialFinderBackgroundButtonClicked();
    void OnDecreasePointerDown();
    void OnIncreasePointerDown();
    void OnMinButtonClicked();
    void OnMaxButtonClicked();
    void OnConvertButtonClicked();
    void OnCraftingResponsedCallback(bool success, Shared<CraftingResponseModel> reply);
    void OnBackButtonClicked();
    void OnMainMenuButtonClicked();

    Ref<CraftingManager> craftingManager;
    Ref<BaseGameEventServiceModule> alchemyEventModule;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Owned<AlchemyMenuVisualizer> alchemyMenuVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    RoutineSlot enterRoutine;
    RoutineSlot craftingRoutine;
    RoutineSlot increaseRoutine;
    RoutineSlot decreaseRoutine;
    Ref<BaseGameEventServiceModule> lobbyEventModule;
    bool isSubscribed = false;
    bool isShown = false;
    /// The lobby's header bar wears this screen's canvas group (the craft's dimming, the finder's) until it is put
    /// back.
    bool isHeaderBarCanvasGroupChanged = false;
    bool isSoundLoaded = false;
    Guid soundLoadId;

    RecipeTypeEnum currentRecipeType;
    UpgradeMaterialTypeEnum currentMaterialType;
    std::string currentResultMaterialID;
    bool isCurrentSortAscending = DEFAULT_IS_SORT_ASCENDING;
    std::optional<CraftingInfo> currentCraftingInfo;
    int currentCraftingCount = 1;
    int currentMaxCraftingCount = 1;
    Map<RecipeTypeEnum, std::vector<CraftingInfo>> cachedCrafingInfosByRecipeType;
    // Narrows the recipes by two keys: recipe type first, then an item id. The inner value is a
    // list, so one item can have several recipes of the same type.
    Map<RecipeTypeEnum, Map<std::string, std::vector<CraftingInfo>>> cachedCrafingInfosByResultMaterialID;
    Map<std::string, int> cachedCraftingResults;
    bool isCraftingComplete = false;
    bool isCraftingSuccess = false;
    bool isCraftingAnimationComplete = false;
};

} // namespace pellinor
