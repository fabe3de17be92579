#pragma once

#include "game/foundation/navigation/save_navigation_data.h"

namespace pellinor {

class GameController;
class LoadingVisualizer;
class SquadMenuHandler;
struct ActDataMaterialFinderModel;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;

/// The ways out of the squad screen that every operations sub-state follows the same way: the material finder's act,
/// alchemy and shop shortcuts and the inventory shortcut, each behind the loading screen, and the back record under the
/// sub-state's name that reopens the squad screen where the player left it.
namespace OperationSquadMenuNavigation {

struct Origin {
    pellinor::GameController* Game = nullptr;
    LoadingVisualizer* Loading = nullptr;
    std::string StateName;
    std::string AnalyticScreenName;
};

NavigationData CreateNavigateBackAdditionalDataContainer(const std::string& stateName, const SquadMenuHandler* squad);
void NavigateToOperation(const Origin& origin, const ActDataMaterialFinderModel& actData);
void NavigateToAlchemy(const Origin& origin, const RecipeDataMaterialFinderModel& recipeModel, NavigationData back);
void NavigateToShop(const Origin& origin, const ShopDataMaterialFinderModel& shopModel, NavigationData back);
void NavigateToInventory(const Origin& origin, const NavigationData& additionalDataContainer, NavigationData back);

} // namespace OperationSquadMenuNavigation

} // namespace pellinor
