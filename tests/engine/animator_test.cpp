/*
 * Runs an Animator on small XML controllers and checks what comes out: events heard, states
 * entered, fields and transforms moved, faults reported. The fixture mounts the shared fighter
 * controller, then a test spawns an object, sets parameters or plays states, and steps frames
 * before it reads anything back. The probe component stands at both ends of this path: tracks
 * write its fields, and clip events call its methods, which append to a list that tests compare.
 * Mounting has to come before spawning, and spawning before any use of the animator or probe
 * references.
 */
#include "engine/animation/animated_art.h"
#include "engine/animation/private/layer_player.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "support/engine/engine_test.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AnimatedProbe : public Component, public IAnimationEventReceiver {
public:
    // These names are what track attributes in the XML refer to: `level`, `tint.a` for one channel
    // of the colour, or `AnimatedProbe.level` with the component named.
    void Describe(Fields& fields) override {
        fields("level", level);
        fields("tint", tint);
        fields("count", count);
        fields("mood", mood);
    }
    // Counts the notices, so that a test can tell a value held still from one that is written
    // again.
    void OnFieldsChanged() override { ++changeCount; }
    // Binds the event names used in the XML to methods. The parameter type of the method decides
    // how the event's value is read: an int for Hit, text for Say, nothing for Begin.
    void OnAnimationEvent(AnimationEventCall& call) override {
        call("Begin", this, &AnimatedProbe::Begin);
        call("Hit", this, &AnimatedProbe::Hit);
        call("Say", this, &AnimatedProbe::Say);
    }

    // The initial values are the rest that fields return to when no track drives them; tests
    // expect 7 and "calm" again after a clip lets go.
    float level = 7;
    Color tint = Color::WHITE;
    int count = 0;
    std::string mood = "calm";
    int changeCount = 0;
    std::vector<std::string> heard;

private:
    void Begin() { heard.emplace_back("begin"); }
    // One is added to the index, so value="0" is heard as "hit1" and value="1" as "hit2".
    void Hit(int index) { heard.push_back("hit" + std::to_string(index + 1)); }
    void Say(const std::string& text) { heard.push_back(text); }
};
REGISTER_COMPONENT(AnimatedProbe);

/// A component that receives no events.
class CountingProbe : public Component {};
REGISTER_COMPONENT(CountingProbe);

// Attached to a state by its class name in the XML. The fighter's Attack gives it
// parameter="Skill" and call="Hit", from which GetNormalizedTimes finds the Hit events: 0.2 in a
// clip of 0.5 is 0.4.
class CountingBehaviour : public StateEventBehaviour {
public:
    void OnStateEnter(Animator&) override { ++entries; }
    void OnStateExit(Animator&) override { ++exits; }

    int entries = 0, exits = 0;
};
REGISTER_STATE_BEHAVIOUR(CountingBehaviour);

