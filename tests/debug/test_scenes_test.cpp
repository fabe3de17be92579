/*
 * Plays small debug scenes built from inline markup and checks what their scripts do to the
 * engine. The timeline tests press buttons by id and read the director's state and speed; the last
 * test lets two assets load and compares where their objects stand. Both kinds rely on the clip
 * and crate mounted by the fixture.
 */
#include "engine/animation/timeline_director.h"
#include "engine/ui/button.h"
#include "game/debug/test_scenes.h"
#include "game/story/timeline_player.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

class TestScenesTest : public EngineTest {
protected:
    // The scenes name these assets by address, so they are mounted before a test builds anything.
    TestScenesTest() { Mount(R"(<Timeline address="Clip" duration="5"/><object address="Crate"/>)"); }

    // The settings text is spliced in as extra attributes of TestTimelinePlayer, so it must be
    // empty or well-formed attributes. The speed is 2 in each scene, which lets a test tell it
    // from the normal speed of 1.
    Ref<SceneObject> TimelineScene(const std::string& settings) {
        return Build(R"(<object><TimelineDirector/><TimelinePlayer/>
            <TestTimelinePlayer timelinePlayer="self" targetTimeline="Clip" speed="2" )" +
                     settings + R"( playButton="play" pauseButton="pause" stopButton="stop"
                                changeTimeScaleButton="faster"/>
            <object id="play"><Button/></object><object id="pause"><Button/></object>
            <object id="stop"><Button/></object><object id="faster"><Button/></object></object>)");
    }
    // Raises the click event directly, without pointer input. An id that matches no button does
    // nothing, so only the checks after the press reveal it.
    static void Press(const Ref<SceneObject>& scene, const std::string& button) {
        for (const Ref<Button>& each : scene->GetComponentsInChildren<Button>()) {
            if (each->GetSceneObject()->Id() == button)
                each->EventClicked();
        }
    }
};

TEST_F(TestScenesTest, TheTimelineWaitsForPlayTogglesPauseAndSpeedsUpOnlyWhenAsked) {
    const Ref<SceneObject> scene = TimelineScene("");
    const Ref<TimelineDirector> director = scene->GetComponent<TimelineDirector>();
    Frame();
    EXPECT_NE(director->State(), TimelineState::Playing) << "nothing plays before the button";
    Press(scene, "play");
    EXPECT_EQ(director->State(), TimelineState::Playing);
    EXPECT_EQ(director->Speed(), 1) << "the normal speed without useSpeedOnPlay";
    Press(scene, "pause");
    EXPECT_EQ(director->State(), TimelineState::Paused);
    // The same button resumes a paused timeline.
    Press(scene, "pause");
    EXPECT_EQ(director->State(), TimelineState::Playing);
    // Speed 2 comes from the component's attribute and reaches the director while it is already
    // playing.
    Press(scene, "faster");
    EXPECT_EQ(director->Speed(), 2);
    Press(scene, "stop");
    EXPECT_NE(director->State(), TimelineState::Playing);
}

TEST_F(TestScenesTest, ATimelineSetToPlayOnStartPlaysAtItsSpeed) {
    const Ref<SceneObject> scene = TimelineScene(R"(playOnStarted="true" useSpeedOnPlay="true")");
    Frame();
    EXPECT_EQ(scene->GetComponent<TimelineDirector>()->State(), TimelineState::Playing);
    EXPECT_EQ(scene->GetComponent<TimelineDirector>()->Speed(), 2);
}

TEST_F(TestScenesTest, TheLocalAndRemoteObjectsStandSixApartAboutTheOrigin) {
    Build(R"(<object><RemoteAssetTesting localAsset="Crate" remoteAsset="Crate"/></object>)");
    // The assets are given a few frames to appear before the roots are searched.
    Frames(3);
    std::vector<float> xs;
    for (const Ref<SceneObject>& root : RootObjects()) {
        if (root->Name() == "Crate")
            xs.push_back(root->GetTransform()->Position().x);
    }
    // Both addresses are "Crate", so the name cannot tell the two apart. The comparison is
    // ordered: the root at -3 must be listed before the one at 3.
    EXPECT_EQ(xs, (std::vector<float>{-3, 3}));
}

} // namespace
} // namespace pellinor
