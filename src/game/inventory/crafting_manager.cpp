/*
 * Checks a recipe against the player's inventory and wallet, and sends an affordable craft to the
 * backend. Craft works out the requirements, SendCraftRequestToBackend takes the one request slot,
 * and OnCraftResponsed applies the reply to the user data. A failure at any of these steps ends in
 * EventCraftingResponsedCallback with false and no data. Init registers the manager; Dispose
 * cancels the request, after which a late reply is ignored.
 */
#include "game/inventory/crafting_manager.h"

#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/requests/item_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>
#include <limits>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| {1}", "CraftingManager");

// A count the stepper allows times a recipe's amount can pass the int range (a recipe without materials sets no
// upper bound on the count); it is held at the range's end, so that a cost too large to pay never reads as affordable.
int ForCrafts(int perCraft, int craftCount) {
    // Widened before the multiplication, which would overflow in int: 50000 per craft times 50000
    // crafts is 2500000000 and comes back as 2147483647.
    const long long total = static_cast<long long>(perCraft) * craftCount;
    return static_cast<int>(
        std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

CraftingManager::CraftingManager(GameDataManager* gameDataManager, UserDataManager* userDataManager,
                                 ErrorMessageController* errorMessageController)
    : gameDataManager(gameDataManager), userDataManager(userDataManager),
      errorMessageController(errorMessageController) {}

void CraftingManager::Init() {
    isDisposed = false;
    SharedContext::Add(this);
}

void CraftingManager::Dispose() {
    // Cancelled before the pointers are cleared, because the reply handler uses them.
    craftingItemBackendRequest.Cancel();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
    SharedContext::Remove(this);
    isDisposed = true;
}

std::optional<CraftingInfo> CraftingManager::TryGetCraftingRequirements(const std::string& recipeID,
                                                                        int craftCount) const {
    const Shared<RecipeModel> recipe = gameDataManager->TryGetRecipeDataByID(recipeID);
    if (!recipe) {
        LOG.Error(":can't get crafting requirement due to missing recipe model from recipe ID : {}", recipeID);
        return std::nullopt;
    }
    UserDataModel& user = userDataManager->UserData();
    const PlayerInventory& inventory = user.GetPlayerInventory();
    CraftingInfo info{.RecipeID = recipeID};
    bool isMaterialEnough = true;
    for (const auto& [materialId, count] : recipe->Materials) {
        const Shared<BaseUpgradeMaterialData> material = gameDataManager->TryGetUpgradeMaterialData(materialId);
        // One unknown material voids the whole answer, so a caller never gets a list with gaps.
        if (!material) {
            LOG.Error(": gameData can't find upgrade material data for ID : {}", materialId);
            return std::nullopt;
        }
        // The entry pairs what is held now with the need of the whole batch: 3 per craft and 4
        // crafts make 12. A single short material clears the flag for good, as &= cannot set it
        // again.
        UpgradeMaterialInfo entry;
        entry.OwnedAmount = inventory.GetOwnedAmount(materialId);
        entry.RequiredAmount = ForCrafts(count, craftCount);
        entry.UpgradeMaterialData = material;
        isMaterialEnough &= entry.IsAmountEnough();
        info.CraftingMaterials[materialId] = entry;
    }

    // Filled in even when a material is short, so the result carries the full figures; whether the
    // craft is affordable is settled at the end.
    info.RequiredCurrency.OwnedAmount = user.GetPlayerWallet().GetPlayerCurrency(recipe->CurrencyType);
    info.RequiredCurrency.RequiredAmount = ForCrafts(recipe->CurrencyAmount, craftCount);
    info.RequiredCurrency.CurrencyId = recipe->CurrencyType;

    for (const auto& [materialId, count] : recipe->Results) {
        const Shared<BaseUpgradeMaterialData> material = gameDataManager->TryGetUpgradeMaterialData(materialId);
        if (!material) {
            LOG.Error(": gameData can't find upgrade material data for ID : {}", materialId);
            return std::nullopt;
        }
        info.ResultMaterials[materialId] = {material, inventory.GetOwnedAmount(materialId),
                                            ForCrafts(count, craftCount)};
    }
    info.IsReachRequirement = isMaterialEnough && info.RequiredCurrency.IsAmountEnough();
    return info;
}

void CraftingManager::Craft(const std::string& recipeID, int craftCount) {
    // Worked out anew from the current user data, so figures that a caller read earlier are not
    // relied on.
    const std::optional<CraftingInfo> info = TryGetCraftingRequirements(recipeID, craftCount);
    if (!info) {
        LOG.Error(": can't start craft {} with craft count equal {}", recipeID, craftCount);
        EventCraftingResponsedCallback(false, nullptr);
        return;
    }
    if (!info->IsReachRequirement) {
        LOG.Error(": failed to craft {} with craft count equal to {} due to not meeting the requirements", recipeID,
                  craftCount);
        EventCraftingResponsedCallback(false, nullptr);
        return;
    }
    SendCraftRequestToBackend(userDataManager->GetUserID(), recipeID, craftCount);
}

void CraftingManager::SendCraftRequestToBackend(const std::string& playerID, const std::string& recipeID,
                                                int craftCount) {
    // Send gives false while an earlier request is still running. The new craft is then answered
    // with a failure, and the running one still gets its own answer.
    if (!craftingItemBackendRequest.Send<CraftingItemBackendRequest>(playerID, recipeID, craftCount,
                                                                     Bind(this, &CraftingManager::OnCraftResponsed))) {
        constexpr Logger ONGOING("CraftingManager| ");
        ONGOING.Error("SendCraftRequestToBackend: There is ongoing request, do nothing.");
        EventCraftingResponsedCallback(false, nullptr);
    }
}

void CraftingManager::OnCraftResponsed(const EventResponseModel<CraftingResponseModel>& response) {
    if (isDisposed)
        return;
    if (response.IsSuccess && response.Data) {
        // The user data is updated before the event, so listeners already read the new amounts.
        userDataManager->UserData().UpdatePlayerFromCraftingResponse(*response.Data);
        EventCraftingResponsedCallback(true, response.Data);
        return;
    }
    // A success without data can land here too. ShowError is called when the network worked, while
    // a network failure is just logged; both raise the event with false.
    if (response.IsNetworkSuccess) {
        LOG.Error(":crafting request has failed due to {}", response.Error);
        if (errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Craft::CRAFT_EXCEPTION);
    } else {
        LOG.Error(": crafting request has failed due to {}", response.Error);
    }
    EventCraftingResponsedCallback(false, nullptr);
}

} // namespace pellinor
