/*
 * Emits, moves and draws particles, and draws ribbons behind moving elements. A restart resets the
 * emission clock and joins the late updates; each late update then ages and moves the living
 * particles before it emits new ones, and an idle system drops out again. Collecting for a view
 * changes neither particles nor trail points: it only turns them into quads or a strip of
 * triangles in a draw list. Particles are stored in the emitter's space or in the world's, and
 * emission, gravity and drawing must agree on which.
 */
#include "engine/render/particle_system.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/render/private/view_builder.h"
#include "engine/render/quality.h"
#include "engine/scene/element.h"
#include "engine/scene/private/world.h"

namespace engine {
namespace {

// The limit of one system. What Emit can't place is dropped, not postponed, since Simulate takes
// it off `owed` all the same.
constexpr int MAX_PARTICLES = 500;
constexpr size_t MAX_TRAIL_POINTS = 128;
/// Purely added light turns white over a bright floor.
constexpr float GLOW_COVERAGE = 0.55f;

void BuildParticles(ElementBuilder& element) {
    element.Add<ParticleSystem>();
    element.Add<ParticleRenderer>();
}

/// In for the first tenth of a life, out for the last half.
float DefaultOpacity(float progress) {
    // Starts at 0.3 rather than 0, so that a particle shows from its first frame. It is full from
    // 0.07 to 0.5 of its life; 0.75 gives 0.5.
    return std::min({progress * 10 + 0.3f, 1.0f, (1 - progress) * 2});
}

} // namespace

REGISTER_COMPONENT(ParticleSystem);
REGISTER_COMPONENT(ParticleRenderer);
REGISTER_COMPONENT(TrailRenderer);
REGISTER_ELEMENT(particles, Transform, BuildParticles);
REGISTER_ELEMENT(trail, Transform, [](ElementBuilder& element) { element.Add<TrailRenderer>(); });

std::optional<FloatRange> FloatRange::TryParse(std::string_view text) {
    const std::vector<std::string> parts = SplitNonEmpty(text, " ");
    if (parts.empty() || parts.size() > 2)
        return std::nullopt;
    // A single number is both front and back, so "3" reads as the range from 3 to 3.
    const auto min = TryParseFloat(parts.front()), max = TryParseFloat(parts.back());
    return min && max ? std::optional(FloatRange{*min, *max}) : std::nullopt;
}

std::string FloatRange::ToString() const {
    return fmt::format("{} {}", min, max);
}

float FloatRange::Draw() const {
    return Random::Cosmetic().Range(min, max);
}

void ParticleSystem::Describe(Fields& fields) {
    fields("loop", loop);
    fields("autoPlay", autoPlay);
    fields("prewarm", prewarm);
    fields("local", isLocal);
    fields("duration", duration);
    fields("delay", delay);
    fields("simulationSpeed", simulationSpeed);
    fields("rate", rate);
    fields("burst", burst);
    fields("emitter", emitter);
    fields("radius", radius);
    fields("spread", spread);
    fields("area", area);
    fields("life", life);
    fields("speed", speed);
    fields("size", size);
    fields("angle", angle);
    fields("spin", spin);
    fields("gravity", gravity);
    fields("drag", drag);
    fields("stamp", stamp);
    fields.Optional("sprite", sprite);
    fields("color", color);
    fields("endColor", endColor);
    fields("sizeCurve", sizeCurve);
    fields("alphaCurve", alphaCurve);
    fields("stretch", stretch);
    fields("additive", isAdditive);
    fields("flat", isFlat);
}

// A system that is still emitting is left alone, so calling this again neither rewinds its time
// nor repeats its burst. Particles of an earlier run live on beside the new ones.
void ParticleSystem::Play() {
    for (const auto& system : GetComponentsInChildren<ParticleSystem>()) {
        if (!system->isEmitting && system->IsActiveInHierarchy())
            system->Restart();
    }
}

// Ends emission only: living particles go on moving and fading until their life is over.
void ParticleSystem::Stop() {
    for (const auto& system : GetComponentsInChildren<ParticleSystem>(true))
        system->isEmitting = false;
}

// Leaves the emission state as it is, so a system that is emitting fills up again.
void ParticleSystem::Clear() {
    for (const auto& system : GetComponentsInChildren<ParticleSystem>(true))
        system->particles.clear();
}

void ParticleSystem::OnEnabled() {
    if (autoPlay)
        Restart();
}

void ParticleSystem::OnDisabled() {
    isEmitting = false;
    particles.clear();
}

// Nothing is emitted before the next late update, by when a pooled effect has been moved into place.
void ParticleSystem::Restart() {
    detail::World::Get().SetLateUpdating(this, true);
    isEmitting = isBurstDue = true;
    // Time below zero is the delay still to pass: Simulate emits nothing until it reaches 0.
    time = -delay;
    owed = 0;
}

void ParticleSystem::OnLateUpdate() {
    // Only a restart makes an idle system play again, so it leaves the late updates until then.
    if (!IsPlaying())
        return detail::World::Get().SetLateUpdating(this, false);
    const float seconds = Clock::DeltaTime() * simulationSpeed;
    // Leaves a paused system untouched, with its burst and prewarming still due.
    if (!(seconds > 0))
        return;
    // Runs the delay and then one longest life, by when the first particles are dying and the
    // number alive has settled. With a life of 2 and a delay of 1, the steps are 0.1 s: ten of
    // waiting and twenty of emission.
    if (prewarm && loop && isBurstDue && time <= 0) {
        constexpr int STEPS = 30;
        for (int i = 0; i < STEPS; i++)
            Simulate((life.max + delay) / STEPS);
    }
    Simulate(seconds);
}

// The length of the x axis stands for the scale of all three.
float ParticleSystem::Scale() const {
    return glm::length(GetTransform()->LocalToWorld()[0]);
}

void ParticleSystem::Simulate(float seconds) {
    // Local velocities get the element's scale when drawn, so only world ones need it in their
    // gravity here. The exponential makes drag independent of the frame rate: two half steps slow
    // a particle as much as one whole step.
    const float fall = gravity * (isLocal ? 1 : Scale()) * seconds, slowing = std::exp(-drag * seconds);
    // One pass moves the particles and keeps, in their order, those still alive.
    Particle* kept = particles.data();
    for (Particle& particle : particles) {
        particle.age += seconds;
        if (particle.age >= particle.life)
            continue;
        particle.velocity = particle.velocity * slowing + VECTOR_DOWN * fall;
        particle.position += particle.velocity * seconds;
        if (kept != &particle)
            *kept = particle;
        ++kept;
    }
    particles.resize(kept - particles.data());
    if (!isEmitting)
        return;

    // Leaves out the part of the step that falls in the delay: from -0.1, a step of 0.3 emits for
    // 0.2 s.
    const float start = std::max(time, 0.0f);
    time += seconds;
    if (time < 0)
        return;
    if (std::exchange(isBurstDue, false))
        Emit(burst);
    // The fraction is carried over, or low rates would never emit: at 10 a second and 60 frames a
    // second, each step owes about 0.17. Without looping, time past `duration` owes nothing.
    owed += rate * ((loop ? time : std::min(time, duration)) - start);
    Emit(FloorToInt(owed));
    owed -= std::floor(owed);
    // Without a loop or a rate nothing can follow the burst, so such a system ends at once.
    if (time < duration && (loop || rate > 0))
        return;

    isEmitting = isBurstDue = loop;
    // The overshoot is kept, as its particles were emitted above: 2.1 of a duration of 2 goes on
    // from 0.1. The tiny addition keeps time above 0, so that the burst due in a new cycle doesn't
    // set off prewarming again.
    time = Repeat(time, std::max(duration, 0.01f)) + 1e-6f;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || ParticleCount() >= MAX_PARTICLES)
        return;
    RandomStream& random = Random::Cosmetic();
    // World particles are placed once, at birth, and stay behind when the emitter moves; local
    // ones follow it, as Draw applies the matrix each time.
    const Matrix4 toSpace = isLocal ? Matrix4(1) : GetTransform()->LocalToWorld();
    for (int i = 0; i < count && ParticleCount() < MAX_PARTICLES; i++) {
        const float turn = random.Range(0.0f, 2 * PI);
        const Vector3 around(std::cos(turn), 0, std::sin(turn));
        // The square root spreads points evenly over the disc; without it they would crowd at the
        // centre.
        Vector3 direction = VECTOR_UP, position = around * radius * std::sqrt(random.Value());
        switch (emitter) {
        case EmitterShape::Sphere: direction = random.OnUnitSphere(); break;
        case EmitterShape::Ring: direction = around; break;
        case EmitterShape::Circle: direction = {around.x, around.z, 0}; break;
        case EmitterShape::Cone: {
            // The lean uses the same `around` as the position, so particles fan outwards and don't
            // cross the axis.
            const float lean = spread * DEG_TO_RAD * std::sqrt(random.Value());
            direction = VECTOR_UP * std::cos(lean) + around * std::sin(lean);
            break;
        }
        case EmitterShape::Box:
            position = area * (Vector3{random.Value(), random.Value(), random.Value()} - 0.5f);
            break;
        case EmitterShape::Disc: break;
        }
        if (emitter == EmitterShape::Sphere || emitter == EmitterShape::Ring || emitter == EmitterShape::Circle)
            position = direction * radius;
        // Braces evaluate from left to right, so the ranges draw from the shared random stream in
        // a fixed order.
        particles.push_back({MultiplyPoint(toSpace, position), MultiplyVector(toSpace, direction * speed.Draw()), 0,
                             life.Draw(), size.Draw(), angle.Draw(), spin.Draw()});
    }
}

