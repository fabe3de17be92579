/*
 * Turns an aim position into a list of targets and tells listeners when that list is updated or
 * cleared. A skill that needs an indicator gets its targets from the indicator's calculation; one
 * that needs none takes the skill controller's target group. A behaviour must be initialized
 * before use, and disposing of it drops the character, controllers and skill data it was given.
 * The container keeps one behaviour per skill id, passes their events on through its own, and
 * forwards updates and the character's death to them.
 */
#include "game/combat/skills/targeting/targeting_behavior.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/base_skill_controller.h"
#include "game/combat/skills/targeting/base_skill_indicator.h"
#include "game/combat/skills/targeting/skill_targets_helper.h"
#include "game/combat/skills/targeting/targeting_helper.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger CONTAINER_LOG("{0}| ", "TargetingBehaviorContainer");

// Normalizing a zero vector would divide by zero, so two points that practically coincide give the
// identity rotation.
Quaternion LookFrom(Vector3 from, Vector3 to) {
    const Vector3 direction = to - from;
    if (glm::length(direction) <= 0.00001f)
        return Quaternion(1, 0, 0, 0);
    return LookRotation(glm::normalize(direction));
}

} // namespace

void TargetingBehavior::Initialize(const TargetingBehaviorParam& param) {
    aoeSkillData = param.AoeSkillData;
    character = param.CharacterController;
    skillController = param.SkillController;
    isHighlight = param.IsHighlight;
    targetingType = aoeSkillData ? aoeSkillData->GetTargetingType() : SkillTargetingTypeEnum();
    indicatorController = param.SkillIndicator;
    activeSkillTargetList.clear();
    // Registered under this, the key that Dispose uses to remove it. The handler dereferences
    // character, so the subscription must be gone before that pointer is cleared.
    if (character)
        character->EventCharacterDied.Add(this, [this] { character->EventCharacterDied.Remove(this); });
    // Needs the fields above, as it reaches into indicatorController. Switching off is accepted
    // even for a dead or absent character.
    SetAiming(false);
    if (IsNeedIndicator() && aoeSkillData)
        SetIndicatorSize(*aoeSkillData);
}

void TargetingBehavior::Dispose() {
    // Must come before character is cleared below, or the subscription could no longer be reached.
    if (character)
        character->EventCharacterDied.Remove(this);
    targetingType = {};
    indicatorController = nullptr;
    character = nullptr;
    skillController = nullptr;
    activeSkillTargetList.clear();
    aoeSkillData = nullptr;
    isAiming = false;
    isHighlight = false;
}

// Repeats the calculation at the stored aim, because characters can move while the aim stays
// still.
void TargetingBehavior::UpdateLogic(float deltaTime) {
    if (isAiming && IsNeedIndicator())
        UpdateAimingIndicatorPosition(indicatorPosition);
}

void TargetingBehavior::SetAiming(bool aiming) {
    // Only switching on is refused, and isAiming then keeps its value. Switching off must work
    // after death, as OnCharacterDied relies on it.
    if (aiming && (!character || character->IsDead())) {
        DebugLogHelper::LogError("TargetingBehavior Set aiming true was called after character is dead");
        return;
    }
    // Set before the indicator checks, so the flag changes even when the indicator is not needed
    // or is missing.
    isAiming = aiming;
    if (!IsNeedIndicator())
        return;
    if (!indicatorController) {
        DebugLogHelper::LogError("TargetingBehavior is missing indicatorController");
        return;
    }
    indicatorController->SetAiming(aiming);
}

void TargetingBehavior::SetIndicatorSize(const IAOESkillData& aimingData) {
    if (!indicatorController) {
        DebugLogHelper::LogError("TargetingBehavior is missing indicatorController");
        return;
    }
    indicatorController->SetSize(aimingData);
}

Ref<Transform> TargetingBehavior::IndicatorTransform() const {
    return indicatorController ? indicatorController->GetIndicatorTransform() : nullptr;
}

// The point that aiming starts from: the character's indicator point if it has one, otherwise its
// own position, and the world origin without a character.
Vector3 TargetingBehavior::AnchorPosition() const {
    if (!character)
        return VECTOR_ZERO;
    return character->SkillIndicatorPoint() ? character->SkillIndicatorPoint()->Position()
                                            : character->GetTransform()->Position();
}

