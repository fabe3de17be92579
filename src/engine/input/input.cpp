/*
 * Queues raw input events and turns them once a frame into pointer, key, wheel and touch state.
 * The Feed methods only append; BeginFrame clears what belonged to the last frame, applies the
 * queue in order and then builds the touches given out. An event that would hide an earlier one of
 * the same frame is refused, and it waits with everything behind it for the next frame. A wheel
 * turn, or a mouse drag begun with Control held, is given out as two made-up fingers that pinch.
 */
#include "engine/input/input.h"

#include "engine/scene/main_loop.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int FIRST_PINCH_FINGER = 1000;
constexpr float PINCH_START_RADIUS = 200;
constexpr float PINCH_MIN_RADIUS = 10;
constexpr float PINCH_PIXELS_PER_NOTCH = 20;

} // namespace

Input::Input() {
    MainLoop::On(Phase::Input).Add(this, &Input::BeginFrame);
}

void Input::FeedMouseMove(Vector2 position) {
    queue.push_back({.kind = RawEvent::Kind::MouseMove, .vector = position});
}

void Input::FeedMouseButton(bool isDown) {
    queue.push_back({.kind = RawEvent::Kind::MouseButton, .isDown = isDown});
}

void Input::FeedWheel(Vector2 delta) {
    queue.push_back({.kind = RawEvent::Kind::Wheel, .vector = delta});
}

void Input::FeedTouch(int fingerId, Vector2 position, bool isDown) {
    queue.push_back({.kind = RawEvent::Kind::Touch, .vector = position, .isDown = isDown, .fingerId = fingerId});
}

void Input::FeedKey(Key key, bool isDown) {
    queue.push_back({.kind = RawEvent::Kind::Key, .isDown = isDown, .key = key});
}

void Input::FeedText(std::string text) {
    queue.push_back({.kind = RawEvent::Kind::Text, .text = std::move(text)});
}

void Input::FeedCancel() {
    queue.push_back({.kind = RawEvent::Kind::Cancel});
}

void Input::BeginFrame() {
    // Ended and cancelled touches stay for the frame that reports them and are dropped at the
    // start of the next.
    std::erase_if(pointers, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : pointers) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
    }
    releasedKeys.clear();
    keysPressedThisFrame.clear();
    keystrokes.clear();
    wheelDelta = {0, 0};
    primaryPressBegan = primaryPressEnded = primaryPressCanceled = false;

    // An event leaves the queue only once applied. A press and release queued together thus take
    // two frames: the first shows Began, the second Ended.
    while (!queue.empty() && Apply(queue.front()))
        queue.pop_front();
    BuildTouches();
}

bool Input::Apply(const RawEvent& event) {
    switch (event.kind) {
    case RawEvent::Kind::MouseMove:
        // With the button down a move belongs to the mouse's touch. If that touch refuses it, the
        // mouse position must stay as it is too, since the same event is applied again next frame.
        if (FindPointer(MOUSE_FINGER) && !ApplyPointer(MOUSE_FINGER, event.vector, true))
            return false;
        mousePosition = event.vector;
        if (primaryFinger <= MOUSE_FINGER) {
            pointerPosition = mousePosition;
            isMouseHovering = true;
        }
        return true;
    case RawEvent::Kind::MouseButton: return ApplyPointer(MOUSE_FINGER, mousePosition, event.isDown);
    case RawEvent::Kind::Touch: return ApplyPointer(event.fingerId, event.vector, event.isDown);
    case RawEvent::Kind::Wheel: wheelDelta += event.vector; return true;
    case RawEvent::Kind::Key: return ApplyKey(event.key, event.isDown);
    case RawEvent::Kind::Text: keystrokes.emplace_back(event.text); return true;
    case RawEvent::Kind::Cancel: return ApplyCancel();
    }
    return true;
}

bool Input::ApplyPointer(int fingerId, Vector2 position, bool isDown) {
    Touch* touch = FindPointer(fingerId);
    if (!touch) {
        if (!isDown)
            return true;
        // A new press waits a frame, so that the end of one primary press and the start of the
        // next are not reported together.
        if (primaryPressEnded)
            return false;
        // Only a finger that lands while no other is tracked becomes primary. When it lifts,
        // fingers still down do not take over.
        if (pointers.empty()) {
            primaryFinger = fingerId;
            primaryPressBegan = true;
            pointerPosition = position;
            isMouseHovering = fingerId == MOUSE_FINGER;
        }
        pointers.push_back({.fingerId = fingerId, .position = position});
        return true;
    }
    // A touch that began or ended in this frame takes no further change, so its phase is seen for
    // a whole frame.
    if (touch->phase == TouchPhase::Began || touch->IsOver())
        return false;

    if (position != touch->position) {
        // Several moves in one frame add up: going from 10 to 13 and then 18 leaves a delta of 8.
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        touch->phase = TouchPhase::Moved;
    }
    if (!isDown)
        touch->phase = TouchPhase::Ended;
    if (fingerId == primaryFinger) {
        pointerPosition = position;
        if (!isDown) {
            primaryFinger = -1;
            primaryPressEnded = true;
        }
    }
    return true;
}

