#include "engine/navigation/private/answer_memo.h"
#include "engine/navigation/private/polygon_grid.h"
#include "engine/navigation/private/ring_corners.h"
#include "engine/navigation/walkable_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <limits>
#include <map>
#include <random>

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

// Every question of the mesh starts by finding where its points meet it, which the mesh finds sooner than the library
// by stopping at the first polygon that a point stands over: it must find the same polygon and point to the bit,
// across storeys, slopes, gaps and edges, on the edges themselves and a float step either side of them.
TEST_F(NavigationMeshTest, APointMeetsTheMeshWhereTheLibrarysOwnSearchFindsItToTheBit) {
    const auto ramp = CollisionShape::Box({0, 0.75f, 24.9f}, {3, 0.1f, 5.2f}, FromEuler(-10, 0, 0));
    const auto island = CollisionShape::Box({14, -0.5f, 0}, {3, 0.5f, 3});
    const auto bridge = CollisionShape::Box({2, 2.6f, -10}, {5, 0.2f, 1.5f});
    const auto step = CollisionShape::Box({-5, 0.15f, 12}, {1.5f, 0.15f, 2});
    mesh.Build({FLOOR, WALL, ramp, island, bridge, step}, {});
    std::mt19937 random(17);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int found = 0, missed = 0;
    const auto check = [&](Vector3 point, float reach) {
        const auto quick = mesh.TryLocate(point, reach), plain = mesh.TryLocate(point, reach, true);
        ASSERT_EQ(quick.has_value(), plain.has_value()) << point.x << " " << point.y << " " << point.z << " " << reach;
        if (plain) {
            ASSERT_EQ(quick->polygon, plain->polygon) << point.x << " " << point.y << " " << point.z << " " << reach;
            ASSERT_EQ(quick->point, plain->point) << point.x << " " << point.y << " " << point.z << " " << reach;
        }
        ++(plain ? found : missed);
    };
    constexpr std::array REACHES{0.01f, 0.1f, 0.5f, 2.0f, 10.0f};
    for (int i = 0; i < 6000; ++i) {
        const Vector3 point(uniform(-10, 18), uniform(-1, 4), uniform(-24, 32));
        const float reach = REACHES[i % REACHES.size()];
        check(point, reach);
        // The nearest point of a point off a polygon lies on its edge, where a walker's corners and lines start.
        if (const auto onEdge = mesh.TryLocate(point, reach, true)) {
            const Vector3 edge = onEdge->point;
            for (const Vector3& near : {edge, Vector3(std::nextafter(edge.x, -99.0f), edge.y, edge.z),
                                        Vector3(std::nextafter(edge.x, 99.0f), edge.y, edge.z),
                                        Vector3(edge.x, edge.y, std::nextafter(edge.z, -99.0f)),
                                        Vector3(edge.x, edge.y, std::nextafter(edge.z, 99.0f))}) {
                check(near, REACHES[(i + 1) % REACHES.size()]);
                check(near + Vector3(0, uniform(-0.6f, 0.6f), 0), 0.5f);
            }
        }
    }
    // Where two polygons meet, found by halving a step across the border to the last float.
    int borders = 0;
    for (int line = 0; line < 600; ++line) {
        const Vector3 from(uniform(-8, 8), uniform(0, 2.8f), uniform(-20, 30)),
            to(uniform(-8, 8), from.y, uniform(-20, 30));
        const auto polygonAt = [&](float t) {
            const auto location = mesh.TryLocate(from + (to - from) * t, 0.5f, true);
            return location ? location->polygon : 0;
        };
        for (float t = 0; t < 1; t += 0.02f) {
            float low = t, high = t + 0.02f;
            const uint64_t first = polygonAt(low), second = polygonAt(high);
            if (first == second || !first || !second) {
                continue;
            }
            for (float middle = low + (high - low) / 2; middle != low && middle != high;
                 middle = low + (high - low) / 2) {
                (polygonAt(middle) == first ? low : high) = middle;
            }
            ++borders;
            for (const float along : {low, high}) {
                const Vector3 point = from + (to - from) * along;
                check(point, 0.5f);
                check(mesh.TryLocate(point, 0.5f, true).value_or(NavigationMesh::Location{}).point, 0.01f);
            }
        }
    }
    EXPECT_GT(found, 20000);
    EXPECT_GT(missed, 1000);
    EXPECT_GT(borders, 100);
}

// The height of the ground under a point and the tile a point lies in are worked out sooner than the faces one by
// one and the library do: they must be theirs to the bit, on slopes and steps, under a bridge, over edges and a float
// step either side of them, on the tiles' borders and far off the mesh.
TEST_F(NavigationMeshTest, TheGroundAndTheTileOfAPointAreThoseOfThePlainFormsToTheBit) {
    const auto ramp = CollisionShape::Box({0, 0.75f, 24.9f}, {3, 0.1f, 5.2f}, FromEuler(-10, 0, 0));
    const auto slope = CollisionShape::Box({-5, 0.3f, -14}, {2, 0.2f, 3}, FromEuler(8, 20, 5));
    const auto bridge = CollisionShape::Box({2, 2.6f, -10}, {5, 0.2f, 1.5f});
    const auto step = CollisionShape::Box({-5, 0.15f, 12}, {1.5f, 0.15f, 2});
    mesh.Build({FLOOR, WALL, ramp, slope, bridge, step}, {});
    std::mt19937 random(37);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int raised = 0, tiles = 0;
    const auto check = [&](Vector3 point) {
        const float quick = mesh.GroundHeight(point), plain = mesh.GroundHeight(point, true);
        ASSERT_EQ(std::bit_cast<uint32_t>(quick), std::bit_cast<uint32_t>(plain))
            << point.x << " " << point.y << " " << point.z;
        raised += plain != point.y;
        const auto tile = mesh.TryGetTileLocation(point), plainTile = mesh.TryGetTileLocation(point, true);
        ASSERT_TRUE(tile && plainTile);
        ASSERT_EQ(*tile, *plainTile) << point.x << " " << point.y << " " << point.z;
        tiles += *plainTile != std::pair(0, 0);
    };
    // The boxes' edges across and along, where faces and tiles meet.
    constexpr std::array EDGES_X{-8.0f, 8.0f, -3.0f, 7.0f, -6.5f, -3.5f, -7.0f, -3.0f, 0.0f};
    constexpr std::array EDGES_Z{-20.0f, 20.0f, -11.5f, -8.5f, 10.0f, 14.0f, -17.0f, -11.0f, 19.7f, 30.1f, 0.0f};
    const auto nearby = [](float value) {
        return std::array{value, std::nextafter(value, -1e9f), std::nextafter(value, 1e9f)};
    };
    for (int i = 0; i < 20000; ++i) {
        Vector3 point(uniform(-10, 10), uniform(-0.7f, 3.4f), uniform(-24, 32));
        if (i % 4 == 1) {
            point.x = nearby(EDGES_X[i % EDGES_X.size()])[i % 3];
        } else if (i % 4 == 2) {
            point.z = nearby(EDGES_Z[i % EDGES_Z.size()])[i % 3];
        }
        check(point);
        // Where a walker's corners are: on the mesh.
        if (const auto onMesh = mesh.TryLocate(point, 0.5f)) {
            check(onMesh->point);
            check(Vector3(std::nextafter(onMesh->point.x, 1e9f), onMesh->point.y, onMesh->point.z));
        }
    }
    // Far off the mesh, on other tiles of the grid, and on its borders.
    for (int i = 0; i < 4000; ++i) {
        const float far = i % 2 ? 1e3f : 1e8f;
        check(Vector3(uniform(-far, far), uniform(-1, 3), uniform(-far, far)));
    }
    for (const float x : EDGES_X) {
        for (const float z : EDGES_Z) {
            for (const float nearX : nearby(x)) {
                for (const float nearZ : nearby(z)) {
                    check(Vector3(nearX, 0, nearZ));
                    check(Vector3(nearX, 2.5f, nearZ));
                }
            }
        }
    }
    EXPECT_GT(raised, 5000);
    EXPECT_GT(tiles, 1000);
}

