/*
 * Connects a tutorial sequence to a real battle or story act. SetupTutorialStage selects the game
 * mode and starts the mission or story stage, while StartTutorialSequence takes the event modules
 * and routes their events to the hook methods. Requests to the game go back through the same
 * modules by way of the Raise methods. The screen lookups start from the current game state on
 * each call and yield null or an empty list when a part is absent. Cleanup returns the flags to
 * false for a restart, and Dispose also lets go of the managers.
 */
#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stat_modification_helper.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/input/ui_machina_skill_panel.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/flash_skill_description_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/presentation/widgets/ui_boss_character_bar.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/combat/presentation/widgets/ui_flash_skill_description.h"
#include "game/combat/presentation/widgets/ui_main_combat.h"
#include "game/combat/presentation/widgets/ui_main_combat_controls.h"
#include "game/combat/presentation/widgets/ui_total_damage_action_value_panel.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/targeting/auto_target_helper.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/story/conversation_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

// Values other than these three become None, which TrySetupStoryStage treats as a failed setup.
StoryType ToStoryType(StoryTypeEnum storyType) {
    if (storyType == StoryTypeEnum::MainStory)
        return StoryType::Main;
    if (storyType == StoryTypeEnum::SideStory)
        return StoryType::Side;
    if (storyType == StoryTypeEnum::Tutorial)
        return StoryType::Tutorial;
    return StoryType::None;
}

} // namespace

// Both managers are taken once and dropped in Dispose rather than in Cleanup, because OnPreRestart
// still needs the storytelling manager after its Cleanup to cancel the running act.
BaseTutorialGameplaySequence::BaseTutorialGameplaySequence(pellinor::GameController& gameController)
    : BaseTutorialSequence(gameController), StorytellingManager(gameController.GetStorytellingManager().Get()),
      ConversationManager(gameController.GetConversationManager().Get()) {}

BaseTutorialGameplaySequence::~BaseTutorialGameplaySequence() = default;

Routine
BaseTutorialGameplaySequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                             std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                             Callback<bool> callback) {
    // The member has the same name as its class, so the class must be written with its namespace
    // here.
    LoadingVisualizer = MakeOwned<pellinor::LoadingVisualizer>();
    LoadingVisualizer->Init();
    co_await BaseTutorialSequence::DoSetupTutorialSequenceRoutine(std::move(tutorialData),
                                                                  std::move(tutorialDialogList), std::move(callback));
}

void BaseTutorialGameplaySequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    // The modules have to be taken before Subscribe, which skips a null module without a word, and
    // the listeners have to be in place before the base starts the sequence.
    SetupEventModules();
    Subscribe();
    BaseTutorialSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

// A missing module is logged but does not stop the sequence. The result is then null, and the code
// that uses a module checks for that, so its events are neither heard nor raised.
Ref<BaseGameEventServiceModule> BaseTutorialGameplaySequence::TakeModule(std::string_view id) const {
    Ref<BaseGameEventServiceModule> module =
        EventServiceManager ? EventServiceManager->TryGetEventServiceModule(id) : nullptr;
    if (!module)
        LogError(fmt::format("SetupEventModules: Event module {} doesn't exist.", id));
    return module;
}

void BaseTutorialGameplaySequence::SetupEventModules() {
    GameplayingEventModule = TakeModule(TUTORIAL_EVENT_MODULE_ID);
    GameplayEventModule = TakeModule(GAMEPLAY_EVENT_MODULE_ID);
    StoryTellingEventModule = TakeModule(STORYTELLING_EVENT_MODULE_ID);
    MainMenuEventModule = TakeModule(MAIN_MENU_EVENT_MODULE_ID);
}

// Call this after Unsubscribe: once the pointers are null, the listeners can no longer be removed
// through them.
void BaseTutorialGameplaySequence::CleanupEventModules() {
    GameplayingEventModule = nullptr;
    GameplayEventModule = nullptr;
    StoryTellingEventModule = nullptr;
    MainMenuEventModule = nullptr;
}

