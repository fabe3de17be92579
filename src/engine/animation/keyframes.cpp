#include "engine/animation/keyframes.h"

#include "engine/core/enum_names.h"
#include "engine/core/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

float Cube(float value) {
    return value * value * value;
}

/// A fall followed by three ever smaller hops.
float Bounce(float progress) {
    struct Arc {
        float end, peak, lift;
    };
    static constexpr Arc ARCS[] = {{1, 0, 0}, {2, 1.5f, 0.75f}, {2.5f, 2.25f, 0.9375f}, {3, 2.625f, 0.984375f}};
    const float time = Clamp01(progress) * 2.75f;
    const Arc& arc = *std::ranges::find_if(ARCS, [&](const Arc& candidate) { return time < candidate.end; });
    return (time - arc.peak) * (time - arc.peak) + arc.lift;
}

float ParseNumber(std::string_view text) {
    if (const auto number = TryParseFloat(text); number && std::isfinite(*number)) {
        return *number;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not a number", text));
}

} // namespace

float ApplyEase(Ease ease, float progress) {
    if (progress <= 0 || progress >= 1) {
        return Clamp01(progress);
    }
    const float left = 1 - progress;
    switch (ease) {
    case Ease::Linear: return progress;
    case Ease::In: return Cube(progress);
    case Ease::Out: return 1 - Cube(left);
    case Ease::InOut: return SmoothStep(0, 1, progress);
    case Ease::Back: return 1 - 2.7f * Cube(left) + 1.7f * left * left;
    case Ease::Bounce: return Bounce(progress);
    case Ease::Elastic: return 1 - Cube(left) * std::cos(progress * 6.5f * PI);
    case Ease::Step: return 0;
    }
    return progress;
}

Keyframes Keyframes::Parse(std::string_view text, Ease defaultEase) {
    Keyframes result;
    result.keys.clear();
    for (const std::string& word : SplitNonEmpty(text, " \t\r\n")) {
        const std::vector<std::string> parts = Split(word, ':');
        const std::optional<Ease> ease = parts.size() > 2 ? TryParseEnum<Ease>(parts[2]) : defaultEase;
        if (!ease || parts.size() > 3) {
            throw std::invalid_argument(fmt::format("key \"{}\" has an unknown ease", word));
        }
        const bool hasTime = parts.size() > 1;
        const float time = hasTime ? ParseNumber(parts[0]) : 0;
        if (!result.keys.empty() && (!hasTime || time < result.EndTime())) {
            throw std::invalid_argument(fmt::format("key \"{}\" needs a time after that of the key before", word));
        }
        result.keys.push_back({time, result.ParseValue(parts[hasTime ? 1 : 0]), *ease});
    }
    if (result.keys.empty()) {
        throw std::invalid_argument("there are no keys");
    }
    if (!result.texts.empty() && result.texts.size() != result.keys.size()) {
        throw std::invalid_argument("texts and numbers are mixed");
    }
    return result;
}

Vector4 Keyframes::ParseValue(std::string_view text) {
    if (text.size() >= 2 && text.starts_with('\'') && text.ends_with('\'')) {
        texts.emplace_back(text.substr(1, text.size() - 2));
        return Vector4(float(texts.size() - 1));
    }
    if (text == "true" || text == "false") {
        return Vector4(text == "true" ? 1.0f : 0.0f);
    }
    if (const auto color = Color::TryParseHtml(text)) {
        width = 4;
        return color->ToVector();
    }
    const std::vector<std::string> parts = Split(text, ',');
    if (parts.size() > 4) {
        throw std::invalid_argument(fmt::format("\"{}\" has more than four numbers", text));
    }
    width = std::max(width, int(parts.size()));
    Vector4 value = parts.size() == 1 ? Vector4(ParseNumber(text)) : Vector4(0, 0, 1, 1);
    for (size_t i = 0; i < parts.size(); ++i) {
        value[int(i)] = ParseNumber(parts[i]);
    }
    return value;
}

size_t Keyframes::IndexAt(float time) const {
    size_t index = 0;
    while (index + 1 < keys.size() && keys[index + 1].time <= time) {
        ++index;
    }
    return index;
}

Vector4 Keyframes::Evaluate(float time) const {
    const size_t index = IndexAt(time);
    const Key& from = keys[index];
    if (index + 1 == keys.size() || time <= from.time) {
        return from.value;
    }
    const Key& to = keys[index + 1];
    return from.value + (to.value - from.value) * ApplyEase(to.ease, (time - from.time) / (to.time - from.time));
}

} // namespace engine
