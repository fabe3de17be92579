/*
 * Runs a character's combat skill from cool-down to clean-up. UpdateLogic counts the cool-down and
 * fills the indicator, while TriggerSkill starts the animation and a routine that follows it.
 * Events during that animation are expected to call DoCombatSkillAction, which hands each action
 * the targets of the one before and ends the skill on the action stored in lastActionId. The event
 * times and that id therefore have to be read from the animation before the first action arrives.
 * Crowd control or the end of the animation can close a skill early, and both then go through the
 * same CleanUp.
 */
#include "game/combat/skills/base_combat_skill_controller.h"

#include "engine/animation/animator.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/targeting/auto_target_helper.h"
#include "game/combat/skills/targeting/base_skill_indicator.h"
#include "game/combat/skills/targeting/skill_target_group_helper.h"
#include "game/combat/skills/targeting/skill_targets_helper.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"

#include <algorithm>

namespace pellinor {

REGISTER_STATE_BEHAVIOUR(StateEventOwnerExtension);

namespace {

/// The parameter on which the action events of a combat skill's state are filed.
constexpr NameOrHash COMBAT_SKILL_ANIMATOR_HASH("CombatSkill");

} // namespace

// Extends the base fields with the id that FindStateEventBehaviour compares with
// animatorLayerName. It is optional, so data without it is still accepted.
void StateEventOwnerExtension::Describe(Fields& fields) {
    StateEventBehaviour::Describe(fields);
    fields.Optional("ownerId", ownerId);
}

void BaseCombatSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                           const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BaseSkillController::Initialize(character, data, level, skillLevelExtras, skillLevelExtraValue);
    combatSkillData = data.As<CombatSkillData>();
    targetingType = combatSkillData ? combatSkillData->GetTargetingType() : SkillTargetingTypeEnum();
    // Leaving here skips the line that sets initialized, and UpdateLogic does nothing until that
    // flag is set.
    if (!combatSkillData || combatSkillData->AnimationStateName.empty()) {
        LogError("Initialize: stop initialize combat skill due to AnimationStateName is null or empty");
        return;
    }
    animStateHash = HashName(combatSkillData->AnimationStateName);
    isPlaying = false;
    indicatorTimer = 0;
    initialized = true;
    isInCombat = false;
    // The timer counts up to the cool-down, so the first wait is shortened by starting part of the
    // way. With a Cooldown of 10 and an InitialCooldown of 3 it starts at 7, and the skill is
    // ready after 3 seconds of combat.
    timer = combatSkillData->Cooldown - combatSkillData->InitialCooldown;
    cooldown = combatSkillData->Cooldown;
    preprocessStateEventsRoutine.Restart(PreprocessStateEvents());
}

// Both routines are stopped first because they read the fields reset below. With animStateHash at
// 0 and initialized false, neither a trigger nor an update can start the skill again before the
// next Initialize.
void BaseCombatSkillController::Dispose() {
    combatSkillAnimationRoutine.Stop();
    preprocessStateEventsRoutine.Stop();
    ReturnSkillIndicator(skillIndicatorController);
    animStateHash = 0;
    isPlaying = false;
    isUnfinished = false;
    mainTarget = nullptr;
    timer = cooldown = 0;
    initialized = isInCombat = false;
    indicatorTimer = 0;
    timeToFillIndicator.reset();
    lastActionId.clear();
    prevActionId.clear();
    cachedStateEventBehaviour = {};
    BaseSkillController::Dispose();
}

void BaseCombatSkillController::UpdateLogic(float deltaTime) {
    if (!initialized)
        return;
    // Time out of combat does not count, but what has been gathered is kept, so StopTimer pauses
    // the cool-down rather than restarting it. Once isReady is set this block is skipped, which
    // keeps the ready event to one per cool-down.
    if (isInCombat && !isReady) {
        timer += deltaTime;
        if (timer >= cooldown) {
            isReady = true;
            EventSkillReady(this);
        }
    }
    // A playing skill follows its animation also when the last opponent has left the fighter's sight meanwhile.
    UpdateIndicatorFilling(deltaTime);
}

