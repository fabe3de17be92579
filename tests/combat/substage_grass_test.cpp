#include "combat_test.h"

#include "game/combat/battle/stage/substage_pool.h"
#include "game/settings/rendering/grass_compute_script.h"
#include "game/settings/rendering/render_terrain_map.h"
#include "support/engine/assets_dir.h"

namespace pellinor {
namespace {

/// The sample sub-stages and their grass, loaded through the game's asset manager.
class SubstageGrass : public CombatTest {
protected:
    SubstageGrass() {
        AssetLibrary::MountFolder((AssetsDir() / "packaged").string());
        AssetLibrary::MountFolder((AssetsDir() / "content").string());
        SharedContext::Add(assets.Get());
    }
    ~SubstageGrass() override { SharedContext::Remove<AssetManager>(); }

    Ref<SubstageContainer> Rent(const std::string& path) {
        Ref<SubstageContainer> rented;
        RoutineSlot rent;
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
    substage->EventGrassesCreated.Add(&listener, [&] { created++; });
    substage->EventGrassesDestroyed.Add(&listener, [&] { destroyed++; });
    substage->StartCreatingGrasses();
    ASSERT_TRUE(RunUntil([&] { return substage->IsGrassesCreationDone(); }));
    EXPECT_EQ(created, 1);
    ASSERT_EQ(substage->Grasses().size(), 1u);
    const Ref<GrassComputeScript> grass = substage->Grasses().front();
    ASSERT_TRUE(grass->IsInitialized());
    const Material& material = *grass->InstantiatedMaterial();
    const Ref<Camera> map = substage->GetRenderTerrainMap()->CamToDrawWith();
    EXPECT_TRUE(material.GetTexture("_TerrainDiffuse"));
    EXPECT_EQ(material.GetFloat("_OrthographicCamSizeTerrain"), map->OrthographicSize());
    EXPECT_EQ(material.GetVector("_OrthographicCamPosTerrain"), Vector4(map->GetTransform()->Position(), 0));
    EXPECT_FALSE(map->IsEnabled()) << "the map camera is on only while it draws";

    substage->StartCreatingGrasses();
    Frames(2);
    EXPECT_EQ(substage->Grasses().size(), 1u) << "created once";

    pool->Return(substage.Get());
    Frame();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(substage->Grasses().empty());
    EXPECT_FALSE(grass) << "the field goes with its instance";
    pool->Dispose();
}

} // namespace
} // namespace pellinor
