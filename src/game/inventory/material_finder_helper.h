/*
 * Collects the places an item can be had from, turns them into rows for the finder box and starts
 * the navigation when a row is chosen. TryGetMaterialDatas gathers the raw records,
 * ConvertToMaterialFinderModel turns them into a MaterialFinderDropAreaModel, and a row carries a
 * navigation object that the matching click function takes as its target. The managers are handed
 * in on the call, and the screen that shows the box supplies its own state name and the data it
 * needs to be restored.
 */
#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/enums/shop_enums.h"
#include "game/data/game_data_types.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/inventory/widgets/ui_alchemy_item_node.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

#include <variant>

namespace pellinor {

class GameDataManager;
class InventoryManager;
class SaveNavigationDataManager;
class ShopManager;
class StateNavigationManager;
struct AssetDataModel;
struct BaseItemData;
struct GameplayModeActData;
struct PlayerProductPrice;
struct RecipeModel;

/// An act whose main drops hold the item.
struct ActDataMaterialFinderModel {
    std::string ItemId;
    GameModeEnum GameMode;
    std::string ChapterId;
    std::string ActId;
    /// Mission acts only.
    DifficultyEnum Difficulty;
};

/// The first recipe that makes the item.
struct RecipeDataMaterialFinderModel {
    std::string ItemId;
    Shared<RecipeModel> RecipeModel;
};

/// The first exchange shop that sells the item.
struct ShopDataMaterialFinderModel {
    std::string ItemId;
    ShopCategoryType ShopCategoryTypeEnum;
};

using MaterialFinderNavigationObject = std::variant<std::monostate, ActDataMaterialFinderModel,
                                                    RecipeDataMaterialFinderModel, ShopDataMaterialFinderModel>;

/// One source row of a finder box.
struct UIMaterialDropAreaModel {
    // A fresh row shows no stars, has no objectives list and holds std::monostate as its
    // NavigationObject, so it leads nowhere until a source is assigned.
    std::string HeaderTextKey;
    std::string DescriptionTextKey;
    std::optional<std::vector<std::string>> DescriptionTextParams;
    UIGenericSecondaryButtonModel ButtonModel;
    bool IsShowStars = false;
    std::optional<std::vector<bool>> IsObjectivesCompleted;
    MaterialFinderNavigationObject NavigationObject;
};

// Model is optional, so the item can also be described by its texts alone. The alchemy screen
// passes localization keys, not translated text, as the name and description.
struct UIMaterialFinderItemDetailModel {
    std::string ItemId;
    std::string ItemName;
    std::string ItemDescription;
    std::optional<UIAlchemyItemNodeModel> Model;
};

/// What a finder box shows.
struct MaterialFinderDropAreaModel {
    std::vector<UIMaterialDropAreaModel> DropAreas;
    UIMaterialFinderItemDetailModel ItemDetail;
};

/// Where an item can be had: the acts that drop it, the recipe that makes it and the exchange shop that sells it,
/// as rows of a finder box, and the navigation that takes the player there and back.
namespace MaterialFinderHelper {
inline constexpr std::string_view ITEM_TIER_BG_ATLAS_NAME = UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName;

// Carries one item's records from the lookup to the conversion. The recipe and the shop fields may
// be missing when the item has no such source. shopCategory and productPrice belong together,
// because a category without its product makes the whole conversion return nothing.
struct MaterialDatas {
    Map<GameModeEnum, Rows<GameplayModeActData>> actsByMode;
    Shared<RecipeModel> recipe;
    Shared<AssetDataModel> assetData;
    Shared<BaseItemData> itemData;
    std::optional<ShopCategoryType> shopCategory;
    Shared<PlayerProductPrice> productPrice;
};

/// Nothing without the item's asset data or record; the sources may be empty.
[[nodiscard]] std::optional<MaterialDatas> TryGetMaterialDatas(const InventoryManager& inventoryManager,
                                                               const GameDataManager& gameDataManager,
                                                               const ShopManager* shopManager,
                                                               const std::string& itemId);
// Takes a reference, so the caller has to check its Shared record for null before dereferencing
// it, as the alchemy screen does.
UIAlchemyItemNodeModel ConvertToItemNodeModel(const BaseItemData& itemData);
/// Nothing when a shop category comes without its product.
[[nodiscard]] std::optional<MaterialFinderDropAreaModel>
ConvertToMaterialFinderModel(const std::string& itemId, const std::string& itemName, const std::string& itemDescription,
                             std::optional<UIAlchemyItemNodeModel> nodeModel,
                             const Map<GameModeEnum, Rows<GameplayModeActData>>* actsByMode,
                             const Shared<RecipeModel>& recipe, std::optional<ShopCategoryType> shopCategory,
                             const Shared<PlayerProductPrice>& productPrice);
/// Each appends its rows to the model, or to a new one when given none; nothing on a missing source.
[[nodiscard]] std::optional<MaterialFinderDropAreaModel>
ConvertAndAddActToUIMatFinderModel(const std::string& itemId, std::optional<MaterialFinderDropAreaModel> model,
                                   const Map<GameModeEnum, Rows<GameplayModeActData>>& actsByMode);
// The model goes in by value and comes back as the result, so rows build up by passing one call's
// result to the next. An empty result stands for a missing source: a caller that overwrites its
// model with it loses the rows gathered so far.
[[nodiscard]] std::optional<MaterialFinderDropAreaModel>
ConvertAndAddRecipeToUIMatFinderModel(const std::string& itemId, std::optional<MaterialFinderDropAreaModel> model,
                                      const Shared<RecipeModel>& recipe);
[[nodiscard]] std::optional<MaterialFinderDropAreaModel>
ConvertAndAddShopToUIMatFinderModel(const std::string& itemId, std::optional<MaterialFinderDropAreaModel> model,
                                    std::optional<ShopCategoryType> shopCategory,
                                    const Shared<PlayerProductPrice>& productPrice);
// The three row builders return a plain row and have no way to report a missing source, so the
// caller decides beforehand whether there is one to convert.
UIMaterialDropAreaModel ConvertActDataToUIDropAreaModel(const std::string& itemId, GameModeEnum gameMode,
                                                        const GameplayModeActData& act);
UIMaterialDropAreaModel ConvertRecipeDataToUIDropAreaModel(const std::string& itemId,
                                                           const Shared<RecipeModel>& recipe);
UIMaterialDropAreaModel ConvertShopDataToUIDropAreaModel(const std::string& itemId, ShopCategoryType shopCategory);
UIGenericSecondaryButtonModel ConvertToShortcutUISecondaryButtonModel(bool isShortcutUnlocked);

// The alchemy screen passes a storyType of 0 for modes other than Story. It also uses the result
// to name the target in analytics, so the same storyType has to go to
// OnMaterialDropAreaNodeClicked.
std::string GetNavigationStateByGameMode(GameModeEnum gameMode, int storyType);
// stateName and backData describe the screen being left, not the target. The alchemy screen passes
// its own STATE_NAME and a NavigationToAlchemyStateModel, from which it restores its selection
// when it is entered again.
void OnMaterialDropAreaNodeClicked(const ActDataMaterialFinderModel& actData, const std::string& stateName,
                                   NavigationData backData, SaveNavigationDataManager& saveNavigationDataManager,
                                   StateNavigationManager& navigationManager, int storyType);
// Meant for screens other than alchemy: the alchemy screen handles such a row by switching its own
// type and item in place.
void OnMaterialFinderAlchemyNodeClicked(const RecipeDataMaterialFinderModel& recipeData, const std::string& stateName,
                                        NavigationData backData, SaveNavigationDataManager& saveNavigationDataManager,
                                        StateNavigationManager& navigationManager);
void OnMaterialFinderShopNodeClicked(const ShopDataMaterialFinderModel& shopData, const std::string& stateName,
                                     NavigationData backData, SaveNavigationDataManager& saveNavigationDataManager,
                                     StateNavigationManager& navigationManager);
NavigationData CreateNavigateToOperationAdditionalDataContainer(const std::string& chapterID, const std::string& actID,
                                                                DifficultyEnum difficulty);
void AddGameplayModeToAdditionalData(AdditionalDataContainer& container, const ActDataMaterialFinderModel& actData);
// On entry the alchemy screen looks for a NavigationToAlchemyStateModel under its KEY. It replaces
// an empty recipe type with its default and an empty item id with the first item listed.
NavigationData CreateNavigateToAlchemyAdditionalDataContainer(RecipeTypeEnum recipeType, const std::string& materialId);
NavigationData CreateNavigateToShopAdditionalDataContainer(ShopCategoryType shopType);
// container belongs to the target state and backData to the owner being left. Both pairs of
// arguments share a type, so swapping them still compiles.
void Navigate(const std::string& targetStateName, const std::string& ownerStateName, NavigationData container,
              NavigationData backData, SaveNavigationDataManager& saveNavigationDataManager,
              StateNavigationManager& navigationManager);
} // namespace MaterialFinderHelper

} // namespace pellinor
