/*
 * Turns taps, holds and finger moves into flash and machina skill input. A state machine of idle,
 * press and hold listens to the combat input, each state only while it is entered, and calls the
 * controller. The controller hit-tests the UI once to pick a handler, remembers the kind in
 * activeSkillInput, and routes later moves, releases and cancels by it. Battle events such as a
 * death take the same route, while the end of the battle is told to both handlers. Subscribe has
 * to run after OnStart, because it wires only the handlers that exist by then.
 */
#include "game/combat/presentation/input/skill_input_controller.h"

#include "engine/ui/canvas.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/input/combat_input_handler.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/machina_skill_input_handler.h"
#include "game/combat/presentation/input/ui_machina_skill_panel.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/combat/presentation/widgets/ui_main_combat.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(SkillInputController);

namespace {

constexpr Logger LOG = Logger("{0}| ", "SkillInputController").On(LogChannel::All);

} // namespace

// The states check inputHandler for null before subscribing, but use stateController and
// skillInputController unchecked, so those two must be given.
BaseSkillInputState::BaseSkillInputState(const CombatInputStateParam& param)
    : BaseState(param.EventHandler), stateController(param.StateController), inputHandler(param.InputHandler),
      skillInputController(param.SkillInputController) {}

void BaseSkillInputState::LogEnterState() {
    Log("SkillInputStateController: Entered " + ClassName() + " state");
}

void BaseSkillInputState::LogExitState() {
    Log("SkillInputStateController: Exit " + ClassName() + " state");
}

// Idle leads only to press, so a hold is reached by way of the press state.
void SkillInputIdleState::Initialize() {
    BaseSkillInputState::Initialize();
    AddTransitionTo(SkillInputStateType::PressState);
}

void SkillInputIdleState::OnEnterState() {
    BaseSkillInputState::OnEnterState();
    // Cleared before adding, so entering the state again cannot leave two subscriptions that both
    // answer one tap.
    inputSubscriptions.Clear();
    if (inputHandler)
        inputSubscriptions.Add(inputHandler->TapStarted, this,
                               [this] { stateController->ChangeState(SkillInputStateType::PressState); });
}

void SkillInputIdleState::OnExitState() {
    inputSubscriptions.Clear();
    BaseSkillInputState::OnExitState();
}

void SkillInputPressState::Initialize() {
    BaseSkillInputState::Initialize();
    AddTransitionTo(SkillInputStateType::IdleState);
    AddTransitionTo(SkillInputStateType::HoldState);
}

// A press is undecided until a signal settles it: a performed tap starts a skill and releases it
// shortly after, a performed hold moves on to the hold state, and a cancelled hold drops a skill
// that has begun. Moves may start the skill before any of these arrives.
void SkillInputPressState::OnEnterState() {
    BaseSkillInputState::OnEnterState();
    inputSubscriptions.Clear();
    if (!inputHandler)
        return;
    inputSubscriptions.Add(inputHandler->TapPerformed, this, &SkillInputPressState::OnTapPerformed);
    inputSubscriptions.Add(inputHandler->HoldPerformed, this, &SkillInputPressState::OnHoldPerformed);
    inputSubscriptions.Add(inputHandler->MousePositionUpdated, this, &SkillInputPressState::OnMousePositionUpdated);
    inputSubscriptions.Add(inputHandler->HoldCanceled, this, &SkillInputPressState::OnHoldCanceled);
}

void SkillInputPressState::OnExitState() {
    inputSubscriptions.Clear();
    // Leaving the state drops a pending quick release, which would otherwise reach whatever input
    // is active by then.
    quickTappedRoutine.Stop();
    BaseSkillInputState::OnExitState();
}

