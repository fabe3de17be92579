#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popups/toast_popup_visualizer.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

/// Where a toast goes when the top row is taken from edge to edge: under it, and off what the page and the 3D stage
/// show there.
class ToastPlaces : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        Build(R"(<canvas order="10">
                   <panel anchor="top" size="fill 120" offset="0 -40" layout="row" gap="8" padding="48 0">
                     <button grow="1" bg="steel"/><button grow="1" bg="steel"/><button grow="1" bg="steel"/>
                     <button grow="1" bg="steel"/>
                   </panel>
                 </canvas>)");
        toasts.Init();
    }
    void TearDown() override {
        toasts.Dispose();
        UIKitTest::TearDown();
    }
    /// The line of the toast "Saved" once it has come to rest, in screen pixels.
    Rect ShownLine() {
        toasts.ShowLocalizedToastMessage("Saved");
        WaitFor("ToastPopup_Panel/text=Saved");
        Seconds(0.5);
        const Rect line =
            RectTransform::Of(Find("ToastPopup_Panel/messageText")->GetTransform()->Parent())->ScreenRect();
        WaitUntilGone("ToastPopup_Panel/text=Saved");
        return line;
    }
    /// Just under the row, in the middle, where the line would go over a bare screen.
    bool IsUnderTheRow(const Rect& area) const {
        const Screen& screen = Service<Screen>();
        const float unit = float(screen.Height()) / 1080;
        return area.Contains({screen.Width() / 2.0f, screen.Height() - 230 * unit});
    }

    ToastPopupVisualizer toasts;
};

TEST_F(ToastPlaces, ALineKeepsOffATitlesGlow) {
    Build(R"(<canvas order="20"><panel id="glow" anchor="top" offset="0 -200" size="620 120" bg="gold 0.2" bg2="gold 0"
                                       radius="999" shadow="gold 0.3" shadowSize="200"/></canvas>)");
    const Rect glow = RectOf("glow");
    ASSERT_TRUE(IsUnderTheRow(glow));
    const Rect line = ShownLine();
    EXPECT_FALSE(line.Overlaps(glow)) << "the line lies over the title's glow";
}

TEST_F(ToastPlaces, ALineKeepsOffTheFiguresOnTheStage) {
    const Ref<Camera> camera = Build("<camera position='0 1 -10' lookAt='0 1 0'/>")->GetComponent<Camera>();
    const Ref<ModelRenderer> figure =
        Build("<model position='0 3 0'><mesh size='3 3 1'/></model>")->GetComponent<ModelRenderer>();
    const Bounds bounds = figure->GetBounds();
    const Vector3 low = camera->WorldToScreenPoint(bounds.Min()), high = camera->WorldToScreenPoint(bounds.Max());
    const Rect shown{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                     std::abs(high.y - low.y)};
    ASSERT_TRUE(IsUnderTheRow(shown));
    EXPECT_FALSE(ShownLine().Overlaps(shown)) << "the line lies over the figure";

    // Behind a popup's scrim the stage does not show, and the line takes the middle again.
    Build(R"(<canvas order="20"><panel anchor="fill" bg="abyss 0.78"/></canvas>)");
    EXPECT_TRUE(ShownLine().Overlaps(shown));
}

} // namespace
} // namespace pellinor