// Swing's events are written out of time order, the one at the very end first; tests hear them by
// time, and the two at 0.2 in the order written. GetHit needs its trigger and Death unset, so with
// Death set the trigger stays waiting. Run leaves for Idle as soon as Moving is false.
constexpr char FIGHTER[] = R"(
  <AnimationClip address="Swing" length="0.5">
    <pose on="arm" turn.x="0:0 0.5:-100"/>
    <event at="0.5" call="Say" value="a,b"/>
    <event at="0" call="Begin"/>
    <event at="0.2" call="Hit" value="0"/>
    <event at="0.2" call="Hit" value="1"/>
  </AnimationClip>
  <AnimatorController address="Fighter" bools="Moving Death" floats="Haste=1" fade="0.1">
    <state name="Idle" length="1" loop="true"/>
    <state name="Run" length="0.25" loop="true"><event at="0.1" call="Say" value="step"/></state>
    <state name="Attack" clip="Swing" speed="Haste" next="Idle"><CountingBehaviour parameter="Skill" call="Hit"/></state>
    <state name="GetHit" length="0.3" trigger="GetHit" when="!Death" next="Idle"/>
    <state name="Death" length="1" when="Death" fade="0"/>
    <transition from="Idle" to="Run" when="Moving"/>
    <transition from="Run" to="Idle" when="!Moving"/>
  </AnimatorController>)";

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() { Mount(FIGHTER); }

    // Points object, animator and probe at a new object. The body's position (1, 2, 3) and the
    // arm's pitch of -10 are the rest that the move and pose tests add their offsets to.
    void Spawn(const std::string& controller = "Fighter") {
        object = Build(R"(<object><Animator controller=")" + controller + R"("/><AnimatedProbe/>
            <object id="body" position="1 2 3"><object id="arm" rotation="-10 0 0"/></object></object>)");
        animator = object->GetComponent<Animator>();
        probe = object->GetComponent<AnimatedProbe>();
    }
    // The text goes inside a controller element, so it may hold layers as well as states.
    void SpawnWith(const std::string& states) {
        Mount(R"(<AnimatorController address="Own">)" + states + "</AnimatorController>");
        Spawn("Own");
    }
    // One call is one frame of the given length, however long: Step(1) carries Attack past all its
    // events at once.
    static void Step(double seconds) { MainLoop::Step(seconds, seconds); }
    Transform* Part(std::string_view id) { return object->FindById(id)->GetTransform(); }

    Ref<SceneObject> object;
    Ref<Animator> animator;
    Ref<AnimatedProbe> probe;
};

TEST_F(AnimatorTest, EventsFireOnceInOrderAndEveryStateIsSeenAtAnyRateAndSpeed) {
    for (const int rate : {1, 30, 240}) {
        for (const float speed : {0.0f, 0.5f, 1.0f, 2.0f, 4.0f}) {
            for (const float fade : {0.0f, 0.1f}) {
                SCOPED_TRACE(fmt::format("{} a second, speed {}, fade {}", rate, speed, fade));
                Spawn();
                Step(1.0 / rate);
                // Set after the first step, so that the object has already entered Idle at normal
                // speed, even when the speed under test is 0.
                animator->SetSpeed(speed);
                animator->CrossFade("Attack", fade);
                bool wasSeen = false;
                // Three seconds are enough for the slowest moving case: at speed 0.5 the clip of
                // 0.5 takes one second, plus the fade.
                for (int frame = 0; frame < 3 * rate; ++frame) {
                    Step(1.0 / rate);
                    // Gathered frame by frame, because at speed 4 Attack lasts 0.125 seconds, far
                    // less than a frame at one a second, and must still be current after some
                    // frame.
                    wasSeen |= animator->IsInState("Attack");
                }
                if (speed == 0) {
                    // At speed 0 not even the event at time 0 falls.
                    EXPECT_THAT(probe->heard, IsEmpty());
                } else {
                    EXPECT_THAT(probe->heard, ElementsAre("begin", "hit1", "hit2", "a,b"));
                    EXPECT_TRUE(wasSeen);
                    EXPECT_TRUE(animator->IsInState("Idle"));
                }

                probe->heard.clear();
                // Has to be set before Run is played, or the transition on !Moving would take the
                // object back to Idle.
                animator->SetBool("Moving", true);
                animator->Play("Run");
                for (int frame = 0; frame < 2 * rate; ++frame) {
                    Step(1.0 / rate);
                }
                // Run loops every 0.25 seconds with one event a loop, so two seconds give 8 events
                // at speed 1 and 4 at speed 0.5. The event lies inside the loop, at 0.1, so
                // rounding at the end of the two seconds does not change the count.
                EXPECT_EQ(probe->heard.size(), size_t(8 * speed));
                DestroyImmediate(object);
            }
        }
    }
}

