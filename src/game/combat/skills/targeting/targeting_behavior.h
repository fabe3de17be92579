#pragma once

#include "game/combat/characters/skill_user.h"
#include "game/data/enums/skill_enums.h"

namespace pellinor {

class BaseSkillController;
class BaseSkillIndicator;
struct IAOESkillData;

struct TargetingBehaviorParam {
    Ref<BaseCharacterController> CharacterController;
    Ref<BaseSkillController> SkillController;
    Shared<IAOESkillData> AoeSkillData;
    /// None for a skill that needs no indicator.
    Ref<BaseSkillIndicator> SkillIndicator;
    /// True for a flash skill, whose targets light up.
    bool IsHighlight = false;
};

/// The aim of one skill: keeps its indicator placed and knows who stands in its area.
class TargetingBehavior : public Object {
public:
    struct Approach {
        Vector3 Position;
        float StoppingDistance;
    };

    /// The owner, this behaviour, and whether the targets are to be highlighted.
    Event<BaseCharacterController*, TargetingBehavior*, bool> EventSkillTargetListUpdated;
    Event<BaseCharacterController*, TargetingBehavior*> EventSkillTargetListCleared;

    virtual void Initialize(const TargetingBehaviorParam& param);
    void Dispose();
    void UpdateLogic(float deltaTime);

    bool IsAiming() const { return isAiming; }
    void SetAiming(bool aiming);
    void SetIndicatorSize(const IAOESkillData& aimingData);
    Vector3 IndicatorPosition() const { return indicatorPosition; }
    void SetIndicatorPosition(Vector3 position) { indicatorPosition = position; }
    /// Empty without an indicator.
    Ref<Transform> IndicatorTransform() const;

    /// Starts the aim at a point, or just ahead of the owner. It raises no event.
    void UpdateDefaultAimingIndicator(std::optional<Vector3> targetPosition, float fillingSize);
    void SetAimingIndicatorPosition(Vector3 position);
    /// Finds the targets at a point without making it the aim point.
    void UpdateAimingIndicatorPosition(Vector3 position);
    void UpdateAimingIndicatorAngleToTargetPosition(Vector3 position);
    void UpdateAimingIndicatorRotation(float angle);

    const CharacterList& ActiveSkillTargetList() const { return activeSkillTargetList; }
    void ClearActiveSkillTargetList();
    void SetMockupActiveSkillTargetList(CharacterList list) { activeSkillTargetList = std::move(list); }
    Ref<BaseCharacterController> GetClosestTargetToIndicator() const {
        return GetClosestTargetToPosition(indicatorPosition);
    }
    Ref<BaseCharacterController> GetClosestTargetToPosition(Vector3 position) const;
    float GetAOESkillLengthWorldUnit() const;

    /// Where to walk first; nothing when the skill can fire from here.
    [[nodiscard]] std::optional<Approach> IsNeedToApproachTargetToTriggerSkill() const;
    void SetClosestTargetToTargetToApproach();
    void ClearTargetToApproach();

private:
    bool IsNeedIndicator() const { return targetingType && targetingType->IsNeedIndicator; }
    Vector3 AnchorPosition() const;
    /// Refills the target list and answers where the indicator is to be drawn.
    Vector3 CalculateTargets(Vector3 aimPosition);

    Vector3 indicatorPosition = VECTOR_ZERO;
    SkillTargetingTypeEnum targetingType;
    Ref<BaseSkillIndicator> indicatorController;
    Ref<BaseCharacterController> character;
    Ref<BaseSkillController> skillController;
    CharacterList activeSkillTargetList;
    Shared<IAOESkillData> aoeSkillData;
    bool isAiming = false;
    bool isHighlight = false;
};

/// A character's targeting behaviours by skill id. It passes on their events.
class TargetingBehaviorContainer : public Object {
public:
    using Params = Map<std::string, TargetingBehaviorParam>;

    Event<BaseCharacterController*, TargetingBehavior*, bool> EventSkillTargetListUpdated;
    Event<BaseCharacterController*, TargetingBehavior*> EventSkillTargetListCleared;

    void Init() { Cleanup(); }
    void Dispose() { Cleanup(); }
    void Cleanup();
    void SetupContainer(const Params& paramsBySkillId) { AddToContainer(paramsBySkillId); }
    /// Replaces a behaviour of the same skill id.
    void AddToContainer(const Params& paramsBySkillId);
    /// Logs an error when there is none.
    [[nodiscard]] Ref<TargetingBehavior> TryGetTargetingBehavior(const std::string& skillId) const;
    bool HasTargetingBehavior(const std::string& skillId) const { return targetingBehaviors.contains(skillId); }
    void UpdateLogic(float deltaTime);
    void OnCharacterDied();

private:
    Map<std::string, Shared<TargetingBehavior>> targetingBehaviors;
};

} // namespace pellinor
