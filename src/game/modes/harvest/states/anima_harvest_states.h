/*
 * Lays out the harvest as one outer state that owns a state machine of three steps: mode
 * selection, act selection and squad. The outer state creates and drops the controller, and the
 * controller builds the steps with a shared parameter struct. A common base gives the steps the
 * controller, the stamina purchase handler and the event module. The act and squad steps plug into
 * generic step templates through overrides, while mode selection handles its own clicks and
 * navigation.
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

class AnimaHarvestStateController;
class AnimaHarvestVisualizer;
class ConfirmPopupVisualizer;
class RewardPopupVisualizer;
class SweepManager;
struct SweepResponseModel;
class StaminaManager;
struct AnimaHarvestActData;
struct AnimaHarvestModeChapterData;
class OperationAnimaHarvestState;
class StaminaCurrencyPurchaseHandler;

/// What each step of the anima harvest is built with.
struct AnimaHarvestStateParam {
    // The type is qualified with its namespace because the member has the same name, which would
    // otherwise hide the type inside the struct.
    pellinor::GameController* GameController;
    // The controller's constructor sets this and the next pointer to the same object, seen through
    // two different types. Neither pointer owns it.
    IStateHandler* EventHandler;
    pellinor::AnimaHarvestStateController* AnimaHarvestStateController;
};

/// The operations sub-state "AnimaHarvest": the hunting grounds, a ground's acts and the squad before an act, in a
/// machine of its own that starts again at the grounds on every entry.
class OperationAnimaHarvestState : public OperationModeOwnerState {
public:
    explicit OperationAnimaHarvestState(const OperationMenuStateParam& param);
    ~OperationAnimaHarvestState() override;

    int Type() const override { return OperationMenuStateTypeEnum::AnimaHarvest->TypeIndex; }

protected:
    void CreateStepController() override;
    // Disposes of the controller as well as dropping it, so the next entry needs
    // CreateStepController to run again.
    void DropStepController() override { DisposeAndDrop(animaHarvestStateController); }
    // Returns a non-owning pointer, which is null until CreateStepController has run.
    BaseStateControllerWithLoading* StepController() const override;

private:
    // Sole owning handle to the step machine; the steps refer back to the controller through Ref
    // members.
    Owned<AnimaHarvestStateController> animaHarvestStateController;
};

// The machine behind the three steps. Its constructor does the whole setup, from adding the steps
// to starting at mode selection, so a constructed controller is already running.
class AnimaHarvestStateController : public BaseStateControllerWithLoading {
public:
    AnimaHarvestStateController(pellinor::GameController* gameController, OperationAnimaHarvestState& owner);
    // Starts the machine at mode selection. The constructor calls it after the steps are added and
    // initialized, which the start relies on.
    void InitStateMachine();
};

/// The services that the harvest's steps share between their entry and exit.
class BaseAnimaHarvestState : public BaseOperationGameplayState<OperationAnimaHarvestState> {
public:
    // Key used by SetupEventModules to look up the shared event module; it has to match the id the
    // module is registered under.
    static constexpr std::string_view ANIMA_HARVEST_MODULE_ID = "anima-harvest/module";

    explicit BaseAnimaHarvestState(const AnimaHarvestStateParam& param);
    void Dispose() override;

protected:
    // Derived steps call this version first in their own override, since it fetches the purchase
    // handler and starts the music.
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;
    void SetupEventModules() override;

    // Set once in the constructor and kept across entries and exits; only Dispose clears it. The
    // two references below are also cleared on every exit.
    Ref<pellinor::AnimaHarvestStateController> AnimaHarvestStateController;
    // Null outside the time between entry and exit, and also during it when the lobby has no
    // header bar handler.
    Ref<pellinor::StaminaCurrencyPurchaseHandler> StaminaPurchaseHandler;
    // Filled by SetupEventModules and null when the lookup finds no module, so test it before use.
    Ref<BaseGameEventServiceModule> AnimaHarvestEventServiceModule;
};

/// The hunting grounds on the operations page.
class AnimaHarvestModeSelectionState : public BaseAnimaHarvestState,
                                       public IStateTraversal,
                                       public IBacktrackNavigator {
public:
    explicit AnimaHarvestModeSelectionState(const AnimaHarvestStateParam& param);
    ~AnimaHarvestModeSelectionState() override;

    int Type() const override { return OperationGameplayStateTypeEnum::GameplayModeSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    // Takes the mode id as text because both callers, the page event and the module event, deliver
    // it that way.
    void OnAnimaHarvestModeSelected(std::string modeID);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnHeaderBackButtonClicked();
    void OnPageBackButtonClicked();
    void OnMainMenuButtonClicked();
    // Unpacks the module's untyped payload and forwards it to OnAnimaHarvestModeSelected, so both
    // inputs pass the same checks.
    void OnModuleChapterClicked(const std::any& param);
};

/// One hunting ground's acts on the act page: the shared act step, paid in stamina.
class AnimaHarvestActSelectionState : public OperationActStep<BaseAnimaHarvestState, AnimaHarvestVisualizer,
                                                              AnimaHarvestModeChapterData, AnimaHarvestActData> {
public:
    static constexpr std::string_view HEADER_TEXT = LocalizationKeys::MainMenu::Operation::AnimaHarvest::HEADER;

    explicit AnimaHarvestActSelectionState(const AnimaHarvestStateParam& param);
    ~AnimaHarvestActSelectionState() override;

protected:
    // Gives the shared act step access to the harvest's controller, so its state changes act on
    // the harvest's own machine.
    BaseStateControllerWithLoading* StepController() const override { return AnimaHarvestStateController.Get(); }
    // May return null, because the base keeps a null reference when the module lookup fails.
    BaseGameEventServiceModule* EventModule() const override { return AnimaHarvestEventServiceModule.Get(); }
    Rows<AnimaHarvestModeChapterData> LoadChapters() const override;
    const std::string& ChapterKey(const AnimaHarvestModeChapterData& chapter) const override;
    Rows<AnimaHarvestActData> LoadActs(GameplayModeEnum chapter) const override;
    Shared<AnimaHarvestActData> FindAct(const std::string& actId) const override;
    // The chapter argument is left unnamed because the title is the same for every ground.
    std::string HeaderText(const AnimaHarvestModeChapterData&) const override { return std::string(HEADER_TEXT); }
    std::vector<std::string> HeaderCurrencies() const override { return {}; }
    // Together with ShowEntryCurrencyPurchase this is where the generic act step meets stamina:
    // one tells whether an act can be paid for, the other offers a purchase.
    bool HasEntryCurrency(const AnimaHarvestActData& act) const override;
    void ShowEntryCurrencyPurchase() override;
    void FillPage(const AnimaHarvestModeChapterData& chapter, bool isInitial) override;
    void ShowSweepControls(const AnimaHarvestActData& act, bool isAvailable) override;
    bool CanIncreaseSweep(const AnimaHarvestActData& act, int count) const override;
    void OnEnterMode() override;
    void SubscribeModeEvents() override;
    void UnsubscribeModeEvents() override;
    void ReleaseMode() override;

private:
    Ref<StaminaManager> staminaManager;
};

/// The squad screen before a harvest act; its deploy starts the act that the act page set up.
class AnimaHarvestSquadState : public OperationSquadStep<BaseAnimaHarvestState, AnimaHarvestActData> {
public:
    explicit AnimaHarvestSquadState(const AnimaHarvestStateParam& param);
    ~AnimaHarvestSquadState() override;

protected:
    void OnEnterState() override;
    // Points the shared squad step at the same controller as the act step, so both move within one
    // machine.
    BaseStateControllerWithLoading* StepController() const override { return AnimaHarvestStateController.Get(); }
};

} // namespace pellinor
