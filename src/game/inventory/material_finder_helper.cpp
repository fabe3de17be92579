/*
 * Collects the ways to obtain one item (game acts that drop it, a recipe, an exchange shop) and
 * turns each into a display row with a shortcut button. TryGetMaterialDatas does the lookups, and
 * ConvertToMaterialFinderModel takes such pieces and builds the row list in a fixed order. Each
 * row carries a navigation object of a type specific to its source. The matching click handler
 * takes that object, packs its values into a keyed data container and hands it to Navigate, which
 * stores the back data before it changes state. No state is kept here between calls; managers are
 * passed in.
 */
#include "game/inventory/material_finder_helper.h"

#include "game/backend/models/shop_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/navigation_to_alchemy_state_model.h"
#include "game/operation/player_progression_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/shop_manager.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("MaterialFinderHelper| ").On(LogChannel::All);
namespace Keys = StateNavigationAdditionalDataKeys;

constexpr const char* SHORTCUT_KEY = LocalizationKeys::MainMenu::MaterialFinder::SHORTCUT;
constexpr const char* LOCKED_KEY = LocalizationKeys::MainMenu::MaterialFinder::LOCKED;
constexpr const char* ALCHEMY_TITLE_KEY = LocalizationKeys::MainMenu::Alchemy::TITLE;
constexpr const char* SHOP_HEADER_KEY = LocalizationKeys::Shop::HEADER;
// Target states are addressed by plain strings, so the compiler can't catch a name that differs
// from the one the navigation side uses. The same goes for the literals in
// GetNavigationStateByGameMode.
constexpr char ALCHEMY_STATE[] = "AlchemyMenuState";
constexpr char SHOP_STATE[] = "ShopMenuState";

} // namespace

// Gives an empty result only when the asset data or the item data is missing. A recipe, a shop
// offer and acts are each optional, so an item that can't be obtained from any of them still
// yields a result with those parts empty.
std::optional<MaterialFinderHelper::MaterialDatas>
MaterialFinderHelper::TryGetMaterialDatas(const InventoryManager& inventoryManager,
                                          const GameDataManager& gameDataManager, const ShopManager* shopManager,
                                          const std::string& itemId) {
    MaterialDatas datas;
    datas.assetData = gameDataManager.TryGetItemAssetData(itemId);
    datas.itemData = gameDataManager.TryGetItemData(itemId);
    datas.recipe = gameDataManager.TryGetFirstRecipeDataWithResultItemId(itemId);
    // Plain locals serve as out parameters because the result holds the category as an optional.
    // They are copied over only after a successful lookup, so a set shopCategory always means an
    // offer was found. Passing a null shopManager skips the shop source.
    ShopCategoryType category;
    Shared<PlayerProductPrice> product;
    if (shopManager && shopManager->TryGetFirstExchangeShopDataWithItemId(itemId, category, product)) {
        datas.shopCategory = category;
        datas.productPrice = product;
    }
    // The returned flag is dropped on purpose of the optional sources: false only means that no
    // act drops the item. The map may then hold modes with empty lists, which later add no rows.
    inventoryManager.TryGetStageFromRewardItemId(itemId, datas.actsByMode);
    if (!datas.assetData || !datas.itemData)
        return std::nullopt;
    return datas;
}

// An item without a tier gets an empty background sprite and tier 0 instead of a dereference of
// the missing tier. The count stays 0 and the stars stay off, since the node stands for the item
// itself and not for an owned amount.
UIAlchemyItemNodeModel MaterialFinderHelper::ConvertToItemNodeModel(const BaseItemData& itemData) {
    return {
        .BGAtlas = std::string(ITEM_TIER_BG_ATLAS_NAME),
        .BGSprite = itemData.Tier ? std::string(itemData.Tier->ItemBgSpriteName) : "",
        .ItemIconSpriteSheet = itemData.ItemAtlasName,
        .ItemIconSprite = itemData.IconSpriteName,
        .Tier = itemData.Tier ? itemData.Tier->TierValue : 0,
        .ItemCount = 0,
        .IsShowStars = false,
        .IsFullSizeIcon = false,
    };
}

