#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"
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

} // namespace
} // namespace pellinor
