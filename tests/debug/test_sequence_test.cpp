/*
 * Runs the debug tutorial script on the test clock and checks the order and timing of its effects.
 * A subclass records the pause and resume requests, and a listener adds the overlay changes to the
 * same list, so one vector shows how they interleave.
 */
#include "game/app/game_controller.h"
#include "game/debug/test_sequence.h"
#include "game/foundation/events/game_event_keys.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

/// Runs the script alone, as a sequence runner would once the battle is set up, and notes what it asks of the battle.
class ScriptedTestSequence : public TestSequence {
public:
    using TestSequence::TestSequence;
    // Gives the test a public way into the protected routine, skipping the check made by
    // CanStartSequence, which is false here.
    Routine Run(Callback<> onCompleted) { return DoTutorialSequenceRoutine(std::move(onCompleted)); }

    std::vector<std::string> events;

protected:
    void RaisePauseGameplayEvent() override { events.emplace_back(GameEventKeys::Gameplaying::PAUSE_GAMEPLAY); }
    void RaiseResumeGameplayEvent() override { events.emplace_back(GameEventKeys::Gameplaying::RESUME_GAMEPLAY); }
};

class TestSequenceTest : public BackendTest {};

TEST_F(TestSequenceTest, ItPausesBehindTheOverlayResumesAndCompletesAfterFourteenSeconds) {
    StartServices();
    const Owned<ScriptedTestSequence> sequence = MakeOwned<ScriptedTestSequence>(Game());
    EXPECT_EQ(sequence->TutorialId(), "tut-ab-01");
    EXPECT_EQ(sequence->RequiredTutorialId(), "");
    EXPECT_EQ(sequence->ActId(), "main-story_00_01");
    EXPECT_FALSE(sequence->CanStartSequence()) << "only in the Tutorial game state";

    std::vector<std::string>& events = sequence->events;
    sequence->EventBlackOverlayActiveStatusChanged.Add(
        &listener, [&events](bool isOn) { events.push_back(isOn ? "dark" : "clear"); });
    int completed = 0;
    RoutineSlot script;
    script.Restart(sequence->Run(Bind(&listener, [&completed] { completed++; })));

    // The steps add up to 7.9, 8.1, 11.1 and 14.1 seconds. The pause must therefore fall between
    // 7.9 and 8.1, the resume by 11.1, and completion after 11.1 but by 14.1.
    Seconds(7.9);
    EXPECT_TRUE(events.empty());
    Seconds(0.2);
    // The keys are compared as literal text, so changing the value of a key constant fails here.
    EXPECT_EQ(events, (std::vector<std::string>{"gameplaying/pause-gamplay", "dark"}));
    Seconds(3);
    EXPECT_EQ(events.back(), "gameplaying/resume-gameplay");
    EXPECT_EQ(completed, 0);
    Seconds(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(events.size(), 3u) << "the overlay stays shown";
}

} // namespace
} // namespace pellinor
