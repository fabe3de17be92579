/*
 * Runs a scripted battle lesson as one chain of coroutines: opening conversation, battle, closing
 * conversation, checkpoint, completion. Battle events do not drive the lesson directly; their
 * handlers set flags and counters, and the coroutines poll these through WaitUntil. Within the
 * battle, two lessons each pause the game, show numbered dialog lines, open skill input for one
 * drag, then resume and wait for the skill to finish. The flags are shared between both lessons,
 * so they are reset before a card is offered. Cleanup returns everything to the starting state and
 * is used at the normal end as well as on restart and disposal.
 */
#include "game/tutorial/sequences/tutorial_cross_skill_sequence.h"

#include "game/app/game_state_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stat_modification_helper.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/story/conversation_manager.h"
#include "game/tutorial/ui/tutorial_flash_cross_skill_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

TutorialCrossSkillSequence::~TutorialCrossSkillSequence() = default;

Map<CharacterStatTypeEnum, float> TutorialCrossSkillSequence::ModifiedAshfordCharacterStats() const {
    return {{CharacterStatTypeEnum::CritRate, 0},
            {CharacterStatTypeEnum::Evasion, 0},
            {CharacterStatTypeEnum::AssistRate, 0},
            {CharacterStatTypeEnum::AnimaRechargeRate, 0.7f}};
}

// Her recharge value is below Ashford's 0.7, but the order of the lessons does not rest on that.
// CombatTutorialProcess waits for his lesson first, and if her energy fills early the ready flag
// stays set until her own lesson looks at it.
Map<CharacterStatTypeEnum, float> TutorialCrossSkillSequence::ModifiedVistamariaCharacterStats() const {
    return {{CharacterStatTypeEnum::CritRate, 0},
            {CharacterStatTypeEnum::Evasion, 0},
            {CharacterStatTypeEnum::AssistRate, 0},
            {CharacterStatTypeEnum::AnimaRechargeRate, 0.55f}};
}

// Replaces the first Ashford set once his lesson's skill has been used: the recharge value goes
// from 0.7 to 0.3 and the other three entries stay at 0.
Map<CharacterStatTypeEnum, float> TutorialCrossSkillSequence::ModifiedAfterFlashAshfordCharacterStats() const {
    return {{CharacterStatTypeEnum::CritRate, 0},
            {CharacterStatTypeEnum::Evasion, 0},
            {CharacterStatTypeEnum::AssistRate, 0},
            {CharacterStatTypeEnum::AnimaRechargeRate, 0.3f}};
}

// One set for the whole squad, applied by OnCurrentEnemyWaveEnded to the members still alive.
// Unlike the per-character sets it carries no recharge entry and adds an attack value.
Map<CharacterStatTypeEnum, float> TutorialCrossSkillSequence::SecondWaveModifiedCharacterStats() const {
    return {{CharacterStatTypeEnum::CritRate, 0},
            {CharacterStatTypeEnum::Evasion, 0},
            {CharacterStatTypeEnum::AssistRate, 1},
            {CharacterStatTypeEnum::Attack, 90}};
}

// The two pointer checks come first so that the state type is read only when a controller and a
// current state exist; without either, the sequence cannot start.
bool TutorialCrossSkillSequence::CanStartSequence() const {
    return GameStateController && GameStateController->CurrentState() &&
           GameStateController->CurrentStateType() == TUTORIAL_STATE_INDEX;
}

void TutorialCrossSkillSequence::Dispose() {
    Cleanup();
    BaseTutorialGameplaySequence::Dispose();
}

// The flags latch during a run, so they must be cleared before the next one. A first-wave flag
// left set, for example, would make the new run skip its stat change and count hits from its first
// wave.
void TutorialCrossSkillSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialGameplaySequence::OnPreRestart();
}

