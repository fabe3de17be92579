/*
 * Runs the stage of a battle: it loads scenes, sub-stages and fighters, lays the sub-stages end to
 * end, and spawns enemies wave by wave. PreloadStageProcess drives the loading and ends by
 * spawning the first wave; later waves come through SpawnEnemiesProcess. Two indexes, the current
 * sub-stage and the wave within it, decide what is spawned and when the stage is complete.
 * Spawners and pools report back through subscriptions, which refill the list of characters on
 * stage and raise this class's own events. Restart clears the stage for another preload, while
 * Dispose gives up the pools and spawners too.
 */
#include "game/combat/battle/stage/stage_manager.h"

#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"
#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_modifier_manager.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/enemy_spawner.h"
#include "game/combat/battle/stage/formations_holder.h"
#include "game/combat/battle/stage/playable_character_spawner.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/battle/stage/substage_detector.h"
#include "game/combat/battle/stage/substage_pool.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_pool.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/combat/skills/targeting/cross_skill_indicator.h"
#include "game/combat/skills/targeting/skill_indicator_pool.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/squad/enemy_squad_info.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(StageManager);

namespace {

constexpr Logger LOG("{0}| ", "StageManager");
// Step-by-step loading messages go to the staging and development channel; failures are written
// through LOG itself.
constexpr Logger PROGRESS = LOG.On(LogChannel::StagingAndDevelopment);

// These modes take their enemies from the EnemyWaveIDs of the sub-stages. Arena has a branch of
// its own in DoSpawnEnemiesProcess. A mode in neither place is logged as unsupported and raises
// EventCharacterLoadFailed, so a new wave mode must be added here.
bool IsWaveMode(GameModeEnum mode) {
    return mode == GameModeEnum::Mission || mode == GameModeEnum::Story || mode == GameModeEnum::Blitz ||
           mode == GameModeEnum::AnimaHarvest || mode == GameModeEnum::TacticalDrill ||
           mode == GameModeEnum::Gauntlet || mode == GameModeEnum::Tower;
}

// An unset mode has no value to print, so the error messages show None for it.
std::string ModeName(GameModeEnum mode) {
    return mode ? mode.Value() : std::string("None");
}

// The callback may be empty. The preload reports 0.1 to 0.4 while loading its components, 0.5 and
// 0.6 while placing sub-stages, and 0.8 once the first wave is ready.
void Report(const LoadProgressCallback& onProgress, float value) {
    if (onProgress)
        onProgress(value, false);
}

} // namespace

// skillIndicatorPool and surface are optional, so their uses check for null first. Keep that check
// in new code that touches them.
void StageManager::Describe(Fields& fields) {
    fields("stageContainer", stageContainer);
    fields("enemiesContainer", enemiesContainer);
    fields("charactersContainer", charactersContainer);
    fields("characterPool", characterPool);
    fields("substagePool", substagePool);
    fields.Optional("skillIndicatorPool", skillIndicatorPool);
    fields.Optional("startSubstagePosition", startSubstagePosition);
    fields("teamFormationConfigs", teamFormationConfigs);
    fields.Optional("surface", surface);
    fields.Optional("stageLayer", stageLayer);
}

// Must run before a preload, because it creates the two spawners that the preload calls without
// checking. The pools are initialized before the spawners that are handed characterPool.
void StageManager::Initialize(GameplayController* battle) {
    gameplayController = battle;
    charactersOnStage.clear();
    // OpponentsOnStage caches its answer by this number. Wherever charactersOnStage changes, the
    // number has to change too, or fighters would go on aiming at the old list.
    ++charactersOnStageVersion;
    additiveScenes.clear();
    if (skillIndicatorPool)
        skillIndicatorPool->Initialize();
    if (substagePool)
        substagePool->Initialize();
    const Ref<GameController> game = SharedContext::Get<GameController>();
    playableCharacterSpawner = MakeOwned<PlayableCharacterSpawner>();
    playableCharacterSpawner->Init(this, characterPool.Get(), teamFormationConfigs, charactersContainer.Get());
    // The character manager and the modifier manager may be passed as null here, when there is no
    // game controller or no battle to take them from.
    enemySpawner = MakeOwned<EnemySpawner>(
        characterPool.Get(), SharedContext::Get<GameDataManager>().Get(),
        game ? game->GetCharacterManager().Get() : nullptr, this,
        battle && battle->GetGameplayModifierManager() ? battle->GetGameplayModifierManager().Get() : nullptr);
    // Initialize can run again on the same object, and listeners left from the last time would
    // handle the events twice.
    subscriptions.Clear();
    subscriptions.Add(enemySpawner->EnemiesSpawned, this, &StageManager::OnEnemySpawned);
    subscriptions.Add(enemySpawner->EnemySpawned, this, &StageManager::OnEnemyCharacterLoadCompleted);
    // A failed load in either pool comes out as this class's own event, so listeners need to know
    // only the stage.
    if (characterPool)
        subscriptions.Relay(characterPool->EventCharacterLoadFailed, this, EventCharacterLoadFailed);
    if (substagePool)
        subscriptions.Relay(substagePool->EventSubstageLoadFailed, this, EventSubstageLoadFailed);
    hasRestarted = false;
}

// The mode is stored before the routine starts, since the preload reads it to choose how squads
// and waves are made. The handle lets a caller wait for the preload to end.
RoutineHandle StageManager::PreloadStageProcess(GameModeEnum gameMode, LoadProgressCallback onProgress) {
    currentGameMode = gameMode;
    preloadRoutine.Restart(DoPreloadStageProcess(std::move(onProgress)), this);
    return preloadRoutine.Handle();
}

