/*
 * Turns pointer and selection events into one selection state, and that state into a press
 * animation and a dimmed look. The handlers only set flags and call UpdateState, which notes when
 * and from what depth the state changed. ModifyDraw works out the current depth from those notes
 * at each drawing, so no timer or per-frame update is kept.
 */
#include "engine/ui/button.h"

#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

constexpr float PRESS_SECONDS = 0.06f;
constexpr float RELEASE_SECONDS = 0.14f;
constexpr float PRESSED_BRIGHTNESS = 0.82f;
constexpr float GREYSCALE_WHEN_DISABLED = 0.85f;
constexpr Color TINT_WHEN_DISABLED{0.62f, 0.64f, 0.72f, 0.85f};

} // namespace

REGISTER_COMPONENT(Button);

void Selectable::Describe(Fields& fields) {
    fields("interactable", interactable);
    fields("pressScale", pressScale);
    fields("dimWhenDisabled", dimWhenDisabled);
}

void Selectable::ModifyDraw(DrawState& state) {
    if (!interactable && dimWhenDisabled) {
        // The stronger greyscale wins, so one handed down from a parent is not weakened.
        state.greyscale = std::max(state.greyscale, GREYSCALE_WHEN_DISABLED);
        state.tint = state.tint * TINT_WHEN_DISABLED;
    }
    if (pressScale == 1)
        return;
    const float depth = PressDepth();
    // Short of its end value the animation asks for another drawing; once there it stops asking,
    // and the canvas can keep its picture.
    if (depth != (shownState == SelectionState::Pressed ? 1.0f : 0.0f))
        MarkDrawChanged();
    const float brightness = Lerp(1.0f, PRESSED_BRIGHTNESS, depth);
    // With pressScale 0.95, a depth of 0.5 gives scale 0.975 and brightness 0.91.
    state.scale *= Lerp(1.0f, pressScale, depth);
    state.tint = state.tint * Color(brightness, brightness, brightness);
}

// Moves from the depth at the last change at a fixed speed: 0.07 s after the release of a full
// press, 0.07 / 0.14 leaves a depth of 0.5.
float Selectable::PressDepth() const {
    const auto elapsed = float(Clock::RealTime() - changeTime);
    return shownState == SelectionState::Pressed ? MoveTowards(depthAtChange, 1.0f, elapsed / PRESS_SECONDS)
                                                 : MoveTowards(depthAtChange, 0.0f, elapsed / RELEASE_SECONDS);
}

void Selectable::SetInteractable(bool value) {
    // Inside a group that is not interactable the state stays Disabled and UpdateState marks
    // nothing, yet this flag alone decides the dimming, so its change is marked here.
    if (std::exchange(interactable, value) != value)
        MarkDrawChanged();
    UpdateState();
}

bool Selectable::IsInteractable() const {
    return interactable &&
           std::ranges::all_of(GetComponentsInParent<CanvasGroup>(true), [](const Ref<CanvasGroup>& group) {
               // A disabled group has no say.
               return !group->IsEnabled() || group->IsInteractable();
           });
}

SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (isPressed)
        return SelectionState::Pressed;
    // Selection outranks hovering: a selected widget under the pointer is Selected, not
    // Highlighted.
    return isSelected ? SelectionState::Selected : isHovered ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::UpdateState() {
    const SelectionState state = CurrentSelectionState();
    if (state == shownState)
        return;
    // Even the quickest tap is seen to spring back.
    depthAtChange = shownState == SelectionState::Pressed ? 1 : PressDepth();
    // The depth above has to be taken first, since PressDepth reads both the time and the state
    // that are overwritten here.
    changeTime = Clock::RealTime();
    shownState = state;
    MarkDrawChanged();
    DoStateTransition(state);
}

void Selectable::Select() {
    Service<EventSystem>().SetSelectedObject(GetSceneObject());
}

Ref<Image> Selectable::GetImage() const {
    return GetComponent<Image>();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    isHovered = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    // The press is left alone, so a pointer dragged off still shows it pressed until OnPointerUp.
    isHovered = false;
    UpdateState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    isPressed = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    isPressed = false;
    UpdateState();
}

void Selectable::OnSelect() {
    isSelected = true;
    UpdateState();
}

void Selectable::OnDeselect() {
    isSelected = false;
    UpdateState();
}

// Resets directly, without DoStateTransition or a spring back. With state Normal and depth 0,
// PressDepth gives 0 whatever the old change time.
void Selectable::OnDisabled() {
    isHovered = isPressed = isSelected = false;
    shownState = SelectionState::Normal;
    depthAtChange = 0;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    // Asked afresh, as a group around it may have changed since the shown state was set.
    if (IsInteractable())
        EventClicked();
}

} // namespace engine
