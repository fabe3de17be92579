/*
 * Runs one battle from set-up to result. Initialize builds the managers, picks a gameplay handler
 * for the mode and subscribes to events; the character lists then arrive through the stage
 * manager's events, which rebuild the skill and Machina handlers around them. StartGameplay
 * deploys both sides, UpdateLogic advances them each frame and watches the time limit, and the
 * ways to end the battle meet in FinishGameplay. EnterGameplayResult then gathers the outcome for
 * the mode handler. RestartGameplay reuses the same objects, while Dispose drops the gameplay
 * handler and the clock, so much of the code tests for them first.
 */
#include "game/combat/battle/gameplay_controller.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/scene/main_loop.h"
#include "game/app/game_controller.h"
#include "game/combat/battle/battle_report_controller.h"
#include "game/combat/battle/gameplay_modifier_manager.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/handlers/arena_gameplay_handler.h"
#include "game/combat/battle/handlers/basic_gameplay_handler.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/camera/boss_combat_handler.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/presentation/effects/vfx_pool.h"
#include "game/combat/presentation/input/combat_input_handler.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/widgets/ui_character_bar.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/json_helper.h"
#include "game/services/sound/generic_gameplay_sfx_player.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(GameplayController);

namespace {

/// Walks a copy: damage, deaths and waves can change the lists from inside the loop.
template <class Action>
void ForEach(const CharacterList& characters, Action action) {
    // The temporary copy lives until the loop ends. A character added meanwhile is first reached
    // by the next walk, and one taken off the list is still visited here as long as its reference
    // holds. Empty references are skipped, so the action can take a plain reference.
    for (const Ref<BaseCharacterController>& character : CharacterList(characters)) {
        if (character)
            action(*character);
    }
}

// Gives log messages a printable mode: an unset one reads "None" instead of being asked for its
// value.
std::string_view ModeId(GameModeEnum mode) {
    return mode ? std::string_view(mode.Value()) : std::string_view("None");
}

} // namespace

// The stage manager is the one field not passed through Optional. The camera and skill input
// controllers may be absent, and are tested before use throughout.
void GameplayController::Describe(Fields& fields) {
    fields("stageManager", stageManager);
    fields.Optional("characterBarColors", characterBarColors);
    fields.Optional("barrierIndicatorTextConfig", barrierIndicatorTextConfig);
    fields.Optional("cameraGameplayController", cameraGameplayController);
    fields.Optional("skillInputController", skillInputController);
    fields.Optional("combatInputHandler", combatInputHandler);
}

void GameplayController::OnCreated() {
    SharedContext::Add(this);
}

// The context is asked first because another controller may have been added since this one. In
// that case its entry must stay, or the rest of the game would lose the battle that is now
// current.
void GameplayController::OnDestroyed() {
    if (SharedContext::Get<GameplayController>().Get() == this)
        SharedContext::Remove<GameplayController>();
}

// The order of the steps matters. The mode handler is fetched before the battle report controller,
// which takes its ignored sides from it; the time controller and the summon manager exist before
// their pointers are handed on; and InitGameplayHandler runs before Subscribe, which can only wire
// up a handler that is already there.
void GameplayController::Initialize(GameplayStateController* stateController) {
    // Undoes an earlier Dispose. While the flag is up, Dispose returns at once and the Machina
    // getters answer null.
    isDisposed = false;
    gameController = SharedContext::Get<GameController>();

    gameplayModifierManager = MakeOwned<GameplayModifierManager>();
    gameplayModifierManager->Init();
    if (stageManager)
        stageManager->Initialize(this);
    // A battle run by itself, with no state machine, has none.
    gameplayStateController = stateController;

    // Without a GameController these fall back to null pointers and a default mode, as does the
    // squad manager below. That is why later uses test the pointers.
    gameModeManager = gameController ? gameController->GetGameModeManager().Get() : nullptr;
    gameplaySettingManager = gameController ? gameController->GetGameplaySettingManager().Get() : nullptr;
    gameModeHandler = gameModeManager ? gameModeManager->GameModeHandler() : nullptr;
    gameMode = gameModeManager ? gameModeManager->CurrentMode() : GameModeEnum();

    timeController = MakeOwned<TimeController>();
    timeController->Init();
    characterSkillCutsceneManager = GetComponent<CharacterSkillCutsceneManager>();
    if (characterSkillCutsceneManager)
        characterSkillCutsceneManager->Init(timeController.Get());
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;

    vfxPool = MakeOwned<VFXPool>();
    vfxPool->Init();
    summonManager = MakeOwned<SummonManager>();
    summonManager->Init();
    battleReportController = MakeOwned<BattleReportController>();
    // With no mode handler to ask, the enemy side is the ignored one. The player side must be
    // tracked, since EnterGameplayResult asks for its statistics.
    battleReportController->Initialize(summonManager.Get(),
                                       gameModeHandler ? gameModeHandler->IgnoreBattleReportFactions()
                                                       : std::vector<GameplayFactionEnum>{GameplayFactionEnum::Enemy});
    missionReportController = MakeOwned<MissionReportController>();
    missionReportController->Init();

    // The battle starts with no Machina handler on either side. They are made when the character
    // lists arrive, because they need the characters.
    machinaSkillHandlers.clear();
    machinaPointHandlers.clear();
    machinaAutoHandlers.clear();

    InitGameplayHandler();
    if (cameraGameplayController)
        cameraGameplayController->Initialize(gameMode);
    Subscribe();

    // With isGameStarted down, an enemy list that arrives now is set up but not deployed;
    // StartGameplay does that later.
    isStageCompleted = false;
    isForfeited = false;
    isGameStarted = false;
    isWaitForSkillCutscene = false;
    isForceEndGameplay = false;
    gameEndType = GameEndTypeEnum::None;
    // The result of a battle that ends before its first frame must not read as a time-out.
    stageTime = stageManager && stageManager->GetStageData() ? stageManager->GetStageData()->TimeLimit : 0;
    stageTimeNotifyElapse = 0;
}

