/*
 * Pins the engine's value types to exact results: rotations, number conversions, dates, random
 * draws, guids and curves. Most tests are pure calls compared with literals, or round trips
 * through text and back. Random and Guid differ in that they draw from static state, so their
 * tests seed before drawing and seed again to replay the same values.
 */
#include "engine/core/curve.h"
#include "engine/core/date_time.h"
#include "engine/core/guid.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

TEST(Maths, RotationsAreLeftHanded) {
    EXPECT_TRUE(Approximately(FromEuler(0, 90, 0) * VECTOR_FORWARD, VECTOR_RIGHT));
    EXPECT_TRUE(Approximately(FromEuler(90, 0, 0) * VECTOR_FORWARD, VECTOR_DOWN));
    // Angles come back wrapped into a full turn, so a pitch of -20 is read as 340. The tolerance
    // covers float error.
    EXPECT_LT(Distance(ToEuler(FromEuler(-20, 200, 35)), Vector3(340, 200, 35)), 1e-3f);
    // At a pitch of 90, yaw and roll turn about the same axis and the three angles are no longer
    // unique. The rotations are compared instead of the angles.
    EXPECT_EQ(Angle(FromEuler(ToEuler(FromEuler(90, 50, 20))), FromEuler(90, 50, 20)), 0);
    for (const Vector3& direction : {VECTOR_UP, VECTOR_DOWN, VECTOR_BACK, Normalize(Vector3(1, 2, -3))}) {
        EXPECT_TRUE(Approximately(LookRotation(direction) * VECTOR_FORWARD, direction));
        EXPECT_TRUE(Approximately(FromToRotation(VECTOR_FORWARD, direction) * VECTOR_FORWARD, direction));
    }
    EXPECT_EQ(LookRotation(VECTOR_ZERO), QUATERNION_IDENTITY);
}

// Yaw must agree with the y of ToEuler bit for bit, so the inputs crowd the places where a
// separate calculation could drift: signed zeros, quaternions that aren't unit length, and pitches
// close to straight up or down.
TEST(Maths, TheYawIsTheEulerAnglesYawToTheBit) {
    std::vector<Quaternion> rotations = {
        QUATERNION_IDENTITY,        Quaternion(0, 0, 0, 0), Quaternion(-0.0f, 0, -0.0f, 0),
        Quaternion(1, 0, -0.0f, 0), Quaternion(0, 0, 1, 0), Quaternion(2, 0, 0, 0)};
    // Straight up and down, and levels about the one under which yaw and roll are taken as one turn.
    for (const float level : {0.0f, 1e-5f, 5e-5f, 9.9e-5f, 1e-4f, 1.01e-4f, 2e-4f, 9.9e-4f, 1e-3f, 1.1e-3f}) {
        // The level is the cosine of the pitch: 0 gives exactly 90 degrees, and 1e-3 a pitch about
        // 0.06 degrees short of it.
        for (const float pitch : {std::acos(level) * RAD_TO_DEG, -std::acos(level) * RAD_TO_DEG})
            for (const float yaw : {0.0f, 37.0f, 180.0f, 301.5f})
                rotations.push_back(FromEuler(pitch, yaw, 12));
    }
    RandomStream random(29);
    for (int i = 0; i < 2000; ++i) {
        // Odd rounds take a pure turn about the up axis, up to two full turns either way. Even
        // rounds take four raw components that are not normalised.
        rotations.push_back(i % 2 ? AngleAxis(random.Range(-720.0f, 720.0f), VECTOR_UP)
                                  : Quaternion(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                               random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)));
    }
    int differing = 0;
    for (const Quaternion& rotation : rotations) {
        const float plain = ToEuler(rotation).y;
        const float yaw = Yaw(rotation);
        // Comparing bytes tells -0 from 0, which == would not. Every mismatch is counted, but the
        // first four alone are printed.
        if (std::memcmp(&plain, &yaw, sizeof(float)) != 0 && ++differing < 5)
            ADD_FAILURE() << "(" << rotation.w << ", " << rotation.x << ", " << rotation.y << ", " << rotation.z
                          << "): " << yaw << " against " << plain;
    }
    EXPECT_EQ(differing, 0);
}