TEST_F(AnimatorTest, AnEventReachesTheReceiversThatTheObjectHoldsWhenItFalls) {
    Spawn();
    animator->SetBool("Moving", true);
    animator->Play("Run");
    // Leaves Run at 0.05, ahead of its event at 0.1. Each later step of 0.25 is one whole loop and
    // crosses the event once.
    Step(0.05);
    // Before each event: nothing changed, a receiver added, the first destroyed, a component of another kind added,
    // and one destroyed with another added in its place.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const std::vector<Ref<AnimatedProbe>> before = object->GetComponents<AnimatedProbe>();
        if (round % 5 == 1) {
            object->AddComponent<AnimatedProbe>();
        } else if (round % 5 == 2 && before.size() > 1) {
            // In round 2 this destroys the component that the fixture's `probe` refers to, so the
            // test reads its own lists from here on.
            DestroyImmediate(before.front().Get());
        } else if (round % 5 == 3) {
            object->AddComponent<CountingProbe>();
        } else if (round % 5 == 4) {
            // The number of probes is the same before and after, so a receiver list renewed only
            // when the count changes would miss this case.
            DestroyImmediate(before.back().Get());
            object->AddComponent<AnimatedProbe>();
        }
        // Fetched again after the change, so that it holds the new receiver and not the destroyed
        // one.
        const std::vector<Ref<AnimatedProbe>> probes = object->GetComponents<AnimatedProbe>();
        for (const Ref<AnimatedProbe>& each : probes)
            each->heard.clear();
        Step(0.25);
        for (const Ref<AnimatedProbe>& each : probes)
            EXPECT_THAT(each->heard, ElementsAre("step"));
    }
}

TEST_F(AnimatorTest, TriggersWaitToBeTakenAndDeactivationStartsAfresh) {
    Spawn();
    // No state is current until the first frame has run; the hash is 0 until then.
    EXPECT_EQ(animator->CurrentState().shortNameHash, 0);
    animator->SetTrigger(HashName("GetHit"));
    Frame();
    EXPECT_TRUE(animator->IsInState("Idle")) << "the source stays current during the blend";
    EXPECT_TRUE(animator->NextState().IsName("GetHit"));
    // Taking the transition uses up the trigger.
    EXPECT_FALSE(animator->GetBool("GetHit"));

    // Death interrupts the blend into GetHit. The second GetHit trigger cannot be taken while
    // Death is set, so it is still waiting two seconds later.
    animator->SetBool("Death", true);
    animator->SetTrigger("GetHit");
    Frame();
    EXPECT_TRUE(animator->IsInState("GetHit")) << "an interrupted destination still gets its frame";
    Seconds(2);
    EXPECT_TRUE(animator->IsInState("Death"));
    // Death is one second long and does not loop, yet its normalized time runs on past 1.
    EXPECT_GT(animator->CurrentState().normalizedTime, 1.9f);
    EXPECT_TRUE(animator->GetBool("GetHit"));
    animator->ResetAllTriggers();
    EXPECT_FALSE(animator->GetBool("GetHit"));
    EXPECT_TRUE(animator->GetBool("Death"));

    object->SetActive(false);
    Seconds(1);
    EXPECT_EQ(animator->CurrentState().shortNameHash, 0);
    object->SetActive(true);
    Seconds(0.5);
    // Death was true before the object was switched off. Idle here means that the parameters went
    // back to their defaults too, or the transition to Death would have been taken.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.5f, 0.02f);
}