// Seven modes share the basic handler and Arena has its own. For any other mode the error is
// logged and the method returns before Init and SetupPlayerSquad, so a new mode has to be added
// here before it can be played.
void GameplayController::InitGameplayHandler() {
    if (gameMode == GameModeEnum::Mission || gameMode == GameModeEnum::Story || gameMode == GameModeEnum::Blitz ||
        gameMode == GameModeEnum::AnimaHarvest || gameMode == GameModeEnum::TacticalDrill ||
        gameMode == GameModeEnum::Gauntlet || gameMode == GameModeEnum::Tower) {
        gameplayHandler = MakeOwned<BasicGameplayHandler>();
    } else if (gameMode == GameModeEnum::Arena) {
        gameplayHandler = MakeOwned<ArenaGameplayHandler>();
    } else {
        Log().Error("InitGameplayHandler, unsupported game mode:{}", ModeId(gameMode));
        return;
    }
    gameplayHandler->Init(gameController.Get(), this);
    gameplayHandler->SetupPlayerSquad(gameMode);
}

// Joins the battle's sources to this controller. Stage, summon, speed and settings events go into
// one set of subscriptions, and those of the gameplay handler into another.
void GameplayController::Subscribe() {
    // Clearing first keeps a second Initialize from hearing the same event twice.
    subscriptions.Clear();
    handlerSubscriptions.Clear();
    if (stageManager) {
        subscriptions.Add(stageManager->EventSetPlayerCharactersCompleted, this,
                          &GameplayController::OnSetPlayerCharactersCompleted);
        subscriptions.Add(stageManager->EventSetEnemyCharactersCompleted, this,
                          &GameplayController::OnSetEnemyCharactersCompleted);
    }
    if (summonManager)
        subscriptions.Add(summonManager->EventSummonNewObject, this, &GameplayController::OnSummonNewObject);
    if (stageManager) {
        subscriptions.Add(stageManager->EventStageCompleted, this, &GameplayController::OnStageCompleted);
        subscriptions.Add(stageManager->EventSubStageDataIndexIncreased, this,
                          &GameplayController::OnSubStageDataIndexIncreased);
    }
    if (timeController)
        subscriptions.Add(timeController->EventGameSpeedUpdated, this, &GameplayController::OnGameSpeedUpdated);
    if (gameplaySettingManager) {
        subscriptions.Add(gameplaySettingManager->EventAutoCombatStatusUpdated, this, [](bool isEnabled) {
            DebugLogHelper::Log(fmt::format("Auto Combat Status : {}", isEnabled ? "True" : "False"));
        });
    }
    if (!gameplayHandler)
        return;
    BaseGameplayHandler& handler = *gameplayHandler;
    handlerSubscriptions.Add(handler.EventAllPlayerCharacterDied, this, &GameplayController::OnAllPlayerCharacterDied);
    // A relay passes the handler's event on as the controller's own, so listeners can subscribe
    // here and need not know which handler the mode chose. The fall of the whole player side,
    // above, is handled instead of relayed, because it ends the battle.
    handlerSubscriptions.Relay(handler.EventCharacterBarrierBroken, this, EventCharacterBarrierBroken);
    handlerSubscriptions.Relay(handler.EventCharacterDamageTaken, this, EventCharacterDamageTaken);
    handlerSubscriptions.Relay(handler.EventCharacterFinalStatEffectAdded, this, EventCharacterFinalStatEffectAdded);
    handlerSubscriptions.Relay(handler.EventCharacterHealingReceived, this, EventCharacterHealingReceived);
    handlerSubscriptions.Relay(handler.EventCharacterShieldReceived, this, EventCharacterShieldReceived);
    handlerSubscriptions.Relay(handler.EventCharacterShieldDepleted, this, EventCharacterShieldDepleted);
    handlerSubscriptions.Relay(handler.EventCharacterShieldBroken, this, EventCharacterShieldBroken);
    handlerSubscriptions.Relay(handler.EventCharacterStatusEffectAdded, this, EventCharacterStatusEffectAdded);
    handlerSubscriptions.Relay(handler.EventCharacterStatusEffectRemoved, this, EventCharacterStatusEffectRemoved);
    handlerSubscriptions.Relay(handler.EventCurrentEnemyWaveEnded, this, EventCurrentEnemyWaveEnded);
    handlerSubscriptions.Relay(handler.EventEnemyCharacterDied, this, EventEnemyCharacterDied);
    handlerSubscriptions.Relay(handler.EventEnterBossCombat, this, EventEnterBossCombat);
    handlerSubscriptions.Relay(handler.EventPlayerCharacterDied, this, EventPlayerCharacterDied);
    handlerSubscriptions.Relay(handler.EventEnterCombat, this, EventEnterCombat);
}

void GameplayController::Unsubscribe() {
    handlerSubscriptions.Clear();
    subscriptions.Clear();
}

// Animation and effects change speed together, or they would drift apart. It is called for
// characters as they join and again when the combat speed changes.
void GameplayController::SetCharacterSpeed(BaseCharacterController& character, float speed) {
    character.SetAnimatorSpeed(speed);
    character.SetVFXSpeed(speed);
}

// Takes over a new player list: first the mission report, then the gameplay handler, then the
// skill and Machina handlers, which are built anew around the characters. The events go out last,
// when a listener can already fetch the finished handlers.
void GameplayController::OnSetPlayerCharactersCompleted(const CharacterList& characters) {
    if (!gameplayHandler)
        return;
    // As for the enemies: the last cadet's fall counts before it can end the battle.
    missionReportController->SetPlayerCharacters(characters);
    gameplayHandler->SetPlayerCharacters(characters);
    if (skillInputController && skillInputController->FlashSkillInputHandler())
        skillInputController->FlashSkillInputHandler()->CreatePlayerCharacterLookup(characters);
    // A speed change reaches only the characters listed at that moment, so newcomers must be given
    // the current speed here.
    const float speed = timeController->GetCurrentCombatSpeed(false);
    ForEach(characters, [speed](BaseCharacterController& character) { SetCharacterSpeed(character, speed); });
    // From here on the handler's list is used, not the one passed in, so that the skills, Machina
    // and statistics work on the same characters as the handler.
    const CharacterList& players = gameplayHandler->PlayerCharacters();

    // The old flash and cross skill handlers are disposed of before they are replaced. Both new
    // ones must exist before RestartMachina, which passes them to the point handler.
    if (flashSkillHandler)
        flashSkillHandler->Dispose();
    flashSkillHandler = MakeOwned<FlashSkillHandler>();
    flashSkillHandler->Init(players, this);
    if (crossSkillHandler)
        crossSkillHandler->Dispose();
    crossSkillHandler = MakeOwned<CrossSkillHandler>();
    crossSkillHandler->Init(players, this);

    constexpr GameplayFactionEnum side = GameplayFactionEnum::Player;
    MachinaPointHandler* point = RestartMachina(side);
    const Shared<SquadInfo> squad = gameplayHandler->PlayerSquad();
    // Without a squad the handlers get default settings that count as unchanged.
    InstallMachinaSkill(side, players, point, squad ? squad->AutoMachinaSettings : AutoMachinaSettings(),
                        squad && squad->IsMachinaSettingDirty);

    battleReportController->SetCharacters(side, players);

    EventMachinaPointHandlerInitialized();
    EventMachinaSkillHandlerInitialized();
    EventMachinaAutoHandlerInitialized();
    // A listener to the three events above may have disposed of the battle, which clears
    // gameplayHandler and leaves the players reference with nothing behind it. So the handler is
    // tested again, and its list is read afresh and sent as a copy.
    if (gameplayHandler)
        EventSetPlayerCharactersCompleted(CharacterList(gameplayHandler->PlayerCharacters()));
}

