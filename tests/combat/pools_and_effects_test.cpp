#include "combat_test.h"

#include "engine/core/clock.h"
#include "engine/render/particle_system.h"
#include "game/combat/battle/stage/substage_pool.h"
#include "game/combat/presentation/effects/base_character_vfx.h"
#include "game/combat/presentation/effects/character_gameplay_configs.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/presentation/effects/vfx_container.h"
#include "game/combat/presentation/effects/vfx_pool.h"
#include "support/engine/assets_dir.h"

namespace pellinor {

namespace {

/// The sample content, loaded through the game's asset manager.
class BattlePools : public CombatTest {
protected:
    BattlePools() {
        AssetLibrary::MountFolder((AssetsDir() / "packaged").string());
        AssetLibrary::MountFolder((AssetsDir() / "content").string());
        SharedContext::Add(assets.Get());
    }
    ~BattlePools() override { SharedContext::Remove<AssetManager>(); }

    Owned<AssetManager> assets = MakeOwned<AssetManager>();
};

} // namespace

TEST_F(BattlePools, ASubstageIsLoadedWheneverNoneIsIdle) {
    const Ref<SubstagePool> pool = SceneObject::Create("Pool")->AddComponent<SubstagePool>();
    std::vector<Ref<SubstageContainer>> rented;
    const auto keep = Bind(&listener, [&](Ref<SubstageContainer> substage) { rented.push_back(substage); });
    RoutineSlot first, second;
    first.Restart(pool->Rent("Substage_forest", keep));
    ASSERT_TRUE(RunUntil([&] { return rented.size() == 1; }));
    // Every instance of the path is out now: the next rent loads another instead of taking from an empty stack.
    second.Restart(pool->Rent("Substage_forest", keep));
    ASSERT_TRUE(RunUntil([&] { return rented.size() == 2; }));
    ASSERT_TRUE(rented[0] && rented[1]);
    EXPECT_NE(rented[0], rented[1]);
    EXPECT_EQ(pool->IdleCount("Substage_forest"), 0);
    pool->Return(rented[0].Get());
    EXPECT_EQ(pool->IdleCount("Substage_forest"), 1);
    ExpectError("Cannot return invalid Substage instance to this pool");
    rented[1]->SetAssetPath("Substage_elsewhere");
    pool->Return(rented[1].Get());
    pool->Dispose();
}

// The preload tops each path up to its count with the instances already free, and skips an empty path.
TEST_F(BattlePools, ThePreloadOfSubstagesTopsEachPathUpToItsCount) {
    const Ref<SubstagePool> pool = SceneObject::Create("Pool")->AddComponent<SubstagePool>();
    const auto preload = [&](Map<std::string, int> counts) {
        RoutineSlot routine;
        routine.Restart(pool->PreloadSubstages(std::move(counts)));
        ASSERT_TRUE(RunUntil([&] { return !routine.IsRunning(); }));
    };
    ExpectError("Substage path is null or empty value");
    preload({{"", 1}, {"Substage_forest", 1}});
    EXPECT_EQ(pool->IdleCount("Substage_forest"), 1);
    preload({{"Substage_forest", 2}});
    EXPECT_EQ(pool->IdleCount("Substage_forest"), 2) << "one more beside the free one";
    preload({{"Substage_forest", 1}});
    EXPECT_EQ(pool->IdleCount("Substage_forest"), 2) << "none loaded when enough are free";

    std::vector<Ref<SubstageContainer>> rented;
    RoutineSlot rent;
    rent.Restart(pool->Rent("Substage_forest",
                            Bind(&listener, [&](Ref<SubstageContainer> substage) { rented.push_back(substage); })));
    ASSERT_TRUE(RunUntil([&] { return rented.size() == 1; }));
    EXPECT_EQ(pool->IdleCount("Substage_forest"), 1);
    preload({{"Substage_forest", 2}});
    EXPECT_EQ(pool->IdleCount("Substage_forest"), 2) << "the rented one does not count as free";
    pool->Dispose();
}

TEST_F(BattlePools, AReusedEffectTakesTheScaleOfItsTemplate) {
    const Owned<VFXPool> pool = MakeOwned<VFXPool>();
    pool->Init();
    const Ref<CharacterVFXController> effects = Build(R"(<object><CharacterVFXController modelSmoothCenterPoint="holder"
        barrierVFXHolder="holder" StatusEffectVFXHolder="holder" deployVFXHolder="holder"/><object id="holder"/></object>)")
                                                    ->GetComponent<CharacterVFXController>();
    effects->Init(nullptr);
    std::vector<float> lengths;
    for (int use = 0; use < 2; ++use) {
        RoutineSlot spawn;
        spawn.Restart(effects->PlayEffectAtRoutine("Vfx_Dash", VECTOR_ZERO, QUATERNION_IDENTITY, Vector3{1, 1, 3}));
        ASSERT_TRUE(RunUntil([&] { return !effects->AliveVFXList().empty(); }));
        const Ref<VFXContainer> line = effects->AliveVFXList().back();
        lengths.push_back(line->GetTransform()->LocalScale().z / line->TemplateScale().z);
        effects->ClearVFXList();
        Frame();
    }
    // A displacement line drawn again keeps its length instead of compounding it.
    EXPECT_EQ(lengths, (std::vector<float>{3, 3}));
    effects->Dispose();
    pool->Dispose();
}

// A paused trail stays drawn: while paused it never fades, and on resuming its lifetime is what it had plus the pause,
// with its own length scaled by the new speed.
TEST_F(BattlePools, APausedTrailStaysDrawnAndResumesWithThePauseAddedToItsLifetime) {
    const Ref<VFXContainer> effect =
        Build(R"(<object><VFXContainer/><trail lifetime="0.5"/></object>)")->GetComponent<VFXContainer>();
    effect->Init();
    const Ref<TrailRenderer> trail = effect->GetSceneObject()->GetComponentInChildren<TrailRenderer>();
    ASSERT_TRUE(trail);
    effect->Pause();
    EXPECT_TRUE(std::isinf(trail->Lifetime()));
    const double pausedAt = Clock::Time();
    Seconds(3);
    const float paused = static_cast<float>(Clock::Time() - pausedAt);
    ASSERT_NEAR(paused, 3, 0.1);
    effect->Resume(2.0f);
    EXPECT_FLOAT_EQ(trail->Lifetime(), 0.5f + paused + 0.25f);
    effect->Dispose();
    EXPECT_FLOAT_EQ(trail->Lifetime(), 0.5f) << "a returned effect is back at its template's lifetime";
}

// Pausing and stopping reach the effect played last, and leave the others as they are.
TEST_F(BattlePools, ACharactersEffectPausesAndStopsOnlyTheOnePlayedLast) {
    const Ref<BasicAttackVFX> vfx = Build(R"(<object><BasicAttackVFX containers="first second"/>
        <object id="first"><VFXContainer/><particles loop="true" rate="20" life="0.2 0.2"/></object>
        <object id="second"><VFXContainer/><particles loop="true" rate="20" life="0.2 0.2"/></object></object>)")
                                        ->GetComponent<BasicAttackVFX>();
    vfx->Init();
    const auto particles = [&](const char* id) {
        return vfx->GetSceneObject()->FindById(id)->GetComponentInChildren<ParticleSystem>();
    };
    vfx->PauseCurrentVFX();
    vfx->StopCurrentVFX(); // nothing played yet: nothing to reach
    vfx->PlayAllIndices();
    Seconds(0.3);
    ASSERT_TRUE(particles("first")->IsPlaying());
    ASSERT_TRUE(particles("second")->IsPlaying());

    vfx->PauseCurrentVFX();
    EXPECT_EQ(particles("second")->SimulationSpeed(), 0);
    EXPECT_NE(particles("first")->SimulationSpeed(), 0);

    ASSERT_TRUE(vfx->PlayAtIndex(0));
    vfx->StopCurrentVFX();
    Seconds(0.5);
    EXPECT_FALSE(particles("first")->IsPlaying()) << "stopped, its last particles have died";
    EXPECT_TRUE(particles("second")->IsPlaying()) << "paused, it keeps what it had";
    vfx->Dispose();
}

// An effect with a lifetime ends on the step that uses it up, one without only when its owner gives it back.
TEST_F(BattlePools, AnEffectWithALifetimeEndsOnTheStepThatUsesItUp) {
    for (const bool isLimited : {true, false}) {
        const Ref<VFXContainer> effect =
            Build(fmt::format(R"(<object><VFXContainer IsVFXLifetimeEnabled="{}" InitialVFXLifetime="2"/></object>)",
                              isLimited))
                ->GetComponent<VFXContainer>();
        effect->Init();
        int steps = 0;
        bool isEnded = false;
        effect->EventLifetimeEnded.Add(&listener, [&](VFXContainer*) { isEnded = true; });
        while (!isEnded && steps < 10) {
            effect->UpdateLogic(0.5f);
            ++steps;
        }
        EXPECT_EQ(steps, isLimited ? 4 : 10) << (isLimited ? "with" : "without") << " a lifetime";
    }
}

// An effect placed on a character moves by the offset of its part for the character's size and takes that scale.
TEST_F(BattlePools, AnEffectAtTheFeetTakesTheFeetOffsetAndScaleOfTheCharactersSize) {
    CharacterSizeVFXConfig size;
    size.TargetHeadLocalPosOffset = {0, 2, 0};
    size.TargetFeetLocalPosOffset = {0, -0.5f, 0.25f};
    size.TargetFeetLocalScale = {2, 2, 2};
    const Ref<VFXContainer> effect =
        Build(R"(<object position="0 1 0"><VFXContainer RelativePosition="Feet"/></object>)")
            ->GetComponent<VFXContainer>();
    effect->Init(&size);
    EXPECT_EQ(effect->GetTransform()->LocalPosition(), (Vector3{0, 0.5f, 0.25f}));
    EXPECT_EQ(effect->GetTransform()->LocalScale(), (Vector3{2, 2, 2}));
    effect->Init();
    EXPECT_EQ(effect->GetTransform()->LocalPosition(), (Vector3{0, 0.5f, 0.25f})) << "no size, no move";
}

} // namespace pellinor