// Both text keys are filled whatever the lock state is, so the flag alone separates an open
// shortcut from a locked one. Act rows pass the player's progress here; recipe and shop rows pass
// true.
UIGenericSecondaryButtonModel MaterialFinderHelper::ConvertToShortcutUISecondaryButtonModel(bool isShortcutUnlocked) {
    UIGenericSecondaryButtonModel model;
    model.IsButtonDisabled = !isShortcutUnlocked;
    model.ButtonTextKey = SHORTCUT_KEY;
    model.DisabledButtonTextKey = LOCKED_KEY;
    model.ButtonSFXType = GameButtonSFXTypeEnum::None;
    return model;
}

UIMaterialDropAreaModel MaterialFinderHelper::ConvertActDataToUIDropAreaModel(const std::string& itemId,
                                                                              GameModeEnum gameMode,
                                                                              const GameplayModeActData& act) {
    UIMaterialDropAreaModel row;
    row.HeaderTextKey = std::string(gameMode->LocalizationKey);
    row.DescriptionTextKey = act.LocalizationName;
    // Only a mission act assigns this. For the other modes the default-constructed value travels
    // on in the navigation object.
    DifficultyEnum difficulty;
    // The concrete type of the act decides here, not gameMode. A mission act fills the
    // description's parameters with its numbers as text: chapter 3, act 5 gives "3" and "5". Hard
    // and Nightmare replace the header set above, while any other difficulty keeps the mode's own
    // key.
    if (const auto* mission = dynamic_cast<const MissionModeActData*>(&act)) {
        difficulty = mission->Difficulty;
        if (difficulty == DifficultyEnum::Hard)
            row.HeaderTextKey = std::string(GameModeColumns::MissionHardLocalizationKey);
        else if (difficulty == DifficultyEnum::Nightmare)
            row.HeaderTextKey = std::string(GameModeColumns::MissionNightmareLocalizationKey);
        row.DescriptionTextParams =
            std::vector<std::string>{std::to_string(mission->ChapterNumber), std::to_string(mission->ActNumber)};
    }
    row.ButtonModel = ConvertToShortcutUISecondaryButtonModel(PlayerProgressionHelper::IsActUnlocked(gameMode, act));
    row.IsShowStars = gameMode != GameModeEnum::Gauntlet;
    const std::array<bool, 3> objectives = PlayerProgressionHelper::IsObjectivesCompleted(gameMode, act);
    row.IsObjectivesCompleted = std::vector<bool>(objectives.begin(), objectives.end());
    // Holds what OnMaterialDropAreaNodeClicked needs later, so a click requires no second lookup
    // of the act.
    row.NavigationObject = ActDataMaterialFinderModel{itemId, gameMode, act.ChapterID, act.ID, difficulty};
    return row;
}

// Dereferences the recipe without a check, so callers must rule out null first, as
// ConvertAndAddRecipeToUIMatFinderModel does.
UIMaterialDropAreaModel MaterialFinderHelper::ConvertRecipeDataToUIDropAreaModel(const std::string& itemId,
                                                                                 const Shared<RecipeModel>& recipe) {
    UIMaterialDropAreaModel row;
    row.HeaderTextKey = ALCHEMY_TITLE_KEY;
    row.DescriptionTextKey = recipe->RecipeType ? std::string(recipe->RecipeType->LocalizationKey) : "";
    row.ButtonModel = ConvertToShortcutUISecondaryButtonModel(true);
    row.NavigationObject = RecipeDataMaterialFinderModel{itemId, recipe};
    return row;
}

UIMaterialDropAreaModel MaterialFinderHelper::ConvertShopDataToUIDropAreaModel(const std::string& itemId,
                                                                               ShopCategoryType shopCategory) {
    UIMaterialDropAreaModel row;
    row.HeaderTextKey = SHOP_HEADER_KEY;
    row.DescriptionTextKey = std::string(shopCategory->Localizationkey);
    row.ButtonModel = ConvertToShortcutUISecondaryButtonModel(true);
    row.NavigationObject = ShopDataMaterialFinderModel{itemId, shopCategory};
    return row;
}

