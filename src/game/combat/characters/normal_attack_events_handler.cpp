/*
 * Turns animation events into basic attack hits, projectiles and effects, and handles the events
 * of a death animation. Initialize builds one model per basic attack, holding its hits in order,
 * and SetupCurrentBasicAttackPattern picks the attack that comes next. A hit index from the
 * animation is resolved against the attack on screen, which during a cross-fade may be the
 * previous one. Direct hits reach DoDamage at once, while projectiles carry their action and
 * target along and call it on impact. Initialize must come first, since the lookups are empty
 * until then.
 */
#include "game/combat/characters/normal_attack_events_handler.h"

#include "engine/animation/name_hash.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/characters/character_projectile_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/effects/base_character_vfx.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(NormalAttackEventsHandler);
REGISTER_COMPONENT(DeathEventsHandler);

void NormalAttackEventsHandler::SerializableProjectileConfig::Describe(Fields& fields) {
    fields.Optional("basicAttackType", basicAttackType);
    fields.Optional("projectilePaths", projectilePaths);
    fields.Optional("isSpawnOnEnemyTarget", isSpawnOnEnemyTarget);
    fields.Optional("offsetFromTarget", offsetFromTarget);
    fields.Optional("projectileSpawnPosition", projectileSpawnPosition);
}

void NormalAttackEventsHandler::Describe(Fields& fields) {
    fields("combatController", combatController);
    fields("characterController", characterController);
    fields.Optional("projectileConfig", projectileConfig);
}

// The quoted names are what the animation sends, so they have to stay the same as the event names
// in the clips even if a method is renamed.
void NormalAttackEventsHandler::OnAnimationEvent(AnimationEventCall& call) {
    call("DoBasicAttackDamage", this, &NormalAttackEventsHandler::DoBasicAttackDamage);
    call("DoBasicAttackLowDamage", this, &NormalAttackEventsHandler::DoBasicAttackLowDamage);
    call("DoProjectileAttack", this, &NormalAttackEventsHandler::DoProjectileAttack);
    call("DoProjectileAttackLow", this, &NormalAttackEventsHandler::DoProjectileAttackLow);
    call("DoBasicAttackVFX", this, &NormalAttackEventsHandler::DoBasicAttackVFX);
    call("DoBasicAttackLowVFX", this, &NormalAttackEventsHandler::DoBasicAttackLowVFX);
    call("EnableBasicAttackVFX", this, &NormalAttackEventsHandler::EnableBasicAttackVFX);
    call("EnableBasicAttackLowVFX", this, &NormalAttackEventsHandler::EnableBasicAttackLowVFX);
    call("DisableBasicAttackVFX", this, &NormalAttackEventsHandler::DisableBasicAttackVFX);
    call("DisableBasicAttackLowVFX", this, &NormalAttackEventsHandler::DisableBasicAttackLowVFX);
}

void NormalAttackEventsHandler::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("NormalAttackEventsHandler| {}, characterId = {}", message, CharacterId()),
                             LogChannel::All);
}

std::string NormalAttackEventsHandler::CharacterId() const {
    return characterData ? characterData->ID : std::string();
}

// Null data leaves an earlier setup as it was. The data manager has to be fetched before
// SetupBasicAttack runs, because SetupBasicAttackActions gives up without it and would leave no
// attack models.
void NormalAttackEventsHandler::Initialize(Shared<BaseCharacterData> data, int basicAttackLevel) {
    if (!data) {
        LogError("Initialize: Missing BaseCharacterData");
        return;
    }
    characterData = std::move(data);
    gameDataManager = SharedContext::Get<GameDataManager>();
    projectileConfigLookup.clear();
    for (const SerializableProjectileConfig& entry : projectileConfig) {
        // There is one config per attack type; if the serialized list names a type twice, the
        // later entry wins.
        projectileConfigLookup[entry.basicAttackType] = ProjectileConfig{
            entry.projectilePaths, entry.isSpawnOnEnemyTarget, entry.offsetFromTarget, entry.projectileSpawnPosition};
    }
    SetupBasicAttack(basicAttackLevel);
}

