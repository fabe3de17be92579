#pragma once

#include "game/backend/request_slot.h"
#include "game/data/character/upgrade_item_info.h"

namespace pellinor {

class ErrorMessageController;
class GameDataManager;
class UserDataManager;
struct CraftingResponseModel;

/// One material that a craft produces, beside what the player holds of it now.
struct CraftingResultMaterialInfo {
    Shared<BaseUpgradeMaterialData> UpgradeMaterialData;
    int OwnedAmount = 0;
    int ResultAmount = 0;
};

/// What a number of crafts of one recipe needs and yields.
struct CraftingInfo {
    std::string RecipeID;
    Map<std::string, UpgradeMaterialInfo> CraftingMaterials;
    UpgradeCurrencyInfo RequiredCurrency;
    Map<std::string, CraftingResultMaterialInfo> ResultMaterials;
    bool IsReachRequirement = false;
};

/// Turns upgrade materials and a currency into other materials by recipe: works out what a craft needs, refuses one the
/// player cannot afford, and sends the rest to the backend.
class CraftingManager : public Object {
public:
    /// Raised once for every craft that reaches the manager; the data is empty on failure.
    Event<bool, Shared<CraftingResponseModel>> EventCraftingResponsedCallback;

    CraftingManager(GameDataManager* gameDataManager, UserDataManager* userDataManager,
                    ErrorMessageController* errorMessageController);
    void Init();
    void Dispose();

    /// Nothing when the recipe or one of its materials is missing from the game data.
    [[nodiscard]] std::optional<CraftingInfo> TryGetCraftingRequirements(const std::string& recipeID,
                                                                         int craftCount) const;
    void Craft(const std::string& recipeID, int craftCount);
    void SendCraftRequestToBackend(const std::string& playerID, const std::string& recipeID, int craftCount);

private:
    void OnCraftResponsed(const EventResponseModel<CraftingResponseModel>& response);

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    RequestSlot craftingItemBackendRequest;
    bool isDisposed = false;
};

} // namespace pellinor
