/*
 * Keeps one index into a list of texts, shows the chosen text in a caption and opens a list of
 * toggles beside the box when clicked. The setters go through Set, which clamps the index,
 * refreshes the caption and notifies last. Show builds the list anew from the current options and
 * Hide destroys it, so the live list is itself the open state.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

constexpr float LIST_GAP = 8;

} // namespace

REGISTER_COMPONENT(Dropdown);

void Dropdown::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("value", value);
    fields("options", options);
    fields.Optional("dropdownCaption", captionText);
}

void Dropdown::Set(int index, bool notify) {
    // With no options the upper bound is 0, not -1, so the index becomes 0 and the caption empty.
    index = Clamp(index, 0, std::max(int(options.size()) - 1, 0));
    const bool hasChanged = std::exchange(value, index) != index;
    RefreshShownValue();
    if (hasChanged && notify)
        EventValueChanged(value);
}

void Dropdown::SetOptions(std::vector<std::string> texts) {
    options = std::move(texts);
    Hide();
    // Clamps the old index to the new options, without notifying: 5 becomes 2 when three are left.
    Set(value, false);
}

void Dropdown::RefreshShownValue() {
    if (captionText)
        captionText->SetText(value >= 0 && value < int(options.size()) ? options[value] : "");
}

void Dropdown::Show() {
    const Canvas* canvas = GetRectTransform().RootCanvas();
    if (IsExpanded() || options.empty() || !canvas)
        return;
    list = Instantiate("DropdownList", canvas->GetTransform());
    list->FindById("dropdownBlocker")->GetComponent<Button>()->EventClicked.Add(this, &Dropdown::Hide);
    const Ref<ScrollView> view = list->GetComponentInChildren<ScrollView>();
    AddItems(view->Content());
    PlaceBeside(view->GetRectTransform());
    view->ScrollIntoView(*RectTransform::Of(view->Content()->GetChild(Clamp(value, 0, int(options.size()) - 1))));
    // Placed once beside the box, the list would be left behind when the screen changes shape.
    Service<Screen>().EventResized.Add(this, &Dropdown::Hide);
}

void Dropdown::AddItems(Transform* container) {
    for (int index = 0; index < int(options.size()); ++index) {
        const Ref<SceneObject> item = Instantiate("DropdownItem", container);
        item->SetName(fmt::format("option{}", index));
        item->GetComponentInChildren<Text>()->SetText(options[index]);
        const Ref<Toggle> toggle = item->GetComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(index == value);
        // The new state is ignored, so turning the chosen item off closes the list too, and
        // SetValue then finds no change to notify.
        toggle->EventValueChanged.Add(this, [this, index] {
            Hide();
            SetValue(index);
        });
        OnItemCreated(*item);
    }
}

void Dropdown::PlaceBeside(RectTransform& frame) const {
    const RectTransform& area = *frame.ParentRect();
    const std::array<Vector3, 4> corners = GetRectTransform().WorldCorners();
    const Rect own = Rect::FromMinMax(Vector2(area.InverseTransformPoint(corners[0])),
                                      Vector2(area.InverseTransformPoint(corners[2])));
    frame.SetSize(HORIZONTAL, own.width);
    // The layout has to run at the new width before the height is read below.
    RebuildLayout(frame);

    // Y grows upwards. With the box's bottom at 100, a list 80 high and the area's bottom at 0,
    // 100 - 8 - 80 = 12 fits, and the list's top goes to 92. With the box's bottom at 80 the list
    // would reach -8, so it opens above.
    const bool fitsBelow = own.y - LIST_GAP - frame.Size().y >= area.GetRect().y;
    frame.SetPivot({0, fitsBelow ? 1 : 0});
    frame.SetLocalPosition({own.x, fitsBelow ? own.y - LIST_GAP : own.YMax() + LIST_GAP, 0});
}

void Dropdown::Hide() {
    Service<Screen>().EventResized.Remove(this);
    Destroy(std::exchange(list, nullptr));
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (IsInteractable())
        Show();
}

void Dropdown::OnDisabled() {
    Hide();
    Selectable::OnDisabled();
}

} // namespace engine
