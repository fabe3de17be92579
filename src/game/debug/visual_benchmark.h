#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CameraTargetGroup;
class Light;
class NavigationSurface;
class VirtualCamera;
} // namespace engine

namespace pellinor {

struct MockupLightVisualData;
struct MockupMapVisualData;

/// The three cameras of the visual benchmark and the two groups that its battle cameras can follow.
class BenchmarkCameraController : public Component {
public:
    static constexpr int OVERVIEW_CAMERA = 0, FRONT_BATTLE_CAMERA = 1, REAR_BATTLE_CAMERA = 2;

    void Describe(Fields& fields) override;

    /// Turns that camera on and the other two off; any other number changes nothing.
    void ChangeCamera(int cameraIndex);
    void SetBattleCameraTarget(Transform* target);
    /// The battle cameras follow the one character in front.
    void SwitchToSelectedCharacter();
    /// The battle cameras follow every spawned character.
    void SwitchToTargetGroup();
    void AddMemberTargetGroup(Transform* target);
    void RemoveMemberTargetGroup(const Transform* target);
    /// Leaves the character given as the only one in front.
    void AddMostAheadTarget(Transform* target);
    void ClearMostAheadTarget();

    const Ref<engine::CameraTargetGroup>& TargetGroup() const { return targetGroup; }
    const Ref<engine::CameraTargetGroup>& MostAheadTargetGroup() const { return mostAheadTargetGroup; }

private:
    Ref<engine::VirtualCamera> overviewCamera, frontBattleCamera, rearBattleCamera;
    Ref<engine::CameraTargetGroup> targetGroup, mostAheadTargetGroup;
};

/// Swaps the map and the lighting of the visual benchmark.
class BenchmarkController : public Component {
public:
    void Describe(Fields& fields) override;

    /// Refills both name lists from the data and chooses the first of each.
    void UpdateList();
    void SetMapIndex(int index) { mapListIndex = index; }
    void SetLightIndex(int index) { lightListIndex = index; }
    /// Replaces the current map with the chosen one and builds the navigation mesh on it.
    void OnInstantiateMap();
    /// Gives the light the chosen set-up and replaces the global volume with its own.
    void OnSetLight();
    /// Lighting is not baked on a device.
    void OnBakeLighting() {}

    int MapListIndex() const { return mapListIndex; }
    const std::vector<std::string>& MapList() const { return mapList; }
    int LightListIndex() const { return lightListIndex; }
    const std::vector<std::string>& LightList() const { return lightList; }
    const Ref<SceneObject>& GlobalVolume() const { return globalVolume; }

private:
    void OnStart() override;

    Shared<MockupMapVisualData> mockupMapVisualData;
    Shared<MockupLightVisualData> mockupLightVisualData;
    Ref<Transform> MapGroup;
    Ref<engine::Light> directionalLight;
    Ref<engine::NavigationSurface> surface;
    Ref<SceneObject> globalVolume;
    std::vector<std::string> mapList, lightList;
    int mapListIndex = 0, lightListIndex = 0;
};

/// The scene's own switches for the map and the lighting: each press puts up the next set-up of its list, in turn,
/// and the button names the one standing.
class BenchmarkSceneControls : public Component {
public:
    void Describe(Fields& fields) override;

    void ShowNextMap();
    void ShowNextLight();

private:
    void OnStart() override;
    static int NextIndex(int shown, int count) { return shown < 0 || count <= 0 ? 0 : (shown + 1) % count; }
    static void SetLabel(const Ref<engine::Button>& button, const std::string& text);

    Ref<BenchmarkController> benchmarkController;
    Ref<engine::Button> mapButton, lightButton;
    int shownMap = -1, shownLight = -1;
};

} // namespace pellinor
