/*
 * Declares two operation modes, the tactical drill and the gauntlet, that share one layout. In
 * each, an owner state in the operations menu holds a step controller through an owning handle,
 * and three steps run under that controller: choosing a chapter or boss, choosing an act, and
 * preparing the squad. A parameter struct hands the game controller, event handler and step
 * controller to the steps, and a common base class per mode holds the services they share. The act
 * and squad steps get their main flow from shared templates and fill in the mode's own data,
 * tickets and texts through overrides, whereas the selection steps handle entry, exit and
 * navigation themselves.
 */
#pragma once

#include "game/data/game_data_types.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/state/loading_state_controllers.h"
#include "game/modes/operation_act_step.h"
#include "game/modes/operation_mode_owner_state.h"
#include "game/modes/operation_squad_step.h"
#include "game/operation/states/base_gameplay_state.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

// These types are used here only through pointers, references, handles and template arguments, so
// declarations suffice. Code that calls into them must include their full definitions.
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
    // The qualified type is needed because the member has the same name as its class; inside the
    // struct the plain name would mean the member.
    pellinor::GameController* GameController;
    IStateHandler* EventHandler;
    // The owning handle for this controller type sits in OperationTacticalDrillState, so this raw
    // pointer must not be used after DropStepController has run.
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
class OperationTacticalDrillState : public OperationModeOwnerState {
public:
    explicit OperationTacticalDrillState(const OperationMenuStateParam& param);
    ~OperationTacticalDrillState() override;

    // This index comes from the menu-level enum. The steps inside use
    // OperationGameplayStateTypeEnum instead, and the two numberings must not be mixed.
    int Type() const override { return OperationMenuStateTypeEnum::TacticalDrill->TypeIndex; }

protected:
    // Counterpart of DropStepController: whatever is created here is released there through the
    // same handle.
    void CreateStepController() override;
    void DropStepController() override { DisposeAndDrop(tacticalDrillStateController); }
    // Only declared here because TacticalDrillStateController is still incomplete at this point,
    // so its conversion to the base pointer cannot be compiled inline.
    BaseStateControllerWithLoading* StepController() const override;

private:
    Owned<TacticalDrillStateController> tacticalDrillStateController;
};

// Must be defined before the steps below: their inline StepController() overrides convert a
// pointer to this class into its base, which needs the complete type. The owner is taken by
// reference and so has to outlive the constructor call, and longer if it is kept.
class TacticalDrillStateController : public BaseStateControllerWithLoading {
public:
    TacticalDrillStateController(pellinor::GameController* gameController, OperationTacticalDrillState& owner);
    void InitStateMachine();
};

/// The services that the drill's steps share between their entry and exit.
class BaseTacticalDrillState : public BaseOperationGameplayState<OperationTacticalDrillState> {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "tactical-drill/module";
    // Not static, so each step object carries its own copy. HeaderCurrencies() in the act step
    // returns it by value, which keeps callers from changing this list.
    const std::vector<std::string> ACTIVE_CURRENCIES = {"TacticalDrillsTicket", "HardCurrency"};

    explicit BaseTacticalDrillState(const TacticalDrillStateParam& param);
    void Dispose() override;

protected:
    // C++ runs only the most derived override. A step that overrides this again, as the chapter
    // and squad steps do, must call this version explicitly or the shared entry work is skipped;
    // the same holds for OnExitState and Dispose.
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;
    void SetupEventModule();

    // From here on the plain names in this class and its steps mean the members, hence the
    // pellinor:: prefix wherever a member is named after its type.
    Ref<pellinor::TacticalDrillStateController> TacticalDrillStateController;
    Ref<pellinor::DailyResetTimeManager> DailyResetTimeManager;
    Ref<pellinor::DrillsTicketManager> DrillsTicketManager;
    Ref<DrillsTicketCurrencyPurchaseHandler> DrillsTicketPurchaseHandler;
    // The act step passes this module to the shared act flow through EventModule().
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
    // Route and callback are taken by value, so the routine need not depend on the caller's
    // strings if it is still running after the call returns.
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
    // Every handler attached here has to be detached in UnsubscribeEvents, otherwise an event
    // could still reach this step after it was left.
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnHeaderBackButtonClicked();
    void OnPageBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnCurrencyButtonClicked();
    void OnPlayerDrillTicketUpdated();
    // The payload is type-erased. A std::any_cast by value must name exactly the type that the
    // sender stored, or it throws std::bad_any_cast.
    void OnModuleChapterClicked(const std::any& param);
    // Being const, it cannot update currentDrillsTicket; the caller has to store the result.
    int ReadCurrentDrillsTicket() const;
    Routine RechargeCountdownRoutine();

