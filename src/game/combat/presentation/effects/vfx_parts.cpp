/*
 * Starts, stops, pauses and rescales the pieces of a visual effect. VFXParts holds the lists and
 * does the work on them; VFXGroupContainer puts switches and a particle system and renderer of its
 * own in front. Init must run first, since trail speeds are worked out from the lifetimes it
 * stores. A pause notes the present speed, time and trail lifetimes and only then sets the speed
 * to 0; a resume measures how long that lasted and feeds it back through SetSpeed.
 * TrailRendererHelper turns speed and pause into a lifetime for each trail.
 */
#include "game/combat/presentation/effects/vfx_parts.h"

#include "engine/render/particle_system.h"
#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG;

template <class T, class Action>
void ForEachPresent(const std::vector<Ref<T>>& list, Action action) {
    for (const Ref<T>& each : list) {
        if (each)
            action(*each);
    }
}

// A list that already has entries is kept as it is, even if some of them are null; only a wholly
// empty one is searched for.
template <class T>
void FillIfEmpty(std::vector<Ref<T>>& list, const Component* owner) {
    if (owner && list.empty())
        list = owner->GetComponentsInChildren<T>(true);
}

} // namespace

// A null trail is logged but still yields an entry of 0, so the result has the same length and
// order as the trails. SetLifetimeBySpeed relies on that, because it pairs the two lists by index.
std::vector<float> TrailRendererHelper::GetLifetimes(const Trails& trailRenderers) {
    return Select(trailRenderers, [](const Ref<TrailRenderer>& trail) {
        if (!trail)
            LOG.Error(" Trail renderers contains null value when execute GetLifetimes function");
        return trail ? trail->Lifetime() : 0.0f;
    });
}

void TrailRendererHelper::SetLifetimeBySpeed(const Trails& trailRenderers, float gameSpeed,
                                             const std::vector<float>& initialTrailLifetimes,
                                             const std::vector<float>& pausedTrailLifetimes,
                                             float pausedTrailDuration) {
    for (int i = 0; i < Count(trailRenderers); ++i) {
        // Ends the whole pass, not just this trail: those before it already have their new
        // lifetime, those from here on keep the old one.
        if (i >= Count(initialTrailLifetimes))
            return LOG.Error("SetLifetimeBySpeed: Trail renderer length not match with initial lifetime lenght.");
        if (!trailRenderers[i]) {
            LOG.Error("SetLifetimeBySpeed: Trail renderer contains null trail renderer.");
            continue;
        }
        const float offset = GetPausedTrailDurationOffset(trailRenderers, pausedTrailLifetimes, pausedTrailDuration, i);
        // An initial lifetime of 0.4 becomes 0.2 at speed 2 and infinite at speed 0, so nothing
        // fades during a pause. Resuming at speed 2 after a pause of 3, with 0.2 noted at its
        // start, gives 0.2 + 3 + 0.2 = 3.4.
        trailRenderers[i]->SetLifetime(offset + GetTrailLifetimeMultiplier(gameSpeed) * initialTrailLifetimes[i]);
    }
}

float TrailRendererHelper::GetPausedTrailDurationOffset(const Trails& renderers,
                                                        const std::vector<float>& pausedTrailLifetimes,
                                                        float pausedTrailDuration, int trailIndex) {
    // The sizes differ when no pause has been noted, as the list is then empty, and the offset is
    // 0. Equal sizes also keep the index in range for at().
    return pausedTrailLifetimes.size() == renderers.size() ? pausedTrailLifetimes.at(trailIndex) + pausedTrailDuration
                                                           : DEFAULT_TRAIL_LIFETIME_OFFSET;
}

void VFXParts::Describe(Fields& fields) {
    fields("Particles", Particles);
    fields("Renderers", Renderers);
    fields("TrailRenderers", TrailRenderers);
}

void VFXParts::Init(const Component* owner) {
    FillIfEmpty(Particles, owner);
    FillIfEmpty(Renderers, owner);
    FillIfEmpty(TrailRenderers, owner);
    // Read once: later the trails hold whatever the last speed made of them.
    if (InitialTrailLifetimes.empty())
        InitialTrailLifetimes = TrailRendererHelper::GetLifetimes(TrailRenderers);
}