void GameplayController::OnSetEnemyCharactersCompleted(const CharacterList& characters) {
    if (!gameplayHandler)
        return;
    // The copy keeps this wave's own characters for the deployment at the end, whatever the calls
    // in between do to the list that was passed in.
    const CharacterList given = characters;
    // The report hears a fall before the handler, whose count of the living may end the battle, and with it the
    // report's tracking, on the spot: the last enemy's fall counts as every other did.
    missionReportController->SetEnemyCharacters(given);
    gameplayHandler->SetEnemyCharacters(given);
    const float speed = timeController->GetCurrentCombatSpeed(false);
    // Also a copy, since the same list serves the speed, the cut-scene handler, the statistics and
    // the event, and has to stay the same throughout.
    const CharacterList enemies = gameplayHandler->EnemyCharacters();
    ForEach(enemies, [speed](BaseCharacterController& character) { SetCharacterSpeed(character, speed); });

    if (enemyCutsceneSkillHandler)
        enemyCutsceneSkillHandler->Dispose();
    enemyCutsceneSkillHandler = MakeOwned<EnemyCutsceneSkillHandler>();
    enemyCutsceneSkillHandler->Init(enemies, this);

    SetupEnemyMachina();

    battleReportController->SetCharacters(GameplayFactionEnum::Enemy, enemies);
    EventSetEnemyCharactersCompleted(enemies);
    // A wave that arrives in mid-battle has to be deployed here, as StartGameplay has already run.
    // For the first wave, set before the start, the flag is still down and StartGameplay deploys
    // it.
    if (isGameStarted)
        DeployCharacters(given);
}

// Runs for each new enemy list, because the Machina settings belong to the enemies the stage is
// now showing. The point handler is replaced before the settings are looked up, so the side has a
// new one even when they are missing.
void GameplayController::SetupEnemyMachina() {
    constexpr GameplayFactionEnum side = GameplayFactionEnum::Enemy;
    MachinaPointHandler* point = RestartMachina(side);
    const Shared<BaseSquadInfo> settings = stageManager ? stageManager->TryGetEnemyMachinaSettings() : nullptr;
    if (!settings) {
        Log().Error("SetupEnemyMachina: Can't get current enemy machina setting");
        // The old handler is gone: neither the map nor the auto handler may keep it.
        machinaSkillHandlers.erase(side);
        // The auto handler object is kept and only restarted, so a later wave that does have
        // settings can initialise it again.
        if (Owned<MachinaAutoHandler>* autoHandler = machinaAutoHandlers.TryGet(side); autoHandler && *autoHandler)
            (*autoHandler)->Restart();
        return;
    }
    InstallMachinaSkill(side, gameplayHandler->EnemyCharacters(), point, settings->AutoMachinaSettings,
                        settings->IsMachinaSettingDirty);
}

// Replaces the side's point handler and disposes of its skill handler, but leaves the disposed one
// in its map. The caller must then either install a new one with InstallMachinaSkill or erase the
// entry, as SetupEnemyMachina does. The returned pointer does not own the handler: it holds until
// the side is restarted again or the battle is disposed of.
MachinaPointHandler* GameplayController::RestartMachina(GameplayFactionEnum side) {
    if (Owned<MachinaPointHandler>* old = machinaPointHandlers.TryGet(side); old && *old)
        (*old)->Dispose();
    auto pointHandler = MakeOwned<MachinaPointHandler>();
    // Both sides' point handlers are given the same flash and cross skill handlers, those made for
    // the player list; the side tells them apart.
    pointHandler->Init(flashSkillHandler.Get(), crossSkillHandler.Get(), side);
    // Read before the move, after which the local variable no longer owns the handler.
    MachinaPointHandler* point = pointHandler.Get();
    machinaPointHandlers[side] = std::move(pointHandler);
    if (Owned<MachinaSkillHandler>* old = machinaSkillHandlers.TryGet(side); old && *old)
        (*old)->Dispose();
    return point;
}

// Expects RestartMachina to have run for the same side just before: the point handler comes from
// there, and so does the disposal of the skill handler that is overwritten here.
void GameplayController::InstallMachinaSkill(GameplayFactionEnum side, const CharacterList& characters,
                                             MachinaPointHandler* point,
                                             const std::vector<std::pair<std::string, bool>>& settings,
                                             bool isSettingDirty) {
    auto skillHandler = MakeOwned<MachinaSkillHandler>();
    skillHandler->Init(characters, this, point, settings);
    MachinaSkillHandler* skill = skillHandler.Get();
    machinaSkillHandlers[side] = std::move(skillHandler);
    // The first call for a side inserts an empty entry, which is filled below. Later calls keep
    // the auto handler and initialise it again, which they must do, since it is given plain
    // pointers to the skill and point handlers that have just been replaced.
    Owned<MachinaAutoHandler>& autoHandler = machinaAutoHandlers[side];
    if (!autoHandler)
        autoHandler = MakeOwned<MachinaAutoHandler>();
    autoHandler->Init(this, gameplaySettingManager.Get(), skill, point, isSettingDirty, side);
}

