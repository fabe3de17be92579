/*
 * Drives an exploration camera controller through a small scene and checks which virtual camera
 * ends up live. An animator has one looping state for each of three virtual cameras, and a
 * state-driven camera maps the state to the shot. A switch shows on the live camera only once
 * frames have run, so the tests run some before they read it. The rig, the controller and the
 * player are shared through the fixture, and leaving the area assumes that it was entered before.
 */
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "game/exploration/camera/camera_exploration_controller.h"
#include "game/exploration/widgets/ui_exploration_character_select_group.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

using Mode = CameraExplorationController::CameraMode;

/// Three virtual cameras chosen by an animator, a player who walks, and one focused area.
class ExplorationCameraTest : public engine::EngineTest {
protected:
    ExplorationCameraTest() {
        // Mounted before the rig is built, because the rig's Animator names this controller by its
        // address.
        Mount(
            R"(<AnimatorController address="ExplorationCameraStates" triggers="playerMoveFocused playerIdleFocused areaFocused">
                   <state name="Move" length="1" loop="true" trigger="playerMoveFocused"/>
                   <state name="Idle" length="1" loop="true" trigger="playerIdleFocused"/>
                   <state name="Area" length="1" loop="true" trigger="areaFocused"/>
                 </AnimatorController>)");
        // The shot states must match the state names mounted above, and each camera attribute must
        // match the id of an object in this rig. The driver object carries both the Animator and
        // the camera that reads it.
        rig = Build(R"(<object>
            <object id="mainCamera"><Camera/><CameraBrain/></object>
            <object id="driver"><Animator controller="ExplorationCameraStates"/>
              <StateDrivenCamera animator="driver">
                <shot state="Move" camera="moveCamera"/><shot state="Idle" camera="idleCamera"/>
                <shot state="Area" camera="areaCamera"/>
              </StateDrivenCamera>
            </object>
            <object id="moveCamera"><VirtualCamera/><CameraBody/><CameraAim/></object>
            <object id="idleCamera"><VirtualCamera/><CameraBody/><CameraAim/></object>
            <object id="areaCamera"><VirtualCamera/><CameraBody/><CameraAim/></object>
            <object id="focus"><PlayerFocusedCameraPosition/></object>
            <object id="cameras">
              <CameraExplorationController explorationMainCamera="mainCamera" stateDrivenAnimator="driver"
                  cameraBrain="mainCamera" playerMoveFocusedCamera="moveCamera" playerIdleFocusedCamera="idleCamera"
                  areaFocusedCamera="areaCamera" playerFocusedCameraPosition="focus"/>
            </object>
            <object id="fountain" position="0 0 20"/>
            <object id="player" tag="Player"><SphereCollider/></object>
          </object>)");
        cameras = rig->FindById("cameras")->GetComponent<CameraExplorationController>();
        player = rig->FindById("player")->GetTransform();
        // No switch is requested here, yet after these frames the move camera is live, which the
        // first test relies on.
        cameras->Initialize(player);
        Frames(3);
    }

    Ref<VirtualCamera> Live() const { return CameraBrain::OfMainCamera()->LiveCamera(); }
    Ref<VirtualCamera> Camera(std::string_view id) const { return rig->FindById(id)->GetComponent<VirtualCamera>(); }
    // The player jumps to the position in one step; the five frames after it let the cameras catch
    // up.
    void WalkTo(Vector3 position) {
        player->SetPosition(position);
        Frames(5);
    }
    /// What the scene's focused area asks for while the player stands in it, and on the way out.
    void EnterArea() {
        // The first vector is the follow offset that the tests read back from the area camera's
        // body. The player then stops at z 19, one unit short of the fountain at z 20.
        cameras->SwitchToAreaFocusedCamera(rig->FindById("fountain")->GetTransform(), {0, 6, -9}, {0, 1, 0});
        WalkTo({0, 0, 19});
    }
    void LeaveArea() {
        // The true argument is what gets the switch through while the area holds; the same request
        // with false is ignored there.
        cameras->SwitchToPlayerMoveFocusedCamera(true);
        WalkTo({0, 0, 0});
    }

