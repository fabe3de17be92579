/*
 * Rents sub-stages from a pool and checks the grass they grow and the ground they lay. The grass
 * tests start creation on a rented container, run the loop until it reports being done, then read
 * the materials of its fields, which carry the terrain picture and the size and position of the
 * camera behind it. Renting and creation may finish in a later frame, so results are read after a
 * RunUntil. At the end of a test the sub-stage goes back, a frame passes and the pool is disposed
 * of.
 */
#include "combat_test.h"

#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "game/combat/battle/stage/substage_pool.h"
#include "game/settings/rendering/grass_compute_script.h"
#include "game/settings/rendering/render_terrain_map.h"
#include "support/engine/assets_dir.h"

namespace pellinor {
namespace {

/// The sample sub-stages and their grass, loaded through the game's asset manager.
class SubstageGrass : public CombatTest {
protected:
    // The member initialisers run before this body, so the manager and the pool component already
    // exist when the folders are mounted and the manager enters SharedContext.
    SubstageGrass() {
        AssetLibrary::MountFolder((AssetsDir() / "packaged").string());
        AssetLibrary::MountFolder((AssetsDir() / "content").string());
        SharedContext::Add(assets.Get());
    }
    // A destructor body runs before the members are destroyed, so the manager leaves SharedContext
    // while `assets` still owns it.
    ~SubstageGrass() override { SharedContext::Remove<AssetManager>(); }

    // Drives the pool's routine to its end and hands back what its callback delivered. A rent that
    // never delivers fails the EXPECT and returns an empty reference, so callers assert on the
    // result before using it.
    Ref<SubstageContainer> Rent(const std::string& path) {
        Ref<SubstageContainer> rented;
        RoutineSlot rent;
        // The callback writes to the local `rented` by reference, so it must not run after this
        // function returns. `rent` is declared after `rented` and is therefore destroyed first.
        rent.Restart(
            pool->Rent(path, Bind(&listener, [&rented](Ref<SubstageContainer> substage) { rented = substage; })));
        EXPECT_TRUE(RunUntil([&] { return rented; }));
        return rented;
    }