void VFXParts::Dispose() {
    // The pause data goes first, so the offset is 0 when the trails are set back to speed 1 and
    // each gets exactly its initial lifetime. The initial lifetimes themselves are kept, so a
    // later Init does not read them again.
    PausedTrailLifetimes.clear();
    PausedTrailTimeAt = PausedTrailDuration = CachedSimulationSpeed = 0;
    if (!InitialTrailLifetimes.empty())
        SetTrailSpeed(DEFAULT_SIMULATION_SPEED);
    ForEachPresent(TrailRenderers, [](TrailRenderer& trail) { trail.Clear(); });
}

void VFXParts::Play() const {
    ForEachPresent(Particles, [](ParticleSystem& particles) {
        particles.Stop();
        particles.Play();
    });
}

void VFXParts::Stop() const {
    ForEachPresent(Particles, [](ParticleSystem& particles) { particles.Stop(); });
}

void VFXParts::SetParticleSpeed(float value) const {
    ForEachPresent(Particles, [=](ParticleSystem& particles) { particles.SetSimulationSpeed(value); });
}

void VFXParts::SetTrailSpeed(float value) const {
    TrailRendererHelper::SetLifetimeBySpeed(TrailRenderers, value, InitialTrailLifetimes, PausedTrailLifetimes,
                                            PausedTrailDuration);
}

void VFXParts::SetRenderersEnabled(bool isEnabled) const {
    ForEachPresent(Renderers, [=](Renderer& renderer) { renderer.SetEnabled(isEnabled); });
}

void VFXParts::NotePause() {
    // The first particle system speaks for all of them; an empty list or a null first entry counts
    // as speed 1. This has to run before the speed is set to 0, or it would store 0 and infinite
    // lifetimes.
    CachedSimulationSpeed =
        !Particles.empty() && Particles.front() ? Particles.front()->SimulationSpeed() : DEFAULT_SIMULATION_SPEED;
    PausedTrailTimeAt = Clock::Time();
    PausedTrailLifetimes = TrailRendererHelper::GetLifetimes(TrailRenderers);
}

float VFXParts::NoteResume(std::optional<float> speed) {
    PausedTrailDuration = static_cast<float>(Clock::Time() - PausedTrailTimeAt);
    // A speed given by the caller wins over the one noted at the pause. Paused at 2, the effect
    // goes on at 2 without an argument and at 1 if 1 is passed.
    return speed.value_or(CachedSimulationSpeed);
}

REGISTER_COMPONENT(VFXGroupContainer);

void VFXGroupContainer::Describe(Fields& fields) {
    parts.Describe(fields);
    fields("UseThisParticle", UseThisParticle);
    fields("IgnoreParticle", IgnoreParticle);
    fields("IgnoreRenderers", IgnoreRenderers);
    fields.Optional("ThisParticle", ThisParticle);
    fields.Optional("ThisRenderer", ThisRenderer);
}

void VFXGroupContainer::Init() {
    parts.Init(this);
    if (!ThisParticle)
        ThisParticle = GetComponent<ParticleSystem>();
    if (!ThisRenderer)
        ThisRenderer = GetComponent<Renderer>();
}

void VFXGroupContainer::Play() {
    // IgnoreParticle shuts off the listed particles as well as the group's own.
    if (IgnoreParticle)
        return;
    parts.Play();
    if (UseThisParticle && ThisParticle)
        ThisParticle->Play();
}

void VFXGroupContainer::Stop() {
    if (IgnoreParticle)
        return;
    parts.Stop();
    if (UseThisParticle && ThisParticle)
        ThisParticle->Stop();
}

void VFXGroupContainer::Pause() {
    parts.NotePause();
    SetSpeed(VFXParts::PAUSE_SPEED);
}

void VFXGroupContainer::SetSpeed(float value) {
    if (!IgnoreParticle) {
        parts.SetParticleSpeed(value);
        if (UseThisParticle && ThisParticle)
            ThisParticle->SetSimulationSpeed(value);
    }
    // Outside the IgnoreParticle check on purpose: trails follow the speed, and so survive a
    // pause, even in a group whose particles are left alone.
    parts.SetTrailSpeed(value);
}

void VFXGroupContainer::SetRendererActiveStatus(bool isActive) {
    parts.SetRenderersEnabled(isActive);
    // IgnoreRenderers spares only the group's own renderer; the listed ones have been switched
    // already.
    if (UseThisParticle && !IgnoreRenderers && ThisRenderer)
        ThisRenderer->SetEnabled(isActive);
}

} // namespace pellinor
