/*
 * Drives a row of act nodes, the nodes themselves and a difficulty button with a lock. The row
 * rents nodes when a model needs more than it has, fills them in order and passes a tapped node's
 * id on to its own listeners. Centring runs a frame later through the coroutine helper, or waits
 * until the row is enabled if it was filled while hidden. The row's Initialize has to come before
 * SetData, or the request to centre is dropped.
 */
#include "game/operation/widgets/ui_generic_act_selection.h"

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/foundation/coroutine_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localized_components.h"
#include "game/ui/widgets/game_button.h"

#include <utility>

namespace pellinor {

void UIGenericActNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("button", button);
    fields("actNameText", actNameText);
    fields("completedObjectives", completedObjectives);
    fields("highlightObject", highlightObject);
    fields("clearCountObject", clearCountObject);
    fields("clearCountText", clearCountText);
    fields("lockObject", lockObject);
    fields("dotObject", dotObject);
}

void UIGenericActNode::Initialize() {
    // The button is cleared before the handler is added, so a pooled node that is initialized
    // again does not report one tap twice.
    button->ClearListener();
    button->ButtonClicked.Add(this, &UIGenericActNode::OnClicked);
}

void UIGenericActNode::SetData(const UIGenericActNodeModel& model) {
    actID = model.ActID;
    if (!model.LocalizationName.empty())
        LocalizationHelper::SetLocalizedText(actNameText.Get(), model.LocalizationName, model.LocalizationNameParams);
    else
        actNameText->SetText("");
    // The loop follows the marks of the template, not the flags of the model, and at() throws when
    // flags run out. A node with three marks needs at least three flags; a fourth flag would be
    // ignored.
    for (int index = 0; index < Count(completedObjectives); ++index)
        completedObjectives[index]->SetActive(model.IsObjectivesCompleted.at(index));
    lockObject->SetActive(model.IsLocked);
    highlightObject->SetActive(model.IsHighlight);
    clearCountObject->SetActive(model.ShowClearCount);
    if (model.ShowClearCount)
        clearCountText->SetText(
            LocalizationHelper::GetLocalizedString(model.PlayedCountLocalizationKey, model.PlayedCountParams));
    dotObject->SetActive(model.ShowDotObject);
}

void UIGenericActNode::Dispose() {
    if (button)
        button->ClearListener();
    actID.clear();
}

REGISTER_COMPONENT(UIGenericActNode);

void UIGenericActSelection::Describe(Fields& fields) {
    fields("actNodeTemplate", actNodeTemplate);
    fields("scrollRect", scrollRect);
    fields("container", container);
}

void UIGenericActSelection::Initialize() {
    coroutineHelper = CoroutineHelper::Get();
}

// The row only grows; nodes beyond the models are switched off for the next fill.
void UIGenericActSelection::SetData(const UIGenericActSelectionModel& model) {
    const int count = Count(model.ActNodeModelList);
    if (Count(actNodeList) < count) {
        // New nodes join while the container is off: a row that grows from 3 nodes to 8 comes back
        // on once, with all five in place.
        container->GetSceneObject()->SetActive(false);
        while (Count(actNodeList) < count) {
            const Ref<UIGenericActNode> node = actNodeTemplate->Rent(container.Get());
            node->GetTransform()->SetLocalPosition({0, 0, 0});
            node->GetTransform()->SetLocalRotation(Quaternion{1, 0, 0, 0});
            node->Initialize();
            // Subscribed once, when the node is rented, and not on each fill, so filling the row
            // again adds no second handler.
            node->EventActSelected.Add(this, &UIGenericActSelection::OnActSelected);
            actNodeList.push_back(node);
        }
        container->GetSceneObject()->SetActive(true);
    }
    for (int index = 0; index < Count(actNodeList); ++index) {
        const Ref<UIGenericActNode>& node = actNodeList[index];
        node->GetSceneObject()->SetActive(index < count);
        if (index < count)
            node->SetData(model.ActNodeModelList[index]);
    }
    if (model.IsFocusActIndex)
        FocusActIndex(model.FocusActIndex);
}

// The last request wins: a pending index is forgotten and a routine still under way is replaced.
// Without the helper, before Initialize or after Dispose, the call does nothing.
void UIGenericActSelection::FocusActIndex(int index) {
    if (!coroutineHelper)
        return;
    pendingFocusIndex.reset();
    if (!GetSceneObject()->IsActiveInHierarchy()) {
        // A routine started while the row was visible must not move it to an older index after the
        // new one has been stored.
        coroutineHelper->Stop(containerPositionRoutine);
        containerPositionRoutine = nullptr;
        pendingFocusIndex = index;
        return;
    }
    containerPositionRoutine =
        coroutineHelper->Restart(containerPositionRoutine, ContainerPositionRoutine(index), this);
}

