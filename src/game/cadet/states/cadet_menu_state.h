#pragma once

#include "game/lobby/states/base_menu_state.h"

namespace pellinor {

class CadetMenuHandler;
struct ActDataMaterialFinderModel;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;

/// The character screen as a menu of the lobby: it opens the lobby's character screen on the owned characters, where
/// a navigation asks, and leaves to the main menu or back along the navigation stack.
class CadetMenuState : public BaseMenuState, public IStateTraversal {
public:
    static constexpr std::string_view STATE_NAME = "CadetMenuState";

    using BaseMenuState::BaseMenuState;

    int Type() const override { return MenuStateTypeEnum::Cadet->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "members"; }
    Ref<CadetMenuHandler> cadetMenuHandler() const;
    /// What brings the player back to the same character and tab.
    NavigationData CreateBackData() const;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnLanguageChanged();
    void OnHideCadetMenu();
    void OnGoFromCadetToMainMenu();
    void GoToMainMenu(bool isForceCloseRightSide);
    void OnNavigateToOperation(const ActDataMaterialFinderModel& actData);
    void OnNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeData);
    void OnNavigateToShop(const ShopDataMaterialFinderModel& shopData);
    void OnNavigateToInventory(const Shared<AdditionalDataContainer>& container);

    bool isSubscribed = false;
};

} // namespace pellinor