// From the fight's start the lines keep off the battle's machina wheel, which no battle lesson hides behind them.
void BaseTutorialGameplaySequence::OnPreCombatEntered(const std::any& param) {
    // The hook runs first, so the request to keep the wheel clear follows whatever the hook itself
    // raised.
    OnEnterPreCombat(param);
    RaiseEventKeepDialogClearOf({});
}

namespace {

// Gives null when there is no state or when the current one hosts no battle. The callers use the
// raw pointer at once and do not keep it, since the state machine may move on to another state.
const BaseGameplayingState* BattleHost(const Ref<GameStateController>& machine) {
    const Ref<BaseState> state = machine ? machine->CurrentState() : nullptr;
    return dynamic_cast<const BaseGameplayingState*>(state.Get());
}

// Passes null along from any missing link, from the host through the battle to the visualizer, so
// callers have a single result to test.
Ref<UIMainCombat> CombatScreen(const BaseGameplayingState* host) {
    const GameplayStateController* battle = host ? host->GetGameplayStateController().Get() : nullptr;
    const MainCombatVisualizer* combat = battle ? battle->GetMainCombatVisualizer().Get() : nullptr;
    return combat ? combat->GetUIMainCombat() : nullptr;
}

} // namespace

std::vector<Ref<SceneObject>> BaseTutorialGameplaySequence::StandingDialogClearAreas() const {
    const Ref<UIMainCombat> screen = CombatScreen(BattleHost(GameStateController));
    // The panel can exist without its wheel, so both are checked before the wheel's scene object
    // is read.
    const Ref<UIMachinaSkillPanel> machina = screen ? screen->UIMachinaSkillPanel() : nullptr;
    if (!machina || !machina->MachinaWheel())
        return {};
    return {machina->MachinaWheel()->GetSceneObject()};
}

// Nothing is cached, so a caller that keeps this as a callback gets the cards of whichever battle
// is current at the time of the call.
Ref<UICharacterFlashSkillPanel> BaseTutorialGameplaySequence::BattleFlashSkillCards() const {
    const Ref<UIMainCombat> screen = CombatScreen(BattleHost(GameStateController));
    return screen ? screen->UIFlashSkillPanel() : nullptr;
}

// Holds up to two entries, the timer before the boss bar. The two are looked up separately, the
// timer on the combat screen and the bar through the host, so a fight with a timer and no boss bar
// still returns one entry.
std::vector<Ref<SceneObject>> BaseTutorialGameplaySequence::BattleTimerAndBossBar() const {
    const BaseGameplayingState* host = BattleHost(GameStateController);
    std::vector<Ref<SceneObject>> areas;
    if (const Ref<UIMainCombat> screen = CombatScreen(host); screen && screen->GameplayTimer())
        areas.push_back(screen->GameplayTimer()->GetSceneObject());
    if (const GameplayCharacterBarVisualizer* bars = host ? host->CharacterBarVisualizer().Get() : nullptr;
        bars && bars->BossCharacterBar())
        areas.push_back(bars->BossCharacterBar()->GetSceneObject());
    return areas;
}

std::vector<Ref<SceneObject>> BaseTutorialGameplaySequence::SkillDamageTotal() const {
    const BaseGameplayingState* host = BattleHost(GameStateController);
    const TotalDamageActionValueVisualizer* total = host ? host->TotalDamageActionValueVisualizer().Get() : nullptr;
    if (!total || !total->Panel())
        return {};
    return {total->Panel()->GetSceneObject()};
}

// Lists the screen parts first, then the living squad, then the living enemies. With three squad
// members, one of them dead, and two enemies alive, four fighters follow the screen parts. Without
// a gameplay controller the list is empty, screen parts included.
std::vector<Ref<SceneObject>> BaseTutorialGameplaySequence::BattleFighters() const {
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    std::vector<Ref<SceneObject>> figures;
    if (!battle)
        return figures;
    // The squad's cards under them, whose energy the lines leave in sight with them, and above them the timer, the
    // boss's bar and the battle's buttons.
    if (const Ref<UICharacterFlashSkillPanel> cards = BattleFlashSkillCards())
        figures.push_back(cards->GetSceneObject());
    for (Ref<SceneObject>& area : BattleTimerAndBossBar())
        figures.push_back(std::move(area));
    if (const Ref<UIMainCombat> screen = CombatScreen(BattleHost(GameStateController));
        screen && screen->UISettingsGroup())
        figures.push_back(screen->UISettingsGroup()->GetSceneObject());
    // The loop runs over the addresses of the two lists, so neither list is copied. Dead fighters
    // are left out, so the result changes during the fight and should be asked for again when
    // needed.
    for (const CharacterList* side : {&battle->PlayerCharacters(), &battle->EnemyCharacters()})
        for (const Ref<BaseCharacterController>& fighter : *side)
            if (fighter && !fighter->IsDead())
                figures.push_back(fighter->GetSceneObject());
    return figures;
}