Routine StageManager::DoPreloadStageProcess(LoadProgressCallback onProgress) {
    PROGRESS.Info("DoPreloadStageProcess");
    // Stays false until the last step, so a preload that gives up on the way never counts as
    // loaded.
    isStageLoaded = false;
    const Ref<GameController> game = SharedContext::Get<GameController>();
    gameModeHandler = game && game->GetGameModeManager() ? game->GetGameModeManager()->GameModeHandler() : nullptr;
    if (!gameModeHandler || !gameModeHandler->SelectedStageInfo()) {
        // Without a selected stage there is nothing to fight: the battle goes back instead of leaving its loading
        // screen up. The preload starts while the battle's host is still being built, so it hears of this a frame
        // later.
        LOG.Error("DoPreloadStageProcess: GameModeHandler is null");
        co_await NextFrame();
        EventSubstageLoadFailed();
        co_return;
    }
    const Shared<GameplayStageInfo> stageInfo = gameModeHandler->SelectedStageInfo();
    stageData = stageInfo->StageData;
    substageDataList = stageInfo->SubstageChain();
    // Both indexes start again at the first wave of the first sub-stage, which is where the
    // SpawnEnemiesProcess call below begins looking.
    currentSubstageDataIndex = 0;
    currentEnemyWaveDataIndex = 0;
    Map<std::string, int> pathCounts;
    for (const Shared<SubstageData>& substage : substageDataList)
        ++pathCounts[substage->AssetPath];

    const Ref<SquadManager> squads = game->GetSquadManager().Get();
    // The squad may be null. The preload then works with an empty list of character ids instead of
    // stopping here.
    const Shared<SquadInfo> squad = squads ? squads->TryGetActiveSquadInfo(gameModeHandler->SquadType()) : nullptr;
    PROGRESS.Info("PreloadStageComponentsProcess");
    co_await PreloadStageComponentsProcess(squad, onProgress);
    co_await DoSetupStageProcess(onProgress);
    // DoSetupStageProcess has already raised EventSubstageLoadFailed when it leaves without a
    // first sub-stage, so there is nothing more to report.
    if (!firstSubstage)
        co_return;

    // Built after the sub-stages have been placed and before the squad is set on them.
    // TrySetupNextEnemyWave builds it again when the stage moves on.
    if (surface)
        surface->Build();
    // The start side comes from the first sub-stage, so it can be given only once that one is
    // rented. Squad slots without a character are null.
    for (const Ref<PlayerCharacterController>& character : playerCharacterControllers) {
        if (character)
            character->InitStartSide(firstSubstage->PlayerStartSideVector());
    }
    if (const Ref<FormationsHolder> formation = playableCharacterSpawner->CreateTeamFormation(squad.Get())) {
        SetTeamFormationPositionOnStage(*formation, GameplayFactionEnum::Player);
        playableCharacterSpawner->SetupCharactersFormation(currentGameMode, squad.Get(), playerCharacterControllers,
                                                           formation.Get(), GameplayFactionEnum::Player,
                                                           Bind(this, &StageManager::OnPlayerCharactersSet));
    } else {
        LOG.Error("DoPreloadStageProcess: the squad has no formation template");
        // Without a formation the squad is still announced, because OnPlayerCharactersSet is what
        // puts it on the stage list and raises EventSetPlayerCharactersCompleted.
        CharacterList squadList;
        for (const Ref<PlayerCharacterController>& character : playerCharacterControllers) {
            if (character)
                squadList.push_back(character.Get());
        }
        OnPlayerCharactersSet(squadList);
    }
    // The first wave follows no other, so there is no last enemy to pass on.
    co_await SpawnEnemiesProcess(nullptr);
    // Gives the fighters their sub-stage before the first UpdateLogic. The loop walks a copy, so
    // changes to the list during the calls do no harm.
    for (const Ref<BaseCharacterController>& character : CharacterList(charactersOnStage)) {
        if (character)
            character->UpdateCurrentSubstage(substageLookup);
    }
    isStageLoaded = true;
    Report(onProgress, 0.8f);
}

// The list is rebuilt before the event, so a listener that asks who is on the stage already finds
// the squad there.
void StageManager::OnPlayerCharactersSet(const CharacterList& characters) {
    UpdateCharactersOnStage();
    EventSetPlayerCharactersCompleted(characters);
}

// The order matters: characters are preloaded before they are rented, and the sub-stages are
// preloaded before DoSetupStageProcess rents them. The enemy preload also receives the squad's
// character ids, so those are read out first.
Routine StageManager::PreloadStageComponentsProcess(Shared<SquadInfo> squad, LoadProgressCallback onProgress) {
    PROGRESS.Info("PreloadAdditiveStart");
    co_await LoadAdditiveScenes(stageData ? stageData->AdditiveScenes : std::vector<std::string>());
    PROGRESS.Info("PreloadAdditiveCompleted");
    Report(onProgress, 0.1f);

    PROGRESS.Info("PreloadSubstageStart");
    co_await PreloadSubstages();
    PROGRESS.Info("PreloadSubstageCompleted");
    Report(onProgress, 0.2f);

    PROGRESS.Info("PreloadPlayersStart");
    PROGRESS.Info("PreloadPlayers");
    const std::vector<std::string> characterIds = squad ? squad->Characters : std::vector<std::string>();
    // After a Restart, hasRestarted tells the spawner that this is not the first preload of the
    // battle.
    co_await playableCharacterSpawner->PreloadPlayerCharacters(characterIds, squad, GameplayFactionEnum::Player,
                                                               hasRestarted);
    co_await LoadCrossSkillIndicator();
    PROGRESS.Info("PreloadPlayersCompleted");

    PROGRESS.Info("PreloadEnemiesStart");
    co_await enemySpawner->PreloadEnemies(substageDataList, currentGameMode, characterIds);
    PROGRESS.Info("PreloadEnemiesCompleted");
    Report(onProgress, 0.3f);

    PROGRESS.Info("RentPlayableCharacterStart");
    co_await playableCharacterSpawner->RentPlayableCharacterBySquad(currentGameMode, squad, GameplayFactionEnum::Player,
                                                                    Bind(this, &StageManager::OnPlayerCharacterRented));
    PROGRESS.Info("RentPlayableCharacterCompleted");
    Report(onProgress, 0.4f);
}