void UIGenericActSelection::OnEnabled() {
    // The pending index is taken out before it is used, so one request centres the row once.
    // FocusActIndex can store it again if the row turns out to be still hidden.
    if (const std::optional<int> index = std::exchange(pendingFocusIndex, std::nullopt))
        FocusActIndex(*index);
}

// The node's anchor point comes to the middle of the viewport; the content's ends are not respected.
Routine UIGenericActSelection::ContainerPositionRoutine(int index) {
    // The container or the scroll view may go away during this frame, hence the checks after it.
    co_await NextFrame();
    if (!container || !scrollRect)
        co_return;
    // Positions of freshly filled nodes are settled by the layout, so it is rebuilt before the
    // child's position is read below.
    RebuildLayout(*container);
    if (index < 0 || index >= container->ChildCount())
        co_return;
    const auto* child = dynamic_cast<const RectTransform*>(container->GetChild(index));
    if (!child)
        co_return;
    const float viewportWidth = scrollRect->Viewport().GetRect().width;
    // With a viewport 1000 wide, a node at x 700 gives 500 - 700 = -200, so the content moves left
    // by 200. A node at x 200 gives +300, which leaves a gap before the first node. The vertical
    // position is kept.
    container->SetAnchoredPosition(
        {viewportWidth * 0.5f - child->AnchoredPosition().x, container->AnchoredPosition().y});
}

void UIGenericActSelection::Dispose() {
    for (const Ref<UIGenericActNode>& node : actNodeList)
        if (node) {
            // The handler goes before the node returns to the pool, so its next user's taps do not
            // reach this row.
            node->EventActSelected.Remove(this);
            node->Dispose();
            node->Return();
        }
    if (coroutineHelper)
        coroutineHelper->Stop(containerPositionRoutine);
    containerPositionRoutine = nullptr;
    pendingFocusIndex.reset();
    coroutineHelper = nullptr;
}

REGISTER_COMPONENT(UIGenericActSelection);

void UIActDifficultyButton::Describe(Fields& fields) {
    fields("difficultyText", difficultyText);
    fields("selectButton", selectButton);
    fields("selectedIndicator", selectedIndicator);
    fields("unlockedIndicator", unlockedIndicator);
    fields("lockedIndicator", lockedIndicator);
    fields("requiredLevelText", requiredLevelText);
    fields.Optional("requiredLevelLabel", requiredLevelLabel);
}

void UIActDifficultyButton::Init() {
    selectButton->ButtonClicked.Add(this, &UIActDifficultyButton::OnClicked);
}

// An unlocked button keeps whatever level text it had: only a lock writes it.
void UIActDifficultyButton::Populate(const UIActDifficultyButtonModel& model) {
    actId = model.ActId;
    ShowDifficultyText(model.ButtonTextKey, model.LocalizedButtonText);
    selectedIndicator->SetActive(model.IsSelected);
    unlockedIndicator->SetActive(!model.IsLocked);
    lockedIndicator->SetActive(model.IsLocked);
    // Unlike an act node, which still reports its tap when locked, a locked difficulty takes none.
    selectButton->SetInteractable(!model.IsLocked);
    if (model.IsLocked) {
        requiredLevelText->SetText(model.RequiredLevelText);
        // A lock that no team level opens, such as a difficulty opened by clearing the one before, names no level.
        if (requiredLevelLabel)
            requiredLevelLabel->SetActive(!model.RequiredLevelText.empty());
    }
}

// The key wins over the plain text when both are given, and only the key's text follows a change
// of language.
void UIActDifficultyButton::ShowDifficultyText(const std::string& key, const std::string& text) {
    if (!key.empty()) {
        LocalizationHelper::SetLocalizedText(difficultyText.Get(), key);
        return;
    }
    // A key left from before would bring its own text back on the next change of language.
    if (const Ref<LocalizedText> localized = difficultyText->GetComponent<LocalizedText>())
        localized->SetLocalizedText("");
    difficultyText->SetText(text);
}

void UIActDifficultyButton::Depopulate() {
    // Goes through the same path as a fill, so that a key from the last use is dropped along with
    // its text.
    ShowDifficultyText("", "");
    requiredLevelText->SetText("");
    actId.clear();
}

void UIActDifficultyButton::Dispose() {
    if (selectButton)
        selectButton->ButtonClicked.Remove(this);
}

REGISTER_COMPONENT(UIActDifficultyButton);

} // namespace pellinor