// Works out of combat as well, since it does not wait for UpdateLogic. A skill that is already
// ready raises no second event.
void BaseCombatSkillController::ForceToReady() {
    timer = cooldown;
    if (!isReady) {
        isReady = true;
        EventSkillReady(this);
    }
}

// An aimed skill needs this before each TriggerSkill, because the end of the animation and an
// interruption both drop the target.
void BaseCombatSkillController::SetMainTarget(BaseCharacterController* character) {
    mainTarget = character;
}

void BaseCombatSkillController::SetSkillIndicator(BaseSkillIndicator* indicator) {
    skillIndicatorController = indicator;
}

Routine BaseCombatSkillController::PreprocessStateEvents() {
    // The clip is read once the animator plays one.
    co_await WaitUntil([this] {
        return characterController && characterController->AnimationController() &&
               characterController->AnimationController()->IsLayerSelected() &&
               characterController->AnimationController()->HasActiveAnimationState();
    });
    // Marks the times as unknown before the search, so that leaving early below makes later code
    // fall back to the whole clip instead of using old values.
    cachedFirstEventTime = cachedLastEventTime = INVALID_NORMALIZED_TIME;
    cachedClipLength = characterController->AnimationController()->GetCurrentClipLength();
    cachedStateEventBehaviour = FindStateEventBehaviour();
    if (!cachedStateEventBehaviour)
        co_return;
    std::vector<float> times = cachedStateEventBehaviour->GetNormalizedTimes(COMBAT_SKILL_ANIMATOR_HASH);
    std::ranges::sort(times);
    if (times.empty())
        co_return;
    // One event gives no span to fill over, so the filling starts with the animation. A single
    // event at 0.6 gives 0 and 0.6, while events at 0.7, 0.2 and 0.5 are sorted and give 0.2 and
    // 0.7.
    if (times.size() == 1) {
        cachedFirstEventTime = 0;
        cachedLastEventTime = times.front();
    } else {
        cachedFirstEventTime = times.front();
        cachedLastEventTime = times.back();
    }
}

// Prefers the behaviour whose owner id matches this character's animator layer and falls back to a
// plain one, with a log. A result is returned only if it has times filed under the combat skill
// parameter, so a caller that gets one can expect events in it.
Shared<StateEventBehaviour> BaseCombatSkillController::FindStateEventBehaviour() const {
    const Ref<Animator> animator = characterController->AnimationController()->GetAnimator();
    if (!animator) {
        LogError(
            fmt::format("BaseCombatSkillController: no state behaviour was found for character {}", CharacterName()));
        return {};
    }
    for (const Shared<StateEventOwnerExtension>& owned : animator->GetBehaviours<StateEventOwnerExtension>()) {
        if (owned->OwnerId() == animatorLayerName && !owned->GetNormalizedTimes(COMBAT_SKILL_ANIMATOR_HASH).empty())
            return owned;
    }
    for (const Shared<StateEventBehaviour>& plain : animator->GetBehaviours<StateEventBehaviour>()) {
        // An owned behaviour that reaches this loop was already turned down above, for instance
        // because it belongs to another layer, so it must not slip in as a plain one.
        if (plain.As<StateEventOwnerExtension>() || plain->GetNormalizedTimes(COMBAT_SKILL_ANIMATOR_HASH).empty())
            continue;
        LogError(fmt::format("BaseCombatSkillController: the combat skill of character {} does not use "
                             "StateEventOwnerExtension; its plain state behaviour is taken instead",
                             CharacterName()));
        return plain;
    }
    LogError(fmt::format("BaseCombatSkillController: no state behaviour was found for character {}", CharacterName()));
    return {};
}

