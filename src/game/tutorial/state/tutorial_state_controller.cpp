/*
 * Decides which tutorial runs and when, through three states: idle looks for a sequence that can
 * start, active runs it, and skip runs a skip sequence. The controller owns the sequences and
 * remembers the active one; a state change hands over control, and the entered state reads that
 * pointer and passes the sequence to the handler. Completion or abort events from the handler
 * clear the pointer and lead back to idle, which collects its candidates anew. The active pointer
 * therefore has to be set before the change of state and cleared before the return to idle.
 */
#include "game/tutorial/state/tutorial_state_controller.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/dialog_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_skip_tutorial_sequence.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/sequences/tutorial_sequence_table.h"
#include "game/ui/popups/confirm_popup_visualizer.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("TutorialStateController| ").On(LogChannel::All);

} // namespace

// The game controller in the parameters must not be null, since both data managers are fetched
// through it here. They are fetched once and kept until Dispose.
BaseTutorialState::BaseTutorialState(const TutorialStateParam& param)
    : BaseState(param.EventHandler), GameController(param.GameController),
      UserDataManager(param.GameController->GetUserDataManager()),
      GameDataManager(param.GameController->GetGameDataManager()), TutorialManager(param.TutorialManager),
      StateController(param.TutorialStateController), TutorialSequenceHandler(param.TutorialSequenceHandler) {}

// The routine is stopped first, because its wait conditions and steps use the pointers that are
// cleared next.
void BaseTutorialState::Dispose() {
    routine.Stop();
    GameController = nullptr;
    UserDataManager = nullptr;
    GameDataManager = nullptr;
    TutorialManager = nullptr;
    TutorialSequenceHandler = nullptr;
    BaseState::Dispose();
}

void BaseTutorialState::LogEnterState() {
    Log("TutorialStateController: Entered " + ClassName() + " state");
}

void BaseTutorialState::LogExitState() {
    Log("TutorialStateController: Exit " + ClassName() + " state");
}

// Idle has no transition to itself, which is why OnPostRestart needs a separate way to enter it
// afresh.
void TutorialIdleState::Initialize() {
    BaseTutorialState::Initialize();
    AddTransitionTo(TutorialStateTypeEnum::Active);
    AddTransitionTo(TutorialStateTypeEnum::Skip);
}

void TutorialIdleState::OnEnterState() {
    BaseTutorialState::OnEnterState();
    tutorialEventServiceModule = GameEvents::TryGetModule(GameEventKeys::Tutorial::MODULE);
    if (!tutorialEventServiceModule)
        LOG.Error("GetGameStateEventModule GameState event module is missing");
    pendingTutorialSequences.clear();
    navigationManager = GameController->GetStateNavigationManager().Get();
    StateController->SetIsVerifyAvailableSequenceCompleted(false);

    // The two triggers for another check. Either may fire while the routine below is still
    // waiting; the list is empty then, so nothing starts, and the routine makes its own check once
    // the list is filled.
    if (navigationManager)
        subscriptions.Add(navigationManager->EventNavigationEnd, this, &TutorialIdleState::OnNavigationEnd);
    if (tutorialEventServiceModule) {
        if (GameEvent* event = tutorialEventServiceModule->TryGetEvent(GameEventKeys::Tutorial::VERIFY_CAN_START))
            subscriptions.Add(*event, this, &TutorialIdleState::OnVerifyCanStart);
    }
    routine.Restart(CollectPendingSequences());
}

// Waits for valid player data and then for the remote config, and only after that asks the
// sequences whether they are available. The list is filled once per entry into idle: a sequence
// that becomes available later is not considered until idle is entered again, whereas
// CanStartSequence is asked anew at every check.
Routine TutorialIdleState::CollectPendingSequences() {
    co_await WaitUntil([this] { return UserDataManager && UserDataManager->VerifyPlayerData(); });
    co_await WaitUntil([this] { return GameDataManager && GameDataManager->HasObtainedRemoteConfig(); });
    for (const Ref<BaseTutorialSequence>& sequence : StateController->TutorialSequences()) {
        if (sequence->IsAvailable() && !StateController->IsSequenceRefused(*sequence))
            pendingTutorialSequences.push_back(sequence);
    }
    StateController->SetIsVerifyAvailableSequenceCompleted(true);
    // Has to stay the last step: a successful start leaves idle, and OnExitState stops this
    // routine and empties the list.
    VerifyCanStartPendingTutorialSequences();
}

