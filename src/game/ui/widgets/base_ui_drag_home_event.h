#pragma once

#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_component.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// The drag part of a widget that goes back to its place in its row when a drag ends, whether or not a drop was taken:
/// it remembers that place, hides the place holder that stood in for it and lets the pointer reach it again. A widget
/// binds the fields in its `Describe`, calls `RememberHome` once it stands in its row, and writes how it is lifted and
/// how it follows the pointer.
class BaseUIDragHomeEvent : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Event<> EventBeginDrag;
    Event<> EventEndDrag;

    bool IsDragging() const { return isDragging; }

    void OnEndDrag(PointerEventData& eventData) override;

protected:
    /// The parent, position and place among its siblings that the end of a drag returns to.
    void RememberHome();

    Ref<SceneObject> placeHolderObject;
    Ref<engine::CanvasGroup> canvasGroup;
    /// Where the widget is drawn while dragged, above the rest of its row.
    Ref<Transform> dragLayer;
    Ref<Transform> originalParent;
    Vector3 originalPosition{0, 0, 0};
    int originalSiblingIndex = 0;
    bool isDragging = false;
};

} // namespace pellinor
