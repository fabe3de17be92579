#pragma once

#include "game/combat/characters/stats/intake_info.h"

namespace pellinor {

class BaseCharacterController;
class EnemyCharacterController;
struct EnemyPhaseData;

/// Moves an enemy through its phases as its health falls, one phase a hit at most, and starts each phase's action.
class EnemyPhaseController : public Object {
public:
    /// With the new phase's number, counted from 1.
    Event<int> EventPhaseChanged;

    EnemyPhaseController(EnemyCharacterController* character, std::vector<Shared<EnemyPhaseData>> phases);
    void Dispose();

    int PhaseNumber() const { return phaseIndex + 1; }

private:
    void OnDamageTaken(BaseCharacterController* character, const DamageTakenInfo& info);
    void TriggerPhaseAction(const EnemyPhaseData& phase);

    Ref<EnemyCharacterController> characterController;
    std::vector<Shared<EnemyPhaseData>> phasesData;
    int phaseIndex = 0;
    Subscriptions subscriptions;
};

} // namespace pellinor
