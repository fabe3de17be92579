#pragma once

#include "engine/ui/pointer_events.h"

#include <map>
#include <vector>

namespace engine {

struct Touch;

/// Turns fingers and the mouse into pointer events, early in each frame. Reach it with `Service<EventSystem>()`.
class EventSystem : public Object {
public:
    /// Screen pixels that a press moves before it is a drag.
    static constexpr float DRAG_THRESHOLD = 10;
    static constexpr double MULTI_CLICK_SECONDS = 0.3;

    EventSystem();

    /// The targets of all canvases under a screen point, topmost first.
    std::vector<Ref<SceneObject>> RaycastAll(Vector2 screenPoint) const;

    /// The object that was last pressed, if it cares to be selected; a selected input field takes the keys.
    Ref<SceneObject> SelectedObject() const { return selected; }
    void SetSelectedObject(SceneObject* object);

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<SceneObject>> hovered;
        Ref<SceneObject> lastPress;
        double lastPressTime = 0;
        bool isDown = false;
    };

    void Update();
    void Process(Pointer& pointer, const Touch& touch);
    void MoveTo(Pointer& pointer, Vector2 position);
    void Hover(Pointer& pointer, SceneObject* target);
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer, bool isCanceled);

    std::map<int, Pointer> pointers;
    Ref<SceneObject> selected;
};

} // namespace engine