void ParticleSystem::Draw(DrawList& list, const Matrix4& worldToList, Vector3 right, Vector3 up,
                          int textureHalvings) const {
    const Matrix4 toWorld = isLocal ? GetTransform()->LocalToWorld() : Matrix4(1);
    const TexturePtr texture =
        ReducedTexture(sprite ? sprite->Rasterize(sprite->Size()) : TextureOf(stamp), textureHalvings);
    const float scale = Scale();
    if (isFlat) {
        right = GetTransform()->Right();
        up = GetTransform()->Forward();
    }
    list.SetCoverage(isAdditive ? GLOW_COVERAGE : 1);
    for (const Particle& particle : particles) {
        const float progress = particle.age / particle.life;
        const float width = particle.size * scale * (sizeCurve.IsEmpty() ? 1 : sizeCurve.Evaluate(progress));
        const float turn = (particle.angle + particle.spin * particle.age) * DEG_TO_RAD;
        Vector2 axis(std::sin(turn), std::cos(turn));
        float length = width;
        // Stretching turns the quad along its motion as seen in the view, in place of its angle,
        // and lengthens it with speed. Motion straight along the line of sight has no direction
        // there, so the angle stays.
        if (stretch > 0) {
            const Vector3 motion = MultiplyVector(toWorld, particle.velocity) * stretch;
            const Vector2 seen(Dot(motion, right), Dot(motion, up));
            if (SqrMagnitude(seen) > 1e-8f)
                axis = Normalize(seen);
            length += Magnitude(seen);
        }
        // The columns are the quad's width, its length, no depth, and its centre.
        list.SetTransform(worldToList * Matrix4(Vector4((right * axis.y - up * axis.x) * width, 0),
                                                Vector4((right * axis.x + up * axis.y) * length, 0), Vector4(0),
                                                toWorld * Vector4(particle.position, 1)));
        Color tint = endColor ? Lerp(color, *endColor, progress) : color;
        // A curve replaces the default fade rather than adding to it.
        tint.a *= alphaCurve.IsEmpty() ? DefaultOpacity(progress) : alphaCurve.Evaluate(progress);
        list.AddQuad({-0.5f, -0.5f, 1, 1}, texture, tint);
    }
    list.SetAdditive(false);
}

