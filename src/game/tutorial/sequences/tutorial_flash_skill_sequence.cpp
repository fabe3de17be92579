#include "game/tutorial/sequences/tutorial_flash_skill_sequence.h"

#include "game/app/game_state_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/player_character_controller.h"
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

TutorialFlashSkillSequence::~TutorialFlashSkillSequence() = default;

bool TutorialFlashSkillSequence::CanStartSequence() const {
    return GameStateController && GameStateController->CurrentState() &&
           GameStateController->CurrentStateType() == TUTORIAL_STATE_INDEX;
}

void TutorialFlashSkillSequence::Dispose() {
    Cleanup();
    BaseTutorialGameplaySequence::Dispose();
}

void TutorialFlashSkillSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialGameplaySequence::OnPreRestart();
}

Routine
TutorialFlashSkillSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                           Callback<bool> callback) {
    flashTutorialVisualizer = MakeOwned<TutorialFlashCrossSkillVisualizer>();
    flashTutorialVisualizer->Init();
    flashTutorialVisualizer->Load();
    co_await WaitUntil([this] {
        return !flashTutorialVisualizer ||
               flashTutorialVisualizer->CurrentState() == TutorialFlashCrossSkillVisualizer::State::Loaded;
    });
    co_await BaseTutorialGameplaySequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void TutorialFlashSkillSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    SetupTutorialStage();
    BaseTutorialGameplaySequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void TutorialFlashSkillSequence::OnPreDialogConversionEnded(const std::any& param) {
    BaseTutorialGameplaySequence::OnPreDialogConversionEnded(param);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory01PreCombat(ConversationManager &&
                                                                  ConversationManager->IsSkipAll());
}

int TutorialFlashSkillSequence::CurrentBattleStateType() const {
    const Ref<BaseState> state = GameStateController ? GameStateController->CurrentState() : nullptr;
    const auto* host = dynamic_cast<const BaseGameplayingState*>(state.Get());
    const GameplayStateController* battle = host ? host->GetGameplayStateController().Get() : nullptr;
    return battle && battle->CurrentState() ? battle->CurrentStateType() : -1;
}

Routine TutorialFlashSkillSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    co_await WaitUntil([this] { return IsPreCombatDialogStarted(); });

    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingProgressScreen(true);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory01PreCombat();
    co_await WaitUntil([this] { return IsPreCombatDialogCompleted(); });

    if (LoadingVisualizer) {
        LoadingVisualizer->UpdateLoadingProgress(0, false);
        LoadingVisualizer->EnableLoadingProgressScreen(false, true);
    }
    co_await CombatTutorialProcess();
    // An act whose closing conversation has no lines reports only the story's end.
    co_await WaitUntil([this] { return IsPostCombatDialogCompleted() || IsStoryEnded; });

    // The act ends on its reward popup, which a loading screen would cover and leave unanswerable.
    co_await WaitUntil([this] { return IsStoryEnded; });
    co_await UpdateCheckPointProcess();
    if (flashTutorialVisualizer)
        flashTutorialVisualizer->Dispose();
    flashTutorialVisualizer = nullptr;
    Cleanup();
    co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialFlashSkillSequence::CombatTutorialProcess() {
    co_await WaitUntil([this] { return IsTutorialSceneLoadSuccess(); });
    gameplayController = SharedContext::Get<GameplayController>();
    if (gameplayController)
        SubscribeGameplayControllerEvents(*gameplayController);
    co_await WaitUntil([this] { return IsEnterPreCombat; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory01Combat();
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    RaisePreCombatIsHideObjectivePanelEvent(true);
    co_await ShowDialogIndex(0);

    HideDialogGroup();
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaisePreCombatObjectivePanelActiveStatusChangedEvent(true);
    co_await WaitUntil([this] { return gameplayController && gameplayController->GetMachinaAutoHandler(); });
    gameplayController->GetMachinaAutoHandler()->DisableMachinaAutoBehaviour();
    gameplayController->GetMachinaAutoHandler()->SetBlockIsEnableStatusChange(true);
    co_await WaitUntil([this] { return IsGameplayStartButtonClicked; });

    SubscribeTutorialFlashSkillReady(*gameplayController);
    SkillInputController& input = *gameplayController->GetSkillInputController();
    input.SetBlockUISkillInteraction(true);
    // The energy may be full while the squad still walks up; the lesson waits until the skill reaches an enemy.
    co_await WaitUntil([this] {
        return isFirstFlashSkillReady && gameplayController &&
               IsFlashSkillTargetInReach(*gameplayController, TUTORIAL_COMBAT_1_CHARACTER_ID);
    });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingStory01CombatFlashSkill();
    RaisePauseGameplayEvent();
    RaiseEventSetBlackOverlayActiveStatus(true);
    if (gameplayController->GetFlashSkillHandler())
        SubscribeFlashSkillHandler(*gameplayController->GetFlashSkillHandler());
    SubscribeFlashSkillInputHandler(*gameplayController);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await ShowFlashSkillDialogueSequence();

    // Only a drag of the card may start the skill.
    HideDialogGroup();
    input.SetBlockTapInput(true);
    input.SetBlockUISkillInteraction(false);
    flashTutorialVisualizer->ShowPanel();
    flashTutorialVisualizer->SetActiveAshfordCharacterSlot(true);
    flashTutorialVisualizer->SetActiveAshfordDragGuide(true);
    co_await WaitUntil([this] { return isFlashSkillStarted; });

    input.SetBlockUISkillInteraction(true);
    RaiseEventSetBlackOverlayActiveStatus(false);
    flashTutorialVisualizer->HidePanel();
    flashTutorialVisualizer->SetActiveAshfordCharacterSlot(false);
    flashTutorialVisualizer->SetActiveAshfordDragGuide(false);
    // The skill's hits need the battle's time, which the pause holds; it runs on from here.
    RaiseResumeGameplayEvent();
    co_await WaitUntil([this] { return isFlashSkillEnded; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory01CombatFlashSkill();
    input.SetBlockTapInput(false);
    // The cut-scene may be over already by now.
    co_await WaitUntil([this] {
        return CurrentBattleStateType() != GameplayStateType::PreCutscene->TypeIndex &&
               CurrentBattleStateType() != GameplayStateType::Cutscene->TypeIndex &&
               CurrentBattleStateType() != GameplayStateType::PostCutscene->TypeIndex;
    });
    RaiseResumeGameplayEvent();
    co_await WaitUntil([this] { return IsGameplayContinueButtonClicked; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteStory01Combat();
    RaiseEventSetDialogActiveStatus(false);
}

Routine TutorialFlashSkillSequence::ShowFlashSkillDialogueSequence() {
    co_await ShowDialogIndex(1);
    co_await ShowDialogIndex(2);
}

Routine TutorialFlashSkillSequence::ShowDialogIndex(int index) {
    IsCurrentDialogFinished = false;
    if (index < 0 || index >= std::ssize(TutorialDialogList)) {
        LogError(fmt::format("ShowDialogIndex: the tutorial {} has no dialog {}", TutorialId(), index));
        co_return;
    }
    RaiseEventShowDialog(TutorialDialogList[index], Bind(this, [this] { IsCurrentDialogFinished = true; }));
    co_await WaitUntil([this] { return IsCurrentDialogFinished; });
}

void TutorialFlashSkillSequence::SubscribeTutorialFlashSkillReady(GameplayController& controller) {
    if (characterCache)
        return LogError("SubscribeTutorialFlashSkillReady : Please Cleanup before Subscribing again");
    const Ref<BaseCharacterController> character = controller.TryGetPlayerCharacter(TUTORIAL_COMBAT_1_CHARACTER_ID);
    auto* player = dynamic_cast<PlayerCharacterController*>(character.Get());
    if (!player)
        return LogError(fmt::format("SubscribeTutorialFlashSkillReady : character with id : {} not found ",
                                    TUTORIAL_COMBAT_1_CHARACTER_ID));
    characterCache = character;
    energySubscription.Add(player->EventEnergyUpdated, this, [this](std::string characterId, float energy, float cost) {
        OnCharacterEnergyUpdated(characterId, energy, cost);
    });
}

void TutorialFlashSkillSequence::UnsubscribeTutorialFlashSkillReady() {
    energySubscription.Clear();
    characterCache = nullptr;
}

void TutorialFlashSkillSequence::OnCharacterEnergyUpdated(const std::string&, float energy, float cost) {
    if (energy >= cost)
        isFirstFlashSkillReady = true;
}

void TutorialFlashSkillSequence::SubscribeFlashSkillHandler(FlashSkillHandler& flashSkillHandler) {
    flashSkillHandler.EventSkillPrestart.Add(this, &TutorialFlashSkillSequence::OnFlashSkillPreStart);
    flashSkillHandler.EventSkillCompleted.Add(this, &TutorialFlashSkillSequence::OnFlashSkillCompleted);
}

void TutorialFlashSkillSequence::UnsubscribeFlashSkillHandler(GameplayController* controller) {
    if (!controller || !controller->GetFlashSkillHandler())
        return;
    controller->GetFlashSkillHandler()->EventSkillPrestart.Remove(this);
    controller->GetFlashSkillHandler()->EventSkillCompleted.Remove(this);
}

void TutorialFlashSkillSequence::Cleanup() {
    isFirstFlashSkillReady = isFlashSkillStarted = isFlashSkillEnded = false;
    if (flashTutorialVisualizer)
        flashTutorialVisualizer->Dispose();
    flashTutorialVisualizer = nullptr;
    if (gameplayController) {
        UnsubscribeGameplayControllerEvents(gameplayController.Get());
        UnsubscribeFlashSkillHandler(gameplayController.Get());
        UnsubscribeFlashSkillInputHandler(gameplayController.Get());
    }
    UnsubscribeTutorialFlashSkillReady();
    gameplayController = nullptr;
    BaseTutorialGameplaySequence::Cleanup();
}

} // namespace pellinor