// Only summons that are characters join the battle here; others are left alone. A summon then
// appears in the handler and on the stage, and runs at the current combat speed like those already
// there.
void GameplayController::OnSummonNewObject(ISummonAble* summon) {
    auto* character = dynamic_cast<BaseCharacterController*>(summon);
    if (!character)
        return;
    if (gameplayHandler)
        gameplayHandler->AddSummon(summon);
    if (stageManager)
        stageManager->AddSummonToStage(summon);
    SetCharacterSpeed(*character, timeController->GetCurrentCombatSpeed(false));
}

void GameplayController::OnStageCompleted(BaseCharacterController* lastEnemy) {
    EndGameplay(GameEndTypeEnum::AllEnemyCharacterDead, lastEnemy);
}

// Sends the cadets to their formation for the next part of the stage. Once the battle has ended
// they are no longer moved.
void GameplayController::OnSubStageDataIndexIncreased(int) {
    if (!isStageCompleted && gameplayHandler)
        gameplayHandler->SetAllPlayersTargetFormation();
}

// Hands the new speed to whatever keeps a speed of its own: the cut-scene transition, the summons,
// the boss camera and the characters. The first three are reached even when there is no gameplay
// handler.
void GameplayController::OnGameSpeedUpdated(float newSpeed) {
    if (gameplayStateController && gameplayStateController->GetCutsceneTransitionVisualizer())
        gameplayStateController->GetCutsceneTransitionVisualizer()->SetVfxSpeed(newSpeed);
    if (summonManager)
        summonManager->OnGameSpeedUpdated(newSpeed);
    if (gameplayStateController && gameplayStateController->GetBossCombatHandler())
        gameplayStateController->GetBossCombatHandler()->SetBossCameraAnimatorSpeed(newSpeed);
    if (!gameplayHandler)
        return;
    const auto apply = [newSpeed](BaseCharacterController& character) { SetCharacterSpeed(character, newSpeed); };
    ForEach(gameplayHandler->PlayerCharacters(), apply);
    ForEach(gameplayHandler->EnemyCharacters(), apply);
}

void GameplayController::OnAllPlayerCharacterDied(BaseCharacterController* lastCharacter) {
    EndGameplay(GameEndTypeEnum::AllPlayerCharacterDead, lastCharacter);
}

// The handler does the loading and takes over both callbacks. Without a handler neither of them is
// called.
void GameplayController::LoadStageComponents(Callback<> loadStageComponentsFinished,
                                             Callback<float, bool> loadStageProgressUpdated) {
    Log().On(LogChannel::StagingAndDevelopment).Info("LoadStageComponents");
    if (gameplayHandler)
        gameplayHandler->LoadStageComponents(std::move(loadStageComponentsFinished),
                                             std::move(loadStageProgressUpdated));
}

void GameplayController::CancelLoadStage() {
    if (gameplayHandler)
        gameplayHandler->CancelLoadStage();
}

void GameplayController::InitRemainingEnemy() {
    if (gameplayHandler)
        gameplayHandler->InitRemainingEnemy();
}

// The modifiers act on the whole list before anyone is deployed, so their changes are in place
// when a character enters. Those already deployed are not deployed twice, but the modifiers do run
// on them again; pass only the characters that are new.
void GameplayController::DeployCharacters(const CharacterList& characters) {
    gameplayModifierManager->DoAllGameplayModifierActions(characters);
    ForEach(characters, [](BaseCharacterController& character) {
        if (!character.IsDeployed())
            character.Deploy();
    });
}

void GameplayController::StartGameplay() {
    // Raised before the deployment, so that an enemy list set while it is going on is deployed at
    // once by OnSetEnemyCharactersCompleted.
    isGameStarted = true;
    // A seeded battle must end the same way whatever the process ran before it: the physics' fixed steps fall on the
    // same frames of every battle.
    MainLoop::RestartFixedSteps();
    // Read again, because Initialize may have run before the stage had its data.
    if (stageManager && stageManager->GetStageData())
        stageTime = stageManager->GetStageData()->TimeLimit;
    if (gameplayHandler) {
        DeployCharacters(gameplayHandler->PlayerCharacters());
        DeployCharacters(gameplayHandler->EnemyCharacters());
    }
    // Loaded at each start, so the list of played cut-scenes begins from what is stored and is
    // checked against today's date.
    LoadOnceADayCutscenePlayerPref();
}

// One frame of battle: camera and transition first, then the handler, the cadets, the enemies, the
// summons, the stage and last the clock. Characters and effects go on being updated after the
// battle has ended; only the clock stops.
void GameplayController::UpdateLogic(float gameDeltaTime) {
    if (cameraGameplayController)
        cameraGameplayController->UpdateLogic(gameDeltaTime);
    if (gameplayStateController && gameplayStateController->GetCutsceneTransitionVisualizer())
        gameplayStateController->GetCutsceneTransitionVisualizer()->UpdateLogic(gameDeltaTime);
    if (!gameplayHandler)
        return;
    gameplayHandler->UpdateLogic(gameDeltaTime);
    ForEach(gameplayHandler->PlayerCharacters(),
            [gameDeltaTime](BaseCharacterController& character) { character.UpdateLogic(gameDeltaTime); });
    // Updating the cadets may end the battle and lead to Dispose, which clears the handler, so it
    // is tested again before the enemies' list is read.
    if (!gameplayHandler)
        return;
    ForEach(gameplayHandler->EnemyCharacters(),
            [gameDeltaTime](BaseCharacterController& character) { character.UpdateLogic(gameDeltaTime); });
    if (summonManager)
        summonManager->UpdateLogic(gameDeltaTime);
    if (stageManager)
        stageManager->UpdateLogic(gameDeltaTime);
    // An end reached earlier in this frame stands: if the last enemy falls just as the time runs
    // out, no time-out follows. It also freezes stageTime, which EnterGameplayResult reads later.
    if (isStageCompleted)
        return;
    const float timeLimit = stageManager && stageManager->GetStageData() ? stageManager->GetStageData()->TimeLimit : 0;
    // Time left, held between zero and the limit. With a limit of 90, a game time of 30.5 leaves
    // 59.5, and one of 95 gives -5, which becomes 0. The inner maximum keeps the upper bound from
    // falling below the lower, which std::clamp does not allow. Without stage data the limit is 0,
    // and so is the time left.
    stageTime = std::clamp(timeLimit - GetGameTime(), 0.0f, std::max(timeLimit, 0.0f));
    stageTimeNotifyElapse += gameDeltaTime;
    if (stageTimeNotifyElapse >= TIMER_NOTIFY_ELAPSE) {
        // Subtracting keeps the remainder, so the notices do not drift: with an interval of 1, an
        // elapsed 1.2 leaves 0.2 towards the next. At most one notice goes out per frame.
        stageTimeNotifyElapse -= TIMER_NOTIFY_ELAPSE;
        EventTimerElapseUpdated(stageTime);
    }
    if (stageTime <= 0)
        EndGameplay(GameEndTypeEnum::Timeout, nullptr);
}

