/*
 * Checks the visual benchmark at two levels. VisualBenchmarkTest builds a small scene with known
 * sizes and values and drives the map, light and camera controllers directly. VisualBenchmarkScene
 * loads the packaged scene, taps its own controls and takes pictures. Maps are judged by the map
 * group's children and by points sampled on the navigation mesh, lighting by the light's values
 * and the global volume.
 */
#include "engine/camera/camera_target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/service.h"
#include "engine/navigation/navigation.h"
#include "engine/render/lighting.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "game/debug/benchmark_combat_controller.h"
#include "game/debug/visual_benchmark.h"
#include "support/engine/assets_dir.h"
#include "support/engine/engine_test.h"
#include "support/engine/screen_test.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

class VisualBenchmarkTest : public EngineTest {
protected:
    // Mounts the assets before building, because the scene refers to them by address. The sizes
    // matter: the field's ground spans -10 to 10 on x and z, the cave's -4 to 4, and both have
    // their top at y = 0. Only Dusk names a volume, so switching between the lights covers having
    // one and having none.
    VisualBenchmarkTest() {
        Mount(
            R"(<object address="FieldMap"><object id="ground" position="0 -0.5 0"><BoxCollider size="20 1 20"/></object></object>
            <object address="CaveMap"><object id="ground" position="0 -0.5 0"><BoxCollider size="8 1 8"/></object></object>
            <object address="DuskVolume"><LightingVolume ambient="#886655"/></object>
            <MockupMapVisualData address="Maps">
              <MapVisualDataList MapName="Field" MapTemplate="FieldMap"/>
              <MapVisualDataList MapName="Cave" MapTemplate="CaveMap"/>
            </MockupMapVisualData>
            <MockupLightVisualData address="Lights">
              <LightVisualDataList LightName="Noon" LightIntensity="1.2" LightRotation="50 -30 0" LightColor="#FFFFFF"/>
              <LightVisualDataList LightName="Dusk" LightIntensity="0.6" LightRotation="10 90 0" LightColor="#FF9966"
                                   LightVolume="DuskVolume"/>
            </MockupLightVisualData>)");
        // The navigation surface sits on the root, above the map group that receives the
        // instantiated maps. The front and rear cameras start inactive, which leaves the overview
        // as the one camera on.
        scene = Build(R"(<object><NavigationSurface/>
            <object id="maps"/><object id="sun"><Light/></object>
            <BenchmarkController mockupMapVisualData="Maps" mockupLightVisualData="Lights" MapGroup="maps"
                                 directionalLight="sun" surface="self"/>
            <object id="all"><CameraTargetGroup/></object><object id="ahead"><CameraTargetGroup/></object>
            <object id="overview"><VirtualCamera/></object>
            <object id="front" active="false"><VirtualCamera/></object>
            <object id="rear" active="false"><VirtualCamera/></object>
            <BenchmarkCameraController overviewCamera="overview" frontBattleCamera="front" rearBattleCamera="rear"
                                       targetGroup="all" mostAheadTargetGroup="ahead"/>
            <object id="first"/><object id="second"/></object>)");
        // One frame runs so that the components have started before a test uses them.
        Frame();
        controller = scene->GetComponent<BenchmarkController>();
        cameras = scene->GetComponent<BenchmarkCameraController>();
    }

    // Looks among the root's direct children only and returns null when no id matches. The tests
    // use the result at once, so the id must be one from the scene above.
    Ref<SceneObject> Child(const std::string& id) const {
        for (Transform* child : scene->GetTransform()->Children()) {
            if (child->GetSceneObject()->Id() == id)
                return child->GetSceneObject();
        }
        return nullptr;
    }

    Ref<SceneObject> scene;
    Ref<BenchmarkController> controller;
    Ref<BenchmarkCameraController> cameras;
};

TEST_F(VisualBenchmarkTest, TheMapIsReplacedByTheChosenOneAndTheNavigationMeshIsBuiltOnIt) {
    EXPECT_EQ(controller->MapList(), (std::vector<std::string>{"Field", "Cave"}));
    EXPECT_EQ(controller->LightList(), (std::vector<std::string>{"Noon", "Dusk"}));
    const Ref<Transform> maps = Child("maps")->GetTransform();
    // No index has been set yet, so this puts up the first entry of the list.
    controller->OnInstantiateMap();
    ASSERT_EQ(maps->ChildCount(), 1);
    EXPECT_EQ(maps->GetChild(0)->GetSceneObject()->Name(), "Field");
    EXPECT_TRUE(Navigation::TrySamplePosition({8, 0, 8}, 0.5f)) << "the field is walkable to its edge";

    controller->SetMapIndex(1);
    controller->OnInstantiateMap();
    // No frame has passed since the call, so a removal put off to the end of the frame would still
    // count two children. The old map has to be out of the group before the mesh is built, or its
    // ground could be included.
    ASSERT_EQ(maps->ChildCount(), 1) << "the field is gone at once";
    EXPECT_EQ(maps->GetChild(0)->GetSceneObject()->Name(), "Cave");
    // The point x = 8, z = 8 lies on the field, which reaches 10, but 4 units beyond the cave's
    // edge on each axis, far outside the sampling distance of 0.5. The point at 2 lies on both
    // maps, so it shows that a mesh was built at all.
    EXPECT_FALSE(Navigation::TrySamplePosition({8, 0, 8}, 0.5f)) << "the mesh now covers only the cave";
    EXPECT_TRUE(Navigation::TrySamplePosition({2, 0, 2}, 0.5f));

    controller->UpdateList();
    // Refreshing the lists puts the chosen index back from 1 to 0, so a choice made earlier has to
    // be made again.
    EXPECT_EQ(controller->MapListIndex(), 0);
}

