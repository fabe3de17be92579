#pragma once

#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_component.h"

namespace engine {

class Image;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// The base of the widgets that are pressed. It answers a press by dipping, and greys out when not interactable, with
/// everything on it; neither touches its transform or its colours.
class Selectable : public UIComponent,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
public:
    void Describe(Fields& fields) override;
    void ModifyDraw(DrawState& state) override;

    /// Its own flag; `IsInteractable` also asks the canvas groups around it.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    /// Makes it the event system's selected object.
    void Select();
    /// The image on its own object.
    Ref<Image> GetImage() const;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnDisabled() override;
    /// Runs whenever the selection state changes.
    virtual void DoStateTransition(SelectionState state) {}

private:
    void UpdateState();
    /// From 0 at rest to 1 when pressed.
    float PressDepth() const;

    bool interactable = true;
    float pressScale = 0.95f;
    bool dimWhenDisabled = true;

    bool isHovered = false;
    bool isPressed = false;
    bool isSelected = false;
    SelectionState shownState = SelectionState::Normal;
    float depthAtChange = 0;
    double changeTime = 0;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> EventClicked;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