    Ref<SceneObject> rig;
    Ref<CameraExplorationController> cameras;
    Ref<Transform> player;
};

TEST_F(ExplorationCameraTest, AnAreaHoldsItsCameraUntilThePlayerLeavesIt) {
    EXPECT_EQ(Live(), Camera("moveCamera"));
    EnterArea();
    EXPECT_EQ(cameras->CurrentCameraMode(), Mode::AreaFocused);
    EXPECT_EQ(Live(), Camera("areaCamera"));
    EXPECT_EQ(Camera("areaCamera")->GetComponent<CameraBody>()->FollowOffset(), Vector3(0, 6, -9));

    // The walk keeps asking for the player's cameras, and is not heard while the area holds.
    cameras->SwitchToPlayerMoveFocusedCamera(false);
    cameras->SwitchToPlayerIdleFocusedCamera(false);
    Frames(3);
    EXPECT_EQ(Live(), Camera("areaCamera"));

    LeaveArea();
    EXPECT_EQ(cameras->CurrentCameraMode(), Mode::PlayerMoveFocused);
    // Had one of the two ignored requests been recorded, the mode before this one would be a
    // player mode instead of the area.
    EXPECT_EQ(cameras->PreviousCameraMode(), Mode::AreaFocused);
    EXPECT_EQ(Live(), Camera("moveCamera"));
    EXPECT_EQ(rig->FindById("focus")->GetTransform()->Position(), Vector3(0, 0, 0));
}

TEST_F(ExplorationCameraTest, GoingBackRestoresTheAreaWithItsTargetAndOffsets) {
    EnterArea();
    LeaveArea();
    // Overwrites the offset on the camera, so the check for (0, 6, -9) passes only if going back
    // applies the stored offset again.
    Camera("areaCamera")->GetComponent<CameraBody>()->SetFollowOffset({1, 1, 1});
    cameras->ResetToPreviousCamera();
    Frames(3);
    EXPECT_EQ(cameras->CurrentCameraMode(), Mode::AreaFocused);
    EXPECT_EQ(Live(), Camera("areaCamera"));
    EXPECT_EQ(Camera("areaCamera")->GetComponent<CameraBody>()->FollowOffset(), Vector3(0, 6, -9));
    EXPECT_EQ(Camera("areaCamera")->Follow(), rig->FindById("fountain")->GetTransform());

    // The area holds again after the return, so this switch has to be forced as well.
    cameras->SwitchToPlayerIdleFocusedCamera(true);
    Frames(3);
    EXPECT_EQ(Live(), Camera("idleCamera"));
    ExpectError("No target has been assigned when switch to AreaFocusedCamera");
    // A missing target is logged, but the mode still changes to the area's.
    cameras->SwitchToAreaFocusedCamera(nullptr, {}, {});
    EXPECT_EQ(cameras->CurrentCameraMode(), Mode::AreaFocused);
}

// The main camera can be stopped and started again; the switch that the scene may wire to a camera turns it off when it
// is on, and on again.
TEST_F(ExplorationCameraTest, TheCamerasCanBeSwitchedOffAndOnAgain) {
    // The main camera is stopped through its component's enabled flag, whereas the spare camera
    // below is switched through its object's active flag.
    const Ref<engine::Camera> main = rig->FindById("mainCamera")->GetComponent<engine::Camera>();
    cameras->DisableMainCamera();
    EXPECT_FALSE(main->IsEnabled());
    cameras->EnableMainCamera();
    EXPECT_TRUE(main->IsEnabled());

    const Ref<SceneObject> scene = Build(R"(<object>
        <object id="spareCamera"><Camera/></object>
        <object id="switch"><DisableExplorationSceneCamera camera="spareCamera"/></object>
      </object>)");
    DisableExplorationSceneCamera& toggle = *scene->FindById("switch")->GetComponent<DisableExplorationSceneCamera>();
    const Ref<SceneObject> camera = scene->FindById("spareCamera");
    toggle.disableCamera();
    EXPECT_FALSE(camera->IsActiveSelf());
    toggle.disableCamera();
    EXPECT_TRUE(camera->IsActiveSelf());
}

} // namespace
} // namespace pellinor