void TutorialIdleState::VerifyCanStartPendingTutorialSequences() {
    // Goes over a copy, because a start changes the state and OnExitState clears the member list.
    // The order of the registry decides: if the second and third candidates can both start, the
    // second is taken and the third has to wait for a later round.
    for (const Ref<BaseTutorialSequence>& sequence : std::vector(pendingTutorialSequences)) {
        if (sequence && sequence->CanStartSequence()) {
            StateController->SetCurrentActiveTutorialSequence(*sequence);
            return;
        }
    }
}

// Ignored during a navigation; the end of that navigation brings its own check through
// OnNavigationEnd.
void TutorialIdleState::OnVerifyCanStart(const std::any&) {
    if (IsStateActive() && StateController->CanStartTutorialSequence() && navigationManager &&
        !navigationManager->IsNavigating())
        VerifyCanStartPendingTutorialSequences();
}

// A failed navigation starts nothing, so the candidates stay pending until the next trigger.
void TutorialIdleState::OnNavigationEnd(bool isSuccess, const std::string&) {
    if (IsStateActive() && isSuccess && StateController->CanStartTutorialSequence())
        VerifyCanStartPendingTutorialSequences();
}

void TutorialIdleState::OnExitState() {
    subscriptions.Clear();
    routine.Stop();
    pendingTutorialSequences.clear();
    tutorialEventServiceModule = nullptr;
    navigationManager = nullptr;
    BaseTutorialState::OnExitState();
}

// Leaves and enters the state by hand, which drops the old subscriptions and candidates and
// collects again with the data loaded by the restart.
void TutorialIdleState::OnPostRestart() {
    OnExitState();
    OnEnterState();
}

void TutorialActiveState::Initialize() {
    BaseTutorialState::Initialize();
    AddTransitionTo(TutorialStateTypeEnum::Idle);
    AddTransitionTo(TutorialStateTypeEnum::Skip);
}

void TutorialActiveState::OnEnterState() {
    BaseTutorialState::OnEnterState();
    // Added before the start, so that a completion raised during the start itself is not missed.
    TutorialSequenceHandler->EventTutorialSequenceCompleted.Add(this,
                                                                &TutorialActiveState::OnTutorialSequenceCompleted);
    if (const Ref<BaseTutorialSequence> sequence = StateController->ActiveTutorialSequence())
        TutorialSequenceHandler->StartTutorialSequence(*sequence);
}

void TutorialActiveState::OnTutorialSequenceCompleted(const std::string&) {
    // Cleared before the change, so that idle is entered with no active sequence left over.
    StateController->ClearCurrentActiveTutorialSequence();
    StateController->ChangeState(TutorialStateTypeEnum::Idle);
}

void TutorialActiveState::OnExitState() {
    // Dispose sets the handler to null, so an exit after it has nothing to remove.
    if (TutorialSequenceHandler)
        TutorialSequenceHandler->EventTutorialSequenceCompleted.Remove(this);
    routine.Stop();
    BaseTutorialState::OnExitState();
}

// Idle is the only way out: a tutorial can follow a skip only after idle has collected its
// candidates again.
void TutorialSkipState::Initialize() {
    BaseTutorialState::Initialize();
    AddTransitionTo(TutorialStateTypeEnum::Idle);
}

void TutorialSkipState::OnEnterState() {
    BaseTutorialState::OnEnterState();
    // As in the active state, the listener comes before the start.
    TutorialSequenceHandler->EventSkipTutorialSequenceCompleted.Add(
        this, &TutorialSkipState::OnSkipTutorialSequenceCompleted);
    if (const Ref<BaseSkipTutorialSequence> sequence = StateController->ActiveSkipTutorialSequence())
        TutorialSequenceHandler->StartSkipTutorialSequence(*sequence);
}

