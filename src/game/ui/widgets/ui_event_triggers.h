#pragma once

#include "engine/render/camera.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

enum class ReturnPositionType : int32_t { Local = 0, Screen = 1 };

/// Turns the pointer callbacks of one element into plain events for the screen that owns it, with positions either
/// as screen points or in the space of the element's parent rectangle. Owners call `Initialize` and `Dispose`.
class BaseUIEventTrigger : public Component {
public:
    static constexpr int FIRST_TOUCH_INDEX = 0;
    static constexpr int SECOND_TOUCH_INDEX = 1;
    static constexpr int NUMBER_OF_TOUCH = 1;

    void Describe(Fields& fields) override;
    virtual void Initialize() { ValidateParent(); }
    virtual void Dispose() {}
    void SetReferenceCamera(Camera* camera) { ReferenceCamera = camera; }

    Ref<Camera> ReferenceCamera;
    Ref<RectTransform> ParentRect;
    bool ReceivedSingleTouch = false;
    ReturnPositionType PositionType = ReturnPositionType::Local;

protected:
    virtual void ValidateParent();
    /// False while several fingers are down on a trigger that takes one.
    virtual bool VerifyInput();
    virtual Vector2 ConvertScreenPointToUIPosition(Vector2 eventPosition);
    static int TouchesDown();
};

class UIDragEventTriggerParams {
public:
    UIDragEventTriggerParams(Vector3 currentPosition, Vector3 deltaPosition, float deltaDistance)
        : CurrentPosition(currentPosition), DeltaPosition(deltaPosition), DeltaDistance(deltaDistance) {}

    Vector3 CurrentPosition;
    /// From the last accepted position.
    Vector3 DeltaPosition;
    float DeltaDistance;
};

class UIDragEventTrigger : public BaseUIEventTrigger,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    Event<Vector3> EventDragStarted;
    Event<const UIDragEventTriggerParams&> EventDragging;
    Event<> EventDragEnded;

    void Initialize() override;
    void Dispose() override;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    Vector3 StartPosition{0, 0, 0};
    Vector3 CurrentPosition{0, 0, 0};
    bool Draggable = false;
    bool IsDragging = false;

protected:
    virtual Vector3 GetStartPosition(Vector2 eventPosition);
    virtual Vector3 GetDragPosition(Vector2 eventPosition);
    virtual void DragStart(Vector2 eventPosition);
    virtual void Drag(Vector2 eventPosition);
    virtual void DragEnd();
};

/// Tells when a press has been held on the element for `holdTriggerDuration` seconds of game time.
class UIHoldEventTrigger : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerEnterHandler,
                           public IPointerExitHandler {
public:
    Event<> EventHoldStarted;
    Event<> EventHoldTrigger;
    Event<> EventHoldEnded;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override { isHovered = true; }
    void OnPointerExit(PointerEventData& eventData) override { isHovered = false; }

private:
    Routine Hold();

    float holdTriggerDuration = 1;
    bool isHovered = false;
    bool isPointerDown = false;
    RoutineSlot holdRoutine;
};

/// Two fingers moving apart or together on the element.
/// The wheel, which the input turns into a pair of fingers moving apart or together, pinches as well.
class UIPinchEventTrigger : public BaseUIEventTrigger,
                            public IDragHandler,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IScrollHandler {
public:
    static constexpr int FIRST_POSITION_INDEX = 0;
    static constexpr int SECOND_POSITION_INDEX = 1;
    static constexpr int NUMBER_OF_TOUCH = 2;

    Event<> EventPinchStarted;
    /// The change of the distance between the fingers since the last step.
    Event<float> EventPinching;
    Event<> EventPinchEnded;

    void Initialize() override;
    void Dispose() override;

    void OnDrag(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    float CurrentDistance = 0;
    bool Pinchable = false;
    bool IsPinching = false;

protected:
    bool VerifyInput() override;
    virtual Vector2 GetFirstPosition(Vector2 eventPosition);
    virtual Vector2 GetSecondPosition(Vector2 eventPosition);
    virtual void PinchStart(Vector2 eventPosition);
    virtual void Pinch(Vector2 eventPosition);
    virtual void PinchEnd();
    virtual float GetDistance(Vector2 eventPosition);
};

class UITapEventTrigger : public Component, public IPointerClickHandler {
public:
    static constexpr int NUMBER_OF_TAP = 2;

    Event<> EventDoubleTap;

    void Initialize() { Tapable = true; }
    void Dispose() { Tapable = false; }
    void OnPointerClick(PointerEventData& eventData) override;

    bool Tapable = false;

protected:
    virtual void DoubleTap() { EventDoubleTap(); }
};

class UITouchEventTrigger : public BaseUIEventTrigger, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<Vector3> EventStartTouch;
    Event<Vector3> EventEndTouch;

    void Initialize() override;
    void Dispose() override { Touchable = false; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    bool Touchable = false;

protected:
    virtual void StartTouch(Vector2 eventPosition) { EventStartTouch(GetTouchPosition(eventPosition)); }
    virtual void EndTouch(Vector2 eventPosition) { EventEndTouch(GetTouchPosition(eventPosition)); }
    virtual Vector3 GetTouchPosition(Vector2 eventPosition);
};

} // namespace pellinor