void GameplayController::ForfeitStage() {
    // Set before the end, because a listener to EventGameplayEnded may already ask for the result,
    // which carries this flag.
    isForfeited = true;
    EndGameplay(GameEndTypeEnum::Forfeit, nullptr);
}

void GameplayController::WinByAdditionalCondition() {
    EndGameplay(GameEndTypeEnum::AdditionalCondition, nullptr);
}

void GameplayController::EndGameplay(GameEndTypeEnum endType, BaseCharacterController* triggerCharacter) {
    // Frames go on after the end; a later end must not change how this one ended.
    if (isStageCompleted)
        return;
    FinishGameplay(endType, triggerCharacter, false);
}

// Skips the guard in EndGameplay. Called on a battle that has already ended, it overwrites the end
// type and the trigger character, and EventGameplayEnded goes out once more.
void GameplayController::ForceEndGameplay(GameEndTypeEnum endType, BaseCharacterController* triggerCharacter) {
    FinishGameplay(endType, triggerCharacter, true);
}

// Closes the battle. The flag, the end type and the trigger character are set first, so that
// anything the undeployment sets off finds the battle over and EndGameplay turns it away. The
// event comes last, when the clear time is recorded and the auto handlers are at rest.
void GameplayController::FinishGameplay(GameEndTypeEnum endType, BaseCharacterController* triggerCharacter,
                                        bool isForced) {
    isStageCompleted = true;
    if (isForced)
        isForceEndGameplay = true;
    gameEndType = endType;
    gameEndedTriggerCharacter = triggerCharacter;
    if (gameplayHandler) {
        ForEach(gameplayHandler->PlayerCharacters(), [](BaseCharacterController& character) { character.Undeploy(); });
        ForEach(gameplayHandler->EnemyCharacters(), [](BaseCharacterController& character) { character.Undeploy(); });
    }
    if (summonManager)
        summonManager->UndeployAllSummons();
    UpdateMissionReport();
    // A forced end leaves the stored record as it was. The cut-scenes played in this battle then
    // do not count as seen today, because the next StartGameplay loads the stored list over the
    // cached one.
    if (!isForced)
        SaveOnceADayCutscenePlayerPref();
    // The auto handlers are switched off but not disposed of: RestartGameplay starts them again,
    // and UpdateMachinaAutoSettings still reads the player's settings from one.
    for (const auto& [faction, autoHandler] : machinaAutoHandlers) {
        if (autoHandler)
            autoHandler->DisableMachinaAutoBehaviour();
    }
    EventGameplayEnded();
}

void GameplayController::UpdateMissionReport() {
    if (missionReportController)
        missionReportController->SetClearTime(GetGameTime());
}

// Collects the outcome and gives it to the mode handler. It has to run before RestartGameplay or
// Dispose, which reset the reports, the flags and the time it reads.
void GameplayController::EnterGameplayResult() {
    if (!gameplayHandler)
        return;
    StageResultData result;
    result.StageID = stageManager && stageManager->GetStageData() ? stageManager->GetStageData()->ID : std::string();
    result.PlayableCharacterAliveAmount = gameplayHandler->AlivePlayerCharacterAmount();
    // Judged by the frozen clock and not by gameEndType. A battle won with 10 left on the clock is
    // no time-out, however long the result takes to be asked for.
    result.IsTimeOut = stageTime <= 0;
    result.IsForfeit = isForfeited;
    result.PlayerFactionTotalHPModel = gameplayHandler->GetFactionTotalHP(GameplayFactionEnum::Player);
    result.EnemyFactionTotalHPModel = gameplayHandler->GetFactionTotalHP(GameplayFactionEnum::Enemy);
    const Shared<GameplayReportModel> gameplayReport = missionReportController->GetGameplayReportModel();
    std::vector<Shared<BattleReportData>> battleReport;
    if (const std::optional<FactionBattleReport> report =
            battleReportController->TryGetFactionBattleReportData(GameplayFactionEnum::Player)) {
        battleReport = report->Values();
    } else {
        // The result state waits for the mode's answer, so the result goes on without statistics.
        Log().Error("EnterGameplayResult: no battle report of the player side; the result goes on without one");
    }
    if (gameModeHandler)
        gameModeHandler->EndSelectedStage(result, gameplayHandler->PlayerSquad(), gameplayReport, battleReport);
}

// Stores the auto Machina choices the player changed during the battle. Nothing is written in
// Story mode, when no setting was changed, or when the battle has no squad.
void GameplayController::UpdateMachinaAutoSettings() {
    if (gameMode == GameModeEnum::Story)
        return;
    const Ref<MachinaAutoHandler> autoHandler = GetMachinaAutoHandler(GameplayFactionEnum::Player);
    if (!autoHandler || !autoHandler->IsMachinaSettingDirty())
        return;
    const Shared<SquadInfo> squad = PlayerSquad();
    if (!squad || !squadManager)
        return;
    // The battle's squad gives only the type and index here. The changes go into the squad that
    // the squad manager holds, and the manager is then told to update the preset.
    const Shared<SquadInfo> stored = squadManager->TryGetSquadInfo(squad->SquadType, squad->SquadIndex);
    if (!stored) {
        Log().Error("{}: Unable to get squad info {} {}", "UpdateMachinaAutoSettings", squad->SquadType,
                    squad->SquadIndex);
        return;
    }
    stored->UpdateAutoMachinaSettings(autoHandler->CreateSquadAutoMachinaSettings(),
                                      autoHandler->IsMachinaSettingDirty());
    squadManager->UpdateSquadPreset(gameMode->SquadType, squad->SquadIndex);
}

void GameplayController::SendRestartStageRequest() {
    if (!gameModeHandler)
        return;
    // Subscribed before the request, so that an answer given while StartSelectedStage is still
    // running is not missed.
    gameModeHandler->EventStartStageCallback.Add(this, &GameplayController::OnStartStageCallback);
    gameModeHandler->StartSelectedStage(PlayerSquad());
}

