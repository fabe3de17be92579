#pragma once

#include "game/modes/arena/states/arena_menu_state_controller.h"
#include "game/squad/squad_menu_types.h"

namespace pellinor {

class ArenaModeHandler;
class GameplayProgressionManager;
class LoadingVisualizer;
class PelAnalyticsHandler;
class SquadManager;
class SquadMenuHandler;
struct ActDataMaterialFinderModel;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;

/// The arena screen on which the player edits the defence squad or the attack squad on the lobby's squad screen. It
/// starts the arena battle when the attack squad is deployed, and leaves a way back when the squad screen's shortcuts
/// lead to another menu.
class ArenaMenuSquadState : public BaseArenaMenuState, public IStateTraversal {
public:
    using BaseArenaMenuState::BaseArenaMenuState;
    ~ArenaMenuSquadState() override;

    int Type() const override { return ArenaMenuStateTypeEnum::Squad->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "squad"; }
    void SetSelectedGameplayMode(GameplayModeEnum gameplayMode);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

private:
    struct NavigationPlace {
        SquadMenuSubstateTypeEnum SubMenu;
        int SlotIndex = 0;
        std::string CharacterId;
        SquadTypeEnum SquadType;
    };

    [[nodiscard]] std::optional<NavigationPlace> TryGetNavigationData();
    NavigationData CreateNavigateBackAdditionalDataContainer() const;
    void Subscribe();
    void Cleanup();
    void OnArenaHideSquadMenu(bool isGoToMainMenu);
    void OnArenaDeploySquadButtonClicked();
    void OnStartStageCallback(bool isSuccess);
    void SendAnalyticDeploy();
    void OnNavigateToOperation(const ActDataMaterialFinderModel& actData);
    void OnNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel);
    void OnNavigateToShop(const ShopDataMaterialFinderModel& shopModel);
    void OnNavigateToInventory(const NavigationData& additionalDataContainer);
    void OnSeasonChanged(bool isDuringSeason);

    Ref<GameDataManager> gameDataManager;
    Ref<SquadManager> squadManager;
    Ref<GameplayProgressionManager> gameplayProgressionManager;
    Ref<SquadMenuHandler> squadMenuHandler;
    Ref<ArenaModeHandler> arenaModeHandler;
    Ref<PelAnalyticsHandler> analyticsHandler;
    Owned<LoadingVisualizer> loadingVisualizer;
    SquadTypeEnum currentSquadType;
    /// The season in which the screen opened: an attack squad goes against an opponent that its pools offered.
    std::string seasonId;
    Subscriptions subscriptions;
};

} // namespace pellinor