    // Both counters start at 0, so before the first read a zero cannot be told apart from having
    // no tickets.
    int currentDrillsTicket = 0;
    int maxDrillsTicket = 0;
    // Handle of the countdown; IsRechargeCountdownRunning() reports its state directly, with no
    // separate flag to keep in step.
    RoutineSlot rechargeRoutine;
};

/// One drill chapter's acts on the act page: besides the shared act step, the ticket counter and its button, and the
/// countdown to the next recharge.
class TacticalDrillActSelectionState : public OperationActStep<BaseTacticalDrillState, TacticalDrillVisualizer,
                                                               TacticalDrillModeChapterData, TacticalDrillActData> {
public:
    static constexpr std::string_view HEADER_TEXT = LocalizationKeys::MainMenu::Operation::TacticalDrills::HEADER;

    explicit TacticalDrillActSelectionState(const TacticalDrillStateParam& param);
    ~TacticalDrillActSelectionState() override;

    int MaxDrillsTicket() const { return maxDrillsTicket; }
    bool IsRechargeCountdownRunning() const { return rechargeRoutine.IsRunning(); }

protected:
    BaseStateControllerWithLoading* StepController() const override { return TacticalDrillStateController.Get(); }
    BaseGameEventServiceModule* EventModule() const override { return TacticalDrillEventServiceModule.Get(); }
    Rows<TacticalDrillModeChapterData> LoadChapters() const override;
    // Returns a reference, so it must refer to a string that outlives the call, such as a field of
    // the chapter, and not to a local or temporary.
    const std::string& ChapterKey(const TacticalDrillModeChapterData& chapter) const override;
    Rows<TacticalDrillActData> LoadActs(GameplayModeEnum chapter) const override;
    Shared<TacticalDrillActData> FindAct(const std::string& actId) const override;
    // The chapter is ignored, so all drill chapters show the same header; the gauntlet's version
    // receives the chapter by name and is defined elsewhere.
    std::string HeaderText(const TacticalDrillModeChapterData&) const override { return std::string(HEADER_TEXT); }
    std::vector<std::string> HeaderCurrencies() const override { return ACTIVE_CURRENCIES; }
    // Answers for one act and changes nothing, being const; offering tickets for sale is left to
    // ShowEntryCurrencyPurchase.
    bool HasEntryCurrency(const TacticalDrillActData& act) const override;
    void ShowEntryCurrencyPurchase() override;
    void FillPage(const TacticalDrillModeChapterData& chapter, bool isInitial) override;
    void ShowSweepControls(const TacticalDrillActData& act, bool isAvailable) override;
    bool CanIncreaseSweep(const TacticalDrillActData& act, int count) const override;
    // Unlike the chapter step, this class does not override OnEnterState, OnExitState or
    // SubscribeEvents. It adds its part through these narrower hooks, so the order of the shared
    // act flow stays in the template.
    void OnEnterMode() override;
    void OnPageShown() override;
    void SubscribeModeEvents() override;
    void UnsubscribeModeEvents() override;
    void ReleaseMode() override;

private:
    void OnPlayerDrillTicketUpdated();
    Routine RechargeCountdownRoutine();

    // Separate from the chapter step's fields of the same names: a ticket update stored in one
    // step does not reach the other, so each has its own update handler.
    int currentDrillsTicket = 0;
    int maxDrillsTicket = 0;
    RoutineSlot rechargeRoutine;
};

/// The squad screen before a drill act; its deploy starts the act that the act page set up.
class TacticalDrillSquadState : public OperationSquadStep<BaseTacticalDrillState, TacticalDrillActData> {
public:
    explicit TacticalDrillSquadState(const TacticalDrillStateParam& param);
    ~TacticalDrillSquadState() override;

protected:
    // Replaces the template's entry, so the shared squad setup happens only if this override calls
    // it.
    void OnEnterState() override;
    BaseStateControllerWithLoading* StepController() const override { return TacticalDrillStateController.Get(); }
};

/// The operations sub-state "Gauntlet": its two bosses, a boss's difficulties and the squad before the fight.
class OperationGauntletState : public OperationModeOwnerState {
public:
    explicit OperationGauntletState(const OperationMenuStateParam& param);
    ~OperationGauntletState() override;

