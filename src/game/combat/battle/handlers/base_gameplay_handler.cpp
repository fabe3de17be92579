/*
 * Keeps the two sides of a battle, counts who is still alive and who is in combat, and passes the
 * characters' events on as events of the battle. After Init, the load routine waits in turn for
 * the stage, both sides, the cut-scenes, the area pool, the sounds and any boss cameras, and then
 * reports that it has finished. Setting a side or adding a summon subscribes to the characters,
 * and the deaths reported that way drive the counts, the change of wave and the defeat of the
 * player's team. RestartGameplay drops subscriptions and counts but keeps the helper objects;
 * Dispose releases those as well.
 */
#include "game/combat/battle/handlers/base_gameplay_handler.h"

#include "game/combat/presentation/camera/boss_combat_handler.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/states/gameplay_state_controller.h"

#include "engine/render/camera.h"
#include "game/app/game_controller.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/transparent_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_loader.h"
#include "game/combat/skills/targeting/aoe_area_pool.h"
#include "game/data/records/character_data.h"
#include "game/data/squad/enemy_squad_info.h"
#include "game/data/squad/squad_manager.h"
#include "game/services/sound/generic_gameplay_sfx_player.h"

namespace pellinor {

void BaseGameplayHandler::Init(GameController* game, GameplayController* battle) {
    characterIdLookup.clear();
    gameController = game;
    gameplayController = battle;
    // Without a battle there is no stage manager, and the code that uses it later tests for null
    // and skips the stage steps.
    stageManager = battle ? battle->GetStageManager() : nullptr;
    charactersInCombat.clear();
    aoeAreaPool = MakeOwned<AOEAreaPool>();
    // This only begins the pool's set-up; the load routine later waits for IsAOELoaded before the
    // battle may open.
    aoeAreaPool->Init();
    genericGameplaySFXPlayer = MakeOwned<GenericGameplaySFXPlayer>();
    genericGameplaySFXPlayer->Init(battle ? battle->GetGameplayStateController().Get() : nullptr);
    transparentController = MakeOwned<TransparentController>();
}

void BaseGameplayHandler::SetupPlayerSquad(GameModeEnum gameMode) {
    const Ref<SquadManager> squads = gameController ? gameController->GetSquadManager().Get() : nullptr;
    // An empty mode or a missing squad manager leaves no squad, and partner lookups for the
    // player's side then answer null.
    playerSquad = squads && gameMode ? squads->TryGetActiveSquadInfo(gameMode->SquadType) : nullptr;
}

void BaseGameplayHandler::UpdateLogic(float) {
    if (transparentController)
        transparentController->CheckVision();
}

void BaseGameplayHandler::LoadStageComponents(Callback<> loadStageComponentsFinished,
                                              LoadProgressCallback loadStageProgressUpdated) {
    // The slot keeps hold of the routine so that CancelLoadStage can stop it midway, in which case
    // the finished callback is not reached.
    loadStageComponentsRoutine.Restart(
        PreloadStageComponentsRoutine(std::move(loadStageComponentsFinished), std::move(loadStageProgressUpdated)));
}

Routine BaseGameplayHandler::PreloadStageComponentsRoutine(Callback<> onFinished, LoadProgressCallback onProgress) {
    Log().On(LogChannel::StagingAndDevelopment).Info("PreloadBossCombatAnimator");
    genericGameplaySFXPlayer->Load();
    if (stageManager) {
        co_await stageManager->PreloadStageProcess(gameplayController->GameMode(), onProgress);
        // A stage that could not be set up has raised its failure, and the battle is being left.
        if (!stageManager->IsStageLoaded())
            co_return;
    }
    // The battle opens on the squad rather than sweeping to it from the stage's origin.
    if (const Ref<CameraGameplayController>& camera = gameplayController->GetCameraGameplayController())
        camera->ForceUpdateMostAheadPosition();
    co_await WaitSeconds(CAMERA_TRANSITION_WAITING_TIME);
    // SetPlayerCharacters and SetEnemyCharacters run outside this routine. The vision targets and
    // the cut-scene preload below read both lists, so neither may start before this wait is over.
    co_await WaitUntil([this] { return HasBothSides(); });
    SetTransparentTarget();
    co_await PreloadSkillCutscenesRoutine(onProgress);
    // The pointer is tested within the condition because it is read again after time has passed; a
    // pool that is gone counts as not loaded rather than being dereferenced.
    co_await WaitUntil([this] { return aoeAreaPool && aoeAreaPool->IsAOELoaded(); });
    co_await WaitUntil([this] { return genericGameplaySFXPlayer && genericGameplaySFXPlayer->IsLoadedDone(); });
    if (const Ref<GameplayStateController>& states = gameplayController->GetGameplayStateController();
        states && states->GetBossCombatHandler() && stageManager && stageManager->GetStageData()) {
        BossCombatHandler* bosses = states->GetBossCombatHandler().Get();
        // A restart enters this load again for the same stage; the boss cameras of the first entry stay.
        if (!bosses->PreloadBossIds())
            bosses->PreLoadBossCombatAnimator(gameplayController->GameMode(), *stageManager->GetStageData());
        co_await WaitUntil([bosses] { return bosses->IsPreLoadDone(); });
    }
    // The true marks the final report, in contrast to the false sent from the cut-scene step. The
    // finished callback follows after a further delay, not together with the full bar.
    if (onProgress)
        onProgress(1, true);
    co_await WaitSeconds(LOAD_DELAY);
    if (onFinished)
        onFinished();
}

Routine BaseGameplayHandler::PreloadSkillCutscenesRoutine(LoadProgressCallback onProgress) {
    const Ref<CharacterSkillCutsceneManager> cutscenes =
        gameplayController ? gameplayController->GetCharacterSkillCutsceneManager() : nullptr;
    // Lacking the loader or the sound manager, the whole step is left out, the subscription at its
    // end included.
    if (!cutscenes || !cutscenes->GetCutsceneLoader() || !cutscenes->GetCutsceneSoundManager())
        co_return;
    // In the arena both teams are playable characters, and there are no enemy cut-scenes.
    const bool isArena = gameplayController->GameMode() == GameModeEnum::Arena;
    // A copy, since the arena appends the enemy team to it and playerCharacters must not grow by
    // that.
    CharacterList characters = playerCharacters;
    if (isArena)
        characters.insert(characters.end(), enemyCharacters.begin(), enemyCharacters.end());
    const bool hasEnemyCutscenes = !isArena && stageManager;
    // These come from the stage rather than from enemyCharacters, which holds just the characters
    // of the last wave that was set.
    std::vector<Shared<EnemyCharacterData>> cutsceneEnemies =
        hasEnemyCutscenes ? stageManager->GetAllCutsceneEnemyDataInCurrentStage()
                          : std::vector<Shared<EnemyCharacterData>>{};
    const std::vector<std::string> enemyIds =
        hasEnemyCutscenes ? stageManager->GetAllEnemyIdsInStage() : std::vector<std::string>{};
    cutscenes->GetCutsceneSoundManager()->PreloadCutsceneSound(characters, enemyIds);
    // A restart enters this load again with the same squad and stage; the cut-scenes of the first entry stay loaded
    // and subscribed.
    if (!cutscenes->GetCutsceneLoader()->HasPreloadedCharacterCutscenes())
        co_await cutscenes->GetCutsceneLoader()->PreloadCharacterCutscenes(characters);
    // The manager may be gone after the wait above, so it is tested again before its loader is
    // used.
    if (!cutscenes)
        co_return;
    if (onProgress)
        onProgress(PRELOAD_CHARACTERS_CUTSCENE_PROGRESS_VALUE, false);
    if (!isArena && !cutscenes->GetCutsceneLoader()->HasPreloadedEnemyCharacterCutscenes())
        co_await cutscenes->GetCutsceneLoader()->PreloadEnemyCharacterCutscenes(std::move(cutsceneEnemies));
    // The sound preload was started before the cut-scenes and has been running beside them. A
    // manager that has gone ends the wait, which would otherwise have nothing left to finish it.
    co_await WaitUntil(
        [cutscenes] { return !cutscenes || cutscenes->GetCutsceneSoundManager()->IsPreloadSFXCompleted(); });
    // Subscribing waits until cut-scenes and sounds are in, so that no event asks for one that is
    // still loading.
    if (cutscenes)
        cutscenes->Subscribe();
}

void BaseGameplayHandler::StopLoadStageComponentsRoutine() {
    loadStageComponentsRoutine.Stop();
}

void BaseGameplayHandler::CancelLoadStage() {
    // The outer routine stops first. It may be waiting on the stage's process, and should not
    // carry on with the next step when that process is stopped.
    StopLoadStageComponentsRoutine();
    if (stageManager)
        stageManager->StopLoadStageProcess();
}

// Swaps one side for a new list and moves the subscriptions along with it. Entries in
// characterIdLookup are added but not removed, so the ids of an earlier wave can still be
// resolved.
void BaseGameplayHandler::ReplaceSide(CharacterList& side, const CharacterList& characters,
                                      GameplayFactionEnum faction) {
    // The old characters have to be released before the list is overwritten, as it is the record
    // of who they were. If they stayed subscribed, a later death among them would lower the new
    // side's count.
    for (const Ref<BaseCharacterController>& old : side)
        listeners.erase(old);
    side = characters;
    for (const Ref<BaseCharacterController>& character : side) {
        if (!character)
            continue;
        characterIdLookup[character->GetUId()] = character->GetGameDataID();
        Attach(*character, faction);
    }
}

void BaseGameplayHandler::SetPlayerCharacters(const CharacterList& characters) {
    ReplaceSide(playerCharacters, characters, GameplayFactionEnum::Player);
    alivePlayerCharacterAmount = Count(characters);
    // The flag, not the size of the list, records that the side has been set, so even an empty
    // list counts as set.
    hasPlayerCharacters = true;
}

void BaseGameplayHandler::SetEnemyCharacters(const CharacterList& characters) {
    // The squad is read anew at each call because it belongs to the current wave. A subclass whose
    // squad does not come from the stage has to restore its own afterwards, as the arena does.
    enemySquad =
        stageManager ? Shared<BaseSquadInfo>(stageManager->EnemySquadInCurrentWave()) : Shared<BaseSquadInfo>();
    ReplaceSide(enemyCharacters, characters, GameplayFactionEnum::Enemy);
    // The wave's count is replaced, not added to. totalRemainingEnemy spans more than one wave and
    // is left alone here.
    aliveEnemyAmountInCurrentWave = Count(characters);
    hasEnemyCharacters = true;
}

void BaseGameplayHandler::Attach(BaseCharacterController& character, GameplayFactionEnum faction) {
    Subscriptions& group = listeners[Ref<BaseCharacterController>(&character)];
    // Clearing makes it harmless to attach a character twice. With doubled subscriptions one death
    // would lower the counts by two.
    group.Clear();
    group.Add(character.EventCharacterEnterCombat, this, &BaseGameplayHandler::OnCharacterEnterCombat);
    group.Add(character.EventCharacterLeftCombat, this, &BaseGameplayHandler::OnCharacterLeftCombat);
    // The faction passed in picks the death handler, and with it which of the counts a death
    // lowers.
    if (faction == GameplayFactionEnum::Player)
        group.Add(character.EventCharacterDied, this, &BaseGameplayHandler::OnPlayerCharacterDied);
    else
        group.Add(character.EventCharacterDied, this, &BaseGameplayHandler::OnEnemyCharacterDied);
    group.Add(character.EventCharacterDamageTaken, this, [this](BaseCharacterController*, const DamageTakenInfo& info) {
        if (genericGameplaySFXPlayer)
            genericGameplaySFXPlayer->PlaySFXByHitInfo(info);
    });
    // The relays pass these events on through the handler's own, so a listener subscribes here
    // once and need not follow characters as waves and summons come and go.
    group.Relay(character.EventCharacterDamageTaken, this, EventCharacterDamageTaken);
    group.Relay(character.EventCharacterHealingReceived, this, EventCharacterHealingReceived);
    group.Relay(character.EventCharacterShieldReceived, this, EventCharacterShieldReceived);
    group.Relay(character.EventCharacterShieldDepleted, this, EventCharacterShieldDepleted);
    group.Relay(character.EventCharacterShieldBroken, this, EventCharacterShieldBroken);
    group.Relay(character.EventStatusEffectAdded, this, EventCharacterStatusEffectAdded);
    group.Relay(character.EventStatusEffectRemoved, this, EventCharacterStatusEffectRemoved);
    group.Relay(character.EventFinalStatEffectAdded, this, EventCharacterFinalStatEffectAdded);
    group.Relay(character.EventBarrierBroken, this, EventCharacterBarrierBroken);
    group.Add(character.EventCombatSkillFinished, this,
              [this](BaseSkillController*) { ChangeAllCharacterMaterialToNormal(); });
    // The stats controller is a separate object and may be missing. Its relay sits in the same
    // group, so it is dropped together with the character's other subscriptions.
    if (const Owned<CharacterStatsController>& stats = character.StatsController())
        group.Relay(stats->EventStatUpdated, this, EventCharacterStatUpdated);
}

// Takes a summoned character into the battle's events and counts without adding it to a side's
// list. TryGetCharacterId therefore knows it, whereas AllCharacters and TryGetCharacter do not
// return it.
void BaseGameplayHandler::AddSummon(ISummonAble* summon) {
    auto* character = dynamic_cast<BaseCharacterController*>(summon);
    if (!character)
        return;
    const GameplayFactionEnum faction = character->GetGameplayFaction();
    Attach(*character, faction);
    characterIdLookup[character->GetUId()] = character->GetGameDataID();
    // A summon that does not count still has its events relayed. The death handlers make the same
    // test, so a summon lowers the counts on death just when it has raised them here.
    if (!character->ShouldCountInStage())
        return;
    if (faction == GameplayFactionEnum::Enemy) {
        // Both enemy counts rise together: with 3 alive in the wave and 8 remaining, a summon
        // makes it 4 and 9, and the wave does not end until the summon has fallen too.
        ++totalRemainingEnemy;
        ++aliveEnemyAmountInCurrentWave;
    } else {
        ++alivePlayerCharacterAmount;
    }
}

void BaseGameplayHandler::OnCharacterEnterCombat(BaseCharacterController* character) {
    // The controller exists from Init to Dispose, so an event outside that span is ignored.
    if (!transparentController)
        return;
    UnsetPlayerTargetFormation(character);
    const Ref<BaseCharacterController> entering = character;
    // One entry for each character is the rule here. Leaving combat removes a single entry, so a
    // duplicate would keep the list from becoming empty.
    if (std::ranges::find(charactersInCombat, entering) != charactersInCombat.end())
        return;
    charactersInCombat.push_back(entering);
    if (character->CharacterData() && character->CharacterData()->CharacterType == CharacterTypeEnum::Boss)
        EventEnterBossCombat(character);
    // The camera and the event belong to the step from nobody in combat to one. A second fighter
    // makes the count 2 and returns here, though a boss has by then been announced above.
    if (Count(charactersInCombat) != 1)
        return;
    if (const Ref<CameraGameplayController>& camera = gameplayController->GetCameraGameplayController())
        camera->SwitchToBattleCenterCamera();
    EventEnterCombat();
}

void BaseGameplayHandler::OnCharacterLeftCombat(BaseCharacterController* character) {
    // The removal stands first in the condition because it must happen whatever the other tests
    // say. The camera goes back to following the squad if this was the last fighter and enemies
    // are still to come; after the last enemy it stays where it is.
    if (!RemoveFirst(charactersInCombat, Ref<BaseCharacterController>(character)) || !charactersInCombat.empty() ||
        totalRemainingEnemy <= 0)
        return;
    if (const Ref<CameraGameplayController>& camera = gameplayController->GetCameraGameplayController())
        camera->SwitchToMostAheadCamera();
}

void BaseGameplayHandler::OnPlayerCharacterDied(BaseCharacterController* character) {
    // The event goes out before the count is lowered, so the fallen character is still included in
    // the count while listeners run.
    EventPlayerCharacterDied(character);
    const Ref<BaseCharacterController> fallen = character;
    if (const Ref<CharacterAnimationController>& animation = character->AnimationController()) {
        // The clean-up waits for the death animation, so the body keeps its vision target and
        // status effects until it has finished falling. By then the character may be gone, hence
        // the test.
        animation->StartWaitForDeathAnimFinishedRoutine(Bind(this, [this, fallen] {
            if (!fallen)
                return;
            if (transparentController)
                transparentController->RemoveTarget(fallen->GetTransform());
            if (fallen->StatusEffectHandler())
                fallen->StatusEffectHandler()->Reset();
        }));
    }
    const bool counts = character->ShouldCountInStage();
    if (counts)
        --alivePlayerCharacterAmount;
    // A character that does not count cannot end the battle, even when it dies with the count
    // already at 0.
    if (alivePlayerCharacterAmount > 0 || !counts)
        return;
    // Count and list are both consulted because they cover different characters. A living summon
    // that counts keeps the number above 0 without being in the list, and a living squad member is
    // found here.
    for (const Ref<BaseCharacterController>& player : playerCharacters) {
        if (player && !player->IsDead())
            return;
    }
    EventAllPlayerCharacterDied(character);
    if (const Ref<CameraGameplayController>& camera =
            gameplayController ? gameplayController->GetCameraGameplayController() : Ref<CameraGameplayController>()) {
        // The target is set before the switch, so the zoom camera opens on the last character to
        // fall.
        camera->UpdateZoomInTarget(character->GetWorldPosition());
        camera->SwitchToZoomInCamera();
    }
}

void BaseGameplayHandler::OnEnemyCharacterDied(BaseCharacterController* character) {
    const bool counts = character->ShouldCountInStage();
    // Unlike on the player's side, the counts drop before the event, so listeners see them without
    // the fallen enemy. OnCharacterLeftCombat below relies on the lowered total as well.
    if (counts) {
        --totalRemainingEnemy;
        --aliveEnemyAmountInCurrentWave;
    }
    EventEnemyCharacterDied(character);
    const Ref<BaseCharacterController> fallen = character;
    if (const Ref<CharacterAnimationController>& animation = character->AnimationController()) {
        animation->StartWaitForDeathAnimFinishedRoutine(Bind(this, [this, fallen] {
            if (fallen)
                OnEnemyDeathAnimationFinished(*fallen);
        }));
    } else {
        // With no animation to wait for, the clean-up runs at once; otherwise the enemy would keep
        // its vision target and stay out of the pool.
        OnEnemyDeathAnimationFinished(*character);
    }
    // A death also means leaving combat, and this may send the camera back to the squad if the
    // wave still has enemies who are not fighting yet.
    OnCharacterLeftCombat(character);
    // In a wave of three the third counted death takes the number from 1 to 0 and starts the next
    // wave. The second test is needed for an enemy that does not count: dying while the number is
    // already 0, it would start the routine over.
    if (aliveEnemyAmountInCurrentWave == 0 && counts) {
        nextWaveRoutine.Restart(SpawnNextEnemiesWaveRoutine(fallen));
        EventCurrentEnemyWaveEnded();
    }
}

void BaseGameplayHandler::OnEnemyDeathAnimationFinished(BaseCharacterController& enemy) {
    if (transparentController)
        transparentController->RemoveTarget(enemy.GetTransform());
    // The subclass decides whether bodies are cleared away. The vision target is removed before
    // this test, so it goes in either case.
    if (!ShouldReturnEnemyToPoolOnDead())
        return;
    if (enemy.IsSummoned())
        enemy.MarkSummonExpired();
    if (stageManager)
        stageManager->ReturnCharacterToPool(&enemy);
}

CharacterList BaseGameplayHandler::AllCharacters() const {
    CharacterList all = playerCharacters;
    all.insert(all.end(), enemyCharacters.begin(), enemyCharacters.end());
    return all;
}

std::optional<std::string> BaseGameplayHandler::TryGetCharacterId(Guid characterUId) const {
    // The map also holds summons and characters of earlier waves, so this can answer where
    // TryGetCharacter, which searches the current lists, finds nobody.
    if (const std::string* id = characterIdLookup.TryGet(characterUId))
        return *id;
    return std::nullopt;
}

Ref<BaseCharacterController> BaseGameplayHandler::TryGetCharacter(Guid characterUId) const {
    for (const CharacterList* side : {&playerCharacters, &enemyCharacters}) {
        for (const Ref<BaseCharacterController>& character : *side) {
            if (character && character->GetUId() == characterUId)
                return character;
        }
    }
    return nullptr;
}

Ref<BaseCharacterController> BaseGameplayHandler::TryGetPlayerPartnerCharacter(Guid characterUId) const {
    return FindPartner(playerCharacters, playerSquad.Get(), characterUId);
}

Ref<PlayerCharacterController> BaseGameplayHandler::FindPlayable(const CharacterList& side,
                                                                 std::string_view characterId) {
    // The loop runs on after a match, so if an id occurs twice on a side, the later character is
    // returned.
    Ref<PlayerCharacterController> found;
    for (const Ref<BaseCharacterController>& character : side) {
        if (!character || character->GetGameDataID() != characterId)
            continue;
        found = dynamic_cast<PlayerCharacterController*>(character.Get());
    }
    return found;
}

// Goes from the unique id to the game data id, from there to the squad's pairing, and back to a
// character of the same side. No squad, no pairing, or a partner who is not on the field gives
// null.
Ref<BaseCharacterController> BaseGameplayHandler::FindPartner(const CharacterList& side, const BaseSquadInfo* squad,
                                                              Guid characterUId) {
    if (!squad)
        return nullptr;
    for (const Ref<BaseCharacterController>& character : side) {
        if (!character || character->GetUId() != characterUId)
            continue;
        const std::string id = character->GetGameDataID();
        if (id.empty())
            return nullptr;
        const Shared<CharacterPairingInfo> pairing = squad->TryGetCharacterPairingInfo(std::string_view(id));
        if (!pairing || !pairing->HasPartner())
            return nullptr;
        return FindPlayable(side, pairing->PartnerID).Get();
    }
    return nullptr;
}

void BaseGameplayHandler::SetTransparentTarget() {
    if (!transparentController)
        return;
    std::vector<Ref<Transform>> targets;
    const auto add = [&targets](const Ref<BaseCharacterController>& character) {
        if (!character)
            return;
        Ref<Transform> transform = character->GetTransform();
        // A transform is listed once, even if it is met twice.
        if (std::ranges::find(targets, transform) == targets.end())
            targets.push_back(transform);
    };
    // Fallen players are left out here, whereas the enemies below are taken as they are and
    // removed when their death animation ends.
    for (const Ref<BaseCharacterController>& player : playerCharacters) {
        if (player && !player->IsDead())
            add(player);
    }
    for (const Ref<BaseCharacterController>& enemy : enemyCharacters)
        add(enemy);
    const Ref<Camera> camera = Camera::Main();
    transparentController->SetupTarget(camera ? camera->GetTransform() : nullptr, std::move(targets));
}

// Runs when an attached character finishes a combat skill, and resets both sides rather than that
// character alone.
void BaseGameplayHandler::ChangeAllCharacterMaterialToNormal() {
    for (const Ref<BaseCharacterController>& character : AllCharacters()) {
        if (!character || !character->ModelController())
            continue;
        CharacterModelController::SetAimingShaderValue(false);
        character->ModelController()->SetMaterialToNormal();
    }
}

void BaseGameplayHandler::RestartGameplay() {
    // Subscriptions go first, so that nothing the old characters still report can change the
    // counts being reset below. A pending next wave is stopped for the same reason: it belongs to
    // the battle that was left.
    listeners.clear();
    nextWaveRoutine.Stop();
    if (transparentController)
        transparentController->Restart();
    characterIdLookup.clear();
    charactersInCombat.clear();
    totalRemainingEnemy = 0;
    aliveEnemyAmountInCurrentWave = 0;
    alivePlayerCharacterAmount = 0;
    // The character lists are not emptied here. The lowered flags say that their content is out of
    // date until both setters have run again.
    hasPlayerCharacters = false;
    hasEnemyCharacters = false;
}

void BaseGameplayHandler::Dispose() {
    // The listeners and the next wave use what is dropped below.
    nextWaveRoutine.Stop();
    listeners.clear();
    // This needs stageManager, so it comes before the reference is dropped. It also precedes the
    // release of the sound player and the area pool, which a running load would still be using.
    CancelLoadStage();
    if (transparentController)
        transparentController->Dispose();
    transparentController = nullptr;
    charactersInCombat.clear();
    if (genericGameplaySFXPlayer)
        genericGameplaySFXPlayer->Dispose();
    genericGameplaySFXPlayer = nullptr;
    if (aoeAreaPool)
        aoeAreaPool->Dispose();
    aoeAreaPool = nullptr;
    // The references go after the helpers have been disposed of, and characterIdLookup is emptied
    // so that no id of this battle can be resolved afterwards.
    stageManager = nullptr;
    gameController = nullptr;
    gameplayController = nullptr;
    characterIdLookup.clear();
}

} // namespace pellinor
