#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A value over time, cubic between its keys and constant beyond them. Without keys it is 0.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;

        bool operator==(const Key&) const = default;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> unsortedKeys);

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// Reads "linear", "ease-in", "ease-out" or "ease-in-out" (all from 0 to 1), or keys such as "0 0; 0.3 1.2 0; 1 1":
    /// time, value, then optionally one tangent or an in and an out tangent. Without tangents the lines are straight.
    [[nodiscard]] static std::optional<Curve> TryParse(std::string_view text);
    std::string ToString() const;

    float Evaluate(float time) const;
    bool IsEmpty() const { return keys.empty(); }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Key> keys;
};

} // namespace engine