void GameplayController::OnStartStageCallback(bool isSuccess) {
    // Each request listens for a single answer. The subscription is removed before the answer is
    // passed on, so a listener that asks for another restart at once does not have its new
    // subscription taken away.
    if (gameModeHandler)
        gameModeHandler->EventStartStageCallback.Remove(this, &GameplayController::OnStartStageCallback);
    EventRestartStageCallback(isSuccess);
}

// Brings the battle back to the state before StartGameplay without building its managers again.
// The clock and the reports are cleared, the handlers and managers restart, and the event follows
// once everything here is reset. StartGameplay must be called again to deploy the characters.
void GameplayController::RestartGameplay() {
    isStageCompleted = false;
    ++restartCount;
    timeController->ResetGameTime();
    // Loading left over from the last attempt is stopped before the handler restarts, so that it
    // cannot run on into the new one.
    if (gameplayHandler)
        gameplayHandler->StopLoadStageComponentsRoutine();
    battleReportController->Restart();
    missionReportController->Restart();
    if (gameplayHandler)
        gameplayHandler->RestartGameplay();
    for (const auto& [faction, autoHandler] : machinaAutoHandlers) {
        if (autoHandler)
            autoHandler->Restart();
    }
    currentMachinaSkillHandler = nullptr;
    currentMachinaPointHandler = nullptr;
    gameplayModifierManager->Restart();
    if (stageManager)
        stageManager->Restart();
    if (summonManager)
        summonManager->Restart();
    gameEndType = GameEndTypeEnum::None;
    gameEndedTriggerCharacter = nullptr;
    stageTime = stageManager && stageManager->GetStageData() ? stageManager->GetStageData()->TimeLimit : 0;
    stageTimeNotifyElapse = 0;
    isForfeited = false;
    // Keeps enemy lists that arrive during the restart from being deployed ahead of the next
    // StartGameplay.
    isGameStarted = false;
    isWaitForSkillCutscene = false;
    if (gameplayStateController && gameplayStateController->GetBossCombatHandler())
        gameplayStateController->GetBossCombatHandler()->Restart();
    if (cameraGameplayController)
        cameraGameplayController->Restart();
    EventGameplayRestart();
}

void GameplayController::Dispose() {
    if (isDisposed)
        return;
    // Raised first, so a call that comes back here during the tear-down returns at once, and the
    // Machina getters answer null without logging errors about handlers that are being removed.
    isDisposed = true;
    // Comes before the rest, so that events raised while the parts are disposed of no longer reach
    // this controller.
    Unsubscribe();
    if (cameraGameplayController)
        cameraGameplayController->Dispose();
    if (flashSkillHandler)
        flashSkillHandler->Dispose();
    if (crossSkillHandler)
        crossSkillHandler->Dispose();
    if (enemyCutsceneSkillHandler)
        enemyCutsceneSkillHandler->Dispose();
    for (const auto& [faction, handler] : machinaSkillHandlers) {
        if (handler)
            handler->Dispose();
    }
    machinaSkillHandlers.clear();
    for (const auto& [faction, handler] : machinaPointHandlers) {
        if (handler)
            handler->Dispose();
    }
    machinaPointHandlers.clear();
    for (const auto& [faction, handler] : machinaAutoHandlers) {
        if (handler)
            handler->Dispose();
    }
    machinaAutoHandlers.clear();
    if (battleReportController)
        battleReportController->Dispose();
    if (missionReportController)
        missionReportController->Dispose();
    if (vfxPool)
        vfxPool->Dispose();
    if (gameplayHandler)
        gameplayHandler->Dispose();
    // From here on the character lists read as empty and the methods that need the handler do
    // nothing.
    gameplayHandler = nullptr;
    if (characterSkillCutsceneManager)
        characterSkillCutsceneManager->Dispose();
    if (summonManager)
        summonManager->Dispose();
    if (stageManager)
        stageManager->Dispose();
    if (gameplayModifierManager)
        gameplayModifierManager->Dispose();
    if (timeController)
        timeController->Dispose();
    // GetGameTime answers 0 once the clock is gone.
    timeController = nullptr;
    currentMachinaSkillHandler = nullptr;
    currentMachinaPointHandler = nullptr;
    squadManager = nullptr;
    gameModeManager = nullptr;
    // The remaining state goes back to its starting values, so the same controller can be
    // initialised for another battle.
    isStageCompleted = false;
    isGameStarted = false;
    isWaitForSkillCutscene = false;
    isForceEndGameplay = false;
    gameEndedTriggerCharacter = nullptr;
    gameEndType = GameEndTypeEnum::None;
    restartCount = 0;
}

const CharacterList& GameplayController::PlayerCharacters() const {
    // A lasting empty list, so the returned reference is valid even without a handler. Otherwise
    // the reference is to the handler's live list: copy it before doing anything that could change
    // the list or dispose of the battle.
    static const CharacterList NONE;
    return gameplayHandler ? gameplayHandler->PlayerCharacters() : NONE;
}

const CharacterList& GameplayController::EnemyCharacters() const {
    static const CharacterList NONE;
    return gameplayHandler ? gameplayHandler->EnemyCharacters() : NONE;
}

const CharacterList& GameplayController::CharactersInCombat() const {
    static const CharacterList NONE;
    return gameplayHandler ? gameplayHandler->CharactersInCombat() : NONE;
}

Shared<SquadInfo> GameplayController::PlayerSquad() const {
    return gameplayHandler ? gameplayHandler->PlayerSquad() : nullptr;
}

int GameplayController::TotalRemainingEnemy() const {
    return gameplayHandler ? gameplayHandler->TotalRemainingEnemy() : 0;
}

std::vector<Shared<ObjectiveInfo>> GameplayController::Objectives() const {
    // When there is a stage manager its mode handler is the one asked, even if it has none; the
    // controller's own serves only when there is no stage manager. Any gap on the way to the
    // objectives gives an empty list.
    const Ref<BaseGameModeHandler> handler = stageManager ? stageManager->GameModeHandler() : gameModeHandler;
    if (!handler || !handler->SelectedStageInfo() || !handler->SelectedStageInfo()->ObjectiveData)
        return {};
    return handler->SelectedStageInfo()->ObjectiveData->Objectives;
}