bool BaseCombatSkillController::TriggerSkill() {
    if (!isReady)
        return false;
    // Before the checks: a start refused for lack of a target still restarts the cool-down.
    timer = 0;
    isReady = false;
    // Only a skill that targets all can start without a main target. A dead target counts as none.
    if (IsAimed() && (!mainTarget || mainTarget->IsDead()))
        return false;
    if (animStateHash == 0) {
        LogError("BaseCombatSkillController:TriggerSkill: Animation state hash are missing, cannot trigger combat "
                 "skill");
        return false;
    }
    isPlaying = true;
    isUnfinished = true;
    indicatorTimer = 0;
    // Results left from an earlier use would make DoCombatSkillAction report its actions as
    // duplicates and could pass old targets on to the first action.
    skillActionResults.clear();
    prevActionId.clear();
    characterController->AnimationController()->PlayCombatSkillAnim(animStateHash);
    // Must come before ShowIndicator, which finds the targeting behaviour through this id and does
    // nothing while it is empty.
    characterController->SetAimingCombatSkillId(skillData->Id);
    if (IsAimed())
        ShowIndicator(true);
    combatSkillAnimationRoutine.Restart(CombatSkillAnimationRoutine());
    return true;
}

// A single-target skill follows its target as it moves. Other kinds, and a single-target skill
// that has lost its target, use the fixed starting position.
Vector3 BaseCombatSkillController::AimPoint() const {
    if (targetingType == SkillTargetingTypeEnum::SingleTarget && mainTarget)
        return mainTarget->ReferencePositionAsTarget();
    return indicatorStartingPosition;
}

Ref<TargetingBehavior> BaseCombatSkillController::TryGetAimingBehavior() const {
    if (!characterController || characterController->AimingCombatSkillId().empty())
        return nullptr;
    const Owned<TargetingBehaviorContainer>& container = characterController->GetTargetingBehaviorContainer();
    if (!container || !container->HasTargetingBehavior(characterController->AimingCombatSkillId()))
        return nullptr;
    return container->TryGetTargetingBehavior(characterController->AimingCombatSkillId());
}

// The trigger clears the behaviour's active target list; the later call from the animation routine
// keeps the list and only refreshes the aim point.
void BaseCombatSkillController::ShowIndicator(bool clearsTargets) {
    const Ref<TargetingBehavior> behavior = TryGetAimingBehavior();
    if (!behavior)
        return;
    if (clearsTargets)
        behavior->ClearActiveSkillTargetList();
    behavior->UpdateDefaultAimingIndicator(AimPoint(), 0);
    behavior->SetAiming(true);
}

// Needs the character's aiming skill id to be still set, so callers clear that id only afterwards.
void BaseCombatSkillController::HideIndicator() {
    const Ref<TargetingBehavior> behavior = TryGetAimingBehavior();
    if (!behavior)
        return;
    behavior->ClearActiveSkillTargetList();
    behavior->SetAiming(false);
}

// Follows one use of the skill: waits for its state, reads the event times, shows the indicator
// again at the first event and tidies up when the state ends. Each wait on the animation also ends
// if the animation controller is gone, so the routine cannot hang on it.
Routine BaseCombatSkillController::CombatSkillAnimationRoutine() {
    if (animStateHash == 0) {
        LogError("BaseCombatSkillController:CombatSkillAnimationRoutine: Animation state hash are missing, cannot "
                 "trigger combat skill");
        co_return;
    }
    const Ref<CharacterAnimationController> animation = characterController->AnimationController();
    co_await WaitUntil([this, animation] { return !animation || animation->IsAnimationPlaying(animStateHash); });
    // During a blend the current clip may still be that of the previous state, and its length
    // would give wrong event times.
    co_await WaitUntil([animation] { return !animation || !animation->IsInTransition(); });
    ProcessAnimationEvents();
    if (IsAimed()) {
        // The timer advances in UpdateLogic, so this wait depends on the skill being updated. With
        // a clip of 2 seconds and a first event at 0.25 it passes once the timer exceeds 0.5. An
        // unknown event time does not wait at all.
        co_await WaitUntil([this] {
            return cachedFirstEventTime == INVALID_NORMALIZED_TIME ||
                   indicatorTimer > cachedFirstEventTime * cachedClipLength;
        });
        ShowIndicator(false);
    }
    co_await WaitUntil([this, animation] { return !animation || !animation->IsAnimationPlaying(animStateHash); });
    EndPlaying();
}

