/*
 * Lets a benchmark scene step through mock-up maps and lighting setups and switch between three
 * cameras. A click on a scene button picks the next index, hands it to the benchmark controller
 * and then asks it to apply the entry, so the index must be set before the apply call. The
 * controller swaps the old map or volume for the new one and rebuilds the navigation surface after
 * a map change. The camera controller works separately, aiming the battle cameras at target
 * groups.
 */
#include "game/debug/visual_benchmark.h"

#include "engine/camera/camera_target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation.h"
#include "engine/render/lighting.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/visual_mockups.h"

namespace pellinor {

REGISTER_COMPONENT(BenchmarkCameraController);
REGISTER_COMPONENT(BenchmarkController);
REGISTER_COMPONENT(BenchmarkSceneControls);

void BenchmarkCameraController::Describe(Fields& fields) {
    fields("overviewCamera", overviewCamera);
    fields("frontBattleCamera", frontBattleCamera);
    fields("rearBattleCamera", rearBattleCamera);
    fields("targetGroup", targetGroup);
    fields("mostAheadTargetGroup", mostAheadTargetGroup);
}

void BenchmarkCameraController::ChangeCamera(int cameraIndex) {
    if (cameraIndex < OVERVIEW_CAMERA || cameraIndex > REAR_BATTLE_CAMERA)
        return;
    // The position in this array is the camera index, so its order must agree with the index
    // constants. For cameraIndex 1 the front battle camera is activated and the other two are
    // switched off; a missing camera is skipped, though the others still change.
    const Ref<engine::VirtualCamera> cameras[] = {overviewCamera, frontBattleCamera, rearBattleCamera};
    for (int index = 0; index < 3; ++index) {
        if (cameras[index])
            cameras[index]->GetSceneObject()->SetActive(index == cameraIndex);
    }
}

void BenchmarkCameraController::SetBattleCameraTarget(Transform* target) {
    for (const Ref<engine::VirtualCamera>& camera : {frontBattleCamera, rearBattleCamera}) {
        if (!camera)
            continue;
        camera->SetLookAt(target);
        camera->SetFollow(target);
    }
}

// The cameras are aimed at the group's transform, not at the character, so a later
// AddMostAheadTarget changes whom they follow without another switch.
void BenchmarkCameraController::SwitchToSelectedCharacter() {
    if (mostAheadTargetGroup)
        SetBattleCameraTarget(mostAheadTargetGroup->GetTransform());
}

void BenchmarkCameraController::SwitchToTargetGroup() {
    if (targetGroup)
        SetBattleCameraTarget(targetGroup->GetTransform());
}

void BenchmarkCameraController::AddMemberTargetGroup(Transform* target) {
    if (targetGroup && target)
        targetGroup->AddMember(target, 1, 0);
}

void BenchmarkCameraController::RemoveMemberTargetGroup(const Transform* target) {
    if (targetGroup)
        targetGroup->RemoveMember(target);
}

void BenchmarkCameraController::AddMostAheadTarget(Transform* target) {
    if (!mostAheadTargetGroup)
        return;
    // Clearing first keeps this group to one member at most; a null target leaves it empty.
    mostAheadTargetGroup->ClearMembers();
    if (target)
        mostAheadTargetGroup->AddMember(target, 1, 0);
}

void BenchmarkCameraController::ClearMostAheadTarget() {
    if (mostAheadTargetGroup)
        mostAheadTargetGroup->ClearMembers();
}

void BenchmarkController::Describe(Fields& fields) {
    fields("mockupMapVisualData", mockupMapVisualData);
    fields("mockupLightVisualData", mockupLightVisualData);
    fields("MapGroup", MapGroup);
    fields.Optional("directionalLight", directionalLight);
    fields.Optional("surface", surface);
    fields.Optional("globalVolume", globalVolume);
}

void BenchmarkController::OnStart() {
    UpdateList();
}

// The names are stored in the order of the visual data, so one index serves both the name list and
// the data entry. Until this has run the lists are empty and the scene buttons do nothing.
void BenchmarkController::UpdateList() {
    mapList.clear();
    lightList.clear();
    if (mockupMapVisualData) {
        for (const MapVisualData& map : mockupMapVisualData->MapVisualDataList)
            mapList.push_back(map.MapName);
    }
    if (mockupLightVisualData) {
        for (const LightVisualData& light : mockupLightVisualData->LightVisualDataList)
            lightList.push_back(light.LightName);
    }
    mapListIndex = 0;
    lightListIndex = 0;
}

void BenchmarkController::OnInstantiateMap() {
    if (!mockupMapVisualData || !MapGroup || mapListIndex < 0 ||
        mapListIndex >= static_cast<int>(mockupMapVisualData->MapVisualDataList.size()))
        return;
    // The old map has to be gone before the surface is built below, or its geometry could end up
    // in the new navigation data. Only the first child is removed, so MapGroup should hold nothing
    // but the map.
    if (MapGroup->ChildCount() > 0)
        DestroyImmediate(MapGroup->GetChild(0)->GetSceneObject());
    const MapVisualData& entry = mockupMapVisualData->MapVisualDataList[mapListIndex];
    if (entry.MapTemplate && entry.MapTemplate->Root()) {
        const Ref<SceneObject> map = Instantiate(entry.MapTemplate->Root(), MapGroup);
        map->SetName(entry.MapName);
    }
    Log::Info("BUILD NAVMESH");
    if (surface)
        surface->Build();
}

void BenchmarkController::OnSetLight() {
    if (!mockupLightVisualData || lightListIndex < 0 ||
        lightListIndex >= static_cast<int>(mockupLightVisualData->LightVisualDataList.size()))
        return;
    const LightVisualData& entry = mockupLightVisualData->LightVisualDataList[lightListIndex];
    if (directionalLight) {
        directionalLight->intensity = entry.LightIntensity;
        directionalLight->GetTransform()->SetEulerAngles(entry.LightRotation);
        directionalLight->color = entry.LightColor;
    }
    if (globalVolume)
        DestroyImmediate(globalVolume);
    // Reset because the next entry may have no volume; a later call would otherwise try to destroy
    // the same object again. The first call also removes a volume that was bound through Describe.
    globalVolume = nullptr;
    if (entry.LightVolume && entry.LightVolume->Root())
        globalVolume = Instantiate(entry.LightVolume->Root(), GetTransform());
}

void BenchmarkSceneControls::Describe(Fields& fields) {
    fields("benchmarkController", benchmarkController);
    fields("mapButton", mapButton);
    fields("lightButton", lightButton);
}

void BenchmarkSceneControls::OnStart() {
    mapButton->EventClicked.Add(this, &BenchmarkSceneControls::ShowNextMap);
    lightButton->EventClicked.Add(this, &BenchmarkSceneControls::ShowNextLight);
    SetLabel(mapButton, "Map : none");
    SetLabel(lightButton, "Lighting : none");
}

void BenchmarkSceneControls::ShowNextMap() {
    const std::vector<std::string>& maps = benchmarkController->MapList();
    // An empty list has no valid index, so this returns before NextIndex is given a size of zero.
    if (maps.empty())
        return;
    shownMap = NextIndex(shownMap, static_cast<int>(maps.size()));
    benchmarkController->SetMapIndex(shownMap);
    // Reads the index set on the line above. It leaves the name list untouched, so the maps
    // reference still holds for the label.
    benchmarkController->OnInstantiateMap();
    SetLabel(mapButton, "Map : " + maps[shownMap]);
}

void BenchmarkSceneControls::ShowNextLight() {
    const std::vector<std::string>& lights = benchmarkController->LightList();
    if (lights.empty())
        return;
    shownLight = NextIndex(shownLight, static_cast<int>(lights.size()));
    benchmarkController->SetLightIndex(shownLight);
    benchmarkController->OnSetLight();
    SetLabel(lightButton, "Lighting : " + lights[shownLight]);
}

// A button without a text child is left as it is.
void BenchmarkSceneControls::SetLabel(const Ref<engine::Button>& button, const std::string& text) {
    if (const Ref<engine::Text> label = button->GetComponentInChildren<engine::Text>(true))
        label->SetText(text);
}

} // namespace pellinor
