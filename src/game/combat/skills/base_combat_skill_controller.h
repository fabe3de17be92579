#pragma once

#include "engine/animation/state_behaviour.h"
#include "game/combat/skills/base_skill_controller.h"
#include "game/data/enums/status_effect_enums.h"

namespace engine {
class Animator;
}

namespace pellinor {

struct CombatSkillData;
class TargetingBehavior;

/// Event times of a state that belong to one animator layer, named by `ownerId`.
class StateEventOwnerExtension : public StateEventBehaviour {
public:
    void Describe(Fields& fields) override;
    const std::string& OwnerId() const { return ownerId; }
    void SetOwnerId(std::string id) { ownerId = std::move(id); }

private:
    std::string ownerId;
};

/// A character's automatic special attack. It cools down in combat and plays one animation state, whose events run
/// its actions one by one while an indicator fills on the ground.
class BaseCombatSkillController : public BaseSkillController {
public:
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Combat; }
    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    /// A start refused for lack of a target still restarts the cool-down.
    bool TriggerSkill() override;
    virtual void UpdateLogic(float deltaTime);
    virtual void StartTimer() { isInCombat = true; }
    virtual void StopTimer() { isInCombat = false; }

    bool IsPlaying() const { return isPlaying; }
    const Shared<CombatSkillData>& GetCombatSkillData() const { return combatSkillData; }
    SkillTargetingTypeEnum TargetingType() const { return targetingType; }
    const Ref<BaseCharacterController>& MainTarget() const { return mainTarget; }
    void SetMainTarget(BaseCharacterController* character);
    void SetSkillIndicator(BaseSkillIndicator* indicator);
    void SetIndicatorStartingPosition(Vector3 position) { indicatorStartingPosition = position; }
    void SetAnimatorLayerName(std::string name) { animatorLayerName = std::move(name); }
    void ForceToReady();
    void SetCooldown(float newCooldown) { cooldown = newCooldown; }

    void OnCharacterGetCrowdControl(CrowdControlTypeEnum crowdControlType);
    void StopSkillAnimationRoutine() { combatSkillAnimationRoutine.Stop(); }
    /// Runs one action of the playing skill and answers whom it hit. The last action finishes the skill.
    CharacterList DoCombatSkillAction(const std::string& actionId, Shared<SkillActionValue> overridedActionValue = {});
    using BaseSkillController::DoSkillActions;
    /// Runs every action at once, outside the animation.
    void DoSkillActions();
    CharacterList GetTargetsInArea() const;
    /// Reads from the playing clip when the indicator is full and which action is the last.
    void ProcessAnimationEvents();

private:
    static constexpr float INVALID_NORMALIZED_TIME = -1;

    Routine PreprocessStateEvents();
    Routine CombatSkillAnimationRoutine();
    Shared<StateEventBehaviour> FindStateEventBehaviour() const;
    void ProcessClipEvents();

    bool IsAimed() const { return targetingType != SkillTargetingTypeEnum::All; }
    Vector3 AimPoint() const;
    Ref<TargetingBehavior> TryGetAimingBehavior() const;
    void ShowIndicator(bool clearsTargets);
    void HideIndicator();
    void UpdateIndicatorFilling(float deltaTime);
    CharacterList GetInheritedTargets() const;
    CharacterList GetTargetsInFanShaped() const;
    void CleanUp();
    void EndPlaying();

    bool isPlaying = false;
    /// From the trigger until the clean-up.
    bool isUnfinished = false;
    Shared<CombatSkillData> combatSkillData;
    float timer = 0;
    float cooldown = 0;
    bool initialized = false;
    bool isInCombat = false;
    int animStateHash = 0;
    RoutineSlot combatSkillAnimationRoutine;
    RoutineSlot preprocessStateEventsRoutine;
    float cachedFirstEventTime = 0;
    float cachedLastEventTime = 0;
    float cachedClipLength = 0;
    Shared<StateEventBehaviour> cachedStateEventBehaviour;
    std::string animatorLayerName;
    Ref<BaseCharacterController> mainTarget;
    Vector3 indicatorStartingPosition = VECTOR_ZERO;
    Ref<BaseSkillIndicator> skillIndicatorController;
    float indicatorTimer = 0;
    std::optional<float> timeToFillIndicator;
    std::string lastActionId;
    SkillTargetingTypeEnum targetingType;
    std::string prevActionId;
};

/// The kind only tells which side made the skill.
class PlayerCombatSkillController : public BaseCombatSkillController {};
class EnemyCombatSkillController : public BaseCombatSkillController {};

} // namespace pellinor
