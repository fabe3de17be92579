/*
 * Lets the player pick a list's sort option, through a drop-down or a button that steps to the
 * next one, and ask for a change of direction. It sorts nothing and does not remember the
 * direction: choices leave as events, and SetSortDirection has to be called to switch the icons.
 * PopulateDropDown must supply options before the step button has any effect.
 */
#include "game/inventory/widgets/ui_item_sort.h"

#include "game/ui/widgets/game_toggle.h"

namespace pellinor {

REGISTER_COMPONENT(UIItemSort);

void UIItemSort::Describe(Fields& fields) {
    fields.Optional("dropDown", dropDown);
    fields.Optional("sortOptionButton", sortOptionButton);
    fields.Optional("sortOptionText", sortOptionText);
    fields("sortButton", sortButton);
    fields("sortAscendingIcon", sortAscendingIcon);
    fields("sortDescendingIcon", sortDescendingIcon);
}

void UIItemSort::OnCreated() {
    if (dropDown)
        dropDown->AddListener(Bind(this, &UIItemSort::OnDropDownValueChanged));
    if (sortOptionButton)
        sortOptionButton->ButtonClicked.Add(this, &UIItemSort::OnOptionButtonClicked);
    if (sortButton)
        sortButton->ButtonClicked.Add(this, &UIItemSort::OnSortButtonClicked);
}

void UIItemSort::OnDestroyed() {
    if (dropDown)
        dropDown->RemoveListener(this);
    if (sortOptionButton)
        sortOptionButton->ButtonClicked.Remove(this);
    if (sortButton)
        sortButton->ButtonClicked.Remove(this);
}

void UIItemSort::PopulateDropDown(const std::vector<std::string>& dropDownTexts) {
    if (dropDownTexts.empty())
        return;
    optionKeys = dropDownTexts;
    optionIndex = 0;
    if (dropDown) {
        dropDown->ClearOptions();
        dropDown->SetLocalizedOptions(optionKeys);
    }
    ShowOptionText();
}

void UIItemSort::SetDropDownValue(int index) {
    if (dropDown) {
        // The drop-down reports a change made here as it does one made by the player.
        dropDown->SetValue(index);
        return;
    }
    // Compared before optionIndex is overwritten, or the test could never be true. Setting the
    // current index again refreshes the text but raises no event.
    const bool isChange = index != optionIndex;
    optionIndex = index;
    ShowOptionText();
    if (isChange)
        EventDropDownValueChanged(index);
}

// Brings the control in line with a choice the caller already knows of, without raising the change
// event.
void UIItemSort::SetDropDownValueWithoutNotify(int index) {
    optionIndex = index;
    if (dropDown)
        dropDown->SetValueWithoutNotify(index);
    ShowOptionText();
}

void UIItemSort::SetSortDirection(bool isAscending) {
    sortAscendingIcon->SetActive(isAscending);
    sortDescendingIcon->SetActive(!isAscending);
}

void UIItemSort::DePopulate() {
    optionKeys.clear();
    optionIndex = 0;
    if (dropDown)
        dropDown->SetLocalizedOptions({});
}

void UIItemSort::OnOptionButtonClicked() {
    // Without options there is nothing to step to, and the remainder below would divide by zero.
    if (optionKeys.empty())
        return;
    // Wraps at the end: with 3 options the index goes 0, 1, 2 and back to 0.
    SetDropDownValue((optionIndex + 1) % Count(optionKeys));
}

void UIItemSort::ShowOptionText() {
    // An index outside the options leaves the text as it was and never reads past the list.
    if (sortOptionText && optionIndex >= 0 && optionIndex < Count(optionKeys))
        LocalizationHelper::SetLocalizedText(sortOptionText.Get(), optionKeys[optionIndex]);
}

} // namespace pellinor