void TutorialSkipState::OnSkipTutorialSequenceCompleted(const std::string&) {
    StateController->ClearCurrentActiveSkipTutorialSequence();
    StateController->ChangeState(TutorialStateTypeEnum::Idle);
}

void TutorialSkipState::OnExitState() {
    if (TutorialSequenceHandler)
        TutorialSequenceHandler->EventSkipTutorialSequenceCompleted.Remove(this);
    routine.Stop();
    BaseTutorialState::OnExitState();
}

TutorialStateController::TutorialStateController(pellinor::GameController& controller, TutorialManager& tutorials)
    : StateController(nullptr), gameController(&controller), gameDataManager(controller.GetGameDataManager()),
      tutorialManager(&tutorials) {
    tutorialSequenceHandler = MakeOwned<TutorialSequenceHandler>();
    tutorialSequenceHandler->Initialize(controller);
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();

    // The states receive a plain pointer to the handler, so the handler has to be built before
    // them and outlive their use of it.
    const TutorialStateParam param{this, &controller, &tutorials, tutorialSequenceHandler.Get(), this};
    AddState<TutorialIdleState>(param);
    AddState<TutorialActiveState>(param);
    AddState<TutorialSkipState>(param);
    InitializeStates();

    subscriptions.Add(controller.EventPreRestart, this, &TutorialStateController::OnPreRestart);
    subscriptions.Add(controller.EventPostRestart, this, &TutorialStateController::OnPostRestart);
    subscriptions.Add(confirmPopupVisualizer->EventConfirmButtonClicked, this,
                      &TutorialStateController::OnConfirmButtonClicked);
    subscriptions.Add(confirmPopupVisualizer->EventCloseButtonClicked, this,
                      &TutorialStateController::OnCloseButtonClicked);
    subscriptions.Add(confirmPopupVisualizer->EventCancelButtonClicked, this,
                      &TutorialStateController::OnCancelButtonClicked);
    subscriptions.Add(tutorialSequenceHandler->EventTutorialSequenceAborted, this,
                      &TutorialStateController::OnTutorialSequenceAborted);
    // Unlike an aborted tutorial, an aborted skip is not put on the refused list, so it can be
    // requested again without a restart.
    subscriptions.Add(tutorialSequenceHandler->EventSkipTutorialSequenceAborted, this, [this](const std::string&) {
        ClearCurrentActiveSkipTutorialSequence();
        ChangeState(TutorialStateTypeEnum::Idle);
    });
}

TutorialStateController::~TutorialStateController() = default;

// The registry starts empty; each sequence joins it where it is built, in the order of offering.
void TutorialStateController::InitStateMachine() {
    StartStateMachine(TutorialStateTypeEnum::Idle);
    for (Owned<BaseTutorialSequence>& sequence : CreateTutorialSequences(*gameController))
        tutorialSequences.push_back(std::move(sequence));
    for (Owned<BaseSkipTutorialSequence>& sequence : CreateSkipTutorialSequences(*gameController)) {
        const std::string id = sequence->SkipTutorialId();
        skipTutorialSequencesById[id] = std::move(sequence);
    }
    // Initialized in a second pass, when both registries are filled, so a sequence that looks up
    // another one during Initialize can find it.
    for (const Owned<BaseTutorialSequence>& sequence : tutorialSequences)
        sequence->Initialize();
    for (const auto& [id, sequence] : skipTutorialSequencesById)
        sequence->Initialize();
}

// Before the state machine is initialized the sequence is only stored, and InitStateMachine
// initializes it with the rest. The position sets the priority: with A and B registered, C goes to
// C, A, B if it is ahead of all, otherwise to A, B, C. A list that idle has already collected does
// not change.
void TutorialStateController::RegisterTutorialSequence(Owned<BaseTutorialSequence> sequence, bool isAheadOfAll) {
    if (stateMachine.IsInitialized())
        sequence->Initialize();
    tutorialSequences.insert(isAheadOfAll ? tutorialSequences.begin() : tutorialSequences.end(), std::move(sequence));
}