    Owned<AssetManager> assets = MakeOwned<AssetManager>();
    Ref<SubstagePool> pool = SceneObject::Create("Pool")->AddComponent<SubstagePool>();
};

TEST_F(SubstageGrass, APlacedSubstageGrowsItsGrassOnTheTerrainCameraAndLosesItWhenReturned) {
    const Ref<SubstageContainer> substage = Rent("Substage_forest");
    ASSERT_TRUE(substage);
    int created = 0, destroyed = 0;
    // Both counters are attached before creation starts, so that no event can be missed.
    substage->EventGrassesCreated.Add(&listener, [&] { created++; });
    substage->EventGrassesDestroyed.Add(&listener, [&] { destroyed++; });
    substage->StartCreatingGrasses();
    ASSERT_TRUE(RunUntil([&] { return substage->IsGrassesCreationDone(); }));
    EXPECT_EQ(created, 1);
    ASSERT_EQ(substage->Grasses().size(), 1u);
    // This reference is kept to the end of the test, where it must turn false once the field is
    // destroyed.
    const Ref<GrassComputeScript> grass = substage->Grasses().front();
    ASSERT_TRUE(grass->IsInitialized());
    // Used only until the stage is hidden. Hiding leaves the field uninitialised, so the later
    // checks ask it for its material again.
    const Material& material = *grass->InstantiatedMaterial();
    const Ref<Camera> map = substage->GetRenderTerrainMap()->CamToDrawWith();
    EXPECT_TRUE(material.GetTexture("_TerrainDiffuse"));
    EXPECT_EQ(material.GetFloat("_OrthographicCamSizeTerrain"), map->OrthographicSize());
    EXPECT_EQ(material.GetVector("_OrthographicCamPosTerrain"), Vector4(map->GetTransform()->Position(), 0));
    EXPECT_FALSE(map->IsEnabled()) << "the map camera is on only while it draws";

    // The two frames give a second creation time to show up, if this repeated call were to start
    // one.
    substage->StartCreatingGrasses();
    Frames(2);
    EXPECT_EQ(substage->Grasses().size(), 1u) << "created once";

    // A skill's cut-scene hides the scenery and shows it again: the field under it is set up anew and coloured again.
    substage->SetStageActiveStatus(false);
    // Hiding is checked after a frame, but showing is checked straight after the call: the field
    // must be initialised and have its terrain values by the time SetStageActiveStatus(true)
    // returns.
    Frame();
    EXPECT_FALSE(grass->IsInitialized()) << "hidden, it holds nothing";
    substage->SetStageActiveStatus(true);
    ASSERT_TRUE(grass->IsInitialized());
    EXPECT_TRUE(grass->InstantiatedMaterial()->GetTexture("_TerrainDiffuse"));
    EXPECT_EQ(grass->InstantiatedMaterial()->GetFloat("_OrthographicCamSizeTerrain"), map->OrthographicSize());

    // The container is still read after its return, so it has to outlast the grass, which must be
    // gone one frame later.
    pool->Return(substage.Get());
    Frame();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(substage->Grasses().empty());
    EXPECT_FALSE(grass) << "the field goes with its instance";
    pool->Dispose();
}

// The map is one picture, drawn again for each field: every field of the sub-stage samples the same one.
TEST_F(SubstageGrass, TwoGrassFieldsOfOneSubstageShareTheOneTerrainMap) {
    // Both fields hang under the same parent and the container names one terrain map. The map's
    // resolution of 64 is what the texture width is compared with below.
    AssetLibrary::MountFile("two-grass.xml", R"(<assets>
  <object address="Substage_two_grass">
    <SubstageContainer renderTerrainMap="terrainMap">
      <grassInfos GrassTemplate="Grass_courtyard" GrassParent="stageHolder"/>
      <grassInfos GrassTemplate="Grass_forest" GrassParent="stageHolder"/>
    </SubstageContainer>
    <object id="stageHolder"><use template="Scenery_courtyard"/></object>
    <object id="terrainMap" position="0 30 12" rotation="90 0 0">
      <Camera enabled="false" orthographic="true" orthographicSize="18" far="60" background="#000"/>
      <RenderTerrainMap camToDrawWith="terrainMap" layer="Ground" resolution="64"/>
    </object>
    <object id="walkableCollider" layer="Stage" position="0 -0.5 12" scale="10 1 24"><BoxCollider/></object>
    <object id="enemySpawnPoints"><EnemySpawnPointTemplate/>
      <object id="transformsHolder"><TransformsHolder/></object>
      <object id="playerFormationTransform"><FormationsHolder/></object>
    </object>
  </object>
</assets>)");
    const Ref<SubstageContainer> substage = Rent("Substage_two_grass");
    ASSERT_TRUE(substage);
    substage->StartCreatingGrasses();
    ASSERT_TRUE(RunUntil([&] { return substage->IsGrassesCreationDone(); }));
    ASSERT_EQ(substage->Grasses().size(), 2u);
    const Material& first = *substage->Grasses()[0]->InstantiatedMaterial();
    const Material& second = *substage->Grasses()[1]->InstantiatedMaterial();
    // Two missing textures would compare equal on the next line, so the first must be shown to
    // exist.
    ASSERT_TRUE(first.GetTexture("_TerrainDiffuse"));
    EXPECT_EQ(first.GetTexture("_TerrainDiffuse"), second.GetTexture("_TerrainDiffuse"));
    EXPECT_EQ(first.GetTexture("_TerrainDiffuse")->Width(), 64);
    EXPECT_EQ(first.GetFloat("_OrthographicCamSizeTerrain"), second.GetFloat("_OrthographicCamSizeTerrain"));
    EXPECT_EQ(first.GetVector("_OrthographicCamPosTerrain"), second.GetVector("_OrthographicCamPosTerrain"));
    pool->Return(substage.Get());
    Frame();
    pool->Dispose();
}

// A field painted with no points is never set up, so it gets no material: the terrain map reports it and the
// sub-stage is done with its grass all the same, rather than waiting for it to the end of the battle.
TEST_F(SubstageGrass, AGrassFieldWithoutPointsDoesNotHoldUpTheSubstagesGrass) {
    // Grass_bare has presets but no points, and the sub-stage is otherwise built from the shared
    // base template.
    AssetLibrary::MountFile("bare-grass.xml", R"(<assets>
  <object address="Grass_bare"><GrassComputeScript currentPresets="GrassSettings_courtyard"/></object>
  <use address="Substage_bare" template="Substage_Base" scenery="Scenery_courtyard" grass="Grass_bare"/>
</assets>)");
    const Ref<SubstageContainer> substage = Rent("Substage_bare");
    ASSERT_TRUE(substage);
    int created = 0;
    substage->EventGrassesCreated.Add(&listener, [&] { created++; });
    // Announced before creation starts, because the error is logged while creation runs.
    ExpectError("No material has been instantiated in grass object: <Grass_bare>");
    substage->StartCreatingGrasses();
    ASSERT_TRUE(RunUntil([&] { return substage->IsGrassesCreationDone(); }));
    EXPECT_EQ(created, 1);
    // The field without a material still counts as created: it stays in the list and the event is
    // raised once.
    ASSERT_EQ(substage->Grasses().size(), 1u);
    EXPECT_FALSE(substage->Grasses().front()->InstantiatedMaterial());
    pool->Return(substage.Get());
    Frame();
    pool->Dispose();
}

// The battle camera stands behind the squad's start at the near edge, so the picture's bottom rows look at ground
// short of it: each stage lays its ground on past that edge, or the sky shows below it.
TEST_F(SubstageGrass, EachSubstagesGroundReachesPastItsNearEdgeAsFarAsTheOpeningCameraLooks) {
    const int ground = LayerByName("Ground");
    for (const char* path : {"Substage_courtyard", "Substage_courtyard_gate", "Substage_forest", "Substage_ruins"}) {
        SCOPED_TRACE(path);
        const Ref<SubstageContainer> substage = Rent(path);
        ASSERT_TRUE(substage);
        std::vector<Bounds> laid;
        // Gathers the bounds of the renderers on the Ground layer. If there were none, any_of
        // would be false for every sample and the test would fail.
        for (const Ref<Renderer>& renderer : substage->GetComponentsInChildren<Renderer>())
            if (renderer->GetSceneObject()->Layer() == ground)
                laid.push_back(renderer->GetBounds());
        int bare = 0;
        // Samples 65 rows by 53 columns, 3445 points in all. Steps of 0.5 are exact in a float, so
        // the end values 24 and 13 are reached.
        for (float z = -8; z <= 24; z += 0.5f)
            for (float x = -13; x <= 13; x += 0.5f) {
                // Height is ignored, and edges count as covered, so two boxes that just touch
                // leave no gap between them.
                const bool isCovered = std::ranges::any_of(laid, [&](const Bounds& b) {
                    return x >= b.Min().x && x <= b.Max().x && z >= b.Min().z && z <= b.Max().z;
                });
                // `bare` goes up for each uncovered sample, but the position is reported for the
                // first alone, which keeps a large gap from flooding the output.
                if (!isCovered && bare++ == 0)
                    ADD_FAILURE() << "no ground at x " << x << ", z " << z;
            }
        EXPECT_EQ(bare, 0);
        pool->Return(substage.Get());
        Frame();
    }
    pool->Dispose();
}

} // namespace
} // namespace pellinor
