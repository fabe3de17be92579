#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/flat_renderers.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/scene/element.h"
#include "engine/scene/layer.h"
#include "engine/ui/rect_transform.h"
#include "support/engine/screen_test.h"

namespace engine {
namespace {

REGISTER_ELEMENT(barerect, RectTransform, [](ElementBuilder&) {});

MATCHER_P(IsNear, expected, "") {
    *result_listener << arg.ToHtml() << " against " << expected.ToHtml();
    return glm::distance(arg.ToVector(), expected.ToVector()) < 0.04f;
}

class RenderTest : public ScreenTest {
protected:
    RenderTest() { Service<Screen>().SetSize(320, 180); }

    /// Ten units from the origin, seeing ten pixels a unit.
    Ref<Camera> AddCamera(const std::string& attributes = "position='0 0 -10'") {
        return Build("<camera orthographic='true' orthographicSize='9' background='#000' " + attributes + "/>")
            ->GetComponent<Camera>();
    }
    Color PixelAt(float x, float y) { return Shot()->GetPixel(160 + int(x * 10), 90 + int(y * 10)); }
    static float Brightness(Color color) { return color.r + color.g + color.b; }
};

TEST_F(RenderTest, ScreenPointsRaysAndTheFrustumAgreeWithThePicture) {
    const auto camera = Build("<camera position='3 6 -8' lookAt='0 1 0' minimumAspect='2'/>")->GetComponent<Camera>();
    const Vector3 point(2, 0.5f, 1);
    Build("<mesh shader='unlit' color='#F00' size='0.3' position='2 0.5 1'/>");

    const Vector3 screen = camera->WorldToScreenPoint(point);
    EXPECT_THAT(Shot()->GetPixel(int(screen.x), int(screen.y)), IsNear(Color::RED));
    EXPECT_LT(Distance(camera->ScreenToWorldPoint(screen), point), 1e-3);
    const Ray ray = camera->ScreenPointToRay(Vector2(screen));
    EXPECT_LT(Distance(ray.GetPoint(Distance(ray.origin, point)), point), 1e-2);
    EXPECT_TRUE(camera->FrustumPlanes().Intersects(Bounds{point, VECTOR_ONE}));
    EXPECT_FALSE(camera->FrustumPlanes().Intersects(Bounds{{6, 12, -16}, VECTOR_ONE}));
}

TEST_F(RenderTest, APhysicalCameraFramesThroughItsLensAndGivesBackItsOwnAngleWhenSwitchedOff) {
    const auto camera =
        Build("<camera position='0 0 -10' fov='40' focalLength='12' sensorSize='36 24'/>")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40) << "the lens counts only on a physical camera";
    camera->SetUsePhysicalProperties(true);
    EXPECT_NEAR(camera->FieldOfView(), 90, 1e-3) << "a 24 mm high sensor behind a 12 mm lens";
    EXPECT_NEAR(camera->ViewHeightAt(10), 20, 1e-3);
    // A point at the top edge of the lens's view sits at the top of the screen.
    EXPECT_NEAR(camera->WorldToViewportPoint({0, 10, 0}).y, 1, 1e-4);
    camera->SetFocalLength(0);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40) << "a lens of no length leaves the angle set";
    camera->SetFocalLength(12);
    camera->SetUsePhysicalProperties(false);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);
}

TEST_F(RenderTest, TheDeepestBaseCameraShowsUnderTheOverlaysEachSeeingItsOwnLayers) {
    AddCamera("position='0 0 -10' mask='Nothing' depth='-1'");
    const auto base = AddCamera("position='0 0 -10' mask='Default'");
    AddCamera("position='0 0 -10' mask='UI' overlay='true' depth='-5'");
    Build("<mesh shader='unlit' color='#F00' size='8 8 1'/>");
    Build("<mesh shader='unlit' color='#0F0' size='2' position='0 0 5' layer='UI'/>");

    EXPECT_EQ(Camera::Main(), base);
    EXPECT_THAT(PixelAt(0, 0), IsNear(Color::GREEN));
    EXPECT_THAT(PixelAt(3, 0), IsNear(Color::RED));
    base->SetEnabled(false);
    EXPECT_THAT(PixelAt(3, 0), IsNear(Color::BLACK));
    EXPECT_THAT(base->RenderToTexture(64, 64)->GetPixel(32, 32), IsNear(Color::RED));
}

