/*
 * Plays timelines written as markup and checks what they do to the scene over time. The fixture
 * mounts a shared two-second timeline and a controller, and Spawn builds a scene around a
 * director, subscribes to it and starts it. Time then moves only as a test steps the main loop, so
 * a test chooses how much of the timeline one frame covers. Signals and the stop land in one list,
 * which lets a single comparison check both their order and their number.
 */
#include "engine/animation/animator.h"
#include "engine/animation/timeline_director.h"
#include "engine/camera/camera_brain.h"
#include "engine/scene/asset.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TimelineTest : public EngineTest {
protected:
    TimelineTest() {
        // The signals are out of time order on purpose, with "end" before "start", while "a" and
        // "b" share 0.7 and must keep the order written here.
        Mount(R"(
          <AnimatorController address="Bob"><state name="Up"><track position.y="5"/></state></AnimatorController>
          <Timeline address="Show" duration="2">
            <activation on="burst" at="0.5" until="1"/>
            <animation name="Actor"><track position.x="0:0 2:4"/></animation>
            <cameras><shot camera="wide"/><shot at="1" camera="close" fade="0.5"/></cameras>
            <signal at="2" value="end"/><signal at="0" value="start"/>
            <signal at="0.7" value="a"/><signal at="0.7" value="b"/>
          </Timeline>)");
    }

    // Play comes last, so both listeners are in place before the first step. The burst object
    // starts inactive, so seeing it active means that the timeline switched it on.
    void Spawn() {
        heard.clear();
        scene = Build(R"(<object><TimelineDirector timeline="Show"/><object id="burst" active="false"/>
            <object id="wide" position="0 0 -10" active="false"><VirtualCamera/></object>
            <object id="close" position="0 0 -2" active="false"><VirtualCamera/></object></object>)");
        director = scene->GetComponent<TimelineDirector>();
        director->EventSignal.Add(&listener, [this](const TimelineSignal& signal) { heard.push_back(signal.value); });
        director->EventStopped.Add(&listener, [this] { heard.emplace_back("stopped"); });
        director->Play();
    }
    static void Step(double seconds) { MainLoop::Step(seconds, seconds); }

    Ref<SceneObject> scene;
    Ref<TimelineDirector> director;
    std::vector<std::string> heard;
};

TEST_F(TimelineTest, SignalsFireOnceInOrderAtAnyRateAndSpeed) {
    // Each run lasts five seconds, so even speed 0.5 covers 2.5 and passes the end at 2. At one
    // frame a second and speed 4, the first step alone crosses the whole timeline and must still
    // deliver all signals in order.
    for (const int rate : {1, 30, 240}) {
        for (const float speed : {0.0f, 0.5f, 1.0f, 2.0f, 4.0f}) {
            SCOPED_TRACE(fmt::format("{} a second, speed {}", rate, speed));
            Spawn();
            // The speed is set after Play, so the empty list at speed 0 also shows that Play
            // itself does not send the signal at 0.
            director->SetSpeed(speed);
            for (int frame = 0; frame < 5 * rate; ++frame) {
                Step(1.0 / rate);
            }
            if (speed == 0) {
                EXPECT_TRUE(heard.empty());
            } else {
                EXPECT_THAT(heard, ElementsAre("start", "a", "b", "end", "stopped"));
            }
            // The loop steps every living object, so the old director goes before the next Spawn
            // reuses the list.
            DestroyImmediate(scene);
        }
    }
}

TEST_F(TimelineTest, LoopsHoldsPausesAndSeeks) {
    Spawn();
    director->SetWrapMode(TimelineWrapMode::Loop);
    // 2.25 seconds is one whole pass and 0.25 of the next, so "start" is heard again but "a" at
    // 0.7 is not.
    Step(2.25);
    EXPECT_THAT(heard, ElementsAre("start", "a", "b", "end", "start"));

    heard.clear();
    director->Pause();
    // Seeking applies the state at 0.8, inside the burst's 0.5 to 1, even while paused. The
    // signals it jumps over stay unsent, which is why only "end" is heard later.
    director->Seek(0.8f);
    EXPECT_TRUE(scene->FindById("burst")->IsActiveSelf());
    Step(5);
    EXPECT_EQ(director->Time(), 0.8f);

    director->SetWrapMode(TimelineWrapMode::Hold);
    director->Play();
    Step(5);
    // A second step at the held end must neither repeat "end" nor report a stop.
    Step(5);
    EXPECT_THAT(heard, ElementsAre("end"));
    EXPECT_EQ(director->Time(), 2);
    EXPECT_FALSE(scene->FindById("burst")->IsActiveSelf());
}