void NormalAttackEventsHandler::Dispose() {
    // The routine may be waiting between two projectiles, so it is stopped before the data it
    // belongs to is cleared.
    projectileRoutine.Stop();
    gameDataManager = nullptr;
    projectileConfigLookup.clear();
    overrideProjectiles.reset();
    basicAttackModelDict.clear();
    basicAttackPattern.clear();
}

// Rebuilds every model for the given level and rewinds the pattern to its first attack. It reads
// characterData without a check, so the data must be set. Either of the two attack ids may be
// empty and is then skipped.
void NormalAttackEventsHandler::SetupBasicAttack(int basicAttackLevel) {
    basicAttackModelDict.clear();
    for (const std::string& id : {characterData->FirstBasicAttackId, characterData->SecondBasicAttackId}) {
        if (!id.empty())
            SetupBasicAttackActions(id, basicAttackLevel);
    }
    basicAttackPattern = characterData->BasicAttackPattern;
    currentPatternIndex = 0;
    previousBasicAttackId.clear();
    previousBasicAttackAnimStateHash = 0;
}

void NormalAttackEventsHandler::SetupBasicAttackActions(const std::string& id, int level) {
    if (!gameDataManager)
        return;
    const Shared<CharacterBasicAttackData> attack = gameDataManager->TryGetBasicAttackData(id);
    if (!attack) {
        LogError(fmt::format("SetupBasicAttackActions: Game data doesn't contain basic attack data for id {}", id));
        return;
    }
    if (attack->ActionIds.empty()) {
        LogError("SetupBasicAttackActions: Basic attack data doesn't contain actionIds");
        return;
    }
    const Shared<CharacterGlobalConfig>& config = gameDataManager->GetCharacterGlobalConfig();
    // Without a global config the action values are still built, with no level extras and an extra
    // value of 0.
    const std::vector<int> extras = config ? config->SkillLevelExtras : std::vector<int>{};
    const float extraValue = config ? config->SkillLevelExtraValue : 0;
    BasicAttackModel model;
    // GetShowingBasicAttackId compares this hash with the animator's short state name hash, so
    // AnimationStateName must be the bare state name.
    model.AnimationStateHash = HashName(attack->AnimationStateName);
    for (const std::string& actionId : attack->ActionIds) {
        if (!gameDataManager->TryGetBasicAttacktActionData(actionId)) {
            LogError("SetupBasicAttackActions: game data doesn't contain action data for actionId");
            continue;
        }
        Shared<SkillActionValue> value = SkillActionHelper::TryGetSkillActionValue(actionId, level, extras, extraValue);
        if (!value) {
            LogError("SetupBasicAttackActions: can't setup skill action value for actionId");
            continue;
        }
        // The position in this list is the hit index that animation events refer to, in the order
        // of ActionIds. An id that was skipped above takes no slot, so with three ids and the
        // second one skipped, index 1 is the third id's action.
        model.ActionTupleList.emplace_back(actionId, std::move(value));
    }
    basicAttackModelDict[id] = std::move(model);
}