TEST_F(RenderTest, ACameraDrawsARendererThatReachesItsLayersAfterAnEarlierFrame) {
    AddCamera("position='0 0 -10' mask='Nothing'");
    AddCamera("position='0 0 -10' mask='UI' overlay='true'");
    const Ref<SceneObject> moved = Build("<mesh shader='unlit' color='#F00' size='2' position='-3 0 0'/>");
    const Ref<SceneObject> woken =
        Build("<mesh shader='unlit' color='#0F0' size='2' position='3 0 0' layer='UI' active='false'/>");
    EXPECT_THAT(PixelAt(-3, 0), IsNear(Color::BLACK)) << "no renderer on the overlay's layers";
    EXPECT_THAT(PixelAt(3, 0), IsNear(Color::BLACK));

    moved->SetLayer(LayerByName("UI"));
    EXPECT_THAT(PixelAt(-3, 0), IsNear(Color::RED)) << "moved onto a seen layer";
    woken->SetActive(true);
    EXPECT_THAT(PixelAt(3, 0), IsNear(Color::GREEN)) << "activated on a seen layer";
    moved->SetLayerRecursively(LayerByName("Default"));
    woken->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_THAT(PixelAt(-3, 0), IsNear(Color::BLACK));
    EXPECT_THAT(PixelAt(3, 0), IsNear(Color::BLACK));
    woken->GetComponent<MeshRenderer>()->SetEnabled(true);
    EXPECT_THAT(PixelAt(3, 0), IsNear(Color::GREEN)) << "enabled again";
}

TEST_F(RenderTest, AModelLightsPaintsDarkensFlashesBlinksAndHidesItsParts) {
    AddCamera();
    Build("<light rotation='0 90 0'/>");
    const auto model = Build(R"(<model rim='0' palette='hair #000; skin #C04040'>
        <mesh shape='sphere' size='10' paint='skin'/>
        <mesh shader='unlit' color='#00F' size='2 4 1' position='10 0 0' blend='1'/></model>)")
                           ->GetComponent<ModelRenderer>();
    const Color lit = PixelAt(-3, 0);
    EXPECT_GT(lit.r, lit.g * 2);
    EXPECT_GT(Brightness(lit), Brightness(PixelAt(3, 0)) * 1.2f);

    model->GetMaterial().SetFloat("_isTarget", 0);
    EXPECT_THAT(PixelAt(-3, 0), IsNear(lit)) << "only while aiming";
    Service<RenderWorld>().SetGlobalFloat("_DefaultAimingLightValue", 1);
    EXPECT_LT(Brightness(PixelAt(-3, 0)), Brightness(lit) / 2);
    model->GetMaterial().SetFloat("_isTarget", 1);
    model->GetMaterial().SetFloat("_Enable_Indicator", 1);
    EXPECT_GT(PixelAt(-3, 0).g, 0.7);
    model->GetMaterial().SetFloat("_Enable_Indicator", 0);

    EXPECT_THAT(PixelAt(10, 1.5f), IsNear(Color::BLUE));
    model->SetBlendShapeWeight(1, 100);
    EXPECT_THAT(PixelAt(10, 1.5f), IsNear(Color::BLACK));
    model->SetEnabled(false);
    EXPECT_THAT(PixelAt(-3, 0), IsNear(Color::BLACK));
}

TEST_F(RenderTest, ARimLightsTheEdgeAGlossTheSpotFacingTheLightAndAPatternItsCells) {
    AddCamera();
    // The light falls along +x, so the gloss sits on the left half, where the surface faces between it and the eye.
    Build("<light rotation='0 90 0'/>");
    const auto pictureOf = [&](const std::string& attributes) {
        const Ref<SceneObject> sphere =
            Build(fmt::format("<mesh shape='sphere' size='16' color='#808080' outline='0' {}/>", attributes));
        const TexturePtr shot = Shot();
        sphere->SetActive(false);
        return shot;
    };
    const TexturePtr plain = pictureOf("rim='0' gloss='0'"), rim = pictureOf("rim='1' gloss='0'"),
                     gloss = pictureOf("rim='0' gloss='1'");
    const auto at = [](const TexturePtr& shot, float x, float y) {
        return shot->GetPixel(160 + int(x * 10), 90 + int(y * 10));
    };
    // The edge turned from the eye, the middle, a point half way out on the dark side, and the spot whose normal lies
    // half way between the eye and the light.
    const Vector2 edge(7.8f, 0), middle(0, 0), darkSide(4, 0), spot(-5.6f, 0);
    EXPECT_GT(Brightness(at(rim, edge.x, edge.y)), Brightness(at(plain, edge.x, edge.y)) + 0.3f);
    EXPECT_GT(Brightness(at(gloss, spot.x, spot.y)), Brightness(at(plain, spot.x, spot.y)) + 0.3f);
    for (const Vector2& point : {middle, darkSide, spot})
        EXPECT_THAT(at(rim, point.x, point.y), IsNear(at(plain, point.x, point.y))) << "no rim at " << point.x;
    for (const Vector2& point : {middle, darkSide, edge})
        EXPECT_THAT(at(gloss, point.x, point.y), IsNear(at(plain, point.x, point.y))) << "no gloss at " << point.x;

    // Stripes across a face towards the eye, four units apart: the pattern's colour about x 0, the surface's at x 2.
    Build("<mesh size='16 16 1' color='#804020' rim='0' outline='0' pattern='Stripes' patternColor='#FFFFFF' "
          "patternSize='2'/>");
    const TexturePtr stripes = Shot();
    const Color inStripe = at(stripes, 0.3f, 3), between = at(stripes, 2, 3);
    EXPECT_GT(inStripe.g, between.g * 2 + 0.05f) << inStripe.ToHtml() << " against " << between.ToHtml();
    EXPECT_GT(between.r, between.g * 1.5f) << between.ToHtml();
}

