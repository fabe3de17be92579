#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class ParticleSystem;
class Renderer;
class TrailRenderer;
} // namespace engine

namespace pellinor {

/// Scales the lifetimes of trails with the game's speed, and keeps them alive across a pause.
class TrailRendererHelper {
public:
    using Trails = std::vector<Ref<TrailRenderer>>;
    static constexpr float DEFAULT_TRAIL_LIFETIME_OFFSET = 0;

    static std::vector<float> GetLifetimes(const Trails& trailRenderers);
    static void SetLifetimeBySpeed(const Trails& trailRenderers, float gameSpeed,
                                   const std::vector<float>& initialTrailLifetimes,
                                   const std::vector<float>& pausedTrailLifetimes, float pausedTrailDuration);
    static float GetTrailLifetimeMultiplier(float gameSpeed) { return gameSpeed == 0 ? FLOAT_INFINITY : 1 / gameSpeed; }
    static float GetPausedTrailDurationOffset(const Trails& renderers, const std::vector<float>& pausedTrailLifetimes,
                                              float pausedTrailDuration, int trailIndex);
};

/// The particles, renderers and trails of an effect or of one of its groups, with what a pause must remember.
struct VFXParts {
    static constexpr float PAUSE_SPEED = 0;
    static constexpr float DEFAULT_SIMULATION_SPEED = 1;

    void Describe(Fields& fields);
    /// Fills the lists that the template left empty from `owner` down, if one is given, and reads the trails'
    /// lifetimes.
    void Init(const Component* owner);
    void Dispose();

    void Play() const;
    void Stop() const;
    void SetParticleSpeed(float value) const;
    void SetTrailSpeed(float value) const;
    void SetRenderersEnabled(bool isEnabled) const;
    void NotePause();
    /// Answers the speed to go on at.
    float NoteResume(std::optional<float> speed);

    std::vector<Ref<ParticleSystem>> Particles;
    std::vector<Ref<Renderer>> Renderers;
    TrailRendererHelper::Trails TrailRenderers;
    float CachedSimulationSpeed = 0;
    std::vector<float> InitialTrailLifetimes;
    std::vector<float> PausedTrailLifetimes;
    double PausedTrailTimeAt = 0;
    float PausedTrailDuration = 0;
};

/// A part of an effect with lists and switches of its own. Only its container drives it.
class VFXGroupContainer : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose() { parts.Dispose(); }

    void Play();
    void Stop();
    void Pause();
    void Resume(std::optional<float> speed = {}) { SetSpeed(parts.NoteResume(speed)); }
    void SetSpeed(float value);
    void SetRendererActiveStatus(bool isActive);

private:
    VFXParts parts;
    bool UseThisParticle = false;
    bool IgnoreParticle = false;
    bool IgnoreRenderers = false;
    Ref<ParticleSystem> ThisParticle;
    Ref<Renderer> ThisRenderer;
};

} // namespace pellinor
