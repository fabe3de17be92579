/*
 * Computes small white pictures from formulas instead of loading them. Each stamp has one shared
 * texture, made on first request and painted when its pixels are first needed; painting asks for
 * the opacity at the centre of each pixel.
 */
#include "engine/render/stamp.h"

#include <map>

namespace engine {
namespace {

constexpr int SIZE = 128;

/// Full inside a shape and nothing outside, given how far inside a point is.
float Inside(float depth) {
    // Rises from 0 to 1 over a depth of 3/128, which is one and a half pixels, so edges come out
    // smooth.
    return Clamp01(depth * SIZE / 3);
}

float Square(float value) {
    return value * value;
}

/// The opacity at a point from (-1, -1) to (1, 1).
float Opacity(Stamp stamp, Vector2 point) {
    const Vector2 folded = glm::abs(point);
    // The angle is 0 straight up and grows clockwise.
    const float radius = Magnitude(point), angle = std::atan2(point.x, point.y);
    switch (stamp) {
    case Stamp::Soft: return Square(Clamp01(1 - radius)) * (1 + radius);
    case Stamp::Disc: return Inside(1 - radius);
    case Stamp::Ring: return Inside(1 - radius) * Square(Clamp01((radius - 0.68f) / 0.24f));
    case Stamp::Spark:
        return Inside((1 - std::sqrt(folded.x) - std::sqrt(folded.y)) / 2) + 0.6f * Square(Clamp01(1 - radius * 1.3f));
    case Stamp::Star: {
        // The angle to the nearest of five tips, one of which points up. The edge lies at radius 1
        // on a tip and near 0.48 in a notch.
        const float fromTip = std::abs(Repeat(angle + PI / 5, 2 * PI / 5) - PI / 5);
        return Inside((1 - radius * (std::cos(fromTip) + 2.2f * std::sin(fromTip))) / 2);
    }
    case Stamp::Diamond: return Inside(1 - folded.x * 1.6f - folded.y);
    case Stamp::Square: return Inside(1 - std::max(folded.x, folded.y));
    case Stamp::Smoke:
        return Clamp01((0.8f + 0.16f * std::abs(std::sin(angle * 3 + 1)) - radius) * 5) * (0.85f + point.y * 0.15f);
    case Stamp::Crescent: return Inside(1 - radius) * Clamp01((Distance(point, {0, -0.38f}) - 1.04f) * 5);
    case Stamp::Plus: return Inside(std::min(0.3f - std::min(folded.x, folded.y), 0.9f - std::max(folded.x, folded.y)));
    // The overlap of two circles of radius 1.2 centred 0.7 to either side.
    case Stamp::Petal: return Inside(1.2f - Magnitude(Vector2(folded.x + 0.7f, point.y)));
    case Stamp::Shadow: return SmoothStep(0, 1, (1 - radius) / 0.45f);
    }
    return 0;
}

// Rows are stored from the top while y points up, hence the countdown. The multiplication repeats
// the opacity in all four bytes, which is white with premultiplied alpha.
void Paint(Stamp stamp, Texture& texture) {
    auto pixel = texture.Edit().begin();
    for (int y = SIZE - 1; y >= 0; y--) {
        for (int x = 0; x < SIZE; x++) {
            const Vector2 point = (Vector2(x, y) + 0.5f) * (2.0f / SIZE) - 1.0f;
            *pixel++ = uint32_t(Clamp01(Opacity(stamp, point)) * 255) * 0x01010101u;
        }
    }
}

} // namespace

const TexturePtr& TextureOf(Stamp stamp) {
    // A map's entries stay in place as others are added, so returned references remain valid.
    static std::map<Stamp, TexturePtr> textures;
    TexturePtr& texture = textures[stamp];
    if (!texture)
        texture = std::make_shared<Texture>(SIZE, SIZE, [stamp](Texture& blank) { Paint(stamp, blank); });
    return texture;
}

} // namespace engine