void StageManager::OnPlayerCharacterRented(PlayerCharacterController* character, int slot) {
    // There are four slots, so 0 to 3 are accepted. A character with another index is neither
    // stored nor announced.
    if (slot < 0 || slot >= Count(playerCharacterControllers))
        return;
    playerCharacterControllers[slot] = character;
    EventPlayerCharacterLoadCompleted(character);
}

Routine StageManager::PreloadSubstages() {
    if (!substagePool) {
        LOG.Error("Missing Substage Pool while trying to load substages");
        co_return;
    }
    // The pool is told how many copies of a path the chain needs. A chain of A, B, A gives A 2 and
    // B 1. SetupNextSubstage relies on this, since it takes a ready sub-stage and does not wait
    // for a load.
    Map<std::string, int> pathCounts;
    for (const Shared<SubstageData>& substage : substageDataList)
        ++pathCounts[substage->AssetPath];
    if (pathCounts.empty()) {
        LOG.Error("PreloadSubstages: there are no sub-stage paths to load");
        co_return;
    }
    co_await substagePool->PreloadSubstages(std::move(pathCounts));
}

// The scenes load side by side, and the step ends once the last of them has.
Routine StageManager::LoadAdditiveScenes(std::vector<std::string> sceneNames) {
    const Ref<AssetManager> assets = SharedContext::Get<AssetManager>();
    std::vector<std::pair<std::string, Shared<AssetSceneHandle>>> loads;
    for (const std::string& name : sceneNames) {
        // A scene already in the map is not loaded again, which is what makes a preload after
        // Restart cheap: Restart leaves this map alone.
        if (additiveScenes.contains(name) || !assets)
            continue;
        // The name is entered before its load ends, so a name listed twice starts one load. If the
        // load fails the entry stays null, and the code that walks the map skips it.
        additiveScenes[name] = nullptr;
        loads.emplace_back(name, assets->LoadSceneAsync(name, SceneLoadMode::Additive));
    }
    co_await WaitUntil([&loads] {
        // A null handle counts as done, or one load that never started would hold up the wait for
        // good. The loop below then logs it as failed.
        return std::ranges::all_of(loads, [](const auto& load) { return !load.second || load.second->IsDone(); });
    });
    for (const auto& [name, handle] : loads) {
        if (!handle || !handle->IsSuccess()) {
            LOG.Error("Fail to load additive scene:{}", name);
            continue;
        }
        PROGRESS.Info("Scene {} load success", name);
        additiveScenes[name] = handle;
    }
}

// Releases the scenes one after another. It walks a copy because the map could change while the
// routine is suspended.
Routine StageManager::UnloadAdditiveScenes() {
    for (const auto& [name, handle] : Map<std::string, Shared<AssetSceneHandle>>(additiveScenes)) {
        if (handle)
            co_await handle->ReleaseAsync();
    }
    additiveScenes.clear();
}

Routine StageManager::LoadCrossSkillIndicator() {
    // The indicator survives a Restart, so a later preload finds it held and does not load it a
    // second time.
    if (crossSkillIndicator.IsHeld())
        co_return;
    crossSkillIndicator.Load(LoadSource::Instance(CROSS_SKILL_INDICATOR_ADDRESS_NAME, charactersContainer.Get()));
    // The wait ends on failure as well as success, which is why the instance is checked before it
    // is named.
    co_await WaitUntil([this] { return !crossSkillIndicator.IsLoading(); });
    if (const Ref<SceneObject> instance = crossSkillIndicator.Instance())
        instance->SetName(CROSS_SKILL_INDICATOR_ADDRESS_NAME);
}

// Null until the load has finished, after a failed load, and once the indicator has been released.
Ref<CrossSkillIndicator> StageManager::GetCrossSkillIndicator() const {
    const Ref<SceneObject> instance = crossSkillIndicator.Instance();
    return instance ? instance->GetComponent<CrossSkillIndicator>() : nullptr;
}

// Rents the first sub-stage, which the battle cannot do without, and the second where the chain
// has enough of them. A failure with the first raises EventSubstageLoadFailed; a second that
// cannot be rented is left out.
Routine StageManager::DoSetupStageProcess(LoadProgressCallback onProgress) {
    if (substageDataList.empty()) {
        // A stage whose sub-stages are not in the game data cannot be fought; the battle goes back instead of
        // leaving its loading screen up.
        LOG.Error("DoSetupStageProcess: No substage data to setup");
        EventSubstageLoadFailed();
        co_return;
    }
    substageLookup.clear();
    firstSubstage = nullptr;
    latestSubstage = nullptr;
    // The preload has already logged the missing pool; with nothing to rent from, the battle cannot be set up.
    if (!substagePool) {
        EventSubstageLoadFailed();
        co_return;
    }
    const Shared<SubstageData> first = substageDataList[0];
    Ref<SubstageContainer> rented;
    // The pool hands the sub-stage over through the callback. The local lives in this routine's
    // frame while it waits, and it is still null afterwards if nothing was handed over.
    co_await substagePool->Rent(first->AssetPath,
                                Bind(this, [&rented](Ref<SubstageContainer> substage) { rented = substage; }));
    if (!rented) {
        LOG.Error("Substage Pool can not return substage for this path:{}", first->AssetPath);
        EventSubstageLoadFailed();
        co_return;
    }
    firstSubstage = rented;
    rented->GetTransform()->SetParent(stageContainer.Get(), true);
    rented->GetTransform()->SetPosition(startSubstagePosition);
    PlaceSubstage(0, *rented);
    Report(onProgress, 0.5f);
    if (Count(substageDataList) >= 1 + PRE_CREATE_SUBSTAGE_COUNT) {
        Ref<SubstageContainer> second;
        co_await substagePool->Rent(substageDataList[1]->AssetPath,
                                    Bind(this, [&second](Ref<SubstageContainer> substage) { second = substage; }));
        if (second) {
            second->GetTransform()->SetParent(stageContainer.Get(), true);
            // The next sub-stage is placed by the position and walkable length of the latest one,
            // so that the chain continues where the ground ends. PlaceSubstage must come after
            // this, because it moves latestSubstage on.
            second->GetTransform()->SetPosition(
                GetPlatformPosition(latestSubstage->GetTransform()->Position(), latestSubstage->GetWalkableLength()));
            PlaceSubstage(1, *second);
        }
    }
    Report(onProgress, 0.6f);
}

