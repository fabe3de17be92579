#include "engine/core/service.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/private/navigation_world.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

#include <array>
#include <cstring>
#include <fmt/format.h>
#include <random>

namespace engine {
namespace {

class NavigationAgentTest : public EngineTest {
protected:
    NavigationAgentTest() {
        stage = Build(R"(<object><NavigationSurface/>
            <object id="first" position="0 -0.5 0"><BoxCollider size="10 1 24"/></object>
            <object id="second" position="0 -0.5 24" active="false"><BoxCollider size="10 1 24"/></object>
            <object id="guard"><NavigationObstacle radius="1"/><CapsuleCollider height="4"/></object>
            <object id="walker" position="0 0.4 -6"><NavigationAgent speed="4"/></object></object>)");
        surface = stage->GetComponent<NavigationSurface>();
        agent = stage->GetComponentInChildren<NavigationAgent>();
        surface->Build();
    }

    Vector3 Position() const { return agent->GetTransform()->Position(); }

    Ref<SceneObject> stage;
    Ref<NavigationSurface> surface;
    Ref<NavigationAgent> agent;
};

TEST_F(NavigationAgentTest, WalksRoundAnObstacleAndArrivesExactly) {
    EXPECT_EQ(Position(), Vector3(0, 0, -6));
    agent->SetStopped(true);
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    EXPECT_TRUE(agent->IsPathPending());
    EXPECT_EQ(agent->RemainingDistance(), FLOAT_INFINITY);

    float closest = FLOAT_INFINITY;
    EXPECT_TRUE(RunUntil(
        [&] {
            closest = std::min(closest, Magnitude(Position()));
            return agent->RemainingDistance() == 0;
        },
        3.3));
    EXPECT_GT(closest, 1.29f);
    EXPECT_EQ(Position(), Vector3(0, 0, 6));
}

TEST_F(NavigationAgentTest, StopsShortByItsStoppingDistanceAndWaitsWhileStopped) {
    agent->SetStoppingDistance(2);
    agent->SetDestination({0, 0, -11});
    agent->SetStopped(true);
    Seconds(1);
    EXPECT_EQ(agent->RemainingDistance(), 5);
    agent->SetStopped(false);
    Seconds(2);
    EXPECT_LE(agent->RemainingDistance(), 2);
    EXPECT_NEAR(Position().z, -9, 0.01f);
    EXPECT_NEAR(agent->GetTransform()->Forward().z, -1, 0.01f);
}

TEST_F(NavigationAgentTest, GathersSpeedAtItsAccelerationUpToItsSpeed) {
    // 0.5 along after half a second at 4 a second squared, then at its speed of 4 from the first second on.
    agent->SetAcceleration(4);
    agent->SetDestination({0, 0, -11});
    Seconds(0.5);
    EXPECT_NEAR(Position().z, -6.5f, 0.1f);
    Seconds(1);
    EXPECT_NEAR(Position().z, -10, 0.1f);
}

TEST_F(NavigationAgentTest, MovesAndWarpsOnlyOnTheMeshAndStepsOutOfObstacles) {
    agent->Move({30, 0, 1});
    EXPECT_NEAR(Position().x, 4.7f, 0.2f);
    EXPECT_NEAR(Position().z, -5, 0.05f);
    EXPECT_FALSE(agent->Warp({30, 0, 0}));
    EXPECT_TRUE(agent->Warp({0.2f, 0, 0}));
    Seconds(0.25);
    EXPECT_NEAR(Position().x, 1.3f, 0.01f);

    EXPECT_FALSE(Navigation::TrySamplePosition(VECTOR_ZERO, 0.4f));
    stage->GetComponentInChildren<NavigationObstacle>()->SetEnabled(false);
    EXPECT_TRUE(Navigation::TrySamplePosition(VECTOR_ZERO, 0.4f));

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->IsOnMesh());
    EXPECT_FALSE(agent->SetDestination(VECTOR_ZERO));
}

// The area that questions are put to is kept while the obstacles stand, so each way an obstacle can move or change must
// show in the next question.
TEST_F(NavigationAgentTest, EachQuestionMeetsTheObstaclesWhereTheyStandThen) {
    const auto isFree = [](Vector3 point) { return Navigation::TrySamplePosition(point, 0.1f).has_value(); };
    Transform* const guard = stage->FindById("guard")->GetTransform();
    const Ref<NavigationObstacle> obstacle = stage->GetComponentInChildren<NavigationObstacle>();
    // The obstacle's radius of 1 and the walker's of 0.3.
    EXPECT_FALSE(isFree({1.1f, 0, 0}));
    EXPECT_TRUE(isFree({1.4f, 0, 0}));
    // A point inside it is answered with the nearest free one, which moves with it.
    const auto freePointNear = [] { return Navigation::TrySamplePosition({0.2f, 0, 0}, 2).value_or(VECTOR_ZERO); };
    EXPECT_NEAR(freePointNear().x, 1.3f, 0.01f);
    guard->SetPosition({-0.5f, 0, 0});
    EXPECT_NEAR(freePointNear().x, 0.8f, 0.01f);

    guard->SetPosition({3, 0, 0});
    EXPECT_TRUE(isFree({1.1f, 0, 0}));
    EXPECT_FALSE(isFree({3, 0, 0}));
    guard->SetLocalScale(Vector3(2));
    EXPECT_FALSE(isFree({0.9f, 0, 0}));
    guard->SetLocalScale(Vector3(1));
    EXPECT_TRUE(isFree({0.9f, 0, 0}));

    // Moved with its parent, and off its object's centre as that object turns.
    const Ref<SceneObject> holder = Build(R"(<object id="holder"/>)");
    guard->SetParent(holder->GetTransform(), false);
    holder->GetTransform()->SetPosition({0, 0, -3});
    EXPECT_FALSE(isFree({3, 0, -3}));
    EXPECT_TRUE(isFree({3, 0, 0}));
    obstacle->SetEnabled(false);
    EXPECT_TRUE(isFree({3, 0, -3}));
    obstacle->SetEnabled(true);
    EXPECT_FALSE(isFree({3, 0, -3}));
    const Ref<SceneObject> post = Build(R"(<object position="0 0 8"><NavigationObstacle center="2 0 0"/></object>)");
    EXPECT_FALSE(isFree({2, 0, 8}));
    post->GetTransform()->SetRotation(FromEuler(0, 90, 0));
    EXPECT_TRUE(isFree({2, 0, 8}));
    EXPECT_NE(isFree({0, 0, 6}), isFree({0, 0, 10}));
    DestroyImmediate(post);
    EXPECT_TRUE(isFree({0, 0, 6}) && isFree({0, 0, 10}));
}

// Every agent asks at every step whether it stands in an obstacle, which the world's area answers over all the discs
// at once: it must answer as the discs asked one by one do, at the rims and a float step either side of them, a storey
// up and down, and after the crowd has moved.
TEST_F(NavigationAgentTest, WhetherAPointIsBlockedIsTheAreasAnswerToTheBit) {
    std::mt19937 random(47);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    std::vector<Ref<SceneObject>> crowd;
    for (int i = 0; i < 37; ++i) {
        crowd.push_back(
            Build(fmt::format(R"(<object position="{} {} {}"><NavigationObstacle radius="{}"/></object>)",
                              uniform(-4, 4), i % 5 ? 0.0f : uniform(-3, 3), uniform(-10, 10), uniform(0.2f, 0.9f))));
    }
    NavigationWorld& world = Service<NavigationWorld>();
    int blocked = 0, free = 0;
    for (int round = 0; round < 6; ++round) {
        const WalkableArea area = world.Area();
        // The same discs, asked one by one.
        std::vector<BlockedDisc> discs;
        for (const NavigationObstacle* obstacle : world.obstacles) {
            discs.emplace_back(obstacle->Disc()).radius += world.mesh.Settings().agentRadius;
        }
        const WalkableArea plain(world.mesh, discs);
        for (const Ref<SceneObject>& object : crowd) {
            const BlockedDisc disc = object->GetComponent<NavigationObstacle>()->Disc();
            const float rim = disc.radius + 0.3f - 0.002f;
            for (int i = 0; i < 40; ++i) {
                const float turn = uniform(0, 2 * PI);
                Vector3 point = disc.center + Vector3(std::cos(turn) * rim, 0, std::sin(turn) * rim);
                if (i % 4 == 1) {
                    point.x = std::nextafter(point.x, i % 8 == 1 ? -1e9f : 1e9f);
                } else if (i % 4 == 2) {
                    point = disc.center + Vector3(uniform(-1.5f, 1.5f), 0, uniform(-1.5f, 1.5f));
                }
                if (i % 5 == 3) {
                    point.y = std::nextafter(disc.center.y + (i % 2 ? 2.0f : -2.0f), disc.center.y);
                } else if (i % 5 == 4) {
                    point.y = disc.center.y + (i % 2 ? 2.0f : -2.0f);
                }
                ASSERT_EQ(area.IsBlocked(point), plain.IsBlocked(point)) << round << " " << i;
                ++(plain.IsBlocked(point) ? blocked : free);
            }
        }
        // Some move, one leaves, and one comes.
        for (size_t i = round; i < crowd.size(); i += 3) {
            crowd[i]->GetTransform()->SetPosition({uniform(-4, 4), 0, uniform(-10, 10)});
        }
        DestroyImmediate(crowd.back());
        crowd.pop_back();
        crowd.push_back(Build(R"(<object position="1 0 1"><NavigationObstacle radius="0.5"/></object>)"));
    }
    EXPECT_GT(blocked, 1500);
    EXPECT_GT(free, 1500);
}

TEST_F(NavigationAgentTest, OnlyChangedGeometryIsBuiltAgain) {
    stage->FindById("first")->SetActive(false);
    stage->FindById("first")->SetActive(true);
    stage->FindById("guard")->GetTransform()->SetPosition({3, 0, 0});
    surface->Build();
    EXPECT_EQ(Navigation::BuildCount(), 1);
    EXPECT_EQ(agent->CalculatePath({0, 0, 30}).status, PathStatus::Invalid);

    stage->FindById("second")->SetActive(true);
    surface->Build();
    EXPECT_EQ(Navigation::BuildCount(), 2);
    EXPECT_TRUE(agent->IsOnMesh());
    EXPECT_EQ(agent->CalculatePath({0, 0, 30}).status, PathStatus::Complete);

    DestroyImmediate(stage);
    EXPECT_FALSE(Navigation::TrySamplePosition(VECTOR_ZERO, 3));
}

// The area compares the poses only of the obstacles whose transforms were listed as moved: whatever moves them (their
// own pose, a parent's, a scale, an agent's step), and however the questions fall between the moves, its discs must be
// where each obstacle's own disc stands at that moment.
TEST_F(NavigationAgentTest, TheAreasDiscsAreWhereTheObstaclesStandAfterEveryKindOfMove) {
    std::mt19937 random(83);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    std::vector<Ref<SceneObject>> holders, crowd;
    for (int i = 0; i < 4; ++i) {
        holders.push_back(Build(R"(<object/>)"));
    }
    for (int i = 0; i < 24; ++i) {
        // Every sixth holds two obstacles on one transform; every fourth stands under a holder.
        crowd.push_back(Build(fmt::format(R"(<object position="{} 0 {}"><NavigationObstacle radius="{}"/>{}</object>)",
                                          uniform(-4, 4), uniform(-10, 10), uniform(0.2f, 0.9f),
                                          i % 6 ? "" : R"(<NavigationObstacle center="0.5 0 0"/>)")));
        if (i % 4 == 0) {
            crowd.back()->GetTransform()->SetParent(holders[i / 4 % holders.size()]->GetTransform(), false);
        }
    }
    const Ref<SceneObject> bystander = Build(R"(<object/>)");
    NavigationWorld& world = Service<NavigationWorld>();
    const auto expectWhereTheyStand = [&](int round) {
        const WalkableArea area = world.Area();
        std::vector<BlockedDisc> discs;
        for (const NavigationObstacle* obstacle : world.obstacles) {
            discs.emplace_back(obstacle->Disc()).radius += world.mesh.Settings().agentRadius;
        }
        const WalkableArea plain(world.mesh, discs);
        for (const BlockedDisc& disc : discs) {
            for (const float reach : {std::nextafter(disc.radius, 0.0f), disc.radius}) {
                for (const Vector3& way : {VECTOR_RIGHT, -VECTOR_RIGHT, VECTOR_FORWARD, -VECTOR_FORWARD}) {
                    const Vector3 point = disc.center + way * reach;
                    ASSERT_EQ(area.IsBlocked(point), plain.IsBlocked(point)) << round;
                }
            }
        }
    };
    for (int round = 0; round < 300; ++round) {
        const int kind = static_cast<int>(random() % 7);
        Transform* const someone = crowd[random() % crowd.size()]->GetTransform();
        if (kind == 0) {
            someone->SetPosition({uniform(-4, 4), 0, uniform(-10, 10)});
        } else if (kind == 1) {
            holders[random() % holders.size()]->GetTransform()->SetPosition({uniform(-2, 2), 0, uniform(-2, 2)});
        } else if (kind == 2) {
            someone->SetLocalScale(Vector3(uniform(0.5f, 1.5f)));
        } else if (kind == 3) {
            someone->SetRotation(FromEuler(0, uniform(0, 360), 0));
        } else if (kind == 4) {
            bystander->GetTransform()->SetPosition({uniform(-4, 4), 0, 0});
        } else if (kind == 5) {
            // Moved twice, with a look at its pose between, before the area is asked.
            someone->SetPosition(someone->Position() + Vector3(0.25f, 0, 0));
            (void)someone->PoseVersion();
            someone->SetPosition(someone->Position() + Vector3(0, 0, 0.25f));
        } else if (round % 50 == 6) {
            const Ref<NavigationObstacle> obstacle = someone->GetSceneObject()->GetComponent<NavigationObstacle>();
            obstacle->SetEnabled(!obstacle->IsEnabled());
        }
        if (random() % 3 == 0) {
            expectWhereTheyStand(round);
        }
    }
    expectWhereTheyStand(300);
}

// A sampled point is kept while the mesh and the discs stand as they stood to the bit, also when they come back to
// how they stood a little earlier: whatever moved, turned, switched or was built between two questions, the answer is
// what the area finds afresh.
TEST_F(NavigationAgentTest, ASampledPointIsWhatTheAreaFindsAfreshWhateverChangedBetween) {
    std::mt19937 random(29);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    // Each of the crowd steps between two stands, so that the discs often stand again as they stood.
    std::vector<Ref<SceneObject>> crowd;
    std::vector<std::array<Vector3, 2>> stands;
    for (int i = 0; i < 16; ++i) {
        stands.push_back({Vector3(uniform(-4, 4), 0, uniform(-10, 14)), Vector3(uniform(-4, 4), 0, uniform(-10, 14))});
        crowd.push_back(Build(fmt::format(R"(<object position="{} 0 {}"><NavigationObstacle radius="{}"/></object>)",
                                          stands.back()[0].x, stands.back()[0].z, uniform(0.3f, 0.9f))));
    }
    // Questions near the crowd and on both boxes, asked again and again.
    std::vector<Vector3> points;
    for (int i = 0; i < 24; ++i) {
        const Vector3 stand = stands[random() % stands.size()][random() % 2];
        points.push_back(i % 3 ? stand + Vector3(uniform(-1, 1), 0, uniform(-1, 1))
                               : Vector3(uniform(-6, 6), uniform(0, 0.5f), uniform(-13, 15)));
    }
    NavigationWorld& world = Service<NavigationWorld>();
    const Ref<SceneObject> second = stage->FindById("second");
    for (int round = 0; round < 1500; ++round) {
        const size_t someone = random() % crowd.size();
        Transform* const transform = crowd[someone]->GetTransform();
        switch (random() % 8) {
        case 0: transform->SetPosition(stands[someone][random() % 2]); break;
        case 1: transform->SetRotation(FromEuler(0, uniform(0, 360), 0)); break;
        case 2: transform->SetLocalScale(Vector3(random() % 2 ? 1 : 1.25f)); break;
        case 3: transform->SetPosition(transform->Position() + Vector3(0, 0, 0.01f)); break;
        case 4: {
            const Ref<NavigationObstacle> obstacle = crowd[someone]->GetComponent<NavigationObstacle>();
            obstacle->SetEnabled(!obstacle->IsEnabled());
            break;
        }
        case 5:
            if (round % 10 == 5) {
                second->SetActive(!second->IsActiveSelf());
                surface->Build();
            }
            break;
        default: break;
        }
        for (int question = 0; question < 4; ++question) {
            const Vector3 point = points[random() % points.size()];
            const float reach = std::array{0.4f, 2.0f, 10.0f}[random() % 3];
            const std::optional<Vector3> sampled = Navigation::TrySamplePosition(point, reach);
            std::vector<BlockedDisc> discs;
            for (const NavigationObstacle* obstacle : world.obstacles) {
                discs.emplace_back(obstacle->Disc()).radius += world.mesh.Settings().agentRadius;
            }
            const std::optional<Vector3> fresh = WalkableArea(world.mesh, discs).TryGetNearestPoint(point, reach);
            ASSERT_EQ(sampled.has_value(), fresh.has_value()) << round;
            if (sampled) {
                ASSERT_EQ(std::memcmp(&*sampled, &*fresh, sizeof(Vector3)), 0) << round << " " << sampled->x;
            }
        }
    }
}

} // namespace
} // namespace engine
