#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

/// Draws the particle system beside it into the canvas, in its place among the other elements.
class UIParticles : public UIComponent {
public:
    void Draw(DrawList& list, const DrawState& state) override;
};

} // namespace engine
