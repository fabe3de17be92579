/*
 * Checks how an outline component prepares the renderers below it: two extra materials on each,
 * smoothed normals in copies of their meshes, and a toggle that writes width and colour. The
 * fixture mounts both materials by address, and Figure builds an object whose outline names them.
 * The first test calls the normal computation directly on hand-made vertices; the others let a
 * frame run so that the component starts, then read the results back from the renderers.
 */
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/exploration/characters/exploration_character_controller.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

class OutlineObjectTest : public engine::EngineTest {
protected:
    // The two colours differ so that a test can tell which material sits in which slot.
    OutlineObjectTest() {
        Mount(R"(<MaterialAsset address="Mask" shader="Unlit" color="#102030"/>
            <MaterialAsset address="Fill" shader="Unlit" color="#405060"/>)");
    }

    // Two boxes and a cone give one mesh that is shared and one that is not. With isActive false
    // the component has not started yet, so a test can still hand it data that it reads at start.
    Ref<SceneObject> Figure(bool isActive = true) {
        return Build(std::string(isActive ? "<object>" : "<object active='false'>") + R"(
            <OutlineObject outlineMaskMaterial="Mask" outlineFillMaterial="Fill" outlineColor="#FF0000"
                           outlineWidth="3"/>
            <object id="body"><MeshRenderer shape="Box"/></object>
            <object id="head"><MeshRenderer shape="Box"/></object>
            <object id="hat"><MeshRenderer shape="Cone"/></object></object>)");
    }
};

// The normal fills the third member too, so each vertex begins with both directions equal.
Mesh::Geometry Corner(std::vector<std::pair<Vector3, Vector3>> points) {
    Mesh::Geometry mesh;
    for (const auto& [position, normal] : points)
        mesh.vertices.push_back({position, normal, normal});
    return mesh;
}

// Vertices at one place share the normalized sum of their normals; a lone one keeps its own; opposite ones cancel out.
TEST_F(OutlineObjectTest, SmoothNormalsAreTheSumsOfTheNormalsAtEachPlace) {
    // The first three normals add up to (1, 1, 1), which normalizes to about 0.577 on each axis.
    // The last vertex lies only 0.0001 from them and must still stay out of their group.
    const Mesh::Geometry mesh = Corner({{{0, 0, 0}, {1, 0, 0}},
                                        {{0, 0, 0}, {0, 1, 0}},
                                        {{0, 0, 0}, {0, 0, 1}},
                                        {{1, 0, 0}, {0, 1, 0}},
                                        {{2, 0, 0}, {0, 1, 0}},
                                        {{2, 0, 0}, {0, -1, 0}},
                                        {{0, 0, 1e-4f}, {1, 0, 0}}});
    const std::vector<Vector3> normals = OutlineObject::ComputeSmoothNormals(mesh);
    ASSERT_EQ(normals.size(), mesh.vertices.size());
    const Vector3 diagonal = Normalize(Vector3(1, 1, 1));
    // Normalizing rounds, hence the tolerance here; the cases below have exact results.
    for (int i = 0; i < 3; i++)
        EXPECT_LT(Distance(normals[i], diagonal), 1e-5f) << i;
    EXPECT_EQ(normals[3], Vector3(0, 1, 0));
    // (0, 1, 0) and (0, -1, 0) add up to zero length, and the result has to stay zero instead of
    // becoming NaN through a division by that length.
    EXPECT_EQ(normals[4], Vector3(0, 0, 0));
    EXPECT_EQ(normals[5], Vector3(0, 0, 0));
    EXPECT_EQ(normals[6], Vector3(1, 0, 0)) << "only an exact place groups vertices";
}