// With taps blocked, a skill that is already on is still released if the finger has left both the
// portraits and the wheel. Any other blocked tap, and a tap that starts nothing, ends in idle. The
// remaining taps have a skill running and release it after a short wait.
void SkillInputPressState::OnTapPerformed(Vector2 position) {
    // A quick flick that a move has already turned into an aim is lifted off the card it began on: a drag, which
    // the tutorials' block on taps does not refuse.
    if (skillInputController->IsTapInputBlocked() && skillInputController->HasActiveSkill() &&
        !skillInputController->IsFlashSkillUIInteraction(position) &&
        !skillInputController->IsMachinaSkillUIPanelInteraction(position)) {
        quickTappedRoutine.Restart(QuickTappedRoutine(position));
        return;
    }
    // The block is tested first, so a blocked tap cannot start a skill. For an unblocked tap the
    // start call also returns true when a move has already begun the skill, and the tap then just
    // finishes it.
    if (skillInputController->IsTapInputBlocked() || !skillInputController->TryStartSkillFromInput(position)) {
        // A blocked tap after a move had started an input leaves nothing on without a finger down.
        if (skillInputController->HasActiveSkill())
            skillInputController->OnPressReleasedWithoutTap();
        stateController->ChangeState(SkillInputStateType::IdleState);
        return;
    }
    // The state stays press during the wait, which is how OnHoldCanceled can tell from the running
    // routine that the release is already on its way.
    quickTappedRoutine.Restart(QuickTappedRoutine(position));
}

void SkillInputPressState::OnHoldPerformed(Vector2 position) {
    // The block on taps is not asked here, so a hold can start a skill while taps are blocked. If
    // a move has already started one, the call returns true and the hold carries it on.
    const bool isStarted = skillInputController->TryStartSkillFromInput(position);
    // A hold over empty ground goes back to idle, where only a new TapStarted begins another
    // press.
    stateController->ChangeState(isStarted ? SkillInputStateType::HoldState : SkillInputStateType::IdleState);
}

// Moves can only start a skill here; their positions reach the active handler from the hold state
// on. The result is ignored because a move that hits nothing leaves the press undecided.
void SkillInputPressState::OnMousePositionUpdated(Vector2 position) {
    (void)skillInputController->TryStartSkillFromInput(position);
}

// A press that ends between the tap time and the hold time performs neither; a quick tap that has just been
// performed releases its input by itself.
void SkillInputPressState::OnHoldCanceled(Vector2 position) {
    if (quickTappedRoutine.IsRunning() || !skillInputController->HasActiveSkill())
        return;
    // Ends as a cancel and not as a release, so the handler's OnReleased is not called and a skill
    // begun by a move is not fired.
    skillInputController->OnPressReleasedWithoutTap();
    stateController->ChangeState(SkillInputStateType::IdleState);
}

// Real time, so that the slowed battle of aiming does not stretch it.
Routine SkillInputPressState::QuickTappedRoutine(Vector2 position) {
    co_await WaitRealSeconds(AIMING_INPUT_WAITING_TIME);
    // Uses the position of the tap, not where the finger may have gone during the wait.
    skillInputController->OnReleased(position);
    // Comes last, because leaving the press state stops this very routine.
    stateController->ChangeState(SkillInputStateType::IdleState);
}

void SkillInputHoldState::Initialize() {
    BaseSkillInputState::Initialize();
    AddTransitionTo(SkillInputStateType::IdleState);
}

void SkillInputHoldState::OnEnterState() {
    BaseSkillInputState::OnEnterState();
    inputSubscriptions.Clear();
    if (!inputHandler)
        return;
    // In this state the end of the hold is the real release, unlike in the press state, where the
    // same signal cancels.
    inputSubscriptions.Add(inputHandler->HoldCanceled, this, [this](Vector2 position) {
        skillInputController->OnReleased(position);
        stateController->ChangeState(SkillInputStateType::IdleState);
    });
    // Each move goes on to the active handler, which drags the aimed area or changes the chosen
    // machina button.
    inputSubscriptions.Add(inputHandler->MousePositionUpdated, this,
                           [this](Vector2 position) { skillInputController->OnMousePositionUpdated(position); });
}

void SkillInputHoldState::OnExitState() {
    inputSubscriptions.Clear();
    BaseSkillInputState::OnExitState();
}

SkillInputStateController::SkillInputStateController(CombatInputHandler* inputHandler,
                                                     pellinor::SkillInputController* skillInputController)
    : combatInputHandler(inputHandler) {
    // The state controller is passed twice: as the event handler for the base state, and as the
    // object the states ask to change state.
    const CombatInputStateParam param{this, this, inputHandler, skillInputController};
    AddState<SkillInputIdleState>(param);
    AddState<SkillInputPressState>(param);
    AddState<SkillInputHoldState>(param);
    // All three states are added first, since Initialize names other states as targets of its
    // transitions, and the machine starts only once they are initialised.
    InitializeStates();
    StartStateMachine(SkillInputStateType::IdleState);
}