// Enters a sub-stage in the lookup and makes it the end of the chain. The index must be valid in
// substageDataList, and the caller must have set the position already.
void StageManager::PlaceSubstage(int chainIndex, SubstageContainer& substage) {
    substageLookup[chainIndex] = &substage;
    substage.Initialize(substageDataList[chainIndex]->DivisionAmount);
    substage.StartCreatingGrasses();
    latestSubstage = &substage;
}

// Puts a formation at the starting division of the current sub-stage. The arena opponent uses
// EnemyStartingDivision when the data is of the arena kind, and the player's division otherwise.
void StageManager::SetTeamFormationPositionOnStage(FormationsHolder& formation, GameplayFactionEnum faction) const {
    const Ref<SubstageContainer> substage = CurrentSubstage();
    if (!substage)
        return;
    const Shared<SubstageData>& data = substageDataList[currentSubstageDataIndex];
    int division = data->PlayerStartingDivision;
    if (faction == GameplayFactionEnum::Enemy && currentGameMode == GameModeEnum::Arena) {
        if (const auto* arena = dynamic_cast<const ArenaSubstageData*>(data.Get()))
            division = arena->EnemyStartingDivision;
    }
    const std::optional<Vector3> position = substage->TryGetPositionByDivision(division);
    // An unknown division is logged, and the formation goes to the zero position instead of
    // keeping its old place.
    if (!position)
        LOG.Error("Incorrect Starting Division:{}", division);
    formation.GetTransform()->SetPosition(position.value_or(VECTOR_ZERO));
}

// Null when the index has no entry in the lookup, as after the last sub-stage has been passed or
// when one could not be rented.
Ref<SubstageContainer> StageManager::CurrentSubstage() const {
    return substageLookup.GetOr(currentSubstageDataIndex);
}

// Restarting the routine replaces a spawn still under way. The enemy passed in is used only as the
// argument of EventStageCompleted, when no wave is left.
RoutineHandle StageManager::SpawnEnemiesProcess(BaseCharacterController* prevWaveLastEnemy) {
    spawnRoutine.Restart(DoSpawnEnemiesProcess(prevWaveLastEnemy), this);
    return spawnRoutine.Handle();
}

Routine StageManager::DoSpawnEnemiesProcess(Ref<BaseCharacterController> prevWaveLastEnemy) {
    // OnEnemyCharacterLoadCompleted sets this to true. It is cleared before the spawn so that an
    // earlier wave cannot stand in for one that put nobody on the stage.
    hasWaveSpawned = false;
    bool isWaveExpected = true;
    if (IsWaveMode(currentGameMode)) {
        const int previousIndex = currentSubstageDataIndex;
        if (!TrySetupNextEnemyWave()) {
            EventStageCompleted(prevWaveLastEnemy.Get());
            co_return;
        }
        // TrySetupNextEnemyWave can pass several sub-stages in one call. Going from 0 to 2 raises
        // this event once, with 2.
        if (currentSubstageDataIndex > previousIndex)
            EventSubStageDataIndexIncreased(currentSubstageDataIndex);
        // Both indexes are known to be in range here, because TrySetupNextEnemyWave returns true
        // only on an existing wave.
        const std::string& waveId = substageDataList[currentSubstageDataIndex]->EnemyWaveIDs[currentEnemyWaveDataIndex];
        const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
        const Shared<EnemyWaveData> wave = gameData ? gameData->TryGetEnemyWaveData(currentGameMode, waveId) : nullptr;
        if (!wave) {
            LOG.Error("DoSpawnEnemiesProcess: Enemy wave data does not exist: {}", waveId);
            isWaveExpected = false;
        } else {
            const Ref<GameController> game = SharedContext::Get<GameController>();
            const Ref<SquadManager> squads = game ? game->GetSquadManager().Get() : nullptr;
            // The squad info is made before the spawn, which passes it on;
            // TryGetEnemyMachinaSettings also returns it for the wave.
            enemySquadInCurrentWave = squads ? squads->CreateEnemySquadInfo(wave->EnemyIDs) : nullptr;
            co_await DoSpawnEnemiesFromData(wave);
        }
    } else if (currentGameMode == GameModeEnum::Arena) {
        // An arena battle has one wave, at index 0. From index 1 on, the stage is complete.
        if (currentEnemyWaveDataIndex >= 1) {
            EventStageCompleted(prevWaveLastEnemy.Get());
            co_return;
        }
        co_await DoSpawnArenaEnemies();
    } else {
        LOG.Error("DoSpawnEnemiesProcess, unsupported game mode:{}", ModeName(currentGameMode));
        isWaveExpected = false;
    }
    // A wave that puts nobody on the stage can never be cleared: the battle must not wait on it.
    if (!isWaveExpected || !hasWaveSpawned) {
        LOG.Error("DoSpawnEnemiesProcess: the wave put nobody on the stage");
        EventCharacterLoadFailed();
        co_return;
    }
    // OnEnemySpawned starts the loading of indicators in a routine of its own. Waiting for it here
    // means that the wave does not count as ready before its skills can show them.
    co_await WaitUntil([this] { return !waveIndicatorsRoutine.IsRunning(); });
}