// At start every renderer gets the mask and then the fill after its own material, each distinct mesh is prepared once,
// and the toggle writes the colour and the width on the fill alone.
TEST_F(OutlineObjectTest, TheFillMaterialAfterTheMaskCarriesTheColourAndTheWidth) {
    const Ref<SceneObject> figure = Figure();
    // The extra materials are added when the component starts, which takes this frame.
    Frames(1);
    OutlineObject& outline = *figure->GetComponent<OutlineObject>();
    const Ref<Renderer> body = figure->FindById("body")->GetComponent<Renderer>();
    ASSERT_EQ(body->GetExtraMaterials().size(), 2u);
    EXPECT_EQ(body->GetExtraMaterials()[0].color, Color::FromHex(0x102030));
    EXPECT_EQ(body->GetExtraMaterials()[1].color, Color::FromHex(0x405060));
    EXPECT_EQ(body->GetExtraMaterials()[1].GetFloat(OutlineObject::OUTLINE_WIDTH_PROPERTY), 0) << "off at start";
    // The two boxes share their meshes.
    Set<const Mesh::Geometry*> meshes;
    // The head is left out because it has the body's box. The set holds addresses, so levels that
    // share one geometry count once.
    for (const char* id : {"body", "hat"})
        for (int level = 0; level < Mesh::LEVELS; level++)
            meshes.insert(&figure->FindById(id)->GetComponent<MeshRenderer>()->GetMesh().AtLevel(level));
    EXPECT_EQ(outline.RegisteredMeshes().size(), meshes.size());

    outline.SetToggle(true);
    for (const char* id : {"body", "head", "hat"}) {
        // The last extra material is the fill and the first is the mask. The markup's #FF0000 has
        // no alpha, which comes out as 1.
        const std::vector<Material>& extra = figure->FindById(id)->GetComponent<Renderer>()->GetExtraMaterials();
        EXPECT_EQ(extra.back().GetFloat(OutlineObject::OUTLINE_WIDTH_PROPERTY), 3) << id;
        EXPECT_EQ(extra.back().GetVector(OutlineObject::OUTLINE_COLOR_PROPERTY), Vector4(1, 0, 0, 1)) << id;
        EXPECT_FALSE(extra.front().HasProperty(OutlineObject::OUTLINE_WIDTH_PROPERTY)) << id;
    }
    outline.SetToggle(false);
    EXPECT_EQ(body->GetExtraMaterials().back().GetFloat(OutlineObject::OUTLINE_WIDTH_PROPERTY), 0);
}

// The outline follows the computed smooth normals, or the baked ones where the table lists the mesh.
TEST_F(OutlineObjectTest, TheOutlineFollowsBakedNormalsBeforeComputedOnes) {
    // Built inactive, because the baked table has to be in place before the component starts and
    // prepares the meshes.
    const Ref<SceneObject> figure = Figure(false);
    OutlineObject& outline = *figure->GetComponent<OutlineObject>();
    // This is the hat's renderer, so coarse and fine are two levels of the cone's mesh. They have
    // to be different geometries, as only the coarse one goes into the table.
    const Ref<MeshRenderer> body = figure->FindById("hat")->GetComponent<MeshRenderer>();
    const Mesh::Geometry& coarse = body->GetMesh().AtLevel(0);
    const Mesh::Geometry& fine = body->GetMesh().AtLevel(Mesh::LEVELS - 1);
    const std::vector<Vector3> baked(coarse.vertices.size(), Vector3(0, 0, 1));
    // Meshes and lists are paired by position, and a list holds one normal for each vertex of its
    // mesh.
    outline.SetBakedNormals({&coarse}, {ListVector3{baked}});
    figure->SetActive(true);
    Frames(1);

    const Mesh::Geometry& bakedCopy = body->OutlineGeometryOf(coarse);
    // A different address shows that the outline uses a prepared copy; without this the loop below
    // could be reading the source mesh.
    ASSERT_NE(&bakedCopy, &coarse);
    for (const Mesh::Vertex& vertex : bakedCopy.vertices)
        EXPECT_EQ(vertex.outward, Vector3(0, 0, 1));
    // The same function run on the source mesh has to match the copy exactly, vertex by vertex.
    const std::vector<Vector3> computed = OutlineObject::ComputeSmoothNormals(fine);
    const Mesh::Geometry& computedCopy = body->OutlineGeometryOf(fine);
    ASSERT_EQ(computedCopy.vertices.size(), computed.size());
    for (size_t i = 0; i < computed.size(); i++)
        EXPECT_EQ(computedCopy.vertices[i].outward, computed[i]) << i;
    const Mesh::Geometry& box = figure->FindById("body")->GetComponent<MeshRenderer>()->FinestGeometry();
    EXPECT_EQ(&figure->FindById("head")->GetComponent<Renderer>()->OutlineGeometryOf(box),
              &figure->FindById("body")->GetComponent<Renderer>()->OutlineGeometryOf(box))
        << "a mesh that two renderers share is prepared once";
}

} // namespace
} // namespace pellinor
