#include "game/combat/battle/stage/substage_container.h"

#include "engine/physics/collider.h"
#include "game/combat/battle/stage/formations_holder.h"
#include "game/combat/battle/stage/substage_detector.h"
#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(SubstageContainer);
REGISTER_COMPONENT(SubstageReference);
REGISTER_COMPONENT(SubstageDetector);

namespace {

constexpr Logger LOG("{0}| ", "SubstageContainer");

} // namespace

void SubstageContainer::Describe(Fields& fields) {
    fields.Optional("stageHolder", stageHolder);
    fields("walkableCollider", walkableCollider);
    fields("enemySpawnPoints", enemySpawnPoints);
    fields.Optional("bossSpawnPoint", bossSpawnPoint);
    fields.Optional("playerStartSideVector", playerStartSideVector);
    fields.Optional("enemyStartSideVector", enemyStartSideVector);
}

void SubstageContainer::Initialize(int divisionAmount) {
    divisionZPositions.clear();
    if (divisionAmount <= 0) {
        divisionSize = 0;
        return;
    }
    divisionSize = GetWalkableLength() / static_cast<float>(divisionAmount);
    for (int division = 1; division <= divisionAmount; ++division)
        divisionZPositions.push_back(divisionSize * static_cast<float>(division));
}

void SubstageContainer::Dispose() {
    divisionZPositions.clear();
    divisionSize = 0;
}

void SubstageContainer::OnRent() {
    GetSceneObject()->SetActive(true);
    if (stageHolder)
        stageHolder->SetActive(true);
}

void SubstageContainer::OnReturn() {
    GetSceneObject()->SetActive(false);
}

Bounds SubstageContainer::WalkableBounds() const {
    return walkableCollider ? walkableCollider->GetBounds() : Bounds{GetTransform()->Position(), VECTOR_ZERO};
}

float SubstageContainer::GetWalkableLength() const {
    return WalkableBounds().extents.z * 2;
}

Vector3 SubstageContainer::GetWalkableCenter() const {
    return WalkableBounds().center;
}

std::optional<Vector3> SubstageContainer::TryGetPositionByDivision(int division) const {
    if (division < 0 || division >= Count(divisionZPositions)) {
        LOG.Error("Division:{} is out of range of division amount:{} in this substage", division,
                  Count(divisionZPositions));
        return std::nullopt;
    }
    const Vector3 center = GetWalkableCenter();
    const float nearEdge = center.z - GetWalkableLength() * 0.5f;
    return Vector3{center.x, center.y, divisionZPositions[division] - divisionSize * 0.5f + nearEdge};
}

void SubstageContainer::MoveSpawnTemplateToTargetDivision(int division) {
    if (!enemySpawnPoints)
        return;
    const Vector3 target = TryGetPositionByDivision(division).value_or(VECTOR_ZERO);
    Transform& transform = *enemySpawnPoints->GetTransform();
    Vector3 position = transform.Position();
    position.z = target.z;
    transform.SetPosition(position);
}

std::optional<Vector3> SubstageContainer::TryGetSpawnPointByIndex(int index) const {
    return enemySpawnPoints ? enemySpawnPoints->TryGetSpawnPointByIndex(index) : std::nullopt;
}

void SubstageContainer::SetStageActiveStatus(bool isActive) {
    if (!stageHolder) {
        LOG.Error("Missing StageHolder reference, {} active status will not set to:{}", GetSceneObject()->Name(),
                  isActive);
        return;
    }
    stageHolder->SetActive(isActive);
}

void SubstageReference::Describe(Fields& fields) {
    fields("substage", substage);
}

void SubstageDetector::UpdateCurrentSubstage(const Map<int, Ref<SubstageContainer>>& substages) {
    currentSubstage = nullptr;
    const Vector3 position = GetTransform()->Position();
    for (const auto& [index, substage] : substages) {
        if (substage && substage->WalkableBounds().Contains(position)) {
            currentSubstage = substage;
            return;
        }
    }
}

} // namespace pellinor
