#pragma once

#include "game/data/game_data_types.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/state/loading_state_controllers.h"
#include "game/modes/operation_act_step.h"
#include "game/modes/operation_squad_step.h"
#include "game/operation/states/base_gameplay_state.h"
#include "game/operation/states/base_operation_menu_state.h"

namespace pellinor {

class ConfirmPopupVisualizer;
class RewardPopupVisualizer;
class SweepManager;
struct SweepResponseModel;
class DailyResetTimeManager;
class GauntletEnemyInfoVisualizer;
class GauntletVisualizer;
class TacticalDrillVisualizer;
struct TacticalDrillActData;
struct TacticalDrillModeChapterData;
class DrillsTicketCurrencyPurchaseHandler;
class DrillsTicketManager;
class GauntletStateController;
class OperationGauntletState;
class OperationTacticalDrillState;
class TacticalDrillStateController;

/// What each step of the tactical drill is built with.
struct TacticalDrillStateParam {
    pellinor::GameController* GameController;
    IStateHandler* EventHandler;
    pellinor::TacticalDrillStateController* TacticalDrillStateController;
};

/// What each step of the gauntlet is built with.
struct GauntletStateParam {
    pellinor::GameController* GameController;
    IStateHandler* EventHandler;
    pellinor::GauntletStateController* GauntletStateController;
};

/// The operations sub-state "TacticalDrill": the drill's chapters, a chapter's acts and the squad before an act, in
/// a machine of its own that starts again at the chapters on every entry.
class OperationTacticalDrillState : public BaseOperationMenuState {
public:
    explicit OperationTacticalDrillState(const OperationMenuStateParam& param);
    ~OperationTacticalDrillState() override;

    int Type() const override { return OperationMenuStateTypeEnum::TacticalDrill->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    /// None while the state is not entered.
    Ref<BaseState> GetCurrentState() const;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Owned<TacticalDrillStateController> tacticalDrillStateController;
};

class TacticalDrillStateController : public BaseStateControllerWithLoading {
public:
    TacticalDrillStateController(pellinor::GameController* gameController, OperationTacticalDrillState& owner);
    void InitStateMachine();
};

/// The services that the drill's steps share between their entry and exit.
class BaseTacticalDrillState : public BaseOperationGameplayState<OperationTacticalDrillState> {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "tactical-drill/module";
    const std::vector<std::string> ACTIVE_CURRENCIES = {"TacticalDrillsTicket", "HardCurrency"};

    explicit BaseTacticalDrillState(const TacticalDrillStateParam& param);
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;
    void SetupEventModule();