// A ray over the mesh is answered without the library where it ends in, or misses, the polygon it starts in: how far it
// goes must be the library's to the bit, on one floor, round a wall and over ramps, islands and bridges, for rays that
// end inside, on and a float step either side of the polygons' edges, that start on an edge, and that cross polygons.
TEST_F(NavigationMeshTest, HowFarARayGoesOverTheMeshIsTheLibrarysRaysAnswerToTheBit) {
    const auto ramp = CollisionShape::Box({0, 0.75f, 24.9f}, {3, 0.1f, 5.2f}, FromEuler(-10, 0, 0));
    const auto island = CollisionShape::Box({14, -0.5f, 0}, {3, 0.5f, 3});
    const auto bridge = CollisionShape::Box({2, 2.6f, -10}, {5, 0.2f, 1.5f});
    const auto slope = CollisionShape::Box({-5, 0.3f, -14}, {2, 0.2f, 3}, FromEuler(8, 20, 5));
    const std::array<std::vector<CollisionShape>, 3> SOLIDS{
        {{FLOOR}, {FLOOR, WALL}, {FLOOR, WALL, ramp, island, bridge, slope}}};
    std::mt19937 random(53);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int inside = 0, missing = 0, leaving = 0;
    for (const std::vector<CollisionShape>& solids : SOLIDS) {
        mesh.Build(solids, {});
        const auto check = [&](const NavigationMesh::Location& from, Vector3 to) {
            const float quick = mesh.RayReach(from, to), plain = mesh.RayReach(from, to, true);
            ASSERT_EQ(std::bit_cast<uint32_t>(quick), std::bit_cast<uint32_t>(plain))
                << from.point.x << " " << from.point.z << " " << to.x << " " << to.z;
            ++(plain == FLT_MAX ? inside : plain == 0 ? missing : leaving);
        };
        const auto nearby = [](Vector3 at) {
            return std::array{
                at, Vector3(std::nextafter(at.x, -1e9f), at.y, at.z), Vector3(std::nextafter(at.x, 1e9f), at.y, at.z),
                Vector3(at.x, at.y, std::nextafter(at.z, -1e9f)), Vector3(at.x, at.y, std::nextafter(at.z, 1e9f))};
        };
        for (int i = 0; i < 3000; ++i) {
            const auto from = mesh.TryLocate(Vector3(uniform(-10, 18), uniform(-1, 4), uniform(-24, 32)), 2.0f);
            if (!from) {
                continue;
            }
            const float length = i % 3 == 0 ? 0.5f : i % 3 == 1 ? 4.0f : 30.0f;
            const Vector3 to = from->point + Vector3(uniform(-length, length), 0, uniform(-length, length));
            check(*from, to);
            // Rays that end on an edge of the mesh and a float step either side of it, and rays that start there.
            if (const auto edge = mesh.TryLocate(to, 10.0f, true)) {
                for (const Vector3& near : nearby(edge->point)) {
                    check(*from, near);
                    check(*edge, near + Vector3(uniform(-1, 1), 0, uniform(-1, 1)));
                    check(NavigationMesh::Location{edge->polygon, near}, from->point);
                }
            }
            // A point of the polygon taken as a ray's start from another polygon.
            check(NavigationMesh::Location{from->polygon, to}, from->point);
        }
    }
    EXPECT_GT(inside, 10000);
    EXPECT_GT(missing, 100);
    EXPECT_GT(leaving, 5000);
}

// A slide whose goal lies over the polygon it starts in is answered without the library's slide: where it ends must be
// where the library's ends to the bit, on one floor, round a wall and over ramps, islands and bridges, for goals
// inside, on and a float step either side of the polygons' edges, and for slides that cross polygons or meet the mesh's
// edge.
TEST_F(NavigationMeshTest, ASlideEndsWhereTheLibrarysSlideEndsToTheBit) {
    const auto ramp = CollisionShape::Box({0, 0.75f, 24.9f}, {3, 0.1f, 5.2f}, FromEuler(-10, 0, 0));
    const auto island = CollisionShape::Box({14, -0.5f, 0}, {3, 0.5f, 3});
    const auto bridge = CollisionShape::Box({2, 2.6f, -10}, {5, 0.2f, 1.5f});
    const auto slope = CollisionShape::Box({-5, 0.3f, -14}, {2, 0.2f, 3}, FromEuler(8, 20, 5));
    const std::array<std::vector<CollisionShape>, 3> SOLIDS{
        {{FLOOR}, {FLOOR, WALL}, {FLOOR, WALL, ramp, island, bridge, slope}}};
    std::mt19937 random(59);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int reached = 0, stopped = 0;
    for (const std::vector<CollisionShape>& solids : SOLIDS) {
        mesh.Build(solids, {});
        const auto check = [&](Vector3 from, Vector3 to) {
            const Vector3 quick = mesh.Slide(from, to), plain = mesh.Slide(from, to, true);
            for (int i = 0; i < 3; ++i) {
                ASSERT_EQ(std::bit_cast<uint32_t>(quick[i]), std::bit_cast<uint32_t>(plain[i]))
                    << from.x << " " << from.y << " " << from.z << " " << to.x << " " << to.y << " " << to.z;
            }
            ++(plain.x == to.x && plain.z == to.z ? reached : stopped);
        };
        for (int i = 0; i < 3000; ++i) {
            const Vector3 from(uniform(-10, 18), uniform(-1, 4), uniform(-24, 32));
            const float length = i % 3 == 0 ? 0.1f : i % 3 == 1 ? 2.0f : 20.0f;
            const Vector3 to = from + Vector3(uniform(-length, length), uniform(-0.3f, 0.3f), uniform(-length, length));
            check(from, to);
            // Goals on an edge of the mesh and a float step either side of it, from a point of the mesh near them.
            if (const auto edge = mesh.TryLocate(to, 10.0f, true)) {
                const Vector3 at = edge->point;
                for (const Vector3& near :
                     {at, Vector3(std::nextafter(at.x, -1e9f), at.y, at.z),
                      Vector3(std::nextafter(at.x, 1e9f), at.y, at.z), Vector3(at.x, at.y, std::nextafter(at.z, -1e9f)),
                      Vector3(at.x, at.y, std::nextafter(at.z, 1e9f))}) {
                    check(near + Vector3(uniform(-0.5f, 0.5f), 0, uniform(-0.5f, 0.5f)), near);
                    check(near, near + Vector3(uniform(-0.5f, 0.5f), 0, uniform(-0.5f, 0.5f)));
                }
            }
        }
    }
    EXPECT_GT(reached, 10000);
    EXPECT_GT(stopped, 3000);
}

