#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class NavigationAgent;
}

namespace pellinor {

/// On a summoned object: switches its navigation agent on for its first frame, so that it lands on the mesh.
class SummonSpawnController : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnabled() override;
    void OnDisabled() override { agentRoutine.Stop(); }
    Routine DisableAgentNextFrame();

    Ref<NavigationAgent> navMeshAgent;
    RoutineSlot agentRoutine;
};

} // namespace pellinor
