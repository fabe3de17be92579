/*
 * Runs a battle lesson in which the player holds a wheel, releases on the machina skill and sees
 * it fired. Set-up loads the wheel's visualizer; the main routine waits for pre-combat, takes the
 * gameplay controller, locks automatic use off and hands over to MachinaProcess. That routine
 * waits for enough hits, pauses the battle, shows dialogs by index and repeats the wheel prompt
 * until the release is right. Event handlers only change a counter and two flags, which the
 * routines wait on, while tutorialProgress marks the stage and decides whether hits count.
 * GiveBattleBack lifts the pause and the locks before the checkpoints are sent and CleanUp
 * releases the rest.
 */
#include "game/tutorial/sequences/tutorial_combat_machina_skill_sequence.h"

#include "game/combat/skills/machina_skill_controller.h"

#include "engine/scene/scenes.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/ui/tutorial_combat_machina_skill_visualizer.h"

namespace pellinor {

TutorialCombatMachinaSkillSequence::~TutorialCombatMachinaSkillSequence() = default;

// The right state type is not enough: the gameplay scene must also be the active one. A null
// controller or state ends the test before it is used.
bool TutorialCombatMachinaSkillSequence::CanStartSequence() const {
    return GameStateController && GameStateController->CurrentState() &&
           GameStateController->CurrentStateType() == GAMEPLAYING_STATE_INDEX &&
           Scenes::Active() == GAMEPLAY_SCENE_NAME;
}

void TutorialCombatMachinaSkillSequence::Dispose() {
    // The stage is reset here and not in CleanUp, because CleanUp also runs on normal completion,
    // where the stage goes on from 8 to 9.
    tutorialProgress = 0;
    CleanUp();
    BaseTutorialGameplaySequence::Dispose();
}

void TutorialCombatMachinaSkillSequence::OnPreRestart() {
    tutorialProgress = 0;
    CleanUp();
    BaseTutorialGameplaySequence::OnPreRestart();
}

Routine TutorialCombatMachinaSkillSequence::DoSetupTutorialSequenceRoutine(
    Shared<TutorialData> tutorialData, std::vector<Shared<TutorialDialogData>> tutorialDialogList,
    Callback<bool> callback) {
    // Stage 1 lasts while the visualizer and the base are being set up; stage 2 means that set-up
    // has returned.
    tutorialProgress = 1;
    tutorialMachinaVisualizer = MakeOwned<TutorialCombatMachinaSkillVisualizer>();
    tutorialMachinaVisualizer->Init();
    tutorialMachinaVisualizer->Load();
    tutorialMachinaVisualizer->EventMachinaWheelHoldStarted.Add(
        this, &TutorialCombatMachinaSkillSequence::OnMachinaWheelHoldStarted);
    tutorialMachinaVisualizer->EventMachinaWheelHoldEnded.Add(
        this, &TutorialCombatMachinaSkillSequence::OnMachinaWheelHoldEnded);
    // The null test lets the wait end when CleanUp releases the visualizer in the meantime;
    // otherwise the condition would read through a null pointer.
    co_await WaitUntil([this] {
        return !tutorialMachinaVisualizer ||
               tutorialMachinaVisualizer->CurrentState() == TutorialCombatMachinaSkillVisualizer::State::Loaded;
    });
    co_await BaseTutorialGameplaySequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
    tutorialProgress = 2;
}

void TutorialCombatMachinaSkillSequence::SubscribeGameplayControllerEvents(GameplayController& controller) {
    BaseTutorialGameplaySequence::SubscribeGameplayControllerEvents(controller);
    // Cleared before adding, so that subscribing again replaces the old listener and one hit isn't
    // counted twice.
    damageSubscription.Clear();
    damageSubscription.Add(controller.EventCharacterDamageTaken, this,
                           [this](BaseCharacterController* character, const DamageTakenInfo& info) {
                               OnCharacterDamageTaken(character, info);
                           });
}

void TutorialCombatMachinaSkillSequence::UnsubscribeGameplayControllerEvents(GameplayController* controller) {
    damageSubscription.Clear();
    BaseTutorialGameplaySequence::UnsubscribeGameplayControllerEvents(controller);
}

// Counts hits on any character, whoever took the damage, but only while the stage is
// HIT_WINDOW_PROGRESS. Hits taken before MachinaProcess opens that window leave the counter at 0.
void TutorialCombatMachinaSkillSequence::OnCharacterDamageTaken(BaseCharacterController*, const DamageTakenInfo&) {
    if (tutorialProgress == HIT_WINDOW_PROGRESS)
        ++characterHitCount;
}

// Both flags are set in the same call, so when the routine sees that the hold is over, the
// selection it reads belongs to that hold.
void TutorialCombatMachinaSkillSequence::OnMachinaWheelHoldEnded(bool isTutorialSkillButtonSelected) {
    isMachinaWheelHolding = false;
    isMachinaSkillButtonSelected = isTutorialSkillButtonSelected;
}

void TutorialCombatMachinaSkillSequence::OverrideNavigate() {
    if (GameController && GameController->GetStateNavigationManager())
        GameController->GetStateNavigationManager()->OverrideNavigate("MainMenuState");
}

Routine TutorialCombatMachinaSkillSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    // Done before the first wait, so the override to the main menu is in place however long the
    // player takes to start the battle.
    OverrideNavigate();
    // The controller is fetched from the shared context only after pre-combat has been entered,
    // and its characters and events are taken over together with it.
    co_await WaitUntil([this] { return IsEnterPreCombat; });
    gameplayController = SharedContext::Get<GameplayController>();
    if (gameplayController) {
        playableCharacters = gameplayController->PlayerCharacters();
        SubscribeGameplayControllerEvents(*gameplayController);
    }
    // Casting a null or different state gives null, which leaves the combat visualizer unset;
    // MachinaProcess checks for that and then skips the skill panel.
    const Ref<BaseState> state = GameStateController ? GameStateController->CurrentState() : nullptr;
    if (const auto* host = dynamic_cast<const BaseGameplayingState*>(state.Get());
        host && host->GetGameplayStateController())
        mainCombatVisualizer = host->GetGameplayStateController()->GetMainCombatVisualizer().Get();
    co_await WaitUntil([this] { return gameplayController && gameplayController->GetMachinaAutoHandler(); });
    // Switched off first and locked second, so that the lock holds the off state. GiveBattleBack
    // lifts the lock.
    gameplayController->GetMachinaAutoHandler()->DisableMachinaAutoBehaviour();
    gameplayController->GetMachinaAutoHandler()->SetBlockIsEnableStatusChange(true);
    RaiseEventSetContinueButtonActiveStatus(false);
    RaiseEventSetDialogActiveStatus(false);
    co_await WaitUntil([this] { return IsGameplayStartButtonClicked; });