// Most questions are answered from a grid over the mesh that tells, for the points of each cell far enough from every
// edge, which polygons they stand over and on which fine triangle, and which faces of the ground they may lie over:
// what the mesh finds must be what the library's own search, ray and slide and the faces one by one find, to the bit,
// on arenas of one polygon whose fine triangles cross its faces of the ground, on a floor with a wall, on a turned
// floor, round a disc and over ramps, slopes, steps and a bridge, at points near edges, on them and a float step away,
// and for reaches short, long, empty and past what the grid answers.
TEST_F(NavigationMeshTest, WhatTheMeshsGridTellsOfAPointIsWhatTheLibraryFindsToTheBit) {
    const auto ramp = CollisionShape::Box({0, 0.75f, 24.9f}, {3, 0.1f, 5.2f}, FromEuler(-10, 0, 0));
    const auto slope = CollisionShape::Box({-5, 0.3f, -14}, {2, 0.2f, 3}, FromEuler(8, 20, 5));
    const auto bridge = CollisionShape::Box({2, 2.6f, -10}, {5, 0.2f, 1.5f});
    const auto step = CollisionShape::Box({-5, 0.15f, 12}, {1.5f, 0.15f, 2});
    const std::array<std::vector<CollisionShape>, 5> SOLIDS{{
        {CollisionShape::Box({0, -0.5f, 12}, {5, 0.5f, 12}), CollisionShape::Box({0, -0.5f, 36}, {5, 0.5f, 12})},
        {FLOOR, WALL},
        {CollisionShape::Box({3, -0.5f, 1}, {6, 0.5f, 9}, FromEuler(0, 33, 0))},
        {CollisionShape::Cylinder({0, -0.5f, 0}, 7, 1), CollisionShape::Box({0, 1, 0}, {1, 1, 1})},
        {FLOOR, WALL, ramp, slope, bridge, step},
    }};
    std::mt19937 random(61);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto bits = [](Vector3 point) {
        return std::array{std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y),
                          std::bit_cast<uint32_t>(point.z)};
    };
    constexpr std::array REACHES{0.5f, 0.01f, 2.0f, 10.0f, 0.0f, 999.9f, 1001.0f, -0.5f, 1e30f};
    int over = 0, rays = 0, slides = 0, lines = 0, paths = 0;
    for (const std::vector<CollisionShape>& solids : SOLIDS) {
        mesh.Build(solids, {});
        const auto locate = [&](Vector3 point, float reach) {
            const auto quick = mesh.TryLocate(point, reach), plain = mesh.TryLocate(point, reach, true);
            EXPECT_EQ(quick.has_value(), plain.has_value()) << point.x << " " << point.y << " " << point.z;
            if (quick && plain) {
                EXPECT_EQ(quick->polygon, plain->polygon) << point.x << " " << point.y << " " << point.z;
                EXPECT_EQ(bits(quick->point), bits(plain->point)) << point.x << " " << point.y << " " << point.z;
            }
            const float ground = mesh.GroundHeight(point), plainGround = mesh.GroundHeight(point, true);
            EXPECT_EQ(std::bit_cast<uint32_t>(ground), std::bit_cast<uint32_t>(plainGround))
                << point.x << " " << point.y << " " << point.z;
            return plain;
        };
        // A line is walkable where the library finds its ends, shortened a little, in sight of each other on one
        // storey.
        const auto line = [&](Vector3 from, Vector3 to) {
            const Vector3 inset = ClampMagnitude((to - from) * 0.25f, 0.01f);
            const auto start = mesh.TryLocate(from + inset, 0.5f, true), end = mesh.TryLocate(to - inset, 0.5f, true);
            const bool plain = start && end && mesh.RayReach(*start, end->point, true) >= 0.9999f &&
                               (start->polygon == end->polygon || std::abs(start->point.y - end->point.y) < 0.5f);
            EXPECT_EQ(mesh.IsWalkableLineOnce(from, to), plain)
                << from.x << " " << from.y << " " << from.z << " " << to.x << " " << to.y << " " << to.z;
            ++lines;
        };
        // A path between two points in sight of each other runs straight between their places on the ground.
        const auto path = [&](Vector3 from, Vector3 to) {
            const auto start = mesh.TryLocate(from, 0.5f, true), end = mesh.TryLocate(to, 0.5f, true);
            if (!start || !end || mesh.RayReach(*start, end->point, true) < 0.9999f ||
                (start->polygon != end->polygon && std::abs(start->point.y - end->point.y) >= 0.5f)) {
                return;
            }
            const NavigationPath quick = mesh.FindPath(from, to);
            ASSERT_EQ(quick.status, PathStatus::Complete);
            ASSERT_EQ(quick.corners.size(), 2u);
            for (const auto& [corner, place] :
                 {std::pair(quick.corners[0], start->point), {quick.corners[1], end->point}}) {
                EXPECT_EQ(bits(corner), bits(WithY(place, mesh.GroundHeight(place, true))))
                    << from.x << " " << from.y << " " << from.z << " " << to.x << " " << to.y << " " << to.z;
            }
            ++paths;
        };
        const auto ray = [&](const NavigationMesh::Location& from, Vector3 to) {
            line(from.point, to);
            path(from.point, to);
            const float quick = mesh.RayReach(from, to), plain = mesh.RayReach(from, to, true);
            EXPECT_EQ(std::bit_cast<uint32_t>(quick), std::bit_cast<uint32_t>(plain))
                << from.point.x << " " << from.point.z << " " << to.x << " " << to.z;
            const Vector3 slid = mesh.Slide(from.point, to), plainSlid = mesh.Slide(from.point, to, true);
            EXPECT_EQ(bits(slid), bits(plainSlid)) << from.point.x << " " << from.point.z << " " << to.x << " " << to.z;
            ++rays;
        };
        for (int i = 0; i < 4000 && !HasFailure(); ++i) {
            const Vector3 point(uniform(-10, 16), uniform(-1, 3.5f), uniform(-22, 50));
            const auto from = locate(point, REACHES[i % REACHES.size()]);
            if (!from) {
                continue;
            }
            ++over;
            // Over the polygon's own height and a step above and below it, each a float step either way.
            const float climb = mesh.Settings().stepHeight;
            for (const float y : {from->point.y, from->point.y + climb, from->point.y - climb}) {
                for (const float near : {y, std::nextafter(y, -1e9f), std::nextafter(y, 1e9f)}) {
                    locate(WithY(from->point, near), 0.5f);
                    // Lines from and to a point at that height, to one at about a polygon's height or a step off it.
                    const Vector3 other = from->point + Vector3(uniform(-2, 2), 0, uniform(-2, 2));
                    for (const float off : {0.0f, climb - 1e-3f, -climb + 1e-3f, climb + 1e-3f, uniform(-0.6f, 0.6f)}) {
                        line(WithY(from->point, near), other + Vector3(0, off, 0));
                        line(other + Vector3(0, off, 0), WithY(from->point, near));
                    }
                }
            }
            // Near an edge of the mesh: the point of a polygon nearest a point off it lies on one.
            if (const auto edge = mesh.TryLocate(point + Vector3(uniform(-6, 6), 0, uniform(-6, 6)), 10.0f, true)) {
                const float away = std::array{0.0f, 1e-4f, 2e-3f, 0.02f, 0.2f}[i % 5];
                for (const Vector3& near :
                     {edge->point + Vector3(away, 0, 0), edge->point - Vector3(away, 0, 0),
                      edge->point + Vector3(0, 0, away), edge->point - Vector3(0, 0, away),
                      Vector3(std::nextafter(edge->point.x, 1e9f), edge->point.y, edge->point.z)}) {
                    locate(near, REACHES[(i + 1) % REACHES.size()]);
                    ray(*from, near);
                    if (const auto onEdge = mesh.TryLocate(near, 0.5f, true)) {
                        ray(*onEdge, from->point);
                    }
                }
            }
            // Short rays and slides, as a fighter's, and long ones across polygons.
            const float length = i % 2 ? 0.3f : 8.0f;
            ray(*from, from->point + Vector3(uniform(-length, length), uniform(-0.2f, 0.2f), uniform(-length, length)));
            ++slides;
        }
        locate(Vector3(0, NAN, 0), 0.5f);
        locate(Vector3(0, 0, 0), NAN);
    }
    EXPECT_GT(over, 6000);
    EXPECT_GT(rays, 40000);
    EXPECT_GT(slides, 6000);
    EXPECT_GT(lines, 300000);
    EXPECT_GT(paths, 10000);
}

// A cell across the thread between two fine triangles of a polygon tells the triangles that a point of it may be over,
// and the library's test chooses among them. Over a polygon whose triangles lie in different planes, each triangle
// gives its own height along the thread, so the first that the test finds a point over must be the library's.
TEST(PolygonGrid, APointNearTheThreadsBetweenFineTrianglesHasTheHeightOfTheFirstTriangleTheLibraryFindsItOver) {
    // Two squares side by side, each a fan of four triangles round a raised middle, and a third square whose middle
    // lies just beside its diagonal, so that its threads run through cells in every direction.
    const std::array<std::array<Vector3, 4>, 3> squares{{
        {{{0, 0, 0}, {0, 0.1f, 10}, {10, 0, 10}, {10, 0.2f, 0}}},
        {{{10, 0.2f, 0}, {10, 0, 10}, {20, 0.3f, 10}, {20, 0, 0}}},
        {{{0, 0, 10}, {0, 0.1f, 17}, {7, 0.3f, 17}, {7, 0, 10}}},
    }};
    const std::array<Vector3, 3> middles{Vector3(5, 0.7f, 5), Vector3(14.3f, -0.4f, 5.9f),
                                         Vector3(3.5f, 0.45f, 13.5001f)};
    std::vector<std::array<const float*, 3>> triangles;
    for (size_t i = 0; i < squares.size(); ++i) {
        for (size_t j = 0; j < 4; ++j) {
            triangles.push_back({&middles[i].x, &squares[i][j].x, &squares[i][(j + 1) % 4].x});
        }
    }
    std::vector<PolygonGrid::Polygon> polygons;
    for (size_t i = 0; i < squares.size(); ++i) {
        polygons.push_back({squares[i], std::span(triangles).subspan(4 * i, 4), false, true, -1, 1});
    }
    const PolygonGrid grid(polygons, {}, [](Vector2, Vector2) { return true; });

    // The library's own tests: the polygons whose corners the point lies within, each with its first triangle's height.
    const auto plainly = [&](Vector3 point) {
        std::vector<std::pair<uint32_t, std::optional<float>>> found;
        for (size_t i = 0; i < polygons.size(); ++i) {
            if (PolygonGrid::IsWithinPlainly(polygons[i], point)) {
                found.emplace_back(uint32_t(i), PolygonGrid::HeightOverPlainly(polygons[i], point));
            }
        }
        return found;
    };
    std::mt19937 random(29);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int told = 0, chosen = 0, always = 0;
    const auto check = [&](Vector3 point) {
        const PolygonGrid::Cell* const cell = grid.Find(point);
        if (!cell || !cell->isDecided) {
            return;
        }
        const auto plain = plainly(point);
        ASSERT_EQ(cell->overs.size(), plain.size()) << point.x << " " << point.z;
        for (size_t i = 0; i < plain.size(); ++i) {
            const PolygonGrid::Over& over = cell->overs[i];
            ASSERT_EQ(over.polygon, plain[i].first) << point.x << " " << point.z;
            const std::optional<float> height = over.HeightAt(point);
            // Where the cell says so, every point of it has a height, within the bounds that it gives.
            if (over.isAlwaysOver) {
                ASSERT_TRUE(height) << point.x << " " << point.z;
                ASSERT_GE(*height, over.lowest) << point.x << " " << point.z;
                ASSERT_LE(*height, over.highest) << point.x << " " << point.z;
                ++always;
            }
            // A point that the cell's triangles miss is left to the library's measure of their edges.
            if (height) {
                ASSERT_TRUE(plain[i].second) << point.x << " " << point.z;
                ASSERT_EQ(std::bit_cast<uint32_t>(*height), std::bit_cast<uint32_t>(*plain[i].second))
                    << point.x << " " << point.z;
                ++told;
                chosen += over.triangles.size() > 1;
            }
        }
    };
    for (int i = 0; i < 20000 && !testing::Test::HasFatalFailure(); ++i) {
        check(Vector3(uniform(-1, 21), 0, uniform(-1, 18)));
    }
    // Along each thread, from a square's middle to its corners, and a float step either side of it.
    for (size_t i = 0; i < squares.size(); ++i) {
        for (const Vector3& corner : squares[i]) {
            for (int k = 0; k <= 2000 && !testing::Test::HasFatalFailure(); ++k) {
                const Vector3 point = middles[i] + (corner - middles[i]) * (float(k) / 2000);
                for (const float away : {0.0f, 1e-5f, -1e-5f, 3e-3f, -3e-3f, 0.05f, -0.05f}) {
                    const Vector3 near = point + Vector3(away, 0, -away);
                    check(near);
                    check(Vector3(std::nextafter(near.x, 99.0f), 0, near.z));
                    check(Vector3(near.x, 0, std::nextafter(near.z, -99.0f)));
                }
            }
        }
    }
    EXPECT_GT(told, 100000);
    EXPECT_GT(chosen, 20000);
    EXPECT_GT(always, 10000);
}