float GameplayController::GetGameTime() const {
    return timeController ? timeController->GameTime() : 0;
}

// An unknown id, or a battle without a handler, gives an empty string.
std::string GameplayController::GetCharacterId(Guid characterUId) const {
    if (!gameplayHandler)
        return {};
    return gameplayHandler->TryGetCharacterId(characterUId).value_or(std::string());
}

Ref<BaseCharacterController> GameplayController::TryGetPlayerCharacter(const std::string& characterID) const {
    if (!gameplayHandler)
        return nullptr;
    return gameplayHandler->TryGetPlayerCharacter(characterID).Get();
}

Ref<BaseCharacterController> GameplayController::TryGetPartnerCharacter(Guid characterUId) const {
    if (!gameplayHandler)
        return nullptr;
    // The player side is asked first. Null from it can mean that the character is an enemy, so the
    // enemy side then has the last word.
    if (Ref<BaseCharacterController> partner = gameplayHandler->TryGetPlayerPartnerCharacter(characterUId))
        return partner;
    return gameplayHandler->TryGetEnemyPartnerCharacter(characterUId);
}

// Answers false until StartGameplay has loaded the record.
bool GameplayController::HasCharacterCutscenePlayed(const std::string& characterId) const {
    return cachePlayedCutscene &&
           std::ranges::find(cachePlayedCutscene->IdList, characterId) != cachePlayedCutscene->IdList.end();
}

// Shared look-up behind the three Machina getters. After Dispose it answers null quietly, as the
// maps are empty by then. Before that, a side with no entry, or with an empty one, is logged: the
// text in missing is followed by the side's name and a full stop. Callers must expect null.
template <class T>
Ref<T> GameplayController::TryGetFactionHandler(const Map<GameplayFactionEnum, Owned<T>>& handlers,
                                                GameplayFactionEnum faction, std::string_view missing) const {
    if (isDisposed)
        return nullptr;
    const Owned<T>* handler = handlers.TryGet(faction);
    if (!handler || !*handler) {
        Log().Error("{} {}.", missing, EnumName(faction));
        return nullptr;
    }
    return handler->Get();
}

Ref<MachinaSkillHandler> GameplayController::GetMachinaSkillHandler(GameplayFactionEnum faction) const {
    return TryGetFactionHandler(machinaSkillHandlers, faction,
                                "GetMachinaSkillHandler: unable to find machina skill handler for faction");
}

Ref<MachinaPointHandler> GameplayController::GetMachinaPointHandler(GameplayFactionEnum faction) const {
    return TryGetFactionHandler(machinaPointHandlers, faction,
                                "GetMachinaPointHandler: unable to find machina point handler for faction");
}

Ref<MachinaAutoHandler> GameplayController::GetMachinaAutoHandler(GameplayFactionEnum faction) const {
    return TryGetFactionHandler(machinaAutoHandlers, faction,
                                "GetMachinaAutoHandler: unable to find machina auto handler for faction");
}

// Finds the skill user among the characters in combat and makes its side's skill and point
// handlers the current ones. If nobody has that id, the error is logged and the earlier handlers
// stay current.
void GameplayController::SetCurrentMachinaSkillComponents(Guid skillUserUId) {
    for (const Ref<BaseCharacterController>& character : CharactersInCombat()) {
        if (!character || character->GetUId() != skillUserUId)
            continue;
        const GameplayFactionEnum faction = character->GetGameplayFaction();
        currentMachinaSkillHandler = GetMachinaSkillHandler(faction);
        currentMachinaPointHandler = GetMachinaPointHandler(faction);
        return;
    }
    Log().Error("{}: Unable to character in combat with UId: {}.", "SetCurrentMachinaSkillComponents",
                skillUserUId.ToString());
}

void GameplayController::ResetCurrentMachinaSkillComponents() {
    currentMachinaSkillHandler = nullptr;
    currentMachinaPointHandler = nullptr;
}

// Keeps an id once however often its cut-scene plays. This changes only the cached record; it is
// stored when the battle ends without being forced.
void GameplayController::AddPlayedCutsceneToCache(const std::string& characterId) {
    if (cachePlayedCutscene && !HasCharacterCutscenePlayed(characterId))
        cachePlayedCutscene->IdList.push_back(characterId);
}

void GameplayController::UpdateExtraSkillActionResults(
    const std::string& sourceActionId, const std::vector<Shared<SkillActionResultModel>>& extraActionResults) {
    // Outside a skill cut-scene the extra results are shown as they happen.
    if (isWaitForSkillCutscene && characterSkillCutsceneManager)
        characterSkillCutsceneManager->UpdateCurrentExtraActionResults(sourceActionId, extraActionResults);
}

void GameplayController::ChangeAllCharacterMaterialToNormal() {
    if (gameplayHandler)
        gameplayHandler->ChangeAllCharacterMaterialToNormal();
}

void GameplayController::ChangeAllCharacterMaterialToBlack() {
    if (!gameplayHandler)
        return;
    const auto black = [](BaseCharacterController& character) {
        if (const Ref<CharacterModelController>& model = character.ModelController()) {
            // This call is static, so it does not belong to the one model: it is made again for
            // each character that has a model, always with the same value.
            CharacterModelController::SetAimingShaderValue(true);
            model->SetMaterialToBlack();
        }
    };
    ForEach(gameplayHandler->PlayerCharacters(), black);
    ForEach(gameplayHandler->EnemyCharacters(), black);
}

void GameplayController::EnableCharactersMovementLogic(const CharacterList& characters) {
    ForEach(characters, [](BaseCharacterController& character) { character.EnableMovementLogic(); });
}

void GameplayController::DisableCharactersMovementLogic(const CharacterList& characters) {
    ForEach(characters, [](BaseCharacterController& character) { character.DisableMovementLogic(); });
}

void GameplayController::UnloadGenericCombatSFX() {
    if (gameplayHandler && gameplayHandler->GetGenericGameplaySFXPlayer())
        gameplayHandler->GetGenericGameplaySFXPlayer()->Unload();
}

