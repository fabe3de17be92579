/*
 * Plays a skill as an animation and runs its actions when outside calls ask for them. TriggerSkill
 * uses up the readiness and starts a routine that plays the state and reports its start and stop,
 * while DoPhaseSkillAction updates the targets and carries out one action. The two tracks end
 * separately: the routine clears isPlaying once the animation is over, and the last listed action
 * sets isSkillActionFinished. Initialize has to come first, as it supplies the targeting type,
 * state hash and last action id.
 */
#include "game/combat/skills/enemy_phase_skill_controller.h"

#include "engine/animation/name_hash.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

void EnemyPhaseSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                           const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BaseSkillController::Initialize(character, data, level, skillLevelExtras, skillLevelExtraValue);
    phaseSkillData = data.As<EnemyPhaseSkillData>();
    if (!phaseSkillData)
        return;
    targetingType = phaseSkillData->GetTargetingType();
    // Zero marks a missing state name, and TriggerSkill refuses to start on it.
    animStateHash = phaseSkillData->AnimationStateName.empty() ? 0 : HashName(phaseSkillData->AnimationStateName);
    // For the ids A, B and C, running C ends the skill, whatever ran before it.
    lastActionId = phaseSkillData->ActionIds.empty() ? std::string() : phaseSkillData->ActionIds.back();
}

void EnemyPhaseSkillController::Dispose() {
    // Stopped before the fields are reset, so that the routine cannot resume on cleared data.
    skillAnimationRoutine.Stop();
    phaseSkillData = {};
    targetingType = {};
    mainTarget = nullptr;
    animStateHash = 0;
    isPlaying = false;
    isSkillActionFinished = false;
    BaseSkillController::Dispose();
}

void EnemyPhaseSkillController::SetMainTarget(BaseCharacterController* character) {
    mainTarget = character;
}

bool EnemyPhaseSkillController::TriggerSkill() {
    if (!isReady)
        return false;
    isReady = false;
    // Every targeting type but All needs a living main target, so SetMainTarget has to come before
    // the trigger.
    if (targetingType != SkillTargetingTypeEnum::All && (!mainTarget || mainTarget->IsDead()))
        return false;
    if (animStateHash == 0) {
        LogError("TriggerSkill: Animation state hash are missing, cannot trigger phase skill.");
        return false;
    }
    skillAnimationRoutine.Restart(SkillAnimationRoutine());
    return true;
}

Routine EnemyPhaseSkillController::SkillAnimationRoutine() {
    const Ref<CharacterAnimationController> animation =
        characterController ? characterController->AnimationController() : nullptr;
    if (animation)
        animation->PlayAnimationByState(animStateHash);
    isPlaying = true;
    isSkillActionFinished = false;
    // The state may not be playing yet right after the request. Without this wait, the later wait
    // for its end could pass at once. With no animation controller all three waits pass and both
    // events still go out.
    co_await WaitUntil([this, animation] { return !animation || animation->IsAnimationPlaying(animStateHash); });
    co_await WaitUntil([animation] { return !animation || !animation->IsInTransition(); });
    const std::string skillId = skillData ? skillData->Id : std::string();
    EventAnimationStarted(skillId);
    co_await WaitUntil([this, animation] { return !animation || !animation->IsAnimationPlaying(animStateHash); });
    isPlaying = false;
    EventAnimationStopped(skillId);
}

void EnemyPhaseSkillController::DoPhaseSkillAction(const std::string& actionId) {
    UpdateTargets(targetingType, mainTarget.Get());
    if (!TryDoSkillAction(actionId, CharacterList{}))
        LogError(fmt::format("DoPhaseSkillAction: Fail to do skill action with Id <{}>.", actionId));
    // A failed action is only logged, so a failing last action still ends the skill.
    if (actionId != lastActionId)
        return;
    RaiseEventDoSkillActionsFinished(skillActionResults);
    EventSkillFinished(this);
    skillActionResults.clear();
    isSkillActionFinished = true;
}

void EnemyPhaseSkillController::DoPhaseSkillActionByIndex(int index) {
    if (!phaseSkillData) {
        LogError("DoPhaseSkillActionByIndex: Missing Phase Skill Data");
        return;
    }
    const std::vector<std::string>& actionIds = phaseSkillData->ActionIds;
    if (index < 0 || index >= static_cast<int>(actionIds.size())) {
        LogError(
            fmt::format("{0}: Index {1} is out of range for skill action Ids.", "DoPhaseSkillActionByIndex", index));
        return;
    }
    // The copy keeps the id valid even if a listener releases phaseSkillData during the call.
    DoPhaseSkillAction(std::string(actionIds[index]));
}

void EnemyPhaseSkillController::OnCharacterGetCrowdControl(CrowdControlTypeEnum crowdControlType) {
    if (!crowdControlType || !crowdControlType->CanInterruptSkill ||
        crowdControlType == CrowdControlTypeEnum::FrostBite)
        return;
    // Only a use that is still playing is interrupted, and reports it once.
    if (!isPlaying || !skillAnimationRoutine.IsRunning())
        return;
    // Stopping the routine skips its closing steps, so the flag and the stop event are dealt with
    // here.
    skillAnimationRoutine.Stop();
    isPlaying = false;
    isSkillActionFinished = false;
    EventAnimationStopped(skillData ? skillData->Id : std::string());
}

} // namespace pellinor