// Rows come out in the order acts, recipe, shop. With two mission acts, an empty story list, a
// recipe and a shop offer, the list has four rows: act, act, recipe, shop. A source that is null
// or unset is skipped, and with none at all the model still returns with its item detail and no
// rows.
std::optional<MaterialFinderDropAreaModel> MaterialFinderHelper::ConvertToMaterialFinderModel(
    const std::string& itemId, const std::string& itemName, const std::string& itemDescription,
    std::optional<UIAlchemyItemNodeModel> nodeModel, const Map<GameModeEnum, Rows<GameplayModeActData>>* actsByMode,
    const Shared<RecipeModel>& recipe, std::optional<ShopCategoryType> shopCategory,
    const Shared<PlayerProductPrice>& productPrice) {
    std::optional<MaterialFinderDropAreaModel> model =
        MaterialFinderDropAreaModel{.ItemDetail = {itemId, itemName, itemDescription, std::move(nodeModel)}};
    // Each step takes the model by value and gives it back, so the result must be assigned again;
    // after the move the old value is not to be read.
    if (actsByMode)
        model = ConvertAndAddActToUIMatFinderModel(itemId, std::move(model), *actsByMode);
    if (recipe)
        model = ConvertAndAddRecipeToUIMatFinderModel(itemId, std::move(model), recipe);
    // The category alone opens this step, but the step also demands a price. A category with a
    // null price makes the whole result empty, including the act and recipe rows added before.
    if (shopCategory)
        model = ConvertAndAddShopToUIMatFinderModel(itemId, std::move(model), shopCategory, productPrice);
    return model;
}

std::optional<MaterialFinderDropAreaModel> MaterialFinderHelper::ConvertAndAddActToUIMatFinderModel(
    const std::string& itemId, std::optional<MaterialFinderDropAreaModel> model,
    const Map<GameModeEnum, Rows<GameplayModeActData>>& actsByMode) {
    // An empty model is accepted and replaced by a new one with a default item detail, so the step
    // also works without ConvertToMaterialFinderModel, which always passes a filled one.
    if (!model)
        model.emplace();
    for (const auto& [mode, acts] : actsByMode) {
        for (const Shared<GameplayModeActData>& act : acts)
            model->DropAreas.push_back(ConvertActDataToUIDropAreaModel(itemId, mode, *act));
    }
    return model;
}

std::optional<MaterialFinderDropAreaModel> MaterialFinderHelper::ConvertAndAddRecipeToUIMatFinderModel(
    const std::string& itemId, std::optional<MaterialFinderDropAreaModel> model, const Shared<RecipeModel>& recipe) {
    // A null recipe logs an error and returns an empty optional, which also discards the model
    // that was passed in.
    if (!recipe) {
        LOG.Error("ConvertAndAddRecipeToUIMatFinderModel : recipe cannot be null");
        return std::nullopt;
    }
    if (!model)
        model.emplace();
    model->DropAreas.push_back(ConvertRecipeDataToUIDropAreaModel(itemId, recipe));
    return model;
}

std::optional<MaterialFinderDropAreaModel> MaterialFinderHelper::ConvertAndAddShopToUIMatFinderModel(
    const std::string& itemId, std::optional<MaterialFinderDropAreaModel> model,
    std::optional<ShopCategoryType> shopCategory, const Shared<PlayerProductPrice>& productPrice) {
    if (!shopCategory || !productPrice) {
        LOG.Error("ConvertAndAddShopToUIMatFinderModel : shopCategory and productPrice cannot be null");
        return std::nullopt;
    }
    if (!model)
        model.emplace();
    // The price only has to be present; the row itself is built from the category.
    model->DropAreas.push_back(ConvertShopDataToUIDropAreaModel(itemId, *shopCategory));
    return model;
}

NavigationData MaterialFinderHelper::CreateNavigateToOperationAdditionalDataContainer(const std::string& chapterID,
                                                                                      const std::string& actID,
                                                                                      DifficultyEnum difficulty) {
    // Values are stored as std::any, so a reader must cast to the exact stored type: std::string
    // for both IDs.
    Map<std::string, std::any> values{{Keys::CHAPTER_ID, chapterID}, {Keys::ACT_ID, actID}};
    // A difficulty that tests false gets no entry at all, so readers must cope with the missing
    // key. Otherwise the result of Value() is stored, not the DifficultyEnum object.
    if (difficulty)
        values[Keys::DIFFICULTY] = difficulty.Value();
    return MakeNavigationData(std::move(values));
}

void MaterialFinderHelper::AddGameplayModeToAdditionalData(AdditionalDataContainer& container,
                                                           const ActDataMaterialFinderModel& actData) {
    // In these three modes the chapter ID doubles as the name of a gameplay mode and is parsed as
    // such. Mission and Story acts leave the container unchanged.
    if (actData.GameMode == GameModeEnum::AnimaHarvest || actData.GameMode == GameModeEnum::TacticalDrill ||
        actData.GameMode == GameModeEnum::Gauntlet)
        container.AdditionalData[Keys::GAMEPLAY_MODE] = GameplayModeEnum::FromString(actData.ChapterId);
}