Routine StageManager::DoSpawnEnemiesFromData(Shared<EnemyWaveData> wave) {
    const Ref<SubstageContainer> substage = CurrentSubstage();
    co_await enemySpawner->SpawnEnemiesFromData(wave, substage, enemiesContainer, enemySquadInCurrentWave);
}

// Finds the next wave at or after the current indexes and moves them to it. Say the sub-stages
// have 2, 0 and 1 waves and the indexes are 0 and 2: sub-stage 0 is used up, sub-stage 1 is empty,
// and the search stops at sub-stage 2, wave 0. It returns false when the chain runs out.
bool StageManager::TrySetupNextEnemyWave() {
    while (true) {
        if (substageDataList.empty() || currentSubstageDataIndex >= Count(substageDataList))
            return false;
        const Shared<SubstageData>& current = substageDataList[currentSubstageDataIndex];
        if (!current->EnemyWaveIDs.empty() && currentEnemyWaveDataIndex < Count(current->EnemyWaveIDs))
            return true;
        // The index moves first, since the two calls after it count from it: one adds the
        // sub-stage ahead, the other removes one behind. The surface is built after both.
        ++currentSubstageDataIndex;
        SetupNextSubstage();
        TryReturnPassedSubstageToPool();
        if (surface)
            surface->Build();
        currentEnemyWaveDataIndex = 0;
    }
}

// Keeps one sub-stage ready ahead of the current one. When the stage moves to index 1, index 2 is
// rented; an index already in the lookup is left as it is.
void StageManager::SetupNextSubstage() {
    if (substageDataList.empty() || currentSubstageDataIndex + 1 >= Count(substageDataList) || !substagePool)
        return;
    const int nextIndex = currentSubstageDataIndex + 1;
    if (substageLookup.contains(nextIndex))
        return;
    const Ref<SubstageContainer> substage =
        substagePool->TryRentAvailableSubstage(substageDataList[nextIndex]->AssetPath);
    if (!substage) {
        LOG.Error("StageManager SetupNextSubstage: No substage available in pool, check preload function to "
                  "prepare substage");
        return;
    }
    substage->GetTransform()->SetParent(stageContainer.Get(), true);
    // Needs the latest sub-stage as it was before PlaceSubstage, or the new one would be placed
    // against itself.
    if (latestSubstage) {
        substage->GetTransform()->SetPosition(
            GetPlatformPosition(latestSubstage->GetTransform()->Position(), latestSubstage->GetWalkableLength()));
    }
    PlaceSubstage(nextIndex, *substage);
}

// Gives back the sub-stage that lies a fixed number of places behind the current one. Near the
// start of the chain that index is negative, and nothing is returned.
bool StageManager::TryReturnPassedSubstageToPool() {
    const int passed = currentSubstageDataIndex - PASSED_SUBSTAGE_INDEX_TO_RETURN_OFFSET;
    if (passed < 0 || passed >= Count(substageDataList))
        return false;
    const Ref<SubstageContainer> substage = substageLookup.GetOr(passed);
    if (!substage)
        return false;
    // The entry goes before the sub-stage does, so UpdateLogic no longer offers fighters a
    // sub-stage that is back in the pool.
    substageLookup.erase(passed);
    if (substagePool)
        substagePool->Return(substage.Get());
    return true;
}

// The opponent's squad is rented into slots of its own, turned to the enemy's start side and set
// into a formation, much as the preload does for the player. Without an arena squad nobody is
// spawned, and DoSpawnEnemiesProcess reports the failure.
Routine StageManager::DoSpawnArenaEnemies() {
    const Shared<ArenaSquadModel> squad = TryGetEnemyArenaSquad();
    if (!squad) {
        LOG.Error("DoSpawnArenaEnemies: GameModeHandler is null");
        co_return;
    }
    co_await enemySpawner->SpawnArenaEnemies(playableCharacterSpawner.Get(), squad,
                                             Bind(this, &StageManager::OnArenaEnemySpawned));
    const Ref<SubstageContainer> first = firstSubstage;
    for (const Ref<PlayerCharacterController>& character : enemyArenaCharacterControllers) {
        if (character && first)
            character->InitStartSide(first->EnemyStartSideVector());
    }
    if (const Ref<FormationsHolder> formation = playableCharacterSpawner->CreateTeamFormation(squad.Get())) {
        // The formation is flipped before it is placed and filled, so the characters are set into
        // the flipped layout.
        formation->FlipYAxis();
        SetTeamFormationPositionOnStage(*formation, GameplayFactionEnum::Enemy);
        playableCharacterSpawner->SetupCharactersFormation(currentGameMode, squad.Get(), enemyArenaCharacterControllers,
                                                           formation.Get(), GameplayFactionEnum::Enemy, {});
    }
}

void StageManager::OnArenaEnemySpawned(PlayerCharacterController* character, int slot) {
    if (slot < 0 || slot >= Count(enemyArenaCharacterControllers)) {
        LOG.Error("{}: Squad index <{}> is out of range", "OnArenaEnemySpawned", slot);
        return;
    }
    enemyArenaCharacterControllers[slot] = character;
}

