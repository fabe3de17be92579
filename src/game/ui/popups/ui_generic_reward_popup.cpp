/*
 * Builds a reward popup from a model: the public Show methods pick the header and body, lay the
 * cells out in rows, subscribe the close button and show the popup. Cells, rows and notice lines
 * are recorded as they are made, so that Cleanup can return the first two and destroy the last.
 * Close waits for the popup to close before it raises its event and disposes, while
 * CloseImmediately does both at once.
 */
#include "game/ui/popups/ui_generic_reward_popup.h"

#include "game/foundation/logging.h"

#include <cmath>

namespace pellinor {
namespace {

constexpr Logger LOG;

} // namespace

REGISTER_COMPONENT(UIGenericRewardPopup);

void UIGenericRewardPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("bigRewardTemplate", bigRewardTemplate);
    fields("smallRewardTemplate", smallRewardTemplate);
    fields("rewardGroupTemplate", rewardGroupTemplate);
    fields("rewardPanelRect", rewardPanelRect);
    fields("rewardPanelLayoutGroup", rewardPanelLayoutGroup);
    fields("rewardContent", rewardContent);
    fields("notiTextContent", notiTextContent);
    fields("genericRewardHeader", genericRewardHeader);
    fields("levelUpRewardHeader", levelUpRewardHeader);
    fields("levelText", levelText);
    fields("closeButton", closeButton);
    fields("notiTextTemplate", notiTextTemplate);
    fields("descriptionText", descriptionText);
    fields("tapAnywhereTextObject", tapAnywhereTextObject);
}

// The returned map is the popup's own member, so the reference sees it emptied once Cleanup has
// run.
const UIRewardCells& UIGenericRewardPopup::ShowRewards(const UIRewardPopupModel& rewardPopupModel) {
    SetBodies(false, false, false);
    return Fill(rewardPopupModel.RewardItems);
}

const UIRewardCells&
UIGenericRewardPopup::ShowLevelUpRewards(const UILevelUpRewardPopupModel& levelUpRewardPopupModel) {
    SetBodies(true, false, !levelUpRewardPopupModel.NotificationStringList.empty());
    levelText->SetText(std::to_string(levelUpRewardPopupModel.Level));
    // Fill is not used here, since it would show the popup before the notice lines exist.
    PopulateRewards(levelUpRewardPopupModel.RewardItems);
    PopulateNotificationTexts(levelUpRewardPopupModel.NotificationStringList);
    Subscribe();
    Show();
    return rewardItems;
}

const UIRewardCells&
UIGenericRewardPopup::ShowDescriptionRewards(const UIDescriptionRewardPopupModel& descriptionRewardPopupModel) {
    SetBodies(false, true, false);
    LocalizationHelper::SetLocalizedText(descriptionText, descriptionRewardPopupModel.DescriptionKey,
                                         descriptionRewardPopupModel.DescriptionParams);
    return Fill(descriptionRewardPopupModel.RewardItems);
}

// Picks what surrounds the rewards. The two headers exclude each other, and notices take the place
// of the tap-anywhere text: (true, false, true) gives the level-up header and the notices without
// that text, while (false, false, false) gives the generic header with it.
void UIGenericRewardPopup::SetBodies(bool isLevelUp, bool isDescription, bool hasNotices) {
    genericRewardHeader->SetActive(!isLevelUp);
    levelUpRewardHeader->SetActive(isLevelUp);
    descriptionText->SetActive(isDescription);
    notiTextContent->SetActive(isLevelUp && hasNotices);
    tapAnywhereTextObject->SetActive(!hasNotices);
}

const UIRewardCells& UIGenericRewardPopup::Fill(const UIRewardItemModels& rewardModels) {
    PopulateRewards(rewardModels);
    Subscribe();
    Show();
    return rewardItems;
}

// Uses big cells only if all the shown rewards fit in one row of them, and otherwise small cells
// over as many rows as needed. If four big cells fit and five rewards are shown, all five are
// small. It appends to the cells and rows already held; only Cleanup clears them.
void UIGenericRewardPopup::PopulateRewards(const UIRewardItemModels& rewardModels) {
    // An empty place has nothing to show, and no cell.
    std::vector<const UIRewardItemModel*> shown;
    for (const std::optional<UIRewardItemModel>& model : rewardModels) {
        if (model)
            shown.push_back(&*model);
    }
    Ref<UIRewardItem> cellTemplate = bigRewardTemplate;
    int capacity = GetRewardCountPerGroupByItemWidth(cellTemplate->GetRectTransform().Size().x);
    if (capacity < Count(shown)) {
        cellTemplate = smallRewardTemplate;
        capacity = GetRewardCountPerGroupByItemWidth(cellTemplate->GetRectTransform().Size().x);
    }

    // Rented before the loop, so even an empty list leaves one empty row.
    Ref<UIRewardGroupItem> row = GetRewardGroup();
    int inRow = 0;
    for (const UIRewardItemModel* model : shown) {
        // The check comes before a cell is placed, so a new row is rented only when another cell
        // is waiting. With a capacity of 3, seven rewards fill rows of 3, 3 and 1, and six leave
        // no empty third row.
        if (inRow >= capacity) {
            row = GetRewardGroup();
            inRow = 0;
        }
        const Ref<UIRewardItem> cell = cellTemplate->Rent(row->ItemParent());
        cell->GetTransform()->SetLocalScale({1, 1, 1});
        cell->Initialize();
        cell->SetData(*model);
        // Cleanup removes this again, so a cell rented later by someone else does not report to
        // this popup.
        cell->EventRewardClicked.Add(this, &UIGenericRewardPopup::OnRewardClicked);
        rewardItems[cell] = *model;
        ++inRow;
    }
}