// Parameters set, triggers set and reset, states played and faded into, the object switched off and on, and frames of
// every length, in a seeded order: after each the kept answer is the transition searched afresh.
TEST_F(AnimatorTest, TheImmediateTransitionKeptIsTheOneSearchedAfresh) {
    Spawn();
    RandomStream random(11);
    const char* const parameters[] = {"Moving", "Death", "GetHit", "Haste"};
    const char* const states[] = {"Idle", "Run", "Attack", "GetHit", "Death"};
    int found = 0;
    for (int action = 0; action < 3000; ++action) {
        const char* const parameter = parameters[random.Range(0, 4)];
        // The upper bound is exclusive, so the default case takes 6, 7 and 8: a third of the
        // actions are frames.
        switch (random.Range(0, 9)) {
        case 0: animator->SetBool(parameter, random.Range(0, 2) == 1); break;
        case 1: animator->SetTrigger("GetHit"); break;
        case 2: animator->ResetAllTriggers(); break;
        case 3: animator->Play(states[random.Range(0, 5)]); break;
        case 4: animator->CrossFade(states[random.Range(0, 5)], 0.1f); break;
        case 5: object->SetActive(!object->IsActiveSelf()); break;
        // From 0.01 to 0.39 seconds, so some frames are longer than the whole of Run or GetHit.
        default: Step(random.Range(1, 40) / 100.0); break;
        }
        const LayerPlayer& layer = *animator->FindLayer(0);
        const AnimatorTransition* const afresh = layer.SearchImmediateTransition();
        ASSERT_EQ(layer.FindImmediateTransition(), afresh) << "action " << action;
        found += afresh != nullptr;
    }
    // Both answers, a transition and none, have to turn up in at least a tenth of the actions;
    // otherwise the two searches could agree by finding the same thing every time.
    EXPECT_GT(found, 300);
    EXPECT_LT(found, 2700);
}

TEST_F(AnimatorTest, TheParametersListTheTriggersThatAreWaiting) {
    Spawn();
    animator->SetBool("Death", true);
    animator->SetTrigger("GetHit");
    const auto waiting = [&] {
        std::vector<std::string> names;
        for (const AnimatorParameter& parameter : animator->Parameters()) {
            // The type check keeps out Death, which is a bool and also true.
            if (parameter.type == AnimatorParameterType::Trigger && animator->GetBool(parameter.name))
                names.push_back(parameter.name);
        }
        return names;
    };
    EXPECT_THAT(waiting(), ElementsAre("GetHit"));
    animator->ResetTrigger("GetHit");
    EXPECT_THAT(waiting(), IsEmpty());
    EXPECT_TRUE(animator->GetBool("Death"));
}

TEST_F(AnimatorTest, WaitingForTheEndNeverReleasesOnTheStateBefore) {
    SpawnWith(R"(<state name="Show" length="0.1"/><state name="Hide" trigger="Hide" length="0.5"/>)");
    Seconds(1);
    EXPECT_TRUE(animator->IsFinished());
    animator->SetTrigger("Hide");
    int frames = 0;
    // The condition is tested before the first frame, while Show is still the finished state. If
    // IsFinished answered for Show there, the count would stay 0 instead of about 30, the half
    // second of Hide. The cap of 100 ends the loop if Hide never finishes.
    for (; !animator->IsFinished() && frames < 100; ++frames) {
        Frame();
    }
    EXPECT_NEAR(frames, 30, 1);
}

TEST_F(AnimatorTest, AReceiverThatChangesTheStateCutsOffTheRestOfALongFrame) {
    Spawn();
    // Answers every event by playing Idle. The probe still hears "begin", the event being
    // delivered, but the three that the same frame would have reached are dropped.
    animator->EventClipEvent.Add(&listener, [&](const AnimationEvent&) { animator->Play("Idle"); });
    animator->Play("Attack");
    Step(1);
    EXPECT_THAT(probe->heard, ElementsAre("begin"));
}

