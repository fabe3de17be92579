#pragma once

#include "game/lobby/states/base_menu_state.h"

namespace pellinor {

class SquadMenuHandler;
struct ActDataMaterialFinderModel;
struct AdditionalDataContainer;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;

/// The squad menu of the main menu: it shows the lobby's squad screen on the main squads, and reopens it where the
/// player left it when a navigation comes back.
class SquadMenuState : public BaseMenuState, public IStateTraversal {
public:
    using BaseMenuState::BaseMenuState;

    int Type() const override { return MenuStateTypeEnum::Squad->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "squad"; }
    virtual NavigationData CreateNavigateBackAdditionalDataContainer() const;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnHideSquadMenu(bool isGoToMainMenu);
    // The character screen's trips out of the squad; each leaves a back record that reopens the squad screen there.
    void OnMaterialFinderNavigateToOperation(const ActDataMaterialFinderModel& actData);
    void OnMaterialFinderNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel);
    void OnMaterialFinderNavigateToShop(const ShopDataMaterialFinderModel& shopModel);
    void OnNavigateToInventory(const Shared<AdditionalDataContainer>& additionalDataContainer);
    void OnDeployButtonClicked();
    void ShowTransitionScreen();
    void Unsubscribe();

    Ref<SquadMenuHandler> squadMenuHandler;
    bool isSubscribed = false;
};

} // namespace pellinor