// A solid covers the pixels whose centres it covers, on a picture of odd sides as well, whether it lies inside the
// picture or reaches far past its edges.
TEST_F(RenderTest, ASolidCoversThePixelsWhoseCentresItCoversWhereverItReaches) {
    Service<Screen>().SetSize(321, 181);
    Service<Quality>() = {1, Antialiasing::None};
    AddCamera();
    // 181 pixels over 18 units, the middle of the picture at 160.5 and 90.5 pixels.
    const float pixel = 18.0f / 181;
    const auto at = [&](float pixels, float middle) { return (pixels - middle) * pixel; };
    const float left = at(100.25f, 160.5f), right = at(220.75f, 160.5f);
    const float bottom = at(40.25f, 90.5f), top = at(140.75f, 90.5f);
    const auto box = Build("<mesh shader='unlit' color='#F00'/>");
    for (const float reach : {0.0f, 20.0f, 100.0f}) {
        // Reaching past the picture's right and top edges by `reach` units.
        box->GetComponent<MeshRenderer>()->SetShape({Shape::Box, {right - left + reach, top - bottom + reach, 1}});
        box->GetTransform()->SetPosition({(left + right + reach) / 2, (bottom + top + reach) / 2, 0});
        const TexturePtr shot = Shot();
        const auto isRed = [&](int x, int y) { return shot->GetPixel(x, y).r > 0.5f; };
        for (const int y : {41, 90, 140}) {
            EXPECT_FALSE(isRed(99, y)) << y << " reaching " << reach;
            EXPECT_TRUE(isRed(100, y)) << y << " reaching " << reach;
            EXPECT_TRUE(isRed(220, y)) << y << " reaching " << reach;
            EXPECT_EQ(isRed(221, y), reach > 0) << y << " reaching " << reach;
        }
        for (const int x : {101, 160, 219}) {
            EXPECT_FALSE(isRed(x, 39)) << x << " reaching " << reach;
            EXPECT_TRUE(isRed(x, 40)) << x << " reaching " << reach;
            EXPECT_TRUE(isRed(x, 140)) << x << " reaching " << reach;
            EXPECT_EQ(isRed(x, 141), reach > 0) << x << " reaching " << reach;
        }
    }
}

TEST_F(RenderTest, TheVolumeEnabledLastGivesFogAndSkyAtEveryQuality) {
    AddCamera();
    Build("<mesh size='4'/>");
    Build("<volume fog='#F00' fogRange='0 1' sky='#F00'/>");
    const auto second = Build("<volume fog='#0F0' fogRange='0 1' sky='#00F' horizon='#00F'/>");
    for (const Antialiasing antialiasing : EnumValues<Antialiasing>()) {
        for (const float scale : {0.5f, 1.0f}) {
            Service<Quality>() = {scale, antialiasing};
            EXPECT_THAT(PixelAt(1, 1), IsNear(Color::GREEN));
            EXPECT_THAT(PixelAt(8, 5), IsNear(Color::BLUE));
        }
    }
    second->SetActive(false);
    EXPECT_THAT(PixelAt(1, 1), IsNear(Color::RED));
}

TEST_F(RenderTest, TheSkyPaintsOverAllThatAnEarlierFrameLeftAtEveryQuality) {
    AddCamera();
    Build("<volume sky='#00F' horizon='#00F'/>");
    const auto wall = Build("<mesh shader='unlit' color='#F00' size='40 40 1'/>");
    for (const Antialiasing antialiasing : EnumValues<Antialiasing>()) {
        for (const float scale : {0.5f, 1.0f}) {
            Service<Quality>() = {scale, antialiasing};
            wall->SetActive(true);
            EXPECT_THAT(PixelAt(0, 0), IsNear(Color::RED));
            wall->SetActive(false);
            // The picture's colour is not cleared under a sky, so every pixel of the wall must be painted over.
            const auto shot = Shot();
            for (const auto [x, y] : {std::pair(0, 0), {319, 0}, {0, 179}, {319, 179}, {160, 90}})
                EXPECT_THAT(shot->GetPixel(x, y), IsNear(Color::BLUE)) << x << ", " << y << " at " << scale;
        }
    }
}