// Reached only when the animation runs to its end or its controller disappears; an interruption
// stops the routine first and does its own reset.
void BaseCombatSkillController::EndPlaying() {
    // An animation that ended before its last action ran still takes its indicator and aim away.
    if (isUnfinished)
        CleanUp();
    mainTarget = nullptr;
    isPlaying = false;
    indicatorTimer = 0;
}

void BaseCombatSkillController::ProcessAnimationEvents() {
    if (!characterController || !characterController->AnimationController())
        return;
    const Ref<CharacterAnimationController> animation = characterController->AnimationController();
    const float clip = animation->GetCurrentClipLength();
    // The event times are shares of the skill's own clip, which plays now; the clip read before the first use is
    // whatever the character was doing then.
    if (clip > 0)
        cachedClipLength = clip;
    if (!cachedStateEventBehaviour) {
        ProcessClipEvents();
        return;
    }
    if (cachedFirstEventTime != INVALID_NORMALIZED_TIME && cachedLastEventTime != INVALID_NORMALIZED_TIME) {
        // Shares of the clip become seconds: a clip of 2 with events at 0.25 and 0.75 gives 1
        // second.
        timeToFillIndicator = clip * (cachedLastEventTime - cachedFirstEventTime);
    } else {
        timeToFillIndicator = clip;
        cachedFirstEventTime = 0;
    }
    // On this path the last action comes from the skill's data, not from the events. The final
    // event must therefore run the last entry of ActionIds, or the skill is closed at the wrong
    // moment or only when the animation ends.
    if (skillData && !skillData->ActionIds.empty())
        lastActionId = skillData->ActionIds.back();
}

// Fallback for an animator without a state behaviour: the action events are read from the clip
// itself, and the string parameter of the latest one names the last action.
void BaseCombatSkillController::ProcessClipEvents() {
    // Both values last until Dispose, so later uses of the skill do not read the clip again.
    if (timeToFillIndicator && !lastActionId.empty())
        return;
    const std::optional<std::vector<AnimationEvent>> events =
        characterController->AnimationController()->GetEventsFromCurrentClip();
    if (!events || events->empty()) {
        LogError("[BaseCombatSkillController.ProcessAnimationEvents] Animation events could not be found");
        return;
    }
    std::vector<AnimationEvent> actionEvents;
    for (const AnimationEvent& event : *events) {
        if (event.functionName == "DoCombatSkillAction")
            actionEvents.push_back(event);
    }
    // The clip's order is not relied on. Events at the same time keep their order, so the one
    // listed later counts as the last action.
    std::ranges::stable_sort(actionEvents, {}, &AnimationEvent::time);
    const std::string stateName = combatSkillData ? combatSkillData->AnimationStateName : std::string();
    if (actionEvents.empty()) {
        LogError(fmt::format("[BaseCombatSkillController.SetIndicatorFillingTime] No action event has been set in "
                             "animation clip {} for character:{}",
                             stateName, CharacterName()));
        LogError(fmt::format("[BaseCombatSkillController.SetLastActionId] No action event has been set in animation "
                             "clip {} for character:{}",
                             stateName, CharacterName()));
        return;
    }
    timeToFillIndicator = actionEvents.front().time;
    lastActionId = actionEvents.back().stringParameter;
}

