#include "game/combat/skills/targeting/skill_indicators.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/base_skill_controller.h"
#include "game/combat/skills/targeting/skill_targets_helper.h"
#include "game/data/records/skill_data.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace pellinor {

namespace {

/// In world units: farther than this from the aim, a single-target indicator does not snap to the nearest target.
constexpr float AUTO_SNAP_THRESHOLD_DISTANCE = 2.5f;

Ref<BaseCharacterController> CharacterOnCollider(const Collider* other) {
    return other ? other->GetComponentInParent<BaseCharacterController>() : nullptr;
}

void ScaleXZ(Transform& transform, float x, float z) {
    const Vector3 scale = transform.LocalScale();
    transform.SetLocalScale(Vector3(x, scale.y, z));
}

/// How far a decal reaches on the ground, in world units: its size grows with the scale of the objects it lies on.
Vector2 GroundSize(const DecalProjector& decal) {
    const Matrix4& world = decal.GetTransform()->LocalToWorld();
    return Vector2(decal.Size().x * glm::length(Vector3(world[0])), decal.Size().y * glm::length(Vector3(world[2])));
}

/// How far a decal's centre lies from its object on the ground, in world units.
Vector2 GroundPivot(const DecalProjector& decal) {
    const Matrix4& world = decal.GetTransform()->LocalToWorld();
    return Vector2(decal.Pivot().x * glm::length(Vector3(world[0])), decal.Pivot().y * glm::length(Vector3(world[2])));
}

/// Sizes a decal on the ground in world units, whatever the scale of the objects it lies on; so is the offset of its
/// centre, when one is given.
void SetGroundSize(DecalProjector& decal, Vector2 size, std::optional<Vector2> pivot = std::nullopt) {
    const Matrix4& world = decal.GetTransform()->LocalToWorld();
    const Vector2 scale(glm::length(Vector3(world[0])), glm::length(Vector3(world[2])));
    const auto local = [](float value, float along) { return along > 0 ? value / along : value; };
    decal.SetSize(Vector3(local(size.x, scale.x), local(size.y, scale.y), decal.Size().z));
    if (pivot)
        decal.SetPivot(Vector3(local(pivot->x, scale.x), local(pivot->y, scale.y), 0));
}

} // namespace

// ---- base

void BaseSkillIndicator::Init(BaseSkillController* skillController, Shared<IAOESkillData> aimingData) {
    skillData = std::move(aimingData);
    if (skillData)
        UpdateSkillDistanceToGameDistance(*skillData);
}

void BaseSkillIndicator::Dispose() {
    skillData = nullptr;
    gameSkillWidth = 0;
    gameSkillLength = 0;
}

