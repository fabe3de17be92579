#include "engine/core/service.h"
#include "engine/render/compute.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/private/frame.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

#include <map>
#include <numeric>
#include <random>

namespace engine {
namespace {

using DrawListTest = EngineTest;

float CoveredArea(const DrawList& list) {
    float area = 0;
    for (size_t i = 0; i < list.Indices().size(); i += 3) {
        const auto corner = [&](int k) { return list.Vertices()[list.Indices()[i + k]].position; };
        area += Magnitude(Cross(corner(1) - corner(0), corner(2) - corner(0))) / 2;
    }
    return area;
}

TEST_F(DrawListTest, NestedClipsCutShapesAndTheirTextureCoordinates) {
    DrawList list;
    list.PushClip({0, 0, 60, 100});
    list.PushClip({20, 50, 100, 100});
    list.AddQuad({0, 0, 100, 100}, std::make_shared<Texture>(4, 4));
    list.AddQuad({200, 0, 10, 10}, nullptr);

    EXPECT_NEAR(CoveredArea(list), 40 * 50, 0.01);
    EXPECT_EQ(list.Runs().size(), 1);
    for (const auto& vertex : list.Vertices())
        EXPECT_LT(Distance(vertex.uv * 100.0f, Vector2(vertex.position)), 0.01);
}

// A triangle cut by a clip's side gets its new corners on that side to the bit, so that the pieces of neighbouring
// triangles meet there and nothing reaches past it by a rounding step; corners inside stay as they were.
TEST_F(DrawListTest, ACutsNewCornersLieExactlyOnTheClipsSides) {
    std::mt19937 random(61);
    std::uniform_real_distribution<float> spread(-40, 140);
    int cutCorners = 0;
    for (int round = 0; round < 200; round++) {
        const Rect clip = Rect::FromMinMax({spread(random) * 0.3f + 10.1f, spread(random) * 0.3f + 10.7f},
                                           {spread(random) * 0.3f + 70.3f, spread(random) * 0.3f + 80.9f});
        DrawList list;
        list.PushClip(clip);
        std::vector<DrawVertex> corners;
        for (int i = 0; i < 60; i++)
            corners.push_back({{spread(random), spread(random)}});
        std::vector<uint32_t> triangles(corners.size());
        std::iota(triangles.begin(), triangles.end(), 0u);
        list.AddMesh(corners, triangles, nullptr);
        for (const DrawList::Vertex& vertex : list.Vertices()) {
            const Vector2 at(vertex.position);
            EXPECT_TRUE(at.x >= clip.x && at.x <= clip.XMax() && at.y >= clip.y && at.y <= clip.YMax())
                << "round " << round << ": (" << at.x << ", " << at.y << ") outside the clip";
            if (std::ranges::any_of(corners, [&](const DrawVertex& corner) { return corner.position == at; }))
                continue;
            cutCorners++;
            EXPECT_TRUE(at.x == clip.x || at.x == clip.XMax() || at.y == clip.y || at.y == clip.YMax())
                << "round " << round << ": (" << at.x << ", " << at.y << ") off every side";
        }
    }
    EXPECT_GT(cutCorners, 1000);
}

// The two triangles of a picture cut by a rounded clip meet along their shared side to the bit. Had either cut its
// new corners there on its own, the side would open by a rounding step, and on a screen whose pixel centres lie on
// it a dark line would cross the picture from corner to corner. So every side that only one piece has lies on the
// clip's outline, within a corner's reach of the rectangle's sides.
TEST_F(DrawListTest, PiecesOfARoundedClipsTrianglesMeetWithoutAGap) {
    std::mt19937 random(136);
    std::uniform_real_distribution<float> spread(0, 1);
    int rounds = 0;
    for (int round = 0; round < 300; round++) {
        // Sizes and places in thirds and other fractions, as a layout scaled to a smaller screen gives them.
        const float size = 60 + std::floor(spread(random) * 120) * (2.0f / 3), radius = 4 + spread(random) * 20;
        const Rect rect{300 + std::floor(spread(random) * 900) / 3, 100 + std::floor(spread(random) * 900) / 3, size,
                        size * (0.6f + spread(random))};
        DrawList list;
        list.PushClip(rect, Vector4(radius));
        list.AddQuad(rect, nullptr);
        std::map<std::pair<std::pair<float, float>, std::pair<float, float>>, int> sides;
        for (size_t i = 0; i < list.Indices().size(); i += 3) {
            for (int k = 0; k < 3; k++) {
                const Vector3 from = list.Vertices()[list.Indices()[i + k]].position;
                const Vector3 to = list.Vertices()[list.Indices()[i + (k + 1) % 3]].position;
                const std::pair a(from.x, from.y), b(to.x, to.y);
                const auto side = std::minmax(a, b);
                sides[{side.first, side.second}]++;
            }
        }
        for (const auto& [side, count] : sides) {
            if (count > 1)
                continue;
            const Vector2 middle((side.first.first + side.second.first) / 2,
                                 (side.first.second + side.second.second) / 2);
            const float fromSides =
                std::min({middle.x - rect.x, rect.XMax() - middle.x, middle.y - rect.y, rect.YMax() - middle.y});
            EXPECT_LE(fromSides, radius + 0.01f)
                << "round " << round << ": a side from (" << side.first.first << ", " << side.first.second << ") to ("
                << side.second.first << ", " << side.second.second << ") is the edge of a gap";
        }
        rounds++;
    }
    EXPECT_EQ(rounds, 300);
}

TEST_F(DrawListTest, ABoxHasNoTriangleWithTwoCornersAtOnePlaceAndStillCoversItsArea) {
    // A sharp corner's steps all lie at one place. The areas are those of boxes with hard edges (0 for none known).
    const struct {
        const char* name;
        BoxStyle style;
        float area;
    } CASES[] = {
        {"sharp", {}, 100 * 40},
        {"sharp, bordered", {.borderWidth = 3, .border = Color::BLACK}, 100 * 40 + (100 * 40 - 94 * 34)},
        {"one corner cut", {.radii{0, 0, 10, 0}, .cut = true}, 0},
        {"two corners rounded, bordered, shadowed",
         {.radii{12, 0, 12, 0}, .borderWidth = 2, .border = Color::BLACK, .shadowSize = 6, .shadow = Color::BLACK},
         0},
    };
    for (const auto& [name, style, area] : CASES) {
        DrawList list;
        list.AddBox({0, 0, 100, 40}, style);
        size_t degenerate = 0;
        for (size_t i = 0; i < list.Indices().size(); i += 3) {
            const auto at = [&](size_t k) { return list.Vertices()[list.Indices()[i + k]].position; };
            degenerate += at(0) == at(1) || at(1) == at(2) || at(2) == at(0);
        }
        EXPECT_EQ(degenerate, 0) << name;
        EXPECT_FALSE(list.Indices().empty()) << name;
        if (area > 0)
            EXPECT_NEAR(CoveredArea(list), area, 0.01) << name;
    }
}

// Each straight step of a rounded corner lies within 0.4 of a pixel of the curve, and a large corner is cut no finer
// than that needs: its deepest cut is more than a quarter of a pixel.
TEST_F(DrawListTest, ARoundedCornersStepsCutTheCurveNoDeeperThanAPixelsSmoothEdgeHides) {
    for (const float pixelsPerUnit : {1.0f, 0.5f}) {
        for (const float radius : {1.5f, 3.0f, 6.0f, 15.0f, 40.0f, 120.0f}) {
            DrawList list;
            list.Clear(pixelsPerUnit);
            const float units = radius / pixelsPerUnit, side = 3 * units;
            list.AddBox({0, 0, side, side}, {.fill = Color::WHITE, .radii = Vector4(units)});
            // The fill's own outline lies half a pixel inside the box, and its top left corner turns about this point.
            const Vector2 center(units, side - units);
            const float reach = (radius - 0.5f) / pixelsPerUnit;
            std::vector<Vector2> arc;
            for (const DrawList::Vertex& vertex : list.Vertices()) {
                const Vector2 point(vertex.position);
                if (vertex.color[3] == 0xFF && point.x <= center.x + 1e-3f && point.y >= center.y - 1e-3f &&
                    std::abs(Magnitude(point - center) - reach) < 1e-3f * units)
                    arc.push_back(point);
            }
            ASSERT_GE(arc.size(), 2) << radius;
            float deepest = 0;
            for (size_t i = 0; i + 1 < arc.size(); i++)
                deepest = std::max(deepest, (reach - Magnitude((arc[i] + arc[i + 1]) / 2.0f - center)) * pixelsPerUnit);
            EXPECT_LE(deepest, 0.4f) << radius << " pixels at " << pixelsPerUnit;
            if (radius >= 15)
                EXPECT_GT(deepest, 0.25f) << radius << " pixels at " << pixelsPerUnit;
        }
    }
}

TEST_F(DrawListTest, ASpriteIsPaintedOnlyWhenItsPixelsAreNeededAndNearSizesShareThem) {
    const Sprite broken("broken", R"(<svg viewBox="0 0 40 20" data-border="4"><oops</svg>)");
    EXPECT_EQ(broken.Size(), Vector2(40, 20));
    EXPECT_EQ(broken.Border(), Vector4(4));

    const TexturePtr texture = broken.Rasterize({200, 100});
    EXPECT_EQ(broken.Rasterize({150, 75}), texture);
    EXPECT_EQ(broken.Rasterize({400, 200})->Width(), 400);
    EXPECT_EQ(CountLogged("broken"), 0);

    ExpectError("broken");
    EXPECT_GT(texture->GetPixel(100, 50).a, 0.9) << "the placeholder shows";
    broken.Rasterize({400, 200})->Pixels();
    EXPECT_EQ(CountLogged("broken"), 1);
}

// A dispatch keeps the values that it was given, whatever the shader, its copies or the asset it was copied from are
// given after it, in the same frame or the next.
TEST_F(DrawListTest, AQueuedDispatchAndEveryCopyOfAComputeShaderKeepTheirOwnValues) {
    ComputeShader asset;
    asset.SetFloat("_Wind", 1);
    ComputeShader shader = asset;
    shader.SetFloat("_Wind", 2);
    shader.SetInt("_Count", 7);
    shader.Dispatch(0, 1, 1, 1);
    shader.SetFloat("_Wind", 3);
    shader.SetBuffer(0, "_Points", std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::Structured, 4, 4));
    shader.Dispatch(0, 2, 1, 1);
    const ComputeShader copy = shader;
    shader.SetFloat("_Wind", 4);

