/*
 * Binds the headquarters scene to the widgets shown over it. Data comes from the managers held by
 * Ref, and the update methods push it into explorationVisualizer, so that visualizer and its panel
 * have to exist before a refresh runs. Each task update also stores what its node shows, in the
 * claimable flags, the incomplete task and the daily or event choice; the click handlers read
 * those fields instead of searching again. A change to what a node displays must therefore change
 * the stored fields with it, or a press leads somewhere other than what the player sees.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/app/states/base_game_state.h"
#include "game/backend/models/tasks_models.h"
#include "game/backend/request_slot.h"
#include "game/exploration/spawn/exploration_spawn_points.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/services/sound/sound_config_keys.h"

namespace pellinor {

// These types are only named here, which is enough for references, pointers and handle members.
// The destructor is declared without a body, so it can be defined where the types are complete.
class ApplicationStateHandler;
class BaseState;
class DailyResetTimeManager;
class ExplorationCharacterController;
class ExplorationController;
class ExplorationVisualizer;
class GameDataManager;
class GameDataSoundManager;
class GetPlayerSignalRManager;
class HangoutManager;
class HangoutStateController;
class HangoutVisualizer;
class HeaderBarHandler;
class LoadingVisualizer;
class SaveNavigationDataManager;
class StaminaManager;
class StateNavigationManager;
class TasksManager;
class ToastPopupVisualizer;
class UserDataManager;
struct PlayerCharacterModel;
struct PlayerModel;
struct StaminaInfo;
struct TasksObjectiveProgressionModel;
template <class T>
struct EventResponseModel;

/// The top-level state in which the player walks the headquarters among the characters who are about today, and
/// meets the nearest of them. It shows the lobby's main page in its headquarters face, the hangout pages, and, while a
/// meeting is open, runs the hangout menu.
class ExplorationState : public BaseLoadSingleSceneGameState, public IStateTraversal {
public:
    // The three ambient levels share one scale: an open meeting lowers the sound to a tenth of the
    // closed level, 0.1 against 1.0.
    static constexpr float AMBIENT_VOLUME_ON_HANGOUT_OPENED = 0.1f;
    static constexpr float AMBIENT_VOLUME_ON_HANGOUT_CLOSED = 1.0f;
    static constexpr float AMBIENT_VOLUME_ON_EXIT_STATE = 0.0f;
    static constexpr float TOAST_POPUP_DELAY = 0.75f;
    static constexpr bool FIRST_VISIT_HANGOUT_PANEL_ACTIVE_STATE = true;
    static constexpr bool DEFAULT_HANGOUT_PANEL_ACTIVE_STATE = false;
    static constexpr const char* TUTORIAL_COMPLETED_CONDITION_ID = "gc-tut-01";
    // This id and the weekly one are keys into the player's task table. If either differs from the
    // key in the data, that status is logged as not found and its tasks never reach the node.
    static constexpr const char* DAILY_TASK_EVENT_ID = "daily-01";
    static constexpr const char* WEEKLY_TASK_EVENT_ID = "weekly-01";
    static constexpr const char* BGM_SOUND_ID = SoundConfigKeys::BGM::Exploration::EXPLORATION_BGM_SOUND_ID;

    explicit ExplorationState(const GameStateParam& param);
    ~ExplorationState() override;

    int Type() const override { return GameStateType::Exploration; }
    void Initialize() override;
    StateContextEnum GetStateContextEnum() const override { return StateContextEnum::Exploration; }
    std::string SceneName() const override { return "AcademyZoneTemp"; }
    bool Is3DScene() const override { return true; }

    /// The hangout menu's current state, or nothing while no meeting is open.
    Ref<BaseState> GetCurrentHangoutState() const;
    void CloseHangoutCharacterSelectionPanel();

    // Reports on loadUIComponentsRoutine alone; the other routine slots may still be busy when
    // this returns false.
    bool IsLoading() const { return loadUIComponentsRoutine.IsRunning(); }
    const Ref<ExplorationController>& GetExplorationController() const { return explorationController; }
    // This getter and the two after it return a reference to the owning handle itself, so
    // ownership stays with the state. A caller must not keep the reference beyond the state's
    // life.
    const Owned<HangoutVisualizer>& GetHangoutVisualizer() const { return hangoutVisualizer; }
    const Owned<HangoutStateController>& GetHangoutStateController() const { return hangoutStateController; }
    const Owned<LoadingVisualizer>& GetLoadingVisualizer() const { return loadingVisualizer; }
    const std::string& ExplorationCharacterId() const { return explorationCharacterId; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSceneLoadSuccess() override;
    void OnSceneLoadFailed() override;

private:
    Routine LoadUIComponentsProcess();
    void OnMainMenuPageLoaded();
    Routine PopulateUIHangoutCharacterPanelProcess(Callback<> action);
    void PopulateHangoutCharacterPanel();
    void PopulateHangoutBalloonPanel();
    bool GetHangoutCharacterPanelStatus() const;
    void UpdateExplorationVisited();
    void LoadExplorationCharacter(Callback<> callback = {});
    void Subscribe();
    void Unsubscribe();

    void OnChangeCharacterButtonClicked();
    void OnChangeCharacterNodeClicked(int index);
    void OnChangeCharacterConfirmButtonClicked();
    void OnChangeCharacterCloseButtonClicked();
    void OnExplorationCharacterUpdated();

    void OnInteract(InteractObjectType type);
    // A press on the hangout button passes false for useAutoNavigate, unlike callers that choose
    // the value themselves.
    void OnHangoutButtonClicked() { InteractNearestHangoutCharacter(false); }
    void InteractNearestHangoutCharacter(bool useAutoNavigate);
    Routine InteractNearestHangoutCharacterRoutine(bool useAutoNavigate);
    void OnHangoutPanelCharacterNodeClicked(int index);
    void OnHangoutAutoNavigationStopped();
    void OnAvailableHangoutCharacterUpdated(bool isAvailable, ExplorationCharacterController* character);
    void OnStartHangoutButtonClicked() { PopulateHangoutBalloonPanel(); }
    void OnHangoutCharacterUpdated();
    Routine UpdateHangoutUIComponentsProcess();
    void OnAlreadyHangoutCharacterUpdated();
    void OnHangoutOpened();
    void OnHangoutClosed();
    void OnLobbyButtonClicked();

    // The widgets shared with the lobby.
    void PopulateExplorationPanel();
    // Refreshes stamina and both currencies together; OnPlayerWalletUpdated is the narrower path
    // and leaves stamina as it was.
    void UpdateCurrencyBar();
    void OnApplicationFocus(bool hasFocus);
    void OnTaskProgressionUpdatedSuccess(const TasksEventTable& updatedTasks);
    void OnStaminaDataUpdated();
    void OnStaminaUpdated(const StaminaInfo& info);
    void OnPlayerWalletUpdated();
    void UpdatePlayerProfilePanelComponents();
    void UpdateRecurringTaskComponent();
    void UpdateSpecialEventTaskComponent();
    void OnPlayerTasksUpdated();
    // The id arrives as plain text and is compared with the text of the CurrencyId values. One
    // without a purchase route is only logged.
    void OnCurrencyPlusButtonClicked(const std::string& currencyId);
    void OnEditPlayerProfileButtonClicked();
    void OnRecurringTaskNodeClicked();
    void OnSpecialEventTaskNodeClicked();
    // True means the task was followed and the change to the lobby requested, so the caller must
    // return without navigating again. False means nothing was done and the caller still has to
    // pick a destination.
    bool FollowTaskShortcut(const Shared<TasksObjectiveProgressionModel>& task);

    void Navigate(std::string_view destination, Map<std::string, std::any> data = {});
    // Used by the widget handlers for the pages they open. Where a page needs input, the map entry
    // is keyed by the destination's own name, as the special event page shows.
    void NavigateWithPushData(std::string_view destination, Map<std::string, std::any> data = {});
    void SendGetPlayerRequest();
    void OnGetPlayerResponded(const EventResponseModel<PlayerModel>& response);
    void OnPassDailyResetTime();
    void FadeAmbient(float volume);

    Ref<ExplorationController> explorationController;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<HangoutManager> hangoutManager;
    Ref<StaminaManager> staminaManager;
    Ref<TasksManager> tasksManager;
    Ref<DailyResetTimeManager> dailyResetTimeManager;
    Ref<GetPlayerSignalRManager> getPlayerSignalRManager;
    Ref<StateNavigationManager> navigationManager;
    Ref<SaveNavigationDataManager> saveNavigationDataManager;
    Owned<HangoutStateController> hangoutStateController;
    /// Whether a cadet not met yet is within reach; its hangout button waits while a meeting is open.
    bool isHangoutCharacterAvailable = false;
    Ref<ApplicationStateHandler> applicationStateHandler;
    Owned<HeaderBarHandler> headerBarHandler;
    Owned<ExplorationVisualizer> explorationVisualizer;
    Owned<HangoutVisualizer> hangoutVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    RequestSlot getPlayerByIdBackendRequest;
    RoutineSlot loadUIComponentsRoutine;
    RoutineSlot loadMainMenuPanelRoutine;
    RoutineSlot updateHangoutUIComponentsRoutine;
    RoutineSlot populateUIHangoutCharacterPanelRoutine;
    RoutineSlot interactHangoutCharacterRoutine;
    Guid preloadedAtlasId;
    std::optional<Guid> bgmUsageId;
    std::vector<std::string> cachedOwnedCharacterIds;
    std::string explorationCharacterId;
    std::string selectedCharacterId;
    // Tells which tab a press on the recurring node opens. It is rewritten whenever a refresh
    // finds a task to show, and starts as daily.
    bool isRecurringTaskDaily = true;
    // The unfinished task on the recurring node. It matters only while hasClaimableRecurringTask
    // is false, because the claimable path returns without touching it and an older task may
    // remain here.
    Shared<TasksObjectiveProgressionModel> incompleteRecurringTask;
    bool hasClaimableRecurringTask = false;
    // Id of the event whose task the node shows, handed to the event page on a press. It is
    // cleared when no event has anything to show.
    std::string specialEventTaskId;
    Shared<TasksObjectiveProgressionModel> incompleteSpecialEventTask;
    bool hasClaimableSpecialEventTask = false;
    bool isMainMenuPopulated = false;
    bool isAtlasPreloaded = false;
    bool isSubscribed = false;
    Subscriptions subscriptions;
};

} // namespace pellinor