void SkillInputController::Describe(Fields& fields) {
    fields("gameplayController", gameplayController);
    fields("inputHandler", inputHandler);
}

void SkillInputController::OnStart() {
    // Built first because both handlers take its pointer. The handlers do not exist yet while the
    // state machine starts, and TryStartSkillFromInput checks each of them before use.
    skillInputStateController = MakeOwned<SkillInputStateController>(inputHandler.Get(), this);
    flashSkillInputHandler =
        MakeOwned<pellinor::FlashSkillInputHandler>(this, skillInputStateController.Get(), gameplayController.Get());
    machinaSkillInputHandler =
        MakeOwned<pellinor::MachinaSkillInputHandler>(this, skillInputStateController.Get(), gameplayController.Get());
    activeSkillInput = SkillInputEnum::None;
}

// The order matters. Unsubscribing first keeps events raised during the teardown from coming back
// here, and the state machine goes before the handlers so that no state passes input to a disposed
// one. The null checks cover a component destroyed before OnStart ran.
void SkillInputController::OnDestroyed() {
    Unsubscribe();
    if (skillInputStateController)
        skillInputStateController->Dispose();
    skillInputStateController = nullptr;
    if (flashSkillInputHandler)
        flashSkillInputHandler->Dispose();
    flashSkillInputHandler = nullptr;
    if (machinaSkillInputHandler)
        machinaSkillInputHandler->Dispose();
    machinaSkillInputHandler = nullptr;
    activeSkillInput = SkillInputEnum::None;
}

// Starts from an empty list, so a repeated call replaces the subscriptions instead of doubling
// them. Each source is optional, and a missing one leaves out only its own events.
void SkillInputController::Subscribe() {
    battleSubscriptions.Clear();
    if (gameplayController) {
        GameplayController& battle = *gameplayController;
        battleSubscriptions.Add(battle.EventPlayerCharacterDied, this, &SkillInputController::OnPlayerCharacterDied);
        battleSubscriptions.Add(battle.EventGameplayEnded, this, &SkillInputController::OnGameplayEnded);
        battleSubscriptions.Add(battle.EventCharacterStatusEffectAdded, this,
                                &SkillInputController::OnCharacterStatusEffectAdded);
        battleSubscriptions.Add(battle.EventCharacterStatusEffectRemoved, this,
                                &SkillInputController::OnCharacterStatusEffectRemoved);
        if (const Ref<GameplayCombatStateEvents> events = SharedContext::Get<GameplayCombatStateEvents>()) {
            battleSubscriptions.Add(events->EnemySkillUsed, this, &SkillInputController::OnSkillUsed);
            battleSubscriptions.Add(events->FlashSkillUsed, this, &SkillInputController::OnSkillUsed);
            battleSubscriptions.Add(events->MachinaSkillUsed, this, &SkillInputController::OnMachinaSkillUsed);
        }
    }
    if (flashSkillInputHandler) {
        // The character id is dropped, since flash and machina input are reported through the same
        // pair of methods.
        battleSubscriptions.Add(flashSkillInputHandler->EventSkillAimingStarted, this,
                                [this](std::string) { RaiseSkillInputStarted(); });
        battleSubscriptions.Add(flashSkillInputHandler->EventSkillAimingStopped, this,
                                [this](std::string) { RaiseSkillInputStopped(); });
    }
    if (machinaSkillInputHandler) {
        battleSubscriptions.Add(machinaSkillInputHandler->EventMachinaSkillSelectionStarted, this,
                                &SkillInputController::RaiseSkillInputStarted);
        battleSubscriptions.Add(machinaSkillInputHandler->EventMachinaSkillSelectionStopped, this,
                                &SkillInputController::RaiseSkillInputStopped);
    }
}

void SkillInputController::Unsubscribe() {
    battleSubscriptions.Clear();
}

