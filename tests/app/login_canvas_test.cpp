#include "engine/ui/text.h"
#include "game/app/widgets/ui_login_canvas.h"
#include "game/foundation/scene/camera_helper.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

using LoginCanvasPanels = UIKitTest;

// A tap on a link of the terms names the link and the words it shows, whatever its id holds; a tap beside the link
// names nothing.
TEST_F(LoginCanvasPanels, ATapOnALinkOfTheTermsNamesItAndItsWords) {
    const Ref<SceneObject> canvas = Build(R"(<canvas><panel id="terms" anchor="fill" hit="true">
        <UITermOfServicePanel/>
        <text id="tosText" anchor="center" richText="true"><![CDATA[Read <link=terms(1>the <b>terms</b></link> first]]></text>
        <toggle id="checkBox" on="false"/><button id="acceptButton"/></panel></canvas>)");
    Frames(2);
    UITermOfServicePanel& panel = *canvas->GetComponentInChildren<UITermOfServicePanel>();
    panel.SetCamera(CameraHelper::TryGetOverlayCamera(OverlayCameraType::UI).Get());
    std::vector<std::pair<std::string, std::string>> clicks;
    panel.EventTermOfServiceLinkClicked.Add(&listener,
                                            [&](std::string id, std::string text) { clicks.emplace_back(id, text); });
    const Ref<Text> text = canvas->FindById("tosText")->GetComponent<Text>();
    const Rect area = RectOf("tosText");
    std::optional<Vector2> link;
    for (float x = area.x + 1; !link && x < area.XMax(); x += 2) {
        if (text->TryGetLinkAt({x, area.Center().y}))
            link = Vector2(x, area.Center().y);
    }
    ASSERT_TRUE(link);
    PointerEventData beside;
    beside.position = {area.x + 2, area.Center().y};
    panel.OnPointerClick(beside);
    EXPECT_TRUE(clicks.empty());
    PointerEventData tap;
    tap.position = *link;
    panel.OnPointerClick(tap);
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, std::string>>{{"terms(1", "the terms"}}));
}

// The name panel sends the name as it was typed, spaces and all, and an empty one too: the name rules are its
// listener's to apply.
TEST_F(LoginCanvasPanels, TheNamePanelSendsTheNameAsTyped) {
    const Ref<SceneObject> canvas = Build(R"(<canvas><panel id="name" anchor="fill" layout="column"><UICreateNamePanel/>
        <input id="nameInputField" width="400"/><button id="acceptButton" width="200" height="60"/></panel></canvas>)");
    Frames(2);
    std::vector<std::string> names;
    canvas->GetComponentInChildren<UICreateNamePanel>()->EventNameUpdated.Add(
        &listener, [&](std::string name) { names.push_back(name); });
    Tap("acceptButton");
    Tap("nameInputField");
    Type(" Ysolde ");
    Tap("acceptButton");
    EXPECT_EQ(names, (std::vector<std::string>{"", " Ysolde "}));
}

} // namespace
} // namespace pellinor
