#include "game/combat/presentation/widgets/ui_gameplay_canvas.h"

#include "engine/ui/canvas.h"

namespace pellinor {

REGISTER_COMPONENT(UIGameplayCanvas);

void UIGameplayCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("uiRaycaster", uiRaycaster);
}

} // namespace pellinor