TEST_F(RenderTest, OutlinesOfAPassOfManySolidsStayBehindWhatTheSurfacePassDrewInFrontAtEveryQuality) {
    AddCamera();
    // Enough outlined spheres that each pass of solids is handed to the rasterisers apart, behind an unlit wall.
    for (int x = -15; x <= 15; x++) {
        for (int y = -8; y <= 8; y++)
            Build(fmt::format("<mesh shape='sphere' size='0.6' color='#0F0' position='{} {} 2' outline='0.5'/>", x, y));
    }
    Build("<mesh shader='unlit' color='#F00' size='14 14 1' position='7 0 -2'/>");
    for (const Antialiasing antialiasing : EnumValues<Antialiasing>()) {
        for (const float scale : {0.5f, 1.0f}) {
            Service<Quality>() = {scale, antialiasing};
            const auto shot = Shot();
            const float outline = Brightness(shot->GetPixel(160 - 15, 90));
            EXPECT_GT(outline, 0.05f);
            EXPECT_LT(outline, Brightness(shot->GetPixel(160 - 10, 90)) * 0.75f) << "between two spheres";
            int uncovered = 0;
            for (int x = 160 + 2; x < 160 + 138; x++) {
                for (int y = 90 - 68; y < 90 + 68; y++)
                    uncovered += glm::distance(shot->GetPixel(x, y).ToVector(), Color::RED.ToVector()) > 0.04f;
            }
            EXPECT_EQ(uncovered, 0) << "at " << scale << " with smoothing " << int(antialiasing);
        }
    }
}

TEST_F(RenderTest, ADecalIsCutToAFanAboutItsForwardAxis) {
    AddCamera("position='0 10 0' rotation='90 0 0'");
    const auto decal = Build("<decal size='14 14 1' color='#F00' fill='1'/>")->GetComponent<DecalProjector>();
    EXPECT_GT(PixelAt(0, -5).r, 0.5);
    decal->GetMaterial().SetFloat("_Radius", 90);
    EXPECT_GT(PixelAt(2, 5).r, 0.5);
    EXPECT_THAT(PixelAt(5, 2), IsNear(Color::BLACK));
}

TEST_F(RenderTest, LikeMeshesAndSmallTexturesShareDrawCallsAndUploadOnce) {
    AddCamera();
    Service<Quality>().antialiasing = Antialiasing::None;
    DrawList list;
    for (int i = 0; i < 40; i++) {
        Build(fmt::format("<mesh shape='sphere' color='#{:03}' position='{} 0 0' outline='0.1'/>", i * 7, i / 4));
        list.AddQuad({i * 8.0f, 0, 8, 8}, std::make_shared<Texture>(8, 8));
        list.AddBox({i * 8.0f, 20, 8, 8}, {});
    }
    Service<RenderWorld>().EventCollectCanvases.Add(&listener, [&](auto& canvases) { canvases.push_back({&list}); });

    Shot();
    const int uploads = Display().GetStatistics().textureUploads;
    Shot();
    // The meshes' two passes, the plain boxes, which need no texture, and the forty textures in one.
    EXPECT_EQ(Display().GetStatistics().drawCalls, 4);
    EXPECT_EQ(Display().GetStatistics().textureUploads, uploads);
}

TEST_F(RenderTest, AMeshFirstDrawnAfterManyOthersFillTheirSharedBuffersIsDrawnWhole) {
    AddCamera();
    // Forty rings of the finest cut, each its own mesh of about two thousand corners: more than one buffer of 16-bit
    // indices holds.
    std::vector<Ref<SceneObject>> rings;
    for (int i = 0; i < 40; i++)
        rings.push_back(Build(fmt::format("<mesh shape='torus' shader='unlit' color='#F00' size='22' thickness='{}'/>",
                                          0.2f + 0.01f * float(i))));
    EXPECT_THAT(PixelAt(8, 0), IsNear(Color::RED));
    for (const Ref<SceneObject>& ring : rings)
        ring->SetActive(false);
    Build("<mesh shape='sphere' shader='unlit' color='#0F0' size='10'/>");
    for (const Vector2& inside : {Vector2(0, 0), Vector2(3, 3), Vector2(-4.5f, 0), Vector2(0, -4.5f)})
        EXPECT_THAT(PixelAt(inside.x, inside.y), IsNear(Color::GREEN)) << inside.x << " " << inside.y;
    for (const Vector2& outside : {Vector2(5.5f, 0), Vector2(0, 5.5f), Vector2(4, 4)})
        EXPECT_THAT(PixelAt(outside.x, outside.y), IsNear(Color::BLACK)) << outside.x << " " << outside.y;
}

