/*
 * Hands the root canvas's placement to the particle system on the same object, so that its
 * particles are drawn among the UI elements.
 */
#include "engine/ui/ui_particles.h"

#include "engine/render/draw_list.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"

namespace engine {

REGISTER_COMPONENT(UIParticles);

void UIParticles::Draw(DrawList& list, const DrawState& state) {
    const Transform& canvas = *GetRectTransform().RootCanvas()->GetTransform();
    // Particles move, so each drawing asks for the next.
    MarkDrawChanged();
    if (const Ref<ParticleSystem> system = GetComponent<ParticleSystem>())
        system->Draw(list, glm::inverse(canvas.LocalToWorld()), canvas.Right(), canvas.Up());
}

} // namespace engine
