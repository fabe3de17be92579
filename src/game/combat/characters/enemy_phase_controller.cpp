/*
 * Steps an enemy through its list of phases as its health drops. The constructor finds the initial
 * phase and subscribes to the character's damage event; each hit then tests the next phase's
 * health threshold, and passing it moves the index, announces the new phase and triggers its
 * action. Actions are only marked ready on the skill controllers here, not played. Without phase
 * data or an initial phase nothing is subscribed, and the enemy stays in its first phase.
 */
#include "game/combat/characters/enemy_phase_controller.h"

#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/combat/skills/enemy_phase_skill_controller.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("EnemyPhaseController:");

} // namespace

EnemyPhaseController::EnemyPhaseController(EnemyCharacterController* character,
                                           std::vector<Shared<EnemyPhaseData>> phases)
    : characterController(character), phasesData(std::move(phases)) {
    const std::string characterId = character ? character->GetGameDataID() : std::string();
    if (phasesData.empty()) {
        LOG.Error("No enemy phase data for character <{}>", characterId);
        return;
    }
    const auto initial =
        std::ranges::find_if(phasesData, [](const Shared<EnemyPhaseData>& phase) { return phase->IsInitialPhase; });
    if (initial == phasesData.end()) {
        LOG.Error("No initial phase has been set for character <{}>", characterId);
        return;
    }
    // The index is derived from the phase number, so the list must be sorted by PhaseNumber,
    // counting from 1 without gaps: phase 2 has to sit at index 1. OnDamageTaken relies on this
    // when it takes the next element as the next phase.
    phaseIndex = (*initial)->PhaseNumber - 1;
    if (character)
        subscriptions.Add(character->EventCharacterDamageTaken, this, &EnemyPhaseController::OnDamageTaken);
    EventPhaseChanged((*initial)->PhaseNumber);
}

void EnemyPhaseController::Dispose() {
    subscriptions.Clear();
    characterController = nullptr;
    phasesData.clear();
    phaseIndex = 0;
}

void EnemyPhaseController::OnDamageTaken(BaseCharacterController* character, const DamageTakenInfo& info) {
    const int next = phaseIndex + 1;
    if (next < 0 || next >= static_cast<int>(phasesData.size()) || !characterController)
        return;
    const Owned<CharacterStatsController>& stats = characterController->StatsController();
    if (!stats || stats->MaxHealth() <= 0)
        return;
    // One hit advances one phase at most; a hit across two thresholds reaches the second on the next.
    const float percent = stats->Health() / stats->MaxHealth() * 100;
    // This holds its own share of the phase, so the data outlives a listener of EventPhaseChanged
    // that disposes this controller and clears the list.
    const Shared<EnemyPhaseData> phase = phasesData[next];
    // The threshold is a percentage from 0 to 100, and meeting it exactly counts: a value of 50 is
    // reached at half health.
    if (percent > phase->PhaseHPConditionValue)
        return;
    // The index moves before the event so that listeners reading PhaseNumber() see the new phase.
    phaseIndex = next;
    EventPhaseChanged(phase->PhaseNumber);
    TriggerPhaseAction(*phase);
}

void EnemyPhaseController::TriggerPhaseAction(const EnemyPhaseData& phase) {
    if (phase.PhaseActionType == CharacterActionEnum::Ultimate) {
        if (auto* boss = dynamic_cast<EnemyWithCutsceneCharacterController*>(characterController.Get())) {
            if (const Owned<EnemyUltimateSkillController>& ultimate = boss->UltimateSkillController())
                ultimate->SetUltimateReady();
        }
        return;
    }
    if (phase.PhaseActionType == CharacterActionEnum::PhaseSkill) {
        // Phase skills are keyed by the phase's Id, not by its number or its place in the list.
        const Shared<EnemyPhaseSkillController> skill =
            characterController ? characterController->PhaseSkillControllersByPhaseId().GetOr(phase.Id)
                                : Shared<EnemyPhaseSkillController>();
        if (!skill) {
            DebugLogHelper::LogError(fmt::format("EnemyPhaseController - TriggerPhaseAction - Phase skill controller "
                                                 "of phase with Id <{}> does not exist.",
                                                 phase.Id));
            return;
        }
        skill->SetSkillReady();
        return;
    }
    DebugLogHelper::LogError(fmt::format("{0} - {1} - no handle case for action type {2}", "EnemyPhaseController",
                                         "TriggerPhaseAction",
                                         phase.PhaseActionType ? phase.PhaseActionType.Value() : std::string()));
}

} // namespace pellinor