// Each call's instances are drawn where they stand, whether the call before it had more of them or fewer, and after
// a frame whose calls had other counts.
TEST_F(RenderTest, EachCallsInstancesAreDrawnWhereTheyStandAfterCallsOfOtherCounts) {
    AddCamera();
    Service<Quality>().antialiasing = Antialiasing::None;
    std::vector<Ref<SceneObject>> boxes, spheres;
    for (int i = 0; i < 24; i++) {
        boxes.push_back(
            Build(fmt::format("<mesh shape='box' shader='unlit' color='#F00' size='0.8' position='{} 4 0'/>", i - 12)));
        spheres.push_back(Build(
            fmt::format("<mesh shape='sphere' shader='unlit' color='#0F0' size='0.8' position='{} -4 0'/>", i - 12)));
    }
    for (const auto& [boxCount, sphereCount] : {std::pair{2, 24}, {24, 3}, {5, 24}, {1, 1}}) {
        for (int i = 0; i < 24; i++) {
            boxes[size_t(i)]->SetActive(i < boxCount);
            spheres[size_t(i)]->SetActive(i < sphereCount);
        }
        const auto shot = Shot();
        for (int i = 0; i < 24; i++) {
            const auto at = [&](int y) { return shot->GetPixel(160 + (i - 12) * 10, 90 + y * 10); };
            EXPECT_THAT(at(4), IsNear(i < boxCount ? Color::RED : Color::BLACK)) << i << " of " << boxCount;
            EXPECT_THAT(at(-4), IsNear(i < sphereCount ? Color::GREEN : Color::BLACK)) << i << " of " << sphereCount;
        }
    }
}

// A picture painted when it is first drawn, as a text's is, goes to the card once, also where the interface's uploads
// wait until the scene under it has been set up.
TEST_F(RenderTest, APaintedTextureGoesToTheCardOnceAtEveryQuality) {
    AddCamera();
    Build("<mesh size='12' color='#00F'/>");
    DrawList list;
    Service<RenderWorld>().EventCollectCanvases.Add(&listener, [&](auto& canvases) { canvases.push_back({&list}); });
    for (const Antialiasing antialiasing : EnumValues<Antialiasing>()) {
        Service<Quality>() = {1, antialiasing};
        list.Clear();
        list.AddQuad({20, 20, 30, 30}, std::make_shared<Texture>(
                                           8, 8, [](Texture& blank) { std::ranges::fill(blank.Edit(), 0xFF00FF00); }));
        const int before = Display().GetStatistics().textureUploads;
        Shot();
        EXPECT_EQ(Display().GetStatistics().textureUploads, before + 1) << "with smoothing " << int(antialiasing);
        const TexturePtr shot = Shot();
        EXPECT_EQ(Display().GetStatistics().textureUploads, before + 1) << "with smoothing " << int(antialiasing);
        EXPECT_THAT(shot->GetPixel(35, 35), IsNear(Color::GREEN));
    }
}

TEST_F(RenderTest, AClippedSlicedTintedPanelAndABlurLieOverALitFigure) {
    AddCamera();
    Build("<model><mesh shape='sphere' size='16' color='#00F'/></model>");
    const Color figure = PixelAt(2, 0);
    const Sprite frame("frame", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 30">
        <rect width="30" height="30" fill="#FFF"/><rect x="10" y="10" width="10" height="10" fill="#F00"/></svg>)");
    DrawList list;
    list.AddBlur({220, 0, 100, 180});
    list.PushClip({0, 0, 160, 180});
    list.AddSlicedSprite({100, 40, 120, 100}, frame, Vector4(10), {1, 1, 0, 0.5f});
    Service<RenderWorld>().EventCollectCanvases.Add(&listener, [&](auto& canvases) { canvases.push_back({&list}); });

    EXPECT_THAT(PixelAt(2, 0), IsNear(figure)) << "clipped";
    const Color middle = PixelAt(-2, 0), border = PixelAt(-5.5f, 0);
    EXPECT_NEAR(middle.r, 0.5, 0.05);
    EXPECT_NEAR(middle.g, 0, 0.05);
    EXPECT_GT(middle.b, 0.3) << "the figure shows through";
    EXPECT_NEAR(border.g, 0.5, 0.08);
    EXPECT_NEAR(PixelAt(-4, 0).g, 0, 0.05) << "the border keeps its width";
    EXPECT_GT(PixelAt(8.3f, 0).b, 0.05) << "blurred past the figure's edge";
}

