/*
 * Answers where characters stand: scene components hold lists of transforms, and lookups pick one
 * by index or by squad size. A formation asset leads to a FormationsHolder, which picks the layout
 * whose child count equals the squad size and returns the child at the asked index. Lookups that
 * find nothing return an empty result, so callers must check before use.
 */
#include "game/combat/battle/stage/formations_holder.h"

#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(FormationsHolder);
REGISTER_COMPONENT(TransformsHolder);
REGISTER_COMPONENT(EnemySpawnPointTemplate);
REGISTER_ASSET(TeamFormationConfigs);

void FormationsHolder::Describe(Fields& fields) {
    fields("parentTransforms", parentTransforms);
}

// Runs through the whole list instead of stopping at a match, which is what lets a later layout
// win. The count must match exactly: three members need a parent with three children, and a
// four-place layout does not serve them.
Ref<Transform> FormationsHolder::FindLayout(int positionsCount) const {
    Ref<Transform> found;
    for (const Ref<Transform>& parent : parentTransforms) {
        if (parent && parent->ChildCount() == positionsCount)
            found = parent;
    }
    return found;
}

Ref<Transform> FormationsHolder::TryGetFormationTransform(int index, int positionsCount) const {
    const Ref<Transform> layout = FindLayout(positionsCount);
    if (!layout)
        return nullptr;
    if (index < 0 || index >= positionsCount) {
        Logger()
            .On(LogChannel::StagingAndDevelopment)
            .Error("Index '{}' out of bound when try to get Transform from {}", index, GetSceneObject()->Name());
        return nullptr;
    }
    return layout->GetChild(index);
}

void FormationsHolder::FlipYAxis() {
    Transform& transform = *GetTransform();
    // Multiplying on the right turns about the holder's own up axis, and a second call restores
    // the facing.
    transform.SetRotation(transform.Rotation() * glm::angleAxis(glm::radians(FILP_AXIS_EULER_DEGREE), VECTOR_UP));
}

void TransformsHolder::Describe(Fields& fields) {
    fields("positions", positions);
}

Ref<Transform> TransformsHolder::TryGetTransformByIndex(int index) const {
    if (index < 0 || index >= Count(positions)) {
        Logger().Error("Index '{}' out of bound when try to get Transform from {}", index, GetSceneObject()->Name());
        return nullptr;
    }
    return positions[index];
}

void EnemySpawnPointTemplate::Describe(Fields& fields) {
    fields("transformsHolder", transformsHolder);
    fields("playerFormationTransform", playerFormationTransform);
}

// No value stands for a missing holder, an index outside it, or an empty reference at that index.
std::optional<Vector3> EnemySpawnPointTemplate::TryGetSpawnPointByIndex(int index) const {
    const Ref<Transform> point = transformsHolder ? transformsHolder->TryGetTransformByIndex(index) : nullptr;
    if (!point)
        return std::nullopt;
    return point->Position();
}

void TeamFormationData::Describe(Fields& fields) {
    fields("formation", Formation);
    fields("startStageFormationTemplate", StartStageFormationTemplate);
}

void TeamFormationConfigs::Describe(Fields& fields) {
    fields("teamformationData", teamformationData);
}

Ref<FormationsHolder> TeamFormationConfigs::TryGetTeamFormationTemplate(TeamFormationEnum formation) const {
    Ref<FormationsHolder> found;
    for (const TeamFormationData& data : teamformationData) {
        if (data.Formation == formation)
            found = data.StartStageFormationTemplate;
    }
    return found;
}

} // namespace pellinor
