#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/ui_tutorial_canvas.h"
#include "game/tutorial/ui/ui_tutorial_highlight_overlay.h"
#include "support/journey.h"

namespace pellinor {
namespace {

/// The shared tutorial canvas's openings, on a canvas of 1280 by 720 units, at the screen sizes that a test sets.
class HighlightOverlayTest : public Journey {
protected:
    void SetUp() override {
        MountContent();
        canvas = Instantiate("TutorialOverlayCanvas")->GetComponent<UITutorialCanvas>();
        circle = canvas->HighlightOverlay().Get();
        square = canvas->SquareHighlightOverlay().Get();
        ASSERT_TRUE(circle && square);
        circle->Init(CANVAS.x, CANVAS.y);
        square->Init(CANVAS.x, CANVAS.y);
    }
    static Vector2 Param(const engine::Material& material, const std::string& name) {
        const Vector4 value = material.GetVector(name);
        return {value.x, value.y};
    }
    static constexpr Vector2 CANVAS{1280, 720};

    Ref<UITutorialCanvas> canvas;
    UITutorialHighlightOverlay* circle = nullptr;
    UITutorialSquareHighlightOverlay* square = nullptr;
};

// The figures go to the material in screen pixels from the screen's centre; a circle scales by the height on both
// axes, a frame by each axis's own ratio, and slots past the targets are empty.
TEST_F(HighlightOverlayTest, OpeningsAreSizedAndPlacedInScreenPixels) {
    Service<Screen>().SetSize(2560, 1080); // wider than the canvas: 2 across, 1.5 down
    circle->SetHighlight({{100, 50, 7}, {-200, 0, 0}}, false, Vector2(100, 60), true);
    const engine::Material& round = circle->Material();
    EXPECT_EQ(Param(round, "_CurrentScreenSize"), Vector2(2560, 1080));
    EXPECT_EQ(Param(round, "_Size1"), Vector2(150, 90));
    EXPECT_EQ(Param(round, "_Offset1"), Vector2(200, 75));
    EXPECT_EQ(Param(round, "_Size2"), Vector2(150, 90));
    EXPECT_EQ(Param(round, "_Offset2"), Vector2(-400, 0));
    EXPECT_EQ(Param(round, "_Size3"), Vector2(0, 0));
    EXPECT_EQ(Param(round, "_Size4"), Vector2(0, 0));
    EXPECT_EQ(circle->ShownCount(), 2);
    // The slot panel stands where the material's opening is, and its button on it at half its size.
    const auto* first = RectTransform::Of(circle->ShownSlots().at(0).Get());
    EXPECT_EQ(first->AnchoredPosition(), Vector2(100, 50));
    EXPECT_EQ(first->SizeDelta(), Vector2(75, 60));

    square->SetHighlight({{100, 50, 0}}, Vector2(100, 60));
    EXPECT_EQ(Param(square->Material(), "_Size1"), Vector2(200, 90));
    EXPECT_EQ(Param(square->Material(), "_Offset1"), Vector2(200, 75));
    EXPECT_EQ(Param(square->Material(), "_Size2"), Vector2(0, 0));
}

// A control's square highlight is twice its size, placed at its centre measured from the screen's centre in canvas
// units.
TEST_F(HighlightOverlayTest, AControlsSquareHighlightIsTwiceItsSizeAtItsCentreInCanvasUnits) {
    Service<Screen>().SetSize(1920, 1080);
    const Ref<SceneObject> screen = Build(R"(<canvas><panel id="middle" anchor="center" size="100 40"/>
                 <panel id="corner" anchor="bottom-left" size="100 40"/></canvas>)");
    Frame();
    const RectTransform* middle = RectTransform::Of(screen->FindById("middle"));
    const RectTransform* corner = RectTransform::Of(screen->FindById("corner"));
    ASSERT_TRUE(middle && corner);
    EXPECT_EQ(TutorialHelper::ConvertToSquareHighlightSize(*middle), Vector2(200, 80));
    const Vector3 centred = TutorialHelper::ConvertToSquareHighlightPosition(middle, Vector2(2, 2));
    EXPECT_NEAR(centred.x, 0, 0.01f);
    EXPECT_NEAR(centred.y, 0, 0.01f);
    const Rect shown = corner->ScreenRect();
    const Vector3 offset = TutorialHelper::ConvertToSquareHighlightPosition(corner, Vector2(2, 4));
    EXPECT_NEAR(offset.x, (shown.Center().x - 960) / 2, 0.01f);
    EXPECT_NEAR(offset.y, (shown.Center().y - 540) / 4, 0.01f);
    EXPECT_LT(offset.x, 0) << "left of the centre";
    EXPECT_EQ(TutorialHelper::ConvertToSquareHighlightPosition(nullptr, Vector2(2, 2)), Vector3(-480, -270, 0))
        << "no control stands for the screen's origin";
}

// Past four targets nothing more shows; without a size the overlay's own serves; a world object's screen point is
// measured from the integer half of the screen.
TEST_F(HighlightOverlayTest, FourSlotsAtMostTheOwnSizeAndWorldPointsFromTheScreensCentre) {
    Service<Screen>().SetSize(1281, 720);
    circle->SetHighlight({{640, 360, 0}, {0, 0, 0}, {1281, 720, 0}, {10, 20, 0}, {5, 5, 0}}, true, std::nullopt, false);
    const engine::Material& round = circle->Material();
    EXPECT_EQ(circle->ShownCount(), 4);
    EXPECT_EQ(Param(round, "_Size1"), Vector2(240, 240));
    EXPECT_EQ(Param(round, "_Offset1"), Vector2(0, 0));
    EXPECT_EQ(Param(round, "_Offset2"), Vector2(-640, -360));
    EXPECT_EQ(Param(round, "_Offset3"), Vector2(641, 360));
    EXPECT_EQ(Param(round, "_Offset4"), Vector2(-630, -340));
    EXPECT_FALSE(circle->Material().HasProperty("_Offset5"));
    EXPECT_FALSE(canvas->GetSceneObject()->FindById("openingButton1")->IsActiveSelf()) << "no button asked for";

    // A smaller request empties the slots it no longer uses.
    circle->SetHighlight({{0, 0, 0}}, false, std::nullopt, true);
    EXPECT_EQ(circle->ShownCount(), 1);
    EXPECT_EQ(Param(round, "_Size2"), Vector2(0, 0));
    EXPECT_TRUE(canvas->GetSceneObject()->FindById("openingButton1")->IsActiveSelf());
    EXPECT_FALSE(canvas->GetSceneObject()->FindById("opening2")->IsActiveSelf());
}

// Each overlay is itself a dark layer: shaded all over its canvas but see-through at its openings, a round one in a
// circle and a frame in its own rounded rectangle; without openings it draws nothing.
TEST_F(HighlightOverlayTest, TheLayerIsDarkAroundItsOpeningsAndClearInThem) {
    Service<Screen>().SetSize(1920, 1080);
    Frames(1);
    const Vector2 size = RectTransform::Of(circle->GetSceneObject())->Size();
    ASSERT_EQ(size, Vector2(1920, 1080)) << "the layer covers the canvas";
    circle->Init(size.x, size.y);
    square->Init(size.x, size.y);
    // From the layer's centre, upwards, as the openings are placed.
    const auto alphaAt = [size](const Ref<SceneObject>& layer, float x, float y) {
        const Shared<Sprite>& picture = layer->GetComponent<Image>()->GetSprite();
        if (!picture)
            return -1.0f;
        return picture->Rasterize(size)->GetPixel(int(size.x / 2 + x), int(size.y / 2 + y)).a;
    };
    const Ref<SceneObject> round(circle->GetSceneObject());
    circle->SetHighlight({{-320, 100, 0}, {320, 0, 0}}, false, Vector2(200, 200), false);
    EXPECT_NEAR(alphaAt(round, -320, 100), 0, 0.05f);
    EXPECT_NEAR(alphaAt(round, 320, 0), 0, 0.05f);
    EXPECT_NEAR(alphaAt(round, 320 - 85, 85), 0.72f, 0.05f) << "beside the circle, inside its square";
    EXPECT_NEAR(alphaAt(round, -320, -100), 0.72f, 0.05f) << "below the first opening";
    EXPECT_NEAR(alphaAt(round, 0, 0), 0.72f, 0.05f) << "between the openings";

    const Ref<SceneObject> frame(square->GetSceneObject());
    square->SetHighlight({{0, 0, 0}}, Vector2(400, 200));
    EXPECT_NEAR(alphaAt(frame, -190, 90), 0, 0.05f) << "a frame is open into its corners";
    EXPECT_NEAR(alphaAt(frame, -210, 0), 0.72f, 0.05f);

    circle->SetHighlight({}, false, std::nullopt, false);
    EXPECT_EQ(alphaAt(round, 0, 0), -1.0f) << "no layer without openings";
}

} // namespace
} // namespace pellinor
