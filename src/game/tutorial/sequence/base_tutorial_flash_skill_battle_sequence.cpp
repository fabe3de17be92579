/*
 * Runs the common part of a flash skill lesson on top of the base gameplay sequence. Setup loads
 * the flash panel, start sets up the stage and then hands over to the base, and
 * TakeBattleBeforeStart prepares the fight and waits for the start button. Energy and skill events
 * are then latched into flags, which stay set until Cleanup. Cleanup undoes all of this and is
 * reached from both Dispose and OnPreRestart, so it has to cope with being run again on an already
 * emptied object.
 */
#include "game/tutorial/sequence/base_tutorial_flash_skill_battle_sequence.h"

#include "game/app/game_state_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/shared_context.h"
#include "game/tutorial/ui/tutorial_flash_cross_skill_visualizer.h"

namespace pellinor {

BaseTutorialFlashSkillBattleSequence::~BaseTutorialFlashSkillBattleSequence() = default;

bool BaseTutorialFlashSkillBattleSequence::CanStartSequence() const {
    return GameStateController && GameStateController->CurrentState() &&
           GameStateController->CurrentStateType() == TUTORIAL_STATE_INDEX;
}

void BaseTutorialFlashSkillBattleSequence::Dispose() {
    // The base's Dispose calls the virtual Cleanup again, so it runs twice here; the second pass
    // finds null pointers and empty lists.
    Cleanup();
    BaseTutorialGameplaySequence::Dispose();
}

void BaseTutorialFlashSkillBattleSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialGameplaySequence::OnPreRestart();
}

