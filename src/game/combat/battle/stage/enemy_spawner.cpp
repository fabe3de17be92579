/*
 * Loads a stage's enemies ahead of the battle and brings them on wave by wave. Preloading works
 * out how many characters and skill indicators the pools must hold and remembers the waves for
 * later queries. Spawning then rents one character per wave entry; each rent calls back to have
 * its enemy registered with the squad, given stats, placed and announced, and the wave is
 * announced once the rents have been awaited. Arena opponents take a separate path, in which the
 * playable character spawner does the renting and setup. Both paths share the list of spawned
 * enemies, which is emptied when a spawn begins.
 */
#include "game/combat/battle/stage/enemy_spawner.h"

#include "game/backend/models/arena_models.h"
#include "game/combat/battle/gameplay_modifier_manager.h"
#include "game/combat/battle/stage/playable_character_spawner.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/characters/character_pool.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/targeting/skill_indicator_pool.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/character/character_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/character_helper.h"
#include "game/data/custom_character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/enemy_squad_info.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "EnemySpawner");

/// For each key, the largest sum of its counts over three waves in a row (or over the waves of a shorter stage).
template <typename Key>
Map<Key, int> LargestOverThreeWavesInARow(const std::vector<Map<Key, int>>& waves) {
    // With counts of 2, 3, 1 and 4 for one key, the windows give 6, 8, 5 and 4, so 8 is kept. The
    // short windows at the end cannot raise the result, because a longer window before them
    // already contains their waves.
    Map<Key, int> largest;
    for (size_t index = 0; index < waves.size(); ++index) {
        Map<Key, int> together = waves[index];
        // The bound also covers short stages: with two waves, the first window simply holds both.
        for (size_t next = index + 1; next < std::min(index + 3, waves.size()); ++next)
            for (const auto& [key, count] : waves[next])
                together[key] += count;
        for (const auto& [key, count] : together) {
            // A key seen for the first time starts at zero here, so the first window that holds it
            // sets its value.
            int& wanted = largest[key];
            wanted = std::max(wanted, count);
        }
    }
    return largest;
}

// Modes whose enemies come from wave data. Preloading logs an error and loads nothing for a mode
// that is neither listed here nor the arena.
bool IsWaveMode(GameModeEnum mode) {
    return mode == GameModeEnum::Mission || mode == GameModeEnum::Story || mode == GameModeEnum::Blitz ||
           mode == GameModeEnum::AnimaHarvest || mode == GameModeEnum::TacticalDrill ||
           mode == GameModeEnum::Gauntlet || mode == GameModeEnum::Tower;
}

} // namespace

/// One enemy of a wave, as the wave data gives it.
struct EnemySpawner::EnemySpawnInfo {
    // The place in the wave's lists, which is also the index under which the enemy is registered
    // with its squad.
    int Index = 0;
    // Begins as the id in the wave data. For a custom enemy it is replaced by the id of the
    // character that it is made from, since that is what the pool rents.
    std::string Id;
    std::string WaveId;
    int SpawnIndex = 0;
    int Level = 1;
    int CombatSkillLevel = 1;
    // Empty when the wave gives no usable value; the health then stays as the stats set it.
    std::optional<float> StartHPPercent;
    // Set just for custom playable enemies, and decides which way CompleteEnemy builds the stats.
    Shared<CustomPlayableCharacterData> CustomData;
    std::vector<ElementTypeEnum> Weaknesses;
    std::vector<ElementTypeEnum> Resistances;
    Ref<SubstageContainer> Substage;
    Ref<Transform> Container;
    Shared<EnemySquadInfo> Squad;
};

EnemySpawner::EnemySpawner(CharacterPool* pool, GameDataManager* gameData, CharacterManager* characters,
                           StageManager* stage, GameplayModifierManager* modifiers)
    : characterPool(pool), gameDataManager(gameData), characterManager(characters), stageManager(stage),
      gameplayModifierManager(modifiers) {}

