/*
 * Ties the parts of one character together: it creates or initialises them, relays their events
 * with the character attached and steps them in a fixed order. A use begins with Init, goes on
 * with InitStats and InitCombat, which build on what Init made, and enters the fight with Deploy.
 * UpdateLogic then runs until Dispose clears the object, after which Init may start a new use.
 * Summons come in through InitSummon, which takes faction, target and multipliers from their
 * owner, and they can also end by time, with that owner or with the wave. isDisposed is read again
 * during a step, because a part's update may end the battle and dispose the character midway.
 */
#include "game/combat/characters/base_character_controller.h"
#include "game/debug/skill_event_test.h"

#include "engine/core/guid.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_faction_helper.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/stage/substage_detector.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/character_projectile_controller.h"
#include "game/combat/characters/character_sighting_range_trigger.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/normal_attack_events_handler.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/summoned_character_helper.h"
#include "game/combat/presentation/effects/character_gameplay_configs.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/character_handlers/base_character_handler.h"
#include "game/combat/skills/combat_skill_events_handler.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/machina_skill_controller.h"
#include "game/combat/skills/passives/base_passive_skill_controller.h"
#include "game/combat/skills/targeting/base_skill_indicator.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/battle_sound_handlers.h"

namespace pellinor {

namespace {

// A summon's combat-level lines begin with the method's name alone.
constexpr Logger SUMMON_COMBAT_LOG;

} // namespace

void BaseCharacterController::Describe(Fields& fields) {
    fields.Optional("gameplayConfigs", gameplayConfigs);
    fields.Optional("targetReferencePosition", targetReferencePosition);
    fields("targetIndicatorPoint", targetIndicatorPoint);
    fields("skillIndicatorPoint", skillIndicatorPoint);
    fields("aimingPoint", aimingPoint);
    fields("characterBarPoint", characterBarPoint);
    fields("characterCollider", characterCollider);
    fields.Optional("modelController", modelController);
    fields("animationController", animationController);
    // Movement and combat are bound without Optional: Deploy, UpdateLogic and others use both
    // without a null check.
    fields("movementController", movementController);
    fields("combatController", combatController);
    fields.Optional("vfxController", vfxController);
    fields.Optional("genericSFXHandler", genericSFXHandler);
    fields.Optional("basicAttackSFXHandler", basicAttackSFXHandler);
    fields.Optional("combatSkillSFXHandler", combatSkillSFXHandler);
    fields.Optional("sightingRangeTrigger", sightingRangeTrigger);
    fields.Optional("normalAttackEventsHandler", normalAttackEventsHandler);
    fields.Optional("combatSkillEventsHandler", combatSkillEventsHandler);
    fields.Optional("substageDetector", substageDetector);
    fields.Optional("characterHandlerContainer", characterHandlerContainer);
}

// Life cycle.

void BaseCharacterController::Init(Shared<BaseCharacterData> data, GameplayFactionEnum faction, bool isSummon) {
    isDisposed = false;
    // A new id for this use, so an id remembered from an earlier use of the object no longer
    // matches it.
    characterUId = Guid::NewGuid();
    aimingCombatSkillId.clear();
    characterData = std::move(data);
    gameplayFaction = faction;
    ++factionsSet;
    isSummoned = isSummon;
    // The summon's fields go back to neutral here. InitSummon therefore fills in its own values
    // after calling Init; set earlier, they would be lost.
    canBeHit = isExpireWhenWaveEnd = isExpireWhenOwnerDied = false;
    ownerGuid = Guid();
    isDeployed = false;
    isSummonExpired = hasSummonDied = false;
    summonedTime = 0;

    if (genericSFXHandler)
        genericSFXHandler->Init(this);
    if (basicAttackSFXHandler)
        basicAttackSFXHandler->Init(this);
    if (combatSkillSFXHandler)
        combatSkillSFXHandler->Init(this);
    // Made empty here and filled by InitStats. Until then the stats model may be missing, which
    // UpdateLogic checks for.
    statsController = MakeOwned<CharacterStatsController>();
    if (animationController) {
        animationController->Init(isSummoned);
        if (characterData)
            animationController->SetupAnimatorLayerByCharacterId(characterData->ID);
    }
    targetingBehaviorContainer = MakeOwned<TargetingBehaviorContainer>();
    targetingBehaviorContainer->Init();
    // Immunities to crowd control come from the character's data; without data the list is empty
    // and nothing is immune through it.
    statusEffectHandler = MakeOwned<CharacterStatusEffectHandler>(characterData ? characterData->ImmuneCCTypes
                                                                                : std::vector<CrowdControlTypeEnum>());
    statusEffectHandler->Init(this);
    projectileController = MakeOwned<CharacterProjectileController>();
    projectileController->Init(this);
    // There may be no battle, as in the test scene, so both lookups can give null and their users
    // check for it.
    gameplayController = SharedContext::TryGet<GameplayController>();
    timeController = SharedContext::TryGet<TimeController>();
    if (sightingRangeTrigger)
        sightingRangeTrigger->Init();
    if (vfxController)
        vfxController->Init(this);
    if (modelController)
        modelController->Init(this);
    // The parts are new: listeners of an earlier use go first.
    Unsubscribe();
    // Comes after the parts are made, because Subscribe skips a missing part and, once it has
    // subscribed anything, returns early on a later call.
    Subscribe();
}

// Needs Init first, which made the stats controller and the status handler and looked up the
// battle. Movement is initialised after the stats, when the character can already answer for them.
void BaseCharacterController::InitStats(const CharacterStatInfo& stats, const BonusStatInfo* bonusStat) {
    statsController->Init(this, stats, bonusStat, statusEffectHandler.Get());
    movementController->Init(this, gameplayController);
}

// Runs after Init, because the combat controller subscribes to the death event of the stats
// controller that exists at this moment; called earlier it would listen to the previous one or to
// none.
void BaseCharacterController::InitCombat(int basicAttackLevel, std::optional<bool> isOverrideAutoCombatEnabledStatus) {
    combatController->Init(this, gameplayController, basicAttackLevel, isOverrideAutoCombatEnabledStatus);
}

void BaseCharacterController::InitCharacterHandler() {
    if (characterHandlerContainer)
        characterHandlerContainer->Init(this);
}

// Stores the direction alone. A vector of (0, 0, 4) has length 4 and becomes (0, 0, 1); one no
// longer than 0.00001 becomes zero, which avoids dividing by almost nothing.
void BaseCharacterController::InitStartSide(Vector3 startSideVector) {
    const float length = Magnitude(startSideVector);
    normalizedStartSideVector = length > 0.00001f ? startSideVector / length : VECTOR_ZERO;
}

// Returns while earlier subscriptions stand, so a repeated call does not double the listeners.
// After parts have been replaced, Unsubscribe has to come first, or the new ones stay unheard.
void BaseCharacterController::Subscribe() {
    if (!subscriptions.IsEmpty())
        return;
    SubscribeStats();
    if (statusEffectHandler) {
        subscriptions.Add(statusEffectHandler->EventStatusEffectAdded, this,
                          &BaseCharacterController::OnStatusEffectAdded);
        subscriptions.Add(statusEffectHandler->EventStatusEffectRemoved, this,
                          &BaseCharacterController::OnStatusEffectRemoved);
        subscriptions.Add(
            statusEffectHandler->EventElementBarrierBroken,
            Bind(this, [this](const Shared<ElementalBarrierEffect>& barrier) { EventBarrierBroken(this, barrier); }));
    }
    if (sightingRangeTrigger) {
        subscriptions.Add(sightingRangeTrigger->EventOpponentEnteredSightingRange,
                          Bind(this, [this] { OnOpponentInSightingRange(); }));
        subscriptions.Add(sightingRangeTrigger->EventAllOpponentLeftSightingRange,
                          Bind(this, [this] { OnAllOpponentLeftSightingRange(); }));
    }
    if (timeController)
        subscriptions.Add(timeController->EventGameSpeedUpdated,
                          Bind(this, [this](float speed) { OnGameSpeedUpdated(speed); }));
    if (gameplayController) {
        // Deaths on both sides lead to the same check, as a summon's owner may stand on either;
        // the check itself compares the factions.
        subscriptions.Add(gameplayController->EventPlayerCharacterDied, this,
                          &BaseCharacterController::CheckAndMarkExpireWhenOwnerDied);
        subscriptions.Add(gameplayController->EventEnemyCharacterDied, this,
                          &BaseCharacterController::CheckAndMarkExpireWhenOwnerDied);
        subscriptions.Add(gameplayController->EventCurrentEnemyWaveEnded,
                          Bind(this, [this] { OnCurrentEnemyWaveEnded(); }));
    }
}

/// The stats controller that Init made relays through the character.
void BaseCharacterController::SubscribeStats() {
    CharacterStatsController* const stats = statsController.Get();
    if (!stats)
        return;
    // Registered during Init, while the combat controller adds its own Die to the same event
    // later, in InitCombat. Both react to a death by damage.
    subscriptions.Add(stats->EventCharacterDied, Bind(this, [this] { OnCharacterDied(); }));
    subscriptions.Add(stats->EventDamageTaken,
                      Bind(this, [this](const DamageTakenInfo& info) { EventCharacterDamageTaken(this, info); }));
    subscriptions.Add(stats->EventHealingReceived, Bind(this, [this](const HealingReceivedInfo& info) {
                          EventCharacterHealingReceived(this, info);
                      }));
    subscriptions.Add(stats->EventShieldReceived, Bind(this, [this](const ShieldReceiveInfo& info) {
                          EventCharacterShieldReceived(this, info);
                          if (genericSFXHandler)
                              genericSFXHandler->PlayShieldAddedSFX();
                      }));
    // Depletion ends the looping shield sound; the broken shield below is an event of its own with
    // its own sound.
    subscriptions.Add(stats->EventShieldDepleted, Bind(this, [this](const ShieldDepleteInfo& info) {
                          EventCharacterShieldDepleted(this, info);
                          if (genericSFXHandler)
                              genericSFXHandler->StopPlayingShieldLoopSFX();
                      }));
    subscriptions.Add(stats->EventShieldBroken, Bind(this, [this](const std::string& id) {
                          if (genericSFXHandler)
                              genericSFXHandler->PlayShieldBrokenSFX();
                          EventCharacterShieldBroken(this, id);
                      }));
    subscriptions.Add(stats->EventFinalStatEffectAdded,
                      Bind(this, [this](const FinalStatEffectinfo& info) { EventFinalStatEffectAdded(this, info); }));
}

// Skills and the character's handler hear of the deployment before combat is enabled, so they have
// reacted before the first step can start anything.
void BaseCharacterController::Deploy() {
    // The loop runs over a copy of the list, since a skill's reaction may add or remove skills and
    // would otherwise break the iteration. The copied pointers also keep a removed skill alive
    // until the loop ends.
    for (const Shared<BaseCombatSkillController>& skill : std::vector(combatSkillControllers))
        if (skill)
            skill->OnCharacterDeployed();
    if (const Ref<BaseCharacterHandler> handler = CharacterHandler())
        handler->OnCharacterDeployed();
    combatController->EnableCombatLogic();
    movementController->EnableMovementLogic();
    // From here on a summon's lifetime counts.
    isDeployed = true;
    // Forced after combat is enabled: an opponent already in range may be reported at once, and
    // SetAttackStateToReady would give None while the logic is off.
    if (sightingRangeTrigger)
        sightingRangeTrigger->ForceUpdateSightingCheck();
    if (vfxController)
        vfxController->PlayDeployVFX();
}

// Turns combat off and, through isDeployed, halts a summon's lifetime clock. The movement logic
// keeps its current setting.
void BaseCharacterController::Undeploy() {
    for (const Shared<BaseCombatSkillController>& skill : std::vector(combatSkillControllers))
        if (skill)
            skill->OnCharacterUndeployed();
    combatController->DisableCombatLogic();
    isDeployed = false;
}

void BaseCharacterController::UpdateLogic(float deltaTime) {
    // Each step may end the battle and so return this character: stop at once when it has been disposed.
    movementController->UpdateLogic(deltaTime);
    // Follows movement, so the basic attack check reads whether the target is reached as of this
    // same step.
    combatController->UpdateLogic(deltaTime);
    if (statusEffectHandler && !isDisposed)
        statusEffectHandler->UpdateLogic(deltaTime);
    // The model check covers a character whose InitStats has not run yet.
    if (statsController && statsController->StatsModel() && !isDisposed)
        statsController->UpdateLogic(deltaTime);
    if (targetingBehaviorContainer && !isDisposed)
        targetingBehaviorContainer->UpdateLogic(deltaTime);
    if (projectileController && !isDisposed)
        projectileController->UpdateLogic(deltaTime);
    {
        // The skills as they stand before the first one runs, which may add or drop one, in room kept from step to
        // step; a step within a step takes its own.
        thread_local std::vector<Shared<BaseCombatSkillController>> spare;
        std::vector<Shared<BaseCombatSkillController>> skills = std::exchange(spare, {});
        skills.assign(combatSkillControllers.begin(), combatSkillControllers.end());
        // isDisposed is read again before each skill, because the one before may have ended the
        // battle. The skills not yet run are then skipped.
        for (const Shared<BaseCombatSkillController>& skill : skills)
            if (skill && !isDisposed)
                skill->UpdateLogic(deltaTime);
        // Emptied before it is kept: the spare list should hold on to its memory, not to the
        // skills, which would otherwise live on after they were disposed.
        skills.clear();
        spare = std::move(skills);
    }
    if (isDisposed)
        return;
    // The cool-down begins when the last opponent leaves sight and ends once the idle animation
    // plays, or earlier when SetTarget finds a new opponent.
    if (isCoolDownAfterCombat && animationController && animationController->IsPlayingIdleAnimation())
        isCoolDownAfterCombat = false;
    if (characterHandlerContainer)
        characterHandlerContainer->UpdateLogic(deltaTime);
    if (vfxController)
        vfxController->UpdateLogic(deltaTime);
    // Comes last, so a summon still completes the step in which its time runs out.
    UpdateSummonLifetime(deltaTime);
}

// Takes the character apart from the outside in: listeners first, then skills, then parts, then
// its own fields. A second call without an Init in between logs an error and changes nothing.
void BaseCharacterController::Dispose() {
    if (isDisposed) {
        DebugLogHelper::LogError("Character is already disposed but call disposed again.");
        return;
    }
    // Done before anything is torn down, so events raised by the parts while they are disposed no
    // longer travel through this character.
    Unsubscribe();
    UnsubscribeCombatSkills();
    // The skills go while the parts and the character data still exist, so their clean-up can
    // still reach them.
    DisposeCombatSkills();
    DisposeParts();
    isCoolDownAfterCombat = false;
    targetCharacter = nullptr;
    overrideTargetCharacter = nullptr;
    characterData = nullptr;
    characterUId = Guid();
    aimingCombatSkillId.clear();
    isDeployed = false;
    combatMultiplierSkillType = MultiplierSkillTypeEnum::None;
    combatLevel = 0;
    canBeHit = isExpireWhenWaveEnd = isExpireWhenOwnerDied = false;
    owner = nullptr;
    ownerGuid = Guid();
    timeController = nullptr;
    // Set at the end, so IsDead and the guards in UpdateLogic see the character as disposed once
    // all of the above is done.
    isDisposed = true;
}

// Disposes the parts but keeps the pointers. The next Init initialises the bound components again
// and replaces the ones it creates itself. Optional parts may be absent, hence the checks.
void BaseCharacterController::DisposeParts() {
    if (animationController)
        animationController->Dispose();
    if (movementController)
        movementController->Dispose();
    if (combatController)
        combatController->Dispose();
    if (vfxController)
        vfxController->Dispose();
    if (sightingRangeTrigger)
        sightingRangeTrigger->Dispose();
    if (targetingBehaviorContainer)
        targetingBehaviorContainer->Dispose();
    if (modelController)
        modelController->Dispose();
    if (genericSFXHandler)
        genericSFXHandler->Dispose();
    if (basicAttackSFXHandler)
        basicAttackSFXHandler->Dispose();
    if (combatSkillSFXHandler)
        combatSkillSFXHandler->Dispose();
    if (projectileController)
        projectileController->Dispose();
    if (characterHandlerContainer)
        characterHandlerContainer->Dispose();
}

// The object may be destroyed with or without an earlier Dispose; the check avoids the error that
// a second one logs. Listeners are told after the clean-up, so character data and id are already
// cleared when they look.
void BaseCharacterController::OnDestroyed() {
    if (!isDisposed)
        Dispose();
    EventCharacterDestroyed(this);
}

// What skills and the battle see.

std::string BaseCharacterController::GetGameDataID() const {
    // Empty without data, which is also the case after Dispose.
    return characterData ? characterData->ID : std::string();
}

Shared<CharacterStatsModel> BaseCharacterController::GetStatsModel() const {
    return statsController ? statsController->StatsModel() : nullptr;
}

// An index outside the list gives NONE rather than an error. With two elements, 0 and 1 are valid,
// while 2 and -1 give NONE.
ElementTypeEnum BaseCharacterController::GetElement(int index) const {
    const Shared<CharacterStatsModel> stats = GetStatsModel();
    if (!stats || index < 0 || index >= Count(stats->Elements))
        return ElementTypeEnum::NONE;
    return stats->Elements[index];
}

CharacterList BaseCharacterController::CharactersAround() const {
    if (gameplayController && gameplayController->GetStageManager())
        return gameplayController->GetStageManager()->CharactersOnStage();
    // Outside a battle, the skill-event test scene holds the characters.
    const Ref<TestSkillEventManager> testScene = SharedContext::Get<TestSkillEventManager>();
    if (!testScene)
        return {};
    // A list of its own, so adding the opponents leaves the scene's ally list as it was.
    CharacterList characters = testScene->AllyCharacters();
    characters.insert(characters.end(), testScene->OpponentCharacters().begin(), testScene->OpponentCharacters().end());
    return characters;
}

CharacterList BaseCharacterController::GetAllies() const {
    return GameplayFactionHelper::GetAllies(this);
}

CharacterList BaseCharacterController::GetOpponents() const {
    return GameplayFactionHelper::GetOpponents(this);
}

// The disposed check comes first, so a reference that outlived its character reads it as dead
// without touching its parts. An ordinary character without a stats controller counts as dead too.
bool BaseCharacterController::IsDead() const {
    if (isDisposed)
        return true;
    if (isSummoned)
        return isSummonExpired;
    if (isReturned)
        return true;
    return !statsController || statsController->IsDead();
}

Ref<BaseCharacterController> BaseCharacterController::GetCurrentBasicAttackTarget() const {
    return combatController ? combatController->BasicAttackTarget() : nullptr;
}

std::string BaseCharacterController::GetSummonId() const {
    return summonObjectData ? summonObjectData->Id : std::string();
}

// Null when the character has no container or the container has no handler, so callers test the
// result.
Ref<BaseCharacterHandler> BaseCharacterController::CharacterHandler() const {
    return characterHandlerContainer ? Ref<BaseCharacterHandler>(characterHandlerContainer->CharacterHandler())
                                     : nullptr;
}

// False without a status handler, and also while movement is approaching a target. The combat
// controller starts nothing in such a step, though its auto skill behaviour is still updated.
bool BaseCharacterController::IsActionable() const {
    return statusEffectHandler && statusEffectHandler->IsActionable() &&
           !(movementController && movementController->IsApproachingTarget());
}

bool BaseCharacterController::IsMoveable() const {
    return statusEffectHandler && statusEffectHandler->IsMoveable();
}

bool BaseCharacterController::IsBoss() const {
    return characterData && characterData->CharacterType == CharacterTypeEnum::Boss;
}

bool BaseCharacterController::IsMiniBoss() const {
    return characterData && characterData->CharacterType == CharacterTypeEnum::MiniBoss;
}

bool BaseCharacterController::TargetSighted() const {
    return sightingRangeTrigger && sightingRangeTrigger->HasDetected();
}

Ref<SubstageContainer> BaseCharacterController::CurrentSubstage() const {
    return substageDetector ? substageDetector->CurrentSubstage() : nullptr;
}

// Says whether the current status effects allow a skill of this kind. On top of the shared canAct
// test, mute stops skills but not the basic attack, frostbite also stops the two combat kinds, and
// taunt also stops Machina. So a muted character may still attack while Flash is refused.
bool BaseCharacterController::IsSkillable(CharacterSkillTypeEnum skillType) const {
    // Tested before the switch; a null kind or a missing status handler is logged and refuses the
    // skill.
    if (!skillType) {
        DebugLogHelper::LogError("IsSkillable| Skill type is null");
        return false;
    }
    if (!statusEffectHandler) {
        DebugLogHelper::LogError("IsSkillable| Missing statusEffectHandler");
        return false;
    }
    const CharacterStatusEffectHandler& effects = *statusEffectHandler;
    const bool canAct = IsActionable() && !effects.IsStunned();
    using T = CharacterSkillTypeEnum;
    switch (skillType) {
    case T::BasicAttack: return canAct;
    case T::Flash:
    case T::Cross:
    case T::Ultimate:
    case T::Barrier:
    case T::Phase: return canAct && !effects.IsMute();
    case T::Combat:
    case T::CombatWithCutscene: return canAct && !effects.IsMute() && !effects.IsFrostBited();
    case T::Machina: return canAct && !effects.IsTaunt() && !effects.IsMute();
    // Passives do not depend on acting, so they are allowed even while the character is stunned.
    case T::Passive: return true;
    default:
        DebugLogHelper::LogError(fmt::format("IsSkillable| Unsupport skill type <{}>, return false", skillType));
        return false;
    }
}

// Gives 0 when the game data or its formula config is not available.
float BaseCharacterController::GetBlindStatusAccValue() const {
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    const Shared<CombatFormulaConfig> config = gameData ? gameData->GetCombatFormulaConfig() : nullptr;
    return config ? config->BlindStatusAccValue : 0;
}

// Targets and combat.

void BaseCharacterController::SetTarget(BaseCharacterController* target) {
    // Entering combat is the change from no target to a target; moving from one target to another,
    // or to none, raises nothing here. The event goes out before the new target is stored, so a
    // listener that asks for it still finds none.
    if (!targetCharacter && target) {
        isCoolDownAfterCombat = false;
        EventCharacterEnterCombat(this);
    }
    targetCharacter = target;
}

// Turns the character only when the override differs from the ordinary target. Clearing the
// override with null while a target is set also counts as different, so the character looks round
// again.
void BaseCharacterController::SetOverrideTarget(BaseCharacterController* target) {
    overrideTargetCharacter = target;
    if (overrideTargetCharacter != targetCharacter && movementController)
        movementController->LookAtTarget();
}

// Ready holds only if the combat logic is on; before deployment the same call leaves the state at
// None. The skill timers start in both cases.
void BaseCharacterController::OnOpponentInSightingRange() {
    combatController->SetAttackStateToReady();
    combatController->StartCombatSkillsTimer();
}

// The flag survives the call after it, because SetTarget resets it only for a target that is not
// null. The event comes last, when the target is already gone and the skill timers have stopped.
void BaseCharacterController::OnAllOpponentLeftSightingRange() {
    isCoolDownAfterCombat = true;
    SetTarget(nullptr);
    combatController->StopCombatSkillsTimer();
    EventCharacterLeftCombat(this);
}

void BaseCharacterController::OnGameSpeedUpdated(float newSpeed) {
    if (movementController)
        movementController->OnGameSpeedUpdated(newSpeed);
    if (projectileController)
        projectileController->OnGameSpeedUpdated(newSpeed);
}

// Gives the first skill with this id, or null. Empty slots and skills without data are passed
// over.
Ref<BaseCombatSkillController> BaseCharacterController::GetCombatSkillController(std::string_view skillId) const {
    for (const Shared<BaseCombatSkillController>& skill : combatSkillControllers)
        if (skill && skill->GetSkillData() && skill->GetSkillData()->Id == skillId)
            return skill;
    return nullptr;
}

void BaseCharacterController::SetAllCombatSkillsLevel(int skillsLevel, const std::vector<int>& skillLevelExtras,
                                                      float skillLevelExtraValue) {
    for (const Shared<BaseCombatSkillController>& skill : combatSkillControllers)
        if (skill)
            skill->SetSkillLevel(skillsLevel, skillLevelExtras, skillLevelExtraValue);
}

void BaseCharacterController::EnableCombatLogic() {
    combatController->EnableCombatLogic();
}

void BaseCharacterController::DisableCombatLogic() {
    combatController->DisableCombatLogic();
}

void BaseCharacterController::EnableMovementLogic() {
    movementController->EnableMovementLogic();
}

void BaseCharacterController::DisableMovementLogic() {
    movementController->DisableMovementLogic();
}

void BaseCharacterController::UpdateCurrentSubstage(const Map<int, Ref<SubstageContainer>>& substages) {
    if (substageDetector)
        substageDetector->UpdateCurrentSubstage(substages);
}

void BaseCharacterController::ToggleSightingRange(bool isActive) {
    if (sightingRangeTrigger)
        sightingRangeTrigger->GetSceneObject()->SetActive(isActive);
}

// Matches skills to indicators by skill id and hands the pairs to the targeting container in one
// go. If either list is empty, the container keeps its present setup.
void BaseCharacterController::SetCombatSkillIndicators(
    const Map<std::string, Ref<BaseSkillIndicator>>& skillIndicators) {
    if (skillIndicators.empty() || combatSkillControllers.empty())
        return;
    TargetingBehaviorContainer::Params params;
    for (const Shared<BaseCombatSkillController>& skill : combatSkillControllers) {
        // A skill that targets everyone needs no aiming, so it gets no indicator and no entry in
        // the container.
        if (!skill || !skill->GetCombatSkillData() || skill->TargetingType() == SkillTargetingTypeEnum::All)
            continue;
        const std::string& skillId = skill->GetCombatSkillData()->Id;
        const Ref<BaseSkillIndicator> indicator = skillIndicators.GetOr(skillId);
        // A missing indicator costs that one skill its entry; the others are still set up.
        if (!indicator) {
            DebugLogHelper::LogError(fmt::format(
                "BaseCharacterController:SetCombatSkillIndicators: can't find skillIndicator for  SkillID :{}",
                skillId));
            continue;
        }
        const Shared<IAOESkillData> aoeData = skill->GetCombatSkillData();
        // Initialised before the skill receives it, so the skill is handed an indicator that
        // already knows it.
        indicator->Init(skill.Get(), aoeData);
        skill->SetSkillIndicator(indicator);
        indicator->SetFillingSize(0);
        params[skillId] = TargetingBehaviorParam{this, skill.Get(), aoeData, indicator, false};
    }
    targetingBehaviorContainer->SetupContainer(params);
}

// Looks and speed.

void BaseCharacterController::SetVisibleComponentActiveStatus(bool isActive) {
    if (modelController)
        modelController->SetModelVisibleComponentActiveStatus(isActive);
    // Effects and projectiles follow the model, or they would stay on screen around a hidden
    // character.
    SetEffectRendererActiveStatus(isActive);
}

// Can be used alone to hide effects and projectiles while the model stays visible. Projectiles are
// reached through the combat controller, which forwards to the projectile controller.
void BaseCharacterController::SetEffectRendererActiveStatus(bool isActive) {
    if (vfxController)
        vfxController->SetRendererActiveStatus(isActive);
    if (combatController)
        combatController->SetProjectileRendererStatus(isActive);
}

void BaseCharacterController::SetAnimatorSpeed(float speed) {
    if (animationController)
        animationController->SetAnimatorSpeed(speed);
}

void BaseCharacterController::SetVFXSpeed(float speed) {
    if (vfxController)
        vfxController->SetVFXSpeed(speed);
}

void BaseCharacterController::PauseHitOnTargetVFX() {
    if (vfxController)
        vfxController->PauseHitOnTargetVFX();
}

void BaseCharacterController::ResumeHitOnTargetVFX(float speed) {
    if (vfxController)
        vfxController->ResumeHitOnTargetVFX(speed);
}

void BaseCharacterController::PauseProjectileVFX() {
    if (combatController)
        combatController->PauseProjectileVFX();
}

void BaseCharacterController::ResumeProjectileVFX(float speed) {
    if (combatController)
        combatController->ResumeProjectileVFX(speed);
}

// Death and status effects.

void BaseCharacterController::OnCharacterDied() {
    // A summon dies once, whether by damage, by time, with its owner or at the wave's end.
    if (isSummoned && hasSummonDied)
        return;
    // Set before the parts react, so a second death signal raised by one of them ends at the check
    // above if this is a summon.
    hasSummonDied = true;
    // Comes before the skills are stopped: with the logic off, a skill that ends now cannot send
    // the attack state back to Ready.
    if (combatController)
        combatController->DisableCombatLogic();
    for (const Shared<BaseCombatSkillController>& skill : std::vector(combatSkillControllers))
        if (skill)
            skill->StopSkillAnimationRoutine();
    if (movementController)
        movementController->OnCharacterDied();
    if (targetingBehaviorContainer)
        targetingBehaviorContainer->OnCharacterDied();
    if (vfxController)
        vfxController->OnCharacterDied();
    if (normalAttackEventsHandler)
        normalAttackEventsHandler->OnCharacterDied();
    if (combatSkillEventsHandler)
        combatSkillEventsHandler->OnCharacterDied();
    // Raised last, so listeners find combat, skills, movement and effects already informed of the
    // death.
    EventCharacterDied(this);
}

// Lets the character react to crowd control, then passes the news on. A failed attempt skips the
// reactions but is still reported, so listeners can tell the two apart by IsAddSuccess. A success
// without an effect contradicts itself and is logged without being reported.
void BaseCharacterController::OnStatusEffectAdded(const StatusEffectReceiveInfo& info) {
    if (info.IsAddSuccess && !info.StatusEffect) {
        DebugLogHelper::LogError(
            fmt::format("{}| {}: Successfully added status effect can't be null.", ClassName(), "OnStatusEffectAdded"));
        return;
    }
    // The effect is read only after a success, for which the check above has ruled out null.
    if (info.IsAddSuccess && info.StatusEffect->EffectType() == StatusEffectTypeEnum::CrowdControl)
        if (const Shared<CrowdControlEffect> crowdControl = info.StatusEffect.As<CrowdControlEffect>()) {
            const CrowdControlTypeEnum type = crowdControl->CrowdControlType();
            if (movementController)
                movementController->OnCharacterGetCrowdControl(type);
            if (combatController)
                combatController->OnCharacterGetCrowdControl(type);
            OnCharacterSkillsGetCrowdControl(type);
            // Asks the handler for the overall state instead of judging by this effect's type, so
            // the animation follows what the character is now subject to.
            if (statusEffectHandler && statusEffectHandler->IsStunned() && animationController)
                animationController->TriggerStartStun();
        }
    EventStatusEffectAdded(this, info);
}

void BaseCharacterController::OnStatusEffectRemoved(const Shared<BaseStatusEffect>& effect) {
    const std::string id = effect->StatusEffectID();
    // The stacks still active under the same id go out with the event, so listeners can tell a
    // lost stack from the end of the effect: 2 means two remain, 0 that it is gone.
    const int remaining = statusEffectHandler ? statusEffectHandler->GetActiveStatusEffectStack(id) : 0;
    // Runs after the removal of any effect that leaves the character free of stun, not just of a
    // stun itself, so the trigger may come when no stun animation is playing.
    if (statusEffectHandler && !statusEffectHandler->IsStunned() && animationController)
        animationController->TriggerFinishStun();
    EventStatusEffectRemoved(this, id, remaining);
}

void BaseCharacterController::OnCharacterSkillsGetCrowdControl(CrowdControlTypeEnum crowdControlType) {
    for (const Shared<BaseCombatSkillController>& skill : std::vector(combatSkillControllers))
        if (skill)
            skill->OnCharacterGetCrowdControl(crowdControlType);
}

// Combat skills.

void BaseCharacterController::SubscribeCombatSkills() {
    // Unlike Subscribe, this has no check for earlier subscriptions: calling it twice without
    // UnsubscribeCombatSkills in between would deliver each skill event twice.
    for (const Shared<BaseCombatSkillController>& skill : combatSkillControllers) {
        // A skill whose data was missing leaves an empty slot.
        if (!skill)
            continue;
        // Kept in a list apart from the subscriptions to the parts, so the skills can be unhooked
        // without silencing stats, status effects or the battle.
        combatSkillSubscriptions.Add(skill->EventSkillFinished, this, &BaseCharacterController::OnCombatSkillFinished);
        combatSkillSubscriptions.Add(skill->EventDisplayActionResult,
                                     Bind(this, [this](const std::string& actionId, const ActionResultList& results) {
                                         EventCombatSkillDisplayActionResult(actionId, results);
                                     }));
    }
}

void BaseCharacterController::UnsubscribeCombatSkills() {
    combatSkillSubscriptions.Clear();
}

void BaseCharacterController::DisposeCombatSkills() {
    // The member is emptied before the first skill is disposed, so code reached from a skill's
    // Dispose finds no half-disposed skills in the list. The exchanged list lives until the loop
    // ends.
    for (const Shared<BaseCombatSkillController>& skill : std::exchange(combatSkillControllers, {}))
        if (skill)
            skill->Dispose();
}

// Sends two events in this order: the first names only the kind, the second carries the skill
// itself.
void BaseCharacterController::OnCombatSkillFinished(BaseSkillController* skill) {
    EventCharacterSkillFinished(CharacterSkillTypeEnum::Combat);
    EventCombatSkillFinished(skill);
}

std::string BaseCharacterController::GetAnimatorLayerName() const {
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    const Shared<BaseCharacterAssetData> asset =
        gameData && characterData ? gameData->TryGetCharacterAssetData(characterData->ID) : nullptr;
    return asset ? asset->AnimatorLayer : std::string();
}

// Summons.

Shared<PlayableCharacterData> BaseCharacterController::TryGetSummonStatsData(const std::string& summonId) {
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    Shared<PlayableCharacterData> data = gameData ? gameData->TryGetSummonObjectStatsData(summonId) : nullptr;
    // Logged here, which is why InitSummon can return on null without a message of its own.
    if (!data)
        DebugLogHelper::LogError(
            fmt::format("{}| {}: Cannot find summon object stats data", "BaseCharacterController", "InitSummon"));
    return data;
}

// Turns this character into a summon of the given skill user. If the stats data, the object data
// or the user is missing it returns before changing anything.
void BaseCharacterController::InitSummon(Guid summonGuid, const std::string& summonId, std::optional<float> duration,
                                         Shared<SummonObjectData> objectData, ISkillUser* skillUser) {
    const Shared<PlayableCharacterData> summonData = TryGetSummonStatsData(summonId);
    if (!summonData || !objectData || !skillUser)
        return;
    // May run ahead of Init, because Init leaves the multiplier kind and the combat level alone;
    // Dispose is what resets them.
    SetupSummonCombat(*objectData, *skillUser);
    Init(summonData, skillUser->GetGameplayFaction(), true);
    // The fields from here on come after Init, which clears the owner's id and the expiry flags.
    // The object data also has to be in place before InitSummonStats, which reads it.
    summonObjectData = objectData;
    summonedGuid = summonGuid;
    ownerGuid = skillUser->GetUId();
    owner = skillUser;
    InitSummonStats(summonId, summonData, *skillUser);
    canBeHit = objectData->CanBeHit;
    isExpireWhenOwnerDied = objectData->ExpireWhenOwnerDead;
    isExpireWhenWaveEnd = objectData->ExpireWhenWaveEnded;
    InitStartSide(skillUser->GetNormalizedStartSideVector());
    // If the owner makes basic attacks, the summon starts on the owner's current target and so
    // enters combat right away. When the owner has no such target, null is passed and no event is
    // raised.
    if (const auto* basicAttackUser = dynamic_cast<const IBasicAttackUser*>(skillUser))
        SetTarget(basicAttackUser->GetCurrentBasicAttackTarget());
    if (duration)
        summonDuration = duration;
    // The handler that Init made stays: the stats controller and this character listen to it.
}

// Chooses the multiplier kind and the level for the summon's attacks. The first parameter names a
// skill kind and, for Combat, the second gives the skill's id. Defaults are written first, so an
// early return leaves usable values. If the parameters name a combat skill that the owner has at
// level 7, the combat level becomes 7; if no skill has that id, it keeps the default.
void BaseCharacterController::SetupSummonCombat(const SummonObjectData& objectData, ISkillUser& skillUser) {
    combatMultiplierSkillType = SUMMON_COMBAT_MULTIPLIER_TYPE;
    combatLevel = SUMMON_CHARACTER_SKILL_LEVEL;
    const std::vector<std::string>& params = objectData.CombatLevelReferenceParams;
    if (params.empty())
        return;
    const CharacterSkillTypeEnum skillType = CharacterSkillTypeEnum::FromString(params[0]);
    // Without a recognised kind the default multiplier stays.
    if (skillType)
        combatMultiplierSkillType = skillType->MultiplierSkillType;
    const Ref<BaseCharacterController> ownerCharacter = skillUser.GetCharacterController();
    // Both casts give null for an owner that is not a character or is of another type. The cases
    // below test for that and then keep the default level without a message.
    const auto* const player = dynamic_cast<const PlayerCharacterController*>(ownerCharacter.Get());
    const auto* const enemy = dynamic_cast<const EnemyWithCutsceneCharacterController*>(ownerCharacter.Get());
    // A skill that the owner lacks leaves level 1.
    const auto levelOf = [this, &params](const BaseSkillController* skill) {
        if (skill)
            combatLevel = skill->SkillLevel();
        else
            SUMMON_COMBAT_LOG.Error("SetupSummonCombat: the owner has no {} skill; the summon stays at level 1",
                                    params[0]);
    };
    using T = CharacterSkillTypeEnum;
    // Flash, Cross, Machina and Passive levels are read from a player character,
    // CombatWithCutscene and Ultimate from an enemy with cutscenes. Combat works for both, as it
    // goes through the skill list they share.
    switch (skillType) {
    case T::Flash:
        if (player)
            levelOf(player->GetFlashSkillController().Get());
        return;
    case T::Cross:
        if (player)
            levelOf(player->GetCrossSkillController().Get());
        return;
    case T::Machina:
        if (player)
            levelOf(player->GetMachinaSkillController().Get());
        return;
    case T::Passive:
        if (player)
            levelOf(player->PassiveSkillController().Get());
        return;
    case T::Combat:
        // A character can hold several combat skills, so the kind alone is not enough and the id
        // picks one.
        if (params.size() > 1 && ownerCharacter)
            for (const Shared<BaseCombatSkillController>& skill : ownerCharacter->CombatSkillControllers())
                if (skill && skill->GetSkillData() && skill->GetSkillData()->Id == params[1]) {
                    combatLevel = skill->SkillLevel();
                    return;
                }
        return;
    case T::CombatWithCutscene:
        if (enemy)
            levelOf(enemy->CombatWithCutsceneSkillController().Get());
        return;
    case T::Ultimate:
        if (enemy)
            levelOf(enemy->UltimateSkillController().Get());
        return;
    default: SUMMON_COMBAT_LOG.Error("{} Doesn't support SkillTypeEnum : {}", "SetupSummonCombat", params[0]); return;
    }
}

// Derives the summon's stats from its own data, the object data and the owner's stats, where the
// last may be null.
void BaseCharacterController::InitSummonStats(const std::string& summonId, Shared<PlayableCharacterData> summonData,
                                              ISkillUser& skillUser) {
    const Shared<CharacterStatsModel> ownerStats = skillUser.GetStatsModel();
    const CharacterStatInfo stats =
        SummonedCharacterHelper::CreateCustomCharacterStat(summonId, summonData, *summonObjectData, ownerStats.Get());
    // Has to come before the multipliers are linked, since the lines below use the stats model of
    // this summon without checking it.
    InitStats(stats);
    // The owner's skill multipliers count for the summon too, read through, so the summon's own recalculations
    // never write into the owner's map.
    if (const Ref<BaseCharacterController> ownerCharacter = skillUser.GetCharacterController())
        if (ownerCharacter->GetStatsModel())
            statsController->StatsModel()->SetSkillDMGMultiplier(ownerCharacter->GetStatsModel());
}

// Counts time only for a deployed summon that has not expired. With a duration of 5 and steps of
// 0.5, the tenth step reaches 5 and ends it. Without a duration the clock runs but ends nothing.
void BaseCharacterController::UpdateSummonLifetime(float deltaTime) {
    if (!isSummoned || !isDeployed || isSummonExpired)
        return;
    summonedTime += deltaTime;
    if (summonDuration && summonedTime >= *summonDuration)
        ExpireSummon();
}

// Shared by the ends through time, owner and wave. If the summon has already died from damage,
// OnCharacterDied returns at once and only the flag below changes, so the death is not announced
// twice.
void BaseCharacterController::ExpireSummon() {
    // Listeners of the death still read the summon as alive; it counts as dead from here on.
    OnCharacterDied();
    isSummonExpired = true;
}

// Hears of deaths on both sides and ends this summon when the dead character matches its owner in
// faction and game data id. The first check also drops the summon's own death, which may arrive
// through the same event.
void BaseCharacterController::CheckAndMarkExpireWhenOwnerDied(BaseCharacterController* deadCharacter) {
    if (!isSummoned || !isExpireWhenOwnerDied || isSummonExpired || !deadCharacter || deadCharacter == this)
        return;
    if (deadCharacter->GetGameplayFaction() != gameplayFaction)
        return;
    if (owner && deadCharacter->GetGameDataID() != owner->GetGameDataID())
        return;
    ExpireSummon();
}

// Runs for every character when a wave ends, but affects only summons marked for it. One that has
// already expired is left alone.
void BaseCharacterController::OnCurrentEnemyWaveEnded() {
    if (isSummoned && isExpireWhenWaveEnd && !isSummonExpired)
        ExpireSummon();
}

} // namespace pellinor