// Holds back the death events of the living until ResumeCharactersDeadEvent. The two differ on
// purpose in whom they touch: a character that falls while blocked is dead by the time of the
// release, so skipping the dead there would keep its event back for good.
void GameplayController::BlockCharactersDeadEvent() {
    if (!gameplayHandler)
        return;
    const auto block = [](BaseCharacterController& character) {
        if (!character.IsDead() && character.StatsController())
            character.StatsController()->BlockDeadEvent();
    };
    ForEach(gameplayHandler->PlayerCharacters(), block);
    ForEach(gameplayHandler->EnemyCharacters(), block);
}

// Orders the enemies from the farthest to the nearest, measured from the character that last used
// a flash skill. Distances of 2, 7 and 4 come out as 7, 4, 2. Without such a character the order
// stays as given.
CharacterList GameplayController::SortEnemyDeadOrder(const CharacterList& enemies) const {
    const Ref<BaseCharacterController> user =
        flashSkillHandler ? flashSkillHandler->RecentlyUsedSkillCharacter() : Ref<BaseCharacterController>();
    CharacterList sorted = enemies;
    if (!user)
        return sorted;
    const Vector3 origin = user->GetTransform()->Position();
    // The sort is stable, so enemies at equal distance keep their order and the result can be
    // repeated. An empty reference counts as distance 0 and so ends up among the last.
    std::ranges::stable_sort(sorted,
                             [origin](const Ref<BaseCharacterController>& a, const Ref<BaseCharacterController>& b) {
                                 const float distanceA = a ? glm::distance(a->GetTransform()->Position(), origin) : 0;
                                 const float distanceB = b ? glm::distance(b->GetTransform()->Position(), origin) : 0;
                                 return distanceA > distanceB;
                             });
    return sorted;
}

void GameplayController::ResumeCharactersDeadEvent() {
    if (!gameplayHandler)
        return;
    const auto resume = [](BaseCharacterController& character) {
        if (character.StatsController())
            character.StatsController()->ResumeDeadEvent();
    };
    // The cadets are released first. Should both sides have lost their last character meanwhile,
    // the cadets' deaths are heard first, and EndGameplay keeps the first end it is told of.
    ForEach(gameplayHandler->PlayerCharacters(), resume);
    // A released death may end the battle and dispose of it, hence the second test of the handler.
    if (gameplayHandler)
        ForEach(SortEnemyDeadOrder(gameplayHandler->EnemyCharacters()), resume);
}

void GameplayController::PauseCharactersVFX() {
    if (!gameplayHandler)
        return;
    const auto pause = [](BaseCharacterController& character) {
        character.PauseHitOnTargetVFX();
        character.PauseProjectileVFX();
    };
    ForEach(gameplayHandler->PlayerCharacters(), pause);
    ForEach(gameplayHandler->EnemyCharacters(), pause);
}

// The effects resume at the speed the caller gives, not at the one they had when paused, as the
// combat speed may have changed since.
void GameplayController::ResumeCharactersVFX(float speed) {
    if (!gameplayHandler)
        return;
    const auto resume = [speed](BaseCharacterController& character) {
        character.ResumeHitOnTargetVFX(speed);
        character.ResumeProjectileVFX(speed);
    };
    ForEach(gameplayHandler->PlayerCharacters(), resume);
    ForEach(gameplayHandler->EnemyCharacters(), resume);
}

// The dead are left out, so whatever their animators are showing goes on.
void GameplayController::StopAllCharacterRunningAnimation() {
    if (!gameplayHandler)
        return;
    const auto stop = [](BaseCharacterController& character) {
        if (!character.IsDead() && character.AnimationController())
            character.AnimationController()->ForceStopMoving();
    };
    ForEach(gameplayHandler->PlayerCharacters(), stop);
    ForEach(gameplayHandler->EnemyCharacters(), stop);
}

// UpdateLogic does not call this. The caller drives the indicators separately, and can keep them
// moving in frames where the battle's logic stands still.
void GameplayController::UpdateIndicators(float gameDeltaTime) {
    if (!gameplayHandler)
        return;
    const auto update = [gameDeltaTime](BaseCharacterController& character) {
        if (character.VFXController())
            character.VFXController()->UpdateIndicators(gameDeltaTime);
    };
    ForEach(gameplayHandler->PlayerCharacters(), update);
    ForEach(gameplayHandler->EnemyCharacters(), update);
}

void GameplayController::StopAllCharactersDamageIndicator() {
    if (!gameplayHandler)
        return;
    const auto stop = [](BaseCharacterController& character) {
        if (character.VFXController())
            character.VFXController()->StopDamageIndicators();
    };
    ForEach(gameplayHandler->PlayerCharacters(), stop);
    ForEach(gameplayHandler->EnemyCharacters(), stop);
}

// Fills the cache with today's record of played cut-scenes, from the preferences or from scratch.
// The date is compared as text, so a change of its format would make a stored record look like
// another day's and empty it.
void GameplayController::LoadOnceADayCutscenePlayerPref() {
    const std::string today = DateTime::Today().ToString("dd-MM-yyyy");
    std::optional<PlayedCutscenePlayerPrefModel> record;
    const Preferences& prefs = Service<Preferences>();
    if (prefs.HasKey(ONCE_A_DAY_CUTSCENE_PLAYER_PREF_KEY)) {
        const std::string text = prefs.GetString(ONCE_A_DAY_CUTSCENE_PLAYER_PREF_KEY);
        // A text that is not a record gives a fresh one for today.
        if (!text.empty() && text != "null")
            record = JsonHelper::FromJson<PlayedCutscenePlayerPrefModel>(text);
    }
    if (!record)
        record = PlayedCutscenePlayerPrefModel{today, {}};
    // A record from an earlier day keeps nothing but its place: one with two ids from yesterday
    // becomes today's with none, and those cut-scenes may be shown again.
    if (record->Date != today) {
        record->Date = today;
        record->IdList.clear();
    }
    cachePlayedCutscene = std::move(record);
}

// Writes the whole cached record. It began as the stored one, so ids from earlier battles of the
// day are kept. The cache is missing if the battle ends before StartGameplay has loaded it; then
// the error is logged and the stored text stays as it is.
void GameplayController::SaveOnceADayCutscenePlayerPref() {
    if (!cachePlayedCutscene) {
        Log().Error("SaveOnceADayCutscenePlayerPref : Missing cachePlayedCutscene");
        return;
    }
    Service<Preferences>().SetString(ONCE_A_DAY_CUTSCENE_PLAYER_PREF_KEY, JsonHelper::ToJson(*cachePlayedCutscene));
}

} // namespace pellinor
