/*
 * Parses and prints colours, converts numbers and does the vector, angle and rotation work of the
 * math header. One set of templates serves scalars and vectors, and public overloads forward to
 * them. The float-to-int conversions round first and end in `Saturate`. Rotations are built from
 * `AngleAxis` or from right, up and forward columns, and `ToEuler` and `Yaw` read those columns
 * back. No state is kept here: a damped motion carries its velocity in the caller's variable.
 */
#include "engine/core/math.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float SQUARED_TOLERANCE = 1e-10f;

// Names must be lower case, since the parser lowers only the text it is given. "green" is the
// half-bright 0x008000, unlike `Color::GREEN`, which equals "lime".
constexpr std::pair<std::string_view, uint32_t> NAMED_COLORS[] = {
    {"red", 0xFF0000},     {"green", 0x008000},    {"blue", 0x0000FF},     {"white", 0xFFFFFF},  {"black", 0x000000},
    {"yellow", 0xFFFF00},  {"cyan", 0x00FFFF},     {"magenta", 0xFF00FF},  {"grey", 0x808080},   {"gray", 0x808080},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"lime", 0x00FF00},     {"silver", 0xC0C0C0}, {"brown", 0xA52A2A},
    {"navy", 0x000080},    {"teal", 0x008080},     {"olive", 0x808000},    {"maroon", 0x800000}, {"aqua", 0x00FFFF},
    {"fuchsia", 0xFF00FF}, {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6}};

int ToByte(float channel) {
    return RoundToInt(Clamp01(channel) * 255);
}

template <class Integer>
Integer Saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value <= double(Limits::min()))
        return Limits::min();
    // For int64_t the limit rounds up to 2^63 as a double, which no longer fits, so equality must
    // saturate too.
    if (value >= double(Limits::max()))
        return Limits::max();
    return Integer(value);
}

template <class V>
V ClampLength(V vector, float maxLength) {
    const float length = glm::length(vector);
    return length > maxLength && length > 0 ? vector / length * maxLength : vector;
}

template <class V>
V StepTowards(V current, V target, float maxDelta) {
    // For a float, `glm::length` is the absolute value, so one body serves numbers and vectors.
    // From 0 to 10 by 3 gives 3; from 9 it gives 10 exactly. A negative step moves away from the
    // target.
    const float distance = glm::length(target - current);
    return distance == 0 || distance <= maxDelta ? target : current + (target - current) / distance * maxDelta;
}

// Uses the exact solution of the spring, not an approximation per step. From 0 at rest to 10, with
// a smooth time and step of 1: frequency 2, decay 0.135, offset -10, drift -20, so next is 10 - 30
// * 0.135, about 5.9, and the velocity becomes about 5.4.
template <class V>
V Damp(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0)
        return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    // Speed is limited by shortening the lag: the spring then pulls towards `current - offset`, a
    // point nearer than the target. An infinite limit changes nothing.
    const V offset = ClampLength(current - target, maxSpeed * smoothTime);
    const V drift = (velocity + offset * frequency) * deltaTime;
    const V next = current - offset + (offset + drift) * decay;
    // Positive when the step has passed the target. The velocity is cleared as well, or the next
    // step would carry on beyond it.
    if (glm::dot(target - current, next - target) > 0) {
        velocity = V(0);
        return target;
    }
    velocity = (velocity - drift * frequency) * decay;
    return next;
}

template <class V>
float AngleBetween(V a, V b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // Rounding can push the cosine just past 1, where `acos` gives NaN, hence the clamp.
    return lengths < 1e-15f ? 0 : std::acos(Clamp(glm::dot(a, b) / lengths, -1, 1)) * RAD_TO_DEG;
}

// World up is no use for a nearly vertical vector, as their cross product almost vanishes. The
// substitute gives +x for both straight up and straight down.
Vector3 AnyPerpendicular(Vector3 unit) {
    return Normalize(Cross(std::abs(unit.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(0, 0, -unit.y), unit));
}

} // namespace