Routine
TutorialCrossSkillSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                           Callback<bool> callback) {
    tutorialvisualizer = MakeOwned<TutorialFlashCrossSkillVisualizer>();
    // The cards are handed over as a function, not as a list, because this runs during setup,
    // before CombatTutorialProcess has waited for the battle scene.
    tutorialvisualizer->Init(GameDataManager.Get(), [this] { return BattleFlashSkillCards(); });
    tutorialvisualizer->Load();
    // Cleanup can drop the visualizer while it is still loading. Testing for null first ends the
    // wait in that case and keeps the state check from going through an empty pointer.
    co_await WaitUntil([this] {
        return !tutorialvisualizer ||
               tutorialvisualizer->CurrentState() == TutorialFlashCrossSkillVisualizer::State::Loaded;
    });
    // The base setup receives the result callback only here, after loading, so success cannot be
    // reported while the guide is still on its way.
    co_await BaseTutorialGameplaySequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void TutorialCrossSkillSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    SetupTutorialStage();
    BaseTutorialGameplaySequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void TutorialCrossSkillSequence::OnPreDialogConversionEnded(const std::any& param) {
    BaseTutorialGameplaySequence::OnPreDialogConversionEnded(param);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory02PreCombat(ConversationManager &&
                                                                  ConversationManager->IsSkipAll());
}

// The aiming events belong to the base class, so both overrides pass them on first. The visualizer
// is checked because Cleanup sets it to null.
void TutorialCrossSkillSequence::OnFlashSkillAimingStarted(const std::string& characterId) {
    BaseTutorialGameplaySequence::OnFlashSkillAimingStarted(characterId);
    if (tutorialvisualizer)
        tutorialvisualizer->SetCardAimed(true);
}

void TutorialCrossSkillSequence::OnFlashSkillAimingStopped(const std::string& characterId) {
    BaseTutorialGameplaySequence::OnFlashSkillAimingStopped(characterId);
    if (tutorialvisualizer)
        tutorialvisualizer->SetCardAimed(false);
}

void TutorialCrossSkillSequence::OnPostDialogConversionEnded(const std::any& param) {
    BaseTutorialGameplaySequence::OnPostDialogConversionEnded(param);
    // Without a closing conversation there is no conversation control, and nothing was skipped.
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory02PostCombat(
            ConversationManager && ConversationManager->DialogueController() && ConversationManager->IsSkipAll());
}

// Reads the live state on each call and stores nothing. CombatTutorialProcess therefore asks again
// after each wait, to tell whether the wait ended because the lesson's moment came or because the
// battle finished.
bool TutorialCrossSkillSequence::IsBattleOver() const {
    const int state = CurrentBattleStateType();
    return state == GameplayStateType::PostCombat->TypeIndex || state == GameplayStateType::Result->TypeIndex ||
           state == GameplayStateType::End->TypeIndex;
}

// The outermost chain of the act. CombatTutorialProcess returns normally even when it finds no
// controller or leaves out both lessons, so the steps after it run in those cases too and still
// wait for the story's end.
Routine TutorialCrossSkillSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    co_await WaitUntil([this] { return IsPreCombatDialogStarted(); });

    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingProgressScreen(true);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory02PreCombat();
    co_await WaitUntil([this] { return IsPreCombatDialogCompleted(); });

    if (LoadingVisualizer) {
        // Progress goes back to 0 before the screen is enabled, so that an amount left from the
        // earlier load is not what appears.
        LoadingVisualizer->UpdateLoadingProgress(0, false);
        LoadingVisualizer->EnableLoadingProgressScreen(false, true);
    }
    co_await CombatTutorialProcess();

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory02PostCombat();
    // An act whose closing conversation has no lines reports only the story's end.
    co_await WaitUntil([this] { return IsPostCombatDialogCompleted() || IsStoryEnded; });

    // The act ends on its reward popup, which a loading screen would cover and leave unanswerable.
    co_await WaitUntil([this] { return IsStoryEnded; });
    co_await UpdateCheckPointProcess();
    // Battle subscriptions and the visualizer are released before the base routine takes over the
    // completion callback, so this sequence's handlers no longer react to the battle when
    // completion is reported.
    Cleanup();
    co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

// Sets up the battle, then runs the two lessons in a fixed order, each behind its own wait. The
// controller found here is kept in a member because the event handlers, the wait conditions and
// Cleanup all use it.
Routine TutorialCrossSkillSequence::CombatTutorialProcess() {
    co_await WaitUntil([this] { return IsTutorialSceneLoadSuccess(); });
    gameplayController = SharedContext::Get<GameplayController>();
    if (!gameplayController) {
        LogError("CombatTutorialProcess: the battle has no GameplayController");
        co_return;
    }
    if (gameplayController->GetCameraGameplayController())
        gameplayController->GetCameraGameplayController()->SwitchToMostAheadCamera();
    // Subscribed before the waits below, so that wave and damage events are counted from the
    // beginning of the battle.
    SubscribeGameplayControllerEvents(*gameplayController);
    co_await WaitUntil([this] { return IsEnterPreCombat; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory02Combat();
    co_await PreGameDialogProcess();
    // The handler may appear later than the controller, so it is waited for. The controller is
    // tested again on each check because Cleanup can clear it while this routine is suspended.
    co_await WaitUntil([this] { return gameplayController && gameplayController->GetMachinaAutoHandler(); });

    // Switched off first and locked second, so that the lock on status changes cannot stand in the
    // way of the switch-off.
    gameplayController->GetMachinaAutoHandler()->DisableMachinaAutoBehaviour();
    gameplayController->GetMachinaAutoHandler()->SetBlockIsEnableStatusChange(true);
    SkillInputController& input = *gameplayController->GetSkillInputController();
    // Only a drag of the card that the lesson offers may start a skill, and only when it offers one.
    input.SetBlockTapInput(true);
    // Blocked before the start button is awaited, so no card can be dragged in the first moments
    // of the fight. Each lesson lifts this block just for its own drag and sets it again; the tap
    // block is not lifted in this class.
    input.SetBlockUISkillInteraction(true);
    co_await WaitUntil([this] { return IsGameplayStartButtonClicked; });

    flashSkillHandler = gameplayController->GetFlashSkillHandler();
    ModifyCharacterStats(gameplayController->EnemyCharacters());
    ModifyCharacterStats(*gameplayController, TUTORIAL_COMBAT_2_ASHFORD_CHARACTER_ID, ModifiedAshfordCharacterStats());
    ModifyCharacterStats(*gameplayController, TUTORIAL_COMBAT_2_VISTAMARIA_CHARACTER_ID,
                         ModifiedVistamariaCharacterStats());
    SubscribeTutorialFlashSkillReady(*gameplayController);
    if (flashSkillHandler)
        SubscribeFlashSkillHandler(*flashSkillHandler);
    SubscribeFlashSkillInputHandler(*gameplayController);
    // The energy may be full while the squad still walks up; the lesson waits until the skill reaches an enemy.
    // A battle won before a lesson's moment leaves that lesson out rather than waiting for it for ever.
    co_await WaitUntil([this] {
        // The ready flag latches once the energy has reached the cost, while reach is tested
        // afresh on each check. Energy that fills during the walk is thus remembered, and the
        // lesson opens at the first check with an enemy in range.
        return IsBattleOver() ||
               (isAshfordFlashSkillReady && gameplayController &&
                IsFlashSkillTargetInReach(*gameplayController, TUTORIAL_COMBAT_2_ASHFORD_CHARACTER_ID));
    });

    if (!IsBattleOver()) {
        if (PelAnalyticsHandler)
            PelAnalyticsHandler->SendTutorialLandingStory02CombatFlashSkill();
        co_await FlashSkillExposedTutorialProcess();
        if (PelAnalyticsHandler)
            PelAnalyticsHandler->SendTutorialCompleteStory02CombatFlashSkill();
    }
    // Three conditions must hold together: the second wave engaged, her energy reported full at
    // some point, and an enemy in reach now. Her flag may already have been set in the first wave,
    // in which case the hits and the reach decide the moment.
    co_await WaitUntil([this] {
        return IsBattleOver() ||
               (isEnterSecondWaveCombat && isVistamariaFlashSkillReady && gameplayController &&
                IsFlashSkillTargetInReach(*gameplayController, TUTORIAL_COMBAT_2_VISTAMARIA_CHARACTER_ID));
    });

    if (!IsBattleOver()) {
        if (PelAnalyticsHandler)
            PelAnalyticsHandler->SendTutorialLandingStory02CombatCrossSkill();
        co_await CrossSkillTutorialProcess();
        if (PelAnalyticsHandler)
            PelAnalyticsHandler->SendTutorialCompleteStory02CombatCrossSkill();
    }
    // Reached whether the lessons ran or were left out. The battle counts as complete once the
    // player presses continue, not when the last enemy falls.
    co_await WaitUntil([this] { return IsGameplayContinueButtonClicked; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory02Combat();
    RaiseEventSetDialogActiveStatus(false);
}

// Shows dialog 0 before the fight with the objective panel hidden, then takes away the dialog and
// overlay and brings the panel back. It returns only when the line has been finished.
Routine TutorialCrossSkillSequence::PreGameDialogProcess() {
    RaisePreCombatIsHideObjectivePanelEvent(true);
    RaisePreCombatObjectivePanelActiveStatusChangedEvent(false);
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetRightDialogNodeActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await ShowDialogIndex(0);
    HideDialogGroup();
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaisePreCombatObjectivePanelActiveStatusChangedEvent(true);
}

// The completion flag latches, so a skill that completed before this call passes the first wait at
// once. Callers must clear the flag before offering the card, or an earlier skill's completion
// would count. The second wait is separate because a skill can complete while its cut-scene is
// still playing.
Routine TutorialCrossSkillSequence::WaitForSkillCutsceneEnded() {
    co_await WaitUntil([this] { return isFlashSkillEnded; });
    co_await WaitUntil([this] { return !IsInSkillCutscene(); });
}

// Teaches in two halves: dialogs 1 to 3 and the drag, then dialogs 4 to 7 over the circled
// enemies. The battle runs between the halves so that the skill can land. Call it only with the
// controller set, since it is used without a check.
Routine TutorialCrossSkillSequence::FlashSkillExposedTutorialProcess() {
    SkillInputController& input = *gameplayController->GetSkillInputController();
    input.SetBlockUISkillInteraction(true);
    RaisePauseGameplayEvent();
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    for (const int index : {1, 2, 3})
        co_await ShowDialogIndex(index);

    // Cleared before input is opened, since the skill events set these flags and leave them set. A
    // value left from an earlier skill would end the wait for the drag immediately.
    isFlashSkillStarted = isFlashSkillEnded = false;
    tutorialvisualizer->ShowPanel();
    tutorialvisualizer->SetActiveAshfordCharacterSlot(true);
    tutorialvisualizer->SetActiveAshfordDragGuide(true);
    // The last line stays up beside the guide, clear of its words, and while the card is aimed clear of the place
    // to drop it to call the skill off and of the card that says what the skill does.
    std::vector<Ref<SceneObject>> clearOf = FlashSkillAimingAreas();
    // The caption can be missing; the aiming areas are then the only places the dialog has to
    // avoid.
    if (const Ref<SceneObject> caption = tutorialvisualizer->AshfordDragCaption())
        clearOf.push_back(caption);
    RaiseEventKeepDialogClearOf(std::move(clearOf));
    // Input opens last, when the slot, the guide and the dialog's place are all set, so the drag
    // cannot begin before the player has been shown how.
    input.SetBlockUISkillInteraction(false);
    co_await WaitUntil([this] { return isFlashSkillStarted; });

    // An empty list lifts the restriction, so that later dialog lines are no longer moved away
    // from a guide that has gone.
    RaiseEventKeepDialogClearOf({});
    HideDialogGroup();
    RaiseEventSetBlackOverlayActiveStatus(false);
    // Blocked again as soon as the skill starts and before the battle resumes, so that no second
    // card can be dragged during the cut-scene or the explanation.
    input.SetBlockUISkillInteraction(true);
    tutorialvisualizer->SetActiveAshfordCharacterSlot(false);
    tutorialvisualizer->SetActiveAshfordDragGuide(false);
    tutorialvisualizer->HidePanel();
    // The skill's hits need the battle's time, which the pause holds.
    RaiseResumeGameplayEvent();
    co_await WaitForSkillCutsceneEnded();

    RaiseEventSetDialogActiveStatus(false);
    ModifyCharacterStats(*gameplayController, TUTORIAL_COMBAT_2_ASHFORD_CHARACTER_ID,
                         ModifiedAfterFlashAshfordCharacterStats());
    // The battle keeps running during this half second. The enemies are looked up afterwards, so
    // one that dies in the meantime is not circled.
    co_await WaitSeconds(EXPOSED_DIALOG_DELAY);

    std::vector<Vector3> exposed = ExposedEnemyAimingPoints();
    // Counted before the next line moves the vector away, after which its size could not be relied
    // on. With two exposed enemies this stores 2; with none it stores 0 and the dialogs still run.
    exposedHighlightCount = static_cast<int>(exposed.size());
    ShowHighlightUI(std::move(exposed), true, false);
    // Nothing is awaited between reading the points and this pause. They are fixed screen
    // positions, so letting the battle run on in between would leave the circles behind the
    // enemies.
    RaisePauseGameplayEvent();
    RaiseEventSetDialogActiveStatus(true);
    for (const int index : {4, 5, 6, 7})
        co_await ShowDialogIndex(index);

    RaiseEventSetDialogActiveStatus(false);
    HideHighlightUI();
    // Goes back to 0 together with the circles, because ExposedHighlightCount promises a count
    // only while they show.
    exposedHighlightCount = 0;
    RaiseResumeGameplayEvent();
    isFlashSkillStarted = false;
}

// Follows the pattern of the first lesson with dialogs 8 to 14 before the drag and 15 to 19 after
// it. Here the dialog is hidden before the card appears, so no line has to be kept clear of the
// guide. It also needs the controller to be set.
Routine TutorialCrossSkillSequence::CrossSkillTutorialProcess() {
    SkillInputController& input = *gameplayController->GetSkillInputController();
    RaisePauseGameplayEvent();
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    for (int index = 8; index <= 14; ++index)
        co_await ShowDialogIndex(index);

    HideDialogGroup();
    isFlashSkillStarted = isFlashSkillEnded = false;
    tutorialvisualizer->ShowPanel();
    tutorialvisualizer->SetActiveVistamariaCharacterSlot(true);
    tutorialvisualizer->SetActiveVistamariaDragGuide(true);
    input.SetBlockUISkillInteraction(false);
    co_await WaitUntil([this] { return isFlashSkillStarted; });

    // The block returns before the battle resumes, for the same reason as in the first lesson: one
    // offered card gives one skill.
    input.SetBlockUISkillInteraction(true);
    RaiseEventSetBlackOverlayActiveStatus(false);
    tutorialvisualizer->SetActiveVistamariaCharacterSlot(false);
    tutorialvisualizer->SetActiveVistamariaDragGuide(false);
    tutorialvisualizer->HidePanel();
    RaiseResumeGameplayEvent();
    co_await WaitForSkillCutsceneEnded();

    // The partner's cross skill follows the flash skill's cut-scene.
    co_await WaitUntil([this] { return !IsInSkillCutscene(); });
    RaisePauseGameplayEvent();
    for (int index = 15; index <= 19; ++index)
        co_await ShowDialogIndex(index);
    RaiseEventSetDialogActiveStatus(false);
    RaiseResumeGameplayEvent();
}

// Shows one line and suspends the caller until the dialog reports it finished. The continue button
// is on only while a line waits, and it is off again on return even if the text itself stays
// visible.
Routine TutorialCrossSkillSequence::ShowDialogIndex(int index) {
    // Reset before the dialog is raised. Otherwise the true left by the previous line would end
    // the wait at once, and a reset made after raising could wipe out a callback that had already
    // come.
    IsCurrentDialogFinished = false;
    // The signed size makes the comparison correct for negative values too. The lessons go up to
    // index 19, so the list needs 20 entries; with 19 entries, index 19 is logged and skipped
    // without waiting, and the tutorial goes on.
    if (index < 0 || index >= std::ssize(TutorialDialogList)) {
        LogError(fmt::format("ShowDialogIndex: the tutorial {} has no dialog {}", TutorialId(), index));
        co_return;
    }
    RaiseEventShowDialog(TutorialDialogList[index], Bind(this, [this] { IsCurrentDialogFinished = true; }));
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitUntil([this] { return IsCurrentDialogFinished; });
    RaiseEventSetContinueButtonActiveStatus(false);
}

// Gives one screen position for each living enemy that is exposed at the moment of the call. The
// result is empty when there is no controller, camera rig or main camera, or when no enemy
// qualifies.
std::vector<Vector3> TutorialCrossSkillSequence::ExposedEnemyAimingPoints() const {
    std::vector<Vector3> points;
    const Ref<CameraGameplayController> rig =
        gameplayController ? gameplayController->GetCameraGameplayController() : nullptr;
    if (!rig || !rig->MainCamera())
        return points;
    const CharacterList enemies = gameplayController->EnemyCharacters();
    for (const Ref<BaseCharacterController>& enemy : enemies) {
        if (!enemy || enemy->IsDead() || !enemy->StatusEffectHandler() || !enemy->StatusEffectHandler()->IsExposed())
            continue;
        // Prefers the aiming point and falls back to the character's own position, so an exposed
        // enemy without an aiming point is still circled.
        const Vector3 world = enemy->AimingPoint() ? enemy->AimingPoint()->Position() : enemy->GetWorldPosition();
        // The overlay places a world object by where the battle camera shows it.
        points.push_back(rig->MainCamera()->WorldToScreenPoint(world));
    }
    return points;
}

void TutorialCrossSkillSequence::SubscribeGameplayControllerEvents(GameplayController& controller) {
    BaseTutorialGameplaySequence::SubscribeGameplayControllerEvents(controller);
    // Clearing first makes a repeated call harmless to the counts. With two subscriptions, a
    // single hit by Vistamaria would be counted twice and reach the limit of 2 on its own.
    battleSubscriptions.Clear();
    battleSubscriptions.Add(controller.EventCurrentEnemyWaveEnded, this, [this] { OnCurrentEnemyWaveEnded(); });
    battleSubscriptions.Add(controller.EventCharacterDamageTaken, this,
                            [this](BaseCharacterController* character, const DamageTakenInfo& info) {
                                OnCharacterDamageTaken(character, info);
                            });
}

void TutorialCrossSkillSequence::UnsubscribeGameplayControllerEvents(GameplayController* controller) {
    battleSubscriptions.Clear();
    BaseTutorialGameplaySequence::UnsubscribeGameplayControllerEvents(controller);
}

// Listens to the squad as it is at this call; a character added later is not heard. The cast gives
// null for an empty reference or another controller type, and such entries are skipped.
void TutorialCrossSkillSequence::SubscribeTutorialFlashSkillReady(GameplayController& controller) {
    energySubscriptions.Clear();
    const CharacterList players = controller.PlayerCharacters();
    for (const Ref<BaseCharacterController>& character : players)
        if (auto* player = dynamic_cast<PlayerCharacterController*>(character.Get()))
            energySubscriptions.Add(player->EventEnergyUpdated, this,
                                    [this](std::string characterId, float energy, float cost) {
                                        OnCharacterEnergyUpdated(characterId, energy, cost);
                                    });
}

void TutorialCrossSkillSequence::UnsubscribeTutorialFlashSkillReady() {
    energySubscriptions.Clear();
}

// Latches readiness when the reported energy covers the cost: 49 against 50 is ignored, 50 against
// 50 sets the flag. Later spending does not clear it; only Cleanup does. Reports for other
// characters change nothing.
void TutorialCrossSkillSequence::OnCharacterEnergyUpdated(const std::string& characterId, float energy, float cost) {
    if (energy < cost)
        return;
    if (characterId == TUTORIAL_COMBAT_2_ASHFORD_CHARACTER_ID)
        isAshfordFlashSkillReady = true;
    else if (characterId == TUTORIAL_COMBAT_2_VISTAMARIA_CHARACTER_ID)
        isVistamariaFlashSkillReady = true;
}

// Both handlers are registered under this object, and UnsubscribeFlashSkillHandler removes them by
// the same key. That needs flashSkillHandler to be still set, which is why Cleanup clears the
// reference afterwards.
void TutorialCrossSkillSequence::SubscribeFlashSkillHandler(FlashSkillHandler& handler) {
    handler.EventSkillPrestart.Add(this, &TutorialCrossSkillSequence::OnFlashSkillPreStart);
    handler.EventSkillCompleted.Add(this, &TutorialCrossSkillSequence::OnFlashSkillCompleted);
}

void TutorialCrossSkillSequence::UnsubscribeFlashSkillHandler() {
    if (!flashSkillHandler)
        return;
    flashSkillHandler->EventSkillPrestart.Remove(this);
    flashSkillHandler->EventSkillCompleted.Remove(this);
}

// Acts on the first wave's end only; the flag turns later waves away. It also opens the hit
// counting in OnCharacterDamageTaken.
void TutorialCrossSkillSequence::OnCurrentEnemyWaveEnded() {
    if (isFirstWaveEnded || !gameplayController)
        return;
    // Set before the stats are changed, so a failed change is logged but neither tried again nor
    // allowed to hold back the second lesson.
    isFirstWaveEnded = true;
    CharacterList living;
    for (const Ref<BaseCharacterController>& character : gameplayController->PlayerCharacters())
        if (character && !character->IsDead())
            living.push_back(character);
    if (!CharacterStatModificationHelper::TryModifyCharactersStats(living, SecondWaveModifiedCharacterStats()))
        LogError("OnCurrentEnemyWaveEnded: Modify character stat failed");
}

// Counts hits by attacker, whoever takes the damage. Hits before the first wave has ended are
// ignored, as are those of the other characters.
void TutorialCrossSkillSequence::OnCharacterDamageTaken(BaseCharacterController*, const DamageTakenInfo& info) {
    if (!isFirstWaveEnded || isEnterSecondWaveCombat || !gameplayController)
        return;
    if (gameplayController->GetCharacterId(info.AttackerUId) != TUTORIAL_COMBAT_2_VISTAMARIA_CHARACTER_ID)
        return;
    // With the limit at 2, the first hit brings the count to 1 and the second to 2, which sets the
    // flag. Further hits return at the first check, so the count stays at 2.
    if (++vistamariaHitCount >= SECOND_WAVE_ENGAGED_HITS)
        isEnterSecondWaveCombat = true;
}

// May run more than once, for example at the end of the routine and again in Dispose: pointers are
// checked before use and cleared afterwards. It may also run before the battle was found, when
// there is no controller to unsubscribe from.
void TutorialCrossSkillSequence::Cleanup() {
    vistamariaHitCount = exposedHighlightCount = 0;
    isAshfordFlashSkillReady = isVistamariaFlashSkillReady = isFlashSkillStarted = isFlashSkillEnded = false;
    isFirstWaveEnded = isEnterSecondWaveCombat = false;
    if (tutorialvisualizer)
        tutorialvisualizer->Dispose();
    tutorialvisualizer = nullptr;
    if (gameplayController) {
        UnsubscribeGameplayControllerEvents(gameplayController.Get());
        UnsubscribeFlashSkillInputHandler(gameplayController.Get());
    }
    // Must come before flashSkillHandler is cleared below, since without that reference the
    // function returns early and leaves the handlers registered.
    UnsubscribeFlashSkillHandler();
    UnsubscribeTutorialFlashSkillReady();
    gameplayController = nullptr;
    flashSkillHandler = nullptr;
    BaseTutorialGameplaySequence::Cleanup();
}

} // namespace pellinor
