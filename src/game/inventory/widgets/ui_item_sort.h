#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// The sort control of a list: a button that moves to the next option and one that flips the direction.
class UIItemSort : public Component {
public:
    /// With the index of the option chosen.
    Event<int> EventSortDropDownValueChanged;
    Event<> EventSortDirectionButtonClicked;

    void Describe(Fields& fields) override;
    /// The options are text keys.
    void PopulateDropDown(const std::vector<std::string>& optionKeys, int index, bool isAscending);
    void SetSortDirection(bool isAscending);
    int SelectedIndex() const { return selectedIndex; }

private:
    void OnCreated() override;
    void OnOptionClicked();
    void OnDirectionClicked() { EventSortDirectionButtonClicked(); }

    Ref<GameButton> sortOptionButton;
    Ref<Text> sortOptionText;
    Ref<GameButton> sortDirectionButton;
    Ref<SceneObject> sortAscendingIcon;
    Ref<SceneObject> sortDescendingIcon;
    std::vector<std::string> optionKeys;
    int selectedIndex = 0;
};

} // namespace pellinor