/// The free point nearest a point as plainly as it can be put: each point of a rim measured afresh.
std::optional<Vector3> PlainNearestFreePoint(const NavigationMesh& mesh, std::span<const BlockedDisc> discs,
                                             Vector3 point, float maxDistance) {
    constexpr float CLEARANCE = 0.002f, STOREY_HEIGHT = 2;
    constexpr int RIM_SAMPLES = 24;
    const auto flat = [](Vector3 at) { return Vector2(at.x, at.z); };
    const auto isBlocked = [&](Vector3 at) {
        return std::ranges::any_of(discs, [&](const BlockedDisc& disc) {
            const Vector3 offset = at - disc.center;
            const float radius = disc.radius - CLEARANCE;
            return offset.x * offset.x + offset.z * offset.z < radius * radius && std::abs(offset.y) < STOREY_HEIGHT;
        });
    };
    const std::optional<Vector3> onMesh = mesh.TryGetNearestPoint(point, maxDistance);
    if (!onMesh || !isBlocked(*onMesh)) {
        return onMesh;
    }
    std::optional<Vector3> best;
    float bestDistance = maxDistance;
    const auto consider = [&](Vector3 candidate) {
        if (Distance(flat(candidate), flat(point)) > bestDistance || isBlocked(candidate)) {
            return;
        }
        const auto snapped = mesh.TryGetNearestPoint(WithY(candidate, onMesh->y), STOREY_HEIGHT);
        if (snapped && Distance(*snapped, point) <= bestDistance && !isBlocked(*snapped)) {
            best = snapped;
            bestDistance = Distance(*snapped, point);
        }
    };
    for (const BlockedDisc& disc : discs) {
        const Vector3 outward = Normalize(WithY(*onMesh - disc.center, 0));
        consider(WithY(disc.center, onMesh->y) +
                 (outward == VECTOR_ZERO ? VECTOR_BACK : outward) * (disc.radius + CLEARANCE));
    }
    for (const BlockedDisc& disc : discs) {
        if (std::abs(Distance(flat(disc.center), flat(point)) - disc.radius) + 2 * CLEARANCE < bestDistance) {
            for (int i = 0; i < RIM_SAMPLES; ++i) {
                const float turn = float(i) / RIM_SAMPLES;
                consider(disc.center +
                         Vector3(std::cos(2 * PI * turn), 0, std::sin(2 * PI * turn)) * (disc.radius + CLEARANCE));
            }
        }
    }
    return best;
}

// The free point nearest a point among crowds, packed or loose, by the mesh's edges and the wall, over slopes and under
// a bridge, and reached for from near and far, must be the plain search's to the bit.
TEST_F(NavigationMeshTest, TheFreePointNearestAPointIsThePlainSearchsToTheBit) {
    const auto slope = CollisionShape::Box({-5, 0.3f, -14}, {2, 0.2f, 3}, FromEuler(8, 20, 5));
    const auto bridge = CollisionShape::Box({2, 2.6f, -10}, {5, 0.2f, 1.5f});
    const std::array<std::vector<CollisionShape>, 3> SOLIDS{{
        {FLOOR, WALL},
        {CollisionShape::Box({0, -0.5f, 12}, {5, 0.5f, 12}), CollisionShape::Box({0, -0.5f, 36}, {5, 0.5f, 12})},
        {FLOOR, WALL, slope, bridge},
    }};
    std::mt19937 random(43);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto bits = [](std::optional<Vector3> point) {
        return point ? std::array{std::bit_cast<uint32_t>(point->x), std::bit_cast<uint32_t>(point->y),
                                  std::bit_cast<uint32_t>(point->z)}
                     : std::array<uint32_t, 3>{};
    };
    int pushed = 0, none = 0;
    for (const std::vector<CollisionShape>& solids : SOLIDS) {
        mesh.Build(solids, {});
        for (int scene = 0; scene < 150; ++scene) {
            discs.clear();
            const Vector3 middle(uniform(-7, 7), 0, uniform(-18, 18));
            const float spread = 0.5f + float(scene % 5);
            for (int i = 0; i < 2 + scene % 40; ++i) {
                discs.push_back(
                    {middle + Vector3(uniform(-spread, spread), 0, uniform(-spread, spread)), uniform(0.3f, 1.2f)});
            }
            for (int ask = 0; ask < 20; ++ask) {
                const Vector3 point = middle + Vector3(uniform(-2, 2), uniform(-0.3f, 0.3f), uniform(-2, 2));
                const float reach = std::array{0.4f, 1.0f, 2.0f, 4.0f, 10.0f}[ask % 5];
                const auto expected = PlainNearestFreePoint(mesh, discs, point, reach);
                ASSERT_EQ(bits(Area().TryGetNearestPoint(point, reach)), bits(expected)) << "scene " << scene;
                pushed += expected && expected != mesh.TryGetNearestPoint(point, reach);
                none += !expected;
            }
        }
    }
    EXPECT_GT(pushed, 1500);
    EXPECT_GT(none, 300);
}

// An area given its discs in rows passes over them in bulk where no disc holds a point: its slides, samples and
// answers of whether a point is blocked must be those of the discs asked one by one, to the bit, through a packed
// crowd, along its rims, across storeys and toward goals a storey off the ground.
TEST_F(NavigationMeshTest, AnAreaWithItsDiscsInRowsAnswersAsItsDiscsOneByOne) {
    const auto bridge = CollisionShape::Box({2, 2.6f, -10}, {5, 0.2f, 1.5f});
    mesh.Build({FLOOR, WALL, bridge}, {});
    std::mt19937 random(53);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto bits = [](Vector3 point) {
        return std::array{std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y),
                          std::bit_cast<uint32_t>(point.z)};
    };
    int held = 0, moved = 0, wedged = 0, wedgedBelowTheGoal = 0;
    for (int scene = 0; scene < 60; ++scene) {
        discs.clear();
        const Vector3 middle(uniform(-6, 6), scene % 6 ? 0.0f : 2.8f, uniform(-16, 16));
        const float spread = 0.5f + float(scene % 4);
        for (int i = 0; i < 2 + scene % 45; ++i) {
            discs.push_back(
                {middle + Vector3(uniform(-spread, spread), 0, uniform(-spread, spread)), uniform(0.3f, 1.0f)});
        }
        DiscRows rows;
        rows.Take(discs);
        const WalkableArea quick(mesh, discs, &rows), plain(mesh, discs);
        for (int walk = 0; walk < 30; ++walk) {
            const auto from = mesh.TryGetNearestPoint(middle + Vector3(uniform(-3, 3), 0, uniform(-3, 3)), 2);
            if (!from) {
                continue;
            }
            // Small steps, as a fighter makes, and long ones that are cut into several.
            const float length = walk % 3 ? uniform(0, 0.2f) : uniform(0, 3);
            const float turn = uniform(0, 2 * PI);
            const Vector3 to = *from + Vector3(std::cos(turn), 0, std::sin(turn)) * length;
            const Vector3 reached = plain.Slide(*from, to);
            ASSERT_EQ(bits(quick.Slide(*from, to)), bits(reached)) << "scene " << scene << ", walk " << walk;
            moved += reached != *from;
            wedged += reached == *from && length > 0;
            for (const Vector3& point : {*from, to, reached}) {
                ASSERT_EQ(quick.IsBlocked(point), plain.IsBlocked(point)) << "scene " << scene;
                held += plain.IsBlocked(point);
            }
            const float reach = std::array{0.4f, 2.0f}[walk % 2];
            const auto sampled = plain.TryGetNearestPoint(to, reach);
            ASSERT_EQ(sampled.has_value(), quick.TryGetNearestPoint(to, reach).has_value()) << "scene " << scene;
            if (sampled) {
                ASSERT_EQ(bits(*quick.TryGetNearestPoint(to, reach)), bits(*sampled)) << "scene " << scene;
            }
        }
        // Along the rims, where a point is held or not by a float's step.
        for (const BlockedDisc& disc : discs) {
            const float rim = disc.radius - 0.002f, turn = uniform(0, 2 * PI);
            const Vector3 point = disc.center + Vector3(std::cos(turn), 0, std::sin(turn)) * rim;
            for (const float x : {point.x, std::nextafter(point.x, -1e9f), std::nextafter(point.x, 1e9f)}) {
                const Vector3 near(x, point.y, point.z);
                ASSERT_EQ(quick.IsBlocked(near), plain.IsBlocked(near)) << "scene " << scene;
                ASSERT_EQ(bits(quick.Slide(near, near + Vector3(0.1f, 0, 0))),
                          bits(plain.Slide(near, near + Vector3(0.1f, 0, 0))))
                    << "scene " << scene;
            }
        }
        // Into a disc in one step, toward a goal a storey above or below the ground: the disc holds not the goal but
        // the ground under it, where the slide comes down.
        for (const BlockedDisc& disc : discs) {
            const float turn = uniform(0, 2 * PI);
            const Vector3 outward(std::cos(turn), 0, std::sin(turn));
            const auto from = mesh.TryGetNearestPoint(disc.center + outward * (disc.radius + 0.05f), 0.5f);
            if (!from || plain.IsBlocked(*from)) {
                continue;
            }
            for (const float height : {-2.5f, 2.5f}) {
                const Vector3 to = WithY(disc.center + outward * (disc.radius - 0.15f), from->y + height);
                const Vector3 reached = plain.Slide(*from, to);
                ASSERT_EQ(bits(quick.Slide(*from, to)), bits(reached)) << "scene " << scene;
                wedgedBelowTheGoal += reached == *from;
            }
        }
    }
    EXPECT_GT(held, 200);
    EXPECT_GT(moved, 600);
    EXPECT_GT(wedged, 20);
    EXPECT_GT(wedgedBelowTheGoal, 20);
}

