#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;
class SceneObject;

/// One finger, or the mouse, as its handlers see it. Positions are screen pixels from the bottom left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    /// The move since the last frame.
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    /// Wheel notches; positive y is away from the user.
    Vector2 scrollDelta{0, 0};
    int clickCount = 0;
    bool dragging = false;
    /// A handler may clear this to keep the release from being a click.
    bool eligibleForClick = false;

    /// The topmost target under the pointer.
    Ref<SceneObject> pointerEnter;
    /// The object that took the press.
    Ref<SceneObject> pointerPress;
    /// The object that is, or would be, dragged. A handler may hand the drag on by changing it.
    Ref<SceneObject> pointerDrag;
    /// The camera of the canvas that was pressed; empty for an overlay.
    Ref<Camera> pressEventCamera;
};

/// A component that implements any of the interfaces below makes its rectangle a target. An event goes to the nearest
/// object, from the one hit upwards, that handles it, and there to every enabled handler. Enter and exit go to all
/// of those objects.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
};

class IPointerEnterHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// Goes to the object that took the press, wherever the pointer is by then.
class IPointerUpHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// Told at the press that a drag of it may follow.
class IInitializePotentialDragHandler : public virtual IPointerHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler : public virtual IPointerHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// Only an object with one of these is dragged.
class IDragHandler : public virtual IPointerHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler : public virtual IPointerHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// Comes before the end of the drag; `pointerDrag` names what was dropped.
class IDropHandler : public virtual IPointerHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

class IScrollHandler : public virtual IPointerHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

/// Told when its object becomes, and stops being, the event system's selected one.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

} // namespace engine
