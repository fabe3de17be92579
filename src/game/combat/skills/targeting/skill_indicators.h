#pragma once

#include "engine/physics/collider.h"
#include "engine/render/flat_renderers.h"
#include "game/combat/skills/targeting/base_skill_indicator.h"

namespace pellinor {

/// In a stable order of the squared distance from `centre` on the ground and up; a missing member counts as at
/// `centre`.
void SortNearestFirst(CharacterList& list, Vector3 centre);

/// Beside an indicator's trigger: collects the skill's possible targets that touch it, and chooses the nearest.
class SkillIndicatorCollider : public Component, public ITriggerListener {
public:
    Event<> ColliderListUpdated;

    /// A maximum below 1 is no limit.
    void Initialize(BaseSkillController* skill, int maximum);
    void Dispose();
    /// Appends the chosen. A place that one of them leaves stays empty until the next character enters.
    void GetCharactersInCollision(CharacterList& list) const;
    void ClearColliderList();
    void SetActiveCollider(bool isActive);

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void Remove(BaseCharacterController* character);
    void Forget();

    int maxTarget = 0;
    CharacterList allColliders;
    CharacterList closestToPointColliders;
    Ref<BaseSkillController> skillController;
};

/// A ring for the skill's reach, and a marker that snaps to the character nearest to the aim.
class DirectTargetSkillIndicator : public BaseSkillIndicator {
public:
    void Describe(Fields& fields) override;
    void SetDefault(Vector3 position, Quaternion rotation) override;
    void SetPosition(Vector3 position) override;
    void SetSize(const IAOESkillData& aimingData) override;
    Vector3 CalculateTargets(Vector3 aimPosition, BaseCharacterController* closestCharacter,
                             CharacterList& targets) override;
    Transform* GetIndicatorTransform() const override { return skillIndicatorCanvas; }
    void SetTargetToApproach(BaseCharacterController* character) override;

private:
    Ref<Transform> rangeIndicator;
    Ref<Transform> skillIndicatorCanvas;
    Ref<BaseCharacterController> targetToApproach;
};

/// An indicator whose targets are those that touch its collider, which is scaled and turned with the shape.
class AreaSkillIndicator : public BaseSkillIndicator {
public:
    void Describe(Fields& fields) override;
    void Init(BaseSkillController* skillController, Shared<IAOESkillData> aimingData) override;
    void Dispose() override;
    void SetRotation(Quaternion rotation) override { GetIndicatorTransform()->SetRotation(rotation); }
    Vector3 CalculateTargets(Vector3 aimPosition, BaseCharacterController* closestCharacter,
                             CharacterList& targets) override;
    void ClearCurrentColliderList() override { skillIndicatorCollider->ClearColliderList(); }
    Transform* GetIndicatorTransform() const override { return skillIndicatorCollider->GetTransform(); }

protected:
    /// Decals follow their transform's scale, so those below the collider are sized as shares of the whole shape;
    /// a `fill` below it keeps its size on the ground.
    void ScaleCollider(float width, float length, DecalProjector* fill = nullptr);

private:
    Ref<SkillIndicatorCollider> skillIndicatorCollider;
};

/// A fan from the character. Its collider is the whole circle, and must sit on the indicator's own transform.
class FanShapedOutlineSkillIndicator : public AreaSkillIndicator {
public:
    void Describe(Fields& fields) override;
    void SetSize(const IAOESkillData& aimingData) override;
    Vector3 CalculateTargets(Vector3 aimPosition, BaseCharacterController* closestCharacter,
                             CharacterList& targets) override;
    void SetFillingSize(float normalizedValue) override;
    void SetAngle(float angle);

private:
    Ref<DecalProjector> fillProjector;
    Ref<DecalProjector> outlineProjector;
};

/// A circle that goes where it is aimed, inside a ring for the skill's reach.
class FreeCircleOutlineSkillIndicator : public AreaSkillIndicator {
public:
    void Describe(Fields& fields) override;
    void SetPosition(Vector3 position) override { GetIndicatorTransform()->SetPosition(position); }
    void SetSize(const IAOESkillData& aimingData) override;
    void SetFillingSize(float normalizedValue) override;

private:
    Ref<Transform> rangeIndicatorParent;
    Ref<DecalProjector> colliderIndicatorFill;
};

/// A strip from the character, which fills from its near end.
class LineOutlineSkillIndicator : public AreaSkillIndicator {
public:
    void Describe(Fields& fields) override;
    void SetSize(const IAOESkillData& aimingData) override {
        ScaleCollider(gameSkillWidth, gameSkillLength, rangeIndicatorFill);
    }
    void SetFillingSize(float normalizedValue) override;

private:
    Ref<DecalProjector> rangeIndicatorFill;
};

} // namespace pellinor
