/*
 * Runs the alchemy screen, where the player picks a recipe type and an item, sets a count and
 * crafts, or opens the finder to see where a material comes from. Entering creates the view and
 * starts EnterRoutine, which caches the recipes, restores or defaults the selection and fills the
 * panel once the view and sounds are loaded. A change of selection runs through the list, then the
 * result, then the calculator, because the list settles the item the other two read. Crafting is a
 * coroutine that waits for the reply and then for the animation. OnExitState stops the coroutines
 * before it drops the view they use.
 */
#include "game/inventory/states/alchemy_menu_state.h"

#include "game/app/game_controller.h"
#include "game/backend/models/item_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/navigation_to_alchemy_state_model.h"
#include "game/inventory/visualizers/alchemy_menu_visualizer.h"
#include "game/lobby/menu_state_controller.h"
#include "game/lobby/states/lobby_state.h"
#include "game/services/analytics/pel_analytic_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/shop/shop_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

#include <climits>

namespace pellinor {
namespace {
constexpr Logger LOG("{0}| ", "AlchemyMenuState");
constexpr std::string_view TITLE_KEY = LocalizationKeys::MainMenu::Alchemy::TITLE;
constexpr std::string_view CRAFT_SOUND = SoundConfigKeys::UISFX::Alchemy::CRAFTING_SFX_SOUND_ID;
constexpr std::string_view PLUS_SOUND = SoundConfigKeys::UISFX::Button::PLUS_BUTTON_CLICK_SFX_SOUND_ID;
constexpr std::string_view MINUS_SOUND = SoundConfigKeys::UISFX::Button::MINUS_BUTTON_CLICK_SFX_SOUND_ID;
// Both ids are raised on the lobby module through RaiseLobbyEvent. The first carries a bool and
// the second a float inside std::any, so a listener has to cast to exactly those types.
constexpr std::string_view SET_ENABLED_HEADER_BAR = "lobby/set-enabled-header-bar-canvas-group";
constexpr std::string_view SET_HEADER_BAR_ALPHA = "lobby/set-header-bar-canvas-group-alpha";
} // namespace

AlchemyMenuState::AlchemyMenuState(const MenuStateParam& param) : BaseMenuState(param) {}

// Built once, on the first call, in the order Members() gives and without None. The static keeps
// its address, which lets EnterRoutine pass a pointer to the view.
const std::vector<RecipeTypeEnum>& AlchemyMenuState::ALCHEMY_RECIPE_TYPES() {
    static const std::vector<RecipeTypeEnum> TYPES = [] {
        std::vector<RecipeTypeEnum> types;
        for (const RecipeTypeEnum type : RecipeTypeEnum::Members())
            if (type != RecipeTypeEnum::None)
                types.push_back(type);
        return types;
    }();
    return TYPES;
}

// The same one-time build for the filter choices, leaving out LevelUp.
const std::vector<UpgradeMaterialTypeEnum>& AlchemyMenuState::ALCHEMY_MATERIAL_TYPES() {
    static const std::vector<UpgradeMaterialTypeEnum> TYPES = [] {
        std::vector<UpgradeMaterialTypeEnum> types;
        for (const UpgradeMaterialTypeEnum type : UpgradeMaterialTypeEnum::Members())
            if (type != UpgradeMaterialTypeEnum::LevelUp)
                types.push_back(type);
        return types;
    }();
    return TYPES;
}

const std::vector<std::string>& AlchemyMenuState::HEADER_BAR_ACTIVE_CURRENCIES() {
    static const std::vector<std::string> CURRENCIES{std::string(CurrencyId::SoftCurrency.Value())};
    return CURRENCIES;
}

// This is the set EnterRoutine loads and waits for before the panel is shown. A further sound
// played by this state has to be added here to be loaded with the others.
const Set<std::string>& AlchemyMenuState::UISFXs() {
    static const Set<std::string> SOUNDS{std::string(CRAFT_SOUND), std::string(PLUS_SOUND), std::string(MINUS_SOUND)};
    return SOUNDS;
}

AlchemyMenuState::~AlchemyMenuState() = default;

void AlchemyMenuState::Initialize() {
    BaseMenuState::Initialize();
    // GoToMainMenu switches to this state through SetState, so the transition is registered up
    // front.
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

void AlchemyMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    // The crafting manager, header bar and view are set before Subscribe, which attaches handlers
    // to them. The first two may be null and are checked where they are used; the handlers use the
    // view unchecked, so it has to live until OnExitState.
    craftingManager = gameController ? gameController->GetCraftingManager().Get() : nullptr;
    const Ref<LobbyState> lobby = ParentState();
    headerBarVisualizer = lobby ? lobby->GetHeaderBarVisualizer() : nullptr;
    alchemyMenuVisualizer = MakeOwned<AlchemyMenuVisualizer>();
    alchemyMenuVisualizer->Init();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    Subscribe();
    enterRoutine.Restart(EnterRoutine());
}

Routine AlchemyMenuState::EnterRoutine() {
    // The caches come first because the Populate calls below read them. SetInitialValues then
    // settles the type, filter, item and sort order they are read with.
    CacheCraftingInfos();
    SetInitialValues();
    alchemyMenuVisualizer->LoadUIComponent();
    // Set before the load is requested, so that a callback that runs at once is not overwritten.
    // Without a sound manager it is true from the start, and the wait below depends on the view
    // alone.
    isSoundLoaded = !gameDataSoundManager;
    if (gameDataSoundManager)
        soundLoadId = gameDataSoundManager->LoadSoundId(UISFXs(), Bind(this, [this] { isSoundLoaded = true; }));
    co_await WaitUntil([this] {
        return isSoundLoaded && alchemyMenuVisualizer &&
               alchemyMenuVisualizer->CurrentState() == AlchemyMenuVisualizer::State::Loaded;
    });
    EnableHeaderBar();
    alchemyMenuVisualizer->PopulateRecipeTypeList(&ALCHEMY_RECIPE_TYPES());
    alchemyMenuVisualizer->SetSelectedRecipeType(currentRecipeType);
    // Runs before the result and the calculator because it replaces an empty id with the first
    // item listed, and both of them read currentResultMaterialID.
    PopulateCraftingList(currentResultMaterialID);
    PopulateCraftingResult(true);
    PopulateMaterialCalculator(std::nullopt);
    alchemyMenuVisualizer->ShowMainPanel();
    // Set before the event is raised, so that a listener that answers at once with a tab click
    // gets past the isShown check in OnModuleTabButtonClicked.
    isShown = true;
    if (alchemyEventModule)
        alchemyEventModule->RaiseEvent(GameEventKeys::Alchemy::MAIN_PANEL_SHOWED);
    // Lowered last, after the lists, result and calculator have been filled.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
}

void AlchemyMenuState::SetInitialValues() {
    const NavigationData data = navigationManager ? navigationManager->GetCurrentAdditionalData() : nullptr;
    const std::optional<NavigationToAlchemyStateModel> record =
        data ? data->TryGetAdditionalDataValue<NavigationToAlchemyStateModel>(NavigationToAlchemyStateModel::KEY)
             : std::nullopt;
    // The record restores the selection after a trip from the finder. An empty recipe or material
    // type falls back to its default, while an empty item id is kept as it is, since
    // PopulateCraftingList turns it into the first item listed.
    if (record) {
        currentRecipeType = record->RecipeType ? record->RecipeType : DEFAULT_RECIPE_TYPE;
        currentMaterialType = record->MaterialType ? record->MaterialType : DEFAULT_MATERIAL_TYPE;
        currentResultMaterialID = record->ResultMaterialID;
        isCurrentSortAscending = record->IsSortAscending;
        return;
    }
    // Until the alchemy tutorial is completed, a plain entry opens on Convert instead of the
    // default type. Without a tutorial manager the tutorial counts as done.
    const bool isTutorialDone = !tutorialManager || tutorialManager->IsTutorialCompleted(ALCHEMY_TUTORIAL_ID);
    currentRecipeType = isTutorialDone ? DEFAULT_RECIPE_TYPE : RecipeTypeEnum::Convert;
    currentMaterialType = DEFAULT_MATERIAL_TYPE;
    currentResultMaterialID = DEFAULT_SELECTED_MATERIAL_ID;
    isCurrentSortAscending = DEFAULT_IS_SORT_ASCENDING;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
}

void AlchemyMenuState::OnExitState() {
    isShown = false;
    if (!soundLoadId.IsEmpty() && gameDataSoundManager)
        gameDataSoundManager->UnloadSoundId(soundLoadId);
    soundLoadId = {};
    // The routines use the view without checking it, so they stop before it is disposed. A craft
    // request already sent is not cancelled here; its reply no longer reaches this state once
    // Unsubscribe has removed the handler.
    enterRoutine.Stop();
    craftingRoutine.Stop();
    increaseRoutine.Stop();
    decreaseRoutine.Stop();
    // Left in the middle of a craft or with the finder open: the next screen's header bar is shown whole again.
    if (isHeaderBarCanvasGroupChanged)
        SetHeaderBarCanvasGroup(false, FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
    // Has to follow the header bar reset, because it clears lobbyEventModule and RaiseLobbyEvent
    // then does nothing. It has to precede the clearing of headerBarVisualizer and
    // craftingManager, because it removes handlers from both.
    Unsubscribe();
    // A CraftingRoutine stopped halfway does not reach its own UnblockCurrenciesRefresh, so the
    // block is lifted here as well.
    if (headerBarVisualizer) {
        headerBarVisualizer->UnblockCurrenciesRefresh();
        headerBarVisualizer->DisableHeaderBar();
    }
    headerBarVisualizer = nullptr;
    if (alchemyMenuVisualizer) {
        alchemyMenuVisualizer->HideMainPanel();
        alchemyMenuVisualizer->Dispose();
    }
    alchemyMenuVisualizer = nullptr;
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    rewardPopupVisualizer = nullptr;
    cachedCrafingInfosByRecipeType.clear();
    cachedCrafingInfosByResultMaterialID.clear();
    cachedCraftingResults.clear();
    isCraftingComplete = isCraftingSuccess = isCraftingAnimationComplete = false;
    craftingManager = nullptr;
    BaseMenuState::OnExitState();
}

// isSubscribed makes a second call do nothing, so handlers are not attached twice. Those on the
// crafting manager, the alchemy module and the header bar are taken off in Unsubscribe, as this
// state does not own these objects. The view's handlers are not, because OnExitState drops the
// view itself.
void AlchemyMenuState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    AlchemyMenuVisualizer& view = *alchemyMenuVisualizer;
    view.EventCraftingAnimationCompleted.Add(this, [this] { isCraftingAnimationComplete = true; });
    view.EventTypeRowClicked.Add(this, &AlchemyMenuState::OnTypeRowClicked);
    view.EventResultItemNodeClicked.Add(this, &AlchemyMenuState::OnResultItemNodeClicked);
    view.EventFilterDropDownValueChanged.Add(this, &AlchemyMenuState::OnFilterDropDownValueChanged);
    view.EventSortButtonClicked.Add(this, &AlchemyMenuState::OnSortButtonClicked);
    view.EventEmptyMaterialButtonClicked.Add(this, &AlchemyMenuState::OnEmptyMaterialButtonClicked);
    view.EventCraftingNodeButtonClicked.Add(this, &AlchemyMenuState::OnCraftingNodeButtonClicked);
    view.EventCraftingNodeInfoButtonClicked.Add(this, &AlchemyMenuState::PopulateAndShowMaterialFinder);
    view.EventConvertButtonClicked.Add(this, &AlchemyMenuState::OnConvertButtonClicked);
    view.EventMinButtonClicked.Add(this, &AlchemyMenuState::OnMinButtonClicked);
    view.EventMaxButtonClicked.Add(this, &AlchemyMenuState::OnMaxButtonClicked);
    view.EventDecreasePointerDown.Add(this, &AlchemyMenuState::OnDecreasePointerDown);
    view.EventIncreasePointerDown.Add(this, &AlchemyMenuState::OnIncreasePointerDown);
    view.EventDecreasePointerUp.Add(this, [this] { decreaseRoutine.Stop(); });
    view.EventIncreasePointerUp.Add(this, [this] { increaseRoutine.Stop(); });
    view.EventMaterialSelectorNodeClicked.Add(this, &AlchemyMenuState::OnMaterialSelectorNodeClicked);
    view.EventMaterialSelectorBackgroundButtonClicked.Add(this,
                                                          [this] { alchemyMenuVisualizer->HideMaterialSelector(); });
    view.EventMaterialDropAreaNodeClicked.Add(this, &AlchemyMenuState::OnMaterialDropAreaNodeClicked);
    view.EventMaterialFinderAlchemyNodeClicked.Add(this, &AlchemyMenuState::OnMaterialFinderAlchemyNodeClicked);
    view.EventMaterialFinderShopNodeClicked.Add(this, &AlchemyMenuState::OnMaterialFinderShopNodeClicked);
    view.EventMaterialFinderBackgroundButtonClicked.Add(this,
                                                        &AlchemyMenuState::OnMaterialFinderBackgroundButtonClicked);
    if (craftingManager)
        craftingManager->EventCraftingResponsedCallback.Add(this, &AlchemyMenuState::OnCraftingResponsedCallback);
    // A missing module is logged and the screen carries on without it, which is why the later uses
    // check the pointer.
    alchemyEventModule = GameEvents::TryGetModule(GameEventKeys::Alchemy::MODULE);
    if (!alchemyEventModule)
        LOG.Error("OnEnterState: Event module {0} doesn't exist.", ALCHEMY_MODULE_ID);
    lobbyEventModule = GameEvents::TryGetModule(LOBBY_MODULE_ID);
    if (!lobbyEventModule)
        LOG.Error("OnEnterState: Event module {0} doesn't exist.", LOBBY_MODULE_ID);
    if (alchemyEventModule)
        alchemyEventModule->AddListener(GameEventKeys::Alchemy::TAB_BUTTON_CLICKED, this,
                                        &AlchemyMenuState::OnModuleTabButtonClicked);
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this, &AlchemyMenuState::OnBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &AlchemyMenuState::OnMainMenuButtonClicked);
    }
}