void BaseSkillIndicator::SetDefault(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void BaseSkillIndicator::UpdateSkillDistanceToGameDistance(const IAOESkillData& aimingData) {
    gameSkillLength = InGameCoordinateHelper::FromGameDistance(aimingData.GetSkillLength());
    gameSkillWidth = InGameCoordinateHelper::FromGameDistance(aimingData.GetSkillWidth());
}

// ---- collider

void SortNearestFirst(CharacterList& list, Vector3 centre) {
    // Each distance is worked out once; the stable order over them is the one a comparison of fresh distances gives.
    // The order is merged as `engine::Sort` merges it, runs of one and then of twice as many, with the distances
    // compared in place rather than through a function held for any comparison: a crowd's indicator sorts its dozens
    // of targets at each newcomer.
    const int count = Count(list);
    std::vector<float> distances;
    distances.reserve(list.size());
    for (const Ref<BaseCharacterController>& member : list) {
        const Vector3 offset = member ? member->GetTransform()->Position() - centre : Vector3(0, 0, 0);
        distances.push_back(glm::dot(offset, offset));
    }
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> merged(count);
    const auto isNearer = [&distances](int a, int b) { return distances[a] < distances[b]; };
    for (int width = 1; width < count; width *= 2) {
        const auto at = [&](int position) { return order.begin() + std::min(position, count); };
        for (int start = 0; start < count; start += 2 * width)
            std::merge(at(start), at(start + width), at(start + width), at(start + 2 * width), merged.begin() + start,
                       isNearer);
        order.swap(merged);
    }
    CharacterList sorted;
    sorted.reserve(list.size());
    for (const int position : order)
        sorted.push_back(std::move(list[position]));
    list.swap(sorted);
}

void SkillIndicatorCollider::Initialize(BaseSkillController* skill, int maximum) {
    skillController = skill;
    maxTarget = maximum < 1 ? std::numeric_limits<int>::max() : maximum;
    Forget();
}

void SkillIndicatorCollider::Dispose() {
    Forget();
    skillController = nullptr;
    maxTarget = 0;
}

void SkillIndicatorCollider::Forget() {
    for (const Ref<BaseCharacterController>& character : allColliders) {
        if (character)
            character->EventCharacterDied.Remove(this);
    }
    allColliders.clear();
    closestToPointColliders.clear();
}

void SkillIndicatorCollider::GetCharactersInCollision(CharacterList& list) const {
    for (const Ref<BaseCharacterController>& character : closestToPointColliders) {
        if (character)
            list.push_back(character);
    }
}

void SkillIndicatorCollider::ClearColliderList() {
    Forget();
    ColliderListUpdated();
}

void SkillIndicatorCollider::SetActiveCollider(bool isActive) {
    if (isActive)
        ClearColliderList();
    SetActive(isActive);
}

void SkillIndicatorCollider::OnTriggerEnter(Collider* other) {
    if (!skillController)
        return;
    const Ref<BaseCharacterController> character = CharacterOnCollider(other);
    if (!character || character->IsDead() || Contains(allColliders, character) ||
        !skillController->IsInTargetGroup(character.Get()))
        return;
    allColliders.push_back(character);
    closestToPointColliders = allColliders;
    character->EventCharacterDied.Add(this, &SkillIndicatorCollider::Remove);
    if (Count(allColliders) > maxTarget) {
        CharacterList nearest = allColliders;
        SortNearestFirst(nearest, GetTransform()->Position());
        nearest.resize(maxTarget);
        closestToPointColliders = nearest;
    }
    ColliderListUpdated();
}

void SkillIndicatorCollider::OnTriggerExit(Collider* other) {
    Remove(CharacterOnCollider(other));
}

void SkillIndicatorCollider::Remove(BaseCharacterController* character) {
    if (!character || !Contains(allColliders, character))
        return;
    // The chosen set is not refilled until the next entry.
    RemoveFirst(allColliders, character);
    RemoveFirst(closestToPointColliders, character);
    character->EventCharacterDied.Remove(this);
    ColliderListUpdated();
}

// ---- single target

void DirectTargetSkillIndicator::Describe(Fields& fields) {
    BaseSkillIndicator::Describe(fields);
    fields("rangeIndicator", rangeIndicator);
    fields("skillIndicatorCanvas", skillIndicatorCanvas);
}

void DirectTargetSkillIndicator::SetDefault(Vector3 position, Quaternion rotation) {
    BaseSkillIndicator::SetDefault(position, rotation);
    targetToApproach = nullptr;
}

void DirectTargetSkillIndicator::SetPosition(Vector3 position) {
    skillIndicatorCanvas->SetPosition(position);
}

void DirectTargetSkillIndicator::SetSize(const IAOESkillData& aimingData) {
    // The ring takes the length as the data stores it.
    ScaleXZ(*rangeIndicator, 2 * aimingData.GetSkillLength(), 2 * aimingData.GetSkillLength());
}

Vector3 DirectTargetSkillIndicator::CalculateTargets(Vector3 aimPosition, BaseCharacterController* closestCharacter,
                                                     CharacterList& targets) {
    BaseCharacterController* const target = targetToApproach ? targetToApproach.Get() : closestCharacter;
    if (!target)
        return aimPosition;
    const Vector3 reference = target->ReferencePositionAsTarget();
    if (glm::distance(aimPosition, reference) > AUTO_SNAP_THRESHOLD_DISTANCE && targetToApproach != target)
        return aimPosition;
    targets.push_back(target);
    return reference;
}

void DirectTargetSkillIndicator::SetTargetToApproach(BaseCharacterController* character) {
    targetToApproach = character;
}

// ---- areas

void AreaSkillIndicator::Describe(Fields& fields) {
    BaseSkillIndicator::Describe(fields);
    fields("skillIndicatorCollider", skillIndicatorCollider);
}

void AreaSkillIndicator::Init(BaseSkillController* skillController, Shared<IAOESkillData> aimingData) {
    const int maximum = aimingData ? aimingData->GetMaxTarget() : 0;
    BaseSkillIndicator::Init(skillController, std::move(aimingData));
    skillIndicatorCollider->Initialize(skillController, maximum);
}

void AreaSkillIndicator::Dispose() {
    if (skillIndicatorCollider)
        skillIndicatorCollider->Dispose();
    BaseSkillIndicator::Dispose();
}

Vector3 AreaSkillIndicator::CalculateTargets(Vector3 aimPosition, BaseCharacterController* closestCharacter,
                                             CharacterList& targets) {
    skillIndicatorCollider->GetCharactersInCollision(targets);
    return aimPosition;
}

void AreaSkillIndicator::ScaleCollider(float width, float length, DecalProjector* fill) {
    const Vector2 filled = fill ? GroundSize(*fill) : Vector2(0, 0);
    const Vector2 offset = fill ? GroundPivot(*fill) : Vector2(0, 0);
    ScaleXZ(*skillIndicatorCollider->GetTransform(), width, length);
    if (fill)
        SetGroundSize(*fill, filled, offset);
}

void FanShapedOutlineSkillIndicator::Describe(Fields& fields) {
    AreaSkillIndicator::Describe(fields);
    fields("fillProjector", fillProjector);
    fields("outlineProjector", outlineProjector);
}

void FanShapedOutlineSkillIndicator::SetSize(const IAOESkillData& aimingData) {
    ScaleCollider(2 * gameSkillLength, 2 * gameSkillLength, fillProjector);
    // A fan's width is its opening angle in degrees.
    SetAngle(aimingData.GetSkillWidth());
}

Vector3 FanShapedOutlineSkillIndicator::CalculateTargets(Vector3 aimPosition, BaseCharacterController* closestCharacter,
                                                         CharacterList& targets) {
    CharacterList inCollider;
    AreaSkillIndicator::CalculateTargets(aimPosition, closestCharacter, inCollider);
    const float angle = skillData ? skillData->GetSkillWidth() : 0;
    AppendAll(targets, SkillTargetsHelper::GetTargetsInFanShaped(*GetTransform(), inCollider, angle));
    return aimPosition;
}

void FanShapedOutlineSkillIndicator::SetFillingSize(float normalizedValue) {
    // The fill lies on the scaled collider, and is as wide as its share of the reach on the ground.
    SetGroundSize(*fillProjector, Vector2(2 * gameSkillLength * normalizedValue));
}

void FanShapedOutlineSkillIndicator::SetAngle(float angle) {
    outlineProjector->GetMaterial().SetFloat("_Radius", angle);
    fillProjector->GetMaterial().SetFloat("_Radius", angle);
}

void FreeCircleOutlineSkillIndicator::Describe(Fields& fields) {
    AreaSkillIndicator::Describe(fields);
    fields("rangeIndicatorParent", rangeIndicatorParent);
    fields("colliderIndicatorFill", colliderIndicatorFill);
}

void FreeCircleOutlineSkillIndicator::SetSize(const IAOESkillData& aimingData) {
    ScaleCollider(2 * gameSkillWidth, 2 * gameSkillWidth, colliderIndicatorFill);
    // The reach is a ring on the ground, which is the x-z plane of its object.
    ScaleXZ(*rangeIndicatorParent, 2 * gameSkillLength, 2 * gameSkillLength);
}

void FreeCircleOutlineSkillIndicator::SetFillingSize(float normalizedValue) {
    // The fill goes with the aimed circle, on its scaled collider.
    SetGroundSize(*colliderIndicatorFill, Vector2(2 * gameSkillWidth * normalizedValue));
}

void LineOutlineSkillIndicator::Describe(Fields& fields) {
    AreaSkillIndicator::Describe(fields);
    fields("rangeIndicatorFill", rangeIndicatorFill);
}

void LineOutlineSkillIndicator::SetFillingSize(float normalizedValue) {
    // The fill turns with the strip, on its scaled collider, and grows from the near end.
    SetGroundSize(*rangeIndicatorFill, Vector2(gameSkillWidth, gameSkillLength * normalizedValue),
                  Vector2(0, gameSkillLength * normalizedValue * 0.5f));
}

REGISTER_COMPONENT(SkillIndicatorCollider);
REGISTER_COMPONENT(DirectTargetSkillIndicator);
REGISTER_COMPONENT(FanShapedOutlineSkillIndicator);
REGISTER_COMPONENT(FreeCircleOutlineSkillIndicator);
REGISTER_COMPONENT(LineOutlineSkillIndicator);

} // namespace pellinor
