#pragma once

#include "engine/scene/layer.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/characters/skill_user.h"
#include "game/data/records/stage_data.h"
#include "game/services/assets/load_handle.h"

#include <array>

namespace engine {
class NavigationSurface;
}

namespace pellinor {

class AssetSceneHandle;
class BaseGameModeHandler;
class CharacterPool;
class CrossSkillIndicator;
class EnemySpawner;
class EnemySquadInfo;
class FormationsHolder;
class GameplayController;
class PlayableCharacterSpawner;
class PlayerCharacterController;
class SkillIndicatorPool;
class SubstageContainer;
class SubstagePool;
class TeamFormationConfigs;
struct ArenaSquadModel;
struct BaseSquadInfo;
struct EnemyCharacterData;
struct EnemyWaveData;
struct SquadInfo;

/// A squad by slot; an empty slot holds nobody.
using SquadSlots = std::array<Ref<PlayerCharacterController>, 4>;
/// The share loaded, and whether loading has finished.
using LoadProgressCallback = Callback<float, bool>;

/// The stage of one battle: the chain of sub-stages along +z, the scenes that dress it, its characters and its waves.
class StageManager : public Component {
public:
    static constexpr const char* CROSS_SKILL_INDICATOR_ADDRESS_NAME = "CrossSkillIndicator";
    static constexpr int PRE_CREATE_SUBSTAGE_COUNT = 1;
    static constexpr int PASSED_SUBSTAGE_INDEX_TO_RETURN_OFFSET = 3;
    static constexpr float NAVMESH_SAMPLE_MAX_DISTANCE = 3;
    static constexpr float RAYCAST_MAX_DISTANCE = 500;

    Event<BaseCharacterController*> EventPlayerCharacterLoadCompleted;
    /// The squad stands in formation.
    Event<const CharacterList&> EventSetPlayerCharactersCompleted;
    Event<BaseCharacterController*> EventEnemyCharacterLoadCompleted;
    Event<const CharacterList&> EventSetEnemyCharactersCompleted;
    /// Also for a wave that cannot be spawned.
    Event<> EventCharacterLoadFailed;
    Event<> EventSubstageLoadFailed;
    /// No wave is left. With the enemy that ended the last one, if any.
    Event<BaseCharacterController*> EventStageCompleted;
    Event<int> EventSubStageDataIndexIncreased;

    void Describe(Fields& fields) override;
    void Initialize(GameplayController* battle);
    /// Back to before the preload. What is loaded stays.
    void Restart();
    void Dispose();

    /// Loads and builds the stage, the squad and the first wave.
    RoutineHandle PreloadStageProcess(GameModeEnum gameMode, LoadProgressCallback onProgress);
    /// Also releases what has been loaded.
    void StopLoadStageProcess();
    Routine UnloadAdditiveScenes();

    void EnableStageComponents();
    void DisableStageComponents() { SetStageComponentsActive(false, {}); }
    void DisableStageComponentsExceptAdditionalScenes(const std::vector<std::string>& sceneNames) {
        SetStageComponentsActive(false, sceneNames);
    }
    void DisableCharactersOnStage(const CharacterList& charactersToKeep = {});
    void EnableCharactersVfx() { SetCharactersVfxActive(true); }
    void DisableCharactersVfx() { SetCharactersVfxActive(false); }

    void UpdateLogic(float gameDeltaTime);
    void UpdateNextWaveIndex() { ++currentEnemyWaveDataIndex; }
    /// Spawns the current wave, moving along the chain when it must, or completes the stage.
    RoutineHandle SpawnEnemiesProcess(BaseCharacterController* prevWaveLastEnemy);
    void StopSpawnProcess();
    bool IsLastEnemyWave() const;
    void RaiseStageCompletedEvent(BaseCharacterController* lastEnemy) { EventStageCompleted(lastEnemy); }
    void ReturnCharacterToPool(BaseCharacterController* character);
    void AddSummonToStage(ISummonAble* summon);
    void SpawnBossCharacterOnStage(BaseCharacterController& enemy, const SubstageContainer& substage, int spawnIndex);
    void SetEnemyStartRotation(BaseCharacterController& enemy);