void StageManager::OnEnemyCharacterLoadCompleted(BaseCharacterController* enemy) {
    // This is the sign DoSpawnEnemiesProcess looks for; one loaded enemy is enough for the wave to
    // count.
    hasWaveSpawned = true;
    // An enemy of the player's character type is an arena opponent. The flash and cross skill
    // handlers are told of it before the event goes out.
    if (dynamic_cast<PlayerCharacterController*>(enemy) && gameplayController) {
        if (gameplayController->GetFlashSkillHandler())
            gameplayController->GetFlashSkillHandler()->UpdateSkillUser(enemy);
        if (gameplayController->GetCrossSkillHandler())
            gameplayController->GetCrossSkillHandler()->UpdateSkillUser(enemy);
    }
    EventEnemyCharacterLoadCompleted(enemy);
}

// The wave is stored first, because UpdateCharactersOnStage reads it. The list is then up to date
// when listeners hear of the enemies, and they receive a copy.
void StageManager::OnEnemySpawned(const CharacterList& enemies) {
    enemyInCurrentWave = enemies;
    waveIndicatorsRoutine.Restart(LoadEnemiesSkillIndicatorsProcess(enemies), this);
    UpdateCharactersOnStage();
    EventSetEnemyCharactersCompleted(CharacterList(enemies));
}

// Every indicator of the wave loads at once, and the wave waits for them all.
Routine StageManager::LoadEnemiesSkillIndicatorsProcess(CharacterList enemies) {
    std::vector<RoutineSlot> loads;
    // Two loads are started for an enemy, so three enemies need six slots. Reserving them up front
    // keeps the vector from moving slots whose routines are already running.
    loads.reserve(enemies.size() * 2);
    for (const Ref<BaseCharacterController>& enemy : enemies) {
        if (!enemy || !playableCharacterSpawner)
            continue;
        loads.emplace_back().Restart(playableCharacterSpawner->LoadCharacterCombatSkillIndicator(enemy), this);
        loads.emplace_back().Restart(playableCharacterSpawner->LoadCharacterFlashSkillIndicator(enemy), this);
    }
    // The loads run side by side, so waiting for them in turn takes about as long as the slowest
    // one.
    for (const RoutineSlot& load : loads)
        co_await load.Handle();
}

// Null entries are left out, so callers can use the characters without checking them. Summons are
// not part of this list; UpdateCharactersOnStage adds those.
CharacterList StageManager::SquadAndWave() const {
    CharacterList characters;
    for (const Ref<PlayerCharacterController>& character : playerCharacterControllers) {
        if (character)
            characters.push_back(character.Get());
    }
    for (const Ref<BaseCharacterController>& enemy : enemyInCurrentWave) {
        if (enemy)
            characters.push_back(enemy);
    }
    return characters;
}

// Rebuilds the list from the squad, the current wave and the summons that can be hit. Call it
// after the squad, the wave or the summons have changed, since nothing here notices by itself.
void StageManager::UpdateCharactersOnStage() {
    ++charactersOnStageVersion;
    charactersOnStage = SquadAndWave();
    // Held as a pointer to the owner so that a missing battle can be told apart without taking the
    // summon manager from it.
    const Owned<SummonManager>* summons = gameplayController ? &gameplayController->GetSummonManager() : nullptr;
    if (!summons || !*summons)
        return;
    for (const auto& summon : (*summons)->SummonedObjectList()) {
        auto* character = dynamic_cast<BaseCharacterController*>(summon.Get());
        if (character && character->CanBeHit())
            charactersOnStage.push_back(character);
    }
}

// The returned list is rebuilt in place, so a caller should not hold on to it across a change of
// the characters on stage. Player has one cached list, and other sides share the second.
const CharacterList& StageManager::OpponentsOnStage(GameplayFactionEnum side) const {
    // Every fighter asks for its closest opponent every step: split once, a side's question reads its opponents alone.
    OpponentsSplit& split = opponentsBySide[side == GameplayFactionEnum::Player ? 0 : 1];
    // The cache is renewed when the character list has changed or when a faction has been set
    // since the last split, because a fighter that changes sides does so without the list
    // changing.
    if (!split.isSplit || split.listVersion != charactersOnStageVersion ||
        split.factionsSet != BaseCharacterController::FactionsSet()) {
        split.opponents.clear();
        for (const Ref<BaseCharacterController>& character : charactersOnStage) {
            if (character && character->GameplayFaction() != side)
                split.opponents.push_back(character);
        }
        split.listVersion = charactersOnStageVersion;
        split.factionsSet = BaseCharacterController::FactionsSet();
        split.isSplit = true;
    }
    return split.opponents;
}

// Dead fighters keep their last sub-stage. The copy allows the list to change while the fighters
// are being updated.
void StageManager::UpdateLogic(float) {
    for (const Ref<BaseCharacterController>& character : CharacterList(charactersOnStage)) {
        if (character && !character->IsDead())
            character->UpdateCurrentSubstage(substageLookup);
    }
}

// True on the last wave of the last sub-stage. With 3 sub-stages and 2 waves in the last, that is
// sub-stage 2, wave 1. A last sub-stage without waves counts as well, since the limit is then -1.
bool StageManager::IsLastEnemyWave() const {
    if (substageDataList.empty() || currentSubstageDataIndex != Count(substageDataList) - 1)
        return false;
    const Shared<SubstageData>& current = substageDataList[currentSubstageDataIndex];
    return currentEnemyWaveDataIndex >= Count(current->EnemyWaveIDs) - 1;
}

void StageManager::ReturnCharacterToPool(BaseCharacterController* character) {
    if (character && characterPool)
        characterPool->Return(character);
}

void StageManager::AddSummonToStage(ISummonAble* summon) {
    auto* character = dynamic_cast<BaseCharacterController*>(summon);
    if (!character)
        return;
    // The list takes its summons from the summon manager, so the new one appears here only if it
    // is already registered there and can be hit.
    UpdateCharactersOnStage();
    StartRoutine(LoadSummonCombatSkillIndicatorsProcess(character));
}