TEST_F(VisualBenchmarkTest, ALightSetUpGivesTheLightItsLookAndSwapsTheGlobalVolume) {
    const Ref<Light> sun = Child("sun")->GetComponent<Light>();
    controller->SetLightIndex(1);
    controller->OnSetLight();
    EXPECT_FLOAT_EQ(sun->intensity, 0.6f);
    EXPECT_EQ(sun->color, Color::FromHex(0xFF9966));
    const Vector3 forward = sun->GetTransform()->Forward();
    // Dusk's rotation is "10 90 0": the turn of 90 about y points the light along +x, and the
    // pitch of 10 leaves cos 10°, about 0.985, on that axis.
    EXPECT_NEAR(forward.x, std::cos(10 * PI / 180), 1e-4f) << "ten degrees down, facing +x";
    ASSERT_TRUE(controller->GlobalVolume());
    EXPECT_TRUE(controller->GlobalVolume()->GetComponent<LightingVolume>());

    // The reference is held across the switch so that the old volume can be seen to go. A frame
    // passes before the check, which leaves room for a deferred destruction.
    const Ref<SceneObject> dusk = controller->GlobalVolume();
    controller->SetLightIndex(0);
    controller->OnSetLight();
    Frame();
    EXPECT_FALSE(dusk) << "the previous volume is destroyed";
    EXPECT_FALSE(controller->GlobalVolume()) << "noon has no volume of its own";
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
}

TEST_F(VisualBenchmarkTest, OneCameraIsOnAtATimeAndTheBattleCamerasFollowTheChosenGroup) {
    // Index 2 is the rear camera. The front one is checked as well, since it must stay off.
    cameras->ChangeCamera(2);
    EXPECT_FALSE(Child("overview")->IsActiveSelf());
    EXPECT_FALSE(Child("front")->IsActiveSelf());
    EXPECT_TRUE(Child("rear")->IsActiveSelf());
    cameras->ChangeCamera(3);
    // With index 3 the rear camera has to stay on; switching everything off before checking the
    // index would leave no camera.
    EXPECT_TRUE(Child("rear")->IsActiveSelf()) << "an unknown camera changes nothing";

    const Ref<Transform> first = Child("first")->GetTransform(), second = Child("second")->GetTransform();
    cameras->AddMemberTargetGroup(first);
    cameras->AddMemberTargetGroup(second);
    // This group holds a single target, so adding the second character replaces the first. The
    // member group filled above keeps both.
    cameras->AddMostAheadTarget(first);
    cameras->AddMostAheadTarget(second);
    ASSERT_EQ(cameras->MostAheadTargetGroup()->Members().size(), 1u) << "only one character is in front";
    EXPECT_EQ(cameras->MostAheadTargetGroup()->Members()[0].target, second);

    cameras->SwitchToSelectedCharacter();
    const Ref<VirtualCamera> front = Child("front")->GetComponent<VirtualCamera>();
    // The front camera now follows the group's transform, not the character's, so a later change
    // of the leading character needs no change to the camera.
    EXPECT_EQ(front->Follow(), cameras->MostAheadTargetGroup()->GetTransform());
    cameras->SwitchToTargetGroup();
    EXPECT_EQ(front->LookAt(), cameras->TargetGroup()->GetTransform());
    // Both battle cameras are retargeted, including the one that is not active, so changing camera
    // afterwards keeps the same subject.
    EXPECT_EQ(Child("rear")->GetComponent<VirtualCamera>()->Follow(), cameras->TargetGroup()->GetTransform());

    cameras->RemoveMemberTargetGroup(first);
    // Two members were added and one removed, which leaves the second.
    EXPECT_EQ(cameras->TargetGroup()->Members().size(), 1u);
    cameras->ClearMostAheadTarget();
    EXPECT_TRUE(cameras->MostAheadTargetGroup()->Members().empty());
}

