#pragma once

#include "engine/core/curve.h"
#include "engine/render/renderer.h"
#include "engine/render/stamp.h"

#include <deque>

namespace engine {

class DrawList;

enum class EmitterShape {
    /// In every direction.
    Sphere,
    /// Along +y, within `spread` degrees.
    Cone,
    /// From a circle in the x-z plane, outwards.
    Ring,
    /// From a disc in the x-z plane, along +y.
    Disc,
    /// From anywhere in `area`, along +y.
    Box,
    /// From a circle in the x-y plane, outwards: for canvases.
    Circle,
};

/// A value drawn anew for each particle: one number, or the lowest and the highest.
struct FloatRange {
    [[nodiscard]] static std::optional<FloatRange> TryParse(std::string_view text);
    std::string ToString() const;
    float Draw() const;

    float min = 0, max = 0;
};

/// Emits and moves particles, which a `ParticleRenderer` beside it draws. Sizes and speeds follow the object's scale.
/// Playing and stopping also reach the systems below it.
class ParticleSystem : public Component {
public:
    void Describe(Fields& fields) override;

    /// Starts from the beginning, unless it is emitting already.
    void Play();
    /// Ends the emission; the particles live on.
    void Stop();
    void Clear();
    /// True while it emits or has particles.
    bool IsPlaying() const { return isEmitting || !particles.empty(); }
    bool IsLooping() const { return loop; }
    float SimulationSpeed() const { return simulationSpeed; }
    /// 0 freezes it.
    void SetSimulationSpeed(float value) { simulationSpeed = value; }
    int ParticleCount() const { return int(particles.size()); }

    /// Adds the particles as squares spanned by `right` and `up`, in the space that `worldToList` leads to, their
    /// picture halved in resolution `textureHalvings` times.
    void Draw(DrawList& list, const Matrix4& worldToList, Vector3 right, Vector3 up, int textureHalvings = 0) const;

private:
    struct Particle {
        Vector3 position, velocity;
        float age, life, size, angle, spin;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

    void Restart();
    void Simulate(float seconds);
    void Emit(int count);
    float Scale() const;

    bool loop = false;
    bool autoPlay = true;
    /// Starts a looping system as if it had long been running.
    bool prewarm = false;
    /// Particles move with the object instead of staying where they were born.
    bool isLocal = false;
    float duration = 1, delay = 0, simulationSpeed = 1;
    /// Particles a second, and at the start of each cycle.
    float rate = 0;
    int burst = 0;

    EmitterShape emitter = EmitterShape::Sphere;
    float radius = 0, spread = 25;
    Vector3 area{1, 1, 1};
    FloatRange life{0.6f, 0.6f}, speed{1, 1}, size{0.3f, 0.3f}, angle, spin;
    float gravity = 0, drag = 0;

    Stamp stamp = Stamp::Soft;
    Shared<Sprite> sprite;
    Color color = Color::WHITE;
    std::optional<Color> endColor;
    /// Multiply size and opacity over a particle's life, from 0 to 1. Without keys: constant size, and a fade at both
    /// ends.
    Curve sizeCurve, alphaCurve;
    /// Draws each particle as a streak that is this many seconds of its motion long.
    float stretch = 0;
    bool isAdditive = true;
    /// Lies on the ground instead of facing the camera.
    bool isFlat = false;

    std::vector<Particle> particles;
    float time = 0, owed = 0;
    bool isEmitting = false, isBurstDue = false;
};

class ParticleRenderer : public Renderer {
public:
    std::string_view TextureGroup() const override { return "Effect"; }

private:
    void OnCreated() override { system = GetComponent<ParticleSystem>(); }
    void Collect(ViewBuilder& view) const override;

    Ref<ParticleSystem> system;
};

/// A ribbon through the places where the object has been. It narrows and fades towards its tail.
class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    void Describe(Fields& fields) override;

    /// The seconds that a point lasts; may be infinite.
    float Lifetime() const { return lifetime; }
    void SetLifetime(float value) { lifetime = value; }
    void Clear() { points.clear(); }
    int PointCount() const { return int(points.size()); }

private:
    struct Point {
        Vector3 position;
        double time;
    };

    void OnDisabled() override;
    void OnLateUpdate() override;
    void Collect(ViewBuilder& view) const override;

    float lifetime = 0.25f, width = 0.2f;
    bool isEmitting = true;
    std::deque<Point> points;
};

} // namespace engine
