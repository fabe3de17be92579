#pragma once

#include "game/combat/skills/base_skill_controller.h"
#include "game/data/enums/status_effect_enums.h"

namespace pellinor {

struct EnemyPhaseSkillData;

/// The skill that a boss plays on entering a phase. The events of its animation run its actions.
class EnemyPhaseSkillController : public BaseSkillController {
public:
    /// Both carry the skill's id. The second also follows an interruption.
    Event<std::string> EventAnimationStarted;
    Event<std::string> EventAnimationStopped;

    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Phase; }
    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    bool TriggerSkill() override;

    bool IsPlaying() const { return isPlaying; }
    bool IsSkillActionFinished() const { return isSkillActionFinished; }
    const Shared<EnemyPhaseSkillData>& PhaseSkillData() const { return phaseSkillData; }
    void SetMainTarget(BaseCharacterController* character);
    void DoPhaseSkillAction(const std::string& actionId);
    void DoPhaseSkillActionByIndex(int index);
    void OnCharacterGetCrowdControl(CrowdControlTypeEnum crowdControlType);

private:
    Routine SkillAnimationRoutine();

    bool isPlaying = false;
    bool isSkillActionFinished = false;
    Shared<EnemyPhaseSkillData> phaseSkillData;
    RoutineSlot skillAnimationRoutine;
    SkillTargetingTypeEnum targetingType;
    int animStateHash = 0;
    std::string lastActionId;
    Ref<BaseCharacterController> mainTarget;
};

} // namespace pellinor