// The arguments are taken by value because the routine suspends while the pools load, and
// references could outlive what they point to.
Routine EnemySpawner::PreloadEnemies(std::vector<Shared<SubstageData>> substages, GameModeEnum gameMode,
                                     std::vector<std::string> playerCharacterIds) {
    if (gameMode == GameModeEnum::Arena) {
        // A squad can only come from a stage manager, so past the next check stageManager is known
        // to be set and is used without another test.
        const Shared<ArenaSquadModel> squad = stageManager ? stageManager->TryGetEnemyArenaSquad() : nullptr;
        if (!squad || !gameDataManager)
            co_return;
        // Without a spawner the characters are still preloaded, but no indicators are counted for
        // them.
        const PlayableCharacterSpawner* spawner =
            stageManager->GetPlayableCharacterSpawner() ? stageManager->GetPlayableCharacterSpawner().Get() : nullptr;
        Map<Shared<BaseCharacterData>, int> table;
        Map<std::string, int> indicators;
        for (const std::string& id : squad->Characters) {
            if (id.empty())
                continue;
            const Shared<BaseCharacterData> data = gameDataManager->TryGetCharacterData(id);
            if (!data) {
                LOG.Error("PreloadEnemiesFromDefenderSquadData| Character data for id:{} could not be found", id);
                continue;
            }
            // The pool tops each character up to its count, and a cadet whom both squads field already has the
            // player's instance there: the opponent's comes on top of it.
            const int count =
                DEFAULT_ARENA_ENEMY_PRELOAD_COUNT + static_cast<int>(std::ranges::count(playerCharacterIds, id));
            // The first entry stands when an id repeats. The repeat is skipped before its
            // indicators are counted, so characters and indicators stay in step.
            if (!table.TryAdd(data, count)) {
                LOG.Error(
                    "PreloadEnemiesFromDefenderSquadData| Duplicate character id in enemy squad should not happen");
                continue;
            }
            if (spawner)
                for (const std::string& indicatorId :
                     spawner->SkillIndicatorIds(id, squad.Get(), GameplayFactionEnum::Enemy))
                    ++indicators[indicatorId];
        }
        // The opponent's skills draw the enemy side's indicators, which the squad's preload does not hold.
        const Ref<SkillIndicatorPool> indicatorPool = stageManager->GetSkillIndicatorPool();
        if (indicatorPool) {
            std::vector<std::string> indicatorIds;
            // The indicator pool is given one id per missing instance: with 3 wanted and 1 idle,
            // the id is added twice.
            for (const auto& [indicatorId, wanted] : indicators)
                for (int have = indicatorPool->IdleCount(indicatorId); have < wanted; ++have)
                    indicatorIds.push_back(indicatorId);
            if (!indicatorIds.empty())
                co_await indicatorPool->PreloadSkillIndicators(std::move(indicatorIds));
        }
        if (characterPool)
            co_await characterPool->PreloadCharacters(std::move(table));
        co_return;
    }
    if (!IsWaveMode(gameMode)) {
        LOG.Error("PreloadEnemies, unsupported game mode:{}", gameMode ? gameMode.Value() : std::string("None"));
        co_return;
    }
    if (!gameDataManager)
        co_return;
    std::vector<Shared<EnemyWaveData>> waves;
    // Reset here so that a second preload counts afresh instead of adding to the previous stage's
    // total.
    totalEnemies = 0;
    for (const Shared<SubstageData>& substage : substages) {
        if (!substage)
            continue;
        for (const std::string& waveId : substage->EnemyWaveIDs) {
            // A wave without data is left out of both the total and the list. A wave id that
            // appears twice is counted twice, as it is fought twice.
            if (Shared<EnemyWaveData> wave = gameDataManager->TryGetEnemyWaveData(gameMode, waveId)) {
                totalEnemies += Count(wave->EnemyIDs);
                waves.push_back(std::move(wave));
            }
        }
    }
    // Stored before the empty check, so after a preload without waves the later queries see an
    // empty list and not a missing one.
    enemyWaves = waves;
    if (waves.empty()) {
        LOG.Error("No enemy waves data has been assigned");
        co_return;
    }
    // The next wave comes on as soon as the last enemy of a wave falls, while the fallen still play out their
    // deaths: they keep their instances and skill indicators until then. A wave that a cut-scene skill sweeps away
    // still lies there when the one after it falls as fast, so the pools hold as many of each as three waves in a row
    // can have out at once.
    std::vector<Map<Shared<BaseCharacterData>, int>> charactersByWave;
    std::vector<Map<std::string, int>> indicatorsByWave;
    for (const Shared<EnemyWaveData>& wave : waves) {
        Map<Shared<BaseCharacterData>, int>& characters = charactersByWave.emplace_back();
        Map<std::string, int>& indicators = indicatorsByWave.emplace_back();
        for (const std::string& id : wave->EnemyIDs) {
            // A custom enemy is counted under the character that it is made from.
            // SpawnEnemiesFromData makes the same swap before renting, so the preloaded instance
            // is the one asked for.
            const Shared<CustomPlayableCharacterData> custom = gameDataManager->TryGetCustomPlayableCharacterData(id);
            const Shared<BaseCharacterData> data = gameDataManager->TryGetCharacterData(
                custom ? std::string_view(custom->CharacterID) : std::string_view(id));
            if (!data)
                continue;
            // Counts copies within this one wave; the sums over neighbouring waves are made
            // further down.
            ++characters[data];
            for (const std::string& indicatorId : EnemyIndicatorIds(*data))
                ++indicators[indicatorId];
        }
    }
    const Ref<SkillIndicatorPool> indicatorPool = stageManager ? stageManager->GetSkillIndicatorPool() : nullptr;
    if (indicatorPool) {
        // The instances kept from before a restart count.
        std::vector<std::string> indicatorIds;
        // Here the idle instances are subtracted by hand: 8 wanted with 5 idle adds the id three
        // times. The character pool below takes the full wanted counts instead.
        for (const auto& [indicatorId, wanted] : LargestOverThreeWavesInARow(indicatorsByWave))
            for (int count = indicatorPool->IdleCount(indicatorId); count < wanted; ++count)
                indicatorIds.push_back(indicatorId);
        if (!indicatorIds.empty())
            co_await indicatorPool->PreloadSkillIndicators(std::move(indicatorIds));
    }
    if (characterPool)
        co_await characterPool->PreloadCharacters(LargestOverThreeWavesInARow(charactersByWave));
}

