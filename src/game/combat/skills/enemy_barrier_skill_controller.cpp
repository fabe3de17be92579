/*
 * Runs an enemy's barrier skill on a cool-down and connects the animation events of barrier and
 * phase skills to their controllers. UpdateLogic counts up to readiness, and TriggerSkill spends
 * it and starts the casting animation. The animation's DoBarrierSkill event then comes back
 * through the events handler to DoAction, which applies the next action in the rotation. Without a
 * casting animation TriggerSkill calls DoAction itself. The phase handler only finds the playing
 * phase skill and forwards the event to it.
 */
#include "game/combat/skills/enemy_barrier_skill_controller.h"

#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_combat_controller.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/enemy_phase_skill_controller.h"
#include "game/combat/skills/enemy_skill_events_handlers.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(EnemyBarrierSkillEventsHandler);
REGISTER_COMPONENT(EnemyPhaseSkillEventsHandler);

// Works out the values of all actions once, for the given level, so DoAction only has to look them
// up by id. The data must not be null, as its fields are read at once.
EnemyBarrierSkillController::EnemyBarrierSkillController(EnemyCharacterController* enemy,
                                                         Shared<EnemyBarrierSkillData> data, int skillLevel,
                                                         const std::vector<int>& skillLevelExtras,
                                                         float skillLevelExtraValue)
    : characterController(enemy), barrierSkillData(std::move(data)) {
    cooldown = barrierSkillData->Cooldown;
    // The timer starts partly filled so that the first use can come sooner. With a cool-down of 10
    // and an initial one of 3 it starts at 7 and is ready after 3 seconds; later uses start from 0
    // and take the full 10.
    timer = barrierSkillData->Cooldown - barrierSkillData->InitialCooldown;
    actionIds = barrierSkillData->BarrierActionIds;
    nextActionIndex = 0;
    if (actionIds.empty()) {
        DebugLogHelper::LogError(fmt::format("EnemyBarrierSkillController - Barrier action ids of character {} is null",
                                             enemy ? enemy->GetGameDataID() : std::string()));
        return;
    }
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData)
        return;
    for (const std::string& id : actionIds) {
        const Shared<SkillActionData> action = gameData->TryGetSkillActionDataById(id);
        // An id without data gets no entry here, and DoAction reports it when its turn comes.
        if (action)
            skillActionValues[id] =
                SkillActionValue::AtLevel(*action, skillLevel, skillLevelExtras, skillLevelExtraValue);
    }
}

// With the character cleared, TriggerSkill returns false and DoAction does nothing, so a late call
// after disposal has no effect.
void EnemyBarrierSkillController::Dispose() {
    characterController = nullptr;
    barrierSkillData = {};
    nextActionIndex = 0;
    cooldown = timer = 0;
    actionIds.clear();
    isStartTimer = isReadyToUse = isPlaying = false;
    waitForSkillToCompleteRoutine.Stop();
}

// Time counts only while the timer is started and the skill is not yet ready, so waiting in the
// ready state builds up no credit towards the next use.
void EnemyBarrierSkillController::UpdateLogic(float deltaTime) {
    if (!isStartTimer || isReadyToUse)
        return;
    timer += deltaTime;
    if (timer >= cooldown)
        isReadyToUse = true;
}

// Returns true when the skill was started, whether by animation or at once. A refusal leaves
// readiness untouched, so the caller can try again later.
bool EnemyBarrierSkillController::TriggerSkill() {
    if (!isReadyToUse || !characterController || !characterController->IsSkillable(CharacterSkillTypeEnum::Barrier))
        return false;
    // Readiness is spent and the timer reset at the start of the cast, so the cool-down already
    // runs during the casting animation.
    isReadyToUse = false;
    isPlaying = true;
    timer = 0;
    const Ref<CharacterAnimationController>& animation = characterController->AnimationController();
    if (animation && animation->HasBarrierCasting()) {
        animation->TriggerBarrierCastingAnim();
        waitForSkillToCompleteRoutine.Restart(WaitForSkillToComplete());
        return true;
    }
    // There is no animation to wait for, so the skill counts as finished before its action runs.
    isPlaying = false;
    DoAction();
    return true;
}

// Keeps isPlaying true until the casting animation ends. The routine holds its own reference to
// the animation controller, and both waits also end if that controller goes away.
Routine EnemyBarrierSkillController::WaitForSkillToComplete() {
    const Ref<CharacterAnimationController> animation = characterController->AnimationController();
    // The animation may not have begun right after the trigger. Without this first wait the second
    // one could pass at once and clear isPlaying too early.
    co_await WaitUntil([animation] { return !animation || animation->IsPlayingBarrierSkillAnim(); });
    co_await WaitUntil([animation] { return !animation || !animation->IsPlayingBarrierSkillAnim(); });
    isPlaying = false;
}