std::optional<Color> Color::TryParseHtml(std::string_view text) {
    if (!text.starts_with('#')) {
        // Unsigned, because `tolower` is undefined for negative characters.
        const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == b; };
        for (const auto& [name, rgb] : NAMED_COLORS) {
            if (std::ranges::equal(text, name, sameLetter))
                return FromHex(rgb);
        }
        return std::nullopt;
    }
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;
    const size_t width = text.size() > 4 ? 2 : 1;
    // Alpha stays 255 when the text has three channels.
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * width < text.size(); ++i) {
        const char* first = text.data() + i * width;
        unsigned value = 0;
        // Parsing must consume the full width, so "1g" is refused although it starts with a digit.
        if (std::from_chars(first, first + width, value, 16).ptr != first + width)
            return std::nullopt;
        // Multiplying by 17 doubles the digit: F becomes 15 * 17 = 255, the same as FF.
        channels[i] = int(width == 1 ? value * 17 : value);
    }
    return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHtml() const {
    return fmt::format("#{}{:02X}", ToHtmlRGB(), ToByte(a));
}

std::string Color::ToHtmlRGB() const {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

// Alpha counts too. Colours one byte step apart in a channel differ by about 1.5e-5 squared, so
// they stay unequal.
bool Color::operator==(const Color& other) const {
    const Vector4 difference = ToVector() - other.ToVector();
    return glm::dot(difference, difference) < SQUARED_TOLERANCE;
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict comparisons: rectangles that only share an edge do not overlap.
    return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
}

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    // Raising the upper corner to `min` prevents negative sizes: spans 0 to 1 and 3 to 4 give
    // width 0 at 3.
    return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return glm::clamp(point, Min(), Max());
}
bool Bounds::Contains(Vector3 point) const {
    // Points on the upper faces count as inside, unlike in `Rect::Contains`.
    return ClosestPoint(point) == point;
}

// A default box is the point at the origin, so growing one keeps the origin inside; start from the
// first point instead.
void Bounds::Encapsulate(Vector3 point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * t;
}
Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}
Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
float InverseLerp(float from, float to, float value) {
    // Also works for descending ends: from 10 to 0, the value 2 gives 0.8.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float Repeat(float value, float length) {
    // `floor` handles negatives: -30 with length 360 gives 330. The result can equal `length`, as
    // a tiny negative value rounds up to it.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

bool Approximately(float a, float b) {
    // The tolerance is relative, so only zero itself matches zero. The equality test also lets
    // equal infinities match, whose difference is NaN.
    return a == b || std::abs(a - b) < 1e-6f * std::max(std::abs(a), std::abs(b));
}
bool Approximately(Vector3 a, Vector3 b) {
    return SqrMagnitude(a - b) < SQUARED_TOLERANCE;
}

int ToInt(double value) {
    return Saturate<int>(value);
}
int64_t ToInt64(double value) {
    return Saturate<int64_t>(value);
}
int FloorToInt(double value) {
    return ToInt(std::floor(value));
}
int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}
int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}
// 2.5 gives 3 and -2.5 gives -3, where `RoundToInt` gives 2 and -2.
int RoundAwayToInt(double value) {
    return ToInt(std::round(value));
}
float Round(float value) {
    return std::nearbyint(value);
}

// 0.125 to two digits is scaled to 12.5 and gives 0.12; `RoundHalfAway` gives 0.13. Negative
// digits round to tens, hundreds and so on.
double RoundHalfToEven(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::nearbyint(value * scale) / scale;
}