// Lists an id once per skill that needs an indicator, repeats included, because two skills with
// the same indicator count as two instances. It uses gameDataManager unchecked, so callers must
// have tested it first.
std::vector<std::string> EnemySpawner::EnemyIndicatorIds(const BaseCharacterData& data) const {
    std::vector<std::string> indicatorIds;
    // A playable character fielded as an enemy has a different data type and gets an empty list.
    if (!dynamic_cast<const EnemyCharacterData*>(&data))
        return indicatorIds;
    for (const std::string& skillId : CharacterHelper::GetCombatSkillIds(data, std::nullopt)) {
        const Shared<CombatSkillData> skill = gameDataManager->TryGetEnemyCombatSkillData(skillId);
        if (!skill)
            continue;
        const SkillTargetingTypeEnum targeting = skill->GetTargetingType();
        if (targeting && targeting->IsNeedIndicator)
            indicatorIds.push_back(
                SkillIndicatorDataHelper::GetIndicatorIdFromAOESkill(*skill, GameplayFactionEnum::Enemy));
    }
    return indicatorIds;
}

// Looks up the element pairing for one enemy of a wave. Bad data is logged and gives an empty
// list, so the enemy still spawns, just without those elements.
std::vector<ElementTypeEnum> EnemySpawner::GetElements(const std::vector<std::string>& pairings, int index,
                                                       const std::string& waveId) const {
    // An empty list means that the wave sets no pairings, which is normal and not logged. Once a
    // wave sets some, it needs an entry for each enemy.
    if (pairings.empty())
        return {};
    if (index >= Count(pairings)) {
        LOG.Error("Element pairing index out of range for a monster wave.");
        return {};
    }
    const std::string& id = pairings[index];
    if (id.empty()) {
        LOG.Error("Element pairing id is empty for a monster wave id: {}", waveId);
        return {};
    }
    const Shared<ElementPairingInfo> pairing =
        gameDataManager ? gameDataManager->TryGetElementPairingInfo(id) : nullptr;
    if (!pairing) {
        LOG.Error("Element pairing not found for a monster wave using Id: {}", id);
        return {};
    }
    return pairing->Elements;
}