// The rows keep their discs in the order of x and read only those near the point across x: through every kind of
// change (small steps along x and long jumps both ways, growing, shrinking, a centre that is not a number, discs on one
// x), whether a disc holds a point must be what the discs asked one by one answer, at the rims along x by a float's
// step, where the rows stop reading.
TEST_F(NavigationMeshTest, RowsKeptInTheOrderOfXAnswerAsTheDiscsOneByOneThroughEveryChange) {
    std::mt19937 random(29);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    int held = 0, asked = 0;
    for (int scene = 0; scene < 40; ++scene) {
        discs.clear();
        const float spread = std::array{0.5f, 3.0f, 20.0f, 1e5f}[scene % 4];
        for (int i = 0; i < 1 + scene % 70; ++i) {
            discs.push_back(
                {Vector3(uniform(-spread, spread), uniform(-0.5f, 0.5f), uniform(-2, 2)), uniform(0.3f, 1.2f)});
        }
        DiscRows rows;
        rows.Take(discs);
        const auto check = [&](int change) {
            const WalkableArea plain(mesh, discs);
            std::vector<Vector3> points;
            for (const BlockedDisc& disc : discs) {
                // Along x from the centre, out to the rim and one, two float steps either side of it.
                for (const float side : {-1.0f, 1.0f}) {
                    float x = disc.center.x + side * (disc.radius - 0.002f);
                    for (int step = 0; step < 3; ++step) {
                        points.push_back({x, disc.center.y, disc.center.z});
                        points.push_back({std::nextafter(x, -side * infinity), disc.center.y, disc.center.z});
                        x = std::nextafter(x, side * infinity);
                    }
                }
                points.push_back(disc.center + Vector3(uniform(-1, 1), uniform(-2.5f, 2.5f), uniform(-1, 1)));
            }
            for (const Vector3& odd : {Vector3(nan, 0, 0), Vector3(infinity, 0, 0), Vector3(-infinity, 0, 0),
                                       Vector3(0, nan, 0), Vector3(0, 0, infinity)}) {
                points.push_back(odd);
            }
            for (const Vector3& point : points) {
                ASSERT_EQ(rows.AnyHolds(point), plain.IsBlocked(point))
                    << "scene " << scene << ", change " << change << ", at " << point.x << " " << point.y << " "
                    << point.z;
                held += plain.IsBlocked(point);
                ++asked;
            }
        };
        check(-1);
        for (int change = 0; change < 40; ++change) {
            const size_t place = random() % discs.size();
            BlockedDisc& disc = discs[place];
            switch (change % 8) {
            case 0: // a long jump, either way
                disc.center.x = uniform(-spread, spread);
                break;
            case 1: // the radius, growing or shrinking, down to one that holds nothing
                disc.radius = std::array{0.0f, 0.05f, 0.5f, 2.5f}[random() % 4];
                break;
            case 2: // onto another's x
                disc.center.x = discs[random() % discs.size()].center.x;
                break;
            case 3: // no number, and back
                disc.center.x = std::isnan(disc.center.x) ? uniform(-spread, spread) : nan;
                break;
            default: // a step, as a fighter makes
                disc.center += Vector3(uniform(-0.07f, 0.07f), 0, uniform(-0.07f, 0.07f));
            }
            rows.Put(place, disc);
            check(change);
        }
    }
    EXPECT_GT(held, 20000);
    EXPECT_GT(asked, 100000);
}

// The mesh keeps its answers by the exact bits of each question: a question one bit away, or the other zero, is
// another question, and the answers kept must be those given, as more are kept than fit at first and then more than
// are kept at all.
TEST(AnswerMemo, AnswersEachQuestionAsItWasAnsweredFirstWhileItKeepsIt) {
    AnswerMemo<2, int, 3000> memo;
    std::map<std::pair<uint32_t, uint32_t>, int> kept;
    std::mt19937 random(41);
    int asked = 0, computed = 0;
    const auto ask = [&](float a, float b) {
        ++asked;
        const std::pair key(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b));
        bool isComputed = false;
        const int answer = memo.Get({a, b}, [&] {
            isComputed = true;
            return int(random() % 1000000);
        });
        if (isComputed) {
            ++computed;
            // Nothing is forgotten before the memo is full.
            ASSERT_FALSE(kept.contains(key)) << a << " " << b;
            kept[key] = answer;
        } else {
            ASSERT_TRUE(kept.contains(key)) << a << " " << b;
            ASSERT_EQ(answer, kept[key]) << a << " " << b;
        }
        if (kept.size() > 3000 && isComputed) {
            // Emptied when full: every earlier answer may be asked for again.
            kept = {{key, answer}};
        }
    };
    for (int i = 0; i < 40000; ++i) {
        const float a = std::uniform_real_distribution<float>(-2, 2)(random);
        const float b = float(std::uniform_int_distribution(0, 40)(random));
        ask(a, b);
        ask(std::nextafter(a, 9.0f), b);
        ask(a, -b);
        ask(a, b);
        if (i % 7 == 0) {
            ask(0.0f, b);
            ask(-0.0f, b);
        }
        if (i % 5000 == 4999) {
            memo.Forget();
            kept.clear();
        }
    }
    EXPECT_GT(asked - computed, 40000);
    EXPECT_GT(computed, 100000);
}

/// The bypass search as plainly as it can be put: every way measured afresh, the search made again from nothing each
/// time a disc joins, and the next node found by looking at all of them. The area's search must find exactly its path.
class PlainBypassSearch {
public:
    PlainBypassSearch(const NavigationMesh& mesh, std::span<const BlockedDisc> discs) : mesh(mesh), discs(discs) {}

    NavigationPath FindPath(Vector3 from, Vector3 to) {
        const NavigationPath direct = mesh.FindPath(from, to);
        legs = direct.corners.size();
        nodes = direct.corners;
        avoided.clear();
        NavigationPath path = direct;
        for (const BlockedDisc* disc = FindDiscAcross(direct.corners); disc; disc = FindDiscAcross(path.corners)) {
            avoided.push_back(*disc);
            const float radius = disc->radius / std::cos(PI / 8) + 0.002f;
            for (int i = 0; i < 8; ++i) {
                const float turn = 2 * PI * float(i) / 8;
                const Vector3 corner = disc->center + Vector3(std::cos(turn), 0, std::sin(turn)) * radius;
                if (const auto onMesh = mesh.TryGetNearestPoint(corner, 2)) {
                    nodes.push_back(*onMesh);
                }
            }
            path = Search(direct.status);
        }
        return path;
    }

