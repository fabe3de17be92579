#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/navigation/navigation.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/settings/benchmark_scene.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

class BenchmarkSceneTest : public EngineTest {};

TEST_F(BenchmarkSceneTest, StartingTheBenchmarkBuildsTheNavigationMeshOfItsSurface) {
    const int builds = Navigation::BuildCount();
    const Ref<SceneObject> scene = Build(R"(<object><NavigationSurface/>
        <object position="0 -0.5 0"><BoxCollider size="6 1 6"/></object>
        <object id="boss"><Animator/></object><object id="hit" active="false"/>
        <GISettingBenchmark hitEffect="hit" surface="self">
          <bossCharacterInfo character="boss" animationStates="Idle"/>
        </GISettingBenchmark></object>)");
    Frame();
    EXPECT_EQ(Navigation::BuildCount(), builds + 1);
    EXPECT_TRUE(Navigation::TrySamplePosition({2, 0, 2}, 0.5f));
}

// Each move is drawn from the character's list, starts a volley of a drawn number of hits on every target and puts
// the volley before it away; the shaders' time runs at the benchmark's speed until the scene goes.
TEST_F(BenchmarkSceneTest, EachMoveIsDrawnAtRandomAndShowsADrawnNumberOfHitsOnEveryTarget) {
    Mount(R"(<AnimatorController address="Moves">
        <state name="Idle" length="1" loop="true"/>
        <state name="Swing" length="0.5" next="Idle"/>
        <state name="Leap" length="0.5" next="Idle"/>
        <state name="Cast" length="0.5" next="Idle"/></AnimatorController>)");
    // Draws: the first move and its volley, then the second move and its volley.
    Random::Cosmetic().Script({0.9f, 0.1f, 0.1f, 0.9f});
    Ref<SceneObject> scene = Build(R"(<object><object id="boss"><Animator controller="Moves"/></object>
        <object id="a" position="1 0 0"/><object id="b" position="-1 0 0"/><object id="hit" active="false"/>
        <object id="benchmark"><GISettingBenchmark hitEffect="hit" possibleSpawnAmounts="2 3" benchmarkSpeed="2">
          <bossCharacterInfo character="boss" animationStates="Swing Leap Cast" targets="a b"/>
        </GISettingBenchmark></object></object>)");
    const Ref<Animator> boss = scene->FindById("boss")->GetComponent<Animator>();
    const Ref<SceneObject> benchmark = scene->FindById("benchmark");
    Frame();
    EXPECT_TRUE(boss->IsInState("Cast"));
    EXPECT_FLOAT_EQ(boss->Speed(), 2);
    EXPECT_EQ(benchmark->GetTransform()->ChildCount(), 2 * 2);
    EXPECT_FLOAT_EQ(Service<RenderWorld>().GetGlobalFloat(GISettingBenchmark::SHADER_TIME_MULTIPLIER_NAME), 2);

    ASSERT_TRUE(RunUntil([&] { return boss->IsInState("Swing"); }, 1));
    Frame();
    EXPECT_EQ(benchmark->GetTransform()->ChildCount(), 3 * 2);

    Destroy(scene.Get());
    Frame();
    EXPECT_FLOAT_EQ(Service<RenderWorld>().GetGlobalFloat(GISettingBenchmark::SHADER_TIME_MULTIPLIER_NAME), 1);
}

} // namespace
} // namespace pellinor
