/*
 * Drives buttons, toggles, sliders, dropdowns and input fields as a user would, with taps, keys
 * and typed text, and checks both their state and the events they send. Each test shows a small
 * page, and those that count events attach a recorder to the widget before acting on it. The order
 * of the recorded events matters, as does the absence of one where nothing changed.
 */
#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/render/screen.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/engine/ui_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class LoudButton : public Button {};
// Registered so that markup can name it as a component.
REGISTER_COMPONENT(LoudButton);

using Widget = UITest;

TEST_F(Widget, ASubclassTakesTheShorthandsPlace) {
    Show(R"(<button id="ok" look="primary" text="OK" interactable="false"><LoudButton/></button>)");
    // The button tag brings a Button of its own; the nested subclass replaces it rather than
    // joining it, and still receives the tag's attributes, here interactable.
    EXPECT_EQ(page->FindById("ok")->GetComponents<Button>().size(), 1u);
    EXPECT_FALSE(Get<LoudButton>("ok")->Interactable());
}

TEST_F(Widget, AGroupKeepsExactlyOneToggleOn) {
    Show(R"(<panel layout="row"><ToggleGroup/>
              <toggle id="a" look="tab" on="true"><panel id="mark" when="on"/></toggle><toggle id="b" look="tab"/>
            </panel>)");
    std::vector<std::string> changes;
    for (const std::string id : {"a", "b"})
        Get<Toggle>(id)->EventValueChanged.Add(
            &listener, [&changes, id](bool isOn) { changes.push_back(id + (isOn ? "+" : "-")); });

    Tap("b");
    // A second tap on the toggle that is on changes nothing, as the group would otherwise be left
    // with none on.
    Tap("b");
    EXPECT_THAT(changes, ElementsAre("a-", "b+"));
    EXPECT_FALSE(page->FindById("mark")->IsActiveSelf());

    // The group still turns b off and the mark still follows its toggle, but neither toggle sends
    // an event.
    Get<Toggle>("a")->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_FALSE(Get<Toggle>("b")->IsOn());
    EXPECT_TRUE(page->FindById("mark")->IsActiveSelf());
}

TEST_F(Widget, ASliderFollowsThePointerAndNotifiesOnlyOnAChange) {
    Show(R"(<slider id="amount" width="444" min="1" max="5" value="1" wholeNumbers="true"/>)");
    const Ref<Slider> slider = Get<Slider>("amount");
    std::vector<float> values;
    slider->EventValueChanged.Add(&listener, [&](float value) { values.push_back(value); });
    // The centre stands for 3, midway between 1 and 5. Over the full width, 90 of 444 adds about
    // 0.8, and whole numbers round that to 4.
    TapAt(Center("amount") + Vector2(90, 0));
    // The value is 4 already, so no event is sent. The silent call leaves it above 3, and lowering
    // the maximum then pulls it down to 3, which does notify.
    slider->SetValue(4);
    slider->SetValueWithoutNotify(99);
    slider->SetMaxValue(3);
    EXPECT_THAT(values, ElementsAre(4, 3));
}

TEST_F(Widget, ADropdownOpensOverThePageAndClosesOnAChoiceOrATapElsewhere) {
    Show(R"(<dropdown id="order" anchor="bottom" options="Level;Bond level"/>)");
    std::vector<int> choices;
    Get<Dropdown>("order")->EventValueChanged.Add(&listener, [&](int index) { choices.push_back(index); });
    Tap("order");
    EXPECT_GT(RectOf("option1").y, RectOf("order").YMax());
    Tap("option1");
    EXPECT_EQ(TextOf("order/dropdownCaption"), "Bond level");
    EXPECT_FALSE(IsVisible("option1"));

    Tap("order");
    // A tap outside closes the list without choosing, so the choices still hold just the first
    // one.
    TapAt({10, 10});
    EXPECT_FALSE(Get<Dropdown>("order")->IsExpanded());
    EXPECT_THAT(choices, ElementsAre(1));

    // A change of the screen's shape closes the list rather than leave it where the box was.
    Tap("order");
    ASSERT_TRUE(Get<Dropdown>("order")->IsExpanded());
    Service<Screen>().SetSize(1440, 1080);
    Frame();
    EXPECT_FALSE(Get<Dropdown>("order")->IsExpanded());
    EXPECT_FALSE(IsVisible("option1"));
    EXPECT_THAT(choices, ElementsAre(1));
}

