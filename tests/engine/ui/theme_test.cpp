/*
 * Builds elements from the theme's own assets and checks that they load, settle and animate. Most
 * pages are shown from a line of markup, run for some frames or seconds, and then asked for their
 * state, such as a group's alpha, the hits of a raycast or the running counts of layouts and text
 * drawings. Missing assets are checked through the log or the exception they cause.
 */
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text/text_assets.h"
#include "support/engine/ui_test.h"

namespace engine {
namespace {

using Theme = UITest;

TEST_F(Theme, EveryLookBuilds) {
    int lookCount = 0;
    for (const AssetFile& file : AssetLibrary::Files("theme/")) {
        for (const XmlNode& node : XmlNode::Parse(file.read(), file.path).children) {
            if (node.name != "look")
                continue;
            // An address such as "button.primary" becomes an element named button with the look
            // primary. Glyphs and scrolls are given one more attribute to be built with.
            const std::vector<std::string> parts = Split(node.Require("address"), '.');
            const std::string_view needs = parts[0] == "glyph"    ? "name='star'"
                                           : parts[0] == "scroll" ? "layout='row'"
                                                                  : "";
            EXPECT_NO_THROW(Show(fmt::format("<{} look='{}' {}/>", parts[0], parts[1], needs))) << node.Get("address");
            ++lookCount;
        }
    }
    // Guards against a pass in which no look was found, since the loop would then check nothing.
    EXPECT_GT(lookCount, 50);
}

TEST_F(Theme, AnUnchangedPageDoesNoLayoutAndRasterisesNoText) {
    page = Instantiate("ThemeGallery");
    // Both counts are running totals, so equal results from two calls mean that the frames between
    // them did no work.
    const auto work = [&] {
        Frames(3);
        Shot();
        int rasterCount = 0;
        for (const Ref<Text>& label : page->GetComponentsInChildren<Text>())
            rasterCount += label->RasterCount();
        return std::pair(Service<CanvasSystem>().LayoutCount(), rasterCount);
    };
    // The first call lets the page finish the work of being built, before the totals are taken for
    // comparison.
    work();
    const auto settled = work();
    EXPECT_EQ(work(), settled);

    Find<Text>("text=128,400")->SetText("128,401");
    // One changed label may cost one layout and one drawing, however many labels the page has.
    EXPECT_EQ(work(), std::pair(settled.first + 1, settled.second + 1));
}

TEST_F(Theme, APopupShowsAndHidesThroughItsTriggers) {
    Show("<use id='popup' template='ThemeGalleryPopup'/>");
    const Ref<Animator> animator = Get<Animator>("popup");
    EXPECT_EQ(Get<CanvasGroup>("popup")->Alpha(), 0);

    animator->SetTrigger("popup-show");
    Seconds(0.3);
    EXPECT_TRUE(animator->IsInState("Show"));
    EXPECT_EQ(Get<CanvasGroup>("popup")->Alpha(), 1);
    // A shown popup is hit near the screen's corner, and a hidden one must let the same point
    // through, or it would take taps while unseen.
    EXPECT_FALSE(Service<CanvasSystem>().Raycast({5, 5}).empty());

    animator->SetTrigger("popup-hide");
    Seconds(0.3);
    EXPECT_TRUE(animator->IsInState("Hide"));
    EXPECT_TRUE(Service<CanvasSystem>().Raycast({5, 5}).empty());
}

TEST_F(Theme, APanelFadesByStateOrByTrigger) {
    Show("<panel id='panel' animator='Panel'/>");
    // The fade out is reached by naming the state itself and the fade in by a trigger, so both
    // ways into the controller are used.
    Get<Animator>("panel")->Play("GenericUI - FadeOut");
    Seconds(0.3);
    EXPECT_EQ(Get<CanvasGroup>("panel")->Alpha(), 0);
    Get<Animator>("panel")->SetTrigger("GenericUI - FadeIn");
    Seconds(0.3);
    EXPECT_EQ(Get<CanvasGroup>("panel")->Alpha(), 1);
}

TEST_F(Theme, StyleDefinitionsCanBeRead) {
    const TextStyle* style = TextStyleSheet::Default()->TryGetStyle("ColorStatusErrorMain");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->openingDefinition, "<color=#F2606BFF>");
}

TEST_F(Theme, AMissingFontOrInlineSpriteIsReportedOnceAndAWrongGlyphFailsItsTemplate) {
    // The font is missing from two labels and the sprite is named twice in one, and the page is
    // drawn twice; each still gives a single log entry. The tags are written with &lt; because a
    // bare < is not allowed in an XML attribute.
    Show(R"(<text font="No Such Font" text="&lt;sprite=999>&lt;sprite=999>"/><text font="No Such Font" text="a"/>)");
    Shot();
    Shot();
    EXPECT_EQ(CountLogged("There is no font"), 1);
    EXPECT_EQ(CountLogged("There is no sprite"), 1);
    EXPECT_THROW(Build("<glyph name='no-such-glyph'/>"), AssetError);
}

} // namespace
} // namespace engine
