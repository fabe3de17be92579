#pragma once

#include "engine/core/guid.h"
#include "game/combat/skills/skill_types.h"

namespace pellinor {

class AssetHandleBase;
class AssetManager;
class ProjectileAttack;
class StageManager;

/// Fires and tracks the shots of one character: keeps a warm pool of each of its basic attacks' projectiles, and
/// advances every shot in flight once a frame.
class CharacterProjectileController : public Object {
public:
    static constexpr int INITIAL_PROJECTILE_POOL_COUNT = 5;
    static constexpr int PROJECTILE_COUNT_TO_SPAWN = 1;

    /// One shot to fire.
    struct SpawnProjectileModel {
        std::string ProjectilePath;
        Vector3 SpawnPosition = VECTOR_ZERO;
        std::string ActionId;
        Shared<SkillActionValue> ActionValue;
        Ref<BaseCharacterController> TargetCharacter;
        /// Runs once, when the shot hits.
        Callback<> OnHitAction;
    };

    using OnLoadCompleted = Callback<std::vector<Ref<ProjectileAttack>>>;

    void Init(BaseCharacterController* character);
    void Dispose();
    void CreateInitialProjectilesPool();
    /// Hands over `count` rented instances, or nothing when the template cannot be had.
    Routine LoadProjectileAttack(std::string path, int count, OnLoadCompleted onLoadCompleted);
    void SpawnProjectile(SpawnProjectileModel model);
    void UpdateLogic(float deltaTime);

    void AddProjectile(ProjectileAttack* projectile);
    /// Takes effect at the end of the next update.
    void RemoveProjectile(ProjectileAttack* projectile);
    void SetProjectilesRendererStatus(bool isActive);
    void OnGameSpeedUpdated(float gameSpeed);
    void PauseProjectileVFX();
    void ResumeProjectileVFX(float speed);
    Vector3 GetCalculatedProjectilePositionOnStage(Vector3 projectilePosition, Vector3 projectileDirection) const;

    const std::vector<Ref<ProjectileAttack>>& ActiveProjectiles() const { return activeProjectiles; }
    int RunningSpawnCount() const { return static_cast<int>(spawnRoutines.size()); }
    float CachedGameSpeed() const { return cachedGameSpeed; }

private:
    Routine SpawnProjectileRoutine(Guid routineId, SpawnProjectileModel model);
    void OnProjectileSpawned(const SpawnProjectileModel& model, const std::vector<Ref<ProjectileAttack>>& loaded);
    std::string CharacterId() const;

    Ref<BaseCharacterController> characterController;
    Ref<AssetManager> assetManager;
    Ref<StageManager> stageManager;
    std::vector<Ref<ProjectileAttack>> activeProjectiles;
    std::vector<Ref<ProjectileAttack>> projectileToRemoves;
    Map<std::string, Shared<AssetHandleBase>> cacheProjectileLookup;
    Map<Guid, RoutineSlot> spawnRoutines;
    std::vector<RoutineSlot> loadInitialProjectilePoolList;
    float cachedGameSpeed = 1;
    bool isInitialized = false;
};

} // namespace pellinor
