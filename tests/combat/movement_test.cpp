/*
 * Runs fighters on a navigation mesh and checks how they walk, stop, approach a point, teleport
 * and turn. A fighter is spawned with a speed and a reach, given a target, and moves only once its
 * movement logic is enabled. While walking it steers with its agent; within reach it switches the
 * agent off and stands as an obstacle that others go round. One fixture adds a battle clock whose
 * factor scales the steering speed. The last test compares the turn with a plain reference, bit
 * for bit.
 */
#include "combat/battle_character_test.h"
#include "engine/core/random.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/character_turn.h"
#include "game/foundation/shared_context.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace pellinor {
namespace {

class MovementTest : public BattleCharacterTest {};

TEST_F(MovementTest, WalksToItsTargetAndStandsAsAnObstacleWithinReach) {
    // Speed 3 and reach 2. The target is 20 units away, so about 18 units or 6 seconds of walking;
    // the limit of 12 seconds below leaves room for starting and stopping.
    walker = Spawn("walker", {0, 0, -10}, 3, 2);
    stepped = {walker};
    const Ref<EnemyCharacterController> dummy = Spawn("dummy", {0, 0, 10}, 0, 1);
    walker->SetTarget(dummy.Get());
    CharacterMovementController& movement = *walker->MovementController();
    std::vector<bool> moveStates;
    movement.EventCharacterMoveStateChanged.Add(&listener, [&](bool isWalking) { moveStates.push_back(isWalking); });

    // Off until deployment.
    Seconds(0.5);
    // It already has a target here, so only the switched-off logic keeps it in place.
    EXPECT_EQ(WalkerPosition(), Vector3(0, 0, -10));
    EXPECT_FALSE(movement.IsEnableMovementLogic());

    movement.EnableMovementLogic();
    EXPECT_TRUE(movement.IsEnableMovementLogic());
    ASSERT_TRUE(RunUntil([&] { return movement.IsReach(); }, 12));
    // Gives the change from agent to obstacle a few frames to complete after the reach is
    // reported.
    Seconds(0.2);
    EXPECT_TRUE(movement.Obstacle()->IsEnabled());
    EXPECT_FALSE(movement.Agent()->IsEnabled());
    // One start and one stop: it must not flicker between walking and standing at the edge of its
    // reach.
    EXPECT_EQ(moveStates, (std::vector{true, false}));
    const float distance = Distance(WalkerPosition(), dummy->GetTransform()->Position());
    EXPECT_LE(distance, 2);
    // It stops near the edge of its reach and does not walk on into the target.
    EXPECT_GT(distance, 1.2f);
    // It faces its target.
    EXPECT_GT(walker->GetTransform()->Forward().z, 0.9f);

    // Standing still, it does not drift.
    const Vector3 standing = WalkerPosition();
    Seconds(1);
    // Compared exactly, as even a tiny push each frame would add up.
    EXPECT_EQ(WalkerPosition(), standing);

    // Switched off, it stays where it is even once its target has moved away.
    movement.DisableMovementLogic();
    EXPECT_FALSE(movement.IsEnableMovementLogic());
    // The target is now far out of reach, which would set an enabled fighter walking again.
    dummy->GetTransform()->SetPosition({0, 0, 20});
    Seconds(1);
    EXPECT_EQ(WalkerPosition(), standing);
}

TEST_F(MovementTest, ApproachesAPointForASkillAndTeleportsOnlyOntoTheMesh) {
    walker = Spawn("walker", {0, 0, -10}, 3, 2);
    stepped = {walker};
    CharacterMovementController& movement = *walker->MovementController();
    std::vector<std::string> heard;
    movement.EventApproachPositionCompleted.Add(&listener,
                                                [&](bool arrived) { heard.push_back(arrived ? "arrived" : "failed"); });
    movement.EventApproachingPositionStopped.Add(&listener, [&] { heard.push_back("stopped"); });

    // Needs no target and no enabled movement logic. The second argument is how close is close
    // enough: about 7 of the 10 units are walked.
    ASSERT_TRUE(movement.ApproachPosition({0, 0, 0}, 3));
    EXPECT_TRUE(movement.IsApproachingTarget());
    ASSERT_TRUE(RunUntil([&] { return !movement.IsApproachingTarget(); }, 10));
    // A normal arrival raises only the completion, without a stop event.
    EXPECT_EQ(heard, (std::vector<std::string>{"arrived"}));
    EXPECT_NEAR(Distance(WalkerPosition(), Vector3(0, 0, 0)), 2.9f, 0.2f);

    // A stop raises the completion first, then the stop.
    heard.clear();
    ASSERT_TRUE(movement.ApproachPosition({0, 0, 15}, 1));
    // Short enough that it is still far from the point when the stun comes.
    Seconds(0.3);
    movement.OnCharacterGetCrowdControl(CrowdControlTypeEnum::Stun);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "stopped"}));
    EXPECT_FALSE(movement.IsApproachingTarget());

    // Off the mesh: refused, and nothing moves.
    const Vector3 before = WalkerPosition();
    ExpectError("Fail to sample position");
    EXPECT_FALSE(movement.TryTeleportToPosition({30, 0, 0}).IsSuccess);
    EXPECT_EQ(WalkerPosition(), before);

    const TeleportResult jump = movement.TryTeleportToPosition({2, 0, 5});
    EXPECT_TRUE(jump.IsSuccess);
    // The result carries both ends of the jump, and the failed attempt before it has left the
    // start unchanged.
    EXPECT_EQ(jump.PositionBefore, before);
    EXPECT_NEAR(Distance(jump.PositionAfter, Vector3(2, 0, 5)), 0, 0.05f);
}