TEST_F(AnimatorTest, TracksDriveFieldsAndLetThemGoBackToRest) {
    SpawnWith(R"(
      <state name="A" length="1">
        <track level="0:0 1:10" tint.a="0:1 1:0" count="0:0 1:4" mood="0:'calm' 0.4:'cross'"/>
        <track on="body" move.y="0:0 1:4" scale="0:1 1:3:in"/>
        <track on="body/arm" field="active" keys="0:true 0.5:false"/>
      </state>
      <state name="B"><track AnimatedProbe.level="20"/></state>)");
    // Halfway through A: the body's y is its rest of 2 plus 2, its scale is 1 + 2 * 0.125 by the
    // `in` easing, and mood has stepped to the key at 0.4, since text does not blend.
    Step(0.5);
    EXPECT_EQ(probe->level, 5);
    EXPECT_EQ(probe->tint, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(probe->count, 2);
    EXPECT_EQ(probe->mood, "cross");
    EXPECT_EQ(Part("body")->Position(), Vector3(1, 4, 3));
    EXPECT_EQ(Part("body")->LocalScale(), Vector3(1.25f));
    EXPECT_FALSE(Part("arm")->IsActiveSelf());

    // Starts A at normalized time 1, its end, where the values are held.
    animator->Play("A", 1);
    Frame();
    EXPECT_EQ(probe->level, 10);
    const int changesAtEnd = probe->changeCount;
    Seconds(1);
    // A held end writes nothing more, so fields raise no change notices while they stay the same.
    EXPECT_EQ(probe->changeCount, changesAtEnd);

    // y = 6 is what the track already holds, rest 2 plus 4, so only x really changes. When B lets
    // the track go, y returns to 2 and x stays 9.
    Part("body")->SetLocalPosition({9, 6, 3});
    animator->CrossFade("B", 1);
    Step(0.25);
    // A quarter of the way through the blend: 10 + (20 - 10) * 0.25.
    EXPECT_EQ(probe->level, 12.5f);
    Step(1);
    EXPECT_EQ(probe->level, 20);
    EXPECT_EQ(probe->mood, "calm");
    EXPECT_EQ(Part("body")->LocalPosition(), Vector3(9, 2, 3)) << "x was never the clip's";
    EXPECT_TRUE(Part("arm")->IsActiveSelf());

    // Removing the controller releases the last track, so level goes back to the probe's own 7.
    animator->SetController(nullptr);
    animator->SetTrigger("Anything");
    Frame();
    EXPECT_EQ(probe->level, 7);
}

TEST_F(AnimatorTest, ARectangleMovesFromItsAnchors) {
    Mount(
        R"(<AnimatorController address="Slide"><state name="In"><track move.y="0:-40 1:0"/></state></AnimatorController>)");
    const Ref<SceneObject> panel = SceneObject::Create<RectTransform>("Panel");
    RectTransform::Of(panel)->SetAnchoredPosition({5, 100});
    panel->AddComponent<Animator>()->SetController(AssetLibrary::Load<AnimatorController>("Slide"));
    Step(0.5);
    // The offset is -20 at half time, added to the anchored y of 100; x has no track and keeps its
    // 5.
    EXPECT_EQ(RectTransform::Of(panel)->AnchoredPosition(), Vector2(5, 80));
}

TEST_F(AnimatorTest, APlaceThatALayoutMovesMidwayIsTheRestThatTheSlideEndsAt) {
    Mount(
        R"(<AnimatorController address="Slide"><state name="In" length="1"><track move.y="0:-40 1:0"/></state></AnimatorController>)");
    const Ref<SceneObject> panel = SceneObject::Create<RectTransform>("Panel");
    RectTransform& rect = *RectTransform::Of(panel);
    rect.SetAnchoredPosition({5, 0});
    panel->AddComponent<Animator>()->SetController(AssetLibrary::Load<AnimatorController>("Slide"));
    Step(0.25);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(5, -30));
    // Laid out where it belongs after the slide began, as a panel shown in the frame that starts it is.
    rect.SetAnchoredPosition({5, 100});
    Step(0.25);
    // The 100 written from outside is taken as the new rest as it stands, without removing the
    // offset of -30 in force at that moment: 100 - 20 = 80.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(5, 80));
    Step(1);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(5, 100));
}

