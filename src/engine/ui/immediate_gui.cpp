/*
 * Turns a list of controls, described anew between Begin and End, into lasting scene objects. Each
 * call appends to `controls`; End compares that list with `shown` and either updates texts or has
 * Rebuild make all elements again. A control's index is its identity, shared by `shown`,
 * `elements` and the click lists. Clicks gather in `clicked`, and the next Begin hands them to the
 * Button calls of that frame.
 */
#include "engine/ui/immediate_gui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(ImmediateGui);

void ImmediateGui::Describe(Fields& fields) {
    fields("labelTemplate", labelTemplate);
    fields("buttonTemplate", buttonTemplate);
    fields("columnTemplate", columnTemplate);
    fields("boxTemplate", boxTemplate);
    fields("scrollTemplate", scrollTemplate);
}

void ImmediateGui::Begin(float size) {
    fontSize = size;
    controls.clear();
    openGroups.clear();
    // Clicks live for one description: those that no Button call picks up are dropped at the next
    // Begin. The clear is needed because a moved-from vector has no guaranteed content.
    pendingClicks = std::move(clicked);
    clicked.clear();
}

void ImmediateGui::Add(Kind kind, std::string_view text, float width, float height) {
    // The parent is the innermost open group, or -1 for this object itself. A label added inside a
    // column at index 0 gets parent 0. Parents thus always come before their children, which
    // Rebuild relies on.
    controls.push_back({kind, std::string(text), width, height, openGroups.empty() ? -1 : openGroups.back()});
}

void ImmediateGui::Label(std::string_view text, float height) {
    Add(Kind::Label, text, 0, height);
}

bool ImmediateGui::Button(std::string_view text, float height, float width) {
    // Taken before Add, so it is the index this button is about to get. Until End runs, `shown`
    // still holds the earlier description, the one the click was made on.
    const int index = static_cast<int>(controls.size());
    Add(Kind::Button, text, width, height);
    // A click counts only while the button stands where it stood and reads as it read.
    return std::ranges::find(pendingClicks, index) != pendingClicks.end() && index < static_cast<int>(shown.size()) &&
           shown[index].kind == Kind::Button && shown[index].text == text;
}

void ImmediateGui::BeginColumn(float width) {
    Add(Kind::Column, {}, width, 0);
    openGroups.push_back(static_cast<int>(controls.size()) - 1);
}

void ImmediateGui::BeginBox(std::string_view title) {
    Add(Kind::Box, title, 0, 0);
    openGroups.push_back(static_cast<int>(controls.size()) - 1);
}

void ImmediateGui::BeginScrollView(float width, float height) {
    Add(Kind::Scroll, {}, width, height);
    openGroups.push_back(static_cast<int>(controls.size()) - 1);
}

void ImmediateGui::EndGroup() {
    // The innermost group is closed, whatever its kind.
    if (openGroups.empty())
        throw std::logic_error("An immediate interface closed a group that it had not opened");
    openGroups.pop_back();
}

void ImmediateGui::End() {
    if (!openGroups.empty())
        throw std::logic_error("An immediate interface ended its frame with a group still open");
    // Texts are left out of the comparison: a label going from "Score 1" to "Score 2" keeps its
    // element, while one more label rebuilds everything. An empty description differs in size from
    // a filled one, so it rebuilds to nothing.
    const bool isSameShape =
        controls.size() == shown.size() &&
        std::ranges::equal(controls, shown, [](const Control& a, const Control& b) { return a.SameShape(b); });
    if (!isSameShape) {
        shown = controls;
        Rebuild();
        return;
    }
    for (size_t index = 0; index < controls.size(); ++index) {
        if (controls[index].text == shown[index].text || !elements[index])
            continue;
        shown[index].text = controls[index].text;
        if (const Ref<Text> text = elements[index]->GetComponentInChildren<Text>(true))
            text->SetText(shown[index].text);
    }
}

const Shared<Template>& ImmediateGui::TemplateOf(Kind kind) const {
    switch (kind) {
    case Kind::Label: return labelTemplate;
    case Kind::Button: return buttonTemplate;
    case Kind::Column: return columnTemplate;
    case Kind::Box: return boxTemplate;
    case Kind::Scroll: return scrollTemplate;
    }
    return labelTemplate;
}

// Returns null when the parent got no element, so that a missing group takes its whole content
// with it. Children of a scroll view go into its content, or under the element itself if it has
// none.
Transform* ImmediateGui::ChildParentOf(int index) const {
    if (index < 0)
        return GetTransform();
    if (!elements[index])
        return nullptr;
    if (shown[index].kind == Kind::Scroll) {
        if (const Ref<ScrollView> view = elements[index]->GetComponent<ScrollView>(); view && view->Content())
            return view->Content();
    }
    return elements[index]->GetTransform();
}

void ImmediateGui::Rebuild() {
    // Every child of this object is destroyed, including one that was not made here. The list is
    // copied first, so that the walk does not depend on the hierarchy it changes.
    const std::vector<Transform*> old = GetTransform()->Children();
    for (Transform* child : old)
        DestroyImmediate(child->GetSceneObject());
    // Sized up front so that a control skipped below leaves an empty entry and the later indices
    // still match `shown`.
    elements.assign(shown.size(), nullptr);
    // Waiting indices refer to the controls just destroyed and could hit a different button now.
    clicked.clear();
    for (size_t index = 0; index < shown.size(); ++index) {
        const Control& control = shown[index];
        const Shared<Template>& from = TemplateOf(control.kind);
        Transform* parent = ChildParentOf(control.parent);
        if (!from || !from->Root() || !parent)
            continue;
        const Ref<SceneObject> element = Instantiate(from->Root(), parent);
        element->SetActive(true);
        elements[index] = element;
        RectTransform* rect = RectTransform::Of(element);
        if (rect && control.width > 0)
            rect->SetSize(HORIZONTAL, control.width);
        if (rect && control.height > 0)
            rect->SetSize(VERTICAL, control.height);
        if (const Ref<Text> text = element->GetComponentInChildren<Text>(true)) {
            text->SetText(control.text);
            text->SetFontSize(fontSize);
        }
        if (control.kind == Kind::Button) {
            // The class needs its namespace here, because the member function Button hides its
            // name. The handler keeps the index, which stays right because a change of order makes
            // new elements.
            if (const Ref<engine::Button> button = element->GetComponent<engine::Button>())
                button->EventClicked.Add(this, [this, index] { clicked.push_back(static_cast<int>(index)); });
        }
    }
}

std::vector<std::string> ImmediateGui::ShownTexts() const {
    std::vector<std::string> texts;
    for (const Control& control : shown) {
        if (!control.text.empty())
            texts.push_back(control.text);
    }
    return texts;
}

// Takes the first match and queues its index as a real click does, so Button answers true only
// after the next Begin.
bool ImmediateGui::ClickButton(std::string_view text) {
    for (size_t index = 0; index < shown.size(); ++index) {
        if (shown[index].kind == Kind::Button && shown[index].text == text) {
            clicked.push_back(static_cast<int>(index));
            return true;
        }
    }
    return false;
}

} // namespace engine