// Moves on to the next attack and remembers the one it replaces. The old id and hash must be saved
// before they are overwritten, because late hits of the replaced attack are resolved through them.
void NormalAttackEventsHandler::SetupCurrentBasicAttackPattern() {
    previousBasicAttackId = currentBasicAttackId;
    previousBasicAttackAnimStateHash = currentBasicAttackAnimStateHash;
    if (basicAttackPattern.empty()) {
        if (basicAttackModelDict.empty())
            return;
        // Without a pattern the same entry is used each time, so previous and current become equal
        // from the second call on.
        const auto& [id, model] = *basicAttackModelDict.begin();
        currentBasicAttackId = id;
        currentBasicAttackAnimStateHash = model.AnimationStateHash;
        return;
    }
    const std::string id = basicAttackPattern.at(currentPatternIndex);
    currentBasicAttackId = id;
    const BasicAttackModel* model = basicAttackModelDict.TryGet(id);
    if (!model) {
        LogError(fmt::format("SetupCurrentBasicAttackPattern: Can't setup current basic attack due to basic attack "
                             "model for id {} is missing",
                             id));
        return;
    }
    currentBasicAttackAnimStateHash = model->AnimationStateHash;
    // The modulo keeps the index valid for the at() call above and makes the pattern loop: with
    // three entries it runs 0, 1, 2 and back to 0.
    currentPatternIndex = (currentPatternIndex + 1) % static_cast<int>(basicAttackPattern.size());
}

// A new attack cross-fades in over the one before, which keeps sending its own hits until the fade ends; those
// belong to the attack before, whose animation is the one still current.
const std::string& NormalAttackEventsHandler::GetShowingBasicAttackId() const {
    const Ref<CharacterAnimationController> animation =
        characterController ? characterController->AnimationController() : nullptr;
    // When both attacks share an animation state the hashes cannot tell them apart, so the current
    // attack is taken. The same goes for the first attack, which has no previous one.
    if (!animation || !animation->IsInTransition() || previousBasicAttackId.empty() ||
        previousBasicAttackAnimStateHash == currentBasicAttackAnimStateHash)
        return currentBasicAttackId;
    return animation->GetCurrentStateShortNameHash() == previousBasicAttackAnimStateHash ? previousBasicAttackId
                                                                                         : currentBasicAttackId;
}

std::optional<NormalAttackEventsHandler::HitAction>
NormalAttackEventsHandler::TryGetCurrentBasicAttackHitAction(int hitIndex) const {
    // This local hides the member of the same name. From here on it means the attack on screen,
    // which can be the previous one, and the comparison with previousBasicAttackId below depends
    // on that.
    const std::string& currentBasicAttackId = GetShowingBasicAttackId();
    if (currentBasicAttackId.empty()) {
        LogError("TryGetCurrentBasicAttackHitAction: Can't get basic attack hit action info due to CurrentBasicAttack "
                 "Id is null or empty");
        return std::nullopt;
    }
    const BasicAttackModel* model = basicAttackModelDict.TryGet(currentBasicAttackId);
    // A hit of the attack before can come once its fade has ended, when the attack shown is the next one, which has
    // fewer hits: it lands as the hit of the attack that it belongs to.
    if (model && (hitIndex >= static_cast<int>(model->ActionTupleList.size())) && !previousBasicAttackId.empty() &&
        previousBasicAttackId != currentBasicAttackId) {
        // If the previous attack has three hits and the shown one has two, a late index 2 is out
        // of range for the shown attack and resolves to the third hit of the previous one. An
        // index that fits neither keeps the shown model and is reported below.
        const BasicAttackModel* previous = basicAttackModelDict.TryGet(previousBasicAttackId);
        if (previous && hitIndex < static_cast<int>(previous->ActionTupleList.size()))
            model = previous;
    }
    if (!model) {
        LogError(fmt::format("TryGetCurrentBasicAttackHitAction: Can't get basic attack hit action info due to "
                             "basicAttackModelDict doesn't contain model for {}",
                             currentBasicAttackId));
        return std::nullopt;
    }
    if (hitIndex < 0 || hitIndex >= static_cast<int>(model->ActionTupleList.size())) {
        LogError(fmt::format("{0}: Can't get basic attack hit action info due to hitindex equal {1} is invalid",
                             "TryGetCurrentBasicAttackHitAction", hitIndex));
        return std::nullopt;
    }
    const auto& [actionId, value] = model->ActionTupleList[hitIndex];
    if (actionId.empty() || !value)
        return std::nullopt;
    return HitAction{actionId, value};
}

