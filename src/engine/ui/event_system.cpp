/*
 * Turns the frame's touches and mouse into pointer events on scene objects. In the input phase
 * Update moves the active pointers, which raycasts the canvases and settles what they hover over,
 * and then presses, drags or releases them. State lives in one Pointer per finger, so a press
 * remembers its targets for the drags and the release that follow. Most events go to the nearest
 * object upwards that handles them, while enter and exit run along the whole chain of parents.
 */
#include "engine/ui/event_system.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/main_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"

namespace engine {
namespace {

template <class Handler>
bool Handles(const SceneObject& object) {
    // One component has to be both enabled and of the right type, so an object whose handler is
    // disabled is passed over and the event goes to a parent.
    return std::ranges::any_of(object.Components(), [](const Owned<Component>& component) {
        return component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.Get());
    });
}

/// The nearest object, from this one upwards, that handles the event.
template <class Handler>
SceneObject* FindHandler(const SceneObject* object) {
    for (const Transform* at = object ? object->GetTransform() : nullptr; at; at = at->Parent()) {
        if (Handles<Handler>(*at->GetSceneObject()))
            return at->GetSceneObject();
    }
    return nullptr;
}

template <class Handler, class... Data>
void Send(const SceneObject* object, void (Handler::*method)(Data&...), Data&... data) {
    if (!object)
        return;
    for (const Ref<Component>& component : object->GetComponents<Component>()) {
        auto* handler = dynamic_cast<Handler*>(component.Get());
        if (handler && component->IsActiveAndEnabled())
            RunGuarded(component->ClassName(), [&] { (handler->*method)(data...); });
    }
}

} // namespace

EventSystem::EventSystem() {
    Service<Input>(); // It has to join the phase first.
    MainLoop::On(Phase::Input).Add(this, &EventSystem::Update);
}

std::vector<Ref<SceneObject>> EventSystem::RaycastAll(Vector2 screenPoint) const {
    return Service<CanvasSystem>().Raycast(screenPoint);
}

void EventSystem::SetSelectedObject(SceneObject* object) {
    if (selected == object)
        return;
    Send(std::exchange(selected, object), &ISelectHandler::OnDeselect);
    Send(selected, &ISelectHandler::OnSelect);
}

void EventSystem::Update() {
    const Input& input = Service<Input>();
    bool isMouseDown = false;
    for (const Touch& touch : input.Pointers()) {
        isMouseDown |= touch.fingerId == Input::MOUSE_FINGER;
        Process(pointers[touch.fingerId], touch);
    }

    Pointer& mouse = pointers[Input::MOUSE_FINGER];
    if (!isMouseDown) {
        // A resting mouse looks again only now and then, for what has moved under it.
        constexpr int RESTING_FRAMES = 8;
        // Turning the wheel counts as moving, so that the scroll goes to what is under the mouse
        // now. At rest, a raycast is made in one frame out of 8.
        const bool isResting = mouse.data.position == input.PointerPosition() && input.WheelDelta() == Vector2(0);
        if (!input.IsMouseHovering())
            Hover(mouse, nullptr);
        else if (!isResting || Clock::FrameCount() % RESTING_FRAMES == 0)
            MoveTo(mouse, input.PointerPosition());
    }
    mouse.data.scrollDelta = input.WheelDelta();
    if (input.WheelDelta() != Vector2(0))
        Send(FindHandler<IScrollHandler>(mouse.data.pointerEnter), &IScrollHandler::OnScroll, mouse.data);
}

void EventSystem::Process(Pointer& pointer, const Touch& touch) {
    pointer.data.pointerId = touch.fingerId;
    // Moving first refreshes pointerEnter, from which Press and Release find their targets.
    MoveTo(pointer, touch.position);
    pointer.data.delta = touch.deltaPosition;
    if (touch.phase == TouchPhase::Began)
        Press(pointer);
    else if (pointer.isDown && touch.deltaPosition != Vector2(0))
        Drag(pointer);
    if (!touch.IsOver())
        return;
    Release(pointer, touch.phase == TouchPhase::Canceled);
    // A lifted finger hovers over nothing, while the mouse stays where it is.
    if (touch.fingerId != Input::MOUSE_FINGER)
        Hover(pointer, nullptr);
}

void EventSystem::MoveTo(Pointer& pointer, Vector2 position) {
    pointer.data.delta = position - std::exchange(pointer.data.position, position);
    const std::vector<Ref<SceneObject>> hits = RaycastAll(position);
    // What is being dragged would otherwise hide what it is dragged over.
    const SceneObject* dragged = pointer.data.dragging ? pointer.data.pointerDrag.Get() : nullptr;
    // Skips the dragged object and its children. What lies behind them counts only if something
    // there handles a drop; otherwise the front hit stays the target, so with nowhere to drop, the
    // dragged object itself is hovered.
    const auto hit = std::ranges::find_if(hits, [&](const Ref<SceneObject>& each) {
        return !dragged || !each->GetTransform()->IsChildOf(dragged->GetTransform());
    });
    const bool isOverDropTarget = hit != hits.end() && (hit == hits.begin() || FindHandler<IDropHandler>(*hit));
    Hover(pointer, isOverDropTarget ? hit->Get() : hits.empty() ? nullptr : hits.front().Get());
}