TEST_F(AnimatorTest, APlaceThatALayoutMovesAfterTheSlideStaysThereWhenTheSlideIsLetGo) {
    Mount(R"(<AnimatorController address="Slide" triggers="Next">
               <state name="In" length="0.5"><track move.y="0:-30 0.5:0"/></state>
               <state name="Done"/>
               <transition from="In" to="Done" when="Next"/>
             </AnimatorController>)");
    const Ref<SceneObject> panel = SceneObject::Create<RectTransform>("Panel");
    RectTransform& rect = *RectTransform::Of(panel);
    rect.SetAnchoredPosition({5, 100});
    Animator* const slide = panel->AddComponent<Animator>();
    slide->SetController(AssetLibrary::Load<AnimatorController>("Slide"));
    Step(1);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(5, 100));
    // The screen changes its shape while the slide's end is held, and the layout puts the panel higher.
    rect.SetAnchoredPosition({5, -85});
    Step(0.25);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(5, -85));
    slide->SetTrigger("Next");
    Step(0.25);
    // The rest has to follow the layout even while the end is held at offset 0. Done has no track,
    // so letting go restores the rest, and one remembered from the start would bring back 100.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(5, -85)) << "the slide's rest from before the layout";
}

TEST_F(AnimatorTest, PosesCostNothingUntilSomethingIsDrawn) {
    Spawn();
    animator->Play("Attack");
    Step(0.25);
    // The clip has advanced but the arm still stands at its rest of -10, since no pose has been
    // written yet.
    EXPECT_NEAR(Angle(Part("arm")->Rotation(), FromEuler(-10, 0, 0)), 0, 0.1f);
    Service<AnimationSystem>().ShowPoses();
    // Half of the turn of -100, added to the rest: -10 - 50 = -60.
    EXPECT_NEAR(Angle(Part("arm")->Rotation(), FromEuler(-60, 0, 0)), 0, 0.1f);
    Step(0.2);
    // At 0.45 seconds the turn is -90, so -100 with the rest. No second ShowPoses is needed here.
    EXPECT_NEAR(Angle(Part("arm")->Rotation(), FromEuler(-100, 0, 0)), 0, 0.1f);
}

TEST_F(AnimatorTest, LayersCoverThoseBeforeByTheirWeight) {
    SpawnWith(R"(<state name="A"><track level="2"/></state>
                 <layer name="Over"><state name="B"><track level="10"/></state></layer>)");
    Frame();
    // The upper layer starts without weight, so the base layer's value shows alone.
    EXPECT_EQ(probe->level, 2);
    animator->SetLayerWeight(animator->GetLayerIndex("Over"), 0.25f);
    Frame();
    // 2 + (10 - 2) * 0.25.
    EXPECT_EQ(probe->level, 4);
    EXPECT_EQ(animator->GetLayerIndex("Under"), Animator::NO_LAYER);
}

TEST_F(AnimatorTest, AnExtendingControllerReplacesClipsAndKeepsTheRest) {
    Mount(R"(<AnimatorController address="Slow" extends="Fighter">
               <state name="Attack" length="2"><track level="0:0 2:2"/></state></AnimatorController>)");
    Spawn("Slow");
    const Shared<CountingBehaviour> behaviour = animator->GetBehaviours<CountingBehaviour>().at(0);
    // Slow names neither the behaviour nor the events; both come from Fighter. The times stay at
    // 0.4 of the clip although its length is now 2.
    EXPECT_THAT(behaviour->GetNormalizedTimes("Skill"), ElementsAre(0.4f, 0.4f));
    EXPECT_THAT(behaviour->GetNormalizedTimes("Other"), IsEmpty());

    animator->SetFloat("Haste", 2);
    animator->Play("Attack");
    // At Haste 2 this reaches 0.7 in the clip. The hits now lie at 0.4 * 2 = 0.8, so only "begin"
    // is heard; left at 0.2 they would have fallen already.
    Step(0.35);
    EXPECT_EQ(animator->CurrentClip()->Length(), 2);
    EXPECT_THAT(probe->heard, ElementsAre("begin"));
    Seconds(1);
    EXPECT_THAT(probe->heard, ElementsAre("begin", "hit1", "hit2", "a,b"));
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(behaviour->entries, 1);
    EXPECT_EQ(behaviour->exits, 1);
    // Attack is the third state of Fighter, and its clip keeps its length: extending a controller
    // leaves the base as it was.
    EXPECT_EQ(AssetLibrary::Load<AnimatorController>("Fighter")->Clips().at(2)->Length(), 0.5f);
}