Routine BaseTutorialFlashSkillBattleSequence::DoSetupTutorialSequenceRoutine(
    Shared<TutorialData> tutorialData, std::vector<Shared<TutorialDialogData>> tutorialDialogList,
    Callback<bool> callback) {
    flashTutorialVisualizer = MakeOwned<TutorialFlashCrossSkillVisualizer>();
    // The cards are looked up when the panel asks for them, because BattleFlashSkillCards gives
    // null until a combat screen exists.
    flashTutorialVisualizer->Init(GameDataManager.Get(), [this] { return BattleFlashSkillCards(); });
    flashTutorialVisualizer->Load();
    // A Cleanup during loading empties the pointer; testing it first ends the wait instead of
    // reading a null panel.
    co_await WaitUntil([this] {
        return !flashTutorialVisualizer ||
               (flashTutorialVisualizer->CurrentState() == TutorialFlashCrossSkillVisualizer::State::Loaded &&
                IsLessonPanelLoaded());
    });
    co_await BaseTutorialGameplaySequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void BaseTutorialFlashSkillBattleSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    // The stage comes first, so isSetupStageCompleted is already decided when the base subscribes
    // and starts the sequence. Events raised during the stage setup itself do not reach this
    // sequence's hooks.
    SetupTutorialStage();
    BaseTutorialGameplaySequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void BaseTutorialFlashSkillBattleSequence::Cleanup() {
    isFirstFlashSkillReady = isFlashSkillStarted = isFlashSkillEnded = false;
    if (flashTutorialVisualizer)
        flashTutorialVisualizer->Dispose();
    flashTutorialVisualizer = nullptr;
    if (gameplayController) {
        UnsubscribeGameplayControllerEvents(gameplayController.Get());
        UnsubscribeFlashSkillInputHandler(gameplayController.Get());
    }
    UnsubscribeFlashSkillHandler();
    UnsubscribeTutorialFlashSkillReady();
    gameplayController = nullptr;
    mainCombatVisualizer = nullptr;
    // Without this reset the next battle after a restart would get neither the subscriptions nor
    // the first stat change in TakeBattleBeforeStart.
    isGameplayControllerSubscribed = false;
    BaseTutorialGameplaySequence::Cleanup();
}

void BaseTutorialFlashSkillBattleSequence::TakeGameplayController() {
    // A controller already taken is kept, while the combat screen is read anew on each call and
    // keeps its old value if the current state hosts no battle.
    if (!gameplayController)
        gameplayController = SharedContext::Get<GameplayController>();
    const Ref<BaseState> state = GameStateController ? GameStateController->CurrentState() : nullptr;
    if (const auto* host = dynamic_cast<const BaseGameplayingState*>(state.Get());
        host && host->GetGameplayStateController())
        mainCombatVisualizer = host->GetGameplayStateController()->GetMainCombatVisualizer().Get();
}

Routine BaseTutorialFlashSkillBattleSequence::TakeBattleBeforeStart() {
    TakeGameplayController();
    // The flag keeps a repeated call from applying the stats to the same characters a second time.
    if (gameplayController && !isGameplayControllerSubscribed) {
        SubscribeGameplayControllerEvents(*gameplayController);
        isGameplayControllerSubscribed = true;
        // The squad and the first wave are placed with the stage, before the pre-combat step: they take the lesson's
        // stats here, as every group placed later does when it is reported.
        ModifyCharacterStats(gameplayController->PlayerCharacters());
        ModifyCharacterStats(gameplayController->EnemyCharacters());
    }
    if (mainCombatVisualizer) {
        mainCombatVisualizer->HideMachinaSkillPanel();
        mainCombatVisualizer->SetMachinaSkillPanelDisableStatus(true);
    }
    co_await WaitUntil([this] { return gameplayController && gameplayController->GetMachinaAutoHandler(); });
    gameplayController->GetMachinaAutoHandler()->DisableMachinaAutoBehaviour();
    gameplayController->GetMachinaAutoHandler()->SetBlockIsEnableStatusChange(true);
    co_await WaitUntil([this] { return IsGameplayStartButtonClicked; });
}

// Follows one character at a time, with characterCache marking the slot as taken. It is filled
// after the lookup and cast succeed, so a failed call leaves the slot free for another try.
void BaseTutorialFlashSkillBattleSequence::SubscribeTutorialFlashSkillReady(GameplayController& controller,
                                                                            const std::string& characterId) {
    if (characterCache)
        return LogError("SubscribeTutorialFlashSkillReady : Please Cleanup before Subscribing again");
    const Ref<BaseCharacterController> character = controller.TryGetPlayerCharacter(characterId);
    auto* player = dynamic_cast<PlayerCharacterController*>(character.Get());
    if (!player)
        return LogError(
            fmt::format("SubscribeTutorialFlashSkillReady : character with id : {} not found ", characterId));
    characterCache = character;
    energySubscription.Add(player->EventEnergyUpdated, this, [this](std::string id, float energy, float cost) {
        OnCharacterEnergyUpdated(id, energy, cost);
    });
}

void BaseTutorialFlashSkillBattleSequence::UnsubscribeTutorialFlashSkillReady() {
    energySubscription.Clear();
    characterCache = nullptr;
}

void BaseTutorialFlashSkillBattleSequence::OnCharacterEnergyUpdated(const std::string&, float energy, float cost) {
    // Reaching the cost exactly is enough: with a cost of 100, energy 99 changes nothing and 100
    // sets the flag. Spending the energy later does not lower it.
    if (energy >= cost)
        isFirstFlashSkillReady = true;
}

// Adds to the list without clearing it first, unlike SubscribeFlashSkillInputHandler;
// UnsubscribeFlashSkillHandler drops everything added here at once.
void BaseTutorialFlashSkillBattleSequence::SubscribeFlashSkillHandler(FlashSkillHandler& flashSkillHandler) {
    flashSkillHandlerSubscriptions.Add(flashSkillHandler.EventSkillPrestart, this,
                                       &BaseTutorialFlashSkillBattleSequence::OnFlashSkillPreStart);
    flashSkillHandlerSubscriptions.Add(flashSkillHandler.EventSkillCompleted, this,
                                       &BaseTutorialFlashSkillBattleSequence::OnFlashSkillCompleted);
}

void BaseTutorialFlashSkillBattleSequence::UnsubscribeFlashSkillHandler() {
    flashSkillHandlerSubscriptions.Clear();
}

} // namespace pellinor
