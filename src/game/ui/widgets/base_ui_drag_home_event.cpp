/*
 * Records where a widget stands and puts it back there when a drag ends.
 */
#include "game/ui/widgets/base_ui_drag_home_event.h"

namespace pellinor {

void BaseUIDragHomeEvent::RememberHome() {
    originalParent = GetTransform()->Parent();
    originalPosition = GetTransform()->LocalPosition();
    originalSiblingIndex = GetTransform()->SiblingIndex();
}

void BaseUIDragHomeEvent::OnEndDrag(PointerEventData& /*eventData*/) {
    if (!isDragging)
        return;
    // Cleared before the event, so that listeners already see the drag as over.
    isDragging = false;
    EventEndDrag();
    if (placeHolderObject)
        placeHolderObject->SetActive(false);
    if (originalParent) {
        GetTransform()->SetParent(originalParent.Get(), false);
        // Set after the parent, since the index counts among that parent's children.
        GetTransform()->SetSiblingIndex(originalSiblingIndex);
    }
    canvasGroup->SetBlocksRaycasts(true);
    GetTransform()->SetLocalPosition(originalPosition);
}

} // namespace pellinor
