/*
 * Runs rendering scripts inside a frame loop and checks what they leave behind: global shader
 * values, material properties and keywords, layers, merged meshes and pixels read back from a
 * shot. A test builds its scene from inline markup, calls Frame or Seconds so that the components
 * do their work, and then reads the result; an assertion with no Frame before it checks work that
 * happens at once. Expected pixels follow from the camera size and the positions in the markup, so
 * a change to one of these numbers moves the others.
 */
#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/combined_mesh.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/settings/rendering/full_screen_controls.h"
#include "game/settings/rendering/material_property_drivers.h"
#include "game/settings/rendering/scene_render_utilities.h"
#include "support/engine/screen_test.h"

namespace pellinor {
namespace {

class RenderScriptsTest : public ScreenTest {
protected:
    static RenderWorld& World() { return Service<RenderWorld>(); }
};

// Nothing sets a shader field before the first Frame, so the values expected after it are the
// component's defaults. The pass is mounted with another injection point than the one expected, so
// the control must have changed it.
TEST_F(RenderScriptsTest, TheImpactFrameCopiesItsChangedFieldsToTheGlobalsAndKeepsItsPassInPlace) {
    Mount(
        R"(<FullScreenPass address="ImpactPass" effect="impact_frame" injectionPoint="BeforeRenderingTransparents"/>)");
    const Ref<FullScreenControlImpactFrame> impact =
        Build("<object><FullScreenControlImpactFrame _FullScreenImpactFrame='ImpactPass'/></object>")
            ->GetComponent<FullScreenControlImpactFrame>();
    Frame();
    EXPECT_EQ(World().GetGlobalFloat("_ImpactDivide"), 5);
    EXPECT_EQ(World().GetGlobalVector("_ImpactColor1"), Vector4(1, 1, 1, 1));
    EXPECT_EQ(World().GetGlobalVector("_ImpactFrame_RGB_Channel"), Vector4(1, 1, 1, 0));
    EXPECT_EQ(AssetLibrary::Load<FullScreenPass>("ImpactPass")->InjectionPoint(),
              PassInjectionPoint::AfterRenderingPostProcessing);

    impact->_Divide = 4;
    impact->_EnableValue = 1;
    Frame();
    EXPECT_EQ(World().GetGlobalFloat("_ImpactDivide"), 4);
    EXPECT_EQ(World().GetGlobalFloat("_ImpactFrameEnableValue"), 1);
}

// An animation that calls a write operation sees its value at once, before the next frame copies the rest.
TEST_F(RenderScriptsTest, EachWriteOperationPutsItsOwnFieldIntoItsGlobalAtOnce) {
    const Ref<SceneObject> holder =
        Build("<object><FullScreenControlImpactFrame/><FullScreenControlInvertColor/></object>");
    const Ref<FullScreenControlImpactFrame> impact = holder->GetComponent<FullScreenControlImpactFrame>();
    const Ref<FullScreenControlInvertColor> invert = holder->GetComponent<FullScreenControlInvertColor>();
    // Publishes the defaults, so that the values set below differ from their globals until the
    // matching call. No later Frame may run here: the per-frame copy would write the other fields
    // too and hide which call wrote which global.
    Frame();
    impact->_EnableValue = 1;
    impact->_RGB_Channel = {0, 1, 0, 1};
    impact->_Step = {0.1f, 0.2f, 0.3f, 0.4f};
    impact->_Color1 = Color(0.5f, 0, 0, 1);
    impact->_Color2 = Color(0, 0, 0.5f, 1);
    impact->_Strength = 0.75f;
    impact->_Divide = 2;
    invert->_Saturate = 0.25f;
    invert->_SmoothStep = {0.2f, 0.8f, 0, 0};

    const std::tuple<std::function<void()>, const char*, Vector4> vectors[] = {
        {[&] { impact->OnRGBValueChanged(); }, "_ImpactFrame_RGB_Channel", {0, 1, 0, 1}},
        {[&] { impact->OnStepValueChanged(); }, "_ImpactStep", {0.1f, 0.2f, 0.3f, 0.4f}},
        {[&] { impact->OnColor1ValueChanged(); }, "_ImpactColor1", {0.5f, 0, 0, 1}},
        {[&] { impact->OnColor2ValueChanged(); }, "_ImpactColor2", {0, 0, 0.5f, 1}},
        {[&] { invert->OnSmoothChanged(); }, "_InvertColorSmoothStep", {0.2f, 0.8f, 0, 0}},
    };
    for (const auto& [write, name, value] : vectors) {
        // This also covers the calls made earlier in the loop: had OnStepValueChanged written
        // _ImpactColor1 too, the next row would fail here.
        EXPECT_NE(World().GetGlobalVector(name), value) << name << " before";
        write();
        EXPECT_EQ(World().GetGlobalVector(name), value) << name;
    }
    const std::tuple<std::function<void()>, const char*, float> floats[] = {
        {[&] { impact->OnImpactFrameValueChanged(); }, "_ImpactFrameEnableValue", 1},
        {[&] { impact->OnStrengthValueChanged(); }, "_ImpactStrength", 0.75f},
        {[&] { impact->OnDivideValueChanged(); }, "_ImpactDivide", 2},
        {[&] { invert->OnSaturateChanged(); }, "_InvertColorSaturate", 0.25f},
    };
    for (const auto& [write, name, value] : floats) {
        EXPECT_NE(World().GetGlobalFloat(name), value) << name << " before";
        write();
        EXPECT_EQ(World().GetGlobalFloat(name), value) << name;
    }
}

TEST_F(RenderScriptsTest, TheInversionWritesItsEnableValueAsAWholeNumberHalvesGoingToEven) {
    const Ref<FullScreenControlInvertColor> invert =
        Build("<object><FullScreenControlInvertColor/></object>")->GetComponent<FullScreenControlInvertColor>();
    // 2.5 and 0.5 rule out rounding halves up, which would give 3 and 1; 1.5 rules out truncation,
    // which would give 1.
    const std::pair<float, float> cases[] = {{2.5f, 2}, {0.5f, 0}, {1.5f, 2}, {1, 1}};
    for (const auto& [field, written] : cases) {
        invert->_EnableValue = field;
        Frame();
        EXPECT_EQ(World().GetGlobalFloat("_InvertColorEnableValue"), written) << field;
    }
}

TEST_F(RenderScriptsTest, TheInversionTurnsThePictureOverWhileItIsOn) {
    Service<engine::Screen>().SetSize(64, 64);
    Build("<camera position='0 0 -10' orthographic='true' orthographicSize='5' background='#000'/>");
    // An orthographic size of 5 shows 10 units of height, and the square screen makes the width
    // the same, so a box of 20 units covers the pixel at 32, 32.
    Build("<mesh shader='unlit' color='#F00' size='20 20 1'/>");
    const Ref<FullScreenControlInvertColor> invert =
        Build("<object><FullScreenControlInvertColor/></object>")->GetComponent<FullScreenControlInvertColor>();
    Frame();
    EXPECT_GT(Shot()->GetPixel(32, 32).r, 0.9f);
    invert->_EnableValue = 1;
    Frame();
    // Red (1, 0, 0) inverts to (0, 1, 1); the green and blue checks tell this from a picture that
    // merely went black.
    const Color turned = Shot()->GetPixel(32, 32);
    EXPECT_LT(turned.r, 0.1f) << turned.ToHtml();
    EXPECT_GT(turned.g, 0.9f) << turned.ToHtml();
    EXPECT_GT(turned.b, 0.9f) << turned.ToHtml();
}

TEST_F(RenderScriptsTest, ATrailScrollsByTheDistanceItsOwnerTravelsKeepingTheRemainder) {
    const Ref<SceneObject> mover = Build(R"(<object position='0 0 0'>
        <MoveToTrailUV m_moveObject='self'><m_materialData m_trailRenderer='trail'/></MoveToTrailUV>
        <trail id='trail'/></object>)");
    const Ref<TrailRenderer> trail = mover->GetComponentInChildren<TrailRenderer>();
    Frame();
    EXPECT_EQ(trail->GetMaterial().GetFloat("_MoveToMaterialUV"), 0) << "standing still";
    mover->GetTransform()->SetPosition({0, 0, 2.5f});
    Frame();
    // The owner has moved 2.5 units and the offset reads 0.5, so the material holds a remainder
    // and not the whole distance.
    EXPECT_FLOAT_EQ(trail->GetMaterial().GetFloat("_MoveToMaterialUV"), 0.5f);
    Destroy(mover);
    Frame();
}

// The id mouth is used in both builds, and each component has to find the mesh in its own markup:
// the first mouth gets 3 while the material of the second stays untouched.
TEST_F(RenderScriptsTest, AFaceTakesTheExpressionOfAnEventUnlessExpressionsAreOff) {
    const Ref<SceneObject> face = Build(R"(<object><GIFaceExpression mouthRenderer='mouth'/>
        <mesh id='mouth'/></object>)");
    const Ref<SceneObject> still = Build(R"(<object><GIFaceExpression mouthRenderer='mouth' disableExpression='true'/>
        <mesh id='mouth'/></object>)");
    Frame();
    face->GetComponent<GIFaceExpression>()->OnChangeFace(3);
    still->GetComponent<GIFaceExpression>()->OnChangeFace(3);
    EXPECT_EQ(face->GetComponentInChildren<MeshRenderer>()->GetMaterial().GetFloat("_FaceOffset"), 3);
    const Ref<MeshRenderer> stillMouth = still->GetComponentInChildren<MeshRenderer>();
    EXPECT_FALSE(stillMouth->GetMaterial().HasProperty("_FaceOffset"));
    // The renderer was looked up before its owner is destroyed, and no Frame runs before the
    // check, so this sees what the destruction itself does: it must not add the property either.
    Destroy(still);
    EXPECT_FALSE(stillMouth->GetMaterial().HasProperty("_FaceOffset"));
    ExpectError("The mouth renderer reference is missing");
    Build("<object name='Nameless'><GIFaceExpression/></object>");
    Frame();
}

TEST_F(RenderScriptsTest, TheRimLightKeywordIsAppliedAFrameAfterEachEnable) {
    // One mesh is active and the other sits under an inactive object. The search below passes true
    // to include inactive ones, so the loop demands the keyword on both.
    const Ref<SceneObject> machine = Build(R"(<object><ToggleKeyword/>
        <mesh/><object active='false'><mesh/></object></object>)");
    const Ref<ToggleKeyword> toggle = machine->GetComponent<ToggleKeyword>();
    const std::vector<Ref<Renderer>> parts = machine->GetComponentsInChildren<Renderer>(true);
    EXPECT_FALSE(toggle->HasApplied());
    Frame();
    EXPECT_TRUE(toggle->HasApplied());
    for (const Ref<Renderer>& part : parts) {
        EXPECT_TRUE(part->GetMaterial().IsKeywordEnabled("_RIMLIGHT_OFF"));
        // Cleared by hand, so that finding the keyword again further down proves a second
        // application and not a leftover from the first.
        part->GetMaterial().DisableKeyword("_RIMLIGHT_OFF");
    }
    toggle->SetEnabled(false);
    toggle->SetEnabled(true);
    EXPECT_FALSE(parts.front()->GetMaterial().IsKeywordEnabled("_RIMLIGHT_OFF"));
    Frame();
    EXPECT_TRUE(parts.front()->GetMaterial().IsKeywordEnabled("_RIMLIGHT_OFF"));
}

// The two objects tell a remembered layer from a fixed one. The first body starts on layer 0 and
// returns to it; the second starts on MachineOutline and has to stay there, where a plain reset to
// 0 would fail.
TEST_F(RenderScriptsTest, AnOutlinedMeshGoesBackToTheLayerItHadWhenEnabled) {
    const int outline = LayerByName("MachineOutline");
    const Ref<SceneObject> plain =
        Build("<object><EffectOutlineOcclusion meshObject='body' isEnable='true'/><mesh id='body'/></object>");
    const Ref<SceneObject> body = plain->GetComponentInChildren<MeshRenderer>()->GetSceneObject();
    EffectOutlineOcclusion& effect = *plain->GetComponent<EffectOutlineOcclusion>();
    EXPECT_EQ(body->Layer(), outline);
    EXPECT_TRUE(effect.IsOutlineEnable());
    effect.OutlineDisable();
    EXPECT_EQ(body->Layer(), 0);
    EXPECT_FALSE(effect.IsOutlineEnable());

    const Ref<SceneObject> already =
        Build("<object><EffectOutlineOcclusion meshObject='body'/><mesh id='body' layer='MachineOutline'/></object>");
    already->GetComponent<EffectOutlineOcclusion>()->OutlineDisable();
    EXPECT_EQ(already->GetComponentInChildren<MeshRenderer>()->GetSceneObject()->Layer(), outline);
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(RenderScriptsTest, TwoBorderLightsRunOppositeEachOtherRoundADiamondALegASecond) {
    const Ref<SceneObject> frame = Build(R"(<panel size='100 100'><GIBorderEffect/>
        <panel id='lightMovingAround' size='8 8'/><panel id='lightMovingAroundReverse' size='8 8'/></panel>)");
    const Ref<GIBorderEffect> border = frame->GetComponent<GIBorderEffect>();
    // The search lists the frame's own RectTransform first, so the lights are at 1 and 2, in
    // markup order.
    const auto light = frame->GetComponentsInChildren<RectTransform>()[1];
    const auto mirrored = frame->GetComponentsInChildren<RectTransform>()[2];
    // Each row holds a path and the corner where it begins. Reaching (0, 28) starts Left, which
    // leads to (-28, 0), where Bottom starts, and so on round to (28, 0), where Top starts again.
    const std::pair<GIBorderEffect::MovingPathEnum, Vector2> legs[] = {
        {GIBorderEffect::MovingPathEnum::Left, {0, 28}},
        {GIBorderEffect::MovingPathEnum::Bottom, {-28, 0}},
        {GIBorderEffect::MovingPathEnum::Right, {0, -28}},
        {GIBorderEffect::MovingPathEnum::Top, {28, 0}},
    };
    for (const auto& [next, corner] : legs) {
        // A leg takes a second, so the light is now between two corners. Halfway from (28, 0) to
        // (0, 28) is (14, 14), whose length is about 19.8, or 28 divided by the root of 2. The 0.6
        // seconds allowed next cover the other half with a little to spare.
        Seconds(0.5);
        EXPECT_NEAR(glm::length(light->AnchoredPosition()), 28 / std::sqrt(2.0f), 0.8f) << "half way along the leg";
        ASSERT_TRUE(RunUntil([&] { return border->MovingPath() == next; }, 0.6));
        EXPECT_LT(glm::distance(light->AnchoredPosition(), corner), 1e-3f);
        EXPECT_EQ(mirrored->AnchoredPosition(), -light->AnchoredPosition());
    }
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(RenderScriptsTest, StaticMeshesMergeIntoOneSubMeshPerMaterialThatLooksAsTheyDid) {
    Service<engine::Screen>().SetSize(80, 40);
    Build("<camera position='0 0 -10' orthographic='true' orthographicSize='2' background='#000'/>");
    // The parts cover awkward transforms. The root's width scale of 2 skews the rotated middle
    // box, so its vertices need the full matrix and not just a position, rotation and scale. The
    // scale of -1 on the right box reverses the winding of its triangles. The hidden box has to
    // stay out of the merge.
    const Ref<SceneObject> scenery = Build(R"(<object position="0 0 0.5" scale="2 1 1"><CombineMeshesStatic/>
        <object id="left" position="-1.5 0 0"><mesh shader="unlit" color="#F00" size="0.5"/></object>
        <object id="right" position="1.5 0 0" scale="-1 1 1"><mesh shader="unlit" color="#F00" size="0.5"/></object>
        <object id="middle" rotation="0 0 45"><mesh shader="unlit" color="#00F" size="0.6"/></object>
        <object id="hidden" active="false"><mesh shader="unlit" color="#0F0" size="3"/></object></object>)");
    const TexturePtr before = Shot();
    // The screen shows 4 units in 40 pixels, so 10 pixels a unit. The left box is at -1.5 times
    // the root's scale of 2, or -3 units, which is pixel 40 - 30 = 10; the right box is at pixel
    // 70 and the middle one at 40.
    ASSERT_GT(before->GetPixel(10, 20).r, 0.9f);
    // Collected before Combine, which deactivates these objects, so the same search would no
    // longer find them. The inactive green mesh is already left out, hence 3.
    const std::vector<Ref<MeshRenderer>> parts = scenery->GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(parts.size(), 3u);

    scenery->GetComponent<CombineMeshesStatic>()->Combine();
    const Ref<CombinedMeshRenderer> combined = scenery->GetComponent<CombinedMeshRenderer>();
    ASSERT_TRUE(combined);
    ASSERT_TRUE(combined->GetMesh());
    EXPECT_EQ(combined->GetMesh()->Name(), "Combined_Mesh");
    // A merged hidden box would add a third sub-mesh, as no other box shares its green.
    ASSERT_EQ(combined->GetMesh()->SubMeshes().size(), 2u) << "the two red boxes share one sub-mesh";
    ASSERT_EQ(combined->GetMaterials().size(), 2u);
    EXPECT_EQ(combined->GetMaterials()[0].color, Color::RED) << "materials keep the order they were first met in";
    EXPECT_EQ(combined->GetMaterials()[1].color, Color::BLUE);
    for (const Ref<MeshRenderer>& part : parts)
        EXPECT_FALSE(part->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(scenery->IsActiveSelf());
    EXPECT_GT(CountLogged("2 Material"), 0);

    const TexturePtr after = Shot();
    int differing = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x)
            differing += glm::distance(before->GetPixel(x, y).ToVector(), after->GetPixel(x, y).ToVector()) > 0.1f;
    }
    EXPECT_LE(differing, 8) << "only edge pixels may differ, the coarse levels no longer standing in";
    EXPECT_GT(after->GetPixel(10, 20).r, 0.9f) << "the mirrored box is drawn facing the camera";
    EXPECT_GT(after->GetPixel(70, 20).r, 0.9f);
    EXPECT_GT(after->GetPixel(40, 20).b, 0.9f);
    EXPECT_LT(after->GetPixel(40, 2).g, 0.1f) << "an inactive mesh is not merged";
}

TEST_F(RenderScriptsTest, ALineFollowsItsTransformsAndIsDrawnThroughThem) {
    Service<engine::Screen>().SetSize(64, 64);
    Build("<camera position='0 0 -10' orthographic='true' orthographicSize='5' background='#000'/>");
    const Ref<SceneObject> rope = Build(R"(<object><LineController transforms="a b"/>
        <LineRenderer widthMultiplier="0.6" shader="Unlit" color="#F00"/>
        <object id="a" position="-4 0 0"/><object id="b" position="4 0 0"/></object>)");
    Frame();
    const Ref<LineRenderer> line = rope->GetComponent<LineRenderer>();
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(4, 0, 0));
    EXPECT_GT(Shot()->GetPixel(32, 32).r, 0.9f);
    // Index 0 is the rope's own transform and 1 is a, so this moves b. The line then runs straight
    // up at x = -4, about 26 pixels left of the middle.
    rope->GetComponentsInChildren<Transform>()[2]->SetPosition({-4, 4, 0});
    Frame();
    EXPECT_EQ(line->GetPosition(1), Vector3(-4, 4, 0));
    EXPECT_LT(Shot()->GetPixel(32, 32).r, 0.1f) << "the line no longer crosses the middle";
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(RenderScriptsTest, ARenderTextureTakesTheScreenSizeOverItsDivisorOnceAndImagesCoverTheScreen) {
    Service<engine::Screen>().SetSize(1920, 1080);
    // Mounted at 64x64, so the expected size can only come from the scaler: 1920 / 2 = 960 and
    // 1080 / 2 = 540.
    Mount(R"(<RenderTexture address="Blurred" width="64" height="64"/>)");
    const Ref<SceneObject> scene = Build(R"(<canvas><RenderTextureAutoScaler targetRenderTexture="Blurred"
        targetMaterial="quad" targetRawImages="picture" downscaleMultiplier="2"/>
        <image id="picture" size="10 10"/><mesh id="quad"/></canvas>)");
    Frame();
    const Shared<RenderTexture> texture = AssetLibrary::Load<RenderTexture>("Blurred");
    EXPECT_EQ(texture->Width(), 960);
    EXPECT_EQ(texture->Height(), 540);
    const Material& material = scene->GetComponentInChildren<MeshRenderer>()->GetMaterial();
    EXPECT_EQ(material.GetTexture("_MainTex"), texture->GetTexture());
    EXPECT_EQ(material.GetVector("_RT_TexelSize"), Vector4(1.0f / 960, 1.0f / 540, 960, 540));
    const Ref<RectTransform> picture =
        scene->GetComponentInChildren<Image>()->GetSceneObject()->GetComponent<RectTransform>();
    // The divisor applies to the texture and not to the image, which grows from 10x10 to the whole
    // screen.
    EXPECT_EQ(picture->GetRect().Size(), Vector2(1920, 1080));
    EXPECT_EQ(CountLogged("update size RenderTexture  960x540 (Downscale x2)"), 1);

    // A second scaler with the same target and divisor works out the same 960x540, so it has
    // nothing to resize and the message count stays at 1.
    Build(R"(<object><RenderTextureAutoScaler targetRenderTexture="Blurred" downscaleMultiplier="2"/></object>)");
    Frame();
    EXPECT_EQ(CountLogged("update size RenderTexture"), 1) << "a texture of the right size is left alone";
}

} // namespace
} // namespace pellinor