// The cancel button and the description card are tested independently, so either can be returned
// without the other.
std::vector<Ref<SceneObject>> BaseTutorialGameplaySequence::FlashSkillAimingAreas() const {
    const BaseGameplayingState* host = BattleHost(GameStateController);
    std::vector<Ref<SceneObject>> areas;
    if (const Ref<UIMainCombat> screen = CombatScreen(host); screen && screen->CancelButton())
        areas.push_back(screen->CancelButton()->GetSceneObject());
    if (const FlashSkillDescriptionVisualizer* description =
            host ? host->FlashSkillDescriptionVisualizer().Get() : nullptr;
        description && description->Card())
        areas.push_back(description->Card()->GetSceneObject());
    return areas;
}

// Each key listened to here needs its counterpart in Unsubscribe, under the same module. A key
// added in one place alone would leave a listener behind that still holds this sequence's pointer.
void BaseTutorialGameplaySequence::Subscribe() {
    using Self = BaseTutorialGameplaySequence;
    // The hook is kept as a member pointer and called through this, so a virtual hook resolves to
    // the derived class's override at the time of the event. The sequence is also passed as the
    // listener's owner, which is what RemoveListener is given later.
    const auto listen = [this](const Ref<BaseGameEventServiceModule>& module, std::string_view key,
                               void (Self::*hook)(const std::any&)) {
        if (module)
            module->AddListener(key, this, [this, hook](const std::any& param) { (this->*hook)(param); });
    };
    listen(GameplayingEventModule, Keys::Gameplaying::SCENE_LOAD_SUCCESS, &Self::OnTutorialSceneLoadSuccess);
    listen(GameplayEventModule, Keys::Gameplay::PreGame::START_BUTTON_CLICKED, &Self::OnGameplayStartButtonClicked);
    // This goes to the wrapper, which calls OnEnterPreCombat and then asks for the wheel to be
    // kept clear; binding the hook directly would lose that second step.
    listen(GameplayEventModule, Keys::Gameplay::PreGame::PRECOMBAT_ENTER, &Self::OnPreCombatEntered);
    listen(GameplayEventModule, Keys::Gameplay::BossOpening::BOSS_OPENING_CUTSCENE_LOADED,
           &Self::OnBossOpeningCutsceneLoaded);
    listen(GameplayEventModule, Keys::Gameplay::BossOpening::BOSS_OPENING_STARTED, &Self::OnStartBossOpening);
    listen(GameplayEventModule, Keys::Gameplay::BossOpening::BOSS_OPENING_ENTERED, &Self::OnEnterBossOpening);
    listen(GameplayEventModule, Keys::Gameplay::Result::CONTINUE_BUTTON_CLICKED,
           &Self::OnGameplayContinueButtonClicked);
    listen(GameplayEventModule, Keys::Gameplay::Result::PANEL_SHOW_COMPLETED,
           &Self::OnGameplayResultPanelShowCompleted);
    listen(StoryTellingEventModule, Keys::Storytelling::PreCombat::CONVERSATION_STARTED,
           &Self::OnPreDialogConversionStarted);
    listen(StoryTellingEventModule, Keys::Storytelling::PreCombat::CONVERSATION_ENDED,
           &Self::OnPreDialogConversionEnded);
    listen(StoryTellingEventModule, Keys::Storytelling::PostCombat::CONVERSATION_STARTED,
           &Self::OnPostDialogConversionStarted);
    listen(StoryTellingEventModule, Keys::Storytelling::PostCombat::CONVERSATION_ENDED,
           &Self::OnPostDialogConversionEnded);
    listen(StoryTellingEventModule, Keys::Storytelling::End::STORY_ENDED, &Self::OnStoryEnded);
}

