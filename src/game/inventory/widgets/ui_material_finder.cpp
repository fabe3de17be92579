/*
 * Lists the sources of an item as rows in a scrolling box, together with the item's details. Data
 * flows down from the finder's Populate to each row and to the details. A click travels back up:
 * the button tells its row, the row adds the navigation object it stored, and the finder raises
 * its own event with it. Going to the place is left to the listeners of that event.
 */
#include "game/inventory/widgets/ui_material_finder.h"

#include "engine/ui/scroll_view.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"

namespace pellinor {
namespace {

constexpr Logger LOG("MaterialFinderDropAreaModel| ");

} // namespace

REGISTER_COMPONENT(UIMaterialDropArea);
REGISTER_COMPONENT(UIMaterialFinderItemDetails);
REGISTER_COMPONENT(UIMaterialFinder);
REGISTER_COMPONENT(UIMaterialFinderGroup);

void UIMaterialDropArea::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("headerText", headerText);
    fields("descriptionText", descriptionText);
    fields("button", button);
    fields("clearStarContainer", clearStarContainer);
    fields("clearStars", clearStars);
}

void UIMaterialDropArea::OnCreated() {
    button->EventButtonClicked.Add(this, &UIMaterialDropArea::OnButtonClicked);
}

void UIMaterialDropArea::OnDestroyed() {
    if (button)
        button->EventButtonClicked.Remove(this);
}

void UIMaterialDropArea::Populate(const UIMaterialDropAreaModel& model) {
    if (model.HeaderTextKey.empty())
        return;
    LocalizationHelper::SetLocalizedText(headerText.Get(), model.HeaderTextKey);
    const bool hasDescription = !model.DescriptionTextKey.empty();
    descriptionText->GetSceneObject()->SetActive(hasDescription);
    // Parameters are optional; a description without them is set with an empty list.
    if (hasDescription)
        LocalizationHelper::SetLocalizedText(descriptionText.Get(), model.DescriptionTextKey,
                                             model.DescriptionTextParams.value_or(std::vector<std::string>()));
    button->Populate(model.ButtonModel);
    clearStarContainer->SetActive(model.IsShowStars);
    if (model.IsShowStars) {
        for (int index = 0; index < Count(clearStars); ++index) {
            // The order of the tests matters: first that there is a list, then that it reaches
            // this star, then its value. With 3 stars and the list {true, false}, the first star
            // lights and the other two stay dark.
            const bool isCompleted = model.IsObjectivesCompleted && index < Count(*model.IsObjectivesCompleted) &&
                                     (*model.IsObjectivesCompleted)[index];
            clearStars[index]->SetActive(isCompleted);
        }
    }
    // Kept for OnButtonClicked, which sends it with the click, so a reused row leads to its newest
    // source.
    navigationObject = model.NavigationObject;
}

// Clears the button alone; texts, stars and navigation object stay until the next Populate.
void UIMaterialDropArea::Depopulate() {
    button->Depopulate();
}

void UIMaterialFinderItemDetails::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("itemName", itemName);
    fields("itemDescription", itemDescription);
    fields.Optional("itemNode", itemNode);
}

void UIMaterialFinderItemDetails::Populate(const UIMaterialFinderItemDetailModel& model) {
    // The node is optional on the page and the item is optional in the model, so both must be
    // there before it is filled.
    if (itemNode && model.Model)
        itemNode->Populate(*model.Model);
    for (const auto& [label, key] :
         {std::pair(itemName.Get(), &model.ItemName), std::pair(itemDescription.Get(), &model.ItemDescription)}) {
        // An empty key clears the label, so the text of the item shown before does not linger.
        if (key->empty())
            LocalizationHelper::ClearLocalizedTextValues(label);
        else
            LocalizationHelper::SetLocalizedText(label, *key);
    }
}

void UIMaterialFinder::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("scrollRect", scrollRect);
    fields("finderBoxPosition", finderBoxPosition);
    fields("dropAreaTemplate", dropAreaTemplate);
    fields("dropAreaParent", dropAreaParent);
    fields.Optional("NoSourceText", NoSourceText);
    fields.Optional("backgroundButton", backgroundButton);
    fields("itemDetails", itemDetails);
}

void UIMaterialFinder::OnCreated() {
    // A box without this button still lists its sources; it only goes without the background click
    // event.
    if (!backgroundButton) {
        Logger("UIMaterialFinder| ").Error(" background button is missing.");
        return;
    }
    backgroundButton->ButtonClicked.Add(this, &UIMaterialFinder::OnBackgroundClicked);
}

void UIMaterialFinder::OnDestroyed() {
    for (const Ref<UIMaterialDropArea>& row : dropAreas) {
        // The listener must come off before the list is cleared, as the list is how the finder
        // reaches its rows.
        if (row)
            row->EventButtonClicked.Remove(this);
    }
    if (backgroundButton)
        backgroundButton->ButtonClicked.Remove(this);
    dropAreas.clear();
}

void UIMaterialFinder::SetBoxPosition(const RectTransform& reference) {
    finderBoxPosition->SetPosition(reference.Position());
}

void UIMaterialFinder::Populate(const MaterialFinderDropAreaModel* model, bool isResetScrollRectPos) {
    if (!model) {
        LOG.Error("Populate: UIMaterialFinderModel is null.");
        return;
    }
    const int rows = Count(model->DropAreas);
    if (NoSourceText)
        NoSourceText->SetActive(rows == 0);
    while (Count(dropAreas) < rows) {
        const Ref<UIMaterialDropArea> row = Instantiate(dropAreaTemplate.Get(), dropAreaParent.Get());
        // Added once, when the row is made; a row used again already has its listener.
        row->EventButtonClicked.Add(this, &UIMaterialFinder::OnDropAreaClicked);
        dropAreas.push_back(row);
    }
    // With the flag off, a refresh leaves the player's scroll position alone.
    if (isResetScrollRectPos)
        scrollRect->SetVerticalNormalizedPosition(1);
    // Runs over the whole pool, not just the sources: with 4 rows held and 2 sources, rows 0 and 1
    // are filled and rows 2 and 3 switched off. The test on rows also keeps the read of DropAreas
    // in range.
    for (int index = 0; index < Count(dropAreas); ++index) {
        dropAreas[index]->GetSceneObject()->SetActive(index < rows);
        if (index < rows)
            dropAreas[index]->Populate(model->DropAreas[index]);
    }
    itemDetails->Populate(model->ItemDetail);
}

void UIMaterialFinder::Depopulate() {
    for (const Ref<UIMaterialDropArea>& row : dropAreas)
        row->Depopulate();
}

// The finders are bound here as the page lists them; the group neither creates nor fills them, so
// its users do that through MaterialFinders.
void UIMaterialFinderGroup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("MaterialFinders", materialFinders);
}

} // namespace pellinor
