#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/operation/states/operation_menu_state.h"

namespace pellinor {

class CoroutineHelper;
class ErrorMessageController;
class GameDataManager;
class GameDataSoundManager;
class GameEventServiceManager;
class GameplayProgressionManager;
class LoadingVisualizer;
class SquadMenuHandler;
struct ActDataMaterialFinderModel;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;
class UserDataManager;

/// The base of every sub-state of the operations menu: while it is active it holds the shared managers, a loading
/// screen and the state's music, lends the menu's visualizer, and answers the page's back and main-menu buttons by
/// leaving for the main menu unless the sub-state decides otherwise.
class BaseOperationMenuState : public BaseStateWithParent<OperationMenuState>, public IStateTraversal {
public:
    static constexpr std::string_view OPERATION_EVENT_MODULE_ID = "operation/module";

    explicit BaseOperationMenuState(const OperationMenuStateParam& param);
    ~BaseOperationMenuState() override;

    void Dispose() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    void GoToMainMenu();
    void GoToAssaultSelectionState();
    void SetSelectedGameplayMode(GameplayModeEnum gameplayMode);
    void SetCachedCurrentActID(std::string actID) { cachedCurrentActID = std::move(actID); }
    const std::string& CachedCurrentActID() const { return cachedCurrentActID; }
    /// Plays the music that the operation music table gives the state's class; a class without an entry changes
    /// nothing.
    void StartPlayOperationStateBGM(const BaseState& state, bool isLoadingRequired, bool isRestartPlay);
    const Owned<LoadingVisualizer>& GetLoadingVisualizer() const { return loadingVisualizer; }
    pellinor::GameController* GetGameController() const { return gameController; }
    const Ref<GameDataManager>& GetGameDataManager() const { return gameDataManager; }
    const Ref<UserDataManager>& GetUserDataManager() const { return userDataManager; }
    const Ref<OperationMenuVisualizer>& GetOperationMenuVisualizer() const { return operationMenuVisualizer; }
    const Ref<CoroutineHelper>& GetCoroutineHelper() const { return coroutineHelper; }
    /// The lobby's squad screen, or empty outside the lobby.
    Ref<SquadMenuHandler> GetSquadMenuHandler() const;

    /// The squad screen's material finder and inventory shortcut, followed with a way back to this state.
    void OnNavigateToOperation(const ActDataMaterialFinderModel& actData);
    void OnNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel);
    void OnNavigateToShop(const ShopDataMaterialFinderModel& shopModel);
    /// Leaves the current gameplay mode first.
    void OnNavigateToInventory(const NavigationData& additionalDataContainer);
    /// The squad screen's place under this state's name.
    virtual NavigationData CreateNavigateBackAdditionalDataContainer();
    bool IsSubscribedSquadMenu() const { return isSubscribedSquadMenu; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

    /// The back and main-menu buttons of the operations page.
    void SubscribeEventHeaderBar();
    void UnSubscribeEventHeaderBar();
    virtual void OnBackButtonClicked() { GoToMainMenu(); }
    virtual void OnMainMenuButtonClicked() { GoToMainMenu(); }
    /// The squad screen's shortcuts out of the menu; a sub-state that opens the squad screen subscribes while it shows
    /// and adds events of its own, calling these first. Both do nothing the second time.
    virtual void SubscribeEventSquadMenu();
    virtual void UnsubscribeEventSquadMenu();
    /// The squad screen that the shortcuts were added to, which may outlive this state's entry.
    const Ref<SquadMenuHandler>& SubscribedSquadMenu() const { return subscribedSquadMenu; }

    pellinor::GameController* gameController;
    Ref<OperationMenuStateController> operationMenuStateController;
    Ref<OperationMenuVisualizer> operationMenuVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    Ref<GameDataManager> gameDataManager;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<UserDataManager> userDataManager;
    Ref<GameplayProgressionManager> gameplayProgressionManager;
    Ref<ErrorMessageController> errorMessageController;
    Ref<GameEventServiceManager> gameEventServiceManager;
    Ref<CoroutineHelper> coroutineHelper;
    /// The lobby's squad screen, between entry and exit.
    Ref<SquadMenuHandler> squadMenuHandler;

private:
    void DropServices();

    std::string cachedCurrentActID;
    bool isSubscribedHeaderBar = false;
    bool isSubscribedSquadMenu = false;
    Ref<SquadMenuHandler> subscribedSquadMenu;
};

/// The sub-state "Events": it holds its place in the tree and shows nothing.
class OperationEventState : public BaseOperationMenuState {
public:
    using BaseOperationMenuState::BaseOperationMenuState;

    int Type() const override { return OperationMenuStateTypeEnum::Events->TypeIndex; }
    void Initialize() override;
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Ref<OperationMenuVisualizer> eventMenuVisualizer;
    bool isSubscribed = false;
};

} // namespace pellinor