// Works from the module pointers, so it does nothing once CleanupEventModules has run. That
// matters because Dispose calls it directly and reaches it again through Cleanup.
void BaseTutorialGameplaySequence::Unsubscribe() {
    const auto forget = [this](const Ref<BaseGameEventServiceModule>& module,
                               std::initializer_list<std::string_view> keys) {
        if (module)
            for (const std::string_view key : keys)
                module->RemoveListener(key, this);
    };
    forget(GameplayingEventModule, {Keys::Gameplaying::SCENE_LOAD_SUCCESS});
    forget(GameplayEventModule,
           {Keys::Gameplay::PreGame::START_BUTTON_CLICKED, Keys::Gameplay::PreGame::PRECOMBAT_ENTER,
            Keys::Gameplay::BossOpening::BOSS_OPENING_CUTSCENE_LOADED,
            Keys::Gameplay::BossOpening::BOSS_OPENING_STARTED, Keys::Gameplay::BossOpening::BOSS_OPENING_ENTERED,
            Keys::Gameplay::Result::CONTINUE_BUTTON_CLICKED, Keys::Gameplay::Result::PANEL_SHOW_COMPLETED});
    forget(StoryTellingEventModule,
           {Keys::Storytelling::PreCombat::CONVERSATION_STARTED, Keys::Storytelling::PreCombat::CONVERSATION_ENDED,
            Keys::Storytelling::PostCombat::CONVERSATION_STARTED, Keys::Storytelling::PostCombat::CONVERSATION_ENDED,
            Keys::Storytelling::End::STORY_ENDED});
}

// Listeners go first, while the modules are still known, and so no event from them can set a flag
// again after it has been cleared. The battle and flash skill input subscriptions are not dropped
// here; a derived Cleanup or Dispose does that.
void BaseTutorialGameplaySequence::Cleanup() {
    Unsubscribe();
    isSetupStageCompleted = isTutorialSceneLoadSuccess = false;
    isPreCombatDialogStarted = isPreCombatDialogCompleted = false;
    isPostCombatDialogStarted = isPostCombatDialogCompleted = false;
    hasCombat = false;
    IsBossOpeningCutsceneLoaded = IsEnterBossOpening = IsStartBossOpening = IsEnterPreCombat = false;
    IsGameplayStartButtonClicked = IsGameplayContinueButtonClicked = IsStoryEnded = IsShowResultPanelCompleted = false;
    CleanupEventModules();
    if (LoadingVisualizer)
        LoadingVisualizer->Dispose();
    LoadingVisualizer = nullptr;
}

void BaseTutorialGameplaySequence::OnPreRestart() {
    // This is a virtual call, so a derived class's Cleanup runs as well, before the story act is
    // cancelled and the base restarts.
    Cleanup();
    if (StorytellingManager)
        StorytellingManager->CancelStoryAct();
    BaseTutorialSequence::OnPreRestart();
}

void BaseTutorialGameplaySequence::Dispose() {
    Unsubscribe();
    Cleanup();
    // The base Cleanup leaves these two lists alone, so they are cleared here whether or not a
    // derived class has already done so.
    gameplayControllerSubscriptions.Clear();
    flashSkillSubscriptions.Clear();
    StorytellingManager = nullptr;
    ConversationManager = nullptr;
    BaseTutorialSequence::Dispose();
}

void BaseTutorialGameplaySequence::RequestErrorState() {
    if (GameStateController)
        GameStateController->ChangeState(GameStateType::Error);
}

// The mode must be selected first, because TrySetupMissionStage then asks the mode manager for its
// current handler. On failure the error state has already been requested by the time the flag is
// stored as false.
void BaseTutorialGameplaySequence::SetupTutorialStage() {
    GameController->GetGameModeManager()->SelectMode(GameMode());
    bool result = false;
    if (GameMode() == GameModeEnum::Mission) {
        result = TrySetupMissionStage(ActId());
    } else if (GameMode() == GameModeEnum::Story) {
        result = TrySetupStoryStage(ActId());
    } else {
        LogError(fmt::format("SetupTutorialStage can't setup stage for active tutorial sequence with game mode {}",
                             GameMode()));
        RequestErrorState();
    }
    isSetupStageCompleted = result;
}