void AlchemyMenuState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (craftingManager)
        craftingManager->EventCraftingResponsedCallback.Remove(this);
    if (alchemyEventModule)
        alchemyEventModule->RemoveListener(GameEventKeys::Alchemy::TAB_BUTTON_CLICKED, this);
    alchemyEventModule = nullptr;
    lobbyEventModule = nullptr;
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
}

// ---- Recipes

void AlchemyMenuState::CacheCraftingInfos() {
    // Keeps the same recipes in two forms per type: a flat list for the crafting list and a map by
    // result item for lookups. The infos are worked out for one craft and hold the amounts owned
    // at this moment, so they go stale after a craft; OnCraftingResponsedCallback rebuilds them.
    // Without the data manager or the crafting manager both caches stay empty.
    cachedCrafingInfosByRecipeType.clear();
    cachedCrafingInfosByResultMaterialID.clear();
    if (!gameDataManager || !craftingManager)
        return;
    for (const RecipeTypeEnum type : ALCHEMY_RECIPE_TYPES()) {
        // Indexing creates the entry even when the type has no usable recipe, so a later lookup
        // finds an empty list instead of a missing type.
        std::vector<CraftingInfo>& byType = cachedCrafingInfosByRecipeType[type];
        Map<std::string, std::vector<CraftingInfo>>& byItem = cachedCrafingInfosByResultMaterialID[type];
        for (const Shared<RecipeModel>& recipe : gameDataManager->GetFilteredRecipeByRecipeType(type)) {
            if (!recipe)
                continue;
            const std::optional<CraftingInfo> info = craftingManager->TryGetCraftingRequirements(recipe->Id, 1);
            if (!info) {
                LOG.Error("CacheCraftingInfos: Fail to get crafting requirements for recipe {0}.", recipe->Id);
                continue;
            }
            if (info->ResultMaterials.empty() || info->ResultMaterials.begin()->first.empty()) {
                LOG.Error("CacheCraftingInfos: Recipe {0} has no result material.", recipe->Id);
                continue;
            }
            // A recipe is filed under the first entry of ResultMaterials only. Recipes that share
            // that item share a list: two ways to make one item give a list of 2, and the
            // calculator then waits for the player's choice.
            byItem[info->ResultMaterials.begin()->first].push_back(*info);
            byType.push_back(*info);
        }
    }
}