// Starts the rents for the whole wave first and waits for them afterwards, so that one slow load
// does not hold back the start of the next. The finished enemies arrive through OnEnemyRented, not
// through the rents themselves.
Routine EnemySpawner::SpawnEnemiesFromData(Shared<EnemyWaveData> wave, Ref<SubstageContainer> substage,
                                           Ref<Transform> container, Shared<EnemySquadInfo> squad) {
    if (!wave || wave->EnemyIDs.empty()) {
        LOG.Error("No enemy wave data, cannot spawn enemies");
        co_return;
    }
    // Done before renting, because a rented enemy is placed from this sub-stage's spawn points as
    // soon as it arrives.
    if (substage)
        substage->MoveSpawnTemplateToTargetDivision(wave->Division);
    spawnedEnemies.clear();
    const int amount = Count(wave->EnemyIDs);
    // Ids, spawn indices and levels are parallel lists read by the same index. They must be
    // equally long, or nothing of the wave is spawned. The skill level, health and element lists
    // may be shorter and have fallbacks.
    if (Count(wave->EnemySpawnIndices) != amount) {
        LOG.Error("Enemy ID amount is not matched with enemy spawn indice amount");
        co_return;
    }
    if (Count(wave->EnemyLevel) != amount) {
        LOG.Error("Enemy ID amount is not matched with enemy level amount");
        co_return;
    }
    const int levelIncrement = gameplayModifierManager ? gameplayModifierManager->TotalEnemyLevelIncremental() : 0;
    rents.clear();
    for (int index = 0; index < amount; ++index) {
        // Shared with the rent's callback, which may run after this loop has moved on to the next
        // enemy.
        auto info = MakeShared<EnemySpawnInfo>();
        info->Index = index;
        info->Id = wave->EnemyIDs[index];
        info->WaveId = wave->ID;
        info->SpawnIndex = wave->EnemySpawnIndices[index];
        // A wave level of 10 with an increment of 5 gives 15. The level feeds the stats of
        // ordinary enemies; a custom enemy's stats are built from its custom data instead.
        info->Level = wave->EnemyLevel[index] + levelIncrement;
        if (index < Count(wave->EnemyCombatSkillsLevels)) {
            info->CombatSkillLevel = wave->EnemyCombatSkillsLevels[index];
        } else {
            LOG.Error("No combat skill level for enemy {} of wave {}; it uses level 1", index, wave->ID);
            info->CombatSkillLevel = 1;
        }
        if (index < Count(wave->StartHPs)) {
            const int percent = wave->StartHPs[index];
            // Zero or less is logged and dropped, so the enemy starts with its normal health
            // rather than dead.
            if (percent > 0)
                info->StartHPPercent = static_cast<float>(percent);
            else
                LOG.Error("Start HP is less than or equal to 0. This is not allowed. Enemy wave id: {}, index: {}",
                          wave->ID, index);
        }
        if (gameDataManager) {
            // The custom lookup needs the wave's own id, so it has to happen before the id is
            // replaced.
            info->CustomData = gameDataManager->TryGetCustomPlayableCharacterData(info->Id);
            if (info->CustomData)
                info->Id = info->CustomData->CharacterID;
        }
        info->Weaknesses = GetElements(wave->Weaknesses, index, wave->ID);
        info->Resistances = GetElements(wave->Resistances, index, wave->ID);
        info->Substage = substage;
        info->Container = container;
        info->Squad = squad;
        if (!characterPool)
            co_return;
        rents.emplace_back().Restart(characterPool->Rent(
            info->Id, GameplayFactionEnum::Enemy,
            Bind(this, [this, info](Ref<BaseCharacterController> character) { OnEnemyRented(info, character); })));
    }
    // Goes by index and copies the handle because the list can be cleared during a wait, by
    // StopLoadEnemies for example. An iterator would then dangle, whereas the count is read again
    // on each pass.
    for (int index = 0; index < Count(rents); ++index) {
        const RoutineHandle handle = rents[index].Handle();
        co_await handle;
    }
    rents.clear();
    // Listeners get a copy, since one that starts the next wave would empty the member list while
    // it is still being passed round.
    const CharacterList spawned = spawnedEnemies;
    EnemiesSpawned(spawned);
}