    Ref<pellinor::TacticalDrillStateController> TacticalDrillStateController;
    Ref<pellinor::DailyResetTimeManager> DailyResetTimeManager;
    Ref<pellinor::DrillsTicketManager> DrillsTicketManager;
    Ref<DrillsTicketCurrencyPurchaseHandler> DrillsTicketPurchaseHandler;
    Ref<BaseGameEventServiceModule> TacticalDrillEventServiceModule;
};

/// The drill's chapter cards on the operations page, with the tickets and the time to their next recharge.
class TacticalDrillModeSelectionState : public BaseTacticalDrillState,
                                        public IStateTraversal,
                                        public IBacktrackNavigator {
public:
    explicit TacticalDrillModeSelectionState(const TacticalDrillStateParam& param);
    ~TacticalDrillModeSelectionState() override;

    int Type() const override { return OperationGameplayStateTypeEnum::GameplayModeSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    int CurrentDrillsTicket() const { return currentDrillsTicket; }
    int MaxDrillsTicket() const { return maxDrillsTicket; }
    bool IsRechargeCountdownRunning() const { return rechargeRoutine.IsRunning(); }
    void OnTacticalDrillModeSelected(std::string modeID);

    /// The wait until the recharge text next changes: 1 s in the last minute, else the rest of the current minute.
    static float GetWaitingTimeToUpdateRechargeText(TimeSpan timeLeft);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnHeaderBackButtonClicked();
    void OnPageBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnCurrencyButtonClicked();
    void OnPlayerDrillTicketUpdated();
    void OnModuleChapterClicked(const std::any& param);
    int ReadCurrentDrillsTicket() const;
    Routine RechargeCountdownRoutine();

    int currentDrillsTicket = 0;
    int maxDrillsTicket = 0;
    RoutineSlot rechargeRoutine;
};

/// One drill chapter's acts on the act page: it picks the act to show, moves between the chapters, and checks the
/// tickets before an act is set up for the squad step.
class TacticalDrillActSelectionState : public BaseTacticalDrillState,
                                       public IStateTraversal,
                                       public IBacktrackNavigator {
public:
    static constexpr std::string_view HEADER_TEXT = "operations/assault/tactical-drills-screen/header";

    explicit TacticalDrillActSelectionState(const TacticalDrillStateParam& param);
    ~TacticalDrillActSelectionState() override;

    int Type() const override { return OperationGameplayStateTypeEnum::ActSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    /// The act shown and selected; none before the page is filled.
    Shared<TacticalDrillActData> CurrentActData;
    bool IsLoaded() const { return isLoadUIDone && hasSubscribed; }
    GameplayModeEnum CurrentGameplayMode() const { return currentGameplayMode; }
    const Owned<TacticalDrillVisualizer>& GetVisualizer() const { return tacticalDrillVisualizer; }
    void OnActSelected(std::string actID);
    void OnSweepButtonClicked();
    int CurrentSweepCount() const { return sweep.Count(); }
    bool IsSweeping() const { return sweep.IsSweeping(); }
    void OnNextModeButtonClicked();
    void OnPreviousModeButtonClicked();
    void OnEnterActButtonClicked();
    bool IsActLocked(const TacticalDrillActData& act) const;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void ApplySaveNavigationData(const AdditionalDataContainer& additionalData) override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnDecreaseSweepButtonClicked() override;
    void OnIncreaseSweepButtonClicked() override;

private:
    Routine EnterStateRoutine();
    Shared<TacticalDrillModeChapterData> FindChapter(GameplayModeEnum mode) const;
    void SetupTacticalDrillData(const TacticalDrillModeChapterData& chapter, bool isInitial, bool isUseCachedAct,
                                const Shared<TacticalDrillActData>& targetAct);
    void SetTacticalDrillData(bool isInitial, bool isUseCachedAct, bool isResetSweepCount,
                              const Shared<TacticalDrillActData>& targetAct);
    void ChangeMode(int order);
    void SavePlayerPrefsProgression();
    void ShowTicketPurchase();
    void OnHeaderBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnPlayerDrillTicketUpdated();
    void OnPlayerProgressionUpdated();
    void OnModuleEnterButtonClicked(const std::any& param);
    void ReleaseVisualizers();
    void RefreshSweepControls();
    void OnSweepRespondCallback(Shared<SweepResponseModel> response);
    OperationActStepCore::Sweep SweepServices();
    void OnRewardPopupClosed();
    Routine RechargeCountdownRoutine();

    Owned<TacticalDrillVisualizer> tacticalDrillVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Ref<SweepManager> sweepManager;
    ActSweep sweep{GameModeEnum::TacticalDrill};
    Rows<TacticalDrillModeChapterData> modeDataList;
    Rows<TacticalDrillActData> actDataList;
    GameplayModeEnum currentGameplayMode;
    int currentDrillsTicket = 0;
    int maxDrillsTicket = 0;
    int minModeOrder = 0;
    int maxModeOrder = 0;
    int currentModeOrder = 0;
    bool isLoadUIDone = false;
    RoutineSlot enterRoutine;
    RoutineSlot loadRoutine;
    RoutineSlot rechargeRoutine;
};

/// The squad screen before a drill act; its deploy starts the act that the act page set up.
class TacticalDrillSquadState : public OperationSquadStep<BaseTacticalDrillState, TacticalDrillActData> {
public:
    explicit TacticalDrillSquadState(const TacticalDrillStateParam& param);
    ~TacticalDrillSquadState() override;

protected:
    void OnEnterState() override;
    BaseStateControllerWithLoading* StepController() const override { return TacticalDrillStateController.Get(); }
};

/// The operations sub-state "Gauntlet": its two bosses, a boss's difficulties and the squad before the fight.
class OperationGauntletState : public BaseOperationMenuState {
public:
    explicit OperationGauntletState(const OperationMenuStateParam& param);
    ~OperationGauntletState() override;

    int Type() const override { return OperationMenuStateTypeEnum::Gauntlet->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    Ref<BaseState> GetCurrentState() const;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Owned<GauntletStateController> gauntletStateController;
};

class GauntletStateController : public BaseStateControllerWithLoading {
public:
    GauntletStateController(pellinor::GameController* gameController, OperationGauntletState& owner);
    void InitStateMachine();
};

class BaseGauntletState : public BaseOperationGameplayState<OperationGauntletState> {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "gauntlet/module";
    /// With this many chapters the boss choice is skipped.
    static constexpr size_t SKIP_MODE_SELECTION_CHAPTER_COUNT = 1;
    const std::vector<std::string> ACTIVE_CURRENCIES = {"GauntletDrillsTicket", "HardCurrency"};

    explicit BaseGauntletState(const GauntletStateParam& param);
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;
    void SetupEventModule();

    Ref<pellinor::GauntletStateController> GauntletStateController;
    Ref<pellinor::DailyResetTimeManager> DailyResetTimeManager;
    Ref<pellinor::DrillsTicketManager> DrillsTicketManager;
    Ref<DrillsTicketCurrencyPurchaseHandler> DrillsTicketPurchaseHandler;
    Ref<BaseGameEventServiceModule> GauntletEventServiceModule;
};

/// The gauntlet's two bosses on the operations page; with a single chapter it passes straight on.
class GauntletModeSelectionState : public BaseGauntletState, public IStateTraversal, public IBacktrackNavigator {
public:
    explicit GauntletModeSelectionState(const GauntletStateParam& param);
    ~GauntletModeSelectionState() override;

    int Type() const override { return OperationGameplayStateTypeEnum::GameplayModeSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    void OnGauntletBossSelected(std::string modeID);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnHeaderBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnPlayerDrillTicketUpdated();
    void OnModuleChapterClicked(const std::any& param);
};

/// A gauntlet boss's difficulties on the act page: it picks the difficulty to show, steps to the other boss, shows
/// the boss's information and checks the tickets before a difficulty is set up for the squad step.
class GauntletActSelectionState : public BaseGauntletState, public IStateTraversal, public IBacktrackNavigator {
public:
    explicit GauntletActSelectionState(const GauntletStateParam& param);
    ~GauntletActSelectionState() override;

    int Type() const override { return OperationGameplayStateTypeEnum::ActSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    Shared<TacticalDrillActData> CurrentActData;
    bool IsLoaded() const { return isLoadUIDone && hasSubscribed; }
    GameplayModeEnum CurrentGameplayMode() const { return currentGameplayMode; }
    void OnActButtonClicked(std::string actID);
    void OnNextModeButtonClicked();
    void OnPreviousModeButtonClicked();
    void OnEnterActButtonClicked();
    bool IsActLocked(const TacticalDrillActData& act) const;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void ApplySaveNavigationData(const AdditionalDataContainer& additionalData) override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    Routine EnterStateRoutine();
    Shared<TacticalDrillModeChapterData> FindChapter(GameplayModeEnum mode) const;
    void SetupGauntletData(const TacticalDrillModeChapterData& chapter, bool isInitial, bool isUseCachedAct,
                           const Shared<TacticalDrillActData>& targetAct);
    void SetGauntletData(bool isInitial, bool isUseCachedAct, const Shared<TacticalDrillActData>& targetAct);
    void ChangeMode(int order);
    void SavePlayerPrefsProgression();
    void ShowTicketPurchase();
    void OnEnemyInfoButtonClicked();
    void OnHeaderBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnPlayerDrillTicketUpdated();
    void OnModuleEnterButtonClicked(const std::any& param);
    void ReleaseVisualizers();

    Owned<GauntletVisualizer> gauntletVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<GauntletEnemyInfoVisualizer> gauntletEnemyInfoVisualizer;
    Rows<TacticalDrillModeChapterData> modeDataList;
    Rows<TacticalDrillActData> actDataList;
    GameplayModeEnum currentGameplayMode;
    int currentDrillsTicket = 0;
    int minModeOrder = 0;
    int maxModeOrder = 0;
    int currentModeOrder = 0;
    bool isLoadUIDone = false;
    RoutineSlot enterRoutine;
    RoutineSlot loadRoutine;
};

/// The squad screen before a gauntlet fight; its deploy starts the difficulty that the act page set up.
class GauntletSquadState : public OperationSquadStep<BaseGauntletState, TacticalDrillActData> {
public:
    explicit GauntletSquadState(const GauntletStateParam& param);
    ~GauntletSquadState() override;

protected:
    void OnEnterState() override;
    BaseStateControllerWithLoading* StepController() const override { return GauntletStateController.Get(); }
};

} // namespace pellinor
