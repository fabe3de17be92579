#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/characters/skill_user.h"

namespace pellinor {

class CharacterManager;
class CharacterPool;
class EnemySquadInfo;
class GameDataManager;
class GameplayModifierManager;
class PlayableCharacterSpawner;
class PlayerCharacterController;
class StageManager;
class SubstageContainer;
struct BaseCharacterData;
struct EnemyCharacterData;
struct EnemyWaveData;
struct SquadInfo;
struct SubstageData;

/// Fills the enemy side: it preloads what one wave can show at once, and builds, places and reports each wave.
class EnemySpawner : public Object {
public:
    static constexpr float ENEMY_STARTING_Y_ROTATION = 180;
    static constexpr int ENEMY_BASIC_ATTACK_LEVEL = 1;
    static constexpr float MAX_HEALTH_PERCENTAGE = 100;
    static constexpr int DEFAULT_ARENA_ENEMY_PRELOAD_COUNT = 1;

    /// Once a wave, when all its rents are over.
    Event<const CharacterList&> EnemiesSpawned;
    /// For each enemy that is ready on the stage.
    Event<BaseCharacterController*> EnemySpawned;

    EnemySpawner(CharacterPool* pool, GameDataManager* gameData, CharacterManager* characters, StageManager* stage,
                 GameplayModifierManager* modifiers);

    /// In the arena, `playerCharacterIds` (the squad's, preloaded before) tell which cadets both sides field.
    Routine PreloadEnemies(std::vector<Shared<SubstageData>> substages, GameModeEnum gameMode,
                           std::vector<std::string> playerCharacterIds);
    /// A wave that cannot be spawned logs, and raises no event.
    Routine SpawnEnemiesFromData(Shared<EnemyWaveData> wave, Ref<SubstageContainer> substage, Ref<Transform> container,
                                 Shared<EnemySquadInfo> squad);
    Routine SpawnArenaEnemies(Ref<PlayableCharacterSpawner> spawner, Shared<SquadInfo> squad,
                              Callback<Ref<PlayerCharacterController>, int> onSpawned);
    void SpawnBossCharacterOnStage(BaseCharacterController& enemy, const SubstageContainer& substage, int spawnIndex);
    static void SetEnemyStartRotation(BaseCharacterController& enemy);

    std::vector<Shared<EnemyCharacterData>> GetEnemyWithCutsceneCharacterData() const;
    /// Empty, with a log, before the preload.
    std::vector<std::string> GetAllEnemyIdsInStage() const;
    int GetTotalEnemies() const { return totalEnemies; }

    void StopLoadEnemies();
    void Restart();
    void Dispose();

private:
    struct EnemySpawnInfo;

    void OnEnemyRented(Shared<EnemySpawnInfo> info, Ref<BaseCharacterController> character);
    void CompleteEnemy(const EnemySpawnInfo& info, BaseCharacterController& character);
    bool InitCustomPlayableEnemy(const EnemySpawnInfo& info, BaseCharacterController& character);
    /// The enemy-side indicators that the combat skills of an enemy character rent when it spawns.
    std::vector<std::string> EnemyIndicatorIds(const BaseCharacterData& data) const;
    void PlaceAtSpawnPoint(BaseCharacterController& enemy, const SubstageContainer& substage, int spawnIndex) const;
    std::vector<ElementTypeEnum> GetElements(const std::vector<std::string>& pairings, int index,
                                             const std::string& waveId) const;

    Ref<CharacterPool> characterPool;
    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    Ref<StageManager> stageManager;
    Ref<GameplayModifierManager> gameplayModifierManager;
    std::optional<std::vector<Shared<EnemyWaveData>>> enemyWaves;
    std::vector<RoutineSlot> rents;
    CharacterList spawnedEnemies;
    int totalEnemies = 0;
};

} // namespace pellinor
