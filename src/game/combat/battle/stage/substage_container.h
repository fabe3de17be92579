#pragma once

#include "game/foundation/prelude.h"
#include "game/services/settings/graphic_quality_enum.h"

namespace engine {
class Collider;
}

namespace pellinor {

class EnemySpawnPointTemplate;
class GrassComputeScript;
class RenderTerrainMap;
class AssetHandleBase;

/// Grass to create on a sub-stage: a grass field's template and where to put it.
struct GrassInfo {
    std::string GrassTemplate;
    Ref<Transform> GrassParent;

    void Describe(Fields& fields);
};

/// One piece of walkable ground, cut into divisions along z, with the grass that grows on it. Its origin lies at its
/// near edge.
class SubstageContainer : public Component {
public:
    /// The lowest environment quality at which grass is created.
    static constexpr GraphicQualityEnum MINIMUM_GRASS_ENABLE_GRAPHICS = GraphicQualityEnum::Medium;

    Event<> EventGrassesCreated;
    Event<> EventGrassesDestroyed;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void Initialize(int divisionAmount);
    void Dispose();
    void OnRent();
    void OnReturn();

    Bounds WalkableBounds() const;
    float GetWalkableLength() const;
    Vector3 GetWalkableCenter() const;
    float GetEndZPosition() const { return GetTransform()->Position().z + GetWalkableLength(); }
    float HalfDivisionSize() const { return divisionSize * 0.5f; }
    /// The centre of a division. Logs one that is out of range.
    [[nodiscard]] std::optional<Vector3> TryGetPositionByDivision(int division) const;
    void MoveSpawnTemplateToTargetDivision(int division);
    [[nodiscard]] std::optional<Vector3> TryGetSpawnPointByIndex(int index) const;
    /// Shows or hides the scenery.
    void SetStageActiveStatus(bool isActive);

    const Ref<EnemySpawnPointTemplate>& EnemySpawnPoints() const { return enemySpawnPoints; }
    /// May be empty.
    const Ref<Transform>& BossSpawnPoint() const { return bossSpawnPoint; }
    Vector3 PlayerStartSideVector() const { return playerStartSideVector; }
    Vector3 EnemyStartSideVector() const { return enemyStartSideVector; }
    const std::string& AssetPath() const { return assetPath; }
    void SetAssetPath(std::string path) { assetPath = std::move(path); }

    /// Creates the grass fields when the environment quality allows, sets them up on the terrain map's camera, waits
    /// for their materials and then draws the terrain map.
    Routine CreateGrassesRoutine();
    /// Starts the creation on this sub-stage, once it has been placed.
    void StartCreatingGrasses();
    void DestroyGrasses();
    const std::vector<Ref<GrassComputeScript>>& Grasses() const { return grasses; }
    bool IsGrassesCreationDone() const { return isGrassesCreationDone; }
    const Ref<RenderTerrainMap>& GetRenderTerrainMap() const { return renderTerrainMap; }

private:
    void SetUpGrassesAgain();

    Ref<SceneObject> stageHolder;
    Ref<Collider> walkableCollider;
    Ref<EnemySpawnPointTemplate> enemySpawnPoints;
    Ref<Transform> bossSpawnPoint;
    Vector3 playerStartSideVector{0, 0, -1};
    Vector3 enemyStartSideVector{0, 0, 1};

    std::vector<GrassInfo> grassInfos;
    Ref<RenderTerrainMap> renderTerrainMap;
    std::vector<Shared<AssetHandleBase>> createGrassOperations;
    std::vector<Ref<GrassComputeScript>> grasses;
    bool isGrassesCreationDone = false;
    RoutineSlot grassCreation;

    /// The far end of each, from the near edge.
    std::vector<float> divisionZPositions;
    float divisionSize = 0;
    std::string assetPath;
};

/// Leads from a part of a sub-stage back to it.
class SubstageReference : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<SubstageContainer>& Substage() const { return substage; }

private:
    Ref<SubstageContainer> substage;
};

} // namespace pellinor