// Returns a copy, so the result stays valid when the cache is rebuilt. An unknown type or item is
// logged and gives an empty list; the callers check for an empty currentResultMaterialID first, so
// that having nothing selected is not logged as an error.
std::vector<CraftingInfo> AlchemyMenuState::GetCraftingInfosByID(RecipeTypeEnum type, const std::string& itemId) const {
    const Map<std::string, std::vector<CraftingInfo>>* byItem = cachedCrafingInfosByResultMaterialID.TryGet(type);
    if (!byItem) {
        LOG.Error("GetCraftingInfosByID: Fail to get cached crafing infos of recipe type {0}.", type.Value());
        return {};
    }
    if (const std::vector<CraftingInfo>* list = byItem->TryGet(itemId))
        return *list;
    LOG.Error("GetCraftingInfosByID: Fail to get cached crafing infos of item {0}.", itemId);
    return {};
}

// ---- Display

void AlchemyMenuState::PopulateCraftingList(const std::string& selectedId) {
    const std::vector<CraftingInfo>* recipes = cachedCrafingInfosByRecipeType.TryGet(currentRecipeType);
    if (!recipes)
        LOG.Error("PopulateCraftingList: Fail to get cached crafing infos of recipe type {0}.",
                  currentRecipeType.Value());
    const std::string first = alchemyMenuVisualizer->PopulateCraftingList(recipes, &ALCHEMY_MATERIAL_TYPES(),
                                                                          currentMaterialType, isCurrentSortAscending);
    // selectedId may refer to currentResultMaterialID itself, as in EnterRoutine, so the member
    // must not be cleared before this line. A given id is taken as it is, without a check that the
    // filtered list contains it. With an empty id and an empty list, nothing is selected.
    currentResultMaterialID = selectedId.empty() ? first : selectedId;
    if (!currentResultMaterialID.empty())
        alchemyMenuVisualizer->SetSelectedCraftingItem(currentResultMaterialID);
}