    const std::vector<ComputeDispatch>& queued = Service<RenderWorld>().QueuedDispatches();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].shader.TryGetFloat("_Wind"), 2);
    EXPECT_EQ(queued[0].shader.TryGetInt("_Count"), 7);
    EXPECT_EQ(queued[0].shader.GetBuffer(0, "_Points"), nullptr);
    EXPECT_EQ(queued[1].shader.TryGetFloat("_Wind"), 3);
    EXPECT_NE(queued[1].shader.GetBuffer(0, "_Points"), nullptr);
    EXPECT_EQ(copy.TryGetFloat("_Wind"), 3);
    EXPECT_EQ(asset.TryGetFloat("_Wind"), 1);
    EXPECT_EQ(asset.TryGetInt("_Count"), std::nullopt);

    Frame();
    shader.SetFloat("_Wind", 5);
    EXPECT_TRUE(Service<RenderWorld>().QueuedDispatches().empty());
    EXPECT_EQ(copy.TryGetFloat("_Wind"), 3);
    EXPECT_EQ(shader.TryGetFloat("_Wind"), 5);
}

TEST(MeshTest, SolidShapesAreClosedAndFaceOutwards) {
    const std::pair<ShapeOptions, float> SHAPES_AND_VOLUMES[] = {
        {{Shape::Box}, 1},
        {{.shape = Shape::Box, .taper = 0.5f}, 7.0f / 12},
        {{.shape = Shape::RoundedBox, .radius = 0.25f}, 0.861f},
        {{Shape::Sphere}, PI / 6},
        {{Shape::Dome}, PI / 6},
        {{Shape::Capsule, {1, 2, 1}}, PI * 5 / 24},
        {{Shape::Cylinder}, PI / 4},
        {{.shape = Shape::Cone, .sides = 4}, 1.0f / 6},
        {{Shape::Wedge}, 0.5f},
    };
    for (const auto& [options, expected] : SHAPES_AND_VOLUMES) {
        const Mesh::Geometry& mesh = Mesh::Of(options).AtLevel(Mesh::LEVELS - 1);
        float volume = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto corner = [&](int k) { return mesh.vertices[mesh.indices[i + k]].position + 0.3f; };
            volume += Dot(corner(0), Cross(corner(1), corner(2))) / 6;
        }
        EXPECT_NEAR(volume, expected, 0.015) << EnumName(options.shape);
    }
}

