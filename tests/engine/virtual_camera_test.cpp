/*
 * Checks where the real camera ends up when virtual cameras steer it. The fixture builds a rig in
 * which animator states choose between a wide shot of a group and a close, damped shot of the
 * hero, and a CameraBrain moves the main camera to match. Tests change the rig, run frames and
 * compare the position of the main camera, so expected values depend on the number of frames run.
 */
#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_target_group.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

class VirtualCameraTest : public EngineTest {
protected:
    VirtualCameraTest() {
        // Mounted before the rig is built, because its Animator refers to this controller by
        // address.
        Mount(R"(<AnimatorController address="Shots">
                   <state name="Wide"/><state name="Close" trigger="close"/></AnimatorController>)");
        rig = Build(R"(<object>
          <Animator controller="Shots"/>
          <StateDrivenCamera><shot state="Wide" camera="wide"/><shot state="Close" camera="close" blend="1"/></StateDrivenCamera>
          <object id="main"><Camera/><CameraBrain/></object>
          <object id="hero" position="2 0 0"/>
          <object id="group"><CameraTargetGroup framing="1"><members target="hero"/></CameraTargetGroup></object>
          <object id="wide">
            <VirtualCamera follow="group" lookAt="group"/><CameraBody followOffset="0 0 -10"/><CameraOffset/><CameraNoise/>
          </object>
          <object id="close">
            <VirtualCamera follow="hero" lookAt="hero" fieldOfView="20"/>
            <CameraBody followOffset="0 0 -2" damping="1"/><CameraAim trackedObjectOffset="0 2 0"/>
          </object></object>)");
        // One frame lets the brain place the main camera before a test reads it.
        Frame();
    }

    template <class T>
    Ref<T> On(std::string_view id) {
        // The id has to exist in the rig, as the result of the search is used unchecked.
        return rig->FindById(id)->GetComponent<T>();
    }
    Vector3 View() { return On<Transform>("main")->Position(); }

    Ref<SceneObject> rig;
};

TEST_F(VirtualCameraTest, BlendsOnATransitionAndCutsOnAJump) {
    EXPECT_EQ(View(), Vector3(2, 0, -10));
    rig->GetComponent<Animator>()->SetTrigger("close");
    Frames(30);
    // Thirty frames are half of the one second blend, so z is midway between -10 and -2, and the
    // field of view is halfway to 20.
    EXPECT_NEAR(View().z, -6, 0.01f);
    EXPECT_NEAR(On<Camera>("main")->FieldOfView(), 30, 0.1f);
    Frames(31);
    // The close camera stands at (2, 0, -2) and aims 2 above the hero, at (2, 2, 0), which gives
    // the direction (0, 2, 2).
    EXPECT_NEAR(Angle(On<Transform>("main")->Forward(), Vector3(0, 1, 1)), 0, 0.1f);

    On<Transform>("hero")->SetPosition({12, 0, 0});
    Frames(30);
    EXPECT_NEAR(View().x, 11, 0.01f) << "a tenth is left after half the damping time";

    // A crossfade of no length cuts, so a single frame is enough to reach the wide shot, now
    // centred on the moved hero.
    rig->GetComponent<Animator>()->CrossFade("Wide", 0);
    Frame();
    EXPECT_EQ(View(), Vector3(12, 0, -10));
}

TEST_F(VirtualCameraTest, FramesAGroupShiftsShakesAndLetsGo) {
    On<CameraTargetGroup>("group")->AddMember(Build(R"(<object position="10 0 0"/>)")->GetTransform(), 3);
    On<CameraOffset>("wide")->SetOffset({0, 1, 0});
    Frame();
    // The new member weighs 3 against the hero's 1, so x is (2 + 3 * 10) / 4 = 8. The offset gives
    // y, and framing the wider group moves the camera back from -10 to -16.
    const Vector3 rest(8, 1, -16);
    EXPECT_EQ(View(), rest);

    On<CameraNoise>("wide")->SetAmplitudeGain(2);
    Frames(3);
    EXPECT_GT(Distance(View(), rest), 0.01f);
    EXPECT_LT(Distance(View(), rest), 0.3f);
    On<CameraNoise>("wide")->SetAmplitudeGain(0);
    Frame();
    // The shake is added to the resting position and does not build up, so without amplitude the
    // camera is back exactly.
    EXPECT_EQ(View(), rest);

    // A disabled brain must leave the main camera wherever other code puts it.
    On<CameraBrain>("main")->SetEnabled(false);
    On<Transform>("main")->SetPosition(VECTOR_ONE);
    Frame();
    EXPECT_EQ(View(), VECTOR_ONE);
}

TEST_F(VirtualCameraTest, WithoutAStateTheEnabledCameraIsLive) {
    rig->GetComponent<StateDrivenCamera>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(On<CameraBrain>("main")->LiveCamera(), On<VirtualCamera>("close"));
    rig->FindById("close")->SetActive(false);
    Seconds(1);
    // With the close camera inactive the wide one takes over, and the second that passes leaves
    // time for the change.
    EXPECT_EQ(View(), Vector3(2, 0, -10));
}

} // namespace
} // namespace engine
