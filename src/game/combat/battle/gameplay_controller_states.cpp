#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/states/gameplay_state_events.h"

namespace pellinor {

// A battle without a state machine (one run with nothing drawn) is in combat from its start to its end, and never
// meets an encounter.

int GameplayController::CurrentGameplayStateType() const {
    return IsCombatState() ? GameplayStateType::Combat->TypeIndex : -1;
}

bool GameplayController::IsEncounteringEnemy() const {
    return false;
}

} // namespace pellinor