/// The scene as it ships: each map and lighting set-up, seen through the overview camera.
class VisualBenchmarkScene : public ScreenTest {
protected:
    // Mounts the real asset folders and fixes the screen size, so that layout and pictures start
    // from the same shape in each test.
    VisualBenchmarkScene() {
        AssetLibrary::MountFolder((AssetsDir() / "packaged").string());
        AssetLibrary::MountFolder((AssetsDir() / "content").string());
        Service<Screen>().SetSize(1920, 1080);
    }

    // Lets three frames pass so that recent changes are drawn, then captures the screen. The
    // capture is returned in any case, and saved only when the PELLINOR_PICTURES environment
    // variable names a folder.
    TexturePtr Picture(const std::string& name) {
        Frames(3);
        TexturePtr shot = Shot();
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            shot->SavePng(std::filesystem::path(folder) / name);
        return shot;
    }
};

TEST_F(VisualBenchmarkScene, EachMapAndLightingSetUpShowsInPlaceOfThePrevious) {
    const Ref<SceneObject> scene = Instantiate("VisualBenchmark");
    Frame();
    const Ref<BenchmarkController> controller = scene->GetComponentInChildren<BenchmarkController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->MapList(), (std::vector<std::string>{"Ruins", "Forest"}));
    // The count is taken as a baseline, since loading the scene or earlier tests may already have
    // built meshes. Only the difference is checked: putting up a map adds one build, setting the
    // light adds none.
    const int builds = Navigation::BuildCount();
    controller->OnInstantiateMap();
    controller->OnSetLight();
    EXPECT_EQ(Navigation::BuildCount(), builds + 1);
    EXPECT_TRUE(Navigation::TrySamplePosition({0, 0, 6}, 0.5f)) << "the characters stand on the mesh";
    const TexturePtr noon = Picture("visual_benchmark_ruins_noon.png");

    controller->SetMapIndex(1);
    controller->SetLightIndex(1);
    controller->OnInstantiateMap();
    controller->OnSetLight();
    // The group is found by its id among the scene's direct children; the ASSERT after the loop
    // stops the test if it is missing.
    Ref<Transform> maps;
    for (Transform* child : scene->GetTransform()->Children()) {
        if (child->GetSceneObject()->Id() == "mapGroup")
            maps = child;
    }
    ASSERT_TRUE(maps);
    ASSERT_EQ(maps->ChildCount(), 1);
    EXPECT_EQ(maps->GetChild(0)->GetSceneObject()->Name(), "Forest");
    const TexturePtr dusk = Picture("visual_benchmark_forest_dusk.png");
    // Compares one pixel in the middle column, an eighth of the height down the pixel rows: (960,
    // 135) for a 1920 by 1080 picture. It has to fall on sky in both maps, so moving the overview
    // camera can upset this check.
    EXPECT_NE(noon->GetPixel(noon->Width() / 2, noon->Height() / 8),
              dusk->GetPixel(dusk->Width() / 2, dusk->Height() / 8))
        << "the sky changed with the lighting";

    scene->GetComponentInChildren<BenchmarkCameraController>()->ChangeCamera(2);
    Seconds(3); // the brain blends to the new camera
    // Nothing is asserted about this picture; it is there to be looked at when saving is turned
    // on.
    Picture("visual_benchmark_rear_camera.png");
}

TEST_F(VisualBenchmarkScene, ItsOwnSwitchesPutUpEachMapAndLightingInTurn) {
    const Ref<SceneObject> scene = Instantiate("VisualBenchmark");
    Frames(2);
    const Ref<BenchmarkController> controller = scene->GetComponentInChildren<BenchmarkController>();
    ASSERT_TRUE(controller);
    Ref<Transform> maps;
    for (Transform* child : scene->GetTransform()->Children()) {
        if (child->GetSceneObject()->Id() == "mapGroup")
            maps = child;
    }
    ASSERT_TRUE(maps);
    EXPECT_EQ(maps->ChildCount(), 0) << "nothing stands until a map is asked for";
    const int builds = Navigation::BuildCount();
    // The first tap shows the first map instead of skipping to the second, and the third tap wraps
    // from the last map back to the first.
    for (const char* expected : {"Ruins", "Forest", "Ruins"}) {
        Tap("sceneControls/mapButton");
        Frames(2);
        ASSERT_EQ(maps->ChildCount(), 1);
        EXPECT_EQ(maps->GetChild(0)->GetSceneObject()->Name(), expected);
        EXPECT_EQ(TextOf("mapButton"), std::string("Map : ") + expected);
    }
    // Three taps give three builds, so returning to Ruins builds its mesh again.
    EXPECT_EQ(Navigation::BuildCount(), builds + 3);
    EXPECT_TRUE(Navigation::TrySamplePosition({0, 0, 6}, 0.5f)) << "the characters stand on the mesh";

    EXPECT_EQ(TextOf("lightButton"), "Lighting : none");
    for (const char* expected : {"Noon", "Dusk"}) {
        Tap("sceneControls/lightButton");
        Frames(2);
        // Wrapping the literal in std::string makes this compare the characters; two const char
        // pointers would be compared by address.
        EXPECT_EQ(controller->LightListIndex(), expected == std::string("Noon") ? 0 : 1);
        // Both packaged set-ups bring a volume, unlike the small fixture scene, where Noon has
        // none.
        EXPECT_TRUE(controller->GlobalVolume());
        EXPECT_EQ(TextOf("lightButton"), std::string("Lighting : ") + expected);
    }
    Picture("visual_benchmark_switches.png");
}