// The interface is worked out while the scene is still being drawn, and its paint is held back until the scene's
// picture is finished: at every quality it lies over that picture just as over the same picture drawn as a texture,
// and a texture changed since the last frame shows its new pixels.
TEST_F(RenderTest, TheInterfaceLiesOverTheFinishedSceneAsOverItsPicture) {
    const Ref<SceneObject> eye = Build("<camera orthographic='true' orthographicSize='9' position='0 0 -10'/>");
    Build(
        "<model><mesh shape='sphere' size='12' color='#00F'/><mesh size='3' color='#FF0' position='5 3 -6'/></model>");
    const auto badge = std::make_shared<Texture>(16, 16);
    DrawList interface, picture;
    std::vector<CanvasDraw> drawn;
    Service<RenderWorld>().EventCollectCanvases.Add(
        &listener, [&](auto& canvases) { std::ranges::copy(drawn, back_inserter(canvases)); });
    int round = 0;
    for (const Antialiasing antialiasing : EnumValues<Antialiasing>()) {
        for (const float scale : {0.5f, 1.0f}) {
            Service<Quality>() = {scale, antialiasing};
            eye->SetActive(true);
            drawn.clear();
            const TexturePtr scene = Shot();
            // A new colour for the badge each round, so that it is uploaded again in the frame that draws it.
            const uint32_t colour = ++round % 2 ? 0xFFFF0000 : 0xFF00FF00;
            std::ranges::fill(badge->Edit(), colour);
            interface.Clear();
            interface.AddBox({20, 20, 120, 60}, {.fill = Color(0, 0.5f, 0, 0.5f), .radii = Vector4(12)});
            interface.AddQuad({150, 40, 32, 32}, badge, Color(1, 1, 1, 0.75f));
            interface.AddBlur({200, 90, 100, 70});
            interface.AddBox({210, 100, 40, 20},
                             {.fill = Color(0.4f, 0, 0.4f, 0.8f), .shadowSize = 6, .shadow = Color(0, 0, 0, 0.5f)});
            drawn = {{&interface}};
            const TexturePtr over = Shot();

            eye->SetActive(false);
            picture.Clear();
            picture.AddQuad({0, 0, 320, 180}, scene);
            drawn = {{&picture}, {&interface}};
            const TexturePtr plain = Shot();
            int differing = 0;
            for (int y = 0; y < 180; y++) {
                for (int x = 0; x < 320; x++)
                    differing += over->GetPixel(x, y).ToVector() != plain->GetPixel(x, y).ToVector();
            }
            EXPECT_EQ(differing, 0) << EnumName(antialiasing) << " at " << scale;
            EXPECT_GT(colour == 0xFFFF0000 ? over->GetPixel(166, 56).r : over->GetPixel(166, 56).g, 0.7f)
                << "the badge's new colour, at " << scale;
        }
    }
}

// A texture that the interface changed is sent late, but a camera drawn after the smoothed one still shows it new.
TEST_F(RenderTest, ATextureChangedForTheInterfaceIsNewInACameraDrawnAfterTheScene) {
    AddCamera("position='0 0 -10' mask='Default'");
    AddCamera("position='0 0 -10' mask='UI' overlay='true'");
    Build("<mesh size='12' color='#00F'/>");
    Service<Quality>() = {1, Antialiasing::Fast};
    const auto badge = std::make_shared<Texture>(8, 8);
    DrawList interface, sign;
    interface.AddQuad({20, 20, 30, 30}, badge);
    sign.AddQuad({2, 2, 3, 3}, badge);
    Service<RenderWorld>().EventCollectCanvases.Add(&listener, [&](auto& canvases) {
        canvases.push_back({&interface});
        canvases.push_back({.list = &sign, .mode = CanvasDraw::Mode::World, .layer = LayerByName("UI")});
    });
    for (const Color colour : {Color::RED, Color::GREEN, Color::RED}) {
        std::ranges::fill(badge->Edit(), colour == Color::RED ? 0xFFFF0000 : 0xFF00FF00);
        const TexturePtr shot = Shot();
        EXPECT_THAT(shot->GetPixel(35, 35), IsNear(colour)) << "the interface";
        EXPECT_THAT(shot->GetPixel(195, 125), IsNear(colour)) << "the camera over the scene";
    }
}

