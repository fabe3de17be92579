#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Space is left-handed: +x right, +y up, +z forward. Angles are in degrees; positive yaw turns +z to +x.
namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;
inline constexpr float FLOAT_INFINITY = __builtin_huge_valf();

inline const Vector3 VECTOR_ZERO{0, 0, 0};
inline const Vector3 VECTOR_ONE{1, 1, 1};
inline const Vector3 VECTOR_UP{0, 1, 0};
inline const Vector3 VECTOR_DOWN{0, -1, 0};
inline const Vector3 VECTOR_RIGHT{1, 0, 0};
inline const Vector3 VECTOR_LEFT{-1, 0, 0};
inline const Vector3 VECTOR_FORWARD{0, 0, 1};
inline const Vector3 VECTOR_BACK{0, 0, -1};
inline const Quaternion QUATERNION_IDENTITY{1, 0, 0, 0};

/// A colour with straight alpha, each channel from 0 to 1. Colours are equal within a squared distance of 1e-10.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {float(red) / 255, float(green) / 255, float(blue) / 255, float(alpha) / 255};
    }
    /// From 0xRRGGBB.
    static constexpr Color FromHex(uint32_t rgb, float alpha = 1) {
        return FromBytes(int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255)).WithAlpha(alpha);
    }
    /// Reads #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a plain name such as "red".
    [[nodiscard]] static std::optional<Color> TryParseHtml(std::string_view text);
    /// "#RRGGBBAA".
    std::string ToHtml() const;
    /// "RRGGBB", without the hash sign.
    std::string ToHtmlRGB() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vector4 ToVector() const { return {r, g, b, a}; }

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float scale) const { return {r * scale, g * scale, b * scale, a * scale}; }
    bool operator==(const Color& other) const;

    static const Color WHITE, BLACK, CLEAR, GRAY, RED, GREEN, BLUE, YELLOW, CYAN, MAGENTA;
};

inline constexpr Color Color::WHITE{1, 1, 1};
inline constexpr Color Color::BLACK{0, 0, 0};
inline constexpr Color Color::CLEAR{0, 0, 0, 0};
inline constexpr Color Color::GRAY{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::RED{1, 0, 0};
inline constexpr Color Color::GREEN{0, 1, 0};
inline constexpr Color Color::BLUE{0, 0, 1};
inline constexpr Color Color::YELLOW{1, 1, 0};
inline constexpr Color Color::CYAN{0, 1, 1};
inline constexpr Color Color::MAGENTA{1, 0, 1};

/// A rectangle given by its lowest corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {XMax(), YMax()}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 point) const { return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax(); }
    bool Overlaps(const Rect& other) const;
    /// The common area; of size zero when there is none.
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// A half-line. The direction has length 1.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box given by its centre and its half size.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    static Bounds FromSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    Vector3 ClosestPoint(Vector3 point) const;
    bool Contains(Vector3 point) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
};

/// Tolerates crossed bounds: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
/// 1 for zero and above, else -1.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr Color Lerp(Color from, Color to, float t) {
    return from + (to - from) * Clamp01(t);
}
Vector2 Lerp(Vector2 from, Vector2 to, float t);
Vector3 Lerp(Vector3 from, Vector3 to, float t);
Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t);
Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t);
/// Where the value lies between the ends, from 0 to 1; 0 when they coincide.
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float t);
/// Wraps into 0 to length, also from below zero.
float Repeat(float value, float length);

bool Approximately(float a, float b);
/// Within a squared distance of 1e-10. The vectors' own == is exact.
bool Approximately(Vector3 a, Vector3 b);

/// Truncates. NaN gives 0, and values out of range the nearest limit; so do the other conversions.
int ToInt(double value);
int64_t ToInt64(double value);
int FloorToInt(double value);
int CeilToInt(double value);
/// Halves go to the even neighbour.
int RoundToInt(double value);
int RoundAwayToInt(double value);
/// Halves go to the even neighbour.
float Round(float value);
double RoundHalfToEven(double value, int digits = 0);
double RoundHalfAway(double value, int digits = 0);

// In the header, so that a step measuring many distances makes no call for each.
inline float Magnitude(Vector2 vector) {
    return glm::length(vector);
}
inline float Magnitude(Vector3 vector) {
    return glm::length(vector);
}
inline float SqrMagnitude(Vector2 vector) {
    return glm::dot(vector, vector);
}
inline float SqrMagnitude(Vector3 vector) {
    return glm::dot(vector, vector);
}
inline float Distance(Vector2 a, Vector2 b) {
    return glm::length(a - b);
}
inline float Distance(Vector3 a, Vector3 b) {
    return glm::length(a - b);
}
inline float Dot(Vector2 a, Vector2 b) {
    return glm::dot(a, b);
}
inline float Dot(Vector3 a, Vector3 b) {
    return glm::dot(a, b);
}
Vector3 Cross(Vector3 a, Vector3 b);
/// A length up to 1e-5 gives zero.
inline Vector2 Normalize(Vector2 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vector2(0);
}
inline Vector3 Normalize(Vector3 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vector3(0);
}
Vector2 ClampMagnitude(Vector2 vector, float maxLength);
Vector3 ClampMagnitude(Vector3 vector, float maxLength);
inline Vector3 WithY(Vector3 vector, float y) {
    return {vector.x, y, vector.z};
}

float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);

/// One step of a critically damped spring that never overshoots. The caller keeps the velocity between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = FLOAT_INFINITY);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = FLOAT_INFINITY);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = FLOAT_INFINITY);

/// The shortest turn between two angles, from -180 to 180.
float DeltaAngle(float from, float to);
/// From 0 to 180; 0 when either vector is zero.
float Angle(Vector3 a, Vector3 b);
float Angle(Quaternion a, Quaternion b);

Quaternion AngleAxis(float degrees, Vector3 axis);
/// Turns +z to the direction. A zero direction gives the identity.
Quaternion LookRotation(Vector3 forward, Vector3 up = VECTOR_UP);
Quaternion FromToRotation(Vector3 from, Vector3 to);
/// Turns about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
inline Quaternion FromEuler(float x, float y, float z) {
    return FromEuler(Vector3(x, y, z));
}
/// Each angle from 0 to 360.
Vector3 ToEuler(Quaternion rotation);
/// `ToEuler(rotation).y` to the bit, without working out the other two angles.
float Yaw(Quaternion rotation);
Quaternion Inverse(Quaternion rotation);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

/// Scales, then rotates, then translates.
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point);
Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector);

} // namespace engine