// Runs once a rent delivers its character. A null character is passed over, so the wave goes on
// without that enemy.
void EnemySpawner::OnEnemyRented(Shared<EnemySpawnInfo> info, Ref<BaseCharacterController> character) {
    if (!character)
        return;
    // An enemy must hold its index in the squad before it is set up. One that has no squad, or
    // whose entry is refused, goes back to the pool and is never announced.
    if (!info->Squad || !info->Squad->TryAddCharacterToIndexLookup(character->GetUId(), info->Index)) {
        LOG.Error("Fail to add character <{}> from wave <{}> to squad index lookup", info->Id, info->WaveId);
        if (characterPool)
            characterPool->Return(character.Get());
        return;
    }
    CompleteEnemy(*info, *character);
}

// Builds a custom enemy's stats from its custom data and its squad pairing. It requires
// info.CustomData to be set. On false the character is still rented, and the caller has to return
// it.
bool EnemySpawner::InitCustomPlayableEnemy(const EnemySpawnInfo& info, BaseCharacterController& character) {
    auto* player = dynamic_cast<PlayerCharacterController*>(&character);
    if (!player || !gameDataManager || !characterManager || !stageManager)
        return false;
    const int bondLevel = gameDataManager->GetCharacterGlobalConfig()->EnemyPlayableCharacterBondLevel;
    const Shared<CharacterPairingInfo> pairing =
        info.Squad ? info.Squad->TryGetCharacterPairingInfo(std::string_view(info.Id)) : nullptr;
    if (!pairing) {
        LOG.Error("No pairing for custom playable enemy {}", info.Id);
        return false;
    }
    // A missing partner or bond is not a failure: the configuration is then built with an empty
    // bond id. A missing pairing, tested above, is one.
    const std::optional<std::string> bondId =
        pairing->HasPartner() ? gameDataManager->TryGetBondID(pairing->PartnerID) : std::nullopt;
    const std::optional<OverrideStatConfig> config =
        CustomCharacterHelper::GetCustomPlayableCharacterOverrideStatConfig(*info.CustomData,
                                                                            bondId.value_or(std::string()), bondLevel);
    if (!config)
        return false;
    const Shared<CharacterStatInfo> stats =
        characterManager->TryGetPlayerCharacterStatInfo(info.Id, info.Squad.Get(), *config);
    if (!stats)
        return false;
    // The wave's elements replace those in the stats, and must be in place before the spawner
    // initialises the character from them.
    stats->Weaknesses = info.Weaknesses;
    stats->Resistances = info.Resistances;
    if (const Owned<PlayableCharacterSpawner>& spawner = stageManager->GetPlayableCharacterSpawner())
        spawner->InitPlayableCharacter(player, *stats, nullptr, true);
    return true;
}

