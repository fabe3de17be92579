/*
 * Builds an enemy's skills from game data, advances them in battle and tears them down. Init looks
 * up the phases once and hands them to the phase, gauge and phase skill set-up, while controllers
 * whose data is missing stay empty and are skipped by later calls. UpdateLogic decides whether the
 * enemy acts at all and then calls UpdateInCombat, which the cut-scene variant extends. Sighting
 * callbacks start and stop the skill timers. Dispose releases what this class owns before the base
 * class cleans up.
 */
#include "game/combat/characters/enemy_character_controller.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/character_projectile_controller.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/characters/enemy_phase_controller.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/enemy_barrier_skill_controller.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/combat/skills/enemy_phase_skill_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(EnemyCharacterController);
REGISTER_COMPONENT(EnemyWithCutsceneCharacterController);

namespace {

struct SkillLevelExtras {
    std::vector<int> Levels;
    float Value = 0;
};

// Without game data or its global config the result is an empty level list and a value of 0, which
// the skills then receive as they are.
SkillLevelExtras GetSkillLevelExtras(const GameDataManager* gameData) {
    const Shared<CharacterGlobalConfig>& config = gameData ? gameData->GetCharacterGlobalConfig() : nullptr;
    if (!config)
        return {};
    return {config->SkillLevelExtras, config->SkillLevelExtraValue};
}

} // namespace

void EnemyCharacterController::Init(Shared<BaseCharacterData> data, GameplayFactionEnum faction, bool isSummon) {
    BaseCharacterControllerWithPassive::Init(data, faction, isSummon);
    if (MovementController())
        MovementController()->SetIsMovingToNextZone(false);
    // The base class has already been initialised with the null data by now; the enemy's own
    // controllers are not built.
    if (!data)
        return;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Phases phases = gameData ? gameData->TryGetEnemyPhasesDataByCharacterId(data->ID) : Phases{};
    InitCombatSkill(data->CombatSkillIds);
    InitPhase(phases);
    InitHyperGauge(data->ID, phases);
    InitBarrierSkill(data->ID);
    InitPassiveSkill(data->ID, SKILL_LEVEL, std::nullopt);
    InitPhaseSkills(phases);
    // Follows InitCombatSkill, which fills the list of combat skills; Dispose begins with the
    // matching unsubscribe.
    SubscribeCombatSkills();
}

void EnemyCharacterController::InitCombatSkill(const std::vector<std::string>& combatSkillIds) {
    if (combatSkillIds.empty())
        return;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const SkillLevelExtras extras = GetSkillLevelExtras(gameData.Get());
    const std::string layerName = GetAnimatorLayerName();
    // A skill without data is logged and left out, so that nothing has to skip an empty slot.
    combatSkillControllers.clear();
    for (const std::string& id : combatSkillIds) {
        // Without the data manager each lookup yields null, so each id is logged and the list ends
        // up empty.
        const Shared<EnemyCombatSkillData> skillData = gameData ? gameData->TryGetEnemyCombatSkillData(id) : nullptr;
        if (!skillData) {
            DebugLogHelper::LogError(fmt::format("EnemyCombatSkillData could not be found: {}", id));
            continue;
        }
        Shared<EnemyCombatSkillController> skill = MakeShared<EnemyCombatSkillController>();
        skill->Initialize(this, skillData, SKILL_LEVEL, extras.Levels, extras.Value);
        skill->SetAnimatorLayerName(layerName);
        combatSkillControllers.push_back(std::move(skill));
    }
}

void EnemyCharacterController::InitPhase(const Phases& phases) {
    // Without phases no controller is made, and the calls elsewhere in this class test for that.
    if (!phases.empty())
        phaseController = MakeOwned<EnemyPhaseController>(this, phases);
}

void EnemyCharacterController::InitHyperGauge(const std::string& characterId, const Phases& phases) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<EnemyHyperGaugeData> gaugeData = gameData ? gameData->TryGetEnemyHyperGaugeData(characterId) : nullptr;
    // The gauge needs its own data and at least one phase, since its controller is built from
    // both. Gauge data for an enemy without phases is ignored.
    if (gaugeData && !phases.empty())
        hyperGaugeController = MakeOwned<EnemyHyperGaugeController>(this, gaugeData, phases);
}

void EnemyCharacterController::InitBarrierSkill(const std::string& characterID) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<EnemyBarrierSkillData> barrierData =
        gameData ? gameData->TryGetEnemyBarrierSkillData(characterID) : nullptr;
    // Having no barrier data is an ordinary case, so nothing is logged, unlike a combat or phase
    // skill whose id cannot be resolved.
    if (!barrierData)
        return;
    const SkillLevelExtras extras = GetSkillLevelExtras(gameData.Get());
    barrierSkillController =
        MakeOwned<EnemyBarrierSkillController>(this, barrierData, SKILL_LEVEL, extras.Levels, extras.Value);
}

