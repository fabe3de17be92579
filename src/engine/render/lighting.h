#pragma once

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

/// A directional light that shines along its +z. A camera uses the brightest enabled one on its layers, and a light
/// from over its own shoulder when there is none.
class Light : public Component {
public:
    static constexpr Color DEFAULT_COLOR = Color::FromHex(0xFFF4E0);

    void Describe(Fields& fields) override;

    Color color = DEFAULT_COLOR;
    float intensity = 1;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// The air of a place: ambient and rim light, fog and sky. A camera uses the enabled one on its layers with the highest
/// priority, and of equals the one enabled last.
class LightingVolume : public Component {
public:
    static constexpr Color DEFAULT_AMBIENT = Color::FromHex(0xA6A8CC), DEFAULT_RIM = Color::FromHex(0xA8DCFF);

    void Describe(Fields& fields) override;

    int priority = 0;
    /// The light in the shade.
    Color ambient = DEFAULT_AMBIENT;
    Color rim = DEFAULT_RIM;
    /// Its alpha is the most that it hides.
    Color fog = Color::CLEAR;
    /// The distances at which the fog begins and is whole.
    Vector2 fogRange{20, 70};
    /// Overhead; left clear there is no sky.
    Color sky = Color::CLEAR;
    /// At and below eye level; left clear, the fog's colour.
    Color horizon = Color::CLEAR;
    int stars = 0;
    /// A picture behind everything, cropped to fill the screen.
    Shared<Sprite> backdrop;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace engine