void TutorialStateController::RegisterSkipTutorialSequence(Owned<BaseSkipTutorialSequence> sequence) {
    if (stateMachine.IsInitialized())
        sequence->Initialize();
    // Read before the move, which leaves the pointer empty. A second sequence with the same id
    // replaces the first.
    const std::string id = sequence->SkipTutorialId();
    skipTutorialSequencesById[id] = std::move(sequence);
}

// Builds a new list of references on each call; ownership stays with the registry.
std::vector<Ref<BaseTutorialSequence>> TutorialStateController::TutorialSequences() const {
    std::vector<Ref<BaseTutorialSequence>> sequences;
    for (const Owned<BaseTutorialSequence>& sequence : tutorialSequences)
        sequences.emplace_back(sequence.Get());
    return sequences;
}

bool TutorialStateController::IsSequenceRefused(const BaseTutorialSequence& sequence) const {
    return Contains(refusedTutorialIds, sequence.TutorialId());
}

void TutorialStateController::SetCurrentActiveTutorialSequence(BaseTutorialSequence& sequence) {
    // Set before the change, because the active state reads it on entry to know what to start.
    activeTutorialSequence = &sequence;
    ChangeState(TutorialStateTypeEnum::Active);
}

void TutorialStateController::ClearCurrentActiveTutorialSequence() {
    activeTutorialSequence = nullptr;
    // The candidates have to be collected again before the check counts as completed.
    isVerifyAvailableSequenceCompleted = false;
}

// A sequence that could not start records no progress and waits for the next restart, so that the game goes on.
void TutorialStateController::OnTutorialSequenceAborted(const std::string& tutorialId) {
    LOG.Error("Tutorial sequence {} could not start; it is offered again after the next restart.", tutorialId);
    // Recorded before the return to idle, whose collection leaves out refused ids. Otherwise idle
    // could pick the same sequence at once and fail with it again and again.
    refusedTutorialIds.push_back(tutorialId);
    // Ended while the pointer is still set; the clearing below drops it.
    if (activeTutorialSequence)
        activeTutorialSequence->EndTutorialSequence();
    ClearCurrentActiveTutorialSequence();
    ChangeState(TutorialStateTypeEnum::Idle);
}

void TutorialStateController::SetCurrentActiveSkipTutorialSequence(const std::string& skipTutorialId) {
    // Ends whatever is running before the new skip is stored. The order matters, because Cleanup
    // also clears activeSkipTutorialSequence and would wipe an id's sequence that was set before
    // it.
    Cleanup();
    const Owned<BaseSkipTutorialSequence>* found =
        skipTutorialId.empty() ? nullptr : skipTutorialSequencesById.TryGet(skipTutorialId);
    if (!found)
        return LOG.Error("SetCurrentActiveSkipTutorialSequence: Skip tutorial sequence with id <{}> not found.",
                         skipTutorialId);
    activeSkipTutorialSequence = found->Get();
    ChangeState(TutorialStateTypeEnum::Skip);
}