// Dereferences indicatorController without a test, so callers check it first. The indicator is
// moved to the anchor each time so that it follows the character, and the list is emptied before
// it is handed over so that no earlier targets remain. Callers use the returned position in place
// of the aim they passed.
Vector3 TargetingBehavior::CalculateTargets(Vector3 aimPosition) {
    const Ref<BaseCharacterController> closest = GetClosestTargetToPosition(aimPosition);
    indicatorController->GetTransform()->SetPosition(AnchorPosition());
    activeSkillTargetList.clear();
    return indicatorController->CalculateTargets(aimPosition, closest, activeSkillTargetList);
}

// Refreshes the target list but raises no event, unlike UpdateAimingIndicatorPosition.
void TargetingBehavior::UpdateDefaultAimingIndicator(std::optional<Vector3> targetPosition, float fillingSize) {
    if (!IsNeedIndicator()) {
        activeSkillTargetList = skillController ? skillController->GetTargetGroup() : CharacterList();
        return;
    }
    if (!indicatorController) {
        DebugLogHelper::LogError("TargetingBehavior is missing indicatorController");
        return;
    }
    const Vector3 anchor = AnchorPosition();
    // Without a target the aim lies one unit along the z axis: an anchor at (2, 0, 3) gives (2, 0,
    // 4).
    const Vector3 aim = targetPosition ? *targetPosition : anchor + Vector3(0, 0, 1);
    indicatorController->GetTransform()->SetPosition(anchor);
    indicatorController->SetDefault(aim, LookFrom(anchor, aim));
    indicatorController->SetFillingSize(fillingSize);
    // A single-target indicator can snap the aim to the target it chose.
    indicatorPosition = CalculateTargets(aim);
}

void TargetingBehavior::SetAimingIndicatorPosition(Vector3 position) {
    // Stores the position as requested, not the one the indicator returns, so later updates start
    // again from the same aim.
    indicatorPosition = position;
    UpdateAimingIndicatorPosition(position);
}

void TargetingBehavior::UpdateAimingIndicatorPosition(Vector3 position) {
    if (IsNeedIndicator() && indicatorController) {
        // The adjusted position goes to the indicator only; indicatorPosition stays as it is.
        indicatorController->SetPosition(CalculateTargets(position));
    } else if (!IsNeedIndicator()) {
        activeSkillTargetList = skillController ? skillController->GetTargetGroup() : CharacterList();
    }
    // Raised on each call, even if the list is unchanged. Listeners get the behaviour rather than
    // the list.
    EventSkillTargetListUpdated(character, this, isHighlight);
}

// Turns the indicator without recalculating the targets. A position at the anchor gives the
// identity rotation.
void TargetingBehavior::UpdateAimingIndicatorAngleToTargetPosition(Vector3 position) {
    if (IsNeedIndicator() && indicatorController)
        indicatorController->SetRotation(LookFrom(AnchorPosition(), position));
}

void TargetingBehavior::UpdateAimingIndicatorRotation(float angle) {
    // The angle is in degrees about the up axis and describes the whole rotation, not a step added
    // to the current one.
    if (IsNeedIndicator() && indicatorController)
        indicatorController->SetRotation(glm::angleAxis(glm::radians(angle), VECTOR_UP));
}

void TargetingBehavior::ClearActiveSkillTargetList() {
    // Emptied before the event, so that a listener reading the list finds it already clear.
    activeSkillTargetList.clear();
    if (IsNeedIndicator() && indicatorController)
        indicatorController->ClearCurrentColliderList();
    EventSkillTargetListCleared(character, this);
}

Ref<BaseCharacterController> TargetingBehavior::GetClosestTargetToPosition(Vector3 position) const {
    return skillController ? skillController->GetClosestInTargetGroup(position) : nullptr;
}

float TargetingBehavior::GetAOESkillLengthWorldUnit() const {
    return aoeSkillData ? InGameCoordinateHelper::FromGameDistance(aoeSkillData->GetSkillLength()) : 0;
}

// Gives an approach only when the type allows aiming outside the range and the aim is too far
// away. With a stopping distance of 5 and an aim 8 from the anchor, the result is the aim position
// with 5; at a distance of 5 or less it is empty, as it is when no range can be determined.
std::optional<TargetingBehavior::Approach> TargetingBehavior::IsNeedToApproachTargetToTriggerSkill() const {
    if (!targetingType || !targetingType->CanAimOutsideRange || !aoeSkillData)
        return std::nullopt;
    const std::optional<SkillRange> range =
        SkillTargetsHelper::TryVerifySkillRange(*aoeSkillData, AnchorPosition(), indicatorPosition);
    if (!range || range->IsAlreadyInRange)
        return std::nullopt;
    return Approach{indicatorPosition, range->StoppingDistance};
}

