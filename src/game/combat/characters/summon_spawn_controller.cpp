/*
 * Switches a navigation agent on when the component is enabled and off again on the next frame,
 * through a routine that disabling the component stops.
 */
#include "game/combat/characters/summon_spawn_controller.h"

#include "engine/navigation/navigation_agent.h"
#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(SummonSpawnController);

void SummonSpawnController::Describe(Fields& fields) {
    fields.Optional("navMeshAgent", navMeshAgent);
}

void SummonSpawnController::OnEnabled() {
    if (!navMeshAgent) {
        DebugLogHelper::LogError("navMeshAgent is not assigned.");
        return;
    }
    navMeshAgent->SetEnabled(true);
    agentRoutine.Restart(DisableAgentNextFrame(), this);
}

Routine SummonSpawnController::DisableAgentNextFrame() {
    co_await NextFrame();
    // The agent is tested again, since it may have gone during the wait.
    if (navMeshAgent)
        navMeshAgent->SetEnabled(false);
}

} // namespace pellinor
