#include "game/inventory/widgets/ui_item_sort.h"

namespace pellinor {

REGISTER_COMPONENT(UIItemSort);

void UIItemSort::Describe(Fields& fields) {
    fields("sortOptionButton", sortOptionButton);
    fields("sortOptionText", sortOptionText);
    fields("sortDirectionButton", sortDirectionButton);
    fields("sortAscendingIcon", sortAscendingIcon);
    fields("sortDescendingIcon", sortDescendingIcon);
}

void UIItemSort::OnCreated() {
    sortOptionButton->ButtonClicked.Add(this, &UIItemSort::OnOptionClicked);
    sortDirectionButton->ButtonClicked.Add(this, &UIItemSort::OnDirectionClicked);
}

void UIItemSort::PopulateDropDown(const std::vector<std::string>& keys, int index, bool isAscending) {
    optionKeys = keys;
    selectedIndex = index;
    if (index >= 0 && index < Count(optionKeys))
        LocalizationHelper::SetLocalizedText(sortOptionText.Get(), optionKeys[index]);
    SetSortDirection(isAscending);
}

void UIItemSort::SetSortDirection(bool isAscending) {
    sortAscendingIcon->SetActive(isAscending);
    sortDescendingIcon->SetActive(!isAscending);
}

void UIItemSort::OnOptionClicked() {
    if (optionKeys.empty())
        return;
    const int next = (selectedIndex + 1) % Count(optionKeys);
    PopulateDropDown(optionKeys, next, sortAscendingIcon->IsActiveSelf());
    EventSortDropDownValueChanged(next);
}

} // namespace pellinor
