#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

class GameDropdown;

/// The sort control of a list: a drop-down of the sort options and a button that flips the direction. A page without
/// the drop-down offers a button that moves to the next option instead.
class UIItemSort : public Component {
public:
    /// With the index of the option chosen; also when code changes the value.
    Event<int> EventDropDownValueChanged;
    Event<> EventSortButtonClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;
    /// The options are text keys; an empty list keeps the options there are.
    void PopulateDropDown(const std::vector<std::string>& dropDownTexts);
    void SetDropDownValue(int index);
    void SetDropDownValueWithoutNotify(int index);
    void SetSortDirection(bool isAscending);
    void DePopulate();
    const Ref<GameDropdown>& DropDown() const { return dropDown; }

private:
    void OnDropDownValueChanged(int index) { EventDropDownValueChanged(index); }
    void OnOptionButtonClicked();
    void OnSortButtonClicked() { EventSortButtonClicked(); }
    void ShowOptionText();

    Ref<GameDropdown> dropDown;
    Ref<GameButton> sortOptionButton;
    Ref<Text> sortOptionText;
    Ref<GameButton> sortButton;
    Ref<SceneObject> sortAscendingIcon;
    Ref<SceneObject> sortDescendingIcon;
    std::vector<std::string> optionKeys;
    int optionIndex = 0;
};

} // namespace pellinor
