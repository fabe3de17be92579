#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/states/gameplay_state_controller.h"

namespace pellinor {

// A battle without a state machine (one run with nothing drawn) is in combat from its start to its end, and never
// meets an encounter.

bool GameplayController::IsCombatState() const {
    if (gameplayStateController)
        return gameplayStateController->IsCurrentState(GameplayStateType::Combat);
    return isGameStarted && !isStageCompleted;
}

int GameplayController::CurrentGameplayStateType() const {
    if (gameplayStateController)
        return gameplayStateController->CurrentState() ? gameplayStateController->CurrentStateType() : -1;
    return IsCombatState() ? GameplayStateType::Combat->TypeIndex : -1;
}

bool GameplayController::IsEncounteringEnemy() const {
    if (!gameplayStateController || !gameplayStateController->GetEnemyEncounterHandler())
        return false;
    return gameplayStateController->GetEnemyEncounterHandler()->IsEncounteringEnemy();
}

} // namespace pellinor