// Takes a rented character to a finished enemy. The order matters: stats come first, since the
// starting health is a share of the maximum that they set, and the announcement comes last, when
// the enemy is active and placed. If the stats cannot be built, the character goes back to the
// pool before it is activated or listed.
void EnemySpawner::CompleteEnemy(const EnemySpawnInfo& info, BaseCharacterController& character) {
    if (auto* withCutscene = dynamic_cast<EnemyWithCutsceneCharacterController*>(&character))
        withCutscene->InitCutsceneSkill(info.Id);
    if (info.CustomData) {
        // An enemy whose stats cannot be built is abandoned like any other.
        if (!InitCustomPlayableEnemy(info, character)) {
            if (characterPool)
                characterPool->Return(&character);
            return;
        }
    } else {
        // A missing character manager is handled like missing stats.
        const Shared<CharacterStatInfo> stats =
            characterManager
                ? characterManager->TryGetEnemyCharacterStatInfo(info.Id, info.Level, info.Weaknesses, info.Resistances)
                : nullptr;
        if (!stats) {
            if (characterPool)
                characterPool->Return(&character);
            return;
        }
        character.InitStats(*stats, nullptr);
        character.InitCombat(ENEMY_BASIC_ATTACK_LEVEL);
        character.InitCharacterHandler();
    }
    // Applies to custom and ordinary enemies alike, after either way of building the stats.
    if (gameDataManager) {
        const Shared<CharacterGlobalConfig>& config = gameDataManager->GetCharacterGlobalConfig();
        character.SetAllCombatSkillsLevel(info.CombatSkillLevel, config->SkillLevelExtras,
                                          config->SkillLevelExtraValue);
    }
    if (info.Container)
        character.GetTransform()->SetParent(info.Container.Get(), true);
    if (info.Substage)
        character.InitStartSide(info.Substage->EnemyStartSideVector());
    character.GetSceneObject()->SetActive(true);
    if (info.StartHPPercent && character.StatsController()) {
        CharacterStatsController& stats = *character.StatsController();
        // The percentage is taken as a share of MAX_HEALTH_PERCENTAGE: a value of half that
        // constant leaves the enemy at half of its maximum health.
        stats.SetHealth(stats.MaxHealth() * *info.StartHPPercent / MAX_HEALTH_PERCENTAGE, ActionClassEnum::None);
    }
    // A character without data gets an empty type and ends in the error branch below. It keeps its
    // current position, but is still turned, listed and announced.
    const CharacterTypeEnum type =
        character.CharacterData() ? character.CharacterData()->CharacterType : CharacterTypeEnum();
    // Bosses have a point of their own on the sub-stage; the spawn index is passed along as the
    // fallback. A mini boss is placed like a regular enemy.
    if (type == CharacterTypeEnum::Boss) {
        if (info.Substage)
            SpawnBossCharacterOnStage(character, *info.Substage, info.SpawnIndex);
    } else if (type == CharacterTypeEnum::Enemy || type == CharacterTypeEnum::EliteEnemy ||
               type == CharacterTypeEnum::MiniBoss || type == CharacterTypeEnum::PlayableCharacter) {
        if (info.Substage)
            PlaceAtSpawnPoint(character, *info.Substage, info.SpawnIndex);
    } else {
        LOG.Error("Unsupported character type:{} when try to set enemy position", type);
    }
    SetEnemyStartRotation(character);
    // Listed before the event goes out, so the list already includes this enemy when listeners
    // react.
    spawnedEnemies.push_back(&character);
    EnemySpawned(&character);
}

// Moves the enemy to the navigation mesh position closest to its spawn point. If the mesh has none
// nearby, the raw point is used; if the index has no point, the enemy stays where it is.
void EnemySpawner::PlaceAtSpawnPoint(BaseCharacterController& enemy, const SubstageContainer& substage,
                                     int spawnIndex) const {
    const std::optional<Vector3> point = substage.TryGetSpawnPointByIndex(spawnIndex);
    if (!point) {
        LOG.Error("No spawn point {} on the sub-stage", spawnIndex);
        return;
    }
    const std::optional<Vector3> onMesh =
        stageManager ? stageManager->TryGetClosestNavMeshPosition(*point) : std::nullopt;
    if (!onMesh)
        LOG.Error("No navigation mesh near spawn point {} at {}", spawnIndex,
                  fmt::format("({}, {}, {})", point->x, point->y, point->z));
    enemy.GetTransform()->SetPosition(onMesh.value_or(*point));
}

void EnemySpawner::SpawnBossCharacterOnStage(BaseCharacterController& enemy, const SubstageContainer& substage,
                                             int spawnIndex) {
    const Ref<Transform>& bossPoint = substage.BossSpawnPoint();
    // A sub-stage without a boss point still gets its boss, at the numbered spawn point that the
    // wave gives.
    if (!bossPoint) {
        LOG.Error("Sub-stage {} has no boss point", substage.GetSceneObject()->Name());
        PlaceAtSpawnPoint(enemy, substage, spawnIndex);
        return;
    }
    const Vector3 point = bossPoint->Position();
    const std::optional<Vector3> onMesh =
        stageManager ? stageManager->TryGetClosestNavMeshPosition(point) : std::nullopt;
    if (!onMesh)
        LOG.On(LogChannel::StagingAndDevelopment)
            .Info("No navigation mesh near the boss point at {}",
                  fmt::format("({}, {}, {})", point.x, point.y, point.z));
    enemy.GetTransform()->SetPosition(onMesh.value_or(point));
}

void EnemySpawner::SetEnemyStartRotation(BaseCharacterController& enemy) {
    Transform& transform = *enemy.GetTransform();
    Vector3 angles = transform.EulerAngles();
    // Just the heading is replaced; the other two angles keep the values that the transform had.
    angles.y = ENEMY_STARTING_Y_ROTATION;
    transform.SetEulerAngles(angles);
}

