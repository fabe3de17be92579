/*
 * Runs the anima harvest part of the operations menu as a nested state machine. The owner state
 * creates a controller, which registers the mode selection, act selection and squad steps and
 * starts at mode selection. There a click, from the page or from the event module, arrives as a
 * mode id string; it is parsed, checked, stored on the owner and followed by a change to act
 * selection. The steps' base class looks up shared services around entry and drops them on exit,
 * so a derived step has to detach its listeners before it calls the base exit.
 */
#include "game/modes/harvest/states/anima_harvest_states.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/purchase/stamina_currency_purchase_handler.h"

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::AnimaHarvest;

constexpr std::string_view OPERATIONS_TITLE = LocalizationKeys::MainMenu::Operation::TITLE;
constexpr std::string_view MODE_SELECTION_ROUTE = "AnimaHarvestModeSelectionState";
// Compared as text with the route passed to GetNavigationProcess, so both spellings must match
// exactly or the routine ends without a state change.
constexpr std::string_view ACT_SELECTION_ROUTE = "AnimaHarvestActSelectionState";
constexpr Logger MODE_LOG("{0}| ", "AnimaHarvestModeSelectionState");

} // namespace

OperationAnimaHarvestState::OperationAnimaHarvestState(const OperationMenuStateParam& param)
    : OperationModeOwnerState(param, GameModeEnum::AnimaHarvest, OPERATIONS_TITLE, MODE_SELECTION_ROUTE) {}

// Defined here, where AnimaHarvestStateController is a complete type; the header only forward
// declares it ahead of the class that holds the Owned member.
OperationAnimaHarvestState::~OperationAnimaHarvestState() = default;

void OperationAnimaHarvestState::CreateStepController() {
    // The controller gets a reference to this state while this state owns the controller, so the
    // controller must not outlive it.
    animaHarvestStateController = MakeOwned<AnimaHarvestStateController>(gameController, *this);
}

BaseStateControllerWithLoading* OperationAnimaHarvestState::StepController() const {
    return animaHarvestStateController.Get();
}

REGISTER_OPERATION_MENU_STATE(OperationAnimaHarvestState);

AnimaHarvestStateController::AnimaHarvestStateController(pellinor::GameController* gameController,
                                                         OperationAnimaHarvestState& owner)
    : BaseStateControllerWithLoading(&owner) {
    // The controller passes itself twice, once as the steps' event handler and once as the typed
    // controller they use to change state.
    const AnimaHarvestStateParam param{gameController, this, this};
    // All three steps go in before InitializeStates, because the mode selection step's Initialize
    // asks HasState for the act step and adds its transition only when it is found.
    AddState<AnimaHarvestModeSelectionState>(param);
    AddState<AnimaHarvestActSelectionState>(param);
    AddState<AnimaHarvestSquadState>(param);
    InitializeStates();
    InitStateMachine();
}

void AnimaHarvestStateController::InitStateMachine() {
    StartStateMachine(OperationGameplayStateTypeEnum::GameplayModeSelection);
}

// The harvest's steps.

BaseAnimaHarvestState::BaseAnimaHarvestState(const AnimaHarvestStateParam& param)
    : BaseOperationGameplayState(param.GameController, param.EventHandler),
      AnimaHarvestStateController(param.AnimaHarvestStateController) {}

void BaseAnimaHarvestState::OnEnterState() {
    BaseOperationGameplayState::OnEnterState();
    const Ref<HeaderBarHandler> headerBarHandler = LobbyHeaderBarHandler(OperationParent());
    // The header bar handler may be null, in which case the purchase handler stays null as well
    // and entry still goes on.
    StaminaPurchaseHandler = headerBarHandler ? headerBarHandler->StaminaCurrencyPurchaseHandler() : nullptr;
    if (const Ref<OperationAnimaHarvestState> owner = ParentState())
        owner->StartPlayOperationStateBGM(*this, true, false);
}

void BaseAnimaHarvestState::SetupEventModules() {
    BaseOperationGameplayState::SetupEventModules();
    AnimaHarvestEventServiceModule =
        gameEventServiceManager ? gameEventServiceManager->TryGetEventServiceModule(ANIMA_HARVEST_MODULE_ID) : nullptr;
    // A missing module is logged but does not stop the step. The reference stays null, so code
    // that raises events or adds listeners through it has to test it first.
    if (!AnimaHarvestEventServiceModule)
        LogError(fmt::format("{}: Event module anima-harvest/module doesn't exist.", "BaseAnimaHarvestState"));
}

