/*
 * Cuts one stretch of walkable ground into equal divisions along z, and creates, sets up again and
 * removes its grass. Initialize derives the division edges from the walkable collider, and the
 * position lookup reads them until Dispose clears them. Grass creation runs as a routine: it
 * starts one load per grass info, gathers the results through callbacks, waits for their materials
 * and then has the terrain map drawn. isGrassesCreationDone is set at its end and cleared by
 * DestroyGrasses, so a returned sub-stage can grow its grass afresh.
 */
#include "game/combat/battle/stage/substage_container.h"

#include "engine/physics/collider.h"
#include "game/combat/battle/stage/formations_holder.h"
#include "game/combat/battle/stage/substage_detector.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "game/settings/base_graphics_settings.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/graphics_sub_settings.h"
#include "game/settings/rendering/grass_compute_script.h"
#include "game/settings/rendering/render_terrain_map.h"

namespace pellinor {

REGISTER_COMPONENT(SubstageContainer);
REGISTER_COMPONENT(SubstageReference);
REGISTER_COMPONENT(SubstageDetector);

namespace {

constexpr Logger LOG("{0}| ", "SubstageContainer");

} // namespace

void GrassInfo::Describe(Fields& fields) {
    fields("GrassTemplate", GrassTemplate);
    fields("GrassParent", GrassParent);
}

void SubstageContainer::Describe(Fields& fields) {
    fields.Optional("stageHolder", stageHolder);
    fields("walkableCollider", walkableCollider);
    fields("enemySpawnPoints", enemySpawnPoints);
    fields.Optional("bossSpawnPoint", bossSpawnPoint);
    fields.Optional("playerStartSideVector", playerStartSideVector);
    fields.Optional("enemyStartSideVector", enemyStartSideVector);
    fields.Optional("grassInfos", grassInfos);
    fields.Optional("renderTerrainMap", renderTerrainMap);
}

void SubstageContainer::OnCreated() {
    createGrassOperations.resize(grassInfos.size());
}

// Must run before positions are asked for by division. A walkable length of 30 cut into 3 gives a
// divisionSize of 10 and far ends at 10, 20 and 30. An amount of zero or less leaves no divisions,
// which also keeps the division below from dividing by zero.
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

// Drops only the references to the grass fields. The handles that own them stay in
// createGrassOperations until DestroyGrasses releases them.
void SubstageContainer::Dispose() {
    divisionZPositions.clear();
    divisionSize = 0;
    grasses.clear();
}

// The scenery is switched on separately, because SetStageActiveStatus may have hidden it during an
// earlier use.
void SubstageContainer::OnRent() {
    GetSceneObject()->SetActive(true);
    if (stageHolder)
        stageHolder->SetActive(true);
}

void SubstageContainer::OnReturn() {
    // The routine is stopped before the grass goes. If it were still waiting for materials, it
    // would find an empty list, take that as all ready and mark the creation as done.
    grassCreation.Stop();
    DestroyGrasses();
    GetSceneObject()->SetActive(false);
}

namespace {

/// Medium when no settings service is running, as on a first start.
GraphicQualityEnum EnvironmentQuality() {
    const Ref<GraphicSettingsManager> graphics = SharedContext::Get<GraphicSettingsManager>();
    const Ref<BaseGraphicsSettings> environment =
        graphics ? graphics->TryGetSubGraphicSetting(EnvironmentQualitySettings::SETTING_NAME) : nullptr;
    const auto current = environment ? environment->TryGetCurrentSetting<GraphicQualityEnum>() : std::nullopt;
    // A missing service, sub-setting or current value all end here as Medium. That equals
    // MINIMUM_GRASS_ENABLE_GRAPHICS, so grass is created by default.
    return current ? current->Value : GraphicQualityEnum::Medium;
}

} // namespace

void SubstageContainer::StartCreatingGrasses() {
    // A creation under way is left to finish, since a restart would load every field a second
    // time. With no grass infos nothing starts, and EventGrassesCreated is not raised.
    if (!grassInfos.empty() && !grassCreation.IsRunning())
        grassCreation.Restart(CreateGrassesRoutine(), this);
}

Routine SubstageContainer::CreateGrassesRoutine() {
    if (isGrassesCreationDone) {
        LOG.Info("Grass already create:{}", GetSceneObject()->Name());
        co_return;
    }
    if (EnvironmentQuality() < MINIMUM_GRASS_ENABLE_GRAPHICS) {
        // Too low a quality still counts as done and raises the event, so that listeners are not
        // left waiting for grass that will not come.
        isGrassesCreationDone = true;
        EventGrassesCreated();
        co_return;
    }
    const Ref<AssetManager> assets = SharedContext::Get<AssetManager>();
    createGrassOperations.resize(grassInfos.size());
    // Shared with the callbacks, because one may come after the routine and its locals are gone.
    // Each run has a count of its own.
    auto outstanding = MakeShared<int>(0);
    for (size_t i = 0; i < grassInfos.size() && assets; i++) {
        const GrassInfo& info = grassInfos[i];
        ++*outstanding;
        createGrassOperations[i] = assets->InstantiateAsync<GrassComputeScript>(
            info.GrassTemplate, info.GrassParent ? info.GrassParent.Get() : GetTransform(),
            Bind(this, [this, outstanding](Ref<GrassComputeScript> grass) {
                // Counted down before the null check, so that a failed load also ends the wait
                // below.
                --*outstanding;
                if (!grass) {
                    LOG.Error("CreateGrassesRoutine: Result are null from instantiate callback");
                    return;
                }
                // Fields are listed in the order in which their loads finish, without the failed
                // ones, so an index here need not match one in grassInfos or
                // createGrassOperations.
                grasses.push_back(grass);
                grass->SetCamera(renderTerrainMap ? renderTerrainMap->CamToDrawWith().Get() : nullptr);
                grass->MainSetup(true);
            }));
    }
    co_await WaitUntil([outstanding] { return *outstanding <= 0; });
    co_await NextFrame();
    // A field that cannot be set up never gets a material: waiting for it would leave the map undrawn for good.
    co_await WaitUntil([this] {
        return std::ranges::all_of(grasses, [](const Ref<GrassComputeScript>& grass) {
            return !grass || !grass->CanBeSetUp() || grass->InstantiatedMaterial() != nullptr;
        });
    });
    if (renderTerrainMap) {
        renderTerrainMap->SetSubstageContainer(this);
        renderTerrainMap->SetUpCam();
        renderTerrainMap->DrawDiffuseMap();
    }
    isGrassesCreationDone = true;
    EventGrassesCreated();
}

void SubstageContainer::DestroyGrasses() {
    for (Shared<AssetHandleBase>& operation : createGrassOperations) {
        // Releasing a finished creation destroys its object; releasing one under way cancels it.
        if (operation)
            operation->Release();
        // Emptied so that a second call does not release the same handle again.
        operation = nullptr;
    }
    grasses.clear();
    isGrassesCreationDone = false;
    // Raised on each call, even when no grass had been created.
    EventGrassesDestroyed();
}

Bounds SubstageContainer::WalkableBounds() const {
    // Without a collider the ground shrinks to a point at the sub-stage's own position, which
    // makes its length zero.
    return walkableCollider ? walkableCollider->GetBounds() : Bounds{GetTransform()->Position(), VECTOR_ZERO};
}

float SubstageContainer::GetWalkableLength() const {
    // The extents are half sizes: an extent of 15 along z means a length of 30.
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
    // Steps back half a division from its far end, then moves from the near edge to world space.
    // With length 30, 3 divisions and the centre at z 115, the near edge is 100, and division 1
    // gives 20 - 5 + 100 = 115.
    return Vector3{center.x, center.y, divisionZPositions[division] - divisionSize * 0.5f + nearEdge};
}

void SubstageContainer::MoveSpawnTemplateToTargetDivision(int division) {
    if (!enemySpawnPoints)
        return;
    const Vector3 target = TryGetPositionByDivision(division).value_or(VECTOR_ZERO);
    Transform& transform = *enemySpawnPoints->GetTransform();
    Vector3 position = transform.Position();
    // Only z is taken over, so the spawn points keep their own x and height.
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
    if (isActive)
        SetUpGrassesAgain();
}

// Hiding the scenery releases the grass fields under it, and showing it again sets none of them up: each field that
// can be is set up anew, and once the creation is over the terrain map colours the new materials.
void SubstageContainer::SetUpGrassesAgain() {
    bool isSetUp = false;
    for (const Ref<GrassComputeScript>& grass : grasses) {
        if (grass && !grass->IsInitialized() && grass->CanBeSetUp()) {
            grass->MainSetup(true);
            isSetUp = true;
        }
    }
    // While the creation is still running the map is left alone, because the routine draws it
    // itself once all materials are there.
    if (isSetUp && isGrassesCreationDone && renderTerrainMap)
        renderTerrainMap->DrawDiffuseMap();
}

void SubstageReference::Describe(Fields& fields) {
    fields("substage", substage);
}

void SubstageDetector::UpdateCurrentSubstage(const Map<int, Ref<SubstageContainer>>& substages) {
    // Cleared first, so that a position outside all bounds does not keep the sub-stage of the
    // previous update.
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