// Without a raycaster each hit test misses, so no skill can be started from the UI and no release
// counts as a cancel.
void SkillInputController::SetUIRaycaster(engine::GraphicRaycaster* raycaster) {
    uiRaycaster = raycaster;
}

bool SkillInputController::TryStartSkillFromInput(Vector2 position) {
    // An active skill of either kind answers true wherever the finger is. This lets the press
    // state call the method on each move, and it means one press cannot switch from one skill to
    // another.
    if (activeSkillInput != SkillInputEnum::None)
        return true;
    // The portrait is asked before the wheel, and a hit on it decides the matter: if its handler
    // refuses, the wheel is not tried.
    if (const Ref<UICharacterFlashSkill> portrait = IsFlashSkillUIInteraction(position)) {
        const bool isStarted = flashSkillInputHandler && flashSkillInputHandler->TryStartInputHandling(portrait.Get());
        // A refused start leaves None, so a later move in the same press may try again.
        activeSkillInput = isStarted ? SkillInputEnum::Flash : SkillInputEnum::None;
        return isStarted;
    }
    if (const Ref<IUIMachinaSkillPanel> wheel = IsMachinaSkillUIPanelInteraction(position)) {
        // The machina handler raises its started event inside this call, so listeners run while
        // activeSkillInput is still None.
        const bool isStarted = machinaSkillInputHandler && machinaSkillInputHandler->TryStartInputHandling(wheel.Get());
        activeSkillInput = isStarted ? SkillInputEnum::Machina : SkillInputEnum::None;
        return isStarted;
    }
    return false;
}

// Reached only from the default branches, for a kind that the calling switch does not name; the
// kind is printed as its number.
void SkillInputController::LogUnsupported(std::string_view method) const {
    LOG.Error("{} - Skill input type: {} is not supported", method, static_cast<int>(activeSkillInput));
}

void SkillInputController::OnReleased(Vector2 position) {
    // Tested before the switch, so lifting the finger on the cancel area does not reach a
    // handler's OnReleased. This holds for machina input as well, despite the name of the check.
    if (IsCancelFlashSkillUIInteraction(position)) {
        CancelActiveInputSkill();
        return;
    }
    switch (activeSkillInput) {
    case SkillInputEnum::None: break;
    case SkillInputEnum::Machina:
        machinaSkillInputHandler->OnReleased(position);
        // Right for both outcomes of the handler's release, since the selection is over whether
        // the skill was used or refused.
        activeSkillInput = SkillInputEnum::None;
        break;
    case SkillInputEnum::Flash: flashSkillInputHandler->OnReleased(position); break;
    default: LogUnsupported("OnReleased");
    }
}

void SkillInputController::OnMousePositionUpdated(Vector2 position) {
    switch (activeSkillInput) {
    case SkillInputEnum::None: break;
    case SkillInputEnum::Machina: machinaSkillInputHandler->OnMousePositionUpdated(position); break;
    case SkillInputEnum::Flash: flashSkillInputHandler->OnMousePositionUpdated(position); break;
    default: LogUnsupported("OnMousePositionUpdated");
    }
}

void SkillInputController::CancelActiveInputSkill() {
    switch (activeSkillInput) {
    case SkillInputEnum::Machina: machinaSkillInputHandler->OnCanceled(); break;
    // Without an id this ends the aiming of whichever character is being aimed.
    case SkillInputEnum::Flash: flashSkillInputHandler->SetAimingStates(false, std::nullopt); break;
    default: break;
    }
}

void SkillInputController::OnPressReleasedWithoutTap() {
    // Must come before the field is reset: the cancel picks its handler by activeSkillInput and
    // would do nothing once that is None.
    CancelActiveInputSkill();
    activeSkillInput = SkillInputEnum::None;
}

std::vector<Ref<SceneObject>> SkillInputController::DoRaycast(Vector2 position) {
    // A missing raycaster gives the same empty list as a miss, so callers need no case of their
    // own for it.
    if (!uiRaycaster) {
        LOG.Warning("UI Raycaster is not ready");
        return {};
    }
    return uiRaycaster->Raycast(position);
}

