/*
 * Runs the recruitment scene through its whole sequence on timelines of well under a second.
 * Showing it plays the intro, whose signal starts the transition in. A loop then repeats until the
 * seal is stamped, and the break that follows hands over to a closing part supplied by the caller.
 * The tests step the time past each signal or end and check which parts are active and how often
 * the two end events were raised.
 */
#include "engine/scene/scene_object.h"
#include "game/recruitment/widgets/gi_recruitment_animation_scene.h"
#include "game/story/timeline_player.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

/// The recruitment scene's parts on short timelines, with a closing part that can be left out.
class RecruitmentAnimationSceneTest : public EngineTest {
protected:
    // The timelines and the closing part are mounted first because the scene and the later build
    // refer to them by address. The parts start inactive, so a part found active has been switched
    // on by the scene.
    RecruitmentAnimationSceneTest() {
        Mount(R"(
          <Timeline address="Intro" duration="0.5"><signal at="0.2" value="start-transition-in"/></Timeline>
          <Timeline address="Flash" duration="0.2"/>
          <Timeline address="Wait" duration="0.3"/>
          <Timeline address="Break" duration="0.4"><signal at="0.1" value="start-sequence-endpart"/></Timeline>
          <Timeline address="Close" duration="0.6">
            <activation name="CharacterObject"><active at="0" until="0.6"/></activation>
          </Timeline>
          <object address="ClosingPart"><TimelineDirector timeline="Close"/><TimelinePlayer/>
            <camera depth="9"><CameraBrain/></camera></object>)");
        scene = Build(R"(
          <object>
            <GIRecruitmentAnimationScene stampEmblem="area" timelineContainer="container" characterObject="figure"
                characterAnimator="figure" globalVolume="volume" environment="ground" globalFog="fog"
                startPartTimeline="start" loopPartTimeline="loop" transitionInTimeline="in" transitionOutTimeline="out"
                startPartSignalReceiver="start" transitionOutSignalReceiver="out"/>
            <object id="figure" active="false"><Animator/></object>
            <object id="volume"/><object id="ground"/><object id="fog"/><object id="container"/>
            <object id="start" active="false"><TimelineDirector timeline="Intro"/><TimelinePlayer/><StringSignalReceiver/>
              <camera id="introCamera" depth="8"><CameraBrain/></camera></object>
            <object id="in" active="false"><TimelineDirector timeline="Flash"/><TimelinePlayer/></object>
            <object id="loop" active="false"><TimelineDirector timeline="Wait"/><TimelinePlayer/>
              <camera id="loopCamera" depth="8"><CameraBrain/></camera></object>
            <object id="out" active="false"><TimelineDirector timeline="Break"/><TimelinePlayer/>
              <StringSignalReceiver/></object>
            <canvas><panel id="area" anchor="fill" active="false">
              <GIStampEmblem ReferenceCamera="loopCamera" emblem="mark" referenceParent="anchor"/></panel></canvas>
            <object id="anchor"><object id="mark" active="false"/></object>
          </object>)")
                    ->GetComponent<GIRecruitmentAnimationScene>();
        scene->Init();
        scene->EventIntroEnded.Add(&listener, [this] { ++introEnded; });
        scene->EventEndSequenceEnded.Add(&listener, [this] { ++ended; });
        // The closing part is built outside the scene and handed over on each show, so a test can
        // also leave it out.
        closingPart = Build("<use template=\"ClosingPart\"/>")->GetComponent<TimelinePlayer>();
    }

    // Searches below the scene only, which is why the closing part is checked through its own
    // reference. It looks at the whole hierarchy, so a part under an inactive parent counts as
    // inactive.
    bool IsActive(std::string_view id) const { return scene->GetSceneObject()->FindById(id)->IsActiveInHierarchy(); }

    Ref<GIRecruitmentAnimationScene> scene;
    Ref<TimelinePlayer> closingPart;
    // Counters rather than flags, so an event raised twice is noticed.
    int introEnded = 0, ended = 0;
};

TEST_F(RecruitmentAnimationSceneTest, TheLoopWaitsForTheStampAndOnlyTheClosingPartEndsTheScene) {
    scene->Show({nullptr, closingPart});
    EXPECT_TRUE(IsActive("start"));
    EXPECT_FALSE(scene->IsStampable()) << "the seal takes no stamp during the intro";
    // Past the signal at 0.2 but before the intro ends at 0.5, so intro and transition overlap
    // here.
    Seconds(0.3);
    EXPECT_TRUE(IsActive("in")) << "the intro's signal starts the transition in";
    ASSERT_TRUE(RunUntil([&] { return introEnded == 1; }, 1));
    EXPECT_FALSE(IsActive("start"));
    EXPECT_TRUE(scene->IsStampable());
    EXPECT_TRUE(IsActive("area"));
    // The loop's timeline lasts 0.3 seconds, so it runs through more than six times in this span.
    Seconds(2);
    EXPECT_TRUE(IsActive("loop")) << "the loop repeats while nobody stamps";
    EXPECT_EQ(ended, 0);

    // A stamp as the scene takes it: the seal is deactivated at once, so a second stamp finds nothing to touch.
    scene->GetSceneObject()->FindById("area")->GetComponent<GIStampEmblem>()->EventEmblemStamped();
    EXPECT_FALSE(scene->IsStampable());
    EXPECT_FALSE(IsActive("area"));
    EXPECT_TRUE(IsActive("out"));
    // Past the break's signal at 0.1 and well before its end at 0.4: the loop stops on the signal,
    // not when the break is over.
    Seconds(0.15);
    EXPECT_FALSE(IsActive("loop")) << "the break's signal ends the loop";
    EXPECT_TRUE(closingPart->GetSceneObject()->IsActiveInHierarchy());
    // The figure starts inactive and belongs to the scene, while the track that activates it is in
    // the closing part's timeline. The scene has to connect the two.
    EXPECT_TRUE(IsActive("figure")) << "the closing part drives the scene's own figure";
    ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 1));

    scene->Hide();
    EXPECT_FALSE(scene->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(scene->IsStampable());
    // The scene lets go of the closing part when hidden, so the next show has to be given one
    // again.
    EXPECT_FALSE(scene->EndPart());
    EXPECT_EQ(ended, 1) << "hiding raises no second end";
}

TEST_F(RecruitmentAnimationSceneTest, WithoutAClosingPartTheSceneEndsAsItStartsAndAHideMidwayStopsEverything) {
    ExpectError("[GIRecruitmentAnimationScene].SetupEndPart : endPartTimeline is null");
    scene->Show({nullptr, nullptr});
    // The end is raised within the call itself, so a caller must be ready for it before showing
    // the scene.
    EXPECT_EQ(ended, 1);

    scene->Show({nullptr, closingPart});
    // Stops before the intro's signal at 0.2, so neither the transition nor the loop has begun.
    Seconds(0.1);
    scene->Hide();
    // Twice the length of the intro, so one that was still running would have ended by now and
    // raised its event.
    Seconds(1);
    EXPECT_EQ(introEnded, 0) << "a stopped intro does not start the loop";
    EXPECT_FALSE(IsActive("loop"));
    EXPECT_FALSE(scene->IsStampable());
}

} // namespace
} // namespace pellinor
