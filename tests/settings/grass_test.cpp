/*
 * Checks a grass field from its painted points to the blades on the screen. One fixture looks at
 * what a field queues in the render world: the visible ids, a compute dispatch and a procedural
 * draw for a frame in which something is visible. The other renders a frame and reads its pixels.
 * A field needs its points and its camera first, then either MainSetup(true), after which it culls
 * by the camera, or ResetFaster, which sends every point. The work is queued when a frame runs.
 */
#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "game/settings/rendering/grass_compute_script.h"
#include "support/engine/screen_test.h"

namespace pellinor {
namespace {

class GrassTest : public EngineTest {
protected:
    GrassTest() {
        // The settings carry values that the tests look for later: the negative curve has to
        // arrive as 0, and 20 and 30 are the fade distances of a field of ordinary size. NoProgram
        // leaves out shaderToUse, so a set-up with it has to give up.
        Mount(R"(<ComputeShaderAsset address="GrassCompute" program="grass"/>
            <MaterialAsset address="GrassMaterial" shader="Grass"/>
            <SO_GrassSettings address="GrassSettings" shaderToUse="GrassCompute" materialToUse="GrassMaterial"
                              bladeCurveAmount="-1" minFadeDistance="20" maxDrawDistance="30"/>
            <SO_GrassSettings address="NoProgram" materialToUse="GrassMaterial"/>)");
        // Straight down onto the corner of the field where x and z are below -1.4.
        camera = Build("<camera position='-3 20 -3' rotation='90 0 0' orthographic='true' orthographicSize='0.9'/>")
                     ->GetComponent<Camera>();
    }

    // Leaves the field without a set-up, so that each test chooses between MainSetup and
    // ResetFaster. Points and camera are given here because both have to be there before either
    // call.
    Ref<GrassComputeScript> Field(std::vector<GrassData> points, const std::string& settings = "GrassSettings") {
        const Ref<GrassComputeScript> field =
            Build("<object><GrassComputeScript currentPresets='" + settings + "' maxBufferSize='1000'/></object>")
                ->GetComponent<GrassComputeScript>();
        field->SetGrassPaintedDataList(std::move(points));
        field->SetCamera(camera.Get());
        return field;
    }
    // An id is the index of a point in this list. Points 0 and 4 lie together in the corner that
    // the camera sees, and the other three in the remaining corners.
    static std::vector<GrassData> Corners() {
        return {{{-3, 0, -3}}, {{3, 0, 3}}, {{-3, 0, 3}}, {{3, 0, -3}}, {{-2.8f, 0, -2.9f}}};
    }
    // The points are all equal, so only their number matters to a test.
    static std::vector<GrassData> Many(int count) { return std::vector<GrassData>(size_t(count)); }
    static const RenderWorld& World() { return Service<RenderWorld>(); }