// The target is read when the hit lands, not when the attack began, so a hit follows a change of
// target. With no target the event is dropped without an error.
void NormalAttackEventsHandler::DoBasicAttackHit(BasicAttackTypeEnum type, int hitIndex) {
    if (!combatController || !combatController->BasicAttackTarget() || !characterData)
        return;
    const std::optional<HitAction> action = TryGetCurrentBasicAttackHitAction(hitIndex);
    if (!action)
        return;
    DoDamage(type, hitIndex, action->ActionId, action->ActionValue, combatController->BasicAttackTarget().Get());
}

// Shared end point of direct hits and projectile impacts. The effect and the damage are
// independent: a missing effect controller on either side skips the effect, and the damage is
// still dealt.
void NormalAttackEventsHandler::DoDamage(BasicAttackTypeEnum type, int hitIndex, const std::string& actionId,
                                         const Shared<SkillActionValue>& actionValue, BaseCharacterController* target) {
    if (characterController && target && characterController->VFXController() && target->VFXController()) {
        // The effect sits on the aiming point if the target has one, and otherwise on the target's
        // own transform.
        Transform* anchor = target->AimingPoint() ? target->AimingPoint().Get() : target->GetTransform();
        characterController->VFXController()->PlayBasicAttackHitEffectAtIndex(type, hitIndex, anchor);
    }
    if (combatController && actionValue)
        combatController->DoNormalAttackAction(target, actionId, hitIndex, *actionValue);
}

// Clears the override first, so that a replacement made for an earlier attack does not carry over
// to this one. All attack types share one routine, so a new attack takes the place of one that
// still has projectiles to launch.
void NormalAttackEventsHandler::StartProjectileAttack(BasicAttackTypeEnum type, int index) {
    overrideProjectiles.reset();
    projectileRoutine.Restart(DoProjectileAttackCoroutine(type, index), this);
}

Routine NormalAttackEventsHandler::DoProjectileAttackCoroutine(BasicAttackTypeEnum type, int index) {
    if (!characterData) {
        LogError("DoProjectileAttackCoroutine: Missing BaseCharacterData, cannot launch projectile attack");
        co_return;
    }
    const ProjectileConfig* config = projectileConfigLookup.TryGet(type);
    if (!config) {
        LogError(fmt::format("{0}: Projectile config lookup doesn't contain type {1}", "DoProjectileAttackCoroutine",
                             EnumName(type)));
        co_return;
    }
    // The index serves twice: it picks the projectile path here and the hit action below, so an
    // attack needs an entry in both lists for it.
    if (index < 0 || index >= static_cast<int>(config->ProjectilePaths.size())) {
        LogError(fmt::format("DoProjectileAttackCoroutine: Hit index from animation event exceed the limit of "
                             "ProjectilePaths in game data, Type:{}, HitIndex:{}, CharacterId:{}",
                             EnumName(type), index, CharacterId()));
        co_return;
    }
    const Ref<BaseCharacterController> target = combatController ? combatController->BasicAttackTarget() : nullptr;
    if (!target) {
        LogError("Missing Projectile Normal Attack Target");
        co_return;
    }
    const std::optional<HitAction> action = TryGetCurrentBasicAttackHitAction(index);
    if (!action)
        co_return;
    // The routine can be suspended between launches while Initialize or Dispose clears the lookup,
    // which would leave the config pointer dangling. After this line only the copy is used.
    const ProjectileConfig configCopy = *config;
    const OverrideProjectileAttackModel defaultProjectile{configCopy.IsSpawnOnEnemyTarget,
                                                          action->ActionId,
                                                          action->ActionValue,
                                                          target,
                                                          configCopy.ProjectilePaths[index],
                                                          type,
                                                          index,
                                                          0};
    // Listeners see the default projectile and can supply a list to use in its place, but they
    // must do so during this call, since the override is read right after it. An override that is
    // an empty list launches nothing.
    EventPreDoProjectileAttack(defaultProjectile);
    const std::vector<OverrideProjectileAttackModel> projectiles =
        overrideProjectiles ? *overrideProjectiles : std::vector{defaultProjectile};
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    for (size_t i = 0; i < projectiles.size(); ++i) {
        const OverrideProjectileAttackModel& projectile = projectiles[i];
        // Each wait counts from the actual launch of the projectile before, in game time. With
        // intervals of 0.2 and 0.3, the launches fall at 0, 0.2 and 0.5; if the second comes late
        // at 0.25, the third is due at 0.55. Without a gameplay controller the waits end at once.
        const float launchTime = battle ? battle->GetGameTime() : 0;
        if (characterController && characterController->ProjectileController()) {
            CharacterProjectileController::SpawnProjectileModel model;
            model.ProjectilePath = projectile.ProjectilePath;
            model.SpawnPosition = GetSpawnPosition(projectile, &configCopy);
            model.ActionId = projectile.ActionId;
            model.ActionValue = projectile.ActionValue;
            model.TargetCharacter = projectile.TargetCharacter;
            // The projectile is captured by value because the impact can come after this routine
            // and its list are gone. The hit therefore uses the action and target chosen at
            // launch, whatever attack is current by then.
            model.OnHitAction = Bind(this, [this, projectile] {
                DoDamage(projectile.BasicAttackType, projectile.HitIndex, projectile.ActionId, projectile.ActionValue,
                         projectile.TargetCharacter.Get());
            });
            characterController->ProjectileController()->SpawnProjectile(std::move(model));
        }
        // Nothing follows the last projectile, so its interval is ignored.
        if (i + 1 == projectiles.size())
            break;
        const float interval = projectile.NextProjectileInterval;
        co_await WaitUntil(
            [battle, launchTime, interval] { return !battle || battle->GetGameTime() >= launchTime + interval; });
    }
}