void EnemyCharacterController::InitPhaseSkills(const Phases& phases) {
    // Cleared before the early return, so an enemy without phases does not keep the phase skills
    // of an earlier Init.
    phaseSkillControllersByPhaseId.clear();
    if (phases.empty())
        return;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const SkillLevelExtras extras = GetSkillLevelExtras(gameData.Get());
    for (const Shared<EnemyPhaseData>& phase : phases) {
        // PhaseActionParam is read as a skill id only for this action type. Of three phases with
        // one PhaseSkill action, the map gets one entry and the other two phases have none.
        if (phase->PhaseActionType != CharacterActionEnum::PhaseSkill)
            continue;
        const Shared<EnemyPhaseSkillData> skillData =
            gameData ? gameData->TryGetEnemyPhaseSkillData(phase->PhaseActionParam) : nullptr;
        if (!skillData) {
            DebugLogHelper::LogError(fmt::format("InitPhaseSkills: Fail to get enemy phase skill data with Id <{}> "
                                                 "from phase Id <{}>.",
                                                 phase->PhaseActionParam, phase->Id));
            continue;
        }
        Shared<EnemyPhaseSkillController> skill = MakeShared<EnemyPhaseSkillController>();
        skill->Initialize(this, skillData, SKILL_LEVEL, extras.Levels, extras.Value);
        // The key is the phase's Id, not the skill's, so two phases naming the same skill get a
        // controller each. A repeated phase Id replaces the earlier entry.
        phaseSkillControllersByPhaseId[phase->Id] = std::move(skill);
    }
}

void EnemyCharacterController::InitSummon(Guid summonGuid, const std::string& summonId, std::optional<float> duration,
                                          Shared<SummonObjectData> objectData, ISkillUser* skillUser) {
    // The base set-up runs first. The rest of this method adds combat skills from the summon's
    // stats, then combat and the character handler; it builds no phases, gauge or barrier itself.
    BaseCharacterControllerWithPassive::InitSummon(summonGuid, summonId, duration, objectData, skillUser);
    const Shared<PlayableCharacterData> stats = TryGetSummonStatsData(summonId);
    if (!stats) {
        DebugLogHelper::LogError(
            fmt::format("{0}| {1}: Cannot find summon object stats data", "BaseCharacterController", "InitSummon"));
        // The summon keeps what the base class set up, but its combat skills, combat and handler
        // are not initialised here.
        return;
    }
    InitCombatSkill(stats->CombatSkillIds);
    InitCombat(CombatLevel());
    InitCharacterHandler();
}

void EnemyCharacterController::Dispose() {
    // Unsubscribes first, while the combat skills are still there, then disposes each owned
    // controller before emptying its pointer. The base class goes last. The null tests let an
    // enemy that lacks some controllers, or was disposed before, pass through.
    UnsubscribeCombatSkills();
    if (phaseController)
        phaseController->Dispose();
    phaseController = {};
    if (hyperGaugeController)
        hyperGaugeController->Dispose();
    hyperGaugeController = {};
    if (barrierSkillController)
        barrierSkillController->Dispose();
    barrierSkillController = {};
    for (const Shared<EnemyPhaseSkillController>& skill : phaseSkillControllersByPhaseId.Values()) {
        if (skill)
            skill->Dispose();
    }
    phaseSkillControllersByPhaseId.clear();
    BaseCharacterControllerWithPassive::Dispose();
}

void EnemyCharacterController::UpdateLogic(float deltaTime) {
    const Ref<GameplayController>& battle = GetGameplayController();
    // Tested before sighting, so that projectiles and effects go on after the stage is completed
    // even when no target is in sight. The return keeps the base update, gauge and barrier from
    // advancing.
    if (IsRented() && battle && battle->IsStageCompleted()) {
        // Shots already fired still fly and hit.
        if (ProjectileController())
            ProjectileController()->UpdateLogic(deltaTime);
        if (VFXController())
            VFXController()->UpdateLogic(deltaTime);
        return;
    }
    // Nobody in sight: the enemy stands frozen, its effects and cool-downs too.
    if (!TargetSighted())
        return;
    UpdateInCombat(deltaTime);
}