// Checks the handler, the stage for the act and the main squad in that order, and starts the stage
// only when all three are there. Each failure logs, requests the error state and returns before
// hasCombat is set.
bool BaseTutorialGameplaySequence::TrySetupMissionStage(const std::string& actId) {
    const Ref<BaseGameModeHandler> handler = GameController->GetGameModeManager()->GameModeHandler();
    if (!handler) {
        LogError("TrySetupMissionStage: can't get MissionModeHandler");
        RequestErrorState();
        return false;
    }
    if (!handler->TrySetupSelectStageInfo(actId)) {
        LogError("TrySetupMissionStage: can't setup mission stage for act Id " + actId);
        RequestErrorState();
        return false;
    }
    const Shared<SquadInfo> squad = GameController->GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main);
    if (!squad) {
        LogError(fmt::format("TrySetupMissionStage: can't get active squad for squad type {}", SquadTypeEnum::Main));
        RequestErrorState();
        return false;
    }
    handler->StartSelectedStage(squad);
    hasCombat = true;
    return true;
}

// Goes from the act to its chapter and from the chapter to the story type. All of these are
// resolved before StartStoryAct, so a failed lookup leaves no act running.
bool BaseTutorialGameplaySequence::TrySetupStoryStage(const std::string& actId) {
    const Shared<StoryModeActData> act = GameDataManager->TryGetStoryActDataByID(actId);
    if (!act) {
        LogError("TrySetupStoryStage: can't get act data for act id " + actId);
        RequestErrorState();
        return false;
    }
    const Shared<StoryModeChapterData> chapter = GameDataManager->TryGetStoryChapterDataByID(act->ChapterID);
    if (!chapter) {
        LogError("TrySetupStoryStage: can't get chapter data for act id " + act->ChapterID);
        RequestErrorState();
        return false;
    }
    const StoryType storyType = ToStoryType(chapter->StoryType);
    if (storyType == StoryType::None) {
        LogError(fmt::format("TrySetupStoryStage: can't get story type for {}", chapter->StoryType));
        RequestErrorState();
        return false;
    }
    // The act is started before its squad and combat are created. An act without combat skips
    // those two steps and still counts as a successful setup, with hasCombat left false.
    StorytellingManager->StartStoryAct(actId, storyType, IsNotRequiredUpdateStoryProgression());
    hasCombat = act->HasCombat();
    if (hasCombat) {
        StorytellingManager->CreateStorySquad();
        StorytellingManager->StartStoryCombat();
    }
    return true;
}

// Pause and resume go through the gameplaying module, while the Raise methods below use the
// gameplay module. In either case the request is dropped when the module is null, as it is before
// SetupEventModules and after Cleanup.
void BaseTutorialGameplaySequence::RaisePauseGameplayEvent() {
    if (GameplayingEventModule)
        GameplayingEventModule->RaiseEvent(Keys::Gameplaying::PAUSE_GAMEPLAY);
}

void BaseTutorialGameplaySequence::RaiseResumeGameplayEvent() {
    if (GameplayingEventModule)
        GameplayingEventModule->RaiseEvent(Keys::Gameplaying::RESUME_GAMEPLAY);
}

void BaseTutorialGameplaySequence::RaisePreCombatObjectivePanelActiveStatusChangedEvent(bool isActive) {
    if (GameplayEventModule)
        GameplayEventModule->RaiseEvent(Keys::Gameplay::PreGame::PRECOMBAT_OBJECTIVE_POPUP_ACTIVE_STATUS_CHANGED,
                                        isActive);
}

void BaseTutorialGameplaySequence::RaisePreCombatIsHideObjectivePanelEvent(bool isActive) {
    if (GameplayEventModule)
        GameplayEventModule->RaiseEvent(Keys::Gameplay::PreGame::PRECOMBAT_IS_HIDE_OBJECTIVE_POPUP, isActive);
}