void AlchemyMenuState::PopulateCraftingResult(bool isShowSelectionAnimation) {
    // A filter that leaves nothing listed leaves nothing selected.
    if (currentResultMaterialID.empty())
        return;
    const std::vector<CraftingInfo> recipes = GetCraftingInfosByID(currentRecipeType, currentResultMaterialID);
    if (recipes.empty()) {
        LOG.Error("PopulateCraftingResult: Fail to get crafting info for material {0}.", currentResultMaterialID);
        return;
    }
    // The item's recipes share their first result, so the first recipe serves for the display. The
    // pointer leads into a local copy and is good only for the duration of the call.
    alchemyMenuVisualizer->PopulateCraftingResult(&recipes.front(), isShowSelectionAnimation);
}

// Shows the recipe it is given. Given none, it takes the selected item's recipe if there is
// exactly one; otherwise the calculator is left without a recipe.
void AlchemyMenuState::PopulateMaterialCalculator(std::optional<CraftingInfo> recipe) {
    if (!recipe && !currentResultMaterialID.empty()) {
        // With several recipes for the item, the player picks one in the selector.
        const std::vector<CraftingInfo> recipes = GetCraftingInfosByID(currentRecipeType, currentResultMaterialID);
        if (recipes.size() == 1)
            recipe = recipes.front();
    }
    currentCraftingInfo = recipe;
    // Worked out before the OnMinButtonClicked call below, which compares it with the minimum to
    // decide whether the count can be raised. That call also redraws the count and the craft
    // button for the new recipe.
    currentMaxCraftingCount = GetMaxCraftCount(currentCraftingInfo);
    // The recipes on offer were the previous item's: a calculator filled again closes their choice, so that another
    // item picked in the list or another tab never shows them.
    alchemyMenuVisualizer->HideMaterialSelector();
    alchemyMenuVisualizer->PopulateMaterialCalculator(currentCraftingInfo ? &*currentCraftingInfo : nullptr);
    OnMinButtonClicked();
}

// The scarcest material sets the limit. Owning 7 of a material that needs 2 and 9 of one that
// needs 4 allows 3 and 2 crafts, so the result is 2, provided the minimum is not higher. The
// minimum is also returned with no recipe or too little of a material, so the result does not
// prove that a craft is affordable; IsReachRequirement tells that.
int AlchemyMenuState::GetMaxCraftCount(const std::optional<CraftingInfo>& recipe) {
    if (!recipe)
        return MIN_VALID_CRAFT_COUNT;
    // Starts at the largest int so that the first material sets the bound.
    int maximum = INT_MAX;
    for (const auto& [id, material] : recipe->CraftingMaterials) {
        if (material.OwnedAmount < material.RequiredAmount)
            return MIN_VALID_CRAFT_COUNT;
        // A required amount of 0 is kept out of the division and counts as 0, which the final max
        // raises to the minimum.
        const int allowed = material.RequiredAmount == 0 ? 0 : material.OwnedAmount / material.RequiredAmount;
        maximum = std::min(maximum, allowed);
    }
    return std::max(maximum, MIN_VALID_CRAFT_COUNT);
}

void AlchemyMenuState::RefreshCount() {
    alchemyMenuVisualizer->SetAmountSelector(currentCraftingCount);
    PopulateCraftButton();
}

void AlchemyMenuState::PopulateCraftButton() {
    if (!currentCraftingInfo || !craftingManager) {
        alchemyMenuVisualizer->PopulateCraftButton(nullptr);
        return;
    }
    // currentCraftingInfo is worked out for one craft, so the requirements are asked for again
    // with the chosen count. If that fails, the button keeps what it showed before.
    const std::optional<CraftingInfo> requirements =
        craftingManager->TryGetCraftingRequirements(currentCraftingInfo->RecipeID, currentCraftingCount);
    if (!requirements) {
        LOG.Error("PopulateCraftButton: Fail to get crafting requirements for recipe {0}.",
                  currentCraftingInfo->RecipeID);
        return;
    }
    alchemyMenuVisualizer->PopulateCraftButton(&*requirements);
}