    /// Whether no leg of the path crosses any of the discs.
    static bool IsClear(std::span<const BlockedDisc> discs, const std::vector<Vector3>& corners) {
        for (size_t i = 1; i < corners.size(); ++i) {
            for (const BlockedDisc& disc : discs) {
                if (Crosses(disc, corners[i - 1], corners[i])) {
                    return false;
                }
            }
        }
        return true;
    }

    /// Whether the disc stands across the line, a little shrunk, and no wider than the line's start is far from it.
    static bool Crosses(const BlockedDisc& disc, Vector3 from, Vector3 to) {
        const Vector2 line(to.x - from.x, to.z - from.z), toCenter(disc.center.x - from.x, disc.center.z - from.z);
        const float along = glm::dot(toCenter, line);
        if (along <= 0) {
            return false;
        }
        const Vector3 nearest = from + (to - from) * std::min(along / glm::dot(line, line), 1.0f);
        const Vector3 offset = nearest - disc.center;
        const float radius = std::min(disc.radius, glm::length(toCenter)) - 0.002f;
        return offset.x * offset.x + offset.z * offset.z < radius * radius && std::abs(offset.y) < 2;
    }

    /// How many discs the last search joined, one a run, and which.
    size_t Joined() const { return avoided.size(); }
    const std::vector<BlockedDisc>& Avoided() const { return avoided; }

private:
    const BlockedDisc* FindDiscAcross(const std::vector<Vector3>& corners) const {
        for (size_t i = 1; i < corners.size(); ++i) {
            for (const BlockedDisc& disc : discs) {
                if (Crosses(disc, corners[i - 1], corners[i])) {
                    return &disc;
                }
            }
        }
        return nullptr;
    }

    bool IsOpen(size_t from, size_t to) const {
        for (const BlockedDisc& disc : avoided) {
            if (Crosses(disc, nodes[from], nodes[to])) {
                return false;
            }
        }
        return (to == from + 1 && to < legs) || mesh.IsWalkableLine(nodes[from], nodes[to]);
    }

    NavigationPath Search(PathStatus status) const {
        const size_t count = nodes.size(), goal = legs - 1;
        std::vector<float> cost(count, FLOAT_INFINITY), estimate(count);
        std::vector<size_t> previous(count, 0);
        std::vector<bool> isDone(count, false);
        for (size_t i = 0; i < count; ++i) {
            estimate[i] = Distance(nodes[i], nodes[goal]);
        }
        cost[0] = 0;
        size_t closest = 0;
        for (;;) {
            // The least cost and estimate, the first on a tie, among the nodes reached and not done.
            std::optional<size_t> current;
            for (size_t i = 0; i < count; ++i) {
                if (!isDone[i] && cost[i] + estimate[i] < FLOAT_INFINITY &&
                    (!current || cost[i] + estimate[i] < cost[*current] + estimate[*current])) {
                    current = i;
                }
            }
            if (!current) {
                status = PathStatus::Partial;
                break;
            }
            if (*current == goal) {
                closest = goal;
                break;
            }
            if (estimate[*current] < estimate[closest]) {
                closest = *current;
            }
            isDone[*current] = true;
            for (size_t to = 1; to < count; ++to) {
                const float length = glm::length(nodes[*current] - nodes[to]);
                const bool isStandingOnIt = *current == 0 && length < 0.002f && to != goal;
                if (!isDone[to] && !isStandingOnIt && cost[*current] + length < cost[to] && IsOpen(*current, to)) {
                    cost[to] = cost[*current] + length;
                    previous[to] = *current;
                }
            }
        }
        NavigationPath path{status, {nodes[closest]}};
        for (size_t i = closest; i != 0; i = previous[i]) {
            path.corners.push_back(nodes[previous[i]]);
        }
        std::ranges::reverse(path.corners);
        return path;
    }

    const NavigationMesh& mesh;
    std::span<const BlockedDisc> discs;
    size_t legs = 0;
    std::vector<Vector3> nodes;
    std::vector<BlockedDisc> avoided;
};

// A search measures the corners of a ring eight at once as the ring's disc joins: each corner's distances to the goal
// and from the start, and whether the disc stands across the way from the start to it, must be what the corner alone
// gives, to the bit. The corners stand round discs of every width, a storey above or below, where the start stands,
// straight behind the disc from it and right on its rim, with starts far off, inside the disc and on its centre.
TEST(NavigationRingCorners, EachCornerIsMeasuredAsItIsAlone) {
    std::mt19937 random(47);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int crossed = 0, clear = 0;
    for (int round = 0; round < 3000; ++round) {
        const BlockedDisc disc{{uniform(-6, 6), uniform(-1, 1), uniform(-6, 6)}, uniform(0.05f, 2)};
        const float turn = uniform(0, 2 * PI);
        const Vector3 away(std::cos(turn), 0, std::sin(turn));
        const Vector3 starts[] = {disc.center + away * uniform(disc.radius, 12) + Vector3(0, uniform(-1, 1), 0),
                                  disc.center + away * uniform(0, disc.radius), disc.center,
                                  disc.center + away * disc.radius};
        const Vector3 start = starts[round % 4];
        const Vector3 goal(uniform(-10, 10), uniform(-1, 1), uniform(-10, 10));
        RingCornerRows rows;
        std::array<Vector3, RingCornerRows::CORNERS> corners;
        for (int i = 0; i < RingCornerRows::CORNERS; ++i) {
            const float cornerTurn = 2 * PI * float(i) / 8 + uniform(-0.01f, 0.01f);
            const Vector3 onRing = disc.center + Vector3(std::cos(cornerTurn), 0, std::sin(cornerTurn)) *
                                                     (disc.radius / std::cos(PI / 8) + 0.002f);
            const Vector3 kinds[] = {onRing + Vector3(0, uniform(-0.3f, 0.3f), 0),
                                     onRing + Vector3(0, std::nextafter(i % 2 ? 2.0f : -2.0f, 0.0f), 0),
                                     start,
                                     start + (disc.center - start) * uniform(1, 3),
                                     disc.center + Vector3(std::cos(cornerTurn), 0, std::sin(cornerTurn)) * disc.radius,
                                     Vector3(uniform(-12, 12), uniform(-2.5f, 2.5f), uniform(-12, 12))};
            corners[i] = kinds[std::uniform_int_distribution(0, 5)(random)];
            rows.xs[i] = corners[i].x;
            rows.ys[i] = corners[i].y;
            rows.zs[i] = corners[i].z;
        }
        const RingCornerMeasures measured = MeasureRingCorners(rows, start, goal, disc);
        for (int i = 0; i < RingCornerRows::CORNERS; ++i) {
            ASSERT_EQ(std::bit_cast<uint32_t>(measured.toGoal[i]),
                      std::bit_cast<uint32_t>(glm::length(corners[i] - goal)))
                << "round " << round << ", corner " << i;
            ASSERT_EQ(std::bit_cast<uint32_t>(measured.fromStart[i]),
                      std::bit_cast<uint32_t>(glm::length(start - corners[i])))
                << "round " << round << ", corner " << i;
            const bool isCrossed = PlainBypassSearch::Crosses(disc, start, corners[i]);
            ASSERT_EQ((measured.crossedByDisc >> i) & 1, int(isCrossed)) << "round " << round << ", corner " << i;
            (isCrossed ? crossed : clear) += 1;
        }
    }
    // Both answers must come up often.
    EXPECT_GT(crossed, 3000);
    EXPECT_GT(clear, 3000);
}

TEST_F(NavigationMeshTest, APathThroughACrowdIsThePlainSearchsPathToTheBit) {
    const auto pillar = CollisionShape::Box({4, 1.5f, 8}, {1, 1.5f, 1});
    mesh.Build({FLOOR, WALL, pillar}, {});
    std::mt19937 random(29);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int bypasses = 0, partial = 0;
    for (int scene = 0; scene < 120; ++scene) {
        // Crowds from a few fighters to a packed melee, walked through in several directions.
        discs.clear();
        const int crowd = 2 + scene % 60;
        const float spread = 2 + float(scene % 7);
        const Vector3 middle(uniform(-4, 4), 0, uniform(-8, 8));
        for (int i = 0; i < crowd; ++i) {
            discs.push_back(
                {middle + Vector3(uniform(-spread, spread), 0, uniform(-spread, spread)), uniform(0.3f, 0.7f)});
        }
        PlainBypassSearch plain(mesh, discs);
        for (int walk = 0; walk < 6; ++walk) {
            const auto from = mesh.TryGetNearestPoint({uniform(-7.5f, 7.5f), 0, uniform(-19, 19)}, 2);
            const auto to = mesh.TryGetNearestPoint(middle + Vector3(uniform(-3, 3), 0, uniform(-3, 3)), 2);
            if (!from || !to) {
                continue;
            }
            const NavigationPath expected = plain.FindPath(*from, *to);
            const NavigationPath found = Area().FindPath(*from, *to);
            ASSERT_EQ(found.status, expected.status) << "scene " << scene << ", walk " << walk;
            ASSERT_EQ(found.corners, expected.corners) << "scene " << scene << ", walk " << walk;
            bypasses += found.corners != mesh.FindPath(*from, *to).corners;
            partial += found.status == PathStatus::Partial;
        }
    }
    // The table must go round crowds, and sometimes find no way through.
    EXPECT_GT(bypasses, 300);
    EXPECT_GT(partial, 20);
}