TEST_F(MovementTest, ACharacterWithoutAnObstacleStillSwitchesItsAgent) {
    // The last argument spawns it without an obstacle, so the code that changes between agent and
    // obstacle has only the agent to switch.
    walker = Spawn("walker", {0, 0, -10}, 3, 2, {}, false);
    stepped = {walker};
    const Ref<EnemyCharacterController> dummy = Spawn("dummy", {0, 0, 0}, 0, 1);
    walker->SetTarget(dummy.Get());
    walker->MovementController()->EnableMovementLogic();
    Seconds(1);
    EXPECT_TRUE(walker->MovementController()->Agent()->IsEnabled());
    // At speed 3 it could be near -7 by now; one unit is enough to show that it walks.
    EXPECT_GT(WalkerPosition().z, -9);
    ASSERT_TRUE(RunUntil([&] { return walker->MovementController()->IsReach(); }, 10));
    Seconds(0.2);
    // It stands with its agent off, and walks again when its target moves away.
    EXPECT_FALSE(walker->MovementController()->Agent()->IsEnabled());
    dummy->GetTransform()->SetPosition({0, 0, 8});
    Seconds(1);
    EXPECT_TRUE(walker->MovementController()->Agent()->IsEnabled());
}

TEST_F(MovementTest, AttackersInLineSpreadRoundTheirTarget) {
    const Ref<EnemyCharacterController> dummy = Spawn("dummy", {0, 0, 6}, 0, 1);
    for (int index = 0; index < 3; ++index) {
        // They start in a row behind each other, 1.5 apart, and all head for the same point, so
        // the later ones have to go round those already standing.
        stepped.push_back(Spawn(fmt::format("attacker{}", index), {0, 0, -4 - 1.5f * index}, 3, 1.5f));
        stepped.back()->SetTarget(dummy.Get());
        stepped.back()->MovementController()->EnableMovementLogic();
    }
    walker = stepped.front();
    ASSERT_TRUE(RunUntil(
        [&] {
            return std::ranges::all_of(stepped, [](const Ref<EnemyCharacterController>& attacker) {
                // Reach alone is not enough: until its obstacle is on, a fighter may still be
                // moving and the distances below would be taken too early.
                return attacker->MovementController()->IsReach() &&
                       attacker->MovementController()->Obstacle()->IsEnabled();
            });
        },
        15));
    // Each stands within its reach, and none stands in another's place.
    for (size_t first = 0; first < stepped.size(); ++first) {
        const Vector3 position = stepped[first]->GetTransform()->Position();
        EXPECT_LE(Distance(position, dummy->GetTransform()->Position()), 1.5f) << first;
        // Starts after the first index so that each pair is checked once and no fighter is
        // measured against itself.
        for (size_t second = first + 1; second < stepped.size(); ++second)
            EXPECT_GT(Distance(position, stepped[second]->GetTransform()->Position()), 0.5f) << first << second;
    }
}