// Serves the button and also PopulateMaterialCalculator, so a count chosen for one recipe is not
// carried over to the next.
void AlchemyMenuState::OnMinButtonClicked() {
    currentCraftingCount = MIN_VALID_CRAFT_COUNT;
    RefreshCount();
    alchemyMenuVisualizer->SetDecreaseAmountInteractable(false);
    alchemyMenuVisualizer->SetIncreaseAmountInteractable(MIN_VALID_CRAFT_COUNT < currentMaxCraftingCount);
}

// GetMaxCraftCount does not go below the minimum. When the two are equal, both amount buttons end
// up disabled.
void AlchemyMenuState::OnMaxButtonClicked() {
    currentCraftingCount = currentMaxCraftingCount;
    RefreshCount();
    alchemyMenuVisualizer->SetDecreaseAmountInteractable(currentMaxCraftingCount > MIN_VALID_CRAFT_COUNT);
    alchemyMenuVisualizer->SetIncreaseAmountInteractable(false);
}

// Does nothing at the minimum, so a held button cannot push the count below it. It updates the
// decrease button only; DecreaseRoutine sets the other one.
void AlchemyMenuState::StepDown() {
    if (currentCraftingCount <= MIN_VALID_CRAFT_COUNT)
        return;
    --currentCraftingCount;
    RefreshCount();
    alchemyMenuVisualizer->SetDecreaseAmountInteractable(currentCraftingCount > MIN_VALID_CRAFT_COUNT);
}

// The counterpart of StepDown, bounded by currentMaxCraftingCount, which depends on the recipe in
// the calculator.
void AlchemyMenuState::StepUp() {
    if (currentCraftingCount >= currentMaxCraftingCount)
        return;
    ++currentCraftingCount;
    RefreshCount();
    alchemyMenuVisualizer->SetIncreaseAmountInteractable(currentCraftingCount < currentMaxCraftingCount);
}

// Stops the opposite hold first, so that two loops do not pull the count in both directions.
void AlchemyMenuState::OnDecreasePointerDown() {
    increaseRoutine.Stop();
    decreaseRoutine.Restart(DecreaseRoutine());
}

void AlchemyMenuState::OnIncreasePointerDown() {
    decreaseRoutine.Stop();
    increaseRoutine.Restart(IncreaseRoutine());
}

// A press counts at once, so a short tap gives exactly one step. Holding past the threshold starts
// the repeat. The loop has no end of its own: it is stopped when the pointer goes up, when the
// other button is pressed or on exit.
Routine AlchemyMenuState::DecreaseRoutine() {
    StepDown();
    alchemyMenuVisualizer->SetIncreaseAmountInteractable(true);
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlay(std::string(MINUS_SOUND));
    co_await WaitSeconds(CRAFT_COUNT_HOLD_TIME_THRESHOLD);
    double interval = CRAFT_COUNT_DECREASE_INITIAL_INTERVAL;
    while (true) {
        StepDown();
        // The interval shrinks before the wait, so the first repeat already waits one step less
        // than the initial value. Starting at 0.5 with a step of 0.125 and a minimum of 0.3, the
        // waits are 0.375 and then 0.25 from there on: the comparison comes before the
        // subtraction, so the last value can lie below the minimum by less than a step.
        if (interval > CRAFT_COUNT_MIN_INTERVAL)
            interval -= CRAFT_COUNT_ACCELERATION_STEP;
        co_await WaitSeconds(interval);
        if (gameDataSoundManager)
            gameDataSoundManager->StartPlay(std::string(MINUS_SOUND));
    }
}

// Works like DecreaseRoutine, with its own initial interval but the same threshold, acceleration
// and minimum.
Routine AlchemyMenuState::IncreaseRoutine() {
    StepUp();
    alchemyMenuVisualizer->SetDecreaseAmountInteractable(true);
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlay(std::string(PLUS_SOUND));
    co_await WaitSeconds(CRAFT_COUNT_HOLD_TIME_THRESHOLD);
    double interval = CRAFT_COUNT_INCREASE_INITIAL_INTERVAL;
    while (true) {
        StepUp();
        if (interval > CRAFT_COUNT_MIN_INTERVAL)
            interval -= CRAFT_COUNT_ACCELERATION_STEP;
        co_await WaitSeconds(interval);
        if (gameDataSoundManager)
            gameDataSoundManager->StartPlay(std::string(PLUS_SOUND));
    }
}

// Returning early for the current type keeps the chosen item, recipe and count. For a new type the
// old item no longer applies, so the empty id asks for the first one listed.
void AlchemyMenuState::OnTypeRowClicked(RecipeTypeEnum type) {
    if (type == currentRecipeType)
        return;
    currentRecipeType = type;
    alchemyMenuVisualizer->SetSelectedRecipeType(type);
    PopulateCraftingList({});
    PopulateCraftingResult(true);
    PopulateMaterialCalculator(std::nullopt);
}

void AlchemyMenuState::OnModuleTabButtonClicked(const std::any& recipeType) {
    // The pointer form of any_cast gives null for a wrong payload type instead of throwing, so a
    // bad event ends in the log line.
    const RecipeTypeEnum* type = std::any_cast<RecipeTypeEnum>(&recipeType);
    if (!type || *type == RecipeTypeEnum::None)
        return LOG.Error("OnModuleAlchemyTabButtonClicked: module event param is invalid");
    // Before the enter routine has filled the panel, a tab click is dropped and not remembered.
    if (isShown)
        OnTypeRowClicked(*type);
}

