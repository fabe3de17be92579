/*
 * Carries an enemy's cut-scene skill from request to finish. TriggerCutscene marks the skill as
 * playing and asks the combat state for a cut-scene, TriggerSkill picks the targets and starts the
 * skill itself, and OnSkillFinished clears the state. The flags for ready, playing and accepted
 * are shared by these steps, and DropRequest resets them together whenever a step fails. The
 * combat variant earns readiness from a timer and keeps it until the end, while the ultimate gives
 * it up as soon as it asks.
 */
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/skills/targeting/auto_target_helper.h"
#include "game/combat/skills/targeting/targeting_helper.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

// The base goes first, and the flags are then cleared so that a reused controller does not start
// out ready or playing. The cast leaves enemyCutsceneSkillData null for data of another type,
// which later methods check.
void BaseEnemyCutsceneSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                                  const std::vector<int>& skillLevelExtras,
                                                  float skillLevelExtraValue) {
    BaseCutsceneSkillController::Initialize(character, data, level, skillLevelExtras, skillLevelExtraValue);
    enemyCutsceneSkillData = data.As<EnemyCutsceneSkillData>();
    isReadyToUse = false;
    isPlaying = false;
    isRequestAccepted = false;
}

void BaseEnemyCutsceneSkillController::Dispose() {
    enemyCutsceneSkillData = {};
    isReadyToUse = false;
    isPlaying = false;
    isRequestAccepted = false;
    BaseCutsceneSkillController::Dispose();
}

// Returns one target or none. The indicator position is cleared first, so a failed search does not
// leave the position of an earlier target behind.
CharacterList BaseEnemyCutsceneSkillController::GetCutsceneSkillTargets() {
    currentIndicatorPosition.reset();
    if (!characterController || !skillData || !enemyCutsceneSkillData)
        return {};
    Ref<BaseCharacterController> target = AutoTargetHelper::TryGetAutoTarget(
        skillData->TargetGroupFilter, *enemyCutsceneSkillData, characterController.Get(), SkillType());
    if (!target) {
        Log(fmt::format("{0}|{1}: Fail to get auto target for skill <{2}>, will use closest taget instead.",
                        ClassName(), "GetCutsceneSkillTargets", skillData->Id));
        // Falls back to the member of the target group nearest to the enemy. Only if this fails
        // too does the skill get no target.
        target = TargetingHelper::GetClosestTarget(characterController->ReferencePositionAsTarget(), GetTargetGroup());
    }
    if (!target)
        return {};
    currentIndicatorPosition = target->ReferencePositionAsTarget();
    return CharacterList{target};
}

bool BaseEnemyCutsceneSkillController::TriggerSkill() {
    // Targets are chosen now rather than at the request, as characters may have moved or died in
    // between.
    AcquireTargets();
    const bool isTriggered = BaseCutsceneSkillController::TriggerSkill();
    // A failed trigger must not leave the enemy waiting for a cut-scene that never comes.
    if (!isTriggered)
        DropRequest();
    else if (!StaysReadyWhilePlaying())
        isPlaying = true;
    return isTriggered;
}

// Raises the request with the character's id alone; the event does not name the skill. The flags
// must be set before this call, because a dropped request clears them and setting them afterwards
// would undo that.
void BaseEnemyCutsceneSkillController::SendStartEnemySkillCutsceneEvent() {
    const Ref<GameplayCombatStateEvents> events = SharedContext::Get<GameplayCombatStateEvents>();
    // Outside the combat state, or in a battle without states, nobody takes the request: it is dropped, so that the
    // enemy does not wait for a cut-scene that never comes.
    if (!events || !events->IsCurrentState() || !events->CanTriggerEvent()) {
        Log(fmt::format("{}: the request of skill <{}> is dropped outside the combat state", ClassName(),
                        skillData ? skillData->Id : std::string()));
        DropRequest();
        return;
    }
    events->RaiseEnemySkillUsed(characterController ? characterController->CharacterUId() : Guid());
}

// Also gives up readiness, so a skill with a timer has to count up again before its next attempt.
void BaseEnemyCutsceneSkillController::DropRequest() {
    isPlaying = false;
    isReadyToUse = false;
    isRequestAccepted = false;
}

// The notice can concern another character or skill, so it is ignored unless owner, id and type
// all match.
void BaseEnemyCutsceneSkillController::OnSkillFinished(Guid ownerUId, const std::string& skillId,
                                                       CharacterSkillTypeEnum skillType) {
    if (!IsThisSkill(ownerUId, skillId, skillType))
        return;
    BaseCutsceneSkillController::OnSkillFinished(ownerUId, skillId, skillType);
    // Such a skill kept its readiness during the cut-scene and gives it up here, which lets its
    // timer run again. Other skills keep the flag as it is.
    if (StaysReadyWhilePlaying())
        isReadyToUse = false;
    isPlaying = false;
    isRequestAccepted = false;
}

// --- Combat skill with a cut-scene

void EnemyCombatWithCutsceneSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data,
                                                        int level, const std::vector<int>& skillLevelExtras,
                                                        float skillLevelExtraValue) {
    BaseEnemyCutsceneSkillController::Initialize(character, data, level, skillLevelExtras, skillLevelExtraValue);
    if (!enemyCutsceneSkillData)
        return;
    cooldown = enemyCutsceneSkillData->Cooldown;
    // The first use waits for the initial cool-down only: with 20 and 5 the timer starts at 15 and
    // needs 5 more seconds.
    timer = enemyCutsceneSkillData->Cooldown - enemyCutsceneSkillData->InitialCooldown;
}

void EnemyCombatWithCutsceneSkillController::Dispose() {
    cooldown = timer = 0;
    isStartTimer = false;
    BaseEnemyCutsceneSkillController::Dispose();
}

// Readiness stops the count. As the skill stays ready while it plays, this same test also holds
// the timer during the cut-scene.
void EnemyCombatWithCutsceneSkillController::UpdateLogic(float deltaTime) {
    if (!isStartTimer || isReadyToUse)
        return;
    timer += deltaTime;
    if (timer >= cooldown)
        isReadyToUse = true;
}

// True means that the request was attempted. If it was dropped on the way, the flags are already
// cleared and the timer starts again from 0.
bool EnemyCombatWithCutsceneSkillController::TriggerCutscene() {
    if (!isReadyToUse) {
        LogError("EnemyCombatWithCutsceneSkillController - TriggerCutscene - skill is not ready to use!!");
        return false;
    }
    if (!characterController || !characterController->IsSkillable(CharacterSkillTypeEnum::CombatWithCutscene))
        return false;
    // It stays ready until it finishes, so that its timer does not run during the cut-scene.
    isPlaying = true;
    // Reset now but not counted until readiness ends, so the full cool-down follows the end of the
    // cut-scene and not its start.
    timer = 0;
    SendStartEnemySkillCutsceneEvent();
    return true;
}

// --- Ultimate

bool EnemyUltimateSkillController::TriggerCutscene() {
    if (!isReadyToUse) {
        LogError("EnemyUltimateSkillController - TriggerCutscene - Ultimate is not ready to use!!");
        return false;
    }
    // Readiness is spent before the request goes out, so a second call during the cut-scene is
    // refused by the check above.
    isReadyToUse = false;
    isPlaying = true;
    SendStartEnemySkillCutsceneEvent();
    return true;
}

} // namespace pellinor