    [[nodiscard]] CharacterList TryGetEnemiesInCurrentWaveByType(CharacterTypeEnum type) const;
    [[nodiscard]] CharacterList TryGetBossesInCurrentWave() const {
        return TryGetEnemiesInCurrentWaveByType(CharacterTypeEnum::Boss);
    }
    [[nodiscard]] CharacterList TryGetMiniBoessesInCurrentWave() const {
        return TryGetEnemiesInCurrentWaveByType(CharacterTypeEnum::MiniBoss);
    }
    bool HasEnemyTypeInCurrentWave(CharacterTypeEnum type) const {
        return !TryGetEnemiesInCurrentWaveByType(type).empty();
    }
    bool HasBossInCurrentWave() const { return HasEnemyTypeInCurrentWave(CharacterTypeEnum::Boss); }
    bool HasMiniBossInCurrentWave() const { return HasEnemyTypeInCurrentWave(CharacterTypeEnum::MiniBoss); }
    int GetTotalEnemyAmount() const;
    std::vector<std::string> GetAllEnemyIdsInStage() const;
    std::vector<Shared<EnemyCharacterData>> GetAllCutsceneEnemyDataInCurrentStage() const;
    /// The opposing squad, which holds them.
    [[nodiscard]] Shared<BaseSquadInfo> TryGetEnemyMachinaSettings() const;
    [[nodiscard]] Shared<ArenaSquadModel> TryGetEnemyArenaSquad() const;
    /// In the sub-stage of the current wave.
    [[nodiscard]] Ref<Transform> TryGetPlayerFormationTargetPosition(int formationIndex, int aliveCount) const;
    /// Where a ray meets the stage; the source itself when it does not.
    Vector3 GetCalculatedPositionOnStage(Vector3 source, Vector3 direction) const;
    [[nodiscard]] std::optional<Vector3> TryGetClosestNavMeshPosition(Vector3 target) const;
    /// Whether any of the skills is aimed.
    bool IsSetupEnemyCombatSkillIndicatorValid(const std::vector<std::string>& combatSkillIds) const;
    static Vector3 GetPlatformPosition(Vector3 previousPosition, float previousLength) {
        return previousPosition + VECTOR_FORWARD * previousLength;
    }

    const Shared<StageData>& GetStageData() const { return stageData; }
    /// Whether the last preload laid the ground and placed both sides; a preload that could not has reported why.
    bool IsStageLoaded() const { return isStageLoaded; }
    const Ref<BaseGameModeHandler>& GameModeHandler() const { return gameModeHandler; }
    /// Where a shot at that point, going that way, meets the stage's ground.
    Vector3 GetCalculatedProjectilePositionOnStage(Vector3 projectilePosition, Vector3 projectileDirection) const;
    const Ref<SkillIndicatorPool>& GetSkillIndicatorPool() const { return skillIndicatorPool; }
    Ref<CrossSkillIndicator> GetCrossSkillIndicator() const;
    const Ref<SubstageContainer>& LatestSubstage() const { return latestSubstage; }
    /// By position in the chain.
    const Map<int, Ref<SubstageContainer>>& PlacedSubstages() const { return substageLookup; }
    const Owned<PlayableCharacterSpawner>& GetPlayableCharacterSpawner() const { return playableCharacterSpawner; }
    /// The squad, the current wave and the summons that can be hit.
    const CharacterList& CharactersOnStage() const { return charactersOnStage; }
    /// Those of `CharactersOnStage` not on `side`, in their order: the opponents of a fighter on that side.
    const CharacterList& OpponentsOnStage(GameplayFactionEnum side) const;
    const CharacterList& EnemyInCurrentWave() const { return enemyInCurrentWave; }
    const Shared<EnemySquadInfo>& EnemySquadInCurrentWave() const { return enemySquadInCurrentWave; }
    const SquadSlots& PlayerCharacterControllers() const { return playerCharacterControllers; }
    const SquadSlots& EnemyArenaCharacterControllers() const { return enemyArenaCharacterControllers; }

private:
    Routine DoPreloadStageProcess(LoadProgressCallback onProgress);
    Routine PreloadStageComponentsProcess(Shared<SquadInfo> squad, LoadProgressCallback onProgress);
    Routine LoadAdditiveScenes(std::vector<std::string> sceneNames);
    Routine PreloadSubstages();
    Routine LoadCrossSkillIndicator();
    Routine DoSetupStageProcess(LoadProgressCallback onProgress);
    void OnPlayerCharacterRented(PlayerCharacterController* character, int slot);
    void OnPlayerCharactersSet(const CharacterList& characters);
    void SetTeamFormationPositionOnStage(FormationsHolder& formation, GameplayFactionEnum faction) const;
    void StopLoadProcess();
    void ReturnCharactersToPool();
    void ClearLoadedAssets();
    /// The skill indicator pool's assets and the cross-skill indicator.
    void ReleaseIndicatorAssets();
    void SetStageComponentsActive(bool isActive, const std::vector<std::string>& scenesToLeave);
    void SetCharactersVfxActive(bool isActive);