TEST_F(Widget, AnInputFieldEditsWholeCharactersWithinItsLimit) {
    Show(R"(<input id="name" width="400" characterLimit="7" placeholder="Name"/>)");
    const Ref<InputField> field = Get<InputField>("name");
    std::vector<std::string> ended;
    field->EventEndEdit.Add(&listener, [&](const std::string& text) { ended.push_back(text); });
    // Text fed before the field has been tapped is ignored, so the placeholder is still shown.
    Service<Input>().FeedText("unheard");
    Frame();
    EXPECT_EQ(TextOf("name"), "Name");

    Tap("name");
    Type("<b>ที่xyz");
    // The limit counts code points: 3 for the tag, which is kept as plain text, 3 for the Thai
    // letter with its marks, and 1 for x make 7, so y and z are refused.
    EXPECT_EQ(TextOf("name"), "<b>ที่x");
    Press(Key::Left);
    // The caret stands before x, and one Backspace takes the letter together with both marks.
    Press(Key::Backspace);
    Type("!");
    Press(Key::Enter);
    // Enter has ended the edit, so later text no longer reaches the field.
    Service<Input>().FeedText("unheard");
    Frame();
    EXPECT_THAT(ended, ElementsAre("<b>!x"));
    EXPECT_EQ(field->GetText(), "<b>!x");
}

TEST_F(Widget, ControlASelectsTheWholeTextForTheNextKeyToReplaceCopyOrErase) {
    Show(R"(<panel layout="column"><input id="name" width="400" characterLimit="12"/>
              <input id="secret" width="400" contentType="Password"/></panel>)");
    const Ref<InputField> field = Get<InputField>("name");
    // Control is released again after the key, so that what is typed next counts as plain text.
    const auto withControl = [&](Key key) {
        Service<Input>().FeedKey(Key::Control, true);
        Press(key);
        Service<Input>().FeedKey(Key::Control, false);
    };
    Tap("name");
    Type("Ashford");
    withControl(Key::A);
    Type("Ysolde");
    EXPECT_EQ(field->GetText(), "Ysolde");

    withControl(Key::A);
    withControl(Key::C);
    // Right collapses the selection at its end, so the paste appends instead of replacing. The
    // result is 12 characters, which just meets the limit.
    Press(Key::Right);
    withControl(Key::V);
    EXPECT_EQ(field->GetText(), "YsoldeYsolde");
    withControl(Key::A);
    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "");

    // A plain A is typed, and a selection that a caret move collapses is not replaced.
    Type("ab");
    withControl(Key::A);
    Press(Key::Left);
    Type("x");
    EXPECT_EQ(field->GetText(), "xab");
    withControl(Key::A);
    withControl(Key::X);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(Service<Device>().ClipboardText(), "xab");

    Tap("secret");
    Type("hunter2");
    withControl(Key::A);
    withControl(Key::C);
    // Copying from a password field leaves the clipboard as it was, though the selection itself
    // works, as the Delete below shows.
    EXPECT_EQ(Service<Device>().ClipboardText(), "xab");
    Press(Key::Delete);
    EXPECT_EQ(Get<InputField>("secret")->GetText(), "");
}

TEST_F(Widget, AMultiLineFieldStopsAtItsLineLimit) {
    Show(R"(<input id="motto" size="400 200" multiline="true" lineLimit="2"/>)");
    Tap("motto");
    for (const std::string line : {"a", "b", "c"}) {
        Type(line);
        Press(Key::Enter);
    }
    // The first Enter starts the second line. The later ones would exceed the limit of two and are
    // ignored, so c follows b directly.
    EXPECT_EQ(Get<InputField>("motto")->GetText(), "a\nbc");
}

} // namespace
} // namespace engine
