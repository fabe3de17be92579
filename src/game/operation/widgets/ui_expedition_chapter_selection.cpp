/*
 * Fills a scrolling list of chapter nodes from a model and passes their taps up to the owner.
 * SetData rents nodes until there are enough, switches off the surplus, hands out the chapter
 * models and starts a routine that centres the focused chapter a frame later. A tap travels from a
 * node's button, through its event with the stored chapter ID, to the list's own event. Initialize
 * has to run before SetData for the centring to happen, since it fetches the coroutine helper.
 */
#include "game/operation/widgets/ui_expedition_chapter_selection.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/coroutine_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void UIExpeditionChapterSelectionNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("button", button);
    fields("chapterTitle", chapterTitle);
    fields("normalProgression", normalProgression);
    fields("hardProgression", hardProgression);
    fields("nightmareProgression", nightmareProgression);
    fields("notificationObject", notificationObject);
    fields("highlightObject", highlightObject);
    fields("completedObject", completedObject);
    fields("comingSoonObject", comingSoonObject);
}

void UIExpeditionChapterSelectionNode::Initialize() {
    // A pooled node can be initialized again after an earlier use; without the clearing, one tap
    // would raise the event twice.
    button->ClearListener();
    button->ButtonClicked.Add(this, &UIExpeditionChapterSelectionNode::OnClicked);
}

void UIExpeditionChapterSelectionNode::SetData(const UIExpeditionChapterSelectionNodeModel& model) {
    chapterID = model.ChapterID;
    chapterTitle->SetText(std::to_string(model.ChapterNumber));
    notificationObject->SetActive(model.HasNotification);
    const std::tuple<Text*, const std::string*, const std::vector<std::string>*> progressions[] = {
        {normalProgression.Get(), &model.NormalProgressionLocalizationKey, &model.NormalProgressionParams},
        {hardProgression.Get(), &model.HardProgressionLocalizationKey, &model.HardProgressionParams},
        {nightmareProgression.Get(), &model.NightmareProgressionLocalizationKey, &model.NightmareProgressionParams}};
    for (const auto& [text, key, parameters] : progressions) {
        text->SetText(LocalizationHelper::GetLocalizedString(*key, *parameters));
        text->GetSceneObject()->SetActive(!model.IsCompleted);
    }
    // An earlier fill may have used this node as the coming-soon one, with its button off; this
    // makes it take taps again.
    SetActiveComingSoonObject(false);
    completedObject->SetActive(model.IsCompleted);
    SetHighlight(model.IsHighlight);
}

// Leaves the highlight and the button alone; SetData of the list sets both right after this call.
void UIExpeditionChapterSelectionNode::ClearChapter() {
    chapterID.clear();
    for (Text* text : {chapterTitle.Get(), normalProgression.Get(), hardProgression.Get(), nightmareProgression.Get()})
        text->SetText({});
    notificationObject->SetActive(false);
    completedObject->SetActive(false);
}

// The coming-soon node takes no tap.
void UIExpeditionChapterSelectionNode::SetActiveComingSoonObject(bool isActive) {
    comingSoonObject->SetActive(isActive);
    button->SetInteractable(!isActive);
}

void UIExpeditionChapterSelectionNode::Dispose() {
    if (button)
        button->ClearListener();
}

REGISTER_COMPONENT(UIExpeditionChapterSelectionNode);

void UIExpeditionChapterSelection::Describe(Fields& fields) {
    fields("backButton", backButton);
    fields("bgButton", bgButton);
    fields("chapterNodeTemplate", chapterNodeTemplate);
    fields("scrollRect", scrollRect);
    fields("container", container);
}

void UIExpeditionChapterSelection::Initialize() {
    for (ButtonWithEvent* button : {backButton.Get(), bgButton.Get()}) {
        button->ButtonClicked.Remove(this);
        button->ButtonClicked.Add(this, &UIExpeditionChapterSelection::OnClose);
    }
    coroutineHelper = CoroutineHelper::Get();
}

void UIExpeditionChapterSelection::SetData(const UIExpeditionChapterSelectionModel& model) {
    // Five chapters with more to come need six nodes: indices 0 to 4 for the chapters, 5 for the
    // coming-soon node.
    const int count = Count(model.ChapterSelectionNodeList) + (model.IsShowComingSoon ? 1 : 0);
    if (Count(chapterNodeList) < count) {
        container->GetSceneObject()->SetActive(false);
        while (Count(chapterNodeList) < count) {
            const Ref<UIExpeditionChapterSelectionNode> node = chapterNodeTemplate->Rent(container.Get());
            node->GetTransform()->SetLocalPosition(Vector3(0));
            node->GetTransform()->SetLocalRotation(Quaternion{1, 0, 0, 0});
            node->Initialize();
            // Subscribed once, when the node is rented, so that refilling it later adds no second
            // listener.
            node->EventChapterSelected.Add(this, &UIExpeditionChapterSelection::OnChapterSelected);
            chapterNodeList.push_back(node);
        }
        container->GetSceneObject()->SetActive(true);
    }
    // Nodes beyond this fill are switched off, so that a shorter list shows no chapter of an earlier one.
    for (int index = 0; index < Count(chapterNodeList); ++index)
        chapterNodeList[index]->GetSceneObject()->SetActive(index < count);
    for (int index = 0; index < Count(model.ChapterSelectionNodeList); ++index)
        chapterNodeList[index]->SetData(model.ChapterSelectionNodeList[index]);
    if (model.IsShowComingSoon) {
        // The chapters end at count - 2, so this node got no model in the loop above. The index is
        // valid because the flag itself makes count at least 1.
        const Ref<UIExpeditionChapterSelectionNode>& last = chapterNodeList[count - 1];
        last->ClearChapter();
        last->SetActiveComingSoonObject(true);
        last->SetHighlight(false);
    }
    // The old handle goes back into Restart, so that a newer fill's focus replaces a centring
    // still waiting for its frame.
    if (coroutineHelper)
        containerPositionRoutine =
            coroutineHelper->Restart(containerPositionRoutine, ContainerPositionRoutine(model.FocusChapterIndex), this);
}

Routine UIExpeditionChapterSelection::ContainerPositionRoutine(int index) {
    // The child's position is read one frame after the fill, when newly added nodes have had time
    // to be laid out. The references are checked after the wait because they may be gone by then.
    co_await NextFrame();
    if (!container || !scrollRect || index < 0 || index >= container->ChildCount())
        co_return;
    const auto* child = dynamic_cast<const RectTransform*>(container->GetChild(index));
    if (!child)
        co_return;
    const float viewportHeight = scrollRect->Viewport().GetRect().height;
    // Puts the child at half the viewport's height: with a height of 800 and a child at y -1000,
    // the container goes to -400 + 1000 = 600. The x stays as it is.
    container->SetAnchoredPosition(
        {container->AnchoredPosition().x, viewportHeight * -0.5f - child->AnchoredPosition().y});
}

void UIExpeditionChapterSelection::Dispose() {
    for (ButtonWithEvent* button : {backButton.Get(), bgButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
    for (const Ref<UIExpeditionChapterSelectionNode>& node : chapterNodeList)
        if (node) {
            // The listener goes before the node returns to its pool, so that its next user's taps
            // do not reach this list.
            node->EventChapterSelected.Remove(this);
            node->Dispose();
            node->Return();
        }
    if (coroutineHelper)
        coroutineHelper->Stop(containerPositionRoutine);
    coroutineHelper = nullptr;
}

REGISTER_COMPONENT(UIExpeditionChapterSelection);

} // namespace pellinor
