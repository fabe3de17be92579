#include "game/combat/presentation/widgets/ui_gameplay_canvas.h"

#include "engine/ui/canvas.h"
#include "game/combat/presentation/pause/ui_pause_popup_panel.h"

namespace pellinor {

REGISTER_COMPONENT(UIGameplayCanvas);
REGISTER_COMPONENT(UIGameplayOverlayCanvas);

void UIGameplayCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("uiRaycaster", uiRaycaster);
}

void UIGameplayOverlayCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("popupContainer", popupContainer);
}

} // namespace pellinor
