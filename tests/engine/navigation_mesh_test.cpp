#include "engine/navigation/walkable_area.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const CollisionShape FLOOR = CollisionShape::Box({0, -0.5f, 0}, {8, 0.5f, 20});
const CollisionShape WALL = CollisionShape::Box({-2, 1.5f, 0}, {6, 1.5f, 1.5f});

class NavigationMeshTest : public testing::Test {
protected:
    void SetUp() override { mesh.Build({FLOOR}, {}); }
    WalkableArea Area() const { return {mesh, discs}; }

    NavigationMesh mesh;
    std::vector<BlockedDisc> discs;
};

TEST_F(NavigationMeshTest, SamplesLieOnTheGroundWithinTheRadius) {
    EXPECT_EQ(mesh.TryGetNearestPoint({1, 0.3f, 2}, 0.4f), Vector3(1, 0, 2));
    EXPECT_FALSE(mesh.TryGetNearestPoint({1, 0.5f, 2}, 0.4f));
    EXPECT_FALSE(mesh.TryGetNearestPoint({12, 0, 2}, 3));
    EXPECT_NEAR(mesh.TryGetNearestPoint({10, 0, 2}, 3).value().x, 7.7f, 0.2f);

    mesh.Build({}, {});
    EXPECT_FALSE(mesh.TryGetNearestPoint(VECTOR_ZERO, 3));
    EXPECT_EQ(mesh.FindPath(VECTOR_ZERO, VECTOR_FORWARD).status, PathStatus::Invalid);
}

TEST_F(NavigationMeshTest, PathsGoRoundWallsAndUpRampsAndStopAtGaps) {
    const auto ramp = CollisionShape::Box({0, 0.75f, 24.9f}, {3, 0.1f, 5.2f}, FromEuler(-10, 0, 0));
    const auto island = CollisionShape::Box({14, -0.5f, 0}, {3, 0.5f, 3});
    mesh.Build({FLOOR, WALL, ramp, island}, {});

    const NavigationPath round = mesh.FindPath({0, 0, -6}, {0, 0, 6});
    ASSERT_EQ(round.status, PathStatus::Complete);
    EXPECT_EQ(round.corners.front(), Vector3(0, 0, -6));
    EXPECT_EQ(round.corners.back(), Vector3(0, 0, 6));
    EXPECT_GT(round.corners[1].x, 4);
    EXPECT_NEAR(round.Length(), 15.6f, 0.6f);
    EXPECT_FALSE(mesh.TryGetNearestPoint({-2, 0, 0}, 1)) << "the floor inside the wall";
    EXPECT_LT(Area().Slide({0, 0, -6}, {0, 0, 6}).z, -1.5f);

    const NavigationPath up = mesh.FindPath({0, 0, 10}, {0, 1.4f, 28});
    EXPECT_EQ(up.status, PathStatus::Complete);
    EXPECT_NEAR(up.corners.back().y, 1.4f, 0.02f);
    EXPECT_NEAR(Area().Slide({0, 0, 10}, {0, 0, 28}).y, 1.4f, 0.02f);
    EXPECT_EQ(mesh.FindPath({0, 0, 6}, {14, 0, 0}).status, PathStatus::Partial);
    EXPECT_EQ(mesh.FindPath({0, 0, 6}, {40, 0, 0}).status, PathStatus::Invalid);
}

TEST_F(NavigationMeshTest, DiscsBlockSamplesAndPaths) {
    discs = {{{0, 0, 0}, 1}, {{1.5f, 0, 0}, 1}, {{-1.5f, 0, 0.5f}, 1}};
    EXPECT_FALSE(Area().TryGetNearestPoint({0, 0, 0.3f}, 0.4f));
    EXPECT_NEAR(Area().TryGetNearestPoint({0, 0, -0.8f}, 0.4f).value().z, -1, 0.01f);
    EXPECT_FALSE(Area().IsBlocked(Area().TryGetNearestPoint({0.75f, 0, 0}, 1).value()));

    // Walked the way a character does: toward corner 1 of a path found afresh at every step.
    const Vector3 goal(0, 0, 5);
    Vector3 walker(0, 0, -5);
    for (int step = 0; step < 200 && Distance(walker, goal) > 0.1f; ++step) {
        const NavigationPath path = Area().FindPath(walker, goal);
        ASSERT_EQ(path.status, PathStatus::Complete);
        walker = Area().Slide(walker, walker + Normalize(path.corners.at(1) - walker) * 0.08f);
        ASSERT_FALSE(Area().IsBlocked(walker));
    }
    EXPECT_LE(Distance(walker, goal), 0.1f);

    for (float x = -8; x < 9; x += 1.5f) {
        discs.push_back({{x, 0, 0}, 1});
    }
    EXPECT_EQ(Area().FindPath({0, 0, -5}, goal).status, PathStatus::Partial);
    EXPECT_LT(Area().Slide({0.3f, 0, -5}, goal).z, 0);
}

TEST_F(NavigationMeshTest, AWalkerCaughtInADiscCanLeaveIt) {
    discs = {{{0, 0, 0}, 1}};
    EXPECT_EQ(Area().FindPath({0, 0, -0.7f}, {0, 0, 5}).status, PathStatus::Complete);
    EXPECT_NEAR(Area().Slide({0, 0, -0.7f}, {0, 0, -3}).z, -3, 1e-3f);
    EXPECT_NEAR(Area().Slide({0, 0, -0.7f}, {0, 0, -0.5f}).z, -0.7f, 1e-3f);
}

} // namespace
} // namespace engine