void TargetingBehavior::SetClosestTargetToTargetToApproach() {
    // The target is chosen once, at this call; a later change of the closest character needs
    // another call.
    if (IsNeedIndicator() && indicatorController)
        indicatorController->SetTargetToApproach(GetClosestTargetToIndicator());
}

void TargetingBehavior::ClearTargetToApproach() {
    if (IsNeedIndicator() && indicatorController)
        indicatorController->SetTargetToApproach(nullptr);
}

// ---- container

void TargetingBehaviorContainer::Cleanup() {
    // Walks a copy, so a change to the map during the loop does not disturb it, and the shared
    // pointers keep each behaviour alive until its turn is over.
    for (const auto& [skillId, behavior] : Map<std::string, Shared<TargetingBehavior>>(targetingBehaviors)) {
        if (!behavior)
            continue;
        behavior->EventSkillTargetListUpdated.Remove(this);
        behavior->EventSkillTargetListCleared.Remove(this);
        behavior->Dispose();
    }
    targetingBehaviors.clear();
}

void TargetingBehaviorContainer::AddToContainer(const Params& paramsBySkillId) {
    for (const auto& [skillId, param] : paramsBySkillId) {
        auto behavior = MakeShared<TargetingBehavior>();
        behavior->Initialize(param);
        // Forwards to the container's own events, so listeners subscribe once and not per skill.
        behavior->EventSkillTargetListUpdated.Relay(this, EventSkillTargetListUpdated);
        behavior->EventSkillTargetListCleared.Relay(this, EventSkillTargetListCleared);
        // A repeated skill id replaces the earlier behaviour. Its relays are cut first, so its
        // events no longer reach the container's listeners even if it is still held elsewhere.
        if (const Shared<TargetingBehavior> earlier = targetingBehaviors.GetOr(skillId)) {
            earlier->EventSkillTargetListUpdated.Remove(this);
            earlier->EventSkillTargetListCleared.Remove(this);
        }
        targetingBehaviors[skillId] = behavior;
    }
}

Ref<TargetingBehavior> TargetingBehaviorContainer::TryGetTargetingBehavior(const std::string& skillId) const {
    const Shared<TargetingBehavior> behavior = targetingBehaviors.GetOr(skillId);
    // An unknown id and an entry holding null are treated alike: an error is logged and the result
    // is null.
    if (!behavior)
        CONTAINER_LOG.Error("TryGetTargetingBehavior: can't get targeting behavior for skillID : {}", skillId);
    return behavior;
}

void TargetingBehaviorContainer::UpdateLogic(float deltaTime) {
    // The behaviours as they stand before the first one runs, which may add or drop one, in room kept from step to
    // step; a step within a step takes its own.
    thread_local std::vector<Shared<TargetingBehavior>> spare;
    // Taking the buffer leaves spare empty, so a nested call cannot touch the list being walked
    // here.
    std::vector<Shared<TargetingBehavior>> behaviors = std::exchange(spare, {});
    // A behaviour dropped during the step stays alive and still gets its update; one added waits
    // for the next step.
    for (const auto& [skillId, behavior] : targetingBehaviors)
        behaviors.push_back(behavior);
    for (const Shared<TargetingBehavior>& behavior : behaviors) {
        if (behavior)
            behavior->UpdateLogic(deltaTime);
    }
    // Releases the shared pointers but keeps the capacity. Otherwise spare would hold removed
    // behaviours alive until the next step.
    behaviors.clear();
    spare = std::move(behaviors);
}

void TargetingBehaviorContainer::OnCharacterDied() {
    for (const auto& [skillId, behavior] : Map<std::string, Shared<TargetingBehavior>>(targetingBehaviors)) {
        if (!behavior)
            continue;
        // Aiming goes off first, so that a later UpdateLogic does not fill the cleared list again.
        // The behaviours stay in the container.
        behavior->SetAiming(false);
        behavior->ClearActiveSkillTargetList();
    }
}

} // namespace pellinor