void BaseAnimaHarvestState::OnExitState() {
    // References are dropped before the base exit runs. A derived step that still has listeners on
    // the module must remove them earlier, since RemoveListener is skipped once the module is
    // null.
    StaminaPurchaseHandler = nullptr;
    AnimaHarvestEventServiceModule = nullptr;
    BaseOperationGameplayState::OnExitState();
}

void BaseAnimaHarvestState::Dispose() {
    // Unlike OnExitState, this also drops the controller, so the step can no longer change state
    // afterwards.
    AnimaHarvestStateController = nullptr;
    StaminaPurchaseHandler = nullptr;
    AnimaHarvestEventServiceModule = nullptr;
    BaseOperationGameplayState::Dispose();
}

void BaseAnimaHarvestState::LogEnterState() {
    Log(fmt::format("AnimaHarvestStateController: Entered {} state", Name()));
}

void BaseAnimaHarvestState::LogExitState() {
    Log(fmt::format("AnimaHarvestStateController: Exit {} state", Name()));
}

AnimaHarvestModeSelectionState::AnimaHarvestModeSelectionState(const AnimaHarvestStateParam& param)
    : BaseAnimaHarvestState(param) {}

AnimaHarvestModeSelectionState::~AnimaHarvestModeSelectionState() = default;

void AnimaHarvestModeSelectionState::Initialize() {
    BaseAnimaHarvestState::Initialize();
    // The transition depends on the act step being registered; without that step no transition is
    // declared here.
    if (AnimaHarvestStateController &&
        AnimaHarvestStateController->HasState(OperationGameplayStateTypeEnum::ActSelection))
        AddTransitionTo(OperationGameplayStateTypeEnum::ActSelection);
}

void AnimaHarvestModeSelectionState::OnEnterState() {
    BaseAnimaHarvestState::OnEnterState();
    if (operationMenuVisualizer && gameDataManager) {
        // The panel is filled with the sorted chapters before it is shown, so its content is in
        // place when ShowAnimaHarvestPanel is called.
        operationMenuVisualizer->PopulateUIAnimaHarvestPanel(gameDataManager->GetSortedAnimaHarvestChapterData());
        operationMenuVisualizer->DisableUI();
        operationMenuVisualizer->EnableUI();
        operationMenuVisualizer->ShowAnimaHarvestPanel();
    }
    if (headerBarVisualizer) {
        headerBarVisualizer->Populate(std::string(OPERATIONS_TITLE), true, true, true, std::vector<std::string>{},
                                      false);
        headerBarVisualizer->EnableHeaderBar();
    }
    // The tutorial hears the grounds before the state listens to it.
    if (AnimaHarvestEventServiceModule)
        AnimaHarvestEventServiceModule->RaiseEvent(Keys::CHAPTER_SELECTION_SHOWED);
    // Subscribing comes last, after the panel and header are filled and the showed event is
    // raised, so this step's own handlers cannot react to anything sent during that setup.
    SubscribeEvents();
}

void AnimaHarvestModeSelectionState::SubscribeEvents() {
    // The flag is tested before the base call and is only read in this class. A second call while
    // subscribed returns early, so no handler is added twice.
    if (hasSubscribed)
        return;
    BaseAnimaHarvestState::SubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this,
                                                        &AnimaHarvestModeSelectionState::OnHeaderBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this,
                                                            &AnimaHarvestModeSelectionState::OnMainMenuButtonClicked);
    }
    if (operationMenuVisualizer) {
        operationMenuVisualizer->EventAnimaHarvestBackButtonClicked.Add(
            this, &AnimaHarvestModeSelectionState::OnPageBackButtonClicked);
        operationMenuVisualizer->EventAnimaHarvestModeSelected.Add(
            this, &AnimaHarvestModeSelectionState::OnAnimaHarvestModeSelected);
    }
    if (AnimaHarvestEventServiceModule)
        AnimaHarvestEventServiceModule->AddListener(Keys::CHAPTER_CLICKED, this,
                                                    &AnimaHarvestModeSelectionState::OnModuleChapterClicked);
}