void ParticleRenderer::Collect(ViewBuilder& view) const {
    if (!system || system->ParticleCount() == 0)
        return;
    DrawList& list = view.AddList(sortingOrder, view.DistanceTo(GetTransform()->Position()));
    list.SetTint(FinalColor());
    system->Draw(list, Matrix4(1), view.right, view.up, Service<Quality>().TextureLevelBias(TextureGroup()));
}

TrailRenderer::TrailRenderer() {
    material.shader = Shader::Additive;
}

void TrailRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("lifetime", lifetime);
    fields("width", width);
    fields("emitting", isEmitting);
}

// Without clearing, a trail enabled again elsewhere would be drawn across the gap from its old
// place.
void TrailRenderer::OnDisabled() {
    Renderer::OnDisabled();
    Clear();
}

void TrailRenderer::OnLateUpdate() {
    constexpr float MIN_STEP = 0.04f;
    const double now = Clock::Time();
    // Points are in order of time, so checking the front is enough. This runs even when not
    // emitting, so a stopped trail still shortens from its tail.
    while (!points.empty() && (now - points.front().time > lifetime || points.size() >= MAX_TRAIL_POINTS))
        points.pop_front();
    const Vector3 position = GetTransform()->Position();
    if (isEmitting && (points.empty() || Distance(points.back().position, position) > MIN_STEP))
        points.push_back({position, now});
}

void TrailRenderer::Collect(ViewBuilder& view) const {
    const auto count = uint32_t(points.size());
    if (count < 2)
        return;
    const Color color = FinalColor();
    const float halfWidth = width * glm::length(GetTransform()->LocalToWorld()[0]) / 2;
    std::vector<DrawVertex> corners;
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < count; i++) {
        const Vector3 position = points[i].position;
        const Vector3 along = points[std::min(i + 1, count - 1)].position - points[i > 0 ? i - 1 : 0].position;
        // Runs from 0 at the oldest point to 1 at the newest; two points at least keep the divisor
        // above 0. Of five points, the second gets a quarter of the opacity and half the width.
        const float strength = float(i) / float(count - 1);
        const Vector3 across = Normalize(Cross(along, view.DirectionToEye(position))) * halfWidth * std::sqrt(strength);
        // Three vertices a point: a bright middle between faint edges, which softens the ribbon's
        // sides.
        for (const float side : {-1.0f, 0.0f, 1.0f}) {
            const Vector3 corner = position + across * side;
            corners.push_back(
                {Vector2(corner), {}, color.WithAlpha(color.a * strength * (side == 0 ? 1 : 0.15f)), corner.z});
        }
        // Joins this point's three vertices to the next point's, which lie 3 further on, by two
        // quads; the last point has no next one.
        for (uint32_t a = i * 3; i + 1 < count && a < i * 3 + 2; a++)
            triangles.insert(triangles.end(), {a, a + 1, a + 4, a, a + 4, a + 3});
    }
    DrawList& list = view.AddList(sortingOrder, view.DistanceTo(points.back().position));
    list.SetCoverage(material.IsAdditive() ? GLOW_COVERAGE : 1);
    list.AddMesh(corners, triangles, nullptr);
}

} // namespace engine
