#pragma once

#include "game/ui/widgets/ui_event_triggers.h"

namespace pellinor {

class ButtonWithEvent;

/// What lies over the recruitment scene while it plays: the button that skips it.
class UIRecruitmentResultAnimation : public Component {
public:
    /// The skip button was pressed.
    Event<> EventDisplayAnimationEnded;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Display();
    void Hide();

private:
    void OnSkipClicked() { EventDisplayAnimationEnded(); }

    Ref<ButtonWithEvent> skipButton;
};

/// A drag-to-sign area: a trail follows the finger, and the signature counts once it has run far enough.
class UIDrawSignature : public Component {
public:
    Event<Vector2> EventSignStarted;
    /// The position, the distance so far, and whether the move counted.
    Event<Vector2, float, bool> EventSigning;
    /// Whether the signature ran at least the minimum distance.
    Event<bool> EventSignEnded;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetReferenceCamera(Camera* camera);
    float Distance() const { return distance; }

private:
    void OnDragStarted(Vector3 start);
    void OnDragging(const UIDragEventTriggerParams& params);
    void OnDragEnded();
    bool IsInsideArea(Vector2 position) const;

    Ref<UIDragEventTrigger> dragArea;
    Ref<Camera> referenceCamera;
    bool isCountInsideOnly = true;
    float minimumDistance = 0;
    Ref<SceneObject> trail;
    Ref<RectTransform> dragAreaRect;
    Ref<RectTransform> trailRect;
    float distance = 0;
};

} // namespace pellinor