void AlchemyMenuState::OnResultItemNodeClicked(const std::string& itemId) {
    // Clicking the selected item again leaves a recipe picked in the selector and the chosen count
    // alone.
    if (itemId == currentResultMaterialID)
        return;
    currentResultMaterialID = itemId;
    alchemyMenuVisualizer->SetSelectedCraftingItem(itemId);
    PopulateCraftingResult(true);
    PopulateMaterialCalculator(std::nullopt);
}

void AlchemyMenuState::OnFilterDropDownValueChanged(UpgradeMaterialTypeEnum type) {
    // The selected item may not pass the new filter, so the empty id moves the selection to the
    // first item listed. If nothing passes, the id becomes empty and the calculator is left
    // without a recipe.
    currentMaterialType = type;
    PopulateCraftingList({});
    PopulateCraftingResult(true);
    PopulateMaterialCalculator(std::nullopt);
}

void AlchemyMenuState::OnSortButtonClicked() {
    // The selection does not follow the old item: it moves to the first one in the new order.
    isCurrentSortAscending = !isCurrentSortAscending;
    PopulateCraftingList({});
    PopulateCraftingResult(true);
    PopulateMaterialCalculator(std::nullopt);
}

// ---- Material selector and finder

void AlchemyMenuState::OnEmptyMaterialButtonClicked() {
    // A filter that lists nothing leaves no item whose recipes could be shown.
    if (currentResultMaterialID.empty())
        return;
    const std::vector<CraftingInfo> recipes = GetCraftingInfosByID(currentRecipeType, currentResultMaterialID);
    alchemyMenuVisualizer->PopulateMaterialSelector(&recipes);
    alchemyMenuVisualizer->ShowMaterialSelector();
}

void AlchemyMenuState::OnCraftingNodeButtonClicked(const std::string& /*itemId*/) {
    // The choice is opened again only when there is something to choose between. It depends on the
    // result item, so the id of the clicked material is not needed.
    if (!currentResultMaterialID.empty() && GetCraftingInfosByID(currentRecipeType, currentResultMaterialID).size() > 1)
        OnEmptyMaterialButtonClicked();
}

void AlchemyMenuState::OnMaterialSelectorNodeClicked(const std::string& itemId) {
    if (currentResultMaterialID.empty())
        return;
    for (const CraftingInfo& recipe : GetCraftingInfosByID(currentRecipeType, currentResultMaterialID)) {
        // A recipe is recognised by its first material. If an item can be made from A or from B, a
        // click on B passes over the first recipe and takes the second. Where two recipes start
        // with the same material, the earlier one is taken.
        if (!recipe.CraftingMaterials.empty() && recipe.CraftingMaterials.begin()->first == itemId) {
            PopulateMaterialCalculator(recipe);
            alchemyMenuVisualizer->HideMaterialSelector();
            return;
        }
    }
    LOG.Error("OnMaterialSelectorNodeClicked: Fail to find crafting info of type {0} and result "
              "item ID {1} that contain crafting item ID {2}",
              currentRecipeType.Value(), currentResultMaterialID, itemId);
}

void AlchemyMenuState::RaiseLobbyEvent(std::string_view eventId, const std::any& value) const {
    if (lobbyEventModule)
        lobbyEventModule->RaiseEvent(eventId, value);
}

void AlchemyMenuState::SetHeaderBarCanvasGroup(bool isEnabled, std::optional<float> alpha) {
    // Remembers whether the header bar is still altered, which is how OnExitState knows that it
    // has to be restored. Without an alpha, the lobby is told only of the switch.
    isHeaderBarCanvasGroupChanged = isEnabled;
    RaiseLobbyEvent(SET_ENABLED_HEADER_BAR, isEnabled);
    if (alpha)
        RaiseLobbyEvent(SET_HEADER_BAR_ALPHA, *alpha);
}