TEST(Maths, ConversionsAreGuarded) {
    // A half goes to the even neighbour here, while the next call sends it away from zero.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundAwayToInt(-2.5), -3);
    // Casting NaN or 1e30 straight to int is undefined in C++, so the helpers must give 0 and the
    // nearest limit.
    EXPECT_EQ(ToInt(std::nan("")), 0);
    EXPECT_EQ(FloorToInt(1e30), INT32_MAX);
    EXPECT_EQ(Normalize(Vector3(1e-6f, 0, 0)), VECTOR_ZERO);
    EXPECT_EQ(Color::TryParseHtml("#f80").value().ToHtml(), "#FF8800FF");
    EXPECT_FALSE(Color::TryParseHtml("#12345g"));
}

TEST(Maths, SmoothDampTakesTheShortWayRound) {
    float angle = 350;
    float velocity = 0;
    for (int i = 0; i < 100; ++i)
        angle = SmoothDampAngle(angle, 10, velocity, 0.1f, 0.02f);
    // From 350 to 10 the short way is 20 degrees upwards, so the angle settles at 370 and is not
    // wrapped back to 10. The hundred steps add up to 2 seconds, twenty times the smoothing time.
    EXPECT_NEAR(angle, 370, 0.01f);
}

TEST(Dates, ReadAndWrite) {
    EXPECT_EQ(DateTime(1970, 1, 1), DateTime::UnixEpoch());
    // 01:30 at seven hours ahead is 18:30 UTC on the day before, which in a leap year is 29
    // February.
    EXPECT_EQ(DateTime::TryParse("2024-03-01T01:30:00.25+07:00").value().ToString(), "2024-02-29T18:30:00.25Z");
    EXPECT_EQ(DateTime::TryParse(DateTime::MaxValue().ToString()), DateTime::MaxValue());
    EXPECT_EQ(DateTime::TryParseExact("5/11/2024 7:08:09", "d/M/yyyy H:mm:ss"), DateTime(2024, 11, 5, 7, 8, 9));
    EXPECT_EQ(DateTime(2024, 11, 3).ToString("ddd dd MMMM yy 'at' h tt"), "Sun 03 November 24 at 12 AM");
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-01-01T24:00", "2024-01-01x"})
        EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
    for (const char* span : {"-1.02:03:04.5000000", "05:00:00"})
        EXPECT_EQ(TimeSpan::TryParse(span).value().ToString(), span);
}

TEST(Dates, ArithmeticClamps) {
    // There is no 31 February, so the day falls back to the month's last one and the hour stays.
    EXPECT_EQ(DateTime(2024, 1, 31, 5).AddMonths(1), DateTime(2024, 2, 29, 5));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(-2), DateTime(2023, 11, 30));
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 1, 1) + TimeSpan::MaxValue(), DateTime::MaxValue());
}

TEST(Randomness, SeedFixesTheRulesWhateverTheCosmeticStreamDraws) {
    Random::Seed(7);
    const float first = Random::Value();
    Random::Seed(7);
    Random::Cosmetic().Value();
    // Scripted values are used up one per draw: 1 gives the top of the range, which is 5 because 6
    // is excluded, and 0 gives the bottom. The seeded stream must not advance meanwhile, or the
    // last check would miss the first value.
    Random::Script({1, 0});
    EXPECT_EQ(Random::Range(3, 6), 5);
    EXPECT_EQ(Random::Range(3, 6), 3);
    EXPECT_EQ(Random::Value(), first);
}

TEST(Guids, RoundTripAndRepeatUnderASeed) {
    Guid::Seed(1);
    const Guid guid = Guid::NewGuid();
    EXPECT_NE(Guid::NewGuid(), guid);
    Guid::Seed(1);
    EXPECT_EQ(Guid::TryParse(Guid::NewGuid().ToString()), guid);
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_FALSE(Guid::TryParse("0000000g-0000-0000-0000-000000000000"));
}

TEST(Curves, Interpolate) {
    const Curve peak = Curve::TryParse("0 0; 1 4; 3 0").value();
    EXPECT_FLOAT_EQ(peak.Evaluate(0.25f), 1);
    // Between the keys at 1 and 3 the value falls from 4 to 0, so at 2.5 a quarter of the fall is
    // left: 1. Past the last key its value holds.
    EXPECT_FLOAT_EQ(peak.Evaluate(2.5f), 1);
    EXPECT_FLOAT_EQ(peak.Evaluate(9), 0);
    EXPECT_FLOAT_EQ(Curve::TryParse("ease-in").value().Evaluate(0.5f), 0.25f);
    EXPECT_EQ(Curve::TryParse(peak.ToString()), peak);
    EXPECT_FALSE(Curve::TryParse("0 0; 1"));
}

} // namespace
} // namespace engine
