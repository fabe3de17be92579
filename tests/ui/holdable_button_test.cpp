/*
 * Sends pointer events to holdable buttons built from templates and compares a text log of their
 * down and up events with the expected order. SetUp subscribes two buttons, one of them with
 * held="false", to the same string, so one comparison covers which button spoke, what it said and
 * when. Tests that go through several stages clear the log in between. The last test checks the
 * same events as a number select passes them on.
 */
#include "game/ui/widgets/ui_holdable_button.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class HoldableButtons : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        screen = Build(R"(<canvas><use id="plus" template="HoldableStepButton"/>
                          <use id="still" template="HoldableStepButton" held="false" anchor="top"/></canvas>)");
        for (const char* id : {"plus", "still"}) {
            const Ref<UIHoldableButton> button = screen->FindById(id)->GetComponent<UIHoldableButton>();
            button->EventButtonPointerDown.Add(&listener, [this, id] { heard += std::string(id) + " down;"; });
            button->EventButtonPointerUp.Add(&listener, [this, id] { heard += std::string(id) + " up;"; });
        }
        plus = screen->FindById("plus")->GetComponent<UIHoldableButton>();
        still = screen->FindById("still")->GetComponent<UIHoldableButton>();
    }

    Ref<SceneObject> screen;
    Ref<UIHoldableButton> plus, still;
    PointerEventData pointer;
    std::string heard;
};

TEST_F(HoldableButtons, AHeldFingerReportsDownAndUpOnce) {
    Hold("plus", 1.5);
    EXPECT_EQ(heard, "plus down;plus up;");
}

TEST_F(HoldableButtons, AHoldEndsWithAnUpAlsoWhenTheButtonWasDisabledMeanwhile) {
    plus->OnPointerEnter(pointer);
    plus->OnPointerDown(pointer);
    // The down is already reported, so disabling the button must not swallow the up that belongs
    // to it.
    plus->SetInteractable(false, true);
    plus->OnPointerUp(pointer);
    EXPECT_EQ(heard, "plus down;plus up;");

    // A disabled button that was not held takes no press and reports no release.
    heard.clear();
    plus->OnPointerDown(pointer);
    plus->OnPointerUp(pointer);
    EXPECT_EQ(heard, "");
}

TEST_F(HoldableButtons, LeavingEndsTheHoldAndAButtonWithoutHoldsReportsOnlyThat) {
    plus->OnPointerEnter(pointer);
    plus->OnPointerDown(pointer);
    // Leaving gives the first up and lifting the finger the second, so one down is followed by two
    // ups.
    plus->OnPointerExit(pointer);
    plus->OnPointerUp(pointer); // owners treat the second up as nothing
    EXPECT_EQ(heard, "plus down;plus up;plus up;");

    heard.clear();
    still->OnPointerEnter(pointer);
    still->OnPointerDown(pointer);
    // Of the four events sent to this button only one leaves a trace: a single up with no down
    // before it.
    still->OnPointerUp(pointer);
    still->OnPointerExit(pointer);
    EXPECT_EQ(heard, "still up;");
}

TEST_F(HoldableButtons, ANumberSelectRelaysItsSixPressesAndSwitchesASideAtOnce) {
    const Ref<SceneObject> row = Build(R"(<canvas><use id="row" template="NumberSelect" anchor="bottom"/></canvas>)");
    const Ref<UINumberSelect> select = row->FindById("row")->GetComponent<UINumberSelect>();
    std::string presses;
    const auto note = [&](const char* what) { return [&presses, what] { presses += what; }; };
    select->EventDecreasePointerDown.Add(&listener, note("-v"));
    select->EventDecreasePointerUp.Add(&listener, note("-^"));
    select->EventIncreasePointerDown.Add(&listener, note("+v"));
    select->EventIncreasePointerUp.Add(&listener, note("+^"));
    select->EventMinButtonClicked.Add(&listener, note("min"));
    select->EventMaxButtonClicked.Add(&listener, note("max"));
    select->SetNumberText("12");
    EXPECT_EQ(TextOf("row/numberText"), "12");

    Hold("row/increaseButton", 0.1);
    // Moving here adds the second "+^" to the log before "-v"; moving on to the min button adds
    // the second "-^" in the same way.
    Hold("row/decreaseButton", 0.1);
    PressButton("row/minButton");
    PressButton("row/maxButton");
    // Moving on to the next button ends a hold a second time, which owners take as nothing.
    EXPECT_EQ(presses, "+v+^+^-v-^-^minmax");

    presses.clear();
    select->SetIncreaseSideInteractable(false);
    // The disabled button gives no "+v" and no "+^" on release. The one "+^" comes when the
    // pointer moves on to the max button.
    Hold("row/increaseButton", 0.1);
    PressButton("row/maxButton");
    EXPECT_EQ(presses, "+^") << "both ends of the side take no press; leaving still ends a hold";
}

} // namespace
} // namespace pellinor