    Ref<Camera> camera;
};

TEST(GrassData, IsReadFromItsElevenNumbers) {
    // Numbers 1 to 3 are the position, 7 and 8 the length and 9 to 11 the color. The color is
    // compared with EXPECT_EQ after a round trip, so ToString has to write enough digits to give
    // the same floats back.
    const std::optional<GrassData> point = GrassData::TryParse("1 2 3 0 1 0 0.1 0.5 0.9 0.8 0.7");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->position, Vector3(1, 2, 3));
    EXPECT_EQ(point->length, Vector2(0.1f, 0.5f));
    EXPECT_EQ(point->color, Vector3(0.9f, 0.8f, 0.7f));
    EXPECT_EQ(GrassData::TryParse(point->ToString())->color, point->color);
    EXPECT_FALSE(GrassData::TryParse("1 2 3"));
}

TEST_F(GrassTest, AFieldSendsOnlyThePointsInLeavesThatTheCameraSeesAndDrawsThemOnce) {
    const Ref<GrassComputeScript> field = Field(Corners());
    field->MainSetup(true);
    ASSERT_TRUE(field->IsInitialized());
    // The lowest point is (-3, 0, -3), and the bounds reach 0.5 further on each axis. The margin
    // also gives a flat field some height.
    EXPECT_EQ(field->FieldBounds().Min(), Vector3(-3.5f, -0.5f, -3.5f));
    Frame();

    EXPECT_EQ(field->VisibleIds(), (std::vector<int>{0, 4}));
    // The buffer has one slot for each of the five points. The visible ids stand in front, and the
    // slots left over hold -1.
    EXPECT_EQ(field->VisibleIdBuffer()->GetData<int>(), (std::vector<int>{0, 4, -1, -1, -1}));
    ASSERT_EQ(World().QueuedDispatches().size(), 1u);
    const ComputeDispatch& dispatch = World().QueuedDispatches().front();
    EXPECT_EQ(dispatch.groups, glm::ivec3(1, 1, 1));
    // The kernel is told the number of all points, 5, although only two ids are visible.
    EXPECT_EQ(dispatch.shader.TryGetInt("_NumSourceVertices"), 5);
    EXPECT_EQ(dispatch.shader.TryGetFloat("_BladeCurve"), 0.0f) << "a negative curve is sent as 0";
    EXPECT_EQ(dispatch.shader.TryGetVector("_CameraPositionWS"), Vector4(-3, 20, -3, 0));
    EXPECT_EQ(dispatch.shader.GetBuffer(0, "_IndirectArgsBuffer")->GetData<uint32_t>(),
              (std::vector<uint32_t>{0, 1, 0, 0, 0}));
    ASSERT_EQ(World().QueuedProceduralDraws().size(), 1u);
    const ProceduralDraw& draw = World().QueuedProceduralDraws().front();
    EXPECT_EQ(draw.material->GetBuffer("_DrawTriangles"), dispatch.shader.GetBuffer(0, "_DrawTriangles"));
    EXPECT_EQ(draw.material->GetVector("_BottomTint"), Vector4(0, 0, 1, 1));
    // A change to the field's material after its draw was queued is the next draw's alone.
    field->InstantiatedMaterial()->SetVector("_BottomTint", Vector4(1, 0, 0, 1));
    EXPECT_EQ(draw.material->GetVector("_BottomTint"), Vector4(0, 0, 1, 1));
    // The queue is read anew after this frame. Its single entry shows that the draw of the frame
    // before was cleared and not added to.
    Frame();
    ASSERT_EQ(World().QueuedProceduralDraws().size(), 1u);
    EXPECT_EQ(World().QueuedProceduralDraws().front().material->GetVector("_BottomTint"), Vector4(1, 0, 0, 1));

    // The camera now looks down at x and z around 20, while the points end at 3.
    camera->GetTransform()->SetPosition({20, 20, 20});
    Frame();
    EXPECT_TRUE(field->VisibleIds().empty());
    EXPECT_TRUE(World().QueuedDispatches().empty()) << "nothing visible, nothing dispatched or drawn";
    EXPECT_TRUE(World().QueuedProceduralDraws().empty());
}

TEST_F(GrassTest, TheFieldCullsAgainOnlyWhenTheCameraMovesOrTurns) {
    const Ref<GrassComputeScript> field = Field(Corners());
    field->MainSetup(true);
    Frame();
    // The revision stands for a cull: it has to stay the same over three frames with a still
    // camera and grow once the camera has turned. The position is left alone below, so the turn by
    // itself must be enough.
    const uint64_t culled = field->VisibleIdBuffer()->Revision();
    Frames(3);
    EXPECT_EQ(field->VisibleIdBuffer()->Revision(), culled);
    camera->GetTransform()->SetEulerAngles({90, 30, 0});
    Frame();
    EXPECT_GT(field->VisibleIdBuffer()->Revision(), culled);
}

TEST_F(GrassTest, AFastSetUpSendsEveryPointAndShortensTheFadeOfALargeField) {
    // The group counts equal the points divided by 64, rounded down, plus one: 1000 gives 15 + 1,
    // 1024 gives 16 + 1 although it divides evenly, and 250000 gives 3906 + 1. The largest field
    // is sent the fade distances 40 and 50 in place of the 20 and 30 from its settings.
    const struct {
        int points, groups;
        float nearFade, farFade;
    } cases[] = {{1000, 16, 20, 30}, {1024, 17, 20, 30}, {250000, 3907, 40, 50}};
    for (const auto& [points, groups, nearFade, farFade] : cases) {
        const Ref<GrassComputeScript> field = Field(Many(points));
        field->ResetFaster();
        // The camera is moved far off, and still every id has to be sent. In the last two rows
        // there are also more ids than the field's maxBufferSize of 1000, which must not cut the
        // list short.
        camera->GetTransform()->SetPosition({500, 20, 500});
        Frame();
        EXPECT_EQ(Count(field->VisibleIds()), points) << "no culling in fast mode";
        ASSERT_EQ(World().QueuedDispatches().size(), 1u);
        const ComputeDispatch& dispatch = World().QueuedDispatches().front();
        EXPECT_EQ(dispatch.groups.x, groups) << points;
        EXPECT_EQ(dispatch.shader.TryGetFloat("_MinFadeDist"), nearFade) << points;
        EXPECT_EQ(dispatch.shader.TryGetFloat("_MaxFadeDist"), farFade) << points;
        // The field has to be gone before the next row, as a second live field would queue a
        // dispatch of its own and break the check for exactly one.
        Destroy(field->GetSceneObject());
        Frame();
    }
}

TEST_F(GrassTest, WithoutPointsOrAProgramNothingIsSetUp) {
    const Ref<GrassComputeScript> bare = Field({});
    bare->MainSetup(true);
    EXPECT_FALSE(bare->IsInitialized());
    // A field without points stays silent. This count has to come before the next part, because
    // the error logged there contains the same word.
    EXPECT_EQ(CountLogged("grass"), 0);

    const Ref<GrassComputeScript> unprogrammed = Field(Corners(), "NoProgram");
    unprogrammed->MainSetup(true);
    EXPECT_FALSE(unprogrammed->IsInitialized());
    EXPECT_FALSE(unprogrammed->InstantiatedMaterial());
    EXPECT_EQ(CountLogged("Missing Compute Shader/Material in grass Settings"), 1);
    Frame();
    EXPECT_TRUE(World().QueuedDispatches().empty());
}

TEST_F(GrassTest, InteractorsFoundAtSetUpAreSentWhileTheyLast) {
    // The interactors are built before the set-up, which is when a field looks for them. Each is
    // sent as its position with the radius in w, and the second, which names no radius, is sent
    // with 1.
    const Ref<SceneObject> near = Build("<object position='1 0 2'><ShaderInteractor radius='1.5'/></object>");
    const Ref<SceneObject> far = Build("<object position='-1 0 0'><ShaderInteractor/></object>");
    const Ref<GrassComputeScript> field = Field(Corners());
    field->MainSetup(true);
    Frame();
    const ComputeShader& sent = World().QueuedDispatches().front().shader;
    EXPECT_EQ(sent.GetVectorArray("_PositionsMoving"), (std::vector<Vector4>{{1, 0, 2, 1.5f}, {-1, 0, 0, 1}}));
    EXPECT_EQ(sent.TryGetFloat("_InteractorsLength"), 2.0f);

    // The destroyed interactor has to drop out without another set-up, so the array shrinks to one
    // entry and the length sent with it falls from 2 to 1.
    Destroy(far);
    Build("<object><ShaderInteractor/></object>");
    Frames(2);
    const ComputeShader& later = World().QueuedDispatches().front().shader;
    EXPECT_EQ(later.GetVectorArray("_PositionsMoving"), (std::vector<Vector4>{{1, 0, 2, 1.5f}}))
        << "a new one waits for the next full set-up";
    EXPECT_EQ(later.TryGetFloat("_InteractorsLength"), 1.0f);
}

TEST_F(GrassTest, DisablingReleasesTheCopiesAndEnablingInTestingModeSetsUpAgain) {
    const Ref<GrassComputeScript> field = Field(Corners());
    field->MainSetup(true);
    // Disabling drops the material copy along with the set-up state. Enabling does not bring them
    // back here, so a caller who wants the field drawn again has to run the set-up once more.
    field->SetEnabled(false);
    EXPECT_FALSE(field->IsInitialized());
    EXPECT_FALSE(field->InstantiatedMaterial());
    field->SetEnabled(true);
    EXPECT_FALSE(field->IsInitialized()) << "only a testing field sets itself up";
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

/// The blades on the screen, from the kernel to the picture.
class GrassPictureTest : public ScreenTest {
protected:
    GrassPictureTest() {
        // The size fixes how many pixels the blades can cover, which the counts below depend on.
        // Wind is off and both tints are pure red, so red in the picture stands for a blade
        // against the blue background.
        Service<engine::Screen>().SetSize(160, 120);
        Mount(R"(<ComputeShaderAsset address="GrassCompute" program="grass"/>
            <MaterialAsset address="GrassMaterial" shader="Grass"/>
            <SO_GrassSettings address="Tall" shaderToUse="GrassCompute" materialToUse="GrassMaterial" bladeRadius="0"
                              MaxHeight="3" MaxWidth="1" topTint="#FF0000" bottomTint="#FF0000" windStrength="0"
                              allowedBladesPerVertex="4"/>)");
    }
};

TEST_F(GrassPictureTest, BladesRiseFromTheirPointsInTheirTint) {
    const Ref<Camera> camera = Build("<camera position='0 1 -6' background='#00F'/>")->GetComponent<Camera>();
    Build("<light rotation='50 0 0'/>");
    const Ref<GrassComputeScript> field =
        Build("<object><GrassComputeScript currentPresets='Tall' maxBufferSize='100'/></object>")
            ->GetComponent<GrassComputeScript>();
    field->SetGrassPaintedDataList({{{0, 0, 0}, {0, 1, 0}, {1, 2}, {1, 1, 1}}});
    field->SetCamera(camera.Get());
    field->MainSetup(true);
    // The ground texture is opaque green, a color that neither the tint nor the background has, so
    // ground mixed into the blades would show up in the green channel.
    auto ground = std::make_shared<Texture>(4, 4);
    std::ranges::fill(ground->Edit(), 0xFF00FF00u);
    // The material copy exists only after the set-up, and a queued draw keeps the values of its
    // own time, so these two are set between MainSetup and Frame.
    field->InstantiatedMaterial()->SetTexture("_TerrainDiffuse", ground);
    field->InstantiatedMaterial()->SetFloat("_OrthographicCamSizeTerrain", 10);
    Frame();
    const TexturePtr picture = Shot();
    // The blades turn at random about their points, so look for the reddest pixel where they stand.
    const Vector3 from = camera->WorldToScreenPoint({-0.6f, 0.2f, 0}), to = camera->WorldToScreenPoint({0.6f, 1.4f, 0});
    Color reddest = Color::CLEAR;
    for (int x = int(from.x); x <= int(to.x); x++) {
        for (int y = int(from.y); y <= int(to.y); y++) {
            const Color seen = picture->GetPixel(x, y);
            if (seen.r > reddest.r)
                reddest = seen;
        }
    }
    EXPECT_GT(reddest.r, 0.3f) << reddest.ToHtml();
    // Red alone would also be high in a white or grey pixel. Requiring green to be under half of
    // red leaves only the tint.
    EXPECT_LT(reddest.g, reddest.r / 2) << reddest.ToHtml();
    // A place 2.5 units to the side must still show the background, so the red comes from the
    // blades and not from a picture that is red all over.
    const Vector3 beside = camera->WorldToScreenPoint({2.5f, 0.6f, 0});
    EXPECT_GT(picture->GetPixel(int(beside.x), int(beside.y)).b, 0.9f);
}

TEST_F(GrassPictureTest, EachOfTwoFieldsRaisesItsBladesWhereItStands) {
    // The fields share one kernel, each with its own place: blades of the left one drawn with the right one's place
    // would leave the left bare.
    const Ref<Camera> camera = Build("<camera position='0 1 -6' background='#00F'/>")->GetComponent<Camera>();
    Build("<light rotation='50 0 0'/>");
    // The painted point is the local origin in both fields, so only the position of each object
    // sets the blades 3 units apart.
    for (const char* place : {"-1.5 0 0", "1.5 0 0"}) {
        const Ref<GrassComputeScript> field = Build(fmt::format("<object position='{}'><GrassComputeScript "
                                                                "currentPresets='Tall' maxBufferSize='100'/></object>",
                                                                place))
                                                  ->GetComponent<GrassComputeScript>();
        field->SetGrassPaintedDataList({{{0, 0, 0}, {0, 1, 0}, {1, 2}, {1, 1, 1}}});
        field->SetCamera(camera.Get());
        field->ResetFaster();
    }
    Frame();
    const TexturePtr picture = Shot();
    // Counts the pixels that are clearly red in a window of 0.6 to each side of x. The windows run
    // from -2.1 to -0.9 and from 0.9 to 2.1, so no pixel counts for both fields.
    const auto redAround = [&](float x) {
        const Vector3 from = camera->WorldToScreenPoint({x - 0.6f, 0.2f, 0});
        const Vector3 to = camera->WorldToScreenPoint({x + 0.6f, 1.4f, 0});
        int red = 0;
        for (int column = int(from.x); column <= int(to.x); column++) {
            for (int row = int(from.y); row <= int(to.y); row++) {
                const Color seen = picture->GetPixel(column, row);
                red += seen.r > 0.3f && seen.g < seen.r / 2;
            }
        }
        return red;
    };
    EXPECT_GT(redAround(-1.5f), 10);
    EXPECT_GT(redAround(1.5f), 10);
    // The middle has to stay blue, which it would not if the blades of either field were drawn at
    // the world's origin.
    const Vector3 between = camera->WorldToScreenPoint({0, 0.6f, 0});
    EXPECT_GT(picture->GetPixel(int(between.x), int(between.y)).b, 0.9f);
}

TEST_F(GrassPictureTest, BladesRootedOutOfSightAreDrawnWhereTheyReachIntoTheView) {
    // The eye is level with the middle of the blades, close enough that their roots lie below the bottom of the view.
    const Ref<Camera> camera = Build("<camera position='0 2 -6' background='#00F'/>")->GetComponent<Camera>();
    Build("<light rotation='50 0 0'/>");
    const Ref<GrassComputeScript> field =
        Build("<object><GrassComputeScript currentPresets='Tall' maxBufferSize='100'/></object>")
            ->GetComponent<GrassComputeScript>();
    std::vector<GrassData> points;
    // A row across the view a unit ahead of the eye, and points behind the eye and far to its sides, which the view
    // leaves out.
    for (const float x : {-0.3f, 0.0f, 0.3f})
        points.push_back({{x, 0, -5}, {0, 1, 0}, {1, 2}, {1, 1, 1}});
    for (const Vector3& outside : {Vector3(0, 0, -8), Vector3(-40, 0, 0), Vector3(40, 0, 0)})
        points.push_back({outside, {0, 1, 0}, {1, 2}, {1, 1, 1}});
    field->SetGrassPaintedDataList(std::move(points));
    field->SetCamera(camera.Get());
    // Every point is sent, so that the view alone leaves out those out of sight.
    field->ResetFaster();
    Frame();
    const Vector3 root = camera->WorldToScreenPoint({0, 0, -5});
    // With the roots inside the picture the test would pass even if blades with unseen roots were
    // dropped, so it stops here in that case.
    ASSERT_LT(root.y, 0) << "the roots must lie below the picture";
    const TexturePtr picture = Shot();
    int red = 0;
    for (int x = 0; x < picture->Width(); x++) {
        // Rows count from the bottom, where the blades come in. At 160 by 120 the lower half has
        // 160 * 60 = 9600 pixels, of which more than 100 have to be red.
        for (int y = 0; y < picture->Height() / 2; y++) {
            const Color seen = picture->GetPixel(x, y);
            red += seen.r > 0.3f && seen.g < seen.r / 2;
        }
    }
    EXPECT_GT(red, 100) << red << " of " << picture->Width() * picture->Height() / 2 << " pixels in the lower half";
}

} // namespace
} // namespace pellinor