void TutorialStateController::ShowSkipTutorialConfirmPopup(const std::string& skipTutorialId) {
    const Shared<TutorialSkipData> record =
        skipTutorialId.empty() ? nullptr : gameDataManager->TryGetTutorialSkipData(skipTutorialId);
    if (!record)
        return LOG.Error("ShowSkipTutorialConfirmPopup: Gamedata doesn't contain skip tutorial data with id <{}>",
                         skipTutorialId);
    // One uncompleted tutorial is enough: with two ids, one completed and one not, the popup is
    // shown; with both completed it is refused. An empty list needs its own test, since any_of
    // yields false for it, and it counts as something left to skip.
    const bool isAnyUncompleted =
        record->TutorialIds.empty() || std::ranges::any_of(record->TutorialIds, [this](const std::string& id) {
            return !tutorialManager->IsTutorialCompleted(id);
        });
    if (!isAnyUncompleted)
        return LOG.Error("ShowSkipTutorialConfirmPopup: Skip tutorial <{}> is not valid, all required tutorials are "
                         "completed.",
                         skipTutorialId);
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::SkipTutorial, ConfirmPopupKeys{.descriptionKey = record->ConfirmDescriptionLocalizationKey,
                                                      .titleKey = record->ConfirmTitleLocalizationKey,
                                                      .confirmButtonKey = record->ConfirmButtonLocalizationKey,
                                                      .cancelButtonKey = record->CancelButtonLocalizationKey});
    currentConfirmSkipTutorialId = skipTutorialId;
}

void TutorialStateController::OnConfirmButtonClicked() {
    currentConfirmSkipTutorialId.reset();
    EventConfirmSkipTutorial();
}

void TutorialStateController::OnCloseButtonClicked() {
    // Reset before the event, so that a listener which opens another confirmation keeps the id it
    // has just stored.
    currentConfirmSkipTutorialId.reset();
    EventCloseSkipTutorialPopup();
}

void TutorialStateController::OnCancelButtonClicked() {
    SetCurrentActiveSkipTutorialSequence(currentConfirmSkipTutorialId.value_or(""));
    currentConfirmSkipTutorialId.reset();
    EventCancelSkipTutorialPopup();
}

// Resets the handler first, while both pointers still tell it what was running, then lets each
// sequence tidy up and clears its pointer. It does not change the state; the callers do that or
// leave it to OnPostRestart. With nothing active only the handler is reset.
void TutorialStateController::Cleanup() {
    tutorialSequenceHandler->Restart(activeTutorialSequence.Get(), activeSkipTutorialSequence.Get());
    if (const Ref<BaseTutorialSequence> sequence = activeTutorialSequence) {
        sequence->OnPreRestart();
        ClearCurrentActiveTutorialSequence();
    }
    if (const Ref<BaseSkipTutorialSequence> skip = activeSkipTutorialSequence) {
        skip->OnPreRestart();
        ClearCurrentActiveSkipTutorialSequence();
    }
}

void TutorialStateController::OnPreRestart() {
    // Hidden without an answer, so that no state acts on a question that the restart has withdrawn.
    confirmPopupVisualizer->HideConfirmPopup();
    currentConfirmSkipTutorialId.reset();
    Cleanup();
}

void TutorialStateController::OnPostRestart() {
    // Emptied before idle collects again, so that refused sequences are offered once more.
    refusedTutorialIds.clear();
    // A change from active or skip enters idle and thereby collects anew. If the controller is
    // already idle, there is no such transition, and the state's own OnPostRestart does the same
    // work. The cast holds because all three states added in the constructor derive from
    // BaseTutorialState.
    if (ChangeState(TutorialStateTypeEnum::Idle))
        return;
    if (const auto state = CurrentState())
        static_cast<BaseTutorialState&>(*state).OnPostRestart();
}

void TutorialStateController::Dispose() {
    // Goes first, so that nothing raised while the parts below are taken down reaches this
    // controller.
    subscriptions.Clear();
    if (tutorialSequenceHandler)
        tutorialSequenceHandler->Dispose();
    // Each sequence is disposed while the registry still owns it; clearing the registry then
    // destroys it. The handler has been disposed before that, while the sequences still existed.
    for (const Owned<BaseTutorialSequence>& sequence : tutorialSequences)
        sequence->Dispose();
    tutorialSequences.clear();
    for (const auto& [id, sequence] : skipTutorialSequencesById)
        sequence->Dispose();
    skipTutorialSequencesById.clear();
    activeTutorialSequence = nullptr;
    activeSkipTutorialSequence = nullptr;
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    gameDataManager = nullptr;
    tutorialManager = nullptr;
    StateController::Dispose();
}

} // namespace pellinor