// What the area keeps of the discs from one search to the next must be what each search would find afresh: a dense
// crowd that mostly stands while some of its discs move, even by the least step a float can take, shrink, leave and
// come back, over many more discs than are kept at once, and over a mesh that is built again in between.
TEST_F(NavigationMeshTest, PathsThroughACrowdThatShiftsBetweenSearchesAreThePlainSearchsPathsToTheBit) {
    const auto pillar = CollisionShape::Box({4, 1.5f, 8}, {1, 1.5f, 1});
    const auto block = CollisionShape::Box({-3, 1.5f, -6}, {1.5f, 1.5f, 1});
    mesh.Build({FLOOR, WALL, pillar}, {});
    std::mt19937 random(31);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto anyDisc = [&] { return BlockedDisc{Vector3(uniform(-6, 6), 0, uniform(-12, 12)), uniform(0.3f, 0.8f)}; };
    std::vector<BlockedDisc> left;
    for (int i = 0; i < 110; ++i) {
        discs.push_back(anyDisc());
    }
    int bypasses = 0, partial = 0;
    for (int round = 0; round < 40; ++round) {
        for (BlockedDisc& disc : discs) {
            const int change = std::uniform_int_distribution(0, 19)(random);
            if (change == 0) {
                disc.center.x = std::nextafter(disc.center.x, FLOAT_INFINITY);
            } else if (change == 1) {
                disc.radius = std::nextafter(disc.radius, 0.0f);
            } else if (change == 2) {
                disc.center += Vector3(uniform(-0.5f, 0.5f), 0, uniform(-0.5f, 0.5f));
            } else if (change == 3) {
                left.push_back(disc);
                disc = left.size() > 4 && round % 2 ? left[left.size() / 2] : anyDisc();
            }
        }
        if (round % 10 == 9) {
            mesh.Build(round % 20 == 9 ? std::vector{FLOOR, WALL, pillar, block} : std::vector{FLOOR, WALL, pillar},
                       {});
        }
        PlainBypassSearch plain(mesh, discs);
        for (int walk = 0; walk < 8; ++walk) {
            const auto from = mesh.TryGetNearestPoint({uniform(-7.5f, 7.5f), 0, uniform(-19, 19)}, 2);
            const auto to = mesh.TryGetNearestPoint({uniform(-7.5f, 7.5f), 0, uniform(-19, 19)}, 2);
            if (!from || !to) {
                continue;
            }
            const NavigationPath expected = plain.FindPath(*from, *to);
            const NavigationPath found = Area().FindPath(*from, *to);
            ASSERT_EQ(found.status, expected.status) << "round " << round << ", walk " << walk;
            ASSERT_EQ(found.corners, expected.corners) << "round " << round << ", walk " << walk;
            bypasses += found.corners != mesh.FindPath(*from, *to).corners;
            partial += found.status == PathStatus::Partial;
        }
    }
    // Most walks go round the crowd, and some find no way through it.
    EXPECT_GT(bypasses, 200);
    EXPECT_GT(partial, 20);
}