TEST_F(RenderTest, ACameraCanvasCoversWhatIsBehindItsPlaneOnly) {
    const auto camera = AddCamera();
    Build("<mesh shader='unlit' color='#0F0' size='2' position='-3 0 -2'/>");
    Build("<mesh shader='unlit' color='#0F0' size='2' position='3 0 2'/>");
    DrawList list;
    list.AddQuad({-8, -8, 16, 16}, nullptr, Color::RED);
    Service<RenderWorld>().EventCollectCanvases.Add(&listener, [&](auto& canvases) {
        canvases.push_back({.list = &list, .mode = CanvasDraw::Mode::Camera, .camera = camera});
    });

    EXPECT_THAT(PixelAt(-3, 0), IsNear(Color::GREEN));
    EXPECT_THAT(PixelAt(3, 0), IsNear(Color::RED));
}

TEST_F(RenderTest, ParticlesFreezeAtSpeedZeroAndOutliveAStop) {
    const auto system = Build("<particles loop='true' burst='5' rate='10' life='1'/>")->GetComponent<ParticleSystem>();
    Seconds(0.55);
    EXPECT_EQ(system->ParticleCount(), 10);
    system->SetSimulationSpeed(0);
    Seconds(3);
    EXPECT_EQ(system->ParticleCount(), 10);

    system->SetSimulationSpeed(2);
    system->Stop();
    EXPECT_TRUE(system->IsPlaying());
    Seconds(0.55);
    EXPECT_FALSE(system->IsPlaying());
    system->Play();
    Frame();
    EXPECT_EQ(system->ParticleCount(), 5);
}

// A particle moves each frame by its velocity, which drag slows and gravity pulls down: the picture puts it where the
// plain step by step sum does, and not where it would be without drag or without the move.
TEST_F(RenderTest, AParticleMovesAsItsDragAndGravityDecide) {
    AddCamera();
    Build("<particles burst='1' life='10' speed='8' drag='1' gravity='2' emitter='cone' spread='0' size='0.4' "
          "stamp='square' color='#F00' additive='false'/>");
    constexpr int FRAMES = 60;
    const float seconds = float(FRAME), slowing = std::exp(-1 * seconds);
    float height = 0, speed = 8;
    // Emitted in the first frame, moved in each later one.
    for (int i = 1; i < FRAMES; i++) {
        speed = speed * slowing - 2 * seconds;
        height += speed * seconds;
    }
    Frames(FRAMES);
    EXPECT_GT(height, 4.1f);
    EXPECT_LT(height, 4.4f);
    EXPECT_THAT(PixelAt(0, height), IsNear(Color::RED));
    for (const float elsewhere : {height - 0.5f, height + 0.5f})
        EXPECT_LT(PixelAt(0, elsewhere).r, 0.2) << elsewhere;
}

/// Plays a system again on its second late update without particles, after the system's own late update of the same
/// pass has found it idle.
class Replayer : public Component {
public:
    Ref<ParticleSystem> system;
    bool hasPlayed = false;

private:
    void OnLateUpdate() override {
        idleUpdates = system->IsPlaying() ? 0 : idleUpdates + 1;
        if (idleUpdates == 2 && !std::exchange(hasPlayed, true))
            system->Play();
    }
    int idleUpdates = 0;
};

// An idle system leaves the late updates until it plays again, and it then runs once a frame whatever woke it: a play
// (the reference), an enable with its autoplay, a play while disabled followed by the enable, or a play in the pass
// that found it idle.
TEST_F(RenderTest, AnIdleSystemPlaysAgainOnceAFrameWhateverWakesIt) {
    const auto build = [&](bool autoPlay) {
        return Build(std::string("<particles duration='0.1' rate='100' life='0.5' autoPlay='") +
                     (autoPlay ? "true" : "false") + "'/>")
            ->GetComponent<ParticleSystem>();
    };
    const auto enabled = build(true), enabledAfter = build(false), reference = build(true);
    const auto replayed = build(true);
    const auto replayer = replayed->GetSceneObject()->AddComponent<Replayer>();
    replayer->system = replayed;
    for (int i = 0; i < 120 && !replayer->hasPlayed; i++)
        Frame();
    ASSERT_TRUE(replayer->hasPlayed);
    reference->Play();
    enabled->SetEnabled(false);
    enabled->SetEnabled(true);
    enabledAfter->SetEnabled(false);
    enabledAfter->Play();
    EXPECT_FALSE(enabledAfter->IsActiveAndEnabled());
    enabledAfter->SetEnabled(true);
    for (int i = 0; i < 3; i++)
        Frame();
    EXPECT_GT(reference->ParticleCount(), 2);
    for (const auto& system : {enabled, enabledAfter, replayed})
        EXPECT_EQ(system->ParticleCount(), reference->ParticleCount());
}