TEST_F(VisualBenchmarkScene, ItsDebugInterfaceSpawnsAlliesAndEnemiesAndDeletesThem) {
    const Ref<SceneObject> scene = Instantiate("VisualBenchmark");
    Frame();
    const Ref<BenchmarkController> maps = scene->GetComponentInChildren<BenchmarkController>();
    maps->OnInstantiateMap();
    maps->OnSetLight();
    const Ref<BenchmarkCombatController> benchmark = scene->GetComponentInChildren<BenchmarkCombatController>();
    ASSERT_TRUE(benchmark);
    Frames(2);
    EXPECT_TRUE(IsVisible("text=Display Spawn Character"));
    EXPECT_TRUE(IsVisible("text=Current Pos : CharacterPosition1"));
    // Works on every ally position at once, although CharacterPosition1 is the current one. Frames
    // pass after each tap so that the interface can react before the next.
    Tap("text=Create Ally All Position");
    Frames(2);
    Tap("text=Create Enemy All Position");
    Frames(2);
    EXPECT_EQ(benchmark->Characters().size(), 5u);
    // After the mass creation the selection rests on an enemy, which matters for the deletion
    // below.
    EXPECT_TRUE(IsVisible("text=Selected Character : EnemyPosition2 Vesper Brute"));
    Picture("visual_benchmark_debug_interface.png");

    // Deletes by position, not by selected character: the selected one is at EnemyPosition2, yet
    // the ally at the first position goes, and the count falls from 5 to 4.
    Tap("text=Delete Character by Position");
    Frames(2);
    EXPECT_EQ(benchmark->Characters().size(), 4u) << "the first position's ally is gone";
    Tap("text=HideDebugUI");
    Frames(2);
    EXPECT_FALSE(IsVisible("text=Display Spawn Character"));
    // The button changes its caption instead of vanishing with the rest, so the interface can be
    // brought back.
    EXPECT_TRUE(IsVisible("text=ShowDebugUI"));
    Picture("visual_benchmark_debug_hidden.png");
}

TEST_F(VisualBenchmarkScene, ItsDebugInterfaceKeepsItsShareOfTheScreenAtEachShape) {
    // The controls are sized from the screen's width; a canvas that scales to fit must not shrink them further.
    for (const auto [width, height] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{1560, 720}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        // The size is set before the scene is created, so its interface is laid out for this shape
        // from the start.
        Service<Screen>().SetSize(width, height);
        const Ref<SceneObject> scene = Instantiate("VisualBenchmark");
        Frames(3);
        // The division is between integers and drops the remainder: 1280 gives 80, 960 gives 60,
        // and 1560 gives 97, not 97.5. The expected sizes below follow from this rounded unit.
        const float unit = static_cast<float>(width / 16);
        // For a width of 1280 this is 80 / 1.5, about 53.3 pixels; the list entry below is 40
        // high. The tolerance of 1.5 pixels absorbs rounding.
        EXPECT_NEAR(RectOf("text=Create Ally Character").height, unit / 1.5f, 1.5f);
        EXPECT_NEAR(RectOf("text=CharacterPosition1[1]").height, unit * 0.5f, 1.5f);
        // A scroll list's buttons fill the list but its bar, so that a position's name is not cut at the list's edge.
        EXPECT_NEAR(RectOf("text=CharacterPosition1[1]").width, unit * 2.5f - unit / 6, 1.5f);
        // Expects no text on the screen to be cut off, whichever control it belongs to.
        EXPECT_THAT(CutTexts(), testing::IsEmpty());
        // The right edge of a position's button may touch the left edge of the ally list's caption
        // but not pass it.
        EXPECT_LE(RectOf("text=CharacterPosition1[1]").XMax(), RectOf("text=Ally List").x)
            << "the list stays in its column";
        Picture("visual_benchmark_interface_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        // The scene is removed before the next shape, or the lookups by text could find the
        // controls of the old one.
        DestroyImmediate(scene);
        Frames(2);
    }
}

} // namespace
} // namespace pellinor