// Parts a few pixels across are drawn from the coarsest level: facets that cut inside the true shape where it is
// widest would draw them narrower, and gaps would open in the outlines of parts that touch.
TEST(MeshTest, TheCoarsestLevelOfARoundShapeReachesAcrossTheWholeCube) {
    const ShapeOptions SHAPES[] = {
        {Shape::Sphere},     {Shape::Capsule, {1, 2, 1}},
        {Shape::Cylinder},   {Shape::Cone},
        {Shape::Torus},      {Shape::Dome},
        {Shape::Disc},       {Shape::Ring},
        {Shape::RoundedBox},
    };
    for (const ShapeOptions& options : SHAPES) {
        Vector3 low(0), high(0);
        for (const Mesh::Vertex& vertex : Mesh::Of(options).AtLevel(0).vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        // A torus's tube is turned in the steps of the next level, as before, and it is its ring that is widest.
        const bool isFlat = options.shape == Shape::Disc || options.shape == Shape::Ring,
                   isTorus = options.shape == Shape::Torus;
        for (const int axis : {0, 2}) {
            EXPECT_NEAR(low[axis], -0.5f, 1e-4f) << EnumName(options.shape) << " along " << axis;
            EXPECT_NEAR(high[axis], 0.5f, 1e-4f) << EnumName(options.shape) << " along " << axis;
        }
        if (!isFlat && !isTorus) {
            EXPECT_NEAR(low.y, -0.5f, 1e-4f) << EnumName(options.shape);
            EXPECT_NEAR(high.y, 0.5f, 1e-4f) << EnumName(options.shape);
        }
    }
}

// Each level is drawn up to the radius at which the chords round its axis come to lie most of a pixel inside the true
// outline: coarser, their corners would show; finer, a part would be set up in more triangles than its size needs. The
// coarsest, round its axis as the next, gives way where its chords along the axis, a quarter turn each, come as deep.
TEST(MeshTest, EachLevelOfASphereGivesWayWhereItsChordsCutMostOfAPixelDeep) {
    for (int level = 0; level + 1 < Mesh::LEVELS; level++) {
        const Mesh::Geometry& mesh = Mesh::Of({Shape::Sphere}).AtLevel(level);
        float deepest = 0;
        for (size_t i = 0; i < mesh.indices.size(); i++) {
            const Vector3 from = mesh.vertices[mesh.indices[i]].position;
            const Vector3 to = mesh.vertices[mesh.indices[i % 3 == 2 ? i - 2 : i + 1]].position;
            if (level == 0) {
                deepest = std::max(deepest, 1 - Magnitude(from + to) / 2 / 0.5f);
                continue;
            }
            const float ring = Magnitude(Vector2(from.x, from.z));
            if (std::abs(from.y - to.y) > 1e-5f || ring < 0.1f)
                continue;
            deepest = std::max(deepest, 1 - Magnitude(Vector2(from.x + to.x, from.z + to.z)) / 2 / ring);
        }
        const float pixels = deepest * Mesh::DETAIL_RADII[size_t(level)];
        EXPECT_GT(pixels, 0.5f) << "at level " << level;
        EXPECT_LT(pixels, 0.8f) << "at level " << level;
    }
}

// A rounded box is round only at its corners, so it is drawn at the level that its corners' size on the screen needs:
// the coarsest whose straight steps stay within three quarters of a pixel of the curve, as those of round shapes do.
TEST(MeshTest, ARoundedBoxIsCutAsFinelyAsItsCornersNeedOnTheScreen) {
    const Mesh& box = Mesh::Of({.shape = Shape::RoundedBox, .radius = 0.25f});
    constexpr float CORE = 0.25f; // the corners' centres lie this far out along x and z
    // How deep the steps round a corner cut into it, as a share of its radius.
    const auto deepestCut = [&](int level) {
        const Mesh::Geometry& mesh = box.AtLevel(level);
        float deepest = 0;
        for (size_t i = 0; i < mesh.indices.size(); i++) {
            const Vector3 from = mesh.vertices[mesh.indices[i]].position;
            const Vector3 to = mesh.vertices[mesh.indices[i % 3 == 2 ? i - 2 : i + 1]].position;
            const Vector2 center(from.x < 0 ? -CORE : CORE, from.z < 0 ? -CORE : CORE);
            const Vector2 a(from.x, from.z), b(to.x, to.z);
            const float ring = Magnitude(a - center);
            // A step along a corner has both its ends on that corner's curve.
            if (std::abs(from.y - to.y) > 1e-5f || ring < 0.1f || std::abs(Magnitude(b - center) - ring) > 1e-4f)
                continue;
            deepest = std::max(deepest, 1 - Magnitude((a + b) / 2.0f - center) / ring);
        }
        return deepest;
    };
    for (const float pixels : {2.0f, 6.0f, 9.0f, 14.0f, 30.0f, 60.0f, 110.0f}) {
        const int level = Mesh::CornerLevelFor(pixels);
        EXPECT_GT(deepestCut(level), 0) << pixels;
        EXPECT_LE(deepestCut(level) * pixels, 0.75f) << pixels << " pixels at level " << level;
        if (level > 0)
            EXPECT_GT(deepestCut(level - 1) * pixels, 0.75f) << pixels << " pixels at level " << level - 1;
    }
    EXPECT_EQ(Mesh::CornerLevelFor(1e4f), Mesh::LEVELS - 1);
}

// The renderer draws a rounded box at the level its corners need: a long box is cut no finer than a short one with
// corners as large, where its length alone would ask for a finer level.
TEST_F(DrawListTest, ALongRoundedBoxIsDrawnAtTheLevelOfItsCorners) {
    Build("<camera orthographic='true' orthographicSize='9' position='0 0 -10'/>");
    const Ref<SceneObject> shortBox = Build("<mesh shape='rounded-box' radius='0.1' size='2 0.5 0.5'/>");
    const Ref<SceneObject> longBox = Build("<mesh shape='rounded-box' radius='0.1' size='16 0.5 0.5'/>");
    const engine::Frame frame = Service<RenderWorld>().BuildFrame();
    ASSERT_EQ(frame.views.size(), 1u);
    // The level at which each box is drawn.
    const auto drawnLevel = [&](const Ref<SceneObject>& box) {
        const Mesh& mesh = box->GetComponent<MeshRenderer>()->GetMesh();
        for (const MeshDraw& draw : frame.views.front().solids) {
            for (int level = 0; level < Mesh::LEVELS; level++) {
                if (draw.key.geometry == &mesh.AtLevel(level))
                    return level;
            }
        }
        return -1;
    };
    ASSERT_GE(drawnLevel(shortBox), 0);
    EXPECT_EQ(drawnLevel(longBox), drawnLevel(shortBox));
}

// Solids of one kind are drawn in one call, plain before patterned, and those of a kind keep the order in which they
// were collected.
TEST_F(DrawListTest, SolidsAreGroupedByKindInTheOrderTheyWereCollected) {
    Build("<camera orthographic='true' orthographicSize='9' position='0 0 -10'/>");
    const char* KINDS[] = {"sphere", "box' pattern='tiles", "box", "sphere", "box' pattern='tiles", "box", "sphere"};
    for (size_t i = 0; i < std::size(KINDS); i++)
        Build(fmt::format("<mesh shape='{}' position='{} 0 0'/>", KINDS[i], int(i) - 3));
    const engine::Frame frame = Service<RenderWorld>().BuildFrame();
    const std::vector<MeshDraw>& solids = frame.views.front().solids;
    ASSERT_EQ(solids.size(), std::size(KINDS));
    EXPECT_EQ(solids.back().key.pattern, Pattern::Tiles);
    for (size_t i = 1; i < solids.size(); i++) {
        EXPECT_TRUE(solids[i - 1].key <= solids[i].key) << i;
        if (solids[i - 1].key == solids[i].key)
            EXPECT_LT(solids[i - 1].instance.rows[0].w, solids[i].instance.rows[0].w) << i;
    }
}

// The sky hands the driver only the stars that can show: a camera that looks down on the ground sees none of the sky,
// and one that looks up keeps a star wherever a bit of it lies on the picture.
TEST_F(DrawListTest, TheSkyListsOnlyTheStarsOnThePicture) {
    Build("<volume sky='#102040' stars='200'/>");
    const Ref<SceneObject> camera = Build("<camera position='0 12 -6' lookAt='0 0 0' fov='35'/>");
    const auto starCorners = [] {
        const engine::Frame frame = Service<RenderWorld>().BuildFrame();
        const DrawList& sky = frame.views.front().sky;
        // The sky's own bands come first, in a run without a texture.
        std::vector<Rect> stars;
        for (size_t i = sky.Runs().front().vertexEnd; i + 3 < sky.Vertices().size() + 1; i += 4) {
            Rect box = Rect::FromMinMax(Vector2(sky.Vertices()[i].position), Vector2(sky.Vertices()[i].position));
            for (size_t k = 1; k < 4; k++)
                box = Rect::FromMinMax(glm::min(box.Min(), Vector2(sky.Vertices()[i + k].position)),
                                       glm::max(box.Max(), Vector2(sky.Vertices()[i + k].position)));
            stars.push_back(box);
        }
        return stars;
    };
    EXPECT_TRUE(starCorners().empty()) << "looking down, the sky lies off the picture";

    camera->GetTransform()->SetPosition({0, 1, 0});
    camera->GetTransform()->LookAt({0, 4, 10});
    const std::vector<Rect> stars = starCorners();
    EXPECT_GT(stars.size(), 10u);
    for (const Rect& star : stars)
        EXPECT_TRUE(star.XMax() > -1 && star.x < 1 && star.YMax() > -1 && star.y < 1) << star.x << ", " << star.y;
}

// The driver shades a vertex once for each time a draw lists it, so a point listed twice is shaded twice for nothing.
TEST(MeshTest, NoTwoVerticesOfAShapeShareTheirPlaceAndDirections) {
    const ShapeOptions SHAPES[] = {
        {Shape::Box},
        {Shape::RoundedBox},
        {Shape::Sphere},
        {Shape::Dome},
        {Shape::Capsule, {1, 2, 1}},
        {Shape::Cylinder},
        {Shape::Cone},
        {Shape::Torus},
        {Shape::Plane},
        {Shape::Disc},
        {Shape::Ring},
        {Shape::Wedge},
        {Shape::Gem},
        {Shape::Rock},
        {Shape::Star},
        {.shape = Shape::Cylinder, .taper = 0.5f},
        {.shape = Shape::Sphere, .arc = 180},
        {.shape = Shape::Cylinder, .sides = 6},
    };
    const auto isNear = [](Vector3 a, Vector3 b) { return Magnitude(a - b) < 1e-5f; };
    for (const ShapeOptions& options : SHAPES) {
        for (int level = 0; level < Mesh::LEVELS; level++) {
            const Mesh::Geometry& mesh = Mesh::Of(options).AtLevel(level);
            std::vector<bool> isUsed(mesh.vertices.size());
            for (const uint16_t index : mesh.indices)
                isUsed.at(index) = true;
            int repeats = 0;
            for (size_t i = 0; i < mesh.vertices.size(); i++) {
                for (size_t j = i + 1; j < mesh.vertices.size(); j++) {
                    const Mesh::Vertex &a = mesh.vertices[i], &b = mesh.vertices[j];
                    repeats +=
                        isNear(a.position, b.position) && isNear(a.normal, b.normal) && isNear(a.outward, b.outward);
                }
            }
            EXPECT_EQ(repeats, 0) << EnumName(options.shape) << " at level " << level;
            EXPECT_EQ(std::ranges::count(isUsed, false), 0) << EnumName(options.shape) << " at level " << level;
        }
    }
}

} // namespace
} // namespace engine
