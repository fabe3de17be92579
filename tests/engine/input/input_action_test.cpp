/*
 * Drives InputAction components with simulated touches and checks which phases they report and
 * what values they read. The fixture shows four actions of different types under one PlayerInput,
 * plus an on-screen stick on a panel, and logs every started, performed and canceled event as the
 * id and the phase. Tests touch, let time pass, then take the log.
 */
#include "engine/input/input_action.h"
#include "engine/ui/on_screen_stick.h"
#include "support/engine/ui_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class InputActionTest : public UITest {
protected:
    InputActionTest() {
        Show(R"(<object id="player"><PlayerInput/>
                  <object id="hold"><InputAction type="hold"/></object>
                  <object id="tap"><InputAction type="tap"/></object>
                  <object id="position"><InputAction type="position"/></object>
                  <object id="stick"><InputAction type="stick"/></object>
                </object>
                <panel id="knob" size="100"><OnScreenStick/></panel>)");
        for (const std::string id : {"hold", "tap", "position", "stick"}) {
            const auto note = [&](Event<>& event, std::string phase) {
                // The entry is built now and owned by the listener, because the id and phase are
                // gone by the time an event fires.
                event.Add(&listener, [this, entry = id + " " + phase] { phases.push_back(entry); });
            };
            note(Get<InputAction>(id)->EventStarted, "started");
            note(Get<InputAction>(id)->EventPerformed, "performed");
            note(Get<InputAction>(id)->EventCanceled, "canceled");
        }
    }

    // Taking the log also empties it, so each check sees just what happened since the last one.
    // Some tests call it merely to throw away earlier phases.
    std::vector<std::string> Phases() { return std::exchange(phases, {}); }

private:
    std::vector<std::string> phases;
};

TEST_F(InputActionTest, AShortPressTapsAndALongOneHolds) {
    // One touch starts tap and hold together. How long it lasts decides which is performed and
    // which is canceled.
    Touch({30, 40}, true);
    EXPECT_THAT(Phases(), ElementsAre("position performed", "tap started", "hold started"));
    EXPECT_EQ(Get<InputAction>("position")->ReadValue(), Vector2(30, 40));
    Touch({30, 40}, false);
    EXPECT_THAT(Phases(), ElementsAre("tap performed", "hold canceled"));

    Touch({30, 40}, true);
    Phases();
    Seconds(1);
    Touch({30, 40}, false);
    // After a second the hold has been performed while the finger was still down, and letting go
    // then ends it with a cancel.
    EXPECT_THAT(Phases(), ElementsAre("tap canceled", "hold performed", "hold canceled"));
}

TEST_F(InputActionTest, SwitchingInputOffCancelsAPressForGood) {
    Touch({30, 40}, true);
    Phases();
    // Input goes off and on again with the finger still down. The old press must not come back to
    // life, so the later release adds no phases. The order of the two cancels is left open.
    Get<PlayerInput>("player")->DeactivateInput();
    Get<PlayerInput>("player")->ActivateInput();
    Touch({30, 40}, false);
    EXPECT_THAT(Phases(), testing::UnorderedElementsAre("tap canceled", "hold canceled"));
}

TEST_F(InputActionTest, TheOnScreenStickFeedsItsActionUpToFullTilt) {
    const Vector2 rest = Center("knob");
    Touch(rest, true);
    // The drag is 300 long, but the knob stops 100 from its rest and the value stops at full tilt,
    // (0, 1).
    Touch(rest + Vector2(0, 300), true);
    Frame();
    EXPECT_EQ(Get<InputAction>("stick")->ReadValue(), Vector2(0, 1));
    EXPECT_EQ(Center("knob"), rest + Vector2(0, 100));
    Touch(rest, false);
    Frame();
    // The same touches also reach the tap, hold and position actions, so the stick's phases are
    // looked for among the others.
    EXPECT_THAT(Phases(), testing::IsSupersetOf({"stick started", "stick performed", "stick canceled"}));
    EXPECT_EQ(Center("knob"), rest);
}

} // namespace
} // namespace engine