void BaseCombatSkillController::UpdateIndicatorFilling(float deltaTime) {
    if (!isPlaying || !IsAimed())
        return;
    // The animation routine waits on this timer too, so it runs also for a skill whose indicator was not loaded.
    indicatorTimer += deltaTime;
    if (!skillIndicatorController)
        return;
    // Unknown times widen the span to the whole clip. With a clip of 2 and events at 0.25 and 0.75
    // the span runs from 0.5 to 1.5, so a timer at 1.0 fills the indicator by half.
    const float start = cachedFirstEventTime == INVALID_NORMALIZED_TIME ? 0 : cachedFirstEventTime * cachedClipLength;
    const float end =
        cachedLastEventTime == INVALID_NORMALIZED_TIME ? cachedClipLength : cachedLastEventTime * cachedClipLength;
    if (indicatorTimer < start)
        return;
    // A span of zero length stays at 0 until the timer passes its end and then jumps to 1, which
    // avoids a division by zero.
    float filling = 0;
    if (indicatorTimer > end)
        filling = 1;
    else if (end - start > 0)
        filling = Clamp((indicatorTimer - start) / (end - start), 0.0f, 1.0f);
    skillIndicatorController->SetFillingSize(filling);
}

// Takes the targets from the results of the action before this one. The list is empty for the
// first action and after an action that left no results, and a target with several valid results
// appears several times.
CharacterList BaseCombatSkillController::GetInheritedTargets() const {
    CharacterList inherited;
    if (prevActionId.empty())
        return inherited;
    const ActionResultList* results = skillActionResults.TryGet(prevActionId);
    if (!results)
        return inherited;
    for (const Shared<SkillActionResultModel>& result : *results) {
        if (result && SkillTargetGroupHelper::IsResultTargetValidForInheritedGroup(*result))
            inherited.push_back(result->Target);
    }
    return inherited;
}

CharacterList BaseCombatSkillController::DoCombatSkillAction(const std::string& actionId,
                                                             Shared<SkillActionValue> overridedActionValue) {
    CharacterList hitTargets;
    const std::string characterId = characterController ? characterController->GetGameDataID() : std::string();
    if (actionId.empty()) {
        LogError(fmt::format("BaseCombatSkillController: DoCombatSkillAction: Action id doesn't have value. Character "
                             "Id is <{}>.",
                             characterId));
        return hitTargets;
    }
    // Without the last id no action could be recognised as the final one, so the skill would not
    // finish here.
    if (lastActionId.empty()) {
        LogError(fmt::format(
            "BaseCombatSkillController: DoCombatSkillAction: LastActionId doesn't have value. This can occur if skill "
            "action anim event is set at time 0 and it is triggered before ProcessAnimationEvents is done. Such an "
            "anim "
            "event should be at any time greater than 0. Character Id is <{}>, action Id is <{}>.",
            characterId, actionId));
        return hitTargets;
    }
    // A repeated id is only logged; the action still runs.
    if (skillActionResults.contains(actionId))
        LogError(fmt::format("BaseCombatSkillController: DoCombatSkillAction: Action id <{}> already exist in skill "
                             "action result.",
                             actionId));
    UpdateTargets(targetingType, mainTarget.Get());
    // Has to be read before prevActionId moves on to this action at the end of the method.
    const CharacterList inherited = GetInheritedTargets();
    const std::optional<ActionResultMap> done =
        TryDoSkillAction(actionId, inherited, std::nullopt, AimPoint(), std::move(overridedActionValue));
    if (done)
        DisplaySkillAction(actionId);
    else
        Log(fmt::format("BaseCombatSkillController: No target found for action:{}, fail to do said action for "
                        "character:{}",
                        actionId, CharacterName()));
    // The hit targets are collected before the finishing step, because CleanUp empties the
    // results.
    if (const ActionResultList* results = skillActionResults.TryGet(actionId)) {
        for (const Shared<SkillActionResultModel>& result : *results) {
            if (result && result->IsSuccess())
                hitTargets.push_back(result->Target);
        }
    }
    // Set even when the action found no target, so the next action inherits nothing rather than
    // the targets of an earlier one.
    prevActionId = actionId;
    if (actionId == lastActionId) {
        // Listeners get the results before CleanUp clears them. The finished event follows when
        // the aim is already gone, though isPlaying and the main target stay until the animation
        // ends.
        RaiseEventDoSkillActionsFinished(skillActionResults);
        CleanUp();
        EventSkillFinished(this);
    }
    return hitTargets;
}

