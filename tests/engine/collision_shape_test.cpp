#include "engine/physics/collision_shape.h"

#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Quaternion LYING = FromEuler(0, 0, 90);

TEST(CollisionShape, SweepsStopAtTheSurfaceOfEveryKind) {
    const Vector3 at(0, 0, 10);
    const std::pair<CollisionShape, float> targets[] = {
        {CollisionShape::Sphere(at, 2), 2},
        {CollisionShape::Box(at, {1, 1, 3}), 3},
        {CollisionShape::Box(at, {1, 1, 1}, FromEuler(0, 45, 0)), std::sqrt(2.0f)},
        {CollisionShape::Capsule(at, 0.5f, 4), 0.5f},
        {CollisionShape::Capsule(at, 0.5f, 4, FromEuler(90, 0, 0)), 2},
        {CollisionShape::Cylinder(at, 1.5f, 4, LYING), 1.5f}};
    const std::pair<CollisionShape, float> movers[] = {{CollisionShape::Sphere(VECTOR_ZERO, 0), 0},
                                                       {CollisionShape::Sphere(VECTOR_ZERO, 1), 1},
                                                       {CollisionShape::Box(VECTOR_ZERO, {0.5f, 0.5f, 2}), 2},
                                                       {CollisionShape::Capsule(VECTOR_ZERO, 0.25f, 2), 0.25f}};
    for (const auto& [target, targetDepth] : targets) {
        EXPECT_NEAR(target.GetBounds().extents.z, targetDepth, 1e-3f);
        for (auto [mover, moverDepth] : movers) {
            const float expected = 10 - targetDepth - moverDepth;
            SCOPED_TRACE(expected);
            const auto contact = TrySweep(mover, VECTOR_FORWARD, FLOAT_INFINITY, target);
            ASSERT_TRUE(contact);
            EXPECT_NEAR(contact->distance, expected, 5e-3f);
            EXPECT_FALSE(TrySweep(mover, VECTOR_FORWARD, expected - 0.05f, target));
            EXPECT_FALSE(TrySweep(mover, VECTOR_BACK, FLOAT_INFINITY, target));
            EXPECT_FALSE(TrySweep(mover, Normalize(Vector3(0, 1, 1)), FLOAT_INFINITY, target));

            mover.center.z = expected - 0.02f;
            EXPECT_FALSE(mover.Overlaps(target));
            for (const float depth : {expected + 0.02f, 10.0f}) {
                mover.center.z = depth;
                EXPECT_TRUE(mover.Overlaps(target));
                EXPECT_TRUE(target.Overlaps(mover));
            }
        }
    }
}

TEST(CollisionShape, ARayMeetsAWideFloorAtItsExactHeight) {
    const auto floor = CollisionShape::Box({0, -0.5f, 0}, {200, 0.5f, 200});
    const auto contact = TrySweep(CollisionShape::Sphere({3, 12, -9}, 0), Normalize(Vector3(0, -1, 2)), 500, floor);
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->point.y, 0);
    EXPECT_NEAR(contact->point.z, 15, 1e-3f);
    EXPECT_NEAR(contact->normal.y, 1, 1e-3f);
}