void BaseTutorialGameplaySequence::RaisePreCombatIsForceStartGameplayEvent(bool isActive) {
    if (GameplayEventModule)
        GameplayEventModule->RaiseEvent(Keys::Gameplay::PreGame::PRECOMBAT_IS_FORCE_START_GAMEPLAY, isActive);
}

// Raises the same key that Subscribe listens to, so this sequence's own
// OnGameplayContinueButtonClicked is among the listeners, just as for a real click.
void BaseTutorialGameplaySequence::RaiseGameplayContinueButtonClicked() {
    if (GameplayEventModule)
        GameplayEventModule->RaiseEvent(Keys::Gameplay::Result::CONTINUE_BUTTON_CLICKED);
}

void BaseTutorialGameplaySequence::RaiseIsBossOpeningNotAvailableGameplayEvent(bool isNotAvailable) {
    if (GameplayEventModule)
        GameplayEventModule->RaiseEvent(Keys::Gameplay::BossOpening::SET_IS_BOSS_OPENING_NOT_AVAILABLE, isNotAvailable);
}

// Listeners take their parameter as std::any, and any_cast matches the exact type, so changing
// this float to a double would break a listener that asks for a float.
void BaseTutorialGameplaySequence::RaiseSkipBossOpeningToTimeSecGameplayEvent(float timeSec) {
    if (GameplayEventModule)
        GameplayEventModule->RaiseEvent(Keys::Gameplay::BossOpening::SET_SKIP_OPENING_TO_TIME_SEC, timeSec);
}

void BaseTutorialGameplaySequence::RaisePauseCurrentCutsceneGameplayEvent() {
    if (GameplayEventModule)
        GameplayEventModule->RaiseEvent(Keys::Gameplay::Cutscene::PAUSE_CURRENT_CUTSCENE);
}

void BaseTutorialGameplaySequence::RaiseResumeCurrentCutsceneGameplayEvent() {
    if (GameplayEventModule)
        GameplayEventModule->RaiseEvent(Keys::Gameplay::Cutscene::RESUME_CURRENT_CUTSCENE);
}

// Clearing first makes a second call replace the subscriptions, so a placed group does not get the
// stats twice. Groups placed before the call are not covered; the caller has to modify those
// itself, as TakeBattleBeforeStart does.
void BaseTutorialGameplaySequence::SubscribeGameplayControllerEvents(GameplayController& gameplayController) {
    gameplayControllerSubscriptions.Clear();
    const auto apply = [this](const CharacterList& characters) { ModifyCharacterStats(characters); };
    gameplayControllerSubscriptions.Add(gameplayController.EventSetPlayerCharactersCompleted, this, apply);
    gameplayControllerSubscriptions.Add(gameplayController.EventSetEnemyCharactersCompleted, this, apply);
}

// The list holds the subscriptions to both events, so the controller argument is not needed to
// drop them.
void BaseTutorialGameplaySequence::UnsubscribeGameplayControllerEvents(GameplayController*) {
    gameplayControllerSubscriptions.Clear();
}

void BaseTutorialGameplaySequence::HideDialogGroup() {
    RaiseEventSetLeftDialogNodeActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
}

// An empty table means no change and returns before the helper is called. Null and dead characters
// are filtered out, and a failure in the helper is logged without stopping the battle.
void BaseTutorialGameplaySequence::ModifyCharacterStats(const CharacterList& characters,
                                                        const Map<CharacterStatTypeEnum, float>& stats) {
    if (stats.empty())
        return;
    CharacterList living;
    for (const Ref<BaseCharacterController>& character : characters)
        if (character && !character->IsDead())
            living.push_back(character);
    if (!CharacterStatModificationHelper::TryModifyCharactersStats(living, stats))
        LogError("ModifyCharacterStats: Modify character stat failed");
}