NavigationData MaterialFinderHelper::CreateNavigateToAlchemyAdditionalDataContainer(RecipeTypeEnum recipeType,
                                                                                    const std::string& materialId) {
    return MakeNavigationData(
        {{NavigationToAlchemyStateModel::KEY, NavigationToAlchemyStateModel(recipeType, {}, materialId, true)}});
}

NavigationData MaterialFinderHelper::CreateNavigateToShopAdditionalDataContainer(ShopCategoryType shopType) {
    return MakeNavigationData({{Keys::SHOP_TYPE, shopType}});
}

// storyType matters only for Story: 0 selects the main story and 1 the side story. Any other
// value, such as 2, and any unlisted mode give an empty string.
std::string MaterialFinderHelper::GetNavigationStateByGameMode(GameModeEnum gameMode, int storyType) {
    switch (gameMode) {
    case GameModeEnum::Mission: return "OperationExpeditionState";
    case GameModeEnum::AnimaHarvest: return "AnimaHarvestActSelectionState";
    case GameModeEnum::TacticalDrill: return "TacticalDrillActSelectionState";
    case GameModeEnum::Gauntlet: return "GauntletActSelectionState";
    case GameModeEnum::Story:
        return storyType == 0 ? "MainStoryActSelectionState" : storyType == 1 ? "SideStoryActSelectionState" : "";
    default: return "";
    }
}

void MaterialFinderHelper::OnMaterialDropAreaNodeClicked(const ActDataMaterialFinderModel& actData,
                                                         const std::string& stateName, NavigationData backData,
                                                         SaveNavigationDataManager& saveNavigationDataManager,
                                                         StateNavigationManager& navigationManager, int storyType) {
    NavigationData data =
        CreateNavigateToOperationAdditionalDataContainer(actData.ChapterId, actData.ActId, actData.Difficulty);
    // Has to run before the container is moved into Navigate below, and relies on the container
    // being non-null.
    AddGameplayModeToAdditionalData(*data, actData);
    Navigate(GetNavigationStateByGameMode(actData.GameMode, storyType), stateName, std::move(data), std::move(backData),
             saveNavigationDataManager, navigationManager);
}

void MaterialFinderHelper::OnMaterialFinderAlchemyNodeClicked(const RecipeDataMaterialFinderModel& recipeData,
                                                              const std::string& stateName, NavigationData backData,
                                                              SaveNavigationDataManager& saveNavigationDataManager,
                                                              StateNavigationManager& navigationManager) {
    const RecipeModel& recipe = *recipeData.RecipeModel;
    // The material passed on is the recipe's own result item, not the item ID stored beside the
    // recipe in the navigation object.
    Navigate(ALCHEMY_STATE, stateName,
             CreateNavigateToAlchemyAdditionalDataContainer(recipe.RecipeType, recipe.ResultItemId()),
             std::move(backData), saveNavigationDataManager, navigationManager);
}

void MaterialFinderHelper::OnMaterialFinderShopNodeClicked(const ShopDataMaterialFinderModel& shopData,
                                                           const std::string& stateName, NavigationData backData,
                                                           SaveNavigationDataManager& saveNavigationDataManager,
                                                           StateNavigationManager& navigationManager) {
    Navigate(SHOP_STATE, stateName, CreateNavigateToShopAdditionalDataContainer(shopData.ShopCategoryTypeEnum),
             std::move(backData), saveNavigationDataManager, navigationManager);
}

void MaterialFinderHelper::Navigate(const std::string& targetStateName, const std::string& ownerStateName,
                                    NavigationData container, NavigationData backData,
                                    SaveNavigationDataManager& saveNavigationDataManager,
                                    StateNavigationManager& navigationManager) {
    // The back data is pushed before the state change, so it is already on the stack when
    // navigation starts. It is filed under both the target and the owner state name; null back
    // data pushes nothing and navigation still goes ahead.
    if (backData)
        saveNavigationDataManager.PushDataToStack(targetStateName, ownerStateName, std::move(backData));
    navigationManager.Navigate(targetStateName, std::move(container));
}

} // namespace pellinor