    co_await MachinaProcess();

    RaiseEventSetContinueButtonActiveStatus(false);
    tutorialProgress = 7;
    // The two checkpoints are awaited one after the other, the squad tutorial's before this
    // lesson's own, and only then does clean-up begin.
    co_await UpdateCheckPointOf(SQUAD_TUTORIAL_ID);
    co_await UpdateCheckPointOf(TutorialId());
    tutorialProgress = 8;
    CleanUp();
    co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
    tutorialProgress = 9;
}

Routine TutorialCombatMachinaSkillSequence::MachinaProcess() {
    // Opens the window in which OnCharacterDamageTaken counts, so it has to come before the wait
    // for hits.
    tutorialProgress = HIT_WINDOW_PROGRESS;
    RaiseEventSetContinueButtonActiveStatus(true);
    SkillInputController& input = *gameplayController->GetSkillInputController();
    // A flash skill input already under way is cancelled before taps are blocked, so that it isn't
    // left half done.
    if (input.FlashSkillInputHandler())
        input.FlashSkillInputHandler()->OnCanceled();
    input.SetBlockTapInput(true);
    input.SetBlockUISkillInteraction(true);
    // Tested with "at least", since several hits can land between two checks and carry the counter
    // past the exact number.
    co_await WaitUntil([this] { return characterHitCount >= HIT_COUNT_BEFORE_MACHINA_DIALOG; });
    co_await WaitSeconds(1);
    // After the extra second the battle may be in another state, so the pause is held back until
    // it is in plain combat again.
    co_await WaitUntil([this] { return CurrentBattleStateType() == GameplayStateType::Combat->TypeIndex; });

    // The battle stays paused from here until GiveBattleBack, which is why both ways out of this
    // routine call it.
    RaisePauseGameplayEvent();
    RaiseEventSetContinueButtonActiveStatus(false);
    RaiseEventSetDialogActiveStatus(true);
    co_await ShowDialogIndex(0);
    if (mainCombatVisualizer) {
        mainCombatVisualizer->SetMachinaSkillPanelDisableStatus(false);
        mainCombatVisualizer->ShowMachinaSkillPanel();
    }
    RaiseEventSetBlackOverlayActiveStatus(true);
    // Without a point handler or game config the wheel is filled with zeros instead of stopping
    // the lesson.
    const Ref<MachinaPointHandler> pointHandler =
        gameplayController ? gameplayController->GetMachinaPointHandler() : nullptr;
    const int points = pointHandler ? pointHandler->CurrentMachinaPoint() : 0;
    const int maxPoints =
        GameDataManager && GameDataManager->GetGameConfig() ? GameDataManager->GetGameConfig()->MaxMachinaPoint : 0;
    tutorialMachinaVisualizer->PopulateMachinaWheel(true, points, maxPoints);
    tutorialMachinaVisualizer->SetActiveMachinaPanel(true);
    tutorialMachinaVisualizer->SetActiveMachinaWheelObject(true);
    tutorialMachinaVisualizer->SetActiveMachinaWheelFocusObjects(true, false);
    // The wheel can't be used while dialogs 1 and 2 are read, so a hold can't begin before the
    // loop below asks for it.
    tutorialMachinaVisualizer->SetInteractableMachinaWheel(false);
    tutorialMachinaVisualizer->SetActiveDragToMachinaGuiding(false);
    RaiseEventKeepDialogClearOf({tutorialMachinaVisualizer->MachinaWheelArea()});
    co_await ShowDialogIndex(1);
    co_await ShowDialogIndex(2);
    tutorialProgress = 5;
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialExpedition01UseMachinaSkill();

    // The prompt comes again until a hold ends on the skill.
    while (true) {
        tutorialMachinaVisualizer->SetActiveMachinaWheelFocusObjects(true, true);
        tutorialMachinaVisualizer->SetInteractableMachinaWheel(true);
        tutorialMachinaVisualizer->SetActiveDragToMachinaGuiding(false);
        // Shown without waiting, because the player's hold moves the lesson on here, not the end
        // of the dialog.
        ShowDialogWithoutWaiting(3);
        co_await WaitUntil([this] { return isMachinaWheelHolding; });
        tutorialMachinaVisualizer->SetActiveMachinaWheelFocusObjects(false, false);
        tutorialMachinaVisualizer->SetActiveDragToMachinaGuiding(true);
        ShowDialogWithoutWaiting(4);
        // A release off the skill leaves the selection false, so the loop returns to dialog 3 and
        // makes the wheel usable again; a release on it leaves the loop.
        co_await WaitUntil([this] { return !isMachinaWheelHolding; });
        if (isMachinaSkillButtonSelected)
            break;
    }

    RaiseEventKeepDialogClearOf({});
    HideDialogGroup();
    Ref<BaseCharacterController> ashford;
    for (const Ref<BaseCharacterController>& character : playableCharacters)
        if (character && character->GetGameDataID() == MACHINA_USER_CHARACTER_ID)
            ashford = character;
    // Casting null gives null, so a character missing from the squad and one of another type both
    // end in the failure branch below. The skill lookup is skipped as well when there is no
    // player.
    auto* player = dynamic_cast<PlayerCharacterController*>(ashford.Get());
    const Shared<MachinaSkillData> skill =
        player && GameDataManager
            ? GameDataManager->TryGetMachinaSkillDataByCharacterId(
                  MACHINA_USER_CHARACTER_ID,
                  CharacterHelper::GetSkillQuality(MACHINA_USER_CHARACTER_ID, CharacterSkillTypeEnum::Machina))
            : nullptr;
    if (!player || !skill) {
        // Nobody can fire the skill: the battle is handed back as it would be after it.
        LogError(fmt::format("DoMachinaTutorialSequenceRoutine: Fail to get character with id {}.",
                             MACHINA_USER_CHARACTER_ID));
        tutorialMachinaVisualizer->SetActiveDragToMachinaGuiding(false);
        tutorialMachinaVisualizer->SetActiveMachinaPanel(false);
        RaiseEventSetBlackOverlayActiveStatus(false);
        GiveBattleBack();
        co_return;
    }
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialExpedition01CompleteMachinaSkill();
    tutorialMachinaVisualizer->SetActiveDragToMachinaGuiding(false);
    tutorialMachinaVisualizer->SetActiveMachinaPanel(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    // The lesson stops the battle after its first hits, before the skill's first cool-down has run out; the skill
    // that the wheel offered is the one fired.
    if (const Ref<MachinaSkillController> machina = player->GetMachinaSkillController(); machina && !machina->IsReady())
        machina->SetSkillReady();
    // The skill is fired by raising the combat event with the character's own id and the skill's
    // id, the same way for whichever quality was looked up.
    if (const Ref<GameplayCombatStateEvents> events = SharedContext::Get<GameplayCombatStateEvents>())
        events->RaiseMachinaSkillUsed(player->CharacterUId(), skill->Id);
    // Gives the battle time to enter the machina skill state. Tested at once, the condition below
    // could already be true before the skill has begun, and the battle would be handed back too
    // early.
    co_await WaitSeconds(1.25f);
    co_await WaitUntil([this] { return CurrentBattleStateType() != GameplayStateType::MachinaSkill->TypeIndex; });
    GiveBattleBack();
}

// The common ending for a fired skill and for a missing character. It lifts the pause, the two
// input blocks and the lock on automatic use, but doesn't switch automatic use on itself.
void TutorialCombatMachinaSkillSequence::GiveBattleBack() {
    RaiseResumeGameplayEvent();
    HideDialogGroup();
    if (gameplayController && gameplayController->GetSkillInputController()) {
        gameplayController->GetSkillInputController()->SetBlockTapInput(false);
        gameplayController->GetSkillInputController()->SetBlockUISkillInteraction(false);
    }
    if (gameplayController && gameplayController->GetMachinaAutoHandler())
        gameplayController->GetMachinaAutoHandler()->SetBlockIsEnableStatusChange(false);
    tutorialProgress = 6;
}

Routine TutorialCombatMachinaSkillSequence::ShowDialogIndex(int index) {
    // Reset before the dialog is shown, so the end of an earlier dialog can't satisfy the wait
    // below.
    IsCurrentDialogFinished = false;
    // An index outside the list is logged and skipped without waiting: with three dialogs, 2 is
    // shown and 3 returns at once, so the lesson goes on instead of hanging.
    if (index < 0 || index >= std::ssize(TutorialDialogList)) {
        LogError(fmt::format("ShowDialogIndex: the tutorial {} has no dialog {}", TutorialId(), index));
        co_return;
    }
    RaiseEventShowDialog(TutorialDialogList[index], Bind(this, [this] { IsCurrentDialogFinished = true; }));
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitUntil([this] { return IsCurrentDialogFinished; });
    RaiseEventSetContinueButtonActiveStatus(false);
}

// Differs from CleanUp only in the case of one letter. CleanUp calls the base version by its class
// name, so the two don't call each other without end.
void TutorialCombatMachinaSkillSequence::Cleanup() {
    CleanUp();
}

void TutorialCombatMachinaSkillSequence::CleanUp() {
    if (gameplayController) {
        // The controller is needed to remove the listeners, so its reference is dropped only
        // afterwards.
        UnsubscribeGameplayControllerEvents(gameplayController.Get());
        gameplayController = nullptr;
        playableCharacters.clear();
    }
    if (tutorialMachinaVisualizer) {
        tutorialMachinaVisualizer->EventMachinaWheelHoldStarted.Remove(this);
        tutorialMachinaVisualizer->EventMachinaWheelHoldEnded.Remove(this);
        tutorialMachinaVisualizer->Dispose();
    }
    // Setting this to null also ends the wait for loading in the set-up routine.
    tutorialMachinaVisualizer = nullptr;
    isMachinaWheelHolding = isMachinaSkillButtonSelected = false;
    // The counter starts again from 0, so hits from a broken-off attempt don't shorten the next
    // one.
    characterHitCount = 0;
    mainCombatVisualizer = nullptr;
    BaseTutorialGameplaySequence::Cleanup();
}

} // namespace pellinor