// Changes the first squad member whose data has this ID and leaves the rest alone. A dead match
// still ends the search without an error, but the list overload then filters it out, so its stats
// stay as they are.
void BaseTutorialGameplaySequence::ModifyCharacterStats(GameplayController& gameplayController,
                                                        const std::string& characterID,
                                                        const Map<CharacterStatTypeEnum, float>& stats) {
    for (const Ref<BaseCharacterController>& character : gameplayController.PlayerCharacters()) {
        if (character && character->CharacterData() && character->CharacterData()->ID == characterID) {
            ModifyCharacterStats(CharacterList{character}, stats);
            return;
        }
    }
    LogError("ModifyCharacterStats: GameplayController doesn't contain character with id : [" + characterID + "]");
}

// The skill input controller and its flash handler must already exist, since both are dereferenced
// here. Earlier subscriptions are dropped first, so one aiming event does not reach the hooks
// twice.
void BaseTutorialGameplaySequence::SubscribeFlashSkillInputHandler(GameplayController& gameplayController) {
    flashSkillSubscriptions.Clear();
    FlashSkillInputHandler& handler = *gameplayController.GetSkillInputController()->FlashSkillInputHandler();
    flashSkillSubscriptions.Add(handler.EventSkillAimingStarted, this,
                                [this](std::string characterId) { OnFlashSkillAimingStarted(characterId); });
    flashSkillSubscriptions.Add(handler.EventSkillAimingStopped, this,
                                [this](std::string characterId) { OnFlashSkillAimingStopped(characterId); });
}

// Answers in two steps: the skill's own target filter picks a target, then the aim data tells
// whether the skill can be aimed at it. Finding a target is not enough by itself. A character that
// is missing, dead or without flash skill data gives false.
bool BaseTutorialGameplaySequence::IsFlashSkillTargetInReach(GameplayController& gameplayController,
                                                             const std::string& characterId) const {
    const Ref<BaseCharacterController> found = gameplayController.TryGetPlayerCharacter(characterId);
    auto* character = dynamic_cast<PlayerCharacterController*>(found.Get());
    if (!character || character->IsDead() || !character->GetFlashSkillController())
        return false;
    const Shared<FlashSkillData>& data = character->GetFlashSkillController()->GetFlashSkillData();
    if (!data)
        return false;
    const Ref<BaseCharacterController> target = AutoTargetHelper::TryGetAutoTarget(
        data->GetTargetGroupFilter(), *data, character, CharacterSkillTypeEnum::Flash);
    return target && AutoTargetHelper::TryGetAutoAOESkillAimData(character, target.Get(), data.Get(), *data).IsSuccess;
}

void BaseTutorialGameplaySequence::UnsubscribeFlashSkillInputHandler(GameplayController*) {
    flashSkillSubscriptions.Clear();
}

// Returns -1 both when the current game state hosts no battle and when the battle has no state of
// its own yet, so callers can compare the result without checking for null.
int BaseTutorialGameplaySequence::CurrentBattleStateType() const {
    const Ref<BaseState> state = GameStateController ? GameStateController->CurrentState() : nullptr;
    const auto* host = dynamic_cast<const BaseGameplayingState*>(state.Get());
    const GameplayStateController* battle = host ? host->GetGameplayStateController().Get() : nullptr;
    return battle && battle->CurrentState() ? battle->CurrentStateType() : -1;
}

bool BaseTutorialGameplaySequence::IsInSkillCutscene() const {
    // The state is read once, so all three comparisons look at the same value. The phases before
    // and after the cutscene count as part of it.
    const int state = CurrentBattleStateType();
    return state == GameplayStateType::PreCutscene->TypeIndex || state == GameplayStateType::Cutscene->TypeIndex ||
           state == GameplayStateType::PostCutscene->TypeIndex;
}

void BaseTutorialGameplaySequence::ShowDialogWithoutWaiting(int index) {
    // Valid indices run from 0 to the list's size minus one: with three dialogs, 2 is shown, while
    // 3 and -1 are logged and nothing is raised. std::ssize is signed, which keeps the comparison
    // with an int free of unsigned conversion.
    if (index < 0 || index >= std::ssize(TutorialDialogList))
        return LogError(fmt::format("ShowDialogIndex: the tutorial {} has no dialog {}", TutorialId(), index));
    RaiseEventShowDialog(TutorialDialogList[index]);
}

} // namespace pellinor
