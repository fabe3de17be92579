#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

#include <deque>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class Key {
    None,
    Escape,
    Enter,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Shift,
    Control,
    Alt,
    Backquote,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in this frame. Positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// A key going down (repeats included) or a piece of typed text, for text fields.
using Keystroke = std::variant<Key, std::string>;

/// The state of fingers, mouse and keys, steady for the length of a frame. Reach it with `Service<Input>()`.
///
/// The window, or a test, feeds it at any time; what was fed shows from the next frame on. Every press and every
/// release gets a frame of its own, so none is lost however quickly they come.
class Input : public Object {
public:
    /// The finger that the mouse acts as.
    static constexpr int MOUSE_FINGER = 0;

    Input();

    void FeedMouseMove(Vector2 position);
    void FeedMouseButton(bool isDown);
    /// In notches; positive y is away from the user.
    void FeedWheel(Vector2 delta);
    /// A real finger, with an id above zero. Feed `isDown` true for the press and for each move.
    void FeedTouch(int fingerId, Vector2 position, bool isDown);
    void FeedKey(Key key, bool isDown);
    void FeedText(std::string text);
    /// Cancels every press and lets go of every key, as when the window loses the focus.
    void FeedCancel();
    void FeedGyroscope(Vector3 rate) { gyroscopeRate = rate; }

    /// Takes in what was fed. The main loop calls it at the start of each frame.
    void BeginFrame();
    bool HasPendingEvents() const { return !queue.empty(); }

    /// The fingers that gestures see: the real ones, the mouse, and the pair that stands in for a pinch while the
    /// wheel turns or the mouse is dragged with Control held.
    int TouchCount() const { return int(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(index); }
    /// The fingers that press things: the touches without the stand-ins.
    const std::vector<Touch>& Pointers() const { return pointers; }

    /// Where the mouse, or the first finger, is or last was.
    Vector2 PointerPosition() const { return pointerPosition; }
    /// Whether that position is the mouse's, which points at things without pressing.
    bool IsMouseHovering() const { return isMouseHovering; }
    bool IsPrimaryPressed() const { return primaryFinger >= 0; }
    bool PrimaryPressBegan() const { return primaryPressBegan; }
    bool PrimaryPressEnded() const { return primaryPressEnded; }
    bool PrimaryPressCanceled() const { return primaryPressCanceled; }
    Vector2 WheelDelta() const { return wheelDelta; }

    bool IsKeyHeld(Key key) const { return heldKeys.contains(key); }
    bool WasKeyReleased(Key key) const { return releasedKeys.contains(key); }
    const std::vector<Keystroke>& Keystrokes() const { return keystrokes; }

    /// Radians a second; zero without a gyroscope.
    Vector3 GyroscopeRate() const { return gyroscopeRate; }

private:
    struct RawEvent {
        enum class Kind { MouseMove, MouseButton, Wheel, Touch, Key, Text, Cancel } kind;
        Vector2 vector{0, 0};
        bool isDown = false;
        int fingerId = MOUSE_FINGER;
        Key key = Key::None;
        std::string text;
    };

    /// False when the event has to wait for the next frame.
    bool Apply(const RawEvent& event);
    bool ApplyPointer(int fingerId, Vector2 position, bool isDown);
    bool ApplyCancel();
    bool ApplyKey(Key key, bool isDown);
    void BuildTouches();
    Touch* FindPointer(int fingerId);

    std::deque<RawEvent> queue;
    std::vector<Touch> pointers;
    std::vector<Touch> touches;
    std::vector<Keystroke> keystrokes;
    std::set<Key> heldKeys, releasedKeys, keysPressedThisFrame;
    Vector2 mousePosition{0, 0};
    Vector2 pointerPosition{0, 0};
    Vector2 wheelDelta{0, 0};
    Vector3 gyroscopeRate{0, 0, 0};
    int primaryFinger = -1;
    bool isMouseHovering = false;
    bool primaryPressBegan = false;
    bool primaryPressEnded = false;
    bool primaryPressCanceled = false;

    bool isPinching = false;
    bool isDragPinch = false;
    Vector2 pinchCenter{0, 0};
    float pinchRadius = 0;
};

} // namespace engine