// Nothing waits for a summon's indicators: it fights as soon as it stands on the stage.
Routine StageManager::LoadSummonCombatSkillIndicatorsProcess(Ref<BaseCharacterController> summon) {
    if (summon && playableCharacterSpawner)
        co_await playableCharacterSpawner->LoadCharacterCombatSkillIndicator(summon);
}

void StageManager::SpawnBossCharacterOnStage(BaseCharacterController& enemy, const SubstageContainer& substage,
                                             int spawnIndex) {
    if (enemySpawner)
        enemySpawner->SpawnBossCharacterOnStage(enemy, substage, spawnIndex);
}

void StageManager::SetEnemyStartRotation(BaseCharacterController& enemy) {
    EnemySpawner::SetEnemyStartRotation(enemy);
}

CharacterList StageManager::TryGetEnemiesInCurrentWaveByType(CharacterTypeEnum type) const {
    CharacterList found;
    for (const Ref<BaseCharacterController>& enemy : enemyInCurrentWave) {
        if (enemy && enemy->CharacterData() && enemy->CharacterData()->CharacterType == type)
            found.push_back(enemy);
    }
    return found;
}

// Before Initialize and after Dispose there is no enemy spawner. This and the two getters below
// then answer with zero or an empty list.
int StageManager::GetTotalEnemyAmount() const {
    return enemySpawner ? enemySpawner->GetTotalEnemies() : 0;
}

std::vector<std::string> StageManager::GetAllEnemyIdsInStage() const {
    return enemySpawner ? enemySpawner->GetAllEnemyIdsInStage() : std::vector<std::string>();
}

std::vector<Shared<EnemyCharacterData>> StageManager::GetAllCutsceneEnemyDataInCurrentStage() const {
    return enemySpawner ? enemySpawner->GetEnemyWithCutsceneCharacterData() : std::vector<Shared<EnemyCharacterData>>();
}

// Wave modes return the squad made for the current wave, which is null until one has been spawned.
// Arena returns the opponent's squad from the gameplay handler.
Shared<BaseSquadInfo> StageManager::TryGetEnemyMachinaSettings() const {
    if (IsWaveMode(currentGameMode))
        return enemySquadInCurrentWave;
    if (currentGameMode == GameModeEnum::Arena)
        return TryGetEnemyArenaSquad();
    LOG.Error("TryGetEnemyMachinaSettings, unsupported game mode:{}", ModeName(currentGameMode));
    return nullptr;
}

// Meant for arena battles alone: if the handler's squad is of another kind, or there is no
// handler, this logs an error and returns null.
Shared<ArenaSquadModel> StageManager::TryGetEnemyArenaSquad() const {
    const Owned<BaseGameplayHandler>* handler = gameplayController ? &gameplayController->GameplayHandler() : nullptr;
    Shared<ArenaSquadModel> squad =
        handler && *handler && (*handler)->EnemySquad() ? (*handler)->EnemySquad().As<ArenaSquadModel>() : nullptr;
    if (!squad)
        LOG.Error(
            "TryGetEnemyArenaSquad| The current enemy squad is not Arena squad, this function should not be call");
    return squad;
}

// Returns null once the last sub-stage is behind, or when the current one has no spawn points, so
// callers need to check the result.
Ref<Transform> StageManager::TryGetPlayerFormationTargetPosition(int formationIndex, int aliveCount) const {
    if (substageDataList.empty() || currentSubstageDataIndex >= Count(substageDataList))
        return nullptr;
    const Ref<SubstageContainer> substage = CurrentSubstage();
    if (!substage || !substage->EnemySpawnPoints())
        return nullptr;
    return substage->EnemySpawnPoints()->TryGetPlayerFormationByIndex(formationIndex, aliveCount);
}

// Casts a ray against the stage layer only. When it hits nothing within the maximum distance, the
// source comes back unchanged, so the caller cannot tell a miss from the result.
Vector3 StageManager::GetCalculatedPositionOnStage(Vector3 source, Vector3 direction) const {
    const std::optional<RaycastHit> hit = Physics::TryRaycast(Ray{source, direction}, RAYCAST_MAX_DISTANCE, stageLayer);
    return hit ? hit->point : source;
}

std::optional<Vector3> StageManager::TryGetClosestNavMeshPosition(Vector3 target) const {
    return Navigation::TrySamplePosition(target, NAVMESH_SAMPLE_MAX_DISTANCE);
}

// One skill that targets something other than All is enough for true. The search goes in order, so
// a skill without data ends it with false unless a suitable one came earlier. An empty list gives
// false.
bool StageManager::IsSetupEnemyCombatSkillIndicatorValid(const std::vector<std::string>& combatSkillIds) const {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    for (const std::string& id : combatSkillIds) {
        const Shared<EnemyCombatSkillData> skill = gameData ? gameData->TryGetEnemyCombatSkillData(id) : nullptr;
        if (!skill) {
            LOG.Error("IsSetupEnemyCombatSkillIndicatorValid: can't get combat skill data with combatSkillID : {}", id);
            return false;
        }
        if (skill->GetTargetingType() != SkillTargetingTypeEnum::All)
            return true;
    }
    return false;
}

void StageManager::StopSpawnProcess() {
    if (enemySpawner)
        enemySpawner->StopLoadEnemies();
}

// The spawner's own routines are stopped before the preload that waits on them. The wave's
// indicator loading is separate; Restart and Dispose stop that themselves.
void StageManager::StopLoadProcess() {
    if (playableCharacterSpawner) {
        playableCharacterSpawner->StopLoadProcess();
        playableCharacterSpawner->StopSetupProcess();
    }
    preloadRoutine.Stop();
    spawnRoutine.Stop();
}

