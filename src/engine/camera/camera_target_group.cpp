/*
 * Moves a group to the weighted centre of its members and measures how far they spread around it.
 * `MoveToCenter` makes two passes over the members, both filtered by `Counts`; the radius it
 * leaves behind feeds `PullBack`.
 */
#include "engine/camera/camera_target_group.h"

#include "engine/camera/private/camera_system.h"
#include "engine/core/service.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// A weight of 0 or less drops a member from the radius as well as from the centre.
bool Counts(const CameraTargetGroup::Member& member) {
    return member.weight > 0 && member.target.IsLive() && member.target->IsActiveInHierarchy();
}

} // namespace

void CameraTargetGroup::Member::Describe(Fields& fields) {
    fields("target", target);
    fields("weight", weight);
    fields("radius", radius);
}

void CameraTargetGroup::Describe(Fields& fields) {
    fields("members", members);
    fields("framing", framing);
}

void CameraTargetGroup::AddMember(Transform* target, float weight, float memberRadius) {
    members.push_back({target, weight, memberRadius});
}

void CameraTargetGroup::RemoveMember(const Transform* target) {
    // Removes every entry for the target, as `AddMember` does not check for duplicates.
    std::erase_if(members, [&](const Member& member) { return member.target == target; });
}

void CameraTargetGroup::MoveToCenter() {
    Vector3 sum = VECTOR_ZERO;
    float totalWeight = 0;
    for (const Member& member : members) {
        if (Counts(member)) {
            sum += member.target->Position() * member.weight;
            totalWeight += member.weight;
        }
    }
    // The radius also keeps its last value.
    if (totalWeight <= 0) {
        return;
    }
    const Vector3 center = sum / totalWeight;
    GetTransform()->SetPosition(center);
    radius = 0;
    // Needs the finished centre. Members at 0 and 10 with weights 1 and 3 centre on 7.5; if both
    // have radius 1, the group's radius is 8.5.
    for (const Member& member : members) {
        if (Counts(member)) {
            radius = std::max(radius, Distance(center, member.target->Position()) + member.radius);
        }
    }
}

void CameraTargetGroup::OnEnabled() {
    Service<CameraSystem>().groups.emplace_back(this);
}
void CameraTargetGroup::OnDisabled() {
    std::erase(Service<CameraSystem>().groups, this);
}

REGISTER_COMPONENT(CameraTargetGroup);

} // namespace engine