TEST_F(RenderTest, ParticlesOnAUIElementAreDrawnInCanvasUnits) {
    Mount(R"(<barerect address='Sparks' anchoredPosition='600 0'>
        <ParticleSystem burst='1' speed='0' life='2' size='240' stamp='square' color='#F00' additive='false'/>
        <UIParticles/></barerect>)");
    Preview("Sparks");
    EXPECT_THAT(PixelAt(11.5f, 0), IsNear(Color::RED));
    EXPECT_LT(PixelAt(12.5f, 0).r, 0.2);
}

TEST_F(RenderTest, ATrailWithAnInfiniteLifetimeKeepsItsPoints) {
    const auto trail = Build("<trail lifetime='0.5' width='2'/>")->GetComponent<TrailRenderer>();
    for (int i = 0; i < 10; i++) {
        trail->GetTransform()->SetPosition({i, 0, 0});
        Frame();
    }
    AddCamera();
    EXPECT_GT(PixelAt(8, 0).r, 0.3);
    trail->SetLifetime(FLOAT_INFINITY);
    Seconds(2);
    EXPECT_EQ(trail->PointCount(), 10);
    trail->SetLifetime(0.5f);
    Frame();
    EXPECT_LE(trail->PointCount(), 1);
}

// A texture group's level bias halves the resolution of the pictures of that group alone: the scene's own, those
// within a figure, and those of particles and added light.
TEST_F(RenderTest, ATextureGroupsLevelBiasCoarsensThePicturesOfThatGroupAlone) {
    AddCamera();
    struct Case {
        const char* group;
        const char* xml;
    };
    const Case cases[] = {
        {"Env", "<billboard stamp='ring' size='16' color='#FFF'/>"},
        {"Character", "<model><billboard stamp='ring' size='16' color='#FFF'/></model>"},
        {"Effect", "<billboard stamp='ring' size='16' color='#FFF' shader='additive' textureGroup='Effect'/>"},
        {"Effect", "<particles burst='1' life='100' speed='0' size='16' stamp='ring' color='#FFF'/>"},
    };
    Quality& quality = Service<Quality>();
    for (const Case& test : cases) {
        const Ref<SceneObject> shown = Build(test.xml);
        Frames(2);
        const TexturePtr fine = Shot();
        const auto differs = [&fine](const TexturePtr& other) {
            int count = 0;
            for (int y = 0; y < fine->Height(); y++)
                for (int x = 0; x < fine->Width(); x++) {
                    const Color a = fine->GetPixel(x, y), b = other->GetPixel(x, y);
                    count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
                }
            return count;
        };
        for (const char* other : {"Env", "Character", "Effect"})
            if (std::string_view(other) != test.group)
                quality.textureLevelBias[other] = 4;
        EXPECT_EQ(differs(Shot()), 0) << test.xml << ": another group's bias";
        quality.textureLevelBias[test.group] = 4;
        EXPECT_GT(differs(Shot()), 500) << test.xml << ": its own group's bias";
        quality.textureLevelBias.clear();
        EXPECT_EQ(differs(Shot()), 0) << test.xml;
        DestroyImmediate(shown.Get());
    }
}

// A reduced texture averages the pixels that each of its own covers, and is made once for its source and level.
TEST(ReducedTexture, AveragesTheCoveredPixelsAndIsKeptForItsSource) {
    const auto texture = std::make_shared<Texture>(4, 2);
    const std::span<uint32_t> pixels = texture->Edit();
    std::ranges::fill(pixels, 0xFF000000u);
    pixels[0] = pixels[1] = pixels[4] = pixels[5] = 0xFF0000FFu;
    const TexturePtr half = ReducedTexture(texture, 1);
    ASSERT_EQ(half->Width(), 2);
    ASSERT_EQ(half->Height(), 1);
    EXPECT_EQ(half->Pixels()[0], 0xFF0000FFu);
    EXPECT_EQ(half->Pixels()[1], 0xFF000000u);
    EXPECT_EQ(ReducedTexture(texture, 1), half);
    EXPECT_EQ(ReducedTexture(texture, 0), texture);
    const TexturePtr tiny = ReducedTexture(texture, 5);
    EXPECT_EQ(tiny->Width(), 1);
    EXPECT_EQ(tiny->Height(), 1);
    EXPECT_EQ(tiny->Pixels()[0] & 0xFFu, 0x80u) << "half of the pixels were red";
}

} // namespace
} // namespace engine
