#include "combat/battle_character_test.h"
#include "game/combat/characters/stats/character_stats_model.h"
#include "game/combat/skills/projectile_attack.h"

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
        const Ref<SceneObject> original = Build(fmt::format(
            R"(<object><ProjectileAttack movementType="Curve" closeRangeCurve="0 0; 1 {0}" middleRangeCurve="0 0; 1 {0}"
                maxRangeCurve="0 0; 1 {0}" returningDelayTimeSec="0.2"/></object>)",
            endHeight));
        original->SetActive(false);
        const Ref<ProjectileAttack> shot = original->GetComponent<ProjectileAttack>()->Rent();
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
    EXPECT_NEAR(frames, 72, 2);
    EXPECT_EQ(hits, 1);
}

TEST_F(ProjectileTest, AShotOfNoLengthArrivesOnItsFirstUpdate) {
    const Ref<ProjectileAttack> shot = Fire(0, target->GetTransform()->Position());
    shot->UpdateLogic(static_cast<float>(FRAME));
    EXPECT_EQ(hits, 1);
    EXPECT_LE(FramesUntilReturned(*shot), 14);
    EXPECT_EQ(hits, 1);
}

} // namespace
} // namespace pellinor