// Whether to spawn on the target, and which target, comes from the projectile, so an override can
// change both. The offset and the spawn point come from the config of the attack type. It is
// evaluated at each launch, so later projectiles follow characters that have moved.
Vector3 NormalAttackEventsHandler::GetSpawnPosition(const OverrideProjectileAttackModel& projectile,
                                                    const ProjectileConfig* config) const {
    if (!config || !characterController) {
        LogError("GetSpawnPosition: Some data is null.");
        return VECTOR_ZERO;
    }
    if (projectile.IsSpawnOnEnemyTarget) {
        if (!projectile.TargetCharacter) {
            LogError("GetSpawnPosition: target character can't be null if projectile is spawn on target.");
            return characterController->GetTransform()->Position();
        }
        // The offset is added as it stands and does not turn with the target: a target at (4, 0,
        // 2) with an offset of (0, 3, 0) gives (4, 3, 2).
        return projectile.TargetCharacter->GetTransform()->Position() + config->OffsetFromTarget;
    }
    if (!config->ProjectileSpawnPosition) {
        LogError("GetSpawnPosition: spawn position can't be null if projectile is not spawn on target.");
        return characterController->GetTransform()->Position();
    }
    return config->ProjectileSpawnPosition->Position();
}

// Reads the serialized list and not the lookup, so it also works before Initialize. The set drops
// repeated paths, and callers should not expect the order of the config.
std::vector<std::string> NormalAttackEventsHandler::GetProjectilePaths() const {
    Set<std::string> paths;
    for (const SerializableProjectileConfig& entry : projectileConfig) {
        for (const std::string& path : entry.projectilePaths) {
            if (path.empty()) {
                LogError(fmt::format("{} is null or empty in projectile config for character {}", path,
                                     characterController ? characterController->GetName() : std::string()));
                continue;
            }
            paths.insert(path);
        }
    }
    return std::vector<std::string>(paths.begin(), paths.end());
}