/// The turn as it is worked out from scratch at every step.
struct PlainTurn {
    // Takes the yaw from the rotation and the direction, damps towards the target by the shorter
    // way and builds a rotation about the up axis alone, so any tilt in the input is dropped.
    Quaternion Step(Quaternion rotation, Vector3 direction, float smoothTime, float deltaTime) {
        // With x before z the angle is 0 along +z and grows towards +x. Height plays no part.
        const float wanted = std::atan2(direction.x, direction.z) * 180 / std::numbers::pi_v<float>;
        const float current = ToEuler(rotation).y;
        // Brings the difference first into 0 to 360 and then to at most 180 either way. From 350
        // to 10 it is -340, which becomes 20, so the turn goes on through 360 instead of all the
        // way back.
        float difference = std::fmod(wanted - current, 360.0f);
        if (difference < 0)
            difference += 360;
        if (difference > 180)
            difference -= 360;
        return AngleAxis(SmoothDamp(current, current + difference, speed, smoothTime, deltaTime), VECTOR_UP);
    }

    // The turning speed, which SmoothDamp reads and updates, so it has to last from one step to
    // the next.
    float speed = 0;
};

class MovementSpeedTest : public BattleCharacterTest {
protected:
    MovementSpeedTest()
        : BattleCharacterTest(R"({"game_info": {"game_distance_unit_ratio": 1, "default_game_speed": 1,
            "fast_level1_game_speed": 1.5, "fast_level2_game_speed": 2, "pause_game_speed": 0,
            "aiming_game_speed": 0.25, "cutscene_game_speed": 0.5, "combat_ended_game_speed": 0.75}})") {}
    ~MovementSpeedTest() override {
        // The clock is disposed only while the shared context still has one; a test that never
        // initialised it has nothing to take down.
        if (SharedContext::Get<TimeController>())
            clock->Dispose();
    }

    Owned<TimeController> clock = MakeOwned<TimeController>();
};

// A fighter that comes in after the speed was set (a later wave, a summon) steers its approaches at its own move
// speed times the battle's current factor, not at its template's agent speed (4 here).
TEST_F(MovementSpeedTest, AFighterCreatedAfterTheSpeedWasSetSteersAtItsOwnSpeedTimesTheFactor) {
    struct Case {
        const char* Name;
        // An empty value leaves that setting alone. The cases run in order on one clock, so each
        // builds on what the one before has set.
        std::optional<CombatSpeedLevel> Level;
        std::optional<GameSpeedEnum> State;
        // Speed 3 times the factor. Aiming replaces the level's factor, 3 × 0.25 = 0.75, and is
        // not multiplied with it, which would give 1.5. Going back to combat restores the level's
        // 2 without setting it again.
        float Expected;
    };
    clock->Init();
    const Case cases[] = {
        {"normal", CombatSpeedLevel::Normal, GameSpeedEnum::Combat, 3},
        {"fast", CombatSpeedLevel::Level2, GameSpeedEnum::Combat, 6},
        {"fast, aiming", CombatSpeedLevel::Level2, GameSpeedEnum::Aiming, 0.75f},
        {"fast, back to combat", {}, GameSpeedEnum::Combat, 6},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.Name);
        if (entry.Level)
            clock->SetCombatSpeedLevel(*entry.Level);
        if (entry.State)
            clock->SetGameSpeed(*entry.State);
        // A new fighter for each case, since one that was there before would get the factor
        // through the change itself.
        const Ref<EnemyCharacterController> late = Spawn(fmt::format("late {}", entry.Name), {0, 0, -10}, 3, 2);
        EXPECT_FLOAT_EQ(late->MovementController()->Agent()->Speed(), entry.Expected);
    }

    // The approach really goes at that pace: at the fast level a fighter of speed 3 covers 6 units a second.
    walker = Spawn("walker", {0, 0, -10}, 3, 2);
    stepped = {walker};
    // The clock is still at the fast level from the last case. The way is 20 units, so after two
    // seconds it is still walking, and measuring the second one leaves out the start.
    ASSERT_TRUE(walker->MovementController()->ApproachPosition({0, 0, 10}, 0.5f));
    Seconds(1);
    const float afterOneSecond = WalkerPosition().z;
    Seconds(1);
    EXPECT_NEAR(WalkerPosition().z - afterOneSecond, 6, 0.2f);

    // A change after it came in still reaches it.
    clock->SetCombatSpeedLevel(CombatSpeedLevel::Level1);
    // The same walker gets 3 × 1.5 = 4.5 without being spawned again.
    EXPECT_FLOAT_EQ(walker->MovementController()->Agent()->Speed(), 4.5f);
}