TEST_F(AnimatorTest, AnimatedArtLoopsItsAnimationAcrossDeactivation) {
    Mount(R"(<AnimatorController address="Art"><state name="still"/>
               <state name="idle"><track position.x="0:0 1:1"/></state></AnimatorController>)");
    object = Build(R"(<object><AnimatedArt controller="Art"/></object>)");
    // The controller's first state is "still", so x would stay 0 if switching the object on again
    // forgot the animation asked for. After 2.5 loops of one second, x is halfway.
    object->GetComponent<AnimatedArt>()->PlayLooping("idle");
    object->SetActive(false);
    object->SetActive(true);
    Seconds(2.5);
    EXPECT_NEAR(object->GetTransform()->Position().x, 0.5f, 0.05f);
}

TEST_F(AnimatorTest, FaultsInAnAssetNameTheLine) {
    // Each pair is a faulty piece of a controller and a word that the error message has to
    // contain.
    const std::pair<std::string, std::string> faults[] = {
        {R"(<state name="A" next="Nowhere"/>)", "Nowhere"},
        {R"(<state name="A" when="Unheard"/>)", "Unheard"},
        {R"(<state name="A" clip="Lost"/>)", "Lost"},
        {R"(<state name="A"><track alpha="0:0 1:x1"/></state>)", "x1"},
        {R"(<state name="A"><track alpha="1:0 0:1"/></state>)", "0:1"},
        {R"(<state name="A"><track alpha="0:0 1:1:wild"/></state>)", "wild"},
        {R"(<state name="A" length="1"><event at="2" call="Late"/></state>)", "outside"},
        {R"(<state name="A"><Stranger/></state>)", "Stranger"},
        {R"(<state name="A" speed="NoSpeed"/>)", "NoSpeed"},
        {R"(<state name="A"/><transition from="A" to="B"/>)", "B"},
        {R"(<state name="A"/><transition from="Z" to="A"/>)", "Z"}};
    for (const auto& [state, word] : faults) {
        AssetLibrary::MountFile("bad.xml", "<AnimatorController address=\"Bad\">\n" + state + "</AnimatorController>");
        EXPECT_THAT([] { AssetLibrary::Load<AnimatorController>("Bad"); },
                    testing::ThrowsMessage<AssetError>(testing::AllOf(HasSubstr("bad.xml:2"), HasSubstr(word))));
    }
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnce) {
    const char* const names[] = {"NoField", "NoObject", "NoReceiver", "NoState", "NoTrigger"};
    for (const char* name : names) {
        ExpectError(name);
    }
    // "Unwanted" has no receiver either, but is marked optional and is therefore absent from the
    // expected names.
    SpawnWith(R"(<state name="A" length="0.1" loop="true"><track NoField="0:0 0.1:1"/><track on="NoObject" scale="2"/>
                   <event at="0" call="NoReceiver"/><event at="0" call="Unwanted" optional="true"/></state>)");
    // Each round lasts two loops, so the faulty event and tracks come up again and again, while
    // each name may be logged once.
    for (int i = 0; i < 3; ++i) {
        animator->Play("NoState");
        animator->SetTrigger("NoTrigger");
        Seconds(0.2);
    }
    for (const char* name : names) {
        EXPECT_EQ(CountLogged(name), 1) << name;
    }
}

} // namespace
} // namespace engine