    int Type() const override { return OperationMenuStateTypeEnum::Gauntlet->TypeIndex; }

protected:
    void CreateStepController() override;
    void DropStepController() override { DisposeAndDrop(gauntletStateController); }
    BaseStateControllerWithLoading* StepController() const override;

private:
    // Owning handle, whereas the steps hold a Ref to the controller type; no step may use its Ref
    // once this has been dropped.
    Owned<GauntletStateController> gauntletStateController;
};

class GauntletStateController : public BaseStateControllerWithLoading {
public:
    GauntletStateController(pellinor::GameController* gameController, OperationGauntletState& owner);
    void InitStateMachine();
};

// Uses the same service types as the drill's base class, but with its own event module id and the
// "GauntletDrillsTicket" currency in place of "TacticalDrillsTicket".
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

    // The same index as the drill's selection step. That causes no clash because the two steps
    // belong to different controllers.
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
    // There is no separate page back button and no recharge countdown here, unlike in the drill's
    // selection step.
    void OnHeaderBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnPlayerDrillTicketUpdated();
    void OnModuleChapterClicked(const std::any& param);
};

/// A gauntlet boss's difficulties on the act page: besides the shared act step, the boss's information, the lock by
/// the difficulty's game condition, and no sweep.
class GauntletActSelectionState : public OperationActStep<BaseGauntletState, GauntletVisualizer,
                                                          TacticalDrillModeChapterData, TacticalDrillActData> {
public:
    explicit GauntletActSelectionState(const GauntletStateParam& param);
    ~GauntletActSelectionState() override;

    // Public entry point for a button press; it moves the id on to the shared OnActSelected, so
    // both modes follow the same selection path.
    void OnActButtonClicked(std::string actID) { OnActSelected(std::move(actID)); }
    bool IsActLocked(const TacticalDrillActData& act) const override;

protected:
    BaseStateControllerWithLoading* StepController() const override { return GauntletStateController.Get(); }
    BaseGameEventServiceModule* EventModule() const override { return GauntletEventServiceModule.Get(); }
    Rows<TacticalDrillModeChapterData> LoadChapters() const override;
    // As in the drill, the returned reference must point to a string that outlives the call.
    const std::string& ChapterKey(const TacticalDrillModeChapterData& chapter) const override;
    Rows<TacticalDrillActData> LoadActs(GameplayModeEnum chapter) const override;
    Shared<TacticalDrillActData> FindAct(const std::string& actId) const override;
    std::string HeaderText(const TacticalDrillModeChapterData& chapter) const override;
    std::vector<std::string> HeaderCurrencies() const override { return ACTIVE_CURRENCIES; }
    bool HasEntryCurrency(const TacticalDrillActData& act) const override;
    void ShowEntryCurrencyPurchase() override;
    void FillPage(const TacticalDrillModeChapterData& chapter, bool isInitial) override;
    void OnEnterMode() override;
    void OnWrongGameMode() override;
    void SubscribeModeEvents() override;
    void UnsubscribeModeEvents() override;
    void ReleaseMode() override;
    void OnStageSetupRefused(const TacticalDrillActData& act) override;
    void GoToModeSelection() override;
    // The set is passed in by reference and shared with the caller, so add to it and do not clear
    // it; duplicates collapse because it is a set.
    void AddModeAtlases(const TacticalDrillActData& act, Set<std::string>& atlases) const override;
    Shared<TacticalDrillModeChapterData> FallbackChapter() override;

private:
    void OnEnemyInfoButtonClicked();
    void OnPlayerDrillTicketUpdated();

    // Owned by this step alone, unlike the shared services held by Ref in the base class, so its
    // release belongs to this step's own clean-up.
    Owned<GauntletEnemyInfoVisualizer> gauntletEnemyInfoVisualizer;
    // Only the current count is kept; with no recharge countdown on this page there is no maximum
    // beside it.
    int currentDrillsTicket = 0;
};

/// The squad screen before a gauntlet fight; its deploy starts the difficulty that the act page set up.
class GauntletSquadState : public OperationSquadStep<BaseGauntletState, TacticalDrillActData> {
public:
    explicit GauntletSquadState(const GauntletStateParam& param);
    ~GauntletSquadState() override;

protected:
    // As with the drill's squad step, the template's entry work runs only if this override calls
    // it.
    void OnEnterState() override;
    BaseStateControllerWithLoading* StepController() const override { return GauntletStateController.Get(); }
};

} // namespace pellinor
