#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

/// Something drawn on a rectangle.
class Graphic : public UIComponent {
public:
    void Describe(Fields& fields) override;

    Color GetColor() const { return color; }
    virtual void SetColor(Color value);
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha);
    /// Drains the colour, as for something locked.
    bool IsGreyscale() const { return greyscale; }
    void SetGreyscale(bool value);

    /// Whether presses stop here. Left empty, they do only where the object has a pointer handler.
    std::optional<bool> RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    void Draw(DrawList& list, const DrawState& state) final;

protected:
    virtual void DrawContent(DrawList& list, const DrawState& state) = 0;

private:
    Color color = Color::WHITE;
    bool greyscale = false;
    bool additive = false;
    std::optional<bool> raycastTarget;
};

} // namespace engine
