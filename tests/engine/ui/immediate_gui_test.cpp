/*
 * Drives an immediate-mode interface through a probe component that describes it anew each frame,
 * and checks the elements kept behind it. The fixture mounts the templates and puts the interface
 * and the probe on one panel. A test supplies the description as a function, lets frames pass,
 * taps, and reads back the texts shown. A click is answered by the description of a later frame,
 * so frames must run between a tap and its check.
 */
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/text.h"
#include "support/engine/screen_test.h"

#include <functional>

namespace engine {
namespace {

/// Describes the interface beside it every frame, as its owner would.
class GuiProbe : public Component {
public:
    std::function<void(ImmediateGui&)> draw;

private:
    void OnUpdate() override {
        const Ref<ImmediateGui> gui = GetComponent<ImmediateGui>();
        gui->Begin(24);
        // With no function set, Begin and End still run, which describes an empty frame rather
        // than leaving the last one standing.
        if (draw)
            draw(*gui);
        gui->End();
    }
};
// The fixture creates the probe by its tag in the markup, which relies on this registration.
REGISTER_COMPONENT(GuiProbe);

class ImmediateGuiTest : public ScreenTest {
protected:
    ImmediateGuiTest() {
        Service<Screen>().SetSize(1280, 720);
        Mount(R"(<text address="GuiLabel" size="200 30" color="#FFF"/>
            <button address="GuiButton" size="200 40" bg="#335"><text anchor="fill" color="#FFF"/></button>
            <panel address="GuiColumn" layout="column" gap="4" size="220 auto"/>
            <panel address="GuiBox" layout="column" bg="#222" size="220 auto"><text size="200 30" color="#FF0"/></panel>
            <scroll address="GuiScroll" layout="column" size="220 100"/>)");
        root = Build(R"(<canvas><panel id="gui" anchor="top" size="fill auto" layout="row" gap="8">
            <ImmediateGui labelTemplate="GuiLabel" buttonTemplate="GuiButton" columnTemplate="GuiColumn"
                          boxTemplate="GuiBox" scrollTemplate="GuiScroll"/><GuiProbe/></panel></canvas>)");
        probe = root->GetComponentInChildren<GuiProbe>();
        gui = root->GetComponentInChildren<ImmediateGui>();
    }

    Ref<SceneObject> root;
    Ref<GuiProbe> probe;
    Ref<ImmediateGui> gui;
};

TEST_F(ImmediateGuiTest, AButtonAnswersItsClickOnceInTheNextFrameAndTextsChangeInPlace) {
    int presses = 0;
    std::string status = "idle";
    // The locals are captured by reference, so a new status reaches the interface with the next
    // frame's description.
    probe->draw = [&](ImmediateGui& ui) {
        ui.BeginColumn();
        ui.Label("Status : " + status);
        if (ui.Button("Press", 50))
            ++presses;
        ui.EndColumn();
        ui.BeginBox("Tools");
        ui.BeginScrollView(220, 90);
        for (const char* entry : {"One", "Two", "Three", "Four"})
            ui.Button(entry);
        ui.EndScrollView();
        ui.EndBox();
    };
    Frames(2);
    // Four buttons from a template 40 high need 160, more than the scroll view's 90, yet the ones
    // out of sight are listed too.
    EXPECT_EQ(gui->ShownTexts(),
              (std::vector<std::string>{"Status : idle", "Press", "Tools", "One", "Two", "Three", "Four"}));
    const Ref<SceneObject> label = Find("text=Status : idle");
    ASSERT_TRUE(label);

    Tap("text=Press");
    // The second frame would count the press again if the button answered one click twice.
    Frames(2);
    EXPECT_EQ(presses, 1);
    status = "busy";
    Frames(1);
    // Comparing references shows that the same object took the new text, not that an equal one
    // replaced it.
    EXPECT_EQ(Find("text=Status : busy"), label) << "a new text keeps the element";
    EXPECT_FALSE(IsVisible("text=Status : idle"));
    EXPECT_EQ(presses, 1);
}

TEST_F(ImmediateGuiTest, AChangedLayoutIsBuiltAnewWithoutCarryingAClickOverAndAnEmptyFrameHidesAll) {
    bool isOpen = false, wasClosePressed = false;
    probe->draw = [&](ImmediateGui& ui) {
        // The click flips the flag in the middle of a frame, so that same frame already describes
        // the second button. In the next frame the first button reads "Close", and if it took the
        // old click too, the list would shut again at once.
        if (ui.Button(isOpen ? "Close" : "Open"))
            isOpen = !isOpen;
        // The flag is tested first, so while the list is closed the second button is not even
        // described.
        if (isOpen && ui.Button("Close list"))
            wasClosePressed = true;
    };
    Frames(2);
    Tap("text=Open");
    Frames(2);
    ASSERT_TRUE(isOpen);
    EXPECT_TRUE(IsVisible("text=Close list"));
    EXPECT_FALSE(wasClosePressed);
    gui->ClickButton("Close");
    Frames(2);
    EXPECT_FALSE(isOpen);
    EXPECT_FALSE(IsVisible("text=Close list"));

    probe->draw = nullptr;
    Frames(2);
    EXPECT_TRUE(gui->ShownTexts().empty());
    // No children may remain, so the old elements have to leave the panel and not merely turn
    // invisible.
    EXPECT_EQ(gui->GetTransform()->ChildCount(), 0);
}

} // namespace
} // namespace engine
