#pragma once

#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/operation/states/operation_squad_menu_navigation.h"
#include "game/squad/squad_menu_types.h"

namespace pellinor {

class BaseGameEventServiceModule;
class BaseGameModeHandler;
class BaseOperationMenuState;
class CoroutineHelper;
class GameController;
class GameDataManager;
class GameEventServiceManager;
class GameplayProgressionManager;
class HeaderBarVisualizer;
class LoadingVisualizer;
class OperationMenuVisualizer;
class PlayerGameProgression;
class SquadMenuHandler;
class UserDataManager;
struct ActDataMaterialFinderModel;
struct PlayerPrefsGameProgression;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;

/// What `BaseOperationGameplayState<T>` does without knowing `T`: the sub-states of a mode with a machine of its own
/// (mode selection, act selection, squad) get the services of their operations parent, a loading screen, the lobby's
/// header-bar events, the hold-to-repeat timing of the sweep count buttons, the material finder's way out of the
/// squad screen, and the back record that reopens the squad screen where the player left it.
class BaseGameplayStateCore : public BaseStateWithNavigation {
public:
    static constexpr int MINIMUM_SWEEP_COUNT = 1;
    static constexpr float SWEEP_HOLD_TIME_THRESHOLD = 1.0f;
    static constexpr float SWEEP_COUNT_INCREASE_INTERVAL = 0.2f;
    static constexpr float SWEEP_COUNT_DECREASE_INTERVAL = 0.2f;
    static constexpr std::string_view LOBBY_MODULE_ID = "lobby/module";
    static constexpr float FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA = 1.0f;

    BaseGameplayStateCore(pellinor::GameController* gameController, IStateHandler* eventHandler);
    ~BaseGameplayStateCore() override;

    void Dispose() override;
    std::string AnalyticScreenName() const override { return "operations"; }
    bool IsAvailableToPlay() const { return true; }

    /// Bound by the sub-state to the press and release of its act panel's two sweep buttons.
    void OnDecreaseSweepPointerDown();
    void OnDecreaseSweepPointerUp();
    void OnIncreaseSweepPointerDown();
    void OnIncreaseSweepPointerUp();

    /// Bound by the sub-state to the squad screen's material finder and inventory shortcut.
    void OnNavigateToOperation(const ActDataMaterialFinderModel& actData);
    void OnNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel);
    void OnNavigateToShop(const ShopDataMaterialFinderModel& shopModel);
    void OnNavigateToInventory(const NavigationData& additionalDataContainer);

    struct NavigationRecord {
        std::string CurrentActID;
        SquadMenuSubstateTypeEnum SubMenu;
        int SlotIndex = 0;
        std::string CharacterId;
    };
    /// The act and the squad screen's place that the navigation under way brings back; nothing without an act.
    [[nodiscard]] std::optional<NavigationRecord> TryGetNavigationData();
    virtual NavigationData CreateNavigateBackAdditionalDataContainer();

    void RaiseLobbySetHeaderBarCanvasGroupEnabled(bool isEnabled);
    void RaiseLobbySetFullyVisibleHeaderBar();

    SquadMenuSubstateTypeEnum ActiveSquadMenu() const;
    int SquadCharacterSlotIndex() const;
    std::string CurrentCadetMenuSelectedCharacterId() const;
    bool IsIncreaseRunning() const { return increaseRoutine.IsRunning(); }
    bool IsDecreaseRunning() const { return decreaseRoutine.IsRunning(); }
    const Owned<LoadingVisualizer>& GetLoadingVisualizer() const { return loadingVisualizer; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    virtual void SubscribeEvents();
    virtual void UnsubscribeEvents();
    /// One step of the sweep count; the sub-state changes its count here.
    virtual void OnDecreaseSweepButtonClicked() {}
    virtual void OnIncreaseSweepButtonClicked() {}
    virtual void SetupEventModules();
    /// The operations state that owns this sub-state's machine.
    BaseOperationMenuState* OperationParent() const;

    pellinor::GameController* gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<GameplayProgressionManager> gameplayProgressionManager;
    Ref<SquadMenuHandler> squadMenuHandler;
    PlayerGameProgression* playerProgression = nullptr;
    Shared<PlayerPrefsGameProgression> playerPrefsProgression;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    Ref<OperationMenuVisualizer> operationMenuVisualizer;
    Ref<BaseGameModeHandler> gameModeHandler;
    Ref<CoroutineHelper> coroutineHelper;
    Ref<GameEventServiceManager> gameEventServiceManager;
    Ref<BaseGameEventServiceModule> lobbyEventServiceModule;
    bool hasSubscribed = false;

private:
    OperationSquadMenuNavigation::Origin NavigationOrigin() const;
    Routine RepeatRoutine(bool isIncrease);
    void StopRoutines();
    void StartRepeat(bool isIncrease);
    void DropServices();

    RoutineSlot increaseRoutine;
    RoutineSlot decreaseRoutine;
};

/// The base of the sub-states of an operation mode whose menu is a small machine of its own. `T` is the mode's
/// operations state, the owner of that machine. The prefix keeps it apart from the battle's `BaseGameplayState`.
template <class T>
class BaseOperationGameplayState : public BaseGameplayStateCore {
public:
    using BaseGameplayStateCore::BaseGameplayStateCore;

    /// Empty when the machine's owner is not a `T`.
    Ref<T> ParentState() const { return dynamic_cast<T*>(StateHandler()->GetOwnerState()); }
};

} // namespace pellinor