void EventSystem::Hover(Pointer& pointer, SceneObject* target) {
    std::vector<Ref<SceneObject>> chain;
    for (const Transform* at = target ? target->GetTransform() : nullptr; at; at = at->Parent())
        chain.emplace_back(at->GetSceneObject());
    // The state changes before the events go out, and exits come before enters. An object in both
    // chains hears nothing: moving from button A to button B in one panel, A exits, B enters and
    // the panel is undisturbed.
    const std::vector<Ref<SceneObject>> before = std::exchange(pointer.hovered, chain);
    pointer.data.pointerEnter = target;

    for (const Ref<SceneObject>& object : before) {
        if (std::ranges::find(chain, object) == chain.end())
            Send(object, &IPointerExitHandler::OnPointerExit, pointer.data);
    }
    for (const Ref<SceneObject>& object : chain) {
        if (std::ranges::find(before, object) == before.end())
            Send(object, &IPointerEnterHandler::OnPointerEnter, pointer.data);
    }
}

void EventSystem::Press(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    const SceneObject* hit = data.pointerEnter;
    const RectTransform* rect = RectTransform::Of(hit);
    pointer.isDown = data.eligibleForClick = true;
    data.dragging = false;
    data.pressPosition = data.position;
    data.pressEventCamera = rect && rect->RootCanvas() ? rect->RootCanvas()->EventCamera() : nullptr;
    data.pointerDrag = FindHandler<IDragHandler>(hit);
    data.pointerPress = FindHandler<IPointerDownHandler>(hit);
    if (!data.pointerPress)
        data.pointerPress = FindHandler<IPointerClickHandler>(hit);

    // Three quick presses on one object count 1, 2, 3; a pause of MULTI_CLICK_SECONDS or a press
    // elsewhere starts again at 1. This needs lastPress, because Release clears pointerPress.
    const bool isRepeat = data.pointerPress && data.pointerPress == pointer.lastPress &&
                          Clock::RealTime() - pointer.lastPressTime < MULTI_CLICK_SECONDS;
    data.clickCount = isRepeat ? data.clickCount + 1 : 1;
    pointer.lastPress = data.pointerPress;
    pointer.lastPressTime = Clock::RealTime();

    SetSelectedObject(FindHandler<ISelectHandler>(hit));
    Send(data.pointerPress, &IPointerDownHandler::OnPointerDown, data);
    Send(data.pointerDrag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, data);
}

void EventSystem::Drag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    if (!data.pointerDrag)
        return;
    if (!data.dragging) {
        // Until the pointer is this far from where it was pressed, small movements still count as
        // part of a click. Once dragging has begun, coming back nearer does not stop it.
        if (Distance(data.position, data.pressPosition) < DRAG_THRESHOLD)
            return;
        data.dragging = true;
        Send(data.pointerDrag, &IBeginDragHandler::OnBeginDrag, data);
    }
    // Dragging a list lets go of the button in it.
    if (data.pointerPress != data.pointerDrag) {
        // Takes effect once per drag: pointerPress is null from then on, and Send ignores null.
        // Where one object handles both, it keeps the press and can still be clicked.
        data.eligibleForClick = false;
        Send(data.pointerPress, &IPointerUpHandler::OnPointerUp, data);
        data.pointerPress = nullptr;
    }
    Send(data.pointerDrag, &IDragHandler::OnDrag, data);
}

// The order is up, click, drop, end of drag. A canceled touch skips click and drop but still ends
// the press and the drag.
void EventSystem::Release(Pointer& pointer, bool isCanceled) {
    if (!std::exchange(pointer.isDown, false))
        return;
    PointerEventData& data = pointer.data;
    Send(data.pointerPress, &IPointerUpHandler::OnPointerUp, data);
    if (!isCanceled) {
        SceneObject* clicked = FindHandler<IPointerClickHandler>(data.pointerEnter);
        // pointerPress may be a child that handles presses but not clicks, so both ends are
        // compared by their click handlers. Pressing button A and letting go over button B clicks
        // neither.
        if (data.eligibleForClick && clicked && clicked == FindHandler<IPointerClickHandler>(data.pointerPress))
            Send(clicked, &IPointerClickHandler::OnPointerClick, data);
        if (data.dragging)
            Send(FindHandler<IDropHandler>(data.pointerEnter), &IDropHandler::OnDrop, data);
    }
    if (data.dragging)
        Send(data.pointerDrag, &IEndDragHandler::OnEndDrag, data);
    data.dragging = data.eligibleForClick = false;
    data.pointerPress = data.pointerDrag = nullptr;
}

} // namespace engine