    Routine DoSpawnEnemiesProcess(Ref<BaseCharacterController> prevWaveLastEnemy);
    Routine DoSpawnEnemiesFromData(Shared<EnemyWaveData> wave);
    Routine DoSpawnArenaEnemies();
    bool TrySetupNextEnemyWave();
    void SetupNextSubstage();
    void PlaceSubstage(int chainIndex, SubstageContainer& substage);
    bool TryReturnPassedSubstageToPool();
    Ref<SubstageContainer> CurrentSubstage() const;
    void OnArenaEnemySpawned(PlayerCharacterController* character, int slot);
    void OnEnemyCharacterLoadCompleted(BaseCharacterController* enemy);
    void OnEnemySpawned(const CharacterList& enemies);
    Routine LoadEnemiesSkillIndicatorsProcess(CharacterList enemies);
    Routine LoadSummonCombatSkillIndicatorsProcess(Ref<BaseCharacterController> summon);
    CharacterList SquadAndWave() const;
    void UpdateCharactersOnStage();

    Ref<Transform> stageContainer;
    Ref<Transform> enemiesContainer;
    Ref<Transform> charactersContainer;
    Ref<CharacterPool> characterPool;
    Ref<SubstagePool> substagePool;
    Ref<SkillIndicatorPool> skillIndicatorPool;
    Vector3 startSubstagePosition = VECTOR_ZERO;
    Shared<TeamFormationConfigs> teamFormationConfigs;
    Ref<NavigationSurface> surface;
    LayerMask stageLayer;

    Ref<GameplayController> gameplayController;
    Ref<BaseGameModeHandler> gameModeHandler;
    Owned<PlayableCharacterSpawner> playableCharacterSpawner;
    Owned<EnemySpawner> enemySpawner;
    Subscriptions subscriptions;

    GameModeEnum currentGameMode;
    Shared<StageData> stageData;
    std::vector<Shared<SubstageData>> substageDataList;
    int currentSubstageDataIndex = 0;
    int currentEnemyWaveDataIndex = 0;
    Map<int, Ref<SubstageContainer>> substageLookup;
    Ref<SubstageContainer> firstSubstage;
    Ref<SubstageContainer> latestSubstage;
    Map<std::string, Shared<AssetSceneHandle>> additiveScenes;
    LoadHandle crossSkillIndicator;

    SquadSlots playerCharacterControllers;
    SquadSlots enemyArenaCharacterControllers;
    CharacterList enemyInCurrentWave;
    Shared<EnemySquadInfo> enemySquadInCurrentWave;
    CharacterList charactersOnStage;
    /// Raised by every change of `charactersOnStage`.
    std::uint64_t charactersOnStageVersion = 0;
    /// `OpponentsOnStage` of each side, as split at the versions of the list and of the sides that they name.
    struct OpponentsSplit {
        CharacterList opponents;
        std::uint64_t listVersion = 0;
        std::uint64_t factionsSet = 0;
        bool isSplit = false;
    };
    mutable std::array<OpponentsSplit, 2> opponentsBySide;

    RoutineSlot preloadRoutine;
    RoutineSlot spawnRoutine;
    RoutineSlot waveIndicatorsRoutine;
    bool hasRestarted = false;
    bool isStageLoaded = false;
    /// Whether the running spawn process has put anyone on the stage.
    bool hasWaveSpawned = false;
};

} // namespace pellinor
