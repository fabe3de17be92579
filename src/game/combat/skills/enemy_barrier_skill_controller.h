#pragma once

#include "game/combat/skills/skill_types.h"

namespace pellinor {

struct EnemyBarrierSkillData;
class EnemyCharacterController;

/// Lets an enemy cast its barrier actions on itself in rotation, one for each cool-down.
class EnemyBarrierSkillController : public Object {
public:
    EnemyBarrierSkillController(EnemyCharacterController* enemy, Shared<EnemyBarrierSkillData> data, int skillLevel,
                                const std::vector<int>& skillLevelExtras, float skillLevelExtraValue);
    void Dispose();

    bool IsReadyToUse() const { return isReadyToUse; }
    bool IsPlaying() const { return isPlaying; }
    void UpdateLogic(float deltaTime);
    void StartTimer() { isStartTimer = true; }
    void StopTimer() { isStartTimer = false; }
    void SetBarrierReady() { isReadyToUse = true; }
    /// Plays the casting animation, whose event runs the action; without one the action runs at once.
    bool TriggerSkill();
    void DoAction();

private:
    Routine WaitForSkillToComplete();

    Ref<EnemyCharacterController> characterController;
    Shared<EnemyBarrierSkillData> barrierSkillData;
    int nextActionIndex = 0;
    float cooldown = 0;
    float timer = 0;
    std::vector<std::string> actionIds;
    bool isStartTimer = false;
    bool isReadyToUse = false;
    bool isPlaying = false;
    ActionValueMap skillActionValues;
    RoutineSlot waitForSkillToCompleteRoutine;
};

} // namespace pellinor
