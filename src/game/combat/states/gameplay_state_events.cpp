/*
 * Gates the raising of battle events by the state that owns them. A raise method first asks
 * CanTriggerEvent, which compares the holder's own state type with the machine's current one, and
 * calls its event only when they match. The combat holder adds a check that the stage is still
 * running.
 */
#include "game/combat/states/gameplay_state_events.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/state/state_controller.h"

namespace pellinor {

// The holder keeps a reference to the machine and asks it again at each raise, so it stores no
// "current" flag that could fall out of step.
BaseGameplayStateEvents::BaseGameplayStateEvents(StateController* machine) : stateController(machine) {}

bool BaseGameplayStateEvents::IsCurrentState() const {
    return stateController->CurrentStateType() == StateType()->TypeIndex;
}

bool BaseGameplayStateEvents::CanTriggerEvent() const {
    if (IsCurrentState())
        return true;
    Logger().Error("Cannot trigger event from state:{}|{} while current state is:{}", StateType(),
                   StateType()->TypeIndex, stateController->CurrentStateType());
    return false;
}

GameplayCombatStateEvents::GameplayCombatStateEvents(StateController* machine, GameplayController* battle)
    : BaseGameplayStateEvents(machine), gameplayController(battle) {
    SharedContext::Add(this);
}

// The state is checked first, so a raise from outside combat is still logged even when the stage
// is already completed.
bool GameplayCombatStateEvents::CanTriggerEvent() const {
    return BaseGameplayStateEvents::CanTriggerEvent() && !gameplayController->IsStageCompleted();
}

// The result lets a caller tell a refused flash skill from one whose listeners were called.
bool GameplayCombatStateEvents::RaiseFlashSkillUsed(Guid characterUId) {
    if (!CanTriggerEvent())
        return false;
    FlashSkillUsed(characterUId);
    return true;
}

void GameplayCombatStateEvents::RaiseMachinaSkillUsed(Guid characterUId, const std::string& machinaSkillId) {
    if (CanTriggerEvent())
        MachinaSkillUsed(characterUId, machinaSkillId);
}

void GameplayCombatStateEvents::RaiseEnemySkillUsed(Guid characterUId) {
    if (CanTriggerEvent())
        EnemySkillUsed(characterUId);
}

void GameplayCombatStateEvents::RaiseCombatPaused() {
    if (CanTriggerEvent())
        CombatPaused();
}

GameplayCutsceneStateEvents::GameplayCutsceneStateEvents(StateController* machine) : BaseGameplayStateEvents(machine) {
    SharedContext::Add(this);
}

void GameplayCutsceneStateEvents::RaiseCutsceneSkillsComplete() {
    if (CanTriggerEvent())
        EventCutsceneFinished();
}

GameplayMachinaStateEvents::GameplayMachinaStateEvents(StateController* machine) : BaseGameplayStateEvents(machine) {
    SharedContext::Add(this);
}

void GameplayMachinaStateEvents::RaiseMachinaSkillCompleted(bool isSuccess, Guid characterUId) {
    if (CanTriggerEvent())
        MachinaSkillCompleted(isSuccess, characterUId);
}

} // namespace pellinor
