/*
 * Plays a two-second timeline through a TimelinePlayer and checks the events it relays, its
 * handling of time and its track bindings. The fixture builds the director, the player and the
 * signal receivers on one object, then appends what they report to `heard` in order of arrival.
 * Tests drive the player, advance time where it matters, and compare that list or the director's
 * state.
 */
#include "game/story/timeline_player.h"

#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/scene/asset.h"
#include "engine/scene/main_loop.h"
#include "support/engine/engine_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using testing::ElementsAre;

class TimelinePlayerTest : public EngineTest {
protected:
    TimelinePlayerTest() {
        // Bindings are addressed by track order: the activation tracks are 0 and 1, the camera
        // tracks 2 and 3. The activation tracks share a name so that binding by name has two
        // tracks to reach.
        Mount(R"(
          <Timeline address="Scene" duration="2">
            <activation name="CharacterObject" on="mark" at="0" until="2"/>
            <activation name="CharacterObject" on="mark" at="0.5" until="1"/>
            <cameras><shot camera="wide"/></cameras>
            <cameras><shot camera="wide"/></cameras>
            <signal at="0.5" value="hit"/>
            <signal at="0.6" type="action_class" value="damage_direct"/>
          </Timeline>)");
        scene = Build(R"(<object id="director"><TimelineDirector/><TimelinePlayer/>
            <StringSignalReceiver/><ActionClassSignalReceiver/><object id="mark"/>
            <object id="wide"><VirtualCamera/></object></object>)");
        player = scene->GetComponent<TimelinePlayer>();
        player->Initialize();
        player->TimelinePlayed.Add(&listener, [this] { heard.emplace_back("played"); });
        player->TimelinePaused.Add(&listener, [this] { heard.emplace_back("paused"); });
        player->TimelineStopped.Add(&listener, [this] { heard.emplace_back("stopped"); });
        // The prefixes show which receiver got a signal, so one delivered to the wrong type would
        // change the list.
        scene->GetComponent<StringSignalReceiver>()->EventSignalReceived.Add(
            &listener, [this](const std::string& text) { heard.push_back("text " + text); });
        scene->GetComponent<ActionClassSignalReceiver>()->EventSignalReceived.Add(
            &listener, [this](ActionClassEnum action) { heard.push_back("action " + action.Value()); });
    }

    Shared<Timeline> Asset() const { return AssetLibrary::Load<Timeline>("Scene"); }
    TimelineDirector& Director() const { return *player->Director(); }

    Ref<SceneObject> scene;
    Ref<TimelinePlayer> player;
    std::vector<std::string> heard;
};

TEST_F(TimelinePlayerTest, RelaysPlayPauseStopAndTypedSignals) {
    // At speed 2, 0.2 seconds bring the timeline to about 0.4, short of the first signal at 0.5.
    // After the pause, 1.5 seconds add about 3, which passes both signals and the end at 2.
    player->Play(Asset(), 2);
    EXPECT_EQ(Director().Speed(), 2);
    Seconds(0.2);
    player->ToggleTimelinePauseStatus();
    // Resuming is reported as another "played", hence the second one in the list.
    player->ToggleTimelinePauseStatus();
    Seconds(1.5);
    EXPECT_THAT(heard, ElementsAre("played", "paused", "played", "text hit", "action damage_direct", "stopped"));

    // A stopped director neither pauses nor resumes.
    heard.clear();
    player->ToggleTimelinePauseStatus();
    EXPECT_EQ(Director().State(), TimelineState::Stopped);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TimelinePlayerTest, PlayWithoutATimelineDoesNothing) {
    player->Play(nullptr);
    player->Play(nullptr, 3);
    // The speed of 3 given with a null timeline must not reach the director.
    EXPECT_EQ(Director().Speed(), 1);
    // Unlike the calls with a null argument, Play() without arguments reports that the director
    // has no timeline.
    ExpectError("Play timeline while the timeline is null");
    player->Play();
    ExpectError("Timeline Asset is null");
    player->BindTrackReferenceObjectByName("CharacterObject", scene.Get());
    EXPECT_EQ(Director().State(), TimelineState::Stopped);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TimelinePlayerTest, SkipToTimeClampsToTheTimeline) {
    player->Play(Asset());
    player->Pause();
    // Pairs of requested and expected time: 5 lands on the duration 2, -1 on 0, and 0.75 stays as
    // it is. The order matters, since the last jump leaves the timeline at 0.75, where both
    // activation tracks have `mark` on.
    const std::pair<float, float> cases[] = {{5, 2}, {-1, 0}, {0.75f, 0.75f}};
    for (const auto& [target, landed] : cases) {
        player->SkipToTime(target);
        EXPECT_EQ(player->GetCurrentTime(), landed) << target;
    }
    EXPECT_EQ(CountLogged("SkipToTime: Target time 5 exceeds timeline duration 2. Clamping to duration."), 1);
    EXPECT_EQ(CountLogged("SkipToTime: Target time -1 is negative. Setting to 0."), 1);
    // The jump shows that moment at once, while paused.
    EXPECT_TRUE(scene->FindById("mark")->IsActiveSelf());
}

TEST_F(TimelinePlayerTest, BindsEveryTrackOfTheNameAndLendsTheCameraBrainOnlyToFreeTracks) {
    const Ref<SceneObject> camera = Build(R"(<object tag="MainCamera"><Camera/><CameraBrain/></object>)");
    const Ref<SceneObject> otherBrain = Build(R"(<object><CameraBrain/></object>)");
    const Ref<SceneObject> model = Build("<object/>");
    // The timeline is set on the director first so that track 3 can be bound before playing.
    // Play() then has to fill the free track 2 with the main camera's brain and leave track 3
    // alone.
    Director().SetTimeline(Asset());
    Director().Bind(3, otherBrain->GetComponent<CameraBrain>().Get());
    player->Play();

    EXPECT_EQ(Director().GetBinding(2).Get(), camera->GetComponent<CameraBrain>().Get());
    EXPECT_EQ(Director().GetBinding(3).Get(), otherBrain->GetComponent<CameraBrain>().Get());

    player->BindTrackReferenceObjectByName("CharacterObject", model.Get());
    // An unknown name must leave the bindings just made in place.
    player->BindTrackReferenceObjectByName("NoSuchTrack", model.Get());
    EXPECT_EQ(Director().GetBinding(0).Get(), model.Get());
    EXPECT_EQ(Director().GetBinding(1).Get(), model.Get());
    player->BindTrackReferenceObjectByIndex(1, scene.Get());
    EXPECT_EQ(Director().GetBinding(1).Get(), scene.Get());
}

TEST_F(TimelinePlayerTest, DisposeStopsWithoutReportingIt) {
    player->Play(Asset());
    player->Dispose();
    EXPECT_EQ(Director().State(), TimelineState::Stopped);
    // The director has stopped, yet no "stopped" follows "played" in the list.
    EXPECT_THAT(heard, ElementsAre("played"));

    // This player has no director beside it and was not initialised here; Dispose has only to
    // return.
    const Ref<SceneObject> bare = Build("<object><TimelinePlayer/></object>");
    bare->GetComponent<TimelinePlayer>()->Dispose();
}

} // namespace
} // namespace pellinor