void AlchemyMenuState::PopulateAndShowMaterialFinder(const std::string& itemId) {
    const Ref<InventoryManager> inventory = gameController ? gameController->GetInventoryManager().Get() : nullptr;
    const Ref<ShopManager> shop = gameController ? gameController->GetShopManager().Get() : nullptr;
    // The inventory and the game data are required, while the shop may be null and is passed on as
    // a plain pointer.
    const std::optional<MaterialFinderHelper::MaterialDatas> datas =
        inventory && gameDataManager
            ? MaterialFinderHelper::TryGetMaterialDatas(*inventory, *gameDataManager, shop.Get(), itemId)
            : std::nullopt;
    // Both records are dereferenced below, so the finder is not opened without them.
    if (!datas || !datas->assetData || !datas->itemData) {
        LOG.Error("PopulateAndShowMaterialFinder: failed to get required item data for item : {0}", itemId);
        return;
    }
    const std::optional<MaterialFinderDropAreaModel> model = MaterialFinderHelper::ConvertToMaterialFinderModel(
        itemId, datas->assetData->LocalizationNameKey, datas->assetData->LocalizationDescriptionKey,
        MaterialFinderHelper::ConvertToItemNodeModel(*datas->itemData), &datas->actsByMode, datas->recipe,
        datas->shopCategory, datas->productPrice);
    // Nothing has been shown or changed yet, so the screen stays as it was.
    if (!model)
        return;
    alchemyMenuVisualizer->PopulateMaterialFinder(*model);
    alchemyMenuVisualizer->ShowMaterialFinder();
    SetHeaderBarCanvasGroup(true, FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

void AlchemyMenuState::OnMaterialFinderBackgroundButtonClicked() {
    alchemyMenuVisualizer->HideMaterialFinder();
    // No alpha is sent because the finder was opened with the header bar fully visible.
    SetHeaderBarCanvasGroup(false, std::nullopt);
}

void AlchemyMenuState::OnMaterialDropAreaNodeClicked(const ActDataMaterialFinderModel& act) {
    SetHeaderBarCanvasGroup(false, std::nullopt);
    if (!gameController)
        return;
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    // The story type counts only for acts of the Story mode and stays 0 otherwise, or when there
    // is no storytelling manager. The same value goes to the analytics lookup and to the
    // navigation, so both name the same target state.
    int storyType = 0;
    if (act.GameMode == GameModeEnum::Story && gameController->GetStorytellingManager())
        storyType = int(gameController->GetStorytellingManager()->CurrentStoryType());
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(
            AnalyticScreenName(),
            PelAnalyticHelper::GetAnalyticScreenByStateName(
                MaterialFinderHelper::GetNavigationStateByGameMode(act.GameMode, storyType)),
            act.ItemId);
    MaterialFinderHelper::OnMaterialDropAreaNodeClicked(act, std::string(STATE_NAME), back,
                                                        *gameController->GetSaveNavigationDataManager(),
                                                        *gameController->GetStateNavigationManager(), storyType);
}

void AlchemyMenuState::OnMaterialFinderShopNodeClicked(const ShopDataMaterialFinderModel& shop) {
    SetHeaderBarCanvasGroup(false, std::nullopt);
    if (!gameController)
        return;
    // Holds the present selection, from which SetInitialValues rebuilds the screen when the player
    // comes back.
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(AnalyticScreenName(), "shop", shop.ItemId);
    MaterialFinderHelper::OnMaterialFinderShopNodeClicked(shop, std::string(STATE_NAME), back,
                                                          *gameController->GetSaveNavigationDataManager(),
                                                          *gameController->GetStateNavigationManager());
}

void AlchemyMenuState::OnMaterialFinderAlchemyNodeClicked(const RecipeDataMaterialFinderModel& recipe) {
    SetHeaderBarCanvasGroup(false, std::nullopt);
    // The target is this same screen, so no navigation is started: the handler closes the finder
    // and changes the selection in place. It needs a recipe with at least one result, because the
    // first result is the item to select.
    if (!recipe.RecipeModel) {
        LOG.Error("OnMaterialFinderAlchemyNodeClicked: recipeModel cannot be null");
        return;
    }
    if (recipe.RecipeModel->Results.empty()) {
        LOG.Error("OnMaterialFinderAlchemyNodeClicked: recipeModel results cannot be null or empty");
        return;
    }
    if (const Ref<PelAnalyticsHandler> analytics = gameController ? gameController->GetPelAnalyticsHandler() : nullptr)
        analytics->SendItemMaterialFinder(AnalyticScreenName(), "alchemy", recipe.ItemId);
    alchemyMenuVisualizer->HideMaterialFinder();
    // The type goes first because changing it resets the selection to the first item listed, and
    // the wanted item is then selected over that. If the type is already the current one, only the
    // second call has an effect.
    OnTypeRowClicked(recipe.RecipeModel->RecipeType);
    OnResultItemNodeClicked(recipe.RecipeModel->Results.begin()->first);
}

// ---- Crafting

void AlchemyMenuState::OnConvertButtonClicked() {
    if (!currentCraftingInfo) {
        LOG.Error("OnConvertButtonClicked: Current crafting info can't be null.");
        return;
    }
    // The flag was worked out for a single craft. Larger counts are held in check by
    // currentMaxCraftingCount.
    if (!currentCraftingInfo->IsReachRequirement) {
        LOG.Error("OnConvertButtonClicked: Current crafting info with recipe ID [{0}] isn't reach "
                  "requirement. This method shouldn't be called.",
                  currentCraftingInfo->RecipeID);
        return;
    }
    StartCraftingProcess(currentCraftingInfo->RecipeID, currentCraftingCount);
}

void AlchemyMenuState::StartCraftingProcess(const std::string& recipeId, int count) {
    craftingRoutine.Restart(CraftingRoutine());
    // Cleared before the request goes out, so that a reply arriving from within Craft is not
    // wiped.
    isCraftingComplete = false;
    // Without a crafting manager a failed reply is reported directly, which lets CraftingRoutine
    // finish its wait and take the overlay down.
    if (craftingManager)
        craftingManager->Craft(recipeId, count);
    else
        OnCraftingResponsedCallback(false, nullptr);
}

Routine AlchemyMenuState::CraftingRoutine() {
    // Copied before the waits, so that EndCraftingProcess gets the recipe that was started even if
    // currentCraftingInfo changes in the meantime.
    const std::string recipeId = currentCraftingInfo ? currentCraftingInfo->RecipeID : std::string();
    if (headerBarVisualizer)
        headerBarVisualizer->BlockCurrenciesRefresh();
    // Reset before the animation starts, or the mark left by an earlier craft would end the second
    // wait at once.
    isCraftingAnimationComplete = false;
    alchemyMenuVisualizer->ShowCraftingAnimation();
    alchemyMenuVisualizer->StartCraftingAnimation();
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlay(std::string(CRAFT_SOUND));
    SetHeaderBarCanvasGroup(true, BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    // The reply sets this on failure too, so a failed craft also ends the animation and restores
    // the header bar.
    co_await WaitUntil([this] { return isCraftingComplete; });
    alchemyMenuVisualizer->EndCraftingAnimation();
    co_await WaitUntil([this] { return isCraftingAnimationComplete; });
    SetHeaderBarCanvasGroup(false, FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
    alchemyMenuVisualizer->HideCraftingAnimation();
    // Lifted before EndCraftingProcess, which asks the header bar to refresh its currencies.
    if (headerBarVisualizer)
        headerBarVisualizer->UnblockCurrenciesRefresh();
    if (isCraftingSuccess)
        EndCraftingProcess(recipeId);
}

void AlchemyMenuState::EndCraftingProcess(const std::string& recipeId) {
    // Asked for again because the craft has changed the amounts owned. A count of 1 matches the
    // infos in the cache.
    const std::optional<CraftingInfo> refreshed =
        craftingManager ? craftingManager->TryGetCraftingRequirements(recipeId, 1) : std::nullopt;
    if (!refreshed) {
        LOG.Error("EndCraftingProcess: Can't get crafting requirement of current crafing info with "
                  "recipe ID {0}.",
                  recipeId);
        return;
    }
    currentCraftingInfo = refreshed;
    if (headerBarVisualizer)
        headerBarVisualizer->RefreshPlayerCurrencies();
    // Draws on the caches that OnCraftingResponsedCallback has already rebuilt, and keeps the
    // current item selected. The result below is filled without the selection animation, as the
    // item has not changed.
    PopulateCraftingList(currentResultMaterialID);
    PopulateCraftingResult(false);
    // The recipe is passed explicitly: with none given, an item with several recipes would lose
    // the player's choice and show an empty calculator. The count goes back to the minimum.
    PopulateMaterialCalculator(refreshed);
    // An empty result opens no popup.
    if (!cachedCraftingResults.empty() && rewardPopupVisualizer)
        rewardPopupVisualizer->ShowRewards(cachedCraftingResults);
}

// Records the outcome for CraftingRoutine, which does the display work once the animation has
// ended. A failure returns before the caches and results are touched; a success without a reply
// body counts as an empty result.
void AlchemyMenuState::OnCraftingResponsedCallback(bool success, Shared<CraftingResponseModel> reply) {
    isCraftingComplete = true;
    isCraftingSuccess = success;
    if (!success)
        return;
    const Map<std::string, int> results = reply ? reply->CraftingResult : Map<std::string, int>{};
    SendAnalyticCraftCompleted(results);
    // The cached amounts date from before the craft, so they are read again before
    // EndCraftingProcess fills the list from them.
    CacheCraftingInfos();
    cachedCraftingResults = results;
}

// Sends one event per result item, chosen by the current recipe type; the amounts are not sent.
// With no results nothing is sent, and a type without an event of its own is logged.
void AlchemyMenuState::SendAnalyticCraftCompleted(const Map<std::string, int>& results) const {
    const Ref<PelAnalyticsHandler> analytics = gameController ? gameController->GetPelAnalyticsHandler() : nullptr;
    for (const auto& [itemId, amount] : results) {
        if (currentRecipeType == RecipeTypeEnum::Refine) {
            if (analytics)
                analytics->SendAlchemyRefinement(itemId);
        } else if (currentRecipeType == RecipeTypeEnum::Fragment) {
            if (analytics)
                analytics->SendAlchemyFragmentation(itemId);
        } else if (currentRecipeType == RecipeTypeEnum::Convert) {
            if (analytics)
                analytics->SendAlchemySynthesis(itemId);
        } else {
            DebugLogHelper::LogError(fmt::format("SendAnalyticCraftCompleted: No handle case for recipe type {0}",
                                                 currentRecipeType ? currentRecipeType.Value() : ""));
        }
    }
}

// Packs the type, filter, item and sort order under the key that SetInitialValues reads, so what
// is written here and what is read there have to stay in step.
NavigationData AlchemyMenuState::CreateNavigateBackAdditionalDataContainer() const {
    return MakeNavigationData({{std::string(NavigationToAlchemyStateModel::KEY),
                                NavigationToAlchemyStateModel(currentRecipeType, currentMaterialType,
                                                              currentResultMaterialID, isCurrentSortAscending)}});
}

// ---- Header bar

void AlchemyMenuState::EnableHeaderBar() {
    if (!headerBarVisualizer)
        return;
    headerBarVisualizer->Populate(std::string(TITLE_KEY), true, true, true, HEADER_BAR_ACTIVE_CURRENCIES(), false);
    headerBarVisualizer->EnableHeaderBar();
}

void AlchemyMenuState::OnBackButtonClicked() {
    // The header bar belongs to the lobby, so a click is ignored unless this state is the active
    // one.
    if (!IsStateActive())
        return;
    // With back data the player returns to the screen that led here; without it, the back button
    // goes to the main menu.
    if (HasNavigationBackData()) {
        if (loadingVisualizer)
            loadingVisualizer->EnableLoadingTransitionScreen();
        NavigateBack();
        return;
    }
    GoToMainMenu(false);
}

void AlchemyMenuState::OnMainMenuButtonClicked() {
    if (IsStateActive())
        GoToMainMenu(true);
}

void AlchemyMenuState::GoToMainMenu(bool isForceCloseRightSide) {
    // Set before the state changes, so that it is in place when the main menu is entered. Only the
    // main menu button asks for it; the back button leaves the side panel's status alone.
    if (menuStateController && isForceCloseRightSide)
        menuStateController->SetForceCloseRightSidePanelStatus(true);
    SetState(MenuStateTypeEnum::MainMenu);
}

REGISTER_MENU_STATE(AlchemyMenuState);

} // namespace pellinor
