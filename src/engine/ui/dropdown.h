#pragma once

#include "engine/ui/button.h"

namespace engine {

class Text;

/// Shows the chosen one of some texts, and opens a list of them when clicked. The list is the theme's "DropdownList".
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Event<int> EventValueChanged;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { RefreshShownValue(); }

    int Value() const { return value; }
    /// Keeps the index in range, and notifies on a change.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }

    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> texts);
    /// Also goes back to index 0, without notifying.
    void ClearOptions() { SetOptions({}); }
    const Ref<Text>& CaptionText() const { return captionText; }
    void RefreshShownValue();

    bool IsExpanded() const { return list.IsLive(); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisabled() override;
    /// Lets a subclass finish each item of the list as it is made.
    virtual void OnItemCreated(SceneObject& item) {}

private:
    void Set(int index, bool notify);
    void AddItems(Transform* container);
    void PlaceBeside(RectTransform& frame) const;

    int value = 0;
    std::vector<std::string> options;
    Ref<Text> captionText;
    Ref<SceneObject> list;
};

} // namespace engine