void AnimaHarvestModeSelectionState::UnsubscribeEvents() {
    // Both OnExitState and Dispose call this method. The flag makes the second call return early
    // when the first has already detached the handlers.
    if (!hasSubscribed)
        return;
    BaseAnimaHarvestState::UnsubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (operationMenuVisualizer) {
        operationMenuVisualizer->EventAnimaHarvestBackButtonClicked.Remove(this);
        operationMenuVisualizer->EventAnimaHarvestModeSelected.Remove(this);
    }
    if (AnimaHarvestEventServiceModule)
        AnimaHarvestEventServiceModule->RemoveListener(Keys::CHAPTER_CLICKED, this);
}

void AnimaHarvestModeSelectionState::OnExitState() {
    // Must run before the base exit, which sets the event module to null; in the other order the
    // chapter listener would stay registered on the module.
    UnsubscribeEvents();
    BaseAnimaHarvestState::OnExitState();
}

void AnimaHarvestModeSelectionState::Dispose() {
    UnsubscribeEvents();
    BaseAnimaHarvestState::Dispose();
}

// Shared end point of two inputs, the page's selection event and the module's chapter event. Two
// checks guard the change of state: the text must name a known gameplay mode, and that mode must
// belong to the anima harvest. If either fails, an error is logged and both the selection and the
// current step stay as they were.
void AnimaHarvestModeSelectionState::OnAnimaHarvestModeSelected(std::string modeID) {
    const GameplayModeEnum mode = GameplayModeEnum::FromString(modeID);
    if (!mode) {
        MODE_LOG.Error("{}: mode id {} is not exist in GameplayModeEnum", "OnAnimaHarvestModeSelected", modeID);
        return;
    }
    if (mode->GameMode != GameModeEnum::AnimaHarvest) {
        MODE_LOG.Error("{}: this gameplay mode {} is invalid for anima harvest", "OnAnimaHarvestModeSelected",
                       mode.Value());
        return;
    }
    // The mode is stored on the owner before the state changes, so the selection is already in
    // place when the act step is entered.
    if (const Ref<OperationAnimaHarvestState> owner = ParentState())
        owner->SetSelectedGameplayMode(mode);
    if (AnimaHarvestStateController)
        AnimaHarvestStateController->ChangeState(OperationGameplayStateTypeEnum::ActSelection);
}

void AnimaHarvestModeSelectionState::OnHeaderBackButtonClicked() {
    // Saved navigation data takes priority for the header's back button. The page's own back
    // button goes straight to OnPageBackButtonClicked and does not look at that data.
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    OnPageBackButtonClicked();
}

void AnimaHarvestModeSelectionState::OnPageBackButtonClicked() {
    if (const Ref<OperationAnimaHarvestState> owner = ParentState()) {
        // The selection is reset before leaving, so the chosen ground does not remain on the
        // owner; the main menu button does the same.
        owner->SetSelectedGameplayMode(GameplayModeEnum::None);
        owner->GoToAssaultSelectionState();
    }
}

void AnimaHarvestModeSelectionState::OnMainMenuButtonClicked() {
    if (const Ref<OperationAnimaHarvestState> owner = ParentState()) {
        owner->SetSelectedGameplayMode(GameplayModeEnum::None);
        owner->GoToMainMenu();
    }
}

void AnimaHarvestModeSelectionState::OnModuleChapterClicked(const std::any& param) {
    // The pointer form of any_cast returns null on a type mismatch instead of throwing. The
    // payload must hold exactly std::string: an std::any made from a string literal holds const
    // char* and is ignored.
    if (const std::string* modeID = std::any_cast<std::string>(&param))
        OnAnimaHarvestModeSelected(*modeID);
}

std::optional<SaveNavigationDataModel>
AnimaHarvestModeSelectionState::GetNavigationBackData(const std::string& targetStateName) {
    return NavigationPathHelper::GetModelForAnimaHarvest(targetStateName, Name(), {}, std::nullopt);
}

// A coroutine that takes its arguments by value, so the route and callback are kept in its own
// frame. Act selection is the one route handled; the callback is handed to the helper with the
// state change, and for another route the routine just finishes.
Routine AnimaHarvestModeSelectionState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route == ACT_SELECTION_ROUTE)
        StateNavigationHelper::ChangeStateAndContinue(AnimaHarvestStateController.Get(),
                                                      OperationGameplayStateTypeEnum::ActSelection, callback);
    co_return;
}

} // namespace pellinor