double RoundHalfAway(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

Vector3 Cross(Vector3 a, Vector3 b) {
    return glm::cross(a, b);
}
Vector2 ClampMagnitude(Vector2 vector, float maxLength) {
    return ClampLength(vector, maxLength);
}
Vector3 ClampMagnitude(Vector3 vector, float maxLength) {
    return ClampLength(vector, maxLength);
}

float MoveTowards(float current, float target, float maxDelta) {
    return StepTowards(current, target, maxDelta);
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    return StepTowards(current, target, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // The target is moved to within half a turn of `current`: from 350 to 10 it becomes 370. The
    // result is not wrapped and may leave 0 to 360.
    return Damp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    // From 10 to 350 gives 340, then -20. Opposite angles give +180.
    return delta > 180 ? delta - 360 : delta;
}

float Angle(Vector3 a, Vector3 b) {
    return AngleBetween(a, b);
}

float Angle(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same rotation, so the sign is dropped. Both must have
    // unit length.
    const float cosine = std::abs(glm::dot(a, b));
    // Turns below about 0.16 degrees count as none, which makes `RotateTowards` finish on its
    // target.
    return cosine > 1 - 1e-6f ? 0 : 2 * std::acos(cosine) * RAD_TO_DEG;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    axis = Normalize(axis);
    return axis == Vector3(0) ? Quaternion(1, 0, 0, 0) : glm::angleAxis(degrees * DEG_TO_RAD, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalize(forward);
    if (forward == Vector3(0))
        return {1, 0, 0, 0};
    Vector3 right = Normalize(Cross(up, forward));
    // `up` is parallel to `forward` or zero, so any level right axis will do.
    if (right == Vector3(0))
        right = AnyPerpendicular(forward);
    // The up column is worked out anew, as the given `up` need not be perpendicular to `forward`.
    return glm::normalize(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 axis = Normalize(Cross(Normalize(from), Normalize(to)));
    // Parallel vectors have no cross product. Opposite ones still need an axis for their half
    // turn; for equal ones the angle is 0 and the axis is irrelevant.
    return AngleAxis(Angle(from, to), axis == Vector3(0) ? AnyPerpendicular(Normalize(from)) : axis);
}

Quaternion FromEuler(Vector3 degrees) {
    // The rightmost factor acts first. `ToEuler` and `Yaw` assume this order.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    // The cosine of the pitch, never negative, so pitch is read within 90 degrees of level: Euler
    // angles (120, 0, 0) come back as (60, 180, 180).
    const float level = std::hypot(axes[2].x, axes[2].z);
    Vector3 radians(std::atan2(-axes[2].y, level), std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y));
    if (level < 1e-4f) {
        // Looking straight up or down, yaw and roll are one turn.
        radians.y = std::atan2(-axes[0].z, axes[0].x);
        // All of the turn goes to yaw: Euler angles (90, 30, 10) come back as (90, 20, 0).
        radians.z = 0;
    }
    // Without the snap to 0, a tiny negative angle would wrap to about 360.
    const auto wrap = [](float angle) { return std::abs(angle) < 1e-6f ? 0 : Repeat(angle * RAD_TO_DEG, 360); };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

// Thresholds and formulas must change together with those in `ToEuler`, or the two stop agreeing
// to the bit.
float Yaw(Quaternion rotation) {
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    // A squared level of a millionth or more puts the level itself far above the threshold, whatever its rounding.
    const bool isVertical =
        axes[2].x * axes[2].x + axes[2].z * axes[2].z < 1e-6f && std::hypot(axes[2].x, axes[2].z) < 1e-4f;
    const float radians = isVertical ? std::atan2(-axes[0].z, axes[0].x) : std::atan2(axes[2].x, axes[2].z);
    return std::abs(radians) < 1e-6f ? 0 : Repeat(radians * RAD_TO_DEG, 360);
}

Quaternion Inverse(Quaternion rotation) {
    return glm::inverse(rotation);
}
Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    // Flips `to` when it lies on the far side, so the blend takes the shorter way. `Sign` gives 1
    // for zero, so `to` is never dropped.
    return glm::normalize(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // `Slerp` clamps the share, so the turn cannot pass `to`, and a negative limit stays at
    // `from`.
    return angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
    // acts along the object's own axes.
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point) {
    const Vector4 result = matrix * Vector4(point, 1);
    // `w` stays 1 for matrices from `Compose`; the division matters for projections.
    return result.w == 0 ? Vector3(result) : Vector3(result) / result.w;
}

Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector) {
    // A fourth component of 0 leaves out the translation; rotation and scale still apply.
    return Vector3(matrix * Vector4(vector, 0));
}

} // namespace engine