// A walk across rows of discs with one gap each lays rings round many of them, more corners than a word of bits holds,
// and a big disc at the mesh's edge has corners off the mesh; what the area knows of the ways between such rings from
// the walks before must still give the plain search's paths.
TEST_F(NavigationMeshTest, PathsAcrossRowsOfDiscsAndRoundDiscsAtTheEdgeAreThePlainSearchsPathsToTheBit) {
    mesh.Build({FLOOR, WALL}, {});
    std::mt19937 random(37);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int bypasses = 0;
    for (int scene = 0; scene < 16; ++scene) {
        discs.clear();
        for (const float rowZ : {uniform(-13, -9), uniform(-4, 4), uniform(9, 13)}) {
            const float gap = uniform(-6, 6), slant = uniform(-0.3f, 0.3f);
            for (float x = -7.4f; x < 7.5f; x += 1.05f) {
                if (std::abs(x - gap) > 1.1f) {
                    discs.push_back({Vector3(x, 0, rowZ + slant * x + uniform(-0.1f, 0.1f)), uniform(0.45f, 0.6f)});
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            discs.push_back({Vector3(i % 2 ? 7.6f : -7.6f, 0, uniform(-18, 18)), uniform(2, 3)});
        }
        PlainBypassSearch plain(mesh, discs);
        for (int walk = 0; walk < 6; ++walk) {
            // One of the last discs goes elsewhere between two walks, or grows, the others staying as they were.
            BlockedDisc& moved = discs[discs.size() - 1 - (walk % 2 ? 0 : walk % 3)];
            if (walk % 2) {
                moved.radius += uniform(0.5f, 1.5f);
            } else {
                moved = {Vector3(uniform(-6, 6), 0, uniform(-8, 8)), uniform(0.5f, 2)};
            }
            const auto from = mesh.TryGetNearestPoint({uniform(-7, 7), 0, uniform(-19, -15)}, 2);
            const auto to = mesh.TryGetNearestPoint({uniform(-7, 7), 0, uniform(15, 19)}, 2);
            if (!from || !to) {
                continue;
            }
            const NavigationPath expected = plain.FindPath(walk % 2 ? *to : *from, walk % 2 ? *from : *to);
            const NavigationPath found = Area().FindPath(walk % 2 ? *to : *from, walk % 2 ? *from : *to);
            ASSERT_EQ(found.status, expected.status) << "scene " << scene << ", walk " << walk;
            ASSERT_EQ(found.corners, expected.corners) << "scene " << scene << ", walk " << walk;
            bypasses += found.corners.size() > 6;
        }
    }
    EXPECT_GT(bypasses, 60);
}

// Fighters round a few foes search again and again from a few places toward the same points, mostly while the crowd
// stands, so the same legs are asked many times over; what was found of a leg must hold only while every disc is the
// same to the bit and in the same place in the list.
TEST_F(NavigationMeshTest, SearchesAgainAndAgainTowardTheSamePointsAreThePlainSearchsPathsToTheBit) {
    const auto pillar = CollisionShape::Box({4, 1.5f, 8}, {1, 1.5f, 1});
    std::mt19937 random(41);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int bypasses = 0, repeated = 0;
    for (const std::vector<CollisionShape>& solids :
         {std::vector{FLOOR}, std::vector{FLOOR, WALL}, std::vector{FLOOR, WALL, pillar}}) {
        mesh.Build(solids, {});
        // Rings of fighters round three foes, and the points next to each foe that they make for.
        discs.clear();
        std::vector<Vector3> goals, starts;
        for (const Vector3& foe :
             {Vector3(uniform(-5, 5), 0, uniform(-15, -8)), Vector3(uniform(-5, 5), 0, uniform(-4, 4)),
              Vector3(uniform(-5, 5), 0, uniform(8, 15))}) {
            const int ring = 6 + int(random() % 8);
            for (int i = 0; i < ring; ++i) {
                const float turn = 2 * PI * (float(i) + uniform(-0.2f, 0.2f)) / float(ring);
                const float reach = uniform(1.2f, 2.2f);
                discs.push_back(
                    {foe + Vector3(std::cos(turn) * reach, 0, std::sin(turn) * reach), uniform(0.4f, 0.7f)});
            }
            discs.push_back({foe, 0.5f});
            // Two of them straight across the foe from each other, whose legs from one place differ in one word.
            for (const Vector3& offset :
                 {Vector3(uniform(-1, 1), 0, uniform(-1, 1)), Vector3(0, 0, -1), Vector3(0, 0, 1)}) {
                if (const auto goal = mesh.TryGetNearestPoint(foe + offset, 2)) {
                    goals.push_back(*goal);
                }
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (const auto start = mesh.TryGetNearestPoint({uniform(-7.5f, 7.5f), 0, uniform(-19, 19)}, 2)) {
                starts.push_back(*start);
            }
        }
        PlainBypassSearch plain(mesh, discs);
        std::map<std::pair<size_t, size_t>, int> asked;
        for (int walk = 0; walk < 300; ++walk) {
            // Mostly nothing changes between two searches; else a disc moves by the least step, shrinks by it, moves
            // on, or trades places in the list with another.
            BlockedDisc& disc = discs[random() % discs.size()];
            const int change = int(random() % 16);
            if (change == 0) {
                disc.center.z = std::nextafter(disc.center.z, FLOAT_INFINITY);
            } else if (change == 1) {
                disc.radius = std::nextafter(disc.radius, 0.0f);
            } else if (change == 2) {
                disc.center += Vector3(uniform(-0.4f, 0.4f), 0, uniform(-0.4f, 0.4f));
            } else if (change == 3) {
                std::swap(disc, discs[random() % discs.size()]);
            }
            if (change <= 3) {
                asked.clear();
            }
            const size_t from = random() % starts.size(), to = random() % goals.size();
            repeated += asked[{from, to}]++ > 0;
            const NavigationPath expected = plain.FindPath(starts[from], goals[to]);
            const NavigationPath found = Area().FindPath(starts[from], goals[to]);
            ASSERT_EQ(found.status, expected.status) << "walk " << walk;
            ASSERT_EQ(found.corners, expected.corners) << "walk " << walk;
            bypasses += found.corners != mesh.FindPath(starts[from], goals[to]).corners;
        }
    }
    EXPECT_GT(bypasses, 600);
    EXPECT_GT(repeated, 40);
}

// Fighters behind a packed front search round it step after step, a little farther on each time, and each search
// joins one disc after another, a dozen and more: every run after the first takes up much of the run before, so every
// run's path must be the plain search's to the bit, ties included, however many discs joined before it.
TEST_F(NavigationMeshTest, SearchesThatJoinADozenDiscsAndMoreAreThePlainSearchsPathsToTheBit) {
    std::mt19937 random(43);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    // Searches by the discs they joined.
    std::map<size_t, int> byJoined;
    for (int scene = 0; scene < 12; ++scene) {
        mesh.Build(scene % 3 == 2 ? std::vector{FLOOR, WALL} : std::vector{FLOOR}, {});
        // Staggered rows across the ground, each with a gap, as a front of fighters stands.
        discs.clear();
        const float frontZ = scene % 3 == 2 ? 6 : uniform(-2, 2);
        for (int row = 0; row < 3 + scene % 2; ++row) {
            const float gap = uniform(-6, 6);
            for (float x = -7.6f + 0.55f * float(row % 2); x < 7.6f; x += uniform(1.0f, 1.15f)) {
                if (std::abs(x - gap) > 0.9f) {
                    discs.push_back(
                        {Vector3(x + uniform(-0.1f, 0.1f), 0, frontZ + 1.0f * float(row) + uniform(-0.15f, 0.15f)),
                         uniform(0.45f, 0.6f)});
                }
            }
        }
        // A few big ones about the front, whose rings may open a shorter way than the runs before found.
        for (int i = 0; i < scene % 3 + 1; ++i) {
            discs.push_back({Vector3(uniform(-7, 7), 0, frontZ + uniform(-3, 5)), uniform(1, 2.5f)});
        }
        // The points the rear fighters make for, beyond the front, and where they start.
        for (int walker = 0; walker < 4; ++walker) {
            auto from = mesh.TryGetNearestPoint({uniform(-6, 6), 0, frontZ - uniform(2, 6)}, 2);
            const auto to = mesh.TryGetNearestPoint({uniform(-6, 6), 0, frontZ + uniform(3.5f, 6)}, 2);
            if (!from || !to) {
                continue;
            }
            for (int step = 0; step < 5; ++step) {
                PlainBypassSearch plain(mesh, discs);
                const NavigationPath expected = plain.FindPath(*from, *to);
                const NavigationPath found = Area().FindPath(*from, *to);
                ASSERT_EQ(found.status, expected.status)
                    << "scene " << scene << ", walker " << walker << ", step " << step;
                ASSERT_EQ(found.corners, expected.corners)
                    << "scene " << scene << ", walker " << walker << ", step " << step;
                ++byJoined[plain.Joined()];
                // On along the path found, as a fighter walks, while one disc of the front shifts a little.
                if (expected.corners.size() > 1) {
                    from = *from + Normalize(expected.corners[1] - *from) *
                                       std::min(0.3f, Distance(*from, expected.corners[1]));
                }
                discs[random() % discs.size()].center.x += uniform(-0.05f, 0.05f);
            }
        }
    }
    int many = 0;
    for (const auto& [joined, count] : byJoined) {
        many += joined >= 12 ? count : 0;
    }
    EXPECT_GT(many, 40);
    EXPECT_GT(byJoined.rbegin()->first, 20);

    // Discs mirrored across the straight way, so that the ways round either side tie to the bit: of two nodes with
    // the same cost and estimate the one numbered first is picked first, and a way that only matches a cost found
    // does not take its place.
    int ties = 0;
    for (int scene = 0; scene < 8; ++scene) {
        mesh.Build({FLOOR}, {});
        discs.clear();
        const float z = 4 + float(scene % 4), side = float(scene / 4) * 0.5f;
        discs.push_back({Vector3(0, 0, z), 1});
        if (scene / 4) {
            discs.push_back({Vector3(-side, 0, z + 4), 0.75f});
            discs.push_back({Vector3(side, 0, z + 4), 0.75f});
        }
        PlainBypassSearch plain(mesh, discs);
        const Vector3 from(0, 0, -10), to(0, 0, 16);
        const NavigationPath expected = plain.FindPath(from, to);
        const NavigationPath found = Area().FindPath(from, to);
        ASSERT_EQ(found.corners, expected.corners) << "mirrored scene " << scene;
        std::vector<Vector3> mirrored = found.corners;
        for (Vector3& corner : mirrored) {
            corner.x = -corner.x;
        }
        ties += mirrored != found.corners && NavigationPath{found.status, mirrored}.Length() == found.Length();
    }
    EXPECT_EQ(ties, 8);
}

// A fighter makes for the same point step after step and mostly has to go round the discs it went round the step
// before, but those may since have shrunk where they stand, moved on or left: each path must still keep clear of every
// disc, be whole wherever the plain search's is, and nearly always be the plain search's, which joins only the discs
// in its way, one a run.
TEST_F(NavigationMeshTest, SearchesIntoTheSamePointAfterTheDiscsGoneRoundShrinkMoveOrLeaveKeepClearOfEveryDisc) {
    std::mt19937 random(47);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    // Searches made after one into the same point that went round three discs or more, and those whose path is the
    // plain search's to the bit.
    int afterDetours = 0, searches = 0, alike = 0;
    for (int scene = 0; scene < 12; ++scene) {
        mesh.Build(scene % 3 == 2 ? std::vector{FLOOR, WALL} : std::vector{FLOOR}, {});
        discs.clear();
        const float frontZ = scene % 3 == 2 ? 6 : uniform(-2, 2);
        for (int row = 0; row < 3; ++row) {
            const float gap = uniform(-6, 6);
            for (float x = -7.6f + 0.55f * float(row % 2); x < 7.6f; x += uniform(1.0f, 1.2f)) {
                if (std::abs(x - gap) > 0.9f) {
                    discs.push_back(
                        {Vector3(x + uniform(-0.1f, 0.1f), 0, frontZ + 1.1f * float(row)), uniform(0.45f, 0.6f)});
                }
            }
        }
        auto from = mesh.TryGetNearestPoint({uniform(-6, 6), 0, frontZ - uniform(2, 5)}, 2);
        const auto to = mesh.TryGetNearestPoint({uniform(-6, 6), 0, frontZ + uniform(4, 6)}, 2);
        if (!from || !to) {
            continue;
        }
        size_t lastJoined = 0;
        for (int step = 0; step < 10; ++step) {
            PlainBypassSearch plain(mesh, discs);
            const NavigationPath expected = plain.FindPath(*from, *to);
            const NavigationPath found = Area().FindPath(*from, *to);
            // A way whole for the plain search is whole here too, and keeps clear of every disc.
            if (expected.status == PathStatus::Complete) {
                ASSERT_EQ(found.status, PathStatus::Complete) << "scene " << scene << ", step " << step;
                ASSERT_TRUE(PlainBypassSearch::IsClear(discs, found.corners)) << "scene " << scene << ", step " << step;
                ASSERT_EQ(found.corners.back(), expected.corners.back()) << "scene " << scene << ", step " << step;
            }
            ++searches;
            alike += found.status == expected.status && found.corners == expected.corners;
            afterDetours += lastJoined >= 3;
            lastJoined = plain.Joined();
            if (plain.Joined() > 0) {
                const BlockedDisc gone = plain.Avoided()[random() % plain.Joined()];
                const auto standing = std::ranges::find_if(discs, [&](const BlockedDisc& disc) {
                    return disc.center == gone.center && disc.radius == gone.radius;
                });
                if (step % 3 == 0) {
                    standing->radius *= 0.5f;
                } else if (step % 3 == 1) {
                    standing->center += Vector3(uniform(-1.5f, 1.5f), 0, uniform(-1.5f, 1.5f));
                } else {
                    discs.erase(standing);
                }
            }
            if (expected.corners.size() > 1) {
                *from += Normalize(expected.corners[1] - *from) * std::min(0.3f, Distance(*from, expected.corners[1]));
            }
        }
    }
    EXPECT_GT(afterDetours, 40);
    // A search that takes in at once the discs gone round before may lay rings that the plain one does not, and so find
    // another way as short or shorter, but seldom.
    EXPECT_GE(alike, searches - searches / 20);
}

} // namespace
} // namespace engine