TEST_F(TimelineTest, ListenersMayPauseItOrDestroyIt) {
    Spawn();
    // This is added under the same key as the listener from Spawn, and both stay subscribed.
    // Pausing at "a" must hold back "b", although it has the same time and falls in the same step.
    director->EventSignal.Add(&listener, [this](const TimelineSignal& signal) {
        if (signal.value == "a") {
            director->Pause();
        }
    });
    // The scene is destroyed from inside the director's own event, so the director has to survive
    // its listener, and the step after that runs without it.
    director->EventStopped.Add(&listener, [this] { DestroyImmediate(scene); });
    Step(5);
    EXPECT_THAT(heard, ElementsAre("start", "a"));
    director->Play();
    Step(5);
    Step(5);
    EXPECT_THAT(heard, ElementsAre("start", "a", "b", "end", "stopped"));
    EXPECT_FALSE(director);
}

TEST_F(TimelineTest, BorrowsAnActorAndTheCameraAndGivesThemBack) {
    const Ref<SceneObject> actor = Build(R"(<object><Animator controller="Bob"/></object>)");
    const Ref<SceneObject> camera = Build(R"(<object><Camera/><CameraBrain/></object>)");
    Build(R"(<object position="0 9 0"><VirtualCamera/></object>)");
    Spawn();
    Step(0.25);
    EXPECT_EQ(camera->GetTransform()->Position(), Vector3(0, 0, -10));

    // The actor is bound while the timeline already plays. At 1.25 seconds its track from 0 to 4
    // over 2 seconds gives x = 2.5, and y stays 0 because the controller's 5 is held off. The fade
    // that began at 1 is halfway through its 0.5 seconds, so the camera is midway between -10 and
    // -2, at -6.
    director->Bind("Actor", actor->GetComponent<Animator>());
    Step(1);
    EXPECT_EQ(actor->GetTransform()->Position(), Vector3(2.5f, 0, 0));
    EXPECT_EQ(camera->GetTransform()->Position(), Vector3(0, 0, -6));

    // The timeline ends here. The actor keeps the last x of 4 while its controller sets y to 5
    // again, and the camera returns to the virtual camera outside the timeline.
    Step(1);
    Frame();
    EXPECT_EQ(actor->GetTransform()->Position(), Vector3(4, 5, 0));
    EXPECT_EQ(camera->GetTransform()->Position(), Vector3(0, 9, 0));
}

TEST_F(TimelineTest, AMissingObjectIsLoggedOnceAndTheRestPlays) {
    ExpectError("nobody");
    Mount(R"(<Timeline address="Lost" duration="1">
               <activation on="nobody" at="0"/><signal at="1" value="end"/></Timeline>)");
    scene = Build(R"(<object><TimelineDirector timeline="Lost" wrap="loop"/></object>)");
    director = scene->GetComponent<TimelineDirector>();
    director->EventSignal.Add(&listener, [this](const TimelineSignal& signal) { heard.push_back(signal.value); });
    director->Play();
    // A hundred steps of 0.05 make five seconds, so the one-second loop sends "end" five times,
    // while the missing object is logged in the first pass only.
    for (int frame = 0; frame < 100; ++frame) {
        Step(0.05);
    }
    EXPECT_EQ(CountLogged("nobody"), 1);
    EXPECT_EQ(heard.size(), 5);
}

TEST_F(TimelineTest, FaultsInAnAssetNameTheLine) {
    const std::pair<std::string, std::string> faults[] = {
        {R"(<sound at="0"/>)", "<sound>"},
        {R"(<cameras camera="wide"><play at="0"/></cameras>)", "<play>"},
        {R"(<cameras><shot at="0"/></cameras>)", "camera"},
        {R"(<animation><play clip="Gone"/></animation>)", "Gone"},
        {R"(<animation speed="0"><track position.x="1"/></animation>)", "speed"},
        {R"(<activation on="burst" at="0" loud="true"/>)", "loud"},
        {R"(<signal at="3" value="late"/>)", "outside"}};
    for (const auto& [track, word] : faults) {
        AssetLibrary::MountFile("bad.xml", "<Timeline address=\"Bad\" duration=\"2\">\n" + track + "</Timeline>");
        EXPECT_THAT([] { AssetLibrary::Load<Timeline>("Bad"); },
                    testing::ThrowsMessage<AssetError>(testing::AllOf(HasSubstr("bad.xml:2"), HasSubstr(word))));
    }
}

} // namespace
} // namespace engine