// Spawns the opposing squad of an arena battle. The spawner builds the characters, so the wave
// checks and CompleteEnemy play no part here. Without a spawner the closing event still goes out,
// with an empty list.
Routine EnemySpawner::SpawnArenaEnemies(Ref<PlayableCharacterSpawner> spawner, Shared<SquadInfo> squad,
                                        Callback<Ref<PlayerCharacterController>, int> onSpawned) {
    spawnedEnemies.clear();
    if (spawner) {
        co_await spawner->RentPlayableCharacterBySquad(
            GameModeEnum::Arena, squad, GameplayFactionEnum::Enemy,
            Bind(this, [this, onSpawned](Ref<PlayerCharacterController> character, int slot) {
                if (!character)
                    return;
                spawnedEnemies.push_back(character.Get());
                // The caller's callback comes before the turn, so a heading that it sets is
                // overwritten, and before EnemySpawned, so its own setup is finished when
                // listeners hear of the enemy.
                if (onSpawned)
                    onSpawned(character, slot);
                SetEnemyStartRotation(*character);
                EnemySpawned(character.Get());
            }));
    }
    const CharacterList spawned = spawnedEnemies;
    EnemiesSpawned(spawned);
}

// Finds the enemies of the remembered waves that have a cut-scene, in order of first appearance.
// It depends on a wave preload having run; until then it logs an error and returns nothing.
std::vector<Shared<EnemyCharacterData>> EnemySpawner::GetEnemyWithCutsceneCharacterData() const {
    std::vector<Shared<EnemyCharacterData>> result;
    if (!enemyWaves) {
        LOG.Error("Enemy waves data is missing");
        return result;
    }
    if (!gameDataManager)
        return result;
    for (const Shared<EnemyWaveData>& wave : *enemyWaves) {
        for (const std::string& id : wave->EnemyIDs) {
            const Shared<EnemyCharacterData> data = gameDataManager->TryGetEnemyCharacterData(id);
            // Ids without enemy character data are skipped. The search through the results keeps
            // an enemy that appears in several waves from being listed twice.
            if (!data || std::ranges::find(result, data) != result.end())
                continue;
            const Shared<EnemyCutsceneSkillData> cutscene = gameDataManager->TryGetEnemyCutsceneSkillData(id);
            const Shared<EnemyUltimateSkillData> ultimate = gameDataManager->TryGetEnemyUltimateSkillData(id);
            // Either skill is enough, and an enemy whose two skills both have a cut-scene is still
            // added once.
            if ((cutscene && cutscene->HasCutscene()) || (ultimate && ultimate->HasCutscene()))
                result.push_back(data);
        }
    }
    return result;
}

// Gives each id once, exactly as the wave data writes it: a custom enemy appears under its custom
// id, not under that of its character. Like the query above, it needs a wave preload first.
std::vector<std::string> EnemySpawner::GetAllEnemyIdsInStage() const {
    if (!enemyWaves) {
        LOG.Error("Enemy waves data is missing");
        return {};
    }
    Set<std::string> ids;
    for (const Shared<EnemyWaveData>& wave : *enemyWaves)
        ids.InsertAll(wave->EnemyIDs);
    return ids.ToList();
}

// Lets go of the rents in progress. Enemies that have already been delivered are not returned to
// the pool here.
void EnemySpawner::StopLoadEnemies() {
    rents.clear();
}

// Forgets the stage but keeps the references to the pool and managers, so the spawner can preload
// again straight away. Until it does, the wave queries report missing data.
void EnemySpawner::Restart() {
    totalEnemies = 0;
    enemyWaves.reset();
    StopLoadEnemies();
}

// The rents are dropped while the pool reference is still set, and the references are cleared
// afterwards. Unlike after a restart, the spawner cannot load enemies again.
void EnemySpawner::Dispose() {
    StopLoadEnemies();
    characterPool = nullptr;
    gameDataManager = nullptr;
    characterManager = nullptr;
    stageManager = nullptr;
    gameplayModifierManager = nullptr;
    totalEnemies = 0;
}

} // namespace pellinor
