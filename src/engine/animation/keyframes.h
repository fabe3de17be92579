#pragma once

#include "engine/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a value travels from one key to the next.
enum class Ease { Linear, In, Out, InOut, Back, Bounce, Elastic, Step };

/// Maps progress from 0 to 1. Back and Elastic overshoot on the way.
float ApplyEase(Ease ease, float progress);

/// A value of up to four numbers over time.
class Keyframes {
public:
    struct Key {
        float time = 0;
        Vector4 value{0, 0, 0, 0};
        /// Of the way from the key before to this one.
        Ease ease = Ease::Linear;
    };

    /// Reads "time:value[:ease] ...", or one bare value. A value is numbers parted by commas (one number fills every
    /// part), a colour, true, false, or a text in single quotes. Throws std::invalid_argument saying what is wrong.
    static Keyframes Parse(std::string_view text, Ease defaultEase = Ease::Linear);

    /// Holds the first value before the first key and the last after the last.
    Vector4 Evaluate(float time) const;
    /// The value of the last key reached, with nothing in between.
    Vector4 EvaluateStepped(float time) const { return keys[IndexAt(time)].value; }
    float EndTime() const { return keys.back().time; }
    /// How many numbers the widest value has.
    int Width() const { return width; }
    /// When there are any, each value is a position in this list.
    const std::vector<std::string>& Texts() const { return texts; }

private:
    Vector4 ParseValue(std::string_view text);
    size_t IndexAt(float time) const;

    std::vector<Key> keys{Key{}};
    std::vector<std::string> texts;
    int width = 1;
};

} // namespace engine