// A row of n cells has n - 1 gaps, so one extra spacing is added to the room and the sum is
// divided by width plus spacing. With a panel of 500, paddings of 20 and 10, spacing 10 and cells
// 110 wide, the room is 480, and 480 / 120 gives 4 cells.
int UIGenericRewardPopup::GetRewardCountPerGroupByItemWidth(float itemWidth) const {
    // The cast is unchecked, so the row template's layout group must be a LinearLayoutGroup.
    const auto& rowLayout = static_cast<const LinearLayoutGroup&>(*rewardGroupTemplate->GetLayoutGroup());
    const float spacing = rowLayout.Spacing();
    const float room = rewardPanelRect->Size().x - rewardPanelLayoutGroup->Padding().Total(HORIZONTAL) -
                       rowLayout.Padding().Total(HORIZONTAL) + spacing;
    return FloorToInt(room / (spacing + itemWidth));
}

void UIGenericRewardPopup::PopulateNotificationTexts(const std::vector<std::string>& notificationStringList) {
    for (const std::string& notice : notificationStringList) {
        const Ref<SceneObject> line = GetNotificationText();
        // Activated explicitly, so the template itself can stay inactive.
        line->SetActive(true);
        for (const Ref<Text>& text : line->GetComponentsInChildren<Text>(true))
            text->SetText(notice);
    }
}

Ref<UIRewardGroupItem> UIGenericRewardPopup::GetRewardGroup() {
    const Ref<UIRewardGroupItem> row = rewardGroupTemplate->Rent(rewardContent);
    row->GetTransform()->SetLocalScale({1, 1, 1});
    rewardGroups.push_back(row);
    return row;
}

Ref<SceneObject> UIGenericRewardPopup::GetNotificationText() {
    // Instantiated rather than rented, which is why Cleanup destroys these lines instead of
    // returning them.
    const Ref<SceneObject> line = Instantiate(notiTextTemplate.Get(), notiTextContent);
    notiTexts.push_back(line);
    return line;
}

void UIGenericRewardPopup::Subscribe() {
    closeButton->ButtonClicked.Add(this, &UIGenericRewardPopup::Close);
}

void UIGenericRewardPopup::Unsubscribe() {
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
}

void UIGenericRewardPopup::Close() {
    // Unsubscribing first keeps a second tap during the closing from starting another close.
    Unsubscribe();
    CloseThen(Bind(this, &UIGenericRewardPopup::OnClosed));
}

void UIGenericRewardPopup::OnClosed() {
    // Raised while the cells and rows are still in place; Dispose gives them back afterwards.
    EventRewardPopupClosed(this);
    Dispose();
}

void UIGenericRewardPopup::CloseImmediately() {
    // The qualified call runs the base close and not this class's override, which would put off
    // the event.
    Popup::Close();
    Unsubscribe();
    EventRewardPopupClosed(this);
    Dispose();
}

void UIGenericRewardPopup::Dispose() {
    CancelClose();
    // Rented cells and rows go back before the scene object is destroyed, so they are not
    // destroyed with it.
    Cleanup();
    Destroy(GetSceneObject());
}

void UIGenericRewardPopup::Cleanup() {
    std::vector<Ref<UIRewardItem>> cells;
    for (const auto& [cell, model] : rewardItems)
        cells.push_back(cell);
    // Listeners get the list before any cell is returned. It may hold dead references, which the
    // loop below logs and skips.
    EventRewardCleanupStarted(cells);
    for (const Ref<UIRewardItem>& cell : cells) {
        if (!cell.IsLive()) {
            LOG.Error("UIGenericRewardPopup Null item exist in reward items");
            continue;
        }
        cell->EventRewardClicked.Remove(this);
        cell->Dispose();
        cell->Return();
    }
    rewardItems.clear();
    // Rows go back after their cells. The exchange empties the member first, so RowCount() is
    // already 0 while they are returned.
    for (const Ref<UIRewardGroupItem>& row : std::exchange(rewardGroups, {})) {
        if (row.IsLive())
            row->Return();
        else
            LOG.Error("UIGenericRewardPopup Null group exist in reward groups");
    }
    for (const Ref<SceneObject>& line : std::exchange(notiTexts, {})) {
        if (line.IsLive())
            Destroy(line);
        else
            LOG.Error("UIGenericRewardPopup Null notiText exist in notification Texts");
    }
}

} // namespace pellinor