// Applies the current action and moves the rotation on. It checks neither readiness nor the
// cool-down; that is left to TriggerSkill.
void EnemyBarrierSkillController::DoAction() {
    if (actionIds.empty() || !characterController)
        return;
    const std::string id = actionIds.at(nextActionIndex);
    const Shared<SkillActionValue> value = skillActionValues.GetOr(id);
    if (!value) {
        DebugLogHelper::LogError(fmt::format("EnemyBarrierSkillController - TryGetSkillActionValues skillActionValues "
                                             "doesn't have data for action id {}, please check if something wrong "
                                             "when initialize",
                                             id));
        return;
    }
    ActionValueMap values;
    values[id] = value;
    // Every barrier action falls on the caster alone, whatever its own target rules say.
    ActionTargetMap actionTargets;
    actionTargets[id] = CharacterList{Ref<BaseCharacterController>(characterController.Get())};
    SkillActionHelper::DoSkillAction(characterController.Get(), id, values, actionTargets, AdditionalFormulaParams{});
    // Wraps after the last action. With three actions the index goes 0, 1, 2 and back to 0,
    // because 2 + 1 is greater than 2; with a single action it stays at 0.
    nextActionIndex = nextActionIndex + 1 > static_cast<int>(actionIds.size()) - 1 ? 0 : nextActionIndex + 1;
}

// --- Animation events

void EnemyBarrierSkillEventsHandler::Describe(Fields& fields) {
    fields("characterController", characterController);
}

void EnemyBarrierSkillEventsHandler::OnAnimationEvent(AnimationEventCall& call) {
    call("DoBarrierSkill", this, &EnemyBarrierSkillEventsHandler::DoBarrierSkill);
}

void EnemyBarrierSkillEventsHandler::DoBarrierSkill() {
    if (!characterController) {
        DebugLogHelper::LogError("EnemyBarrierSkillEventsHandler:DoBarrierSkill: Missing character controller");
        return;
    }
    const Owned<EnemyBarrierSkillController>& barrier = characterController->BarrierSkillController();
    if (!barrier) {
        if (characterController->CharacterData())
            DebugLogHelper::LogError(
                fmt::format("EnemyBarrierSkillEventsHandler:DoBarrierSkill: character {} has no barrier skill",
                            characterController->CharacterData()->ID));
        return;
    }
    // Checked again because the enemy may have lost the ability to act since the cast began. The
    // action is then skipped and stays next in the rotation, but the cool-down is already spent.
    if (characterController->IsSkillable(CharacterSkillTypeEnum::Barrier))
        barrier->DoAction();
}

void EnemyPhaseSkillEventsHandler::Describe(Fields& fields) {
    fields("characterCombatController", characterCombatController);
}

void EnemyPhaseSkillEventsHandler::OnAnimationEvent(AnimationEventCall& call) {
    call("DoPhaseSkillAction", this, &EnemyPhaseSkillEventsHandler::DoPhaseSkillAction);
    call("DoPhaseSkillActionByIndex", this, &EnemyPhaseSkillEventsHandler::DoPhaseSkillActionByIndex);
}

// Shared by both phase events. It logs which piece is missing and returns null, so the callers can
// simply do nothing.
Ref<EnemyPhaseSkillController> EnemyPhaseSkillEventsHandler::TryGetPlayingSkill() const {
    if (!characterCombatController) {
        DebugLogHelper::LogError(fmt::format("{}| DoPhaseSkillAction: Missing combat controller.", ClassName()));
        return nullptr;
    }
    const Ref<EnemyPhaseSkillController>& skill = characterCombatController->PlayingPhaseSkillController();
    if (!skill)
        DebugLogHelper::LogError(
            fmt::format("{}| DoPhaseSkillAction: No playing combat skill controller.", ClassName()));
    return skill;
}

void EnemyPhaseSkillEventsHandler::DoPhaseSkillAction(const std::string& input) {
    if (const Ref<EnemyPhaseSkillController> skill = TryGetPlayingSkill())
        skill->DoPhaseSkillAction(input);
}

void EnemyPhaseSkillEventsHandler::DoPhaseSkillActionByIndex(int index) {
    if (const Ref<EnemyPhaseSkillController> skill = TryGetPlayingSkill())
        skill->DoPhaseSkillActionByIndex(index);
}

} // namespace pellinor
