/*
 * Declares enemies whose optional skill controllers are built from data and owned by the
 * character. Init or InitSummon sets up the common part, and the cut-scene variant needs
 * InitCutsceneSkill as a further call. Updates enter through UpdateLogic and reach subclasses
 * through UpdateInCombat. The accessors expose the owned controllers, so callers have to test them
 * for empty and must not count on them after Dispose.
 */
#pragma once

#include "game/combat/characters/base_character_controller_with_passive.h"

namespace pellinor {

class EnemyBarrierSkillController;
class EnemyCombatWithCutsceneSkillController;
class EnemyHyperGaugeController;
class EnemyPhaseController;
class EnemyPhaseSkillController;
class EnemyUltimateSkillController;
struct EnemyPhaseData;

/// An enemy in battle, with its barrier skill, phases and hyper gauge. It stands frozen, its status effects too, while
/// no opponent is in sight.
class EnemyCharacterController : public BaseCharacterControllerWithPassive {
public:
    // Used for the combat, barrier, phase and passive skills; cut-scene skills take their level
    // from their data.
    static constexpr int SKILL_LEVEL = 1;

    void Init(Shared<BaseCharacterData> data, GameplayFactionEnum faction, bool isSummon = false) override;
    void InitSummon(Guid summonGuid, const std::string& summonId, std::optional<float> duration,
                    Shared<SummonObjectData> objectData, ISkillUser* skillUser) override;
    // Final, so that no subclass can bypass the checks for a completed stage and for sighted
    // targets.
    void UpdateLogic(float deltaTime) final;
    void Dispose() override;

    /// Each is empty without its data.
    const Owned<EnemyPhaseController>& PhaseController() const { return phaseController; }
    const Owned<EnemyHyperGaugeController>& HyperGaugeController() const { return hyperGaugeController; }
    const Owned<EnemyBarrierSkillController>& BarrierSkillController() const { return barrierSkillController; }
    // Holds only phases whose action is a phase skill with data found, so a lookup by phase Id may
    // find nothing.
    const Map<std::string, Shared<EnemyPhaseSkillController>>& PhaseSkillControllersByPhaseId() const {
        return phaseSkillControllersByPhaseId;
    }

protected:
    // An override should call the parent's version, which runs the base logic, gauge and barrier.
    virtual void UpdateInCombat(float deltaTime);
    void OnOpponentInSightingRange() override;
    void OnAllOpponentLeftSightingRange() override;
    void OnCharacterSkillsGetCrowdControl(CrowdControlTypeEnum crowdControlType) override;

private:
    using Phases = std::vector<Shared<EnemyPhaseData>>;

    void InitCombatSkill(const std::vector<std::string>& combatSkillIds);
    void InitPhase(const Phases& phases);
    void InitHyperGauge(const std::string& characterId, const Phases& phases);
    void InitBarrierSkill(const std::string& characterID);
    void InitPhaseSkills(const Phases& phases);

    // Made during Init, disposed and emptied in Dispose.
    Owned<EnemyPhaseController> phaseController;
    Owned<EnemyHyperGaugeController> hyperGaugeController;
    Owned<EnemyBarrierSkillController> barrierSkillController;
    Map<std::string, Shared<EnemyPhaseSkillController>> phaseSkillControllersByPhaseId;
};

/// A boss or other enemy whose special skill and ultimate play as cut-scenes.
class EnemyWithCutsceneCharacterController : public EnemyCharacterController {
public:
    /// The spawner calls it after renting the character.
    void InitCutsceneSkill(const std::string& characterID);
    void Dispose() override;

    /// Either may be empty.
    const Owned<EnemyCombatWithCutsceneSkillController>& CombatWithCutsceneSkillController() const {
        return combatWithCutsceneSkillController;
    }
    const Owned<EnemyUltimateSkillController>& UltimateSkillController() const { return ultimateSkillController; }

private:
    void UpdateInCombat(float deltaTime) override;
    void OnOpponentInSightingRange() override;
    void OnAllOpponentLeftSightingRange() override;

    // Empty until InitCutsceneSkill finds data; Init alone does not make them.
    Owned<EnemyCombatWithCutsceneSkillController> combatWithCutsceneSkillController;
    Owned<EnemyUltimateSkillController> ultimateSkillController;
};

} // namespace pellinor
