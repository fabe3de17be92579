/*
 * Checks where elements land when a page written as XML is laid out. Each test shows a page
 * through the UITest fixture and compares boxes looked up by id; after a change it runs Frame or
 * RebuildLayout before reading them again. Boxes are in screen pixels from the top left corner
 * with y downwards, which equal canvas units while the screen is 1920 by 1080, whereas offsets and
 * raycast points have y upwards.
 */
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "support/engine/ui_test.h"

namespace engine {
namespace {

using Layout = UITest;

TEST_F(Layout, AnchorsSizesAndMargins) {
    // Margins run left, top, right, bottom, so 10 20 30 40 leaves a width of 1920 - 10 - 30 =
    // 1880. An offset is added to the margin with y upwards: 48 + 2 gives x 50, and 48 + 4 gives y
    // 52. The slot look supplies the height of 128 that its case leaves out.
    const std::pair<std::string, Rect> cases[] = {
        {R"()", {0, 0, 1920, 1080}},
        {R"(margin="10 20 30 40")", {10, 20, 1880, 1020}},
        {R"(size="200 100")", {860, 490, 200, 100}},
        {R"(anchor="top-left" size="200 100" margin="48" offset="2 -4")", {50, 52, 200, 100}},
        {R"(anchor="bottom-right" size="100" margin="20 10")", {1800, 970, 100, 100}},
        {R"(anchor="top" height="120" margin="48 0")", {48, 0, 1824, 120}},
        {R"(anchor="right" size="25% fill")", {1440, 0, 480, 1080}},
        {R"(anchor="top-right" pivot="0.5 0.5" size="40")", {1900, -20, 40, 40}},
        {R"(look="slot" width="200")", {860, 476, 200, 128}},
    };
    for (const auto& [attributes, expected] : cases) {
        Show("<panel id='box' " + attributes + "/>");
        EXPECT_EQ(Box("box"), expected) << attributes;
    }
}

TEST_F(Layout, TheCanvasGrowsToTheScreensShape) {
    Show(R"(<panel id="corner" anchor="bottom-right" size="200"/>)");
    Service<Screen>().SetSize(960, 720);
    Frame();
    // A 4:3 screen keeps the canvas width of 1920 and raises its height to 1440. One unit is then
    // half a pixel, so the 200 unit panel covers 100 pixels and starts at 960 - 100 = 860.
    EXPECT_EQ(RectTransform::Of(page)->Size(), Vector2(1920, 1440));
    EXPECT_EQ(Box("corner"), (Rect{860, 620, 100, 100}));
}

TEST_F(Layout, ARowSharesItsRoomAndSkipsInactiveAndAnchoredChildren) {
    Show(R"(<panel id="row" anchor="top-left" size="1000 200" layout="row" padding="20" gap="10">
              <panel id="fixed" size="100 60"/><panel id="one" grow="1"/><panel id="two" grow="3" margin="20 0 0 0"/>
              <panel id="badge" anchor="top-right" size="10"/>
            </panel>)");
    EXPECT_EQ(Box("fixed"), (Rect{20, 70, 100, 60}));
    // Inside the padding are 960 units; the fixed child, two gaps of 10 and the margin of 20 leave
    // 820, shared 1 to 3 as 205 and 615.
    EXPECT_EQ(Box("one"), (Rect{130, 20, 205, 160}));
    EXPECT_EQ(Box("two"), (Rect{365, 20, 615, 160}));
    EXPECT_EQ(Box("badge"), (Rect{990, 0, 10, 10}));

    page->FindById("one")->SetActive(false);
    Frame();
    EXPECT_EQ(Box("two"), (Rect{150, 20, 830, 160}));

    Get<LayoutGroup>("row")->SetEnabled(false);
    page->FindById("fixed")->SetActive(false);
    Frame();
    // With the group disabled nothing closes up after the fixed child; an enabled one would move
    // this box to 20 + 20 = 40.
    EXPECT_EQ(Box("two").x, 150);
}

// A share of a row keeps to its least and greatest width.
TEST_F(Layout, ARowsShareStaysWithinItsLimits) {
    const std::pair<std::string, float> cases[] = {{R"(maxWidth="300")", 300}, {R"(minWidth="600")", 600}, {"", 500}};
    for (const auto& [limit, expected] : cases) {
        Show(
            R"(<panel anchor="top-left" size="1000 200" layout="row"><panel grow="1"/><panel id="share" size="50% fill" )" +
            limit + "/></panel>");
        EXPECT_EQ(Box("share").width, expected) << limit;
        EXPECT_EQ(Box("share").XMax(), 1000) << limit << ": the growing panel takes the rest";
    }
}

TEST_F(Layout, AColumnFitsItsWrappedTextAtOnceWhenAsked) {
    Show(R"(<panel id="card" anchor="top-left" width="300" padding="10" gap="5">
              <text id="words" text="Short"/><panel id="below" height="50"/>
            </panel>)");
    const float line = Box("words").height;
    // Padding of 10 at both ends, the gap of 5 and the lower panel's 50 make up the 75.
    EXPECT_EQ(Box("card").height, line + 75);

    Get<Text>("words")->SetText("Long enough to need a second line");
    // No frame runs here: the rebuild that starts from the text must also resize the card around
    // it.
    RebuildLayout(*Get<RectTransform>("words"));
    EXPECT_EQ(Get<Text>("words")->LineCount(), 2);
    EXPECT_NEAR(Box("below").y, 15 + 2 * line, 1);
    EXPECT_NEAR(Box("card").height, 2 * line + 75, 1);
}

TEST_F(Layout, GridsTakeAsManyColumnsAsFitOrShareTheWidth) {
    Show(R"(<panel id="grid" anchor="top-left" width="340" layout="grid" gap="10" align="top-center">
              <panel size="100 50"/><panel/><panel/><panel id="fourth"/>
            </panel>
            <panel anchor="top-left" width="410" layout="grid" columns="2" gap="10">
              <panel height="30"/><panel id="second"/>
            </panel>)");
    // Three cells and two gaps take 320 of the 340, while a fourth column would need 430; centring
    // leaves 10 on each side. The lone fourth cell stays under the first column and has the first
    // child's size.
    EXPECT_EQ(Box("fourth"), (Rect{10, 60, 100, 50}));
    EXPECT_EQ(Box("grid").height, 110);
    EXPECT_EQ(Box("second"), (Rect{210, 0, 200, 30}));
}

// A spread grid puts the room that its fitted columns leave between them, its gap being the least, and a short row
// keeps to the columns of a full one.
TEST_F(Layout, ASpreadGridsColumnsSpanItsWidth) {
    struct Case {
        float width;
        int cells;
        std::vector<Vector2> places;
    };
    // At 470, three columns need 350 and four need 475, so three stay and the gap widens to (470 -
    // 300) / 2 = 85, a step of 185. At 350 three fit exactly, and at 349 only two do.
    const Case cases[] = {
        {470, 5, {{0, 0}, {185, 0}, {370, 0}, {0, 60}, {185, 60}}},
        {350, 4, {{0, 0}, {125, 0}, {250, 0}, {0, 60}}},
        {349, 3, {{0, 0}, {249, 0}, {0, 60}}},
        {470, 2, {{0, 0}, {185, 0}}},
    };
    for (const Case& test : cases) {
        std::string cells;
        for (int i = 0; i < test.cells; ++i)
            cells += fmt::format(R"(<panel id="cell{}"/>)", i);
        Show(fmt::format(R"(<panel anchor="top-left" width="{}" layout="grid" cell="100 50" gap="25 10" spread="true">{}
                            </panel>)",
                         test.width, cells));
        for (int i = 0; i < test.cells; ++i)
            EXPECT_EQ(Box(fmt::format("cell{}", i)), (Rect{test.places[i].x, test.places[i].y, 100, 50}))
                << test.width << " wide, cell " << i;
    }
}

TEST_F(Layout, ARowAddedAtRunTimeJoinsTheFlowAndAMovedOneKeepsItsPlace) {
    // Unlike the anchored badge in the row test, this anchored root joins the flow once it is
    // instantiated in the list.
    Mount(R"(<panel address="Row" anchor="center" size="100 40"/>)");
    Show(R"(<panel id="list" anchor="top-left" layout="column"><panel size="100 40"/></panel>)");
    const Ref<SceneObject> row = Instantiate("Row", Get<Transform>("list"));
    row->SetId("row");
    Frame();
    EXPECT_EQ(Box("row"), (Rect{0, 40, 100, 40}));

    row->GetTransform()->SetParent(page->GetTransform());
    Frame();
    EXPECT_EQ(Box("row"), (Rect{0, 40, 100, 40}));
    EXPECT_EQ(Box("list").height, 40);
}

TEST_F(Layout, TextShrinksThenOverflowsOrIsCutShort) {
    Show(R"(<text id="fits" size="200 40" text="Nearly too long"/>
            <text id="long" size="200 40" wrap="false" shrink="1" text="Much too long for its place"/>
            <text id="cut" look="name" size="200 40" text="&lt;b>Much too long for its place"/>)");
    EXPECT_LT(Get<Text>("fits")->FittedFontSize(), 30);
    EXPECT_FALSE(Get<Text>("fits")->IsOverflowing());
    EXPECT_TRUE(Get<Text>("long")->IsOverflowing());
    EXPECT_GT(Get<Text>("long")->PreferredWidth(), 300);
    EXPECT_TRUE(Get<Text>("cut")->IsOverflowing());
    // The escaped bracket reaches the text as a literal b tag, which this look keeps as written
    // instead of reading it as styling.
    EXPECT_THAT(Get<Text>("cut")->PlainText(), testing::StartsWith("<b>"));
}

TEST_F(Layout, ALinkIsFoundUnderItsOwnWordsOnly) {
    Show(R"(<text id="terms" anchor="center"><![CDATA[Read the <link=tos>terms</link>]]></text>)");
    const Rect rect = RectOf("terms");
    EXPECT_EQ(Get<Text>("terms")->TryGetLinkAt({rect.XMax() - 20, rect.Center().y}), "tos");
    EXPECT_FALSE(Get<Text>("terms")->TryGetLinkAt({rect.x + 20, rect.Center().y}));
    EXPECT_FALSE(Get<Text>("terms")->TryGetLinkAt({rect.XMax() + 20, rect.Center().y}));
}

TEST_F(Layout, ACameraCanvasCoversTheScreenAndIsHitThroughItsCamera) {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPositionAndRotation({3, 4, 5}, FromEuler(20, 70, 0));
    // A depth scale of 0 leaves the button's matrix without an inverse, yet the hit must still be
    // found.
    Show(R"(<button id="button" anchor="top-left" size="200 100" margin="50" scale="1 1 0"/>)");
    page->GetComponent<Canvas>()->SetMode(CanvasMode::Camera);
    page->GetComponent<Canvas>()->SetRenderCamera(camera);
    Frame();
    EXPECT_EQ(Box("button"), (Rect{50, 50, 200, 100}));
    // Raycast counts y from the bottom, so 1020 is 60 below the top. This point is 10 inside the
    // button's left edge and the next is 10 outside it.
    EXPECT_EQ(Service<CanvasSystem>().Raycast({60, 1020}).size(), 1u);
    EXPECT_TRUE(Service<CanvasSystem>().Raycast({40, 1020}).empty());
}

} // namespace
} // namespace engine