bool Input::ApplyCancel() {
    // Cancelling now would overwrite a Began that nobody has seen yet, so the cancel waits a
    // frame.
    if (std::ranges::any_of(pointers, [](const Touch& touch) { return touch.phase == TouchPhase::Began; }))
        return false;
    for (Touch& touch : pointers) {
        if (!touch.IsOver())
            touch.phase = TouchPhase::Canceled;
    }
    if (IsPrimaryPressed())
        primaryPressEnded = primaryPressCanceled = true;
    primaryFinger = -1;
    isMouseHovering = false;
    // Merging leaves behind keys that are already among the released ones, so the held set still
    // has to be cleared.
    releasedKeys.merge(heldKeys);
    heldKeys.clear();
    return true;
}

bool Input::ApplyKey(Key key, bool isDown) {
    if (!isDown) {
        // A key let go after another key was pressed in this frame is held for the frame, so that a chord typed
        // quicker than a frame (Control and A, in whichever order they are let go, and whether Control came down in
        // this frame or an earlier one) still shows Control held with the A.
        if (!keysPressedThisFrame.empty())
            return false;
        // A release of a key that is not held, for example after a cancel, is not reported.
        if (heldKeys.erase(key))
            releasedKeys.insert(key);
        return true;
    }
    heldKeys.insert(key);
    keysPressedThisFrame.insert(key);
    // A repeated key down adds another keystroke, while the key sets keep a single entry.
    keystrokes.emplace_back(key);
    return true;
}

void Input::BuildTouches() {
    const Touch* mouse = FindPointer(MOUSE_FINGER);
    // The choice is made when the button goes down and kept for the drag, so letting go of Control
    // midway does not break the pinch. Without a mouse touch it is false, which keeps the null
    // pointer from being read below.
    if (!mouse || mouse->phase == TouchPhase::Began)
        isDragPinch = mouse && IsKeyHeld(Key::Control);

    const bool wantsPinch = isDragPinch ? !mouse->IsOver() : pointers.empty() && wheelDelta.y != 0;
    // A pinch that has just stopped runs on for one more frame, so that its fingers are reported
    // as Ended.
    if (!wantsPinch && !isPinching) {
        touches = pointers;
        return;
    }

    // A pinch is read from how its fingers move, so the first notch of the wheel is already a move.
    TouchPhase phase = wantsPinch ? TouchPhase::Moved : TouchPhase::Ended;
    if (!isPinching) {
        pinchCenter = mousePosition;
        pinchRadius = PINCH_START_RADIUS;
        if (isDragPinch)
            phase = TouchPhase::Began;
    }
    const float spread = isDragPinch ? mouse->deltaPosition.y : wheelDelta.y * PINCH_PIXELS_PER_NOTCH;
    // The change is measured after the limit, so deltas agree with positions: a radius of 15 with
    // a spread of -20 stops at 10, a change of -5.
    const float change = std::max(pinchRadius + spread, PINCH_MIN_RADIUS) - pinchRadius;
    pinchRadius += change;
    if (phase == TouchPhase::Moved && change == 0)
        phase = TouchPhase::Stationary;
    isPinching = wantsPinch;

    touches = {{FIRST_PINCH_FINGER, pinchCenter - Vector2(pinchRadius, 0), {-change, 0}, phase},
               {FIRST_PINCH_FINGER + 1, pinchCenter + Vector2(pinchRadius, 0), {change, 0}, phase}};
    // A real press that interrupts a wheel pinch takes its place at once, instead of the pinch
    // fingers' last frame.
    if (!isDragPinch && !pointers.empty())
        touches = pointers;
}

Touch* Input::FindPointer(int fingerId) {
    const auto found = std::ranges::find(pointers, fingerId, &Touch::fingerId);
    return found == pointers.end() ? nullptr : &*found;
}

} // namespace engine