void BaseCombatSkillController::CleanUp() {
    // Tells EndPlaying that the work is done, so a skill finished by its last action is not
    // cleaned a second time when its animation ends.
    isUnfinished = false;
    targets.clear();
    if (IsAimed())
        HideIndicator();
    if (characterController)
        characterController->SetAimingCombatSkillId({});
    prevActionId.clear();
    skillActionResults.clear();
}

// Interrupts only while the animation routine runs. The cool-down starts over from this moment: a
// skill with a cool-down of 10 that is interrupted 2 seconds after its trigger waits another 10,
// even if it had become ready meanwhile. The finished event is not raised.
void BaseCombatSkillController::OnCharacterGetCrowdControl(CrowdControlTypeEnum crowdControlType) {
    if (!crowdControlType || !initialized || !crowdControlType->CanInterruptSkill ||
        !combatSkillAnimationRoutine.IsRunning())
        return;
    combatSkillAnimationRoutine.Stop();
    CleanUp();
    // The stopped routine does not reach EndPlaying, so its resets are made here.
    mainTarget = nullptr;
    isPlaying = false;
    indicatorTimer = 0;
    timer = 0;
    isReady = false;
}

// Needs neither event times nor lastActionId, and leaves the cool-down and isPlaying as they are.
// The finished event is raised only if actions could be run.
void BaseCombatSkillController::DoSkillActions() {
    UpdateTargets(targetingType, mainTarget.Get());
    if (TryDoSkillActions()) {
        DisplayAllAction();
        targets.clear();
        if (IsAimed())
            HideIndicator();
        if (characterController)
            characterController->SetAimingCombatSkillId({});
        EventSkillFinished(this);
        return;
    }
    HideIndicator();
    Log("No viable action with targets found, aborting skill sequence");
}

// Answers for circles, centred on the indicator's starting position, and for fans, which start
// from the character. Any other targeting type is logged and yields an empty list.
CharacterList BaseCombatSkillController::GetTargetsInArea() const {
    const CharacterList group = GetTargetGroup();
    if (!combatSkillData)
        return {};
    if (targetingType == SkillTargetingTypeEnum::Circle)
        return AutoTargetHelper::TryGetTargetsInCircularArea(indicatorStartingPosition, group,
                                                             combatSkillData->SkillWidth);
    if (targetingType == SkillTargetingTypeEnum::FanShaped)
        return GetTargetsInFanShaped();
    LogError(fmt::format("[Wait For Implement FanShaped Area] EnemyCombatSkillController:GetTargetsByAreaType: "
                         "Unsupported target type: {}",
                         targetingType ? targetingType.Value() : std::string()));
    return {};
}

// Narrows in two steps: first everyone within the skill's length around the character, then those
// of them inside the fan. A main target must be set, although its position is not read here.
CharacterList BaseCombatSkillController::GetTargetsInFanShaped() const {
    if (!mainTarget) {
        LogError("BaseCombatSkillController:GetTargetsInFanShaped: Missing Main target reference");
        return {};
    }
    const Ref<GameDataManager> gameData = gameDataManager;
    // Turns the length from game data into world distance; without game data the length is used
    // unchanged. A SkillLength of 300 with a ratio of 0.01 searches within 3.
    const float ratio = gameData ? gameData->GetGameDistanceUnitRatio() : 1;
    const CharacterList inCircle = AutoTargetHelper::TryGetTargetsInCircularArea(
        characterController->GetTransform()->Position(), GetTargetGroup(), combatSkillData->SkillLength * ratio);
    // Nobody near enough is no fault: the fan is simply empty.
    if (inCircle.empty())
        return {};
    return SkillTargetsHelper::GetTargetsInFanShaped(*characterController->GetTransform(), inCircle,
                                                     combatSkillData->SkillWidth);
}

} // namespace pellinor
