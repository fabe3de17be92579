/*
 * Builds, parses, prints and evaluates piecewise cubic curves. Keys enter through the sorting
 * constructor, and evaluation relies on their order for its binary search. Parsing marks omitted
 * tangents as NaN and fills them in after sorting, when each key's neighbours are known.
 */
#include "engine/core/curve.h"

#include "engine/core/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Put through Evaluate, these give t, t * t, t * (2 - t) and t * t * (3 - 2 * t).
constexpr std::pair<std::string_view, std::string_view> NAMED_CURVES[] = {
    {"linear", "0 0; 1 1"}, {"ease-in", "0 0 0; 1 1 2"}, {"ease-out", "0 0 2; 1 1 0"}, {"ease-in-out", "0 0 0; 1 1 0"}};

float Slope(const Curve::Key& from, const Curve::Key& to) {
    return from.time == to.time ? 0 : (to.value - from.value) / (to.time - from.time);
}

/// Tangents that the text leaves out are NaN.
std::optional<Curve::Key> TryParseKey(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string& word : SplitNonEmpty(text, WHITE_SPACE)) {
        const auto number = TryParseFloat(word);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    if (numbers.size() < 2 || numbers.size() > 4)
        return std::nullopt;
    if (numbers.size() == 2)
        numbers.push_back(NAN);
    // With three numbers the third is also the last, so it serves as both tangents; with two, both
    // are NaN.
    return Curve::Key{numbers[0], numbers[1], numbers[2], numbers.back()};
}

} // namespace

Curve::Curve(std::vector<Key> unsortedKeys) : keys(std::move(unsortedKeys)) {
    // Stable, so keys that share a time keep their given order and form a step.
    std::ranges::stable_sort(keys, {}, &Key::time);
}

Curve Curve::Constant(float value) {
    return Curve(std::vector{Key{0, value}});
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Slope({startTime, startValue}, {endTime, endValue});
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({{startTime, startValue}, {endTime, endValue}});
}

std::optional<Curve> Curve::TryParse(std::string_view text) {
    for (const auto& [name, keyText] : NAMED_CURVES) {
        if (text == name)
            return TryParse(keyText);
    }
    std::vector<Key> parsed;
    for (const std::string& part : SplitNonEmpty(Trim(text), ";,")) {
        const auto key = TryParseKey(part);
        if (!key)
            return std::nullopt;
        parsed.push_back(*key);
    }
    Curve curve(std::move(parsed));
    for (size_t i = 0; i < curve.keys.size(); ++i) {
        Key& key = curve.keys[i];
        if (!std::isnan(key.inTangent))
            continue;
        // In "0 0; 0.3 1.2 0; 1 1" the first key's out tangent becomes 1.2 / 0.3 = 4 and the last
        // key's in tangent -0.2 / 0.7, about -0.29. The outer ends get 0, which Evaluate never
        // uses.
        key.inTangent = i > 0 ? Slope(curve.keys[i - 1], key) : 0;
        key.outTangent = i + 1 < curve.keys.size() ? Slope(key, curve.keys[i + 1]) : 0;
    }
    return curve;
}

std::string Curve::ToString() const {
    std::vector<std::string> parts;
    for (const Key& key : keys)
        parts.push_back(fmt::format("{} {} {} {}", key.time, key.value, key.inTangent, key.outTangent));
    return Join(parts, "; ");
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return keys.front().value;
    if (next == keys.end())
        return keys.back().value;

    const Key& previous = *std::prev(next);
    // The next key is strictly later than the time and the previous one is not, so the length is
    // above 0.
    const float length = next->time - previous.time;
    const float t = (time - previous.time) / length;
    const float blend = t * t * (3 - 2 * t);
    // Tangents are per unit of time, hence the factor length below. For "ease-in" at 0.5, blend is
    // 0.5 and bend 0.25 * (0 - 0.5 * 2) = -0.25, giving 0.25.
    const float bend = t * (1 - t) * ((1 - t) * previous.outTangent - t * next->inTangent);
    return previous.value + (next->value - previous.value) * blend + bend * length;
}

} // namespace engine
