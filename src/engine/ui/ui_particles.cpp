#include "engine/render/draw_list.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_component.h"

namespace engine {

/// Draws the particle system beside it as a part of the canvas: in sibling order, clipped and faded like an image.
class UIParticles : public UIComponent {
public:
    void Describe(Fields& fields) override { fields("particles", particles); }

    void Draw(DrawList& list, const DrawState& state) override {
        const Transform& transform = *GetTransform();
        Matrix4 localToWorld = transform.LocalToWorld();
        localToWorld[2] = Vector4(transform.Forward(), 0); // a canvas may have a depth scale of 0
        if (particles->ParticleCount() == 0 || glm::determinant(localToWorld) == 0)
            return;

        const Matrix4 localToCanvas = list.GetTransform();
        list.SetTint(state.tint);
        particles->Draw(list, localToCanvas * glm::inverse(localToWorld), transform.Right(), transform.Up());
        list.SetTransform(localToCanvas);
    }

private:
    Ref<ParticleSystem> particles;
};

REGISTER_COMPONENT(UIParticles);

} // namespace engine