// The overlap test decides plain pairs without measuring them; a sweep of no length measures every pair, and the two
// agree for every kind against every kind, deep inside, far apart and right at the surface.
// A bounded sweep of a ball is the unbounded sweep cut at its distance, to the bit, however near its way passes a
// shape: the unbounded one takes every step, so the quick refusal of a ball that passes far from the target refuses
// only what the steps would have refused.
TEST(CollisionShape, ABoundedSweepOfABallIsTheUnboundedSweepCutAtItsDistance) {
    RandomStream random(29);
    int hits = 0, misses = 0, nearMisses = 0, grazes = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const Vector3 centre(random.Range(-5.0f, 5.0f), random.Range(-1.0f, 1.0f), random.Range(-5.0f, 5.0f));
        const Quaternion turn =
            FromEuler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f));
        const Vector3 size(random.Range(0.1f, 7.0f), random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f));
        const CollisionShape targets[] = {CollisionShape::Box(centre, size, turn),
                                          CollisionShape::Sphere(centre, size.y),
                                          CollisionShape::Capsule(centre, size.y / 2, size.x, turn),
                                          CollisionShape::Cylinder(centre, size.y, size.x, turn)};
        const int kind = random.Range(0, 4);
        const CollisionShape& target = targets[kind];
        const float radius = random.Value() < 0.5f ? 0 : random.Range(0.0f, 1.0f);
        Vector3 start = random.OnUnitSphere() * random.Range(3.0f, 25.0f);
        // Aimed at a point near the target, so that many ways graze it; one in four passes along its side, within a
        // hair of touching or just beyond.
        Vector3 direction = Normalize(centre + random.OnUnitSphere() * random.Range(0.0f, 6.0f) - start);
        if (trial % 4 == 0) {
            const float side = kind == 0 ? size.x : kind == 1 ? size.y : kind == 2 ? size.y / 2 : size.y;
            const float hair = random.Range(-2.0f, 4.0f) * 1e-4f;
            const Quaternion frame = kind == 1 ? QUATERNION_IDENTITY : turn;
            start = centre + frame * Vector3(side + radius + hair, 0, -random.Range(1.0f, 20.0f));
            direction = frame * VECTOR_FORWARD;
        }
        const float maxDistance = random.Value() < 0.1f ? random.Range(-1.0f, 0.0f) : random.Range(0.0f, 30.0f);
        const CollisionShape ball = CollisionShape::Sphere(start, radius);

        const std::optional<ShapeContact> bounded = TrySweep(ball, direction, maxDistance, target);
        std::optional<ShapeContact> expected = TrySweep(ball, direction, FLOAT_INFINITY, target);
        // One that touches at its start meets at 0, however short its way.
        if (expected && expected->distance > std::max(maxDistance, 0.0f)) {
            expected.reset();
        }
        SCOPED_TRACE(trial);
        ASSERT_EQ(bounded.has_value(), expected.has_value());
        if (bounded) {
            EXPECT_EQ(bounded->distance, expected->distance);
            EXPECT_EQ(bounded->point, expected->point);
            EXPECT_EQ(bounded->normal, expected->normal);
            ++hits;
            grazes += trial % 4 == 0;
        } else {
            ++misses;
            const std::optional<ShapeContact> beyond = TrySweep(ball, direction, FLOAT_INFINITY, target);
            nearMisses += beyond && beyond->distance < std::max(maxDistance, 0.0f) + 1;
        }
    }
    EXPECT_GT(hits, 3000);
    EXPECT_GT(misses, 3000);
    EXPECT_GT(nearMisses, 100);
    EXPECT_GT(grazes, 500);
}

TEST(CollisionShape, AnOverlapIsWhatTheMeasuredGapSays) {
    RandomStream random(29);
    const auto shapeOf = [&](int kind, Vector3 center) {
        const Quaternion rotation = FromEuler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0);
        const float size = random.Range(0.1f, 6.0f);
        switch (kind) {
        case 0: return CollisionShape::Sphere(center, size);
        case 1:
            return CollisionShape::Box(center, Vector3(size, random.Range(0.1f, 3.0f), random.Range(0.1f, 3.0f)),
                                       rotation);
        case 2: return CollisionShape::Capsule(center, random.Range(0.1f, 1.0f), size, rotation);
        default: return CollisionShape::Cylinder(center, random.Range(0.1f, 1.0f), size, rotation);
        }
    };
    int overlapping = 0, apart = 0;
    for (int pair = 0; pair < 4000; ++pair) {
        const CollisionShape a = shapeOf(pair % 4, VECTOR_ZERO);
        CollisionShape b = shapeOf(pair / 4 % 4, random.OnUnitSphere() * random.Range(0.0f, 12.0f));
        // Every third pair is brought to touch within a hair, where only the measure can tell.
        if (pair % 3 == 0) {
            if (const auto contact = TrySweep(b, Normalize(a.center - b.center), FLOAT_INFINITY, a)) {
                b.center += Normalize(a.center - b.center) * (contact->distance + random.Range(-2e-3f, 2e-3f));
            }
        }
        const bool isMeasuredTouching = TrySweep(a, VECTOR_UP, 0, b).has_value();
        SCOPED_TRACE(pair);
        EXPECT_EQ(a.Overlaps(b), isMeasuredTouching);
        EXPECT_EQ(b.Overlaps(a), TrySweep(b, VECTOR_UP, 0, a).has_value());
        ++(isMeasuredTouching ? overlapping : apart);
    }
    EXPECT_GT(overlapping, 800);
    EXPECT_GT(apart, 800);
}

} // namespace
} // namespace engine