// Looks at the first hit alone, so an object lying over a widget hides it, and at that object's
// own components, not its parents'. An empty list or a null first entry counts as a miss.
template <class T>
Ref<T> SkillInputController::TopmostHit(Vector2 position) {
    const std::vector<Ref<SceneObject>> hits = DoRaycast(position);
    if (hits.empty() || !hits.front())
        return nullptr;
    return hits.front()->GetComponent<T>();
}

// The topmost object may be a piece of the portrait under the finger, such as its energy gauge, so the portrait is
// looked for from that piece upwards: a drag that leaves the card across its gauge aims like any other.
template <class T>
Ref<T> SkillInputController::TopmostHitWithin(Vector2 position) {
    const std::vector<Ref<SceneObject>> hits = DoRaycast(position);
    if (hits.empty() || !hits.front())
        return nullptr;
    return hits.front()->GetComponentInParent<T>();
}

Ref<UICharacterFlashSkill> SkillInputController::IsFlashSkillUIInteraction(Vector2 position) {
    // While the interaction is blocked this answers null without casting a ray, which keeps new
    // flash input from starting.
    return isUISkillInteractionBlocked ? nullptr : TopmostHitWithin<UICharacterFlashSkill>(position);
}

Ref<IUIMachinaSkillPanel> SkillInputController::IsMachinaSkillUIPanelInteraction(Vector2 position) {
    // Unlike a portrait, the wheel is found only when the topmost object itself carries the panel
    // component; a child piece lying on top does not count.
    return isUISkillInteractionBlocked ? nullptr : TopmostHit<IUIMachinaSkillPanel>(position);
}

Ref<IUIMachinaSkill> SkillInputController::IsMachinaSkillUIInteraction(Vector2 position) {
    return TopmostHit<IUIMachinaSkill>(position);
}

bool SkillInputController::IsCancelFlashSkillUIInteraction(Vector2 position) {
    // While the interaction is blocked the cancel area is not recognised, and lifting the finger
    // on it is handled as an ordinary release.
    return !isUISkillInteractionBlocked && TopmostHit<UIReleaseToCancelArea>(position);
}

// Only the handler of the active input hears of the death; with nothing active there is no aim or
// selection to adjust.
void SkillInputController::OnPlayerCharacterDied(BaseCharacterController* character) {
    if (!character)
        return;
    switch (activeSkillInput) {
    case SkillInputEnum::Machina: machinaSkillInputHandler->OnPlayerCharacterDead(character); break;
    case SkillInputEnum::Flash: flashSkillInputHandler->OnPlayerCharacterDead(character); break;
    case SkillInputEnum::None: break;
    default: LogUnsupported("OnPlayerCharacterDead");
    }
}

// Tells both handlers without looking at activeSkillInput; for the machina handler this is a
// cancel, which does nothing when no selection is on.
void SkillInputController::OnGameplayEnded() {
    if (flashSkillInputHandler)
        flashSkillInputHandler->OnGameplayEnded();
    if (machinaSkillInputHandler)
        machinaSkillInputHandler->OnGameplayEnded();
}

void SkillInputController::OnCharacterStatusEffectAdded(BaseCharacterController* character,
                                                        const StatusEffectReceiveInfo& /*info*/) {
    if (!character)
        return;
    // Only flash aiming reacts to a new effect. Machina and None are named so that the default
    // branch logs nothing but kinds this switch does not know.
    switch (activeSkillInput) {
    case SkillInputEnum::Flash: flashSkillInputHandler->OnCharacterStatusEffectAdded(character); break;
    case SkillInputEnum::None:
    case SkillInputEnum::Machina: break;
    default: LogUnsupported("OnCharacterStatusEffectAdded");
    }
}

void SkillInputController::OnCharacterStatusEffectRemoved(BaseCharacterController* character, std::string /*effectId*/,
                                                          int /*stacks*/) {
    if (!character)
        return;
    // No kind of input reacts to an effect that ends; the switch serves only to log an unknown
    // kind.
    switch (activeSkillInput) {
    case SkillInputEnum::None:
    case SkillInputEnum::Flash:
    case SkillInputEnum::Machina: break;
    default: LogUnsupported("OnCharacterStatusEffectRemoved");
    }
}

} // namespace pellinor