// The step for an enemy that may act: base logic first, then gauge and barrier. UpdateLogic is
// final, so a subclass adds its own work by overriding this and inherits the completed-stage and
// sighting checks.
void EnemyCharacterController::UpdateInCombat(float deltaTime) {
    BaseCharacterControllerWithPassive::UpdateLogic(deltaTime);
    if (hyperGaugeController)
        hyperGaugeController->UpdateLogic(deltaTime);
    if (barrierSkillController)
        barrierSkillController->UpdateLogic(deltaTime);
}

// The barrier's timer starts when opponents come into sight and is stopped by
// OnAllOpponentLeftSightingRange, so it does not run on while the enemy stands frozen.
void EnemyCharacterController::OnOpponentInSightingRange() {
    BaseCharacterControllerWithPassive::OnOpponentInSightingRange();
    if (barrierSkillController)
        barrierSkillController->StartTimer();
}

void EnemyCharacterController::OnAllOpponentLeftSightingRange() {
    BaseCharacterControllerWithPassive::OnAllOpponentLeftSightingRange();
    if (barrierSkillController)
        barrierSkillController->StopTimer();
}

// The phase skills live in this class's own map, so crowd control is passed on to them here after
// the base class has handled it.
void EnemyCharacterController::OnCharacterSkillsGetCrowdControl(CrowdControlTypeEnum crowdControlType) {
    BaseCharacterControllerWithPassive::OnCharacterSkillsGetCrowdControl(crowdControlType);
    for (const Shared<EnemyPhaseSkillController>& skill : phaseSkillControllersByPhaseId.Values()) {
        if (skill)
            skill->OnCharacterGetCrowdControl(crowdControlType);
    }
}

// --- With cut-scenes

void EnemyWithCutsceneCharacterController::InitCutsceneSkill(const std::string& characterID) {
    // One kind of data is enough: an enemy with only an ultimate gets only that controller. It is
    // an error only when both are missing.
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<EnemyCutsceneSkillData> cutsceneData =
        gameData ? gameData->TryGetEnemyCutsceneSkillData(characterID) : nullptr;
    const Shared<EnemyUltimateSkillData> ultimateData =
        gameData ? gameData->TryGetEnemyUltimateSkillData(characterID) : nullptr;
    if (!cutsceneData && !ultimateData) {
        DebugLogHelper::LogError(fmt::format(
            "EnemyWithCutsceneCharacterController-InitCutsceneSkill could not find skill data for character id: {}",
            characterID));
        return;
    }
    const SkillLevelExtras extras = GetSkillLevelExtras(gameData.Get());
    if (cutsceneData) {
        combatWithCutsceneSkillController = MakeOwned<EnemyCombatWithCutsceneSkillController>();
        // The level comes from the skill's own record, not from SKILL_LEVEL as for the other enemy
        // skills.
        combatWithCutsceneSkillController->Initialize(this, cutsceneData, cutsceneData->SkillLevel, extras.Levels,
                                                      extras.Value);
    }
    if (ultimateData) {
        ultimateSkillController = MakeOwned<EnemyUltimateSkillController>();
        ultimateSkillController->Initialize(this, ultimateData, ultimateData->SkillLevel, extras.Levels, extras.Value);
    }
}

// Releases the two cut-scene controllers before the parent's, because the parent's Dispose ends by
// disposing the base character they were initialised with.
void EnemyWithCutsceneCharacterController::Dispose() {
    if (combatWithCutsceneSkillController)
        combatWithCutsceneSkillController->Dispose();
    combatWithCutsceneSkillController = {};
    if (ultimateSkillController)
        ultimateSkillController->Dispose();
    ultimateSkillController = {};
    EnemyCharacterController::Dispose();
}

// Reached only through the parent's UpdateLogic, so the skill stands still when the enemy does.
// The ultimate gets no update from this class.
void EnemyWithCutsceneCharacterController::UpdateInCombat(float deltaTime) {
    EnemyCharacterController::UpdateInCombat(deltaTime);
    if (combatWithCutsceneSkillController)
        combatWithCutsceneSkillController->UpdateLogic(deltaTime);
}

// The parent call starts the barrier's timer; leaving it out would stop that skill from counting.
// The cut-scene combat skill's timer then follows the same sighting.
void EnemyWithCutsceneCharacterController::OnOpponentInSightingRange() {
    EnemyCharacterController::OnOpponentInSightingRange();
    if (combatWithCutsceneSkillController)
        combatWithCutsceneSkillController->StartTimer();
}

void EnemyWithCutsceneCharacterController::OnAllOpponentLeftSightingRange() {
    EnemyCharacterController::OnAllOpponentLeftSightingRange();
    if (combatWithCutsceneSkillController)
        combatWithCutsceneSkillController->StopTimer();
}

} // namespace pellinor
