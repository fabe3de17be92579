#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <vector>

namespace engine {

/// Keeps its transform at the weighted centre of its active members, as a target for virtual cameras.
class CameraTargetGroup : public Component {
public:
    struct Member {
        void Describe(Fields& fields);

        Ref<Transform> target;
        float weight = 1;
        float radius = 0;
    };

    void Describe(Fields& fields) override;

    const std::vector<Member>& Members() const { return members; }
    void AddMember(Transform* target, float weight = 1, float radius = 0);
    void RemoveMember(const Transform* target);
    void ClearMembers() { members.clear(); }

    /// How much farther away a camera that follows the group stands.
    float PullBack() const { return radius * framing; }
    /// Stays where it is when no member counts.
    void MoveToCenter();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::vector<Member> members;
    float framing = 0;
    float radius = 0;
};

} // namespace engine
