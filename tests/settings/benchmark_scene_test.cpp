#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/navigation/navigation.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/presentation/effects/vfx_container.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "game/settings/benchmark_scene.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

/// The effects are loaded through the game's asset manager.
class BenchmarkSceneTest : public EngineTest {
protected:
    BenchmarkSceneTest() { SharedContext::Add(assets.Get()); }
    ~BenchmarkSceneTest() override { SharedContext::Remove<AssetManager>(); }

    Owned<AssetManager> assets = MakeOwned<AssetManager>();
};

TEST_F(BenchmarkSceneTest, StartingTheBenchmarkBuildsTheNavigationMeshOfItsSurface) {
    const int builds = Navigation::BuildCount();
    const Ref<SceneObject> scene = Build(R"(<object><NavigationSurface/>
        <object position="0 -0.5 0"><BoxCollider size="6 1 6"/></object>
        <object id="boss"><Animator/></object>
        <GISettingBenchmark surface="self">
          <bossCharacterInfo character="boss" animationStates="Idle"/>
        </GISettingBenchmark></object>)");
    Frame();
    EXPECT_EQ(Navigation::BuildCount(), builds + 1);
    EXPECT_TRUE(Navigation::TrySamplePosition({2, 0, 2}, 0.5f));
}

// The loaded scene is found through the shared context until it is unloaded.
TEST_F(BenchmarkSceneTest, TheSceneIsSharedWhileItIsLoaded) {
    const Ref<SceneObject> scene = Build(R"(<object><object id="boss"><Animator/></object>
        <GISettingBenchmark><bossCharacterInfo character="boss" animationStates="Idle"/></GISettingBenchmark></object>)");
    EXPECT_EQ(SharedContext::Get<GISettingBenchmark>(), scene->GetComponentInChildren<GISettingBenchmark>());
    Destroy(scene.Get());
    Frame();
    EXPECT_FALSE(SharedContext::Get<GISettingBenchmark>());
}

// Each move is drawn from the character's list, starts a volley of a drawn number of the hits that its effects hold on
// every target, played and counted down by those effects, and puts the volley before it away; the shaders' time runs
// at the benchmark's speed until the scene goes.
TEST_F(BenchmarkSceneTest, EachMoveIsDrawnAtRandomAndShowsADrawnNumberOfItsEffectsHitsOnEveryTarget) {
    Mount(R"(<AnimatorController address="Moves">
        <state name="Idle" length="1" loop="true"/>
        <state name="Swing" length="3" next="Idle"/>
        <state name="Leap" length="3" next="Idle"/>
        <state name="Cast" length="3" next="Idle"/></AnimatorController>
        <object address="Hit"><VFXContainer IsVFXLifetimeEnabled="true" InitialVFXLifetime="0.5"/></object>
        <object address="Spark"><VFXContainer IsVFXLifetimeEnabled="true" InitialVFXLifetime="0.5"/></object>)");
    // Draws: the first move, its volley and a hit for each of its spawns, then the second move and its volley.
    Random::Cosmetic().Script({0.9f, 0.1f, 0.1f, 0.9f, 0.1f, 0.9f});
    Ref<SceneObject> scene = Build(R"(<object><object id="boss"><Animator controller="Moves"/>
          <object><CharacterVFXController passiveHitEffectOnTargetNames="Hit" combatHitEffectOnTargetNames="Spark"
              modelSmoothCenterPoint="holder" barrierVFXHolder="holder" StatusEffectVFXHolder="holder"
              deployVFXHolder="holder"/><object id="holder"/></object></object>
        <object id="a" position="1 0 0"/><object id="b" position="-1 0 0"/>
        <object id="benchmark"><GISettingBenchmark possibleSpawnAmounts="2 3" benchmarkSpeed="2">
          <bossCharacterInfo character="boss" animationStates="Swing Leap Cast" targets="a b"/>
        </GISettingBenchmark></object></object>)");
    const Ref<Animator> boss = scene->FindById("boss")->GetComponent<Animator>();
    const Ref<CharacterVFXController> effects =
        scene->FindById("boss")->GetComponentInChildren<CharacterVFXController>();
    Frame();
    EXPECT_TRUE(boss->IsInState("Cast"));
    EXPECT_FLOAT_EQ(boss->Speed(), 2);
    EXPECT_FLOAT_EQ(Service<RenderWorld>().GetGlobalFloat(GISettingBenchmark::SHADER_TIME_MULTIPLIER_NAME), 2);
    ASSERT_TRUE(RunUntil([&] { return effects->AliveVFXList().size() == 2 * 2; }, 1)) << "two hits on each target";
    std::vector<std::pair<std::string, float>> hits;
    for (const Ref<VFXContainer>& hit : effects->AliveVFXList())
        hits.emplace_back(hit->GetSceneObject()->Name(), hit->GetTransform()->Position().x);
    std::ranges::sort(hits);
    // The hits drawn are the passive one and then the skill's, of the character's own list.
    EXPECT_EQ(hits, (std::vector<std::pair<std::string, float>>{
                        {"Hit-rented", -1}, {"Hit-rented", 1}, {"Spark-rented", -1}, {"Spark-rented", 1}}));
    // The hits' half second runs out on the benchmark's own count while the move goes on.
    ASSERT_TRUE(RunUntil([&] { return effects->AliveVFXList().empty(); }, 1));
    EXPECT_TRUE(boss->IsInState("Cast"));

    ASSERT_TRUE(RunUntil([&] { return boss->IsInState("Swing"); }, 4));
    ASSERT_TRUE(RunUntil([&] { return effects->AliveVFXList().size() == 3 * 2; }, 1));

    Destroy(scene.Get());
    Frame();
    EXPECT_FLOAT_EQ(Service<RenderWorld>().GetGlobalFloat(GISettingBenchmark::SHADER_TIME_MULTIPLIER_NAME), 1);
}

} // namespace
} // namespace pellinor
