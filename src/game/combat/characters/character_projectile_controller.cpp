/*
 * Fires one character's projectiles and advances those in flight. Init fetches the services and
 * warms a pool by renting several instances per attack path and giving them straight back. A shot
 * request becomes a routine that waits for the cached template, rents an instance, sets it up,
 * launches it and adds it to the active list. UpdateLogic steps that list, then applies the
 * removals that were queued meanwhile. Dispose gives back what is still flying, stops the routines
 * and releases the templates, so Init must run again before further use.
 */
#include "game/combat/characters/character_projectile_controller.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/normal_attack_events_handler.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/projectile_attack.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"

#include <algorithm>

namespace pellinor {

namespace {

constexpr Logger LOG("CharacterProjectileController : ");

} // namespace

// The asset manager must be set before the pool is created, since the loads started there give up
// without it. The template cache is not cleared here; only Dispose releases it. Without a time
// controller the speed falls back to 1.
void CharacterProjectileController::Init(BaseCharacterController* character) {
    characterController = character;
    activeProjectiles.clear();
    projectileToRemoves.clear();
    spawnRoutines.clear();
    loadInitialProjectilePoolList.clear();
    assetManager = SharedContext::Get<AssetManager>();
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    stageManager = battle ? battle->GetStageManager() : nullptr;
    const Ref<TimeController> time = SharedContext::Get<TimeController>();
    cachedGameSpeed = time ? time->GetCurrentCombatSpeed() : 1;
    isInitialized = true;
    CreateInitialProjectilesPool();
}

// Does nothing for a character without an attack events handler or without projectile paths. Each
// path gets its own routine, so one that fails to load does not hold up the others.
void CharacterProjectileController::CreateInitialProjectilesPool() {
    loadInitialProjectilePoolList.clear();
    if (!characterController || !characterController->GetNormalAttackEventsHandler())
        return;
    const std::vector<std::string> paths = characterController->GetNormalAttackEventsHandler()->GetProjectilePaths();
    if (paths.empty())
        return;
    LOG.Info("Found total projectile {0} paths to create a initial pool for character: {1}", paths.size(),
             CharacterId());
    for (const std::string& path : paths) {
        loadInitialProjectilePoolList.emplace_back();
        loadInitialProjectilePoolList.back().Restart(LoadProjectileAttack(
            path, INITIAL_PROJECTILE_POOL_COUNT, Bind(this, [path](const std::vector<Ref<ProjectileAttack>>& loaded) {
                if (loaded.empty()) {
                    LOG.Error("Failed to load projectile attack for path: {}", path);
                    return;
                }
                // The instances were rented together before the first is given back here. Renting
                // and returning one at a time could hand out the same instance over and over and
                // leave fewer than INITIAL_PROJECTILE_POOL_COUNT in the pool.
                for (const Ref<ProjectileAttack>& projectile : loaded) {
                    if (!projectile) {
                        LOG.Error("Loaded projectile is null for path: {}", path);
                        continue;
                    }
                    projectile->CleanUp();
                    projectile->Return();
                }
            })));
    }
}

// The callback runs once on each path that reaches the end. It gets an empty list when there is no
// asset manager or the count is not positive, and a list of `count` empty references when the
// template is missing, so callers must check both the list and its entries. The path is taken by
// value because the routine can outlive the caller's string.
Routine CharacterProjectileController::LoadProjectileAttack(std::string path, int count,
                                                            OnLoadCompleted onLoadCompleted) {
    if (!assetManager) {
        LOG.Error("Missing AssetManager while trying to load Projectile Attack");
        onLoadCompleted({});
        co_return;
    }
    if (count <= 0) {
        LOG.Error("Count should be greater than 0, but got {0}", count);
        onLoadCompleted({});
        co_return;
    }
    Shared<AssetHandleBase> handle = cacheProjectileLookup.GetOr(path);
    if (!handle) {
        // Cached at once, so that loads of one path in the same frame share it.
        handle = assetManager->LoadComponentAsync<ProjectileAttack>(path);
        cacheProjectileLookup[path] = handle;
    }
    // Waits on the handle rather than on a load of its own, so a routine that found the handle in
    // the cache waits for the same load, or goes on if it is done. The lambda holds its own
    // reference to the handle.
    co_await WaitUntil([handle] { return handle->IsDone(); });
    // Sized up front with empty references. With a count of 5 and no template the callback still
    // gets five entries, all empty.
    std::vector<Ref<ProjectileAttack>> loaded(count);
    // The lookup stores handles by their base type, so the typed one has to be recovered to reach
    // the component.
    const auto* componentHandle = dynamic_cast<const AssetComponentHandle<ProjectileAttack>*>(handle.Get());
    const Ref<ProjectileAttack> templateProjectile = componentHandle ? componentHandle->Component() : nullptr;
    if (!templateProjectile) {
        LOG.Error("Projectile attack component is missing after loading {}", path);
    } else {
        for (Ref<ProjectileAttack>& slot : loaded)
            slot = templateProjectile->Rent();
    }
    onLoadCompleted(loaded);
}

// Each shot gets its own key, so several can wait for their templates at once, even on the same
// path. The slot in the map keeps the routine running, and clearing the map in Dispose stops those
// still waiting.
void CharacterProjectileController::SpawnProjectile(SpawnProjectileModel model) {
    const Guid routineId = Guid::NewGuid();
    spawnRoutines[routineId].Restart(SpawnProjectileRoutine(routineId, std::move(model)));
}

Routine CharacterProjectileController::SpawnProjectileRoutine(Guid routineId, SpawnProjectileModel model) {
    if (model.ProjectilePath.empty()) {
        LOG.Error("ProjectilePath is null or empty!!");
    } else {
        // Lives in the routine's frame, which stays alive across the wait, so the callback can
        // fill it by reference.
        std::vector<Ref<ProjectileAttack>> delivered;
        co_await LoadProjectileAttack(
            model.ProjectilePath, PROJECTILE_COUNT_TO_SPAWN,
            Bind(this, [&delivered](const std::vector<Ref<ProjectileAttack>>& loaded) { delivered = loaded; }));
        OnProjectileSpawned(model, delivered);
    }
    // Erasing the slot stops this routine, which has nothing more to do.
    spawnRoutines.erase(routineId);
}

// Sets the shot up completely before Launch, and only then lists it for updates. A missing
// projectile is logged and the shot is dropped without running its hit action.
void CharacterProjectileController::OnProjectileSpawned(const SpawnProjectileModel& model,
                                                        const std::vector<Ref<ProjectileAttack>>& loaded) {
    const Ref<ProjectileAttack> projectile = loaded.empty() ? nullptr : loaded.front();
    if (!projectile) {
        LOG.Error("Missing ProjectileAttack after calling LoadProjectileAttack on CharacterID:{}", CharacterId());
        return;
    }
    projectile->SetProjectileController(this);
    projectile->SetPosition(model.SpawnPosition);
    const Owned<CharacterStatsController>& stats = characterController->StatsController();
    // Stats are optional; the action id and value are passed on even when the character has no
    // stats controller.
    projectile->SetStats(stats ? stats->StatsModel().Get() : nullptr, model.ActionId, model.ActionValue);
    projectile->SetTarget(model.TargetCharacter.Get(), model.SpawnPosition);
    projectile->SetOnHitActions(model.OnHitAction);
    // A shot may finish loading after the game speed has changed. OnGameSpeedUpdated reaches only
    // shots already listed, so this one takes the remembered speed.
    projectile->SetAnimationAndVFXSpeed(cachedGameSpeed);
    projectile->Launch();
    AddProjectile(projectile.Get());
}

// Removals wait until the whole walk is over. With A, B and C in flight and B asking for removal
// during its step, C is still stepped, and B is then erased, leaving A and C. A shot added during
// the walk gets its first step in the next update.
void CharacterProjectileController::UpdateLogic(float deltaTime) {
    // The list is copied: a shot that cleans up asks for its removal in the middle of this walk.
    const std::vector<Ref<ProjectileAttack>> projectiles = activeProjectiles;
    for (const Ref<ProjectileAttack>& projectile : projectiles) {
        if (projectile)
            projectile->UpdateLogic(deltaTime);
    }
    // Taken out as a batch before erasing, so the queue starts empty for the next update.
    const std::vector<Ref<ProjectileAttack>> removals = std::move(projectileToRemoves);
    projectileToRemoves.clear();
    for (const Ref<ProjectileAttack>& projectile : removals) {
        const auto found = std::ranges::find(activeProjectiles, projectile);
        // Reached when a shot asks twice before the removals are applied: the first request erases
        // it and the second finds nothing. The rest of the batch is still handled.
        if (found == activeProjectiles.end()) {
            LOG.Error("The return object doesn't match active projectiles in this character: {}", CharacterId());
            continue;
        }
        activeProjectiles.erase(found);
    }
}

void CharacterProjectileController::AddProjectile(ProjectileAttack* projectile) {
    if (projectile)
        activeProjectiles.push_back(projectile);
}

// Only queues the request, so it can be called by a shot while the active list is being walked.
// Calls before Init or after Dispose are refused.
void CharacterProjectileController::RemoveProjectile(ProjectileAttack* projectile) {
    if (!isInitialized) {
        LOG.Error("Calling RemoveProjectile while character doesn't initialize projectile attack should not happen");
        return;
    }
    projectileToRemoves.push_back(projectile);
}

void CharacterProjectileController::SetProjectilesRendererStatus(bool isActive) {
    // Walks a copy, as the speed, pause and resume calls below do, so a projectile that changes
    // the active list in response cannot invalidate the loop.
    for (const Ref<ProjectileAttack>& projectile : std::vector(activeProjectiles)) {
        if (projectile)
            projectile->SetRendererActiveStatus(isActive);
    }
}

void CharacterProjectileController::OnGameSpeedUpdated(float gameSpeed) {
    cachedGameSpeed = gameSpeed;
    for (const Ref<ProjectileAttack>& projectile : std::vector(activeProjectiles)) {
        if (projectile)
            projectile->SetAnimationAndVFXSpeed(gameSpeed);
    }
}

void CharacterProjectileController::PauseProjectileVFX() {
    for (const Ref<ProjectileAttack>& projectile : std::vector(activeProjectiles)) {
        if (projectile)
            projectile->PauseProjectileVFX();
    }
}

// The given speed goes to the active shots only; the remembered speed that new shots take stays as
// it was.
void CharacterProjectileController::ResumeProjectileVFX(float speed) {
    for (const Ref<ProjectileAttack>& projectile : std::vector(activeProjectiles)) {
        if (projectile)
            projectile->ResumeProjectileVFX(speed);
    }
}

// Without a stage manager the position comes back unchanged.
Vector3 CharacterProjectileController::GetCalculatedProjectilePositionOnStage(Vector3 projectilePosition,
                                                                              Vector3 projectileDirection) const {
    if (!stageManager)
        return projectilePosition;
    return stageManager->GetCalculatedProjectilePositionOnStage(projectilePosition, projectileDirection);
}

// The order matters. Shots are cleaned up while isInitialized is still true, because their
// clean-up calls RemoveProjectile, which logs an error otherwise. The queue is cleared after that,
// to drop those requests. Routines are stopped before the template handles are released, so none
// of them goes on to rent from a released template.
void CharacterProjectileController::Dispose() {
    std::vector<Ref<ProjectileAttack>> remaining;
    for (const Ref<ProjectileAttack>& projectile : activeProjectiles) {
        // A shot already queued for removal has done its own clean-up, so it is left out here and
        // not returned a second time.
        if (std::ranges::find(projectileToRemoves, projectile) == projectileToRemoves.end())
            remaining.push_back(projectile);
    }
    activeProjectiles.clear();
    for (const Ref<ProjectileAttack>& projectile : remaining) {
        if (!projectile)
            continue;
        // Its clean-up asks for its removal, which no longer matters.
        projectile->CleanUp();
        projectile->Return();
    }
    projectileToRemoves.clear();
    isInitialized = false;
    loadInitialProjectilePoolList.clear();
    spawnRoutines.clear();
    for (const Shared<AssetHandleBase>& handle : cacheProjectileLookup.Values()) {
        if (handle)
            handle->Release();
    }
    cacheProjectileLookup.clear();
    assetManager = nullptr;
    stageManager = nullptr;
}

std::string CharacterProjectileController::CharacterId() const {
    return characterController ? characterController->GetGameDataID() : std::string();
}

} // namespace pellinor