// Loading is stopped before the assets are cleared, so that a running load does not go on filling
// pools that have just been emptied.
void StageManager::StopLoadStageProcess() {
    StopLoadProcess();
    StopSpawnProcess();
    ClearLoadedAssets();
}

void StageManager::ClearLoadedAssets() {
    if (characterPool)
        characterPool->ClearLoadedAssets();
    if (substagePool)
        substagePool->ClearLoadedAssets();
    ReleaseIndicatorAssets();
}

void StageManager::ReleaseIndicatorAssets() {
    if (skillIndicatorPool)
        skillIndicatorPool->ClearLoadedAssets();
    crossSkillIndicator.Release();
}

// Squad slots are emptied as their characters go back. Of the wave, only living enemies are
// returned here, and the loop uses a copy in case a return changes the list.
void StageManager::ReturnCharactersToPool() {
    for (Ref<PlayerCharacterController>& character : playerCharacterControllers) {
        if (character && characterPool)
            characterPool->Return(character.Get());
        character = nullptr;
    }
    for (const Ref<BaseCharacterController>& enemy : CharacterList(enemyInCurrentWave)) {
        if (enemy && !enemy->IsDead() && characterPool)
            characterPool->Return(enemy.Get());
    }
    enemyInCurrentWave.clear();
}

// Leaves the stage empty but the pools, spawners and additive scenes in place, ready for another
// PreloadStageProcess. The routines are stopped first, since they would otherwise go on using the
// indexes and lists reset below.
void StageManager::Restart() {
    StopLoadProcess();
    waveIndicatorsRoutine.Stop();
    currentSubstageDataIndex = 0;
    currentEnemyWaveDataIndex = 0;
    charactersOnStage.clear();
    ++charactersOnStageVersion;
    ReturnCharactersToPool();
    for (Ref<PlayerCharacterController>& character : enemyArenaCharacterControllers)
        character = nullptr;
    if (enemySpawner)
        enemySpawner->Restart();
    // The sub-stages still in the lookup go back to the pool before it is cleared; afterwards
    // nothing here would refer to them.
    for (const auto& [index, substage] : Map<int, Ref<SubstageContainer>>(substageLookup)) {
        if (substage && substagePool)
            substagePool->Return(substage.Get());
    }
    substageLookup.clear();
    substageDataList.clear();
    firstSubstage = nullptr;
    latestSubstage = nullptr;
    isStageLoaded = false;
    // Read by the next preload. Initialize and Dispose set it back to false.
    hasRestarted = true;
}

// Works from the outside in: routines stop, events are cut off, and characters go back while their
// pool still exists. Only then are the pools and spawners disposed of and the references dropped.
void StageManager::Dispose() {
    StopLoadProcess();
    waveIndicatorsRoutine.Stop();
    subscriptions.Clear();
    ReturnCharactersToPool();
    if (skillIndicatorPool)
        skillIndicatorPool->Dispose();
    if (characterPool)
        characterPool->Dispose();
    if (substagePool)
        substagePool->Dispose();
    if (enemySpawner)
        enemySpawner->Dispose();
    enemySpawner = nullptr;
    if (playableCharacterSpawner)
        playableCharacterSpawner->Dispose();
    playableCharacterSpawner = nullptr;
    charactersOnStage.clear();
    ++charactersOnStageVersion;
    // Only the map is emptied here. UnloadAdditiveScenes is the step that waits for the scenes'
    // release, and it needs the handles in this map.
    additiveScenes.clear();
    enemySquadInCurrentWave = nullptr;
    crossSkillIndicator.Release();
    gameplayController = nullptr;
    gameModeHandler = nullptr;
    hasRestarted = false;
}

void StageManager::EnableStageComponents() {
    SetStageComponentsActive(true, {});
    // The surface is built after the sub-stages have been switched back on, not before.
    if (surface)
        surface->Build();
}

// Shows or hides the squad, the wave, the sub-stages, the additive scenes and the summons
// together. Scenes named in scenesToLeave keep their present state in both directions.
void StageManager::SetStageComponentsActive(bool isActive, const std::vector<std::string>& scenesToLeave) {
    for (const Ref<BaseCharacterController>& character : SquadAndWave())
        character->SetVisibleComponentActiveStatus(isActive);
    for (const auto& [index, substage] : substageLookup) {
        if (substage)
            substage->SetStageActiveStatus(isActive);
    }
    for (const auto& [name, handle] : additiveScenes) {
        // A scene that failed to load has a null handle and no roots to switch.
        if (!handle || std::ranges::find(scenesToLeave, name) != scenesToLeave.end())
            continue;
        for (const Ref<SceneObject>& root : Scenes::Roots(name))
            root->SetActive(isActive);
    }
    if (gameplayController && gameplayController->GetSummonManager())
        gameplayController->GetSummonManager()->SetSummonObjectsActiveStatus(isActive);
}

// Hides only, and works on the full stage list, so summons that can be hit are hidden too unless
// they are kept. SetStageComponentsActive with true brings the squad and the wave back.
void StageManager::DisableCharactersOnStage(const CharacterList& charactersToKeep) {
    for (const Ref<BaseCharacterController>& character : charactersOnStage) {
        if (character && std::ranges::find(charactersToKeep, character) == charactersToKeep.end())
            character->SetVisibleComponentActiveStatus(false);
    }
}

// Only the effects: the fighters themselves stay drawn through the cut-in and the skill's outcome.
void StageManager::SetCharactersVfxActive(bool isActive) {
    // Goes through the squad and the wave, so the effects of summons are not switched here.
    for (const Ref<BaseCharacterController>& character : SquadAndWave())
        character->SetEffectRendererActiveStatus(isActive);
}

} // namespace pellinor
