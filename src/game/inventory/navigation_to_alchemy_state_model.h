#pragma once

#include "game/backend/enums/item_enums.h"

namespace pellinor {

/// Opens the alchemy screen on a recipe type, a filter and an item, and restores it when the player comes back.
/// It travels in a navigation's data under "AlchemyMenuState".
struct NavigationToAlchemyStateModel {
    static constexpr char KEY[] = "AlchemyMenuState";

    NavigationToAlchemyStateModel(RecipeTypeEnum recipeType, UpgradeMaterialTypeEnum materialType,
                                  std::string resultMaterialID, bool isSortAscending)
        : RecipeType(recipeType), MaterialType(materialType), ResultMaterialID(std::move(resultMaterialID)),
          IsSortAscending(isSortAscending) {}

    /// Empty selects the screen's default.
    RecipeTypeEnum RecipeType;
    UpgradeMaterialTypeEnum MaterialType;
    /// Empty when no item is to be selected.
    std::string ResultMaterialID;
    bool IsSortAscending = true;
};

} // namespace pellinor
