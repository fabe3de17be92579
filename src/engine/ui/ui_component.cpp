/*
 * Links UI components to the rectangle they sit on, and has it redrawn when their look changes.
 * The setters store the new value with std::exchange and compare it with the old one that this
 * returns, so setting an equal value asks for no redraw. Graphic::Draw sets the list's colour
 * modes around DrawContent.
 */
#include "engine/ui/ui_component.h"

#include "engine/core/service.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(RectMask);
REGISTER_COMPONENT(SafeArea);

RectTransform& UIComponent::GetRectTransform() const {
    RectTransform* rect = RectTransform::Of(this);
    if (!rect)
        throw std::logic_error(fmt::format("{} on {} needs a RectTransform", ClassName(), GetSceneObject()->Path()));
    return *rect;
}

// Does nothing without a rectangle, where GetRectTransform would throw.
void UIComponent::MarkDrawChanged() const {
    if (RectTransform* rect = RectTransform::Of(this))
        rect->MarkAppearanceChanged();
}

void CanvasGroup::SetAlpha(float value) {
    if (std::exchange(alpha, value) != value)
        MarkDrawChanged();
}

void CanvasGroup::Describe(Fields& fields) {
    fields("alpha", alpha);
    fields("interactable", interactable);
    fields("blocksRaycasts", blocksRaycasts);
}

void SafeArea::Follow() {
    const Screen& screen = Service<Screen>();
    // Anchors are fractions of the screen: a safe area from y 100 to 1900 on a screen 2000 high
    // gives 0.05 and 0.95.
    GetRectTransform().SetAnchors(screen.SafeArea().Min() / screen.Size(), screen.SafeArea().Max() / screen.Size());
}

void Graphic::Describe(Fields& fields) {
    fields("color", color);
    fields("greyscale", greyscale);
    fields("additive", additive);
    fields("hit", raycastTarget);
}

void Graphic::SetColor(Color value) {
    if (std::exchange(color, value) != value)
        MarkDrawChanged();
}

void Graphic::SetAlpha(float alpha) {
    if (std::exchange(color.a, alpha) != alpha)
        MarkDrawChanged();
}

void Graphic::SetGreyscale(bool value) {
    if (std::exchange(greyscale, value) != value)
        MarkDrawChanged();
}

void Graphic::Draw(DrawList& list, const DrawState& state) {
    if (color.a <= 0)
        return;
    // The element's own greyscale is full strength; without it, the strength handed down applies.
    // Both modes are put back after the content, or they would carry over to whatever is drawn
    // next.
    list.SetGreyscale(greyscale ? 1 : state.greyscale);
    list.SetAdditive(additive);
    DrawContent(list, state);
    list.SetAdditive(false);
    list.SetGreyscale(state.greyscale);
}

} // namespace engine