TEST_F(MovementTest, WithoutABattleClockAFighterSteersAtItsOwnSpeed) {
    walker = Spawn("walker", {0, 0, -10}, 2.5f, 2);
    // No clock is made in this fixture, and the speed then goes through unscaled.
    EXPECT_FLOAT_EQ(walker->MovementController()->Agent()->Speed(), 2.5f);
}

TEST(CharacterTurn, TurnsAsTheTurnWorkedOutAfreshAtEveryStepToTheBit) {
    // Mostly a character that keeps its rotation and its target from step to step, at times turned by something else,
    // aimed elsewhere or stepped at another speed; with zeros of either sign.
    CharacterTurn turn;
    PlainTurn plain;
    // A fixed seed makes each run draw the same steps, so a reported step number can be found
    // again.
    RandomStream random(29);
    Quaternion rotation = QUATERNION_IDENTITY;
    Vector3 direction(0, 0, 1);
    float smoothTime = 1.0f / 720;
    float deltaTime = 1.0f / 60;
    int differing = 0;
    for (int step = 0; step < 3000; ++step) {
        // One draw picks at most one change: 5 % a tilted rotation, 5 % a level one, 2 % the
        // negated quaternion, which is the same rotation in other bits. Otherwise the rotation
        // stays, the case in which kept results could be reused.
        const float draw = random.Value();
        if (draw < 0.05f)
            rotation = FromEuler(random.Range(-90.0f, 90.0f), random.Range(-360.0f, 360.0f), 0);
        else if (draw < 0.1f)
            rotation = AngleAxis(random.Range(-360.0f, 360.0f), VECTOR_UP);
        else if (draw < 0.12f)
            rotation = -rotation;
        // The second branch aims straight back and, when x is already zero, flips its sign. That
        // matters because atan2 gives 180 for 0 and -180 for -0 there. The third changes only the
        // height, which must not alter the turn.
        if (const float aim = random.Value(); aim < 0.05f)
            direction = Vector3(random.Range(-5.0f, 5.0f), random.Range(-1.0f, 1.0f), random.Range(-5.0f, 5.0f));
        else if (aim < 0.07f)
            direction = Vector3(direction.x == 0 ? -direction.x : 0, direction.y, -1);
        else if (aim < 0.08f)
            direction.y += 1;
        if (random.Value() < 0.02f)
            smoothTime = random.Range(0.001f, 0.5f);
        // A step of zero length is among the draws, since a paused game can produce one.
        if (random.Value() < 0.02f)
            deltaTime = random.Value() < 0.2f ? 0 : random.Range(0.001f, 0.05f);

        const Quaternion expected = plain.Step(rotation, direction, smoothTime, deltaTime);
        const Quaternion made = turn.Step(rotation, direction, smoothTime, deltaTime);
        const float speed = turn.Speed();
        // Compares bytes because == takes 0 and -0 for equal. The speed is compared too, as a
        // difference in it would show in the rotation only later. Each differing step is counted,
        // but only the first four are printed.
        if ((std::memcmp(&made, &expected, sizeof made) != 0 || std::memcmp(&speed, &plain.speed, sizeof speed) != 0) &&
            ++differing < 5)
            ADD_FAILURE() << "step " << step << ": " << Yaw(made) << " against " << Yaw(expected);
        // Both continue from the reference's rotation, so a single wrong result is not carried
        // into the next step's input.
        rotation = expected;
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace pellinor
