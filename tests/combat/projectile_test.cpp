/*
 * Fires projectiles in a small test battle and counts frames and hits. The first fixture builds a
 * shot by hand and steps it directly; the second goes through the walker's projectile controller,
 * which loads a shot by its path, flies it and lets it go. Both put the shooter at z -4 and the
 * target at z 4, so a shot has about 8 units to cover, and both count hits through a callback
 * bound to the inherited listener.
 */
#include "combat/battle_character_test.h"
#include "game/combat/characters/character_projectile_controller.h"
#include "game/combat/characters/stats/character_stats_model.h"
#include "game/combat/skills/projectile_attack.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {
namespace {

class ProjectileTest : public BattleCharacterTest {
protected:
    ProjectileTest() {
        walker = Spawn("shooter", {0, 0, -4}, 0, 10);
        target = Spawn("target", {0, 0, 4}, 0, 1);
    }

    /// A shot from the shooter's feet at the target, whose path rises by `endHeight` at its end.
    Ref<ProjectileAttack> Fire(float endHeight, Vector3 start) {
        // One argument fills {0} in all three curves, so the path ends at the same height
        // whichever range the distance selects.
        const Ref<SceneObject> original = Build(fmt::format(
            R"(<object><ProjectileAttack movementType="Curve" closeRangeCurve="0 0; 1 {0}" middleRangeCurve="0 0; 1 {0}"
                maxRangeCurve="0 0; 1 {0}" returningDelayTimeSec="0.2"/></object>)",
            endHeight));
        original->SetActive(false);
        const Ref<ProjectileAttack> shot = original->GetComponent<ProjectileAttack>()->Rent();
        // The stats are a copy, so the speed of 8 does not reach the shooter's own model.
        CharacterStatsModel stats = *walker->StatsController()->StatsModel();
        stats.ProjectileSpeed = 8;
        shot->SetPosition(start);
        shot->SetStats(&stats, "shot_hit", nullptr);
        shot->SetTarget(target.Get(), start);
        shot->SetOnHitActions(Bind(&listener, [this] { ++hits; }));
        shot->SetAnimationAndVFXSpeed(1);
        shot->Launch();
        return shot;
    }

    /// Steps the shot as its controller does, until it is back in its pool.
    int FramesUntilReturned(ProjectileAttack& shot) {
        // Counting starts at 1, so the result is the number of steps taken; 0 is left to mean that
        // the shot was still out after 600 frames.
        for (int frame = 1; frame <= 600; ++frame) {
            shot.UpdateLogic(static_cast<float>(FRAME));
            Frame();
            if (!shot.IsRented())
                return frame;
        }
        return 0;
    }

    Ref<EnemyCharacterController> target;
    int hits = 0;
};

TEST_F(ProjectileTest, ACurvedShotArrivesOnTimeEvenWhenItsPathEndsAboveTheGround) {
    // 8 units at 8 a second: it arrives after one second of flight and lingers 0.2 seconds.
    const Ref<ProjectileAttack> shot = Fire(1, {0, 0.5f, -4});
    const int frames = FramesUntilReturned(*shot);
    // The 1.2 seconds make 72 frames at 60 a second, and two frames either way are allowed.
    EXPECT_NEAR(frames, 72, 2);
    EXPECT_EQ(hits, 1);
}

TEST_F(ProjectileTest, AShotOfNoLengthArrivesOnItsFirstUpdate) {
    const Ref<ProjectileAttack> shot = Fire(0, target->GetTransform()->Position());
    shot->UpdateLogic(static_cast<float>(FRAME));
    EXPECT_EQ(hits, 1);
    // The lingering 0.2 seconds are 12 frames, with two to spare; the hit count must not rise
    // during them.
    EXPECT_LE(FramesUntilReturned(*shot), 14);
    EXPECT_EQ(hits, 1);
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

class ProjectileControllerTest : public BattleCharacterTest {
protected:
    ProjectileControllerTest() {
        SharedContext::Add<AssetManager>(&assets);
        Mount(R"(<object address="TestShot"><ProjectileAttack returningDelayTimeSec="0.1"/></object>)");
        walker = Spawn("shooter", {0, 0, -4}, 0, 10);
        target = Spawn("target", {0, 0, 4}, 0, 1);
    }
    // The destructor's body runs before the members are destroyed, so the shared context lets go
    // of the asset manager while it still exists.
    ~ProjectileControllerTest() override { SharedContext::Remove<AssetManager>(); }

    CharacterProjectileController::SpawnProjectileModel Shot(std::string path) {
        CharacterProjectileController::SpawnProjectileModel model;
        model.ProjectilePath = std::move(path);
        model.SpawnPosition = {0, 0.5f, -4};
        model.ActionId = "shot_hit";
        model.TargetCharacter = target;
        model.OnHitAction = Bind(&listener, [this] { ++hits; });
        return model;
    }

    /// As the shooter's update does.
    void Frame(double seconds = FRAME) override {
        // The controller moves first and the base frame follows, the same order as in
        // FramesUntilReturned above.
        walker->ProjectileController()->UpdateLogic(static_cast<float>(seconds));
        BattleCharacterTest::Frame(seconds);
    }

    AssetManager assets;
    Ref<EnemyCharacterController> target;
    int hits = 0;
};

TEST_F(ProjectileControllerTest, ShotsOfANewPathWaitForOneLoadThenFlyHitAndLeave) {
    CharacterProjectileController& shots = *walker->ProjectileController();
    shots.SpawnProjectile(Shot("TestShot"));
    shots.SpawnProjectile(Shot("TestShot"));
    EXPECT_EQ(shots.RunningSpawnCount(), 2);
    EXPECT_TRUE(shots.ActiveProjectiles().empty());

    ASSERT_TRUE(RunUntil([&] { return shots.ActiveProjectiles().size() == 2; }, 1));
    EXPECT_EQ(shots.RunningSpawnCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return shots.ActiveProjectiles().empty(); }, 3));
    EXPECT_EQ(hits, 2);

    // A speed change reaches the shots to come.
    shots.OnGameSpeedUpdated(2);
    EXPECT_EQ(shots.CachedGameSpeed(), 2);

    ExpectError("ProjectilePath is null or empty!!");
    shots.SpawnProjectile(Shot(""));
    Frames(3);
    EXPECT_TRUE(shots.ActiveProjectiles().empty());
    EXPECT_EQ(shots.RunningSpawnCount(), 0);
    EXPECT_EQ(hits, 2);
}

TEST_F(ProjectileControllerTest, DisposalReturnsTheShotsInFlightAndForgetsTheRest) {
    CharacterProjectileController& shots = *walker->ProjectileController();
    // At z 40 the target is 44 units away instead of 8, so the first shot is still flying when the
    // second is requested and the controller is disposed.
    target->GetTransform()->SetPosition({0, 0, 40});
    shots.SpawnProjectile(Shot("TestShot"));
    ASSERT_TRUE(RunUntil([&] { return shots.ActiveProjectiles().size() == 1; }, 1));
    // Held here because the controller's list is empty after disposal, while the shot must still
    // be asked whether it is rented.
    const Ref<ProjectileAttack> flying = shots.ActiveProjectiles().front();
    shots.SpawnProjectile(Shot("TestShot"));
    shots.Dispose();
    EXPECT_FALSE(flying->IsRented());
    EXPECT_TRUE(shots.ActiveProjectiles().empty());
    EXPECT_EQ(shots.RunningSpawnCount(), 0);
    Frames(3);
    EXPECT_EQ(hits, 0);
}

} // namespace
} // namespace pellinor