// Looks at the Normal type alone and ignores its spawn-on-target setting. Without a configured
// spawn point it falls back to the character's position, and without a character to zero.
Vector3 NormalAttackEventsHandler::GetNormalAttackProjectileSpawnPosition() const {
    const ProjectileConfig* config = projectileConfigLookup.TryGet(BasicAttackTypeEnum::Normal);
    if (config && config->ProjectileSpawnPosition)
        return config->ProjectileSpawnPosition->Position();
    return characterController ? characterController->GetTransform()->Position() : VECTOR_ZERO;
}

// The index is passed on without a range check, and a character without an effect controller
// ignores the event. The other five effect handlers work the same way for their attack type.
void NormalAttackEventsHandler::DoBasicAttackVFX(int index) {
    if (characterController && characterController->VFXController())
        characterController->VFXController()->PlayBasicAttackVFXAtIndex(BasicAttackTypeEnum::Normal, index);
}

void NormalAttackEventsHandler::DoBasicAttackLowVFX(int index) {
    if (characterController && characterController->VFXController())
        characterController->VFXController()->PlayBasicAttackVFXAtIndex(BasicAttackTypeEnum::Low, index);
}

// Nothing here remembers what was enabled, so the animation has to send the matching disable event
// with the same index.
void NormalAttackEventsHandler::EnableBasicAttackVFX(int index) {
    if (characterController && characterController->VFXController())
        characterController->VFXController()->EnableBasicAttackVFXAtIndex(BasicAttackTypeEnum::Normal, index);
}

void NormalAttackEventsHandler::EnableBasicAttackLowVFX(int index) {
    if (characterController && characterController->VFXController())
        characterController->VFXController()->EnableBasicAttackVFXAtIndex(BasicAttackTypeEnum::Low, index);
}

void NormalAttackEventsHandler::DisableBasicAttackVFX(int index) {
    if (characterController && characterController->VFXController())
        characterController->VFXController()->DisableBasicAttackVFXAtIndex(BasicAttackTypeEnum::Normal, index);
}

void NormalAttackEventsHandler::DisableBasicAttackLowVFX(int index) {
    if (characterController && characterController->VFXController())
        characterController->VFXController()->DisableBasicAttackVFXAtIndex(BasicAttackTypeEnum::Low, index);
}

// --- Death

void DeathEventsHandler::Describe(Fields& fields) {
    fields("characterController", characterController);
}

void DeathEventsHandler::OnAnimationEvent(AnimationEventCall& call) {
    call("DoDeathVFX", this, &DeathEventsHandler::DoDeathVFX);
    call("DisableModelRenderers", this, &DeathEventsHandler::DisableModelRenderers);
    call("EnableModelRenderers", this, &DeathEventsHandler::EnableModelRenderers);
}

// A true result also means that characterController is set, and the methods below rely on this
// when they use it without a check of their own. It also makes them ignore death events on a
// character that is alive.
bool DeathEventsHandler::IsCharacterDead() const {
    return characterController && characterController->StatsController() && characterController->IsDead();
}

void DeathEventsHandler::DoDeathVFX(int index) {
    if (!IsCharacterDead() || !characterController->VFXController())
        return;
    if (const Ref<DeathVFX>& death = characterController->VFXController()->GetDeathVFX())
        death->PlayAtIndex(index);
}

void DeathEventsHandler::SetModelVisibleComponentActiveStatus(bool isActive) {
    if (!IsCharacterDead() || !characterController->ModelController())
        return;
    const Ref<CharacterModelController>& model = characterController->ModelController();
    // The permission is opened first so that the change on the next line is let through, even if
    // an earlier call left it closed. It then ends equal to isActive: after hiding, enabling stays
    // barred until a call with true, and after showing it stays allowed.
    model->SetAllowModelVisibleComponentEnabling(true);
    model->SetModelVisibleComponentActiveStatus(isActive);
    model->SetAllowModelVisibleComponentEnabling(isActive);
}

} // namespace pellinor
