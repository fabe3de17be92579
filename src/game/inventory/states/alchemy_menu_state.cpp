#include "game/inventory/states/alchemy_menu_state.h"

#include "game/app/game_controller.h"
#include "game/backend/models/item_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/inventory/navigation_to_alchemy_state_model.h"
#include "game/inventory/visualizers/alchemy_menu_visualizer.h"
#include "game/lobby/menu_state_controller.h"
#include "game/lobby/states/lobby_state.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

#include <climits>

namespace pellinor {
namespace {
constexpr Logger LOG("{0}| ", "AlchemyMenuState");
constexpr std::string_view TITLE_KEY = "alchemy/title";
constexpr std::string_view CRAFT_SOUND = "s-alchemy-uisfx-craft-001";
constexpr std::string_view PLUS_SOUND = "s-generic-uisfx-plus-button-001";
constexpr std::string_view MINUS_SOUND = "s-generic-uisfx-minus-button-001";
const std::vector<RecipeTypeEnum> ALCHEMY_RECIPE_TYPES = {RecipeTypeEnum::Refine, RecipeTypeEnum::Fragment,
                                                          RecipeTypeEnum::Convert};
} // namespace

AlchemyMenuState::AlchemyMenuState(const MenuStateParam& param) : BaseMenuState(param) {}

AlchemyMenuState::~AlchemyMenuState() = default;

void AlchemyMenuState::Initialize() {
    BaseMenuState::Initialize();
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

void AlchemyMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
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
    CacheCraftingInfos();
    SetInitialValues();
    alchemyMenuVisualizer->LoadUIComponent();
    isSoundLoaded = !gameDataSoundManager;
    if (gameDataSoundManager)
        soundLoadId = gameDataSoundManager->LoadSoundId(
            Set<std::string>{std::string(CRAFT_SOUND), std::string(PLUS_SOUND), std::string(MINUS_SOUND)},
            Bind(this, [this] { isSoundLoaded = true; }));
    co_await WaitUntil([this] {
        return isSoundLoaded && alchemyMenuVisualizer &&
               alchemyMenuVisualizer->CurrentState() == AlchemyMenuVisualizer::State::Loaded;
    });
    EnableHeaderBar();
    alchemyMenuVisualizer->SelectType(currentRecipeType);
    PopulateCraftingList(currentResultMaterialID);
    PopulateMaterialCalculator(std::nullopt);
    alchemyMenuVisualizer->ShowMainPanel();
    isShown = true;
    if (alchemyEventModule)
        alchemyEventModule->RaiseEvent(GameEventKeys::Alchemy::MAIN_PANEL_SHOWED);
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
}

void AlchemyMenuState::SetInitialValues() {
    const NavigationData data = navigationManager ? navigationManager->GetCurrentAdditionalData() : nullptr;
    const std::optional<NavigationToAlchemyStateModel> record =
        data ? data->TryGetAdditionalDataValue<NavigationToAlchemyStateModel>(NavigationToAlchemyStateModel::KEY)
             : std::nullopt;
    if (record) {
        currentRecipeType = record->RecipeType ? record->RecipeType : RecipeTypeEnum::Refine;
        currentMaterialType = record->MaterialType ? record->MaterialType : UpgradeMaterialTypeEnum::None;
        currentResultMaterialID = record->ResultMaterialID;
        isCurrentSortAscending = record->IsSortAscending;
        return;
    }
    const bool isTutorialDone = !tutorialManager || tutorialManager->IsTutorialCompleted(ALCHEMY_TUTORIAL_ID);
    currentRecipeType = isTutorialDone ? RecipeTypeEnum::Refine : RecipeTypeEnum::Convert;
    currentMaterialType = UpgradeMaterialTypeEnum::None;
    currentResultMaterialID.clear();
    isCurrentSortAscending = DEFAULT_IS_SORT_ASCENDING;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
}

void AlchemyMenuState::OnExitState() {
    isShown = false;
    if (!soundLoadId.IsEmpty() && gameDataSoundManager)
        gameDataSoundManager->UnloadSoundId(soundLoadId);
    soundLoadId = {};
    enterRoutine.Stop();
    craftingRoutine.Stop();
    holdRoutine.Stop();
    Unsubscribe();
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

void AlchemyMenuState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    AlchemyMenuVisualizer& view = *alchemyMenuVisualizer;
    view.EventCraftingAnimationCompleted.Add(this, [this] { isCraftingAnimationComplete = true; });
    view.EventTypeRowClicked.Add(this, &AlchemyMenuState::OnTypeRowClicked);
    view.EventResultItemNodeClicked.Add(this, &AlchemyMenuState::OnResultItemNodeClicked);
    view.EventSortButtonClicked.Add(this, &AlchemyMenuState::OnSortButtonClicked);
    view.EventConvertButtonClicked.Add(this, &AlchemyMenuState::OnConvertButtonClicked);
    view.EventMinButtonClicked.Add(this, &AlchemyMenuState::OnMinButtonClicked);
    view.EventMaxButtonClicked.Add(this, &AlchemyMenuState::OnMaxButtonClicked);
    view.EventDecreasePointerDown.Add(this, [this] { holdRoutine.Restart(HoldRoutine(false)); });
    view.EventIncreasePointerDown.Add(this, [this] { holdRoutine.Restart(HoldRoutine(true)); });
    view.EventDecreasePointerUp.Add(this, [this] { holdRoutine.Stop(); });
    view.EventIncreasePointerUp.Add(this, [this] { holdRoutine.Stop(); });
    if (craftingManager)
        craftingManager->EventCraftingResponsedCallback.Add(this, &AlchemyMenuState::OnCraftingResponsedCallback);
    alchemyEventModule = GameEvents::TryGetModule(GameEventKeys::Alchemy::MODULE);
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
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
}

// ---- Recipes

void AlchemyMenuState::CacheCraftingInfos() {
    cachedCrafingInfosByRecipeType.clear();
    cachedCrafingInfosByResultMaterialID.clear();
    if (!gameDataManager || !craftingManager)
        return;
    for (const RecipeTypeEnum type : ALCHEMY_RECIPE_TYPES) {
        std::vector<CraftingInfo>& byType = cachedCrafingInfosByRecipeType[type];
        Map<std::string, std::vector<CraftingInfo>>& byItem = cachedCrafingInfosByResultMaterialID[type];
        for (const Shared<RecipeModel>& recipe : gameDataManager->GetFilteredRecipeByRecipeType(type)) {
            if (!recipe)
                continue;
            const std::optional<CraftingInfo> info = craftingManager->TryGetCraftingRequirements(recipe->Id, 1);
            if (!info) {
                LOG.Error("AlchemyMenuState| CacheCraftingInfos: Fail to get crafting requirements for recipe {0}.",
                          recipe->Id);
                continue;
            }
            if (info->ResultMaterials.empty() || info->ResultMaterials.begin()->first.empty()) {
                LOG.Error("AlchemyMenuState| CacheCraftingInfos: Recipe {0} has no result material.", recipe->Id);
                continue;
            }
            byItem[info->ResultMaterials.begin()->first].push_back(*info);
            byType.push_back(*info);
        }
    }
}

std::vector<CraftingInfo> AlchemyMenuState::GetCraftingInfosByID(RecipeTypeEnum type, const std::string& itemId) const {
    const Map<std::string, std::vector<CraftingInfo>>* byItem = cachedCrafingInfosByResultMaterialID.TryGet(type);
    if (!byItem) {
        LOG.Error("{0}| {1}: Fail to get cached crafing infos of recipe type {2}.", "AlchemyMenuState",
                  "GetCraftingInfosByID", type.Value());
        return {};
    }
    if (const std::vector<CraftingInfo>* list = byItem->TryGet(itemId))
        return *list;
    LOG.Error("AlchemyMenuState| GetCraftingInfosByID: Fail to get cached crafing infos of item {0}.", itemId);
    return {};
}

// ---- Display

void AlchemyMenuState::PopulateCraftingList(const std::string& selectedId) {
    const std::vector<CraftingInfo>* recipes = cachedCrafingInfosByRecipeType.TryGet(currentRecipeType);
    const std::string first = alchemyMenuVisualizer->PopulateCraftingList(
        recipes ? *recipes : std::vector<CraftingInfo>{}, isCurrentSortAscending);
    const std::vector<std::string>& listed = alchemyMenuVisualizer->ListedItemIds();
    currentResultMaterialID = !selectedId.empty() && Contains(listed, selectedId) ? selectedId : first;
    alchemyMenuVisualizer->SetSelectedResultItem(currentResultMaterialID);
}

void AlchemyMenuState::PopulateMaterialCalculator(std::optional<CraftingInfo> recipe) {
    if (!recipe && !currentResultMaterialID.empty()) {
        const std::vector<CraftingInfo> recipes = GetCraftingInfosByID(currentRecipeType, currentResultMaterialID);
        if (recipes.size() == 1)
            recipe = recipes.front();
    }
    currentCraftingInfo = recipe;
    currentMaxCraftingCount = GetMaxCraftCount(currentCraftingInfo);
    alchemyMenuVisualizer->PopulateMaterialCalculator(currentResultMaterialID, currentCraftingInfo);
    OnMinButtonClicked();
}

int AlchemyMenuState::GetMaxCraftCount(const std::optional<CraftingInfo>& recipe) {
    if (!recipe)
        return MIN_VALID_CRAFT_COUNT;
    int maximum = INT_MAX;
    for (const auto& [id, material] : recipe->CraftingMaterials) {
        if (material.OwnedAmount < material.RequiredAmount)
            return MIN_VALID_CRAFT_COUNT;
        const int allowed = material.RequiredAmount == 0 ? 0 : material.OwnedAmount / material.RequiredAmount;
        maximum = std::min(maximum, allowed);
    }
    return std::max(maximum, MIN_VALID_CRAFT_COUNT);
}

void AlchemyMenuState::RefreshCount() {
    alchemyMenuVisualizer->SetCraftCount(currentCraftingCount, currentCraftingCount > MIN_VALID_CRAFT_COUNT,
                                         currentCraftingCount < currentMaxCraftingCount);
    PopulateCraftButton();
}

void AlchemyMenuState::PopulateCraftButton() {
    if (!currentCraftingInfo || !craftingManager) {
        alchemyMenuVisualizer->PopulateCraftButton(std::nullopt);
        return;
    }
    const std::optional<CraftingInfo> requirements =
        craftingManager->TryGetCraftingRequirements(currentCraftingInfo->RecipeID, currentCraftingCount);
    if (!requirements)
        LOG.Error("AlchemyMenuState| PopulateCraftButton: Fail to get crafting requirements for recipe {0}.",
                  currentCraftingInfo->RecipeID);
    alchemyMenuVisualizer->PopulateCraftButton(requirements);
}

void AlchemyMenuState::OnMinButtonClicked() {
    currentCraftingCount = MIN_VALID_CRAFT_COUNT;
    RefreshCount();
}

void AlchemyMenuState::OnMaxButtonClicked() {
    currentCraftingCount = currentMaxCraftingCount;
    RefreshCount();
}

void AlchemyMenuState::Step(bool isIncrease) {
    if (isIncrease && currentCraftingCount < currentMaxCraftingCount)
        ++currentCraftingCount;
    else if (!isIncrease && currentCraftingCount > MIN_VALID_CRAFT_COUNT)
        --currentCraftingCount;
    else
        return;
    RefreshCount();
}

Routine AlchemyMenuState::HoldRoutine(bool isIncrease) {
    const std::string sound(isIncrease ? PLUS_SOUND : MINUS_SOUND);
    Step(isIncrease);
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlay(sound);
    co_await WaitSeconds(CRAFT_COUNT_HOLD_TIME_THRESHOLD);
    double interval = isIncrease ? CRAFT_COUNT_INCREASE_INITIAL_INTERVAL : CRAFT_COUNT_DECREASE_INITIAL_INTERVAL;
    while (true) {
        Step(isIncrease);
        if (interval > CRAFT_COUNT_MIN_INTERVAL)
            interval -= CRAFT_COUNT_ACCELERATION_STEP;
        co_await WaitSeconds(interval);
        if (gameDataSoundManager)
            gameDataSoundManager->StartPlay(sound);
    }
}

void AlchemyMenuState::OnTypeRowClicked(RecipeTypeEnum type) {
    if (type == currentRecipeType)
        return;
    currentRecipeType = type;
    alchemyMenuVisualizer->SelectType(type);
    PopulateCraftingList({});
    PopulateMaterialCalculator(std::nullopt);
}

void AlchemyMenuState::OnModuleTabButtonClicked(const std::any& recipeType) {
    const RecipeTypeEnum* type = std::any_cast<RecipeTypeEnum>(&recipeType);
    if (!type || *type == RecipeTypeEnum::None)
        return LOG.Error("AlchemyMenuState: the tab button event carries no recipe type");
    if (isShown)
        OnTypeRowClicked(*type);
}

void AlchemyMenuState::OnResultItemNodeClicked(const std::string& itemId) {
    if (itemId == currentResultMaterialID)
        return;
    currentResultMaterialID = itemId;
    alchemyMenuVisualizer->SetSelectedResultItem(itemId);
    PopulateMaterialCalculator(std::nullopt);
}

void AlchemyMenuState::OnSortButtonClicked() {
    isCurrentSortAscending = !isCurrentSortAscending;
    PopulateCraftingList({});
    PopulateMaterialCalculator(std::nullopt);
}

// ---- Crafting

void AlchemyMenuState::OnConvertButtonClicked() {
    if (!currentCraftingInfo) {
        LOG.Error("AlchemyMenuState| OnConvertButtonClicked: Current crafting info can't be null.");
        return;
    }
    if (!currentCraftingInfo->IsReachRequirement) {
        LOG.Error("AlchemyMenuState| OnConvertButtonClicked: Current crafting info with recipe ID [{0}] isn't reach "
                  "requirement. This method shouldn't be called.",
                  currentCraftingInfo->RecipeID);
        return;
    }
    craftingRoutine.Restart(CraftingRoutine());
    isCraftingComplete = false;
    if (craftingManager)
        craftingManager->Craft(currentCraftingInfo->RecipeID, currentCraftingCount);
    else
        OnCraftingResponsedCallback(false, nullptr);
}

Routine AlchemyMenuState::CraftingRoutine() {
    if (headerBarVisualizer) {
        headerBarVisualizer->BlockCurrenciesRefresh();
        headerBarVisualizer->SetActiveCanvasGroupComponent(true);
        headerBarVisualizer->SetCanvasGroupAlpha(BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    }
    isCraftingAnimationComplete = false;
    alchemyMenuVisualizer->ShowCraftingAnimation();
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlay(std::string(CRAFT_SOUND));
    co_await WaitUntil([this] { return isCraftingComplete; });
    alchemyMenuVisualizer->EndCraftingAnimation();
    co_await WaitUntil([this] { return isCraftingAnimationComplete; });
    alchemyMenuVisualizer->HideCraftingAnimation();
    if (headerBarVisualizer) {
        headerBarVisualizer->SetCanvasGroupAlpha(FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
        headerBarVisualizer->SetActiveCanvasGroupComponent(false);
        headerBarVisualizer->UnblockCurrenciesRefresh();
    }
    if (!isCraftingSuccess)
        co_return;
    const std::string recipeId = currentCraftingInfo ? currentCraftingInfo->RecipeID : std::string();
    const std::optional<CraftingInfo> refreshed =
        craftingManager ? craftingManager->TryGetCraftingRequirements(recipeId, 1) : std::nullopt;
    if (!refreshed) {
        LOG.Error("AlchemyMenuState| EndCraftingProcess: Can't get crafting requirement of current crafing info with "
                  "recipe ID {0}.",
                  recipeId);
        co_return;
    }
    if (headerBarVisualizer)
        headerBarVisualizer->RefreshPlayerCurrencies();
    PopulateCraftingList(currentResultMaterialID);
    PopulateMaterialCalculator(refreshed);
    if (!cachedCraftingResults.empty() && rewardPopupVisualizer)
        rewardPopupVisualizer->ShowRewards(cachedCraftingResults);
}

void AlchemyMenuState::OnCraftingResponsedCallback(bool success, Shared<CraftingResponseModel> reply) {
    isCraftingComplete = true;
    isCraftingSuccess = success;
    if (!success)
        return;
    CacheCraftingInfos();
    cachedCraftingResults = reply ? reply->CraftingResult : Map<std::string, int>{};
}

NavigationData AlchemyMenuState::CreateNavigateBackAdditionalDataContainer() const {
    return MakeNavigationData({{std::string(NavigationToAlchemyStateModel::KEY),
                                NavigationToAlchemyStateModel(currentRecipeType, currentMaterialType,
                                                              currentResultMaterialID, isCurrentSortAscending)}});
}

// ---- Header bar

void AlchemyMenuState::EnableHeaderBar() {
    if (!headerBarVisualizer)
        return;
    headerBarVisualizer->Populate(std::string(TITLE_KEY), true, true, true,
                                  std::vector<std::string>{std::string(CurrencyId::SoftCurrency.Value())}, false);
    headerBarVisualizer->EnableHeaderBar();
}

void AlchemyMenuState::OnBackButtonClicked() {
    if (!IsStateActive())
        return;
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
    if (menuStateController && isForceCloseRightSide)
        menuStateController->SetForceCloseRightSidePanelStatus(true);
    SetState(MenuStateTypeEnum::MainMenu);
}

REGISTER_MENU_STATE(AlchemyMenuState);

} // namespace pellinor
