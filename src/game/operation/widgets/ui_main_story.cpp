/*
 * Shows the main story page: a strip of chapter nodes, a strip of act nodes, and the page's back
 * and main menu buttons. The page relays the two buttons' clicks and forwards moves and header
 * texts to the area concerned, and its Init and Dispose run down into both areas. Each node is
 * filled by SetData, which also clears its selection mark, so a selection has to be set after the
 * fill. The areas are optional in the scene, but the forwarding calls need theirs to be present.
 */
#include "game/operation/widgets/ui_main_story.h"

#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"

namespace pellinor {

void UIChapterNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("chapterHeaderText", chapterHeaderText);
    fields("chapterNameText", chapterNameText);
    fields("requiredLevelText", requiredLevelText);
    fields("chapterImage", chapterImage);
    fields("lockedIcon", lockedIcon);
    fields("lockedMask", lockedMask);
    fields("clearedIcon", clearedIcon);
    fields("notificationIcon", notificationIcon);
    fields("selectedFrame", selectedFrame);
    fields("requiredLevelIcon", requiredLevelIcon);
    fields("chapterButton", chapterButton);
}

void UIChapterNode::Init() {
    // SetData loads no chapter picture without this loader, so Init has to come before the first
    // fill and again after a Dispose.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    chapterButton->ButtonClicked.Add(this, &UIChapterNode::OnClicked);
}

void UIChapterNode::SetData(const UIChapterNodeModel& model) {
    index = model.Index;
    chapterId = model.ChapterId;
    if (!model.ChapterHeaderKey.empty()) {
        LocalizationHelper::SetLocalizedText(chapterHeaderText.Get(), model.ChapterHeaderKey, {model.ChapterNumber});
    } else {
        // A pooled node may have shown a numbered chapter before: its text no longer follows that key.
        LocalizationHelper::ClearLocalizedTextValues(chapterHeaderText.Get());
        chapterHeaderText->SetText(model.ChapterHeader);
    }
    if (!model.ChapterNameKey.empty())
        LocalizationHelper::SetLocalizedText(chapterNameText.Get(), model.ChapterNameKey);
    else
        chapterNameText->SetText(model.ChapterName);
    // The picture needs both an atlas and a sprite name; with either one empty no load is started.
    if (spriteLoader && !model.ChapterAtlasName.empty() && !model.ChapterAssetName.empty())
        spriteLoader->LoadSprite(chapterImage.Get(), model.ChapterAtlasName, model.ChapterAssetName, 1, 1, {}, true);
    SetLockStatus(model.IsLocked, model.RequiredLevel);
    // A refill drops the selection frame, even for the chapter that was selected, so the owner
    // calls SetSelectedStatus afterwards.
    selectedFrame->SetActive(false);
    clearedIcon->SetActive(model.IsCleared);
    notificationIcon->SetActive(model.HasNotification);
}

// The level shows exactly when the chapter is locked behind one, so that a node used again keeps no stale level.
void UIChapterNode::SetLockStatus(bool isLocked, const std::string& requiredLevel) {
    lockedIcon->SetActive(isLocked);
    lockedMask->SetActive(isLocked);
    chapterButton->SetInteractable(!isLocked);
    // A chapter locked behind level 12 shows the lock and the level, one locked with an empty
    // level shows the lock alone, and an open one hides the level even if the model names it.
    requiredLevelIcon->SetActive(isLocked && !requiredLevel.empty());
    if (isLocked && !requiredLevel.empty())
        requiredLevelText->SetText(requiredLevel);
}

void UIChapterNode::SetSelectedStatus(bool isSelected) {
    selectedFrame->SetActive(isSelected);
}

void UIChapterNode::Dispose() {
    if (chapterButton)
        chapterButton->ButtonClicked.Remove(this);
    // The sprite is unloaded while both the image and the loader still exist; the loader is
    // disposed and dropped only after that. The checks let Dispose run on a node that was never
    // set up.
    if (spriteLoader) {
        if (chapterImage)
            spriteLoader->UnloadSprite(chapterImage.Get());
        spriteLoader->Dispose();
    }
    spriteLoader = nullptr;
}

REGISTER_COMPONENT(UIChapterNode);

void UIStoryActNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("actNameText", actNameText);
    fields("battleIcon", battleIcon);
    fields("enterButton", enterButton);
    fields("rewardGroup", rewardGroup);
    fields("rewardAmountText", rewardAmountText);
    fields("rewardClaimedIcon", rewardClaimedIcon);
    fields("claimedBg", claimedBg);
    fields("notification", notification);
    fields("lockContent", lockContent);
    fields("unlockContent", unlockContent);
    fields("selectedMarker", selectedMarker);
}

void UIStoryActNode::Init() {
    enterButton->ButtonClicked.Add(this, &UIStoryActNode::OnClicked);
}

void UIStoryActNode::SetData(const UIStoryActNodeModel& model) {
    index = model.Index;
    actId = model.ActId;
    // Kept beyond the fill because OnClicked tests it at the time of the tap.
    isLocked = model.IsLocked;
    if (!model.ActNameKey.empty())
        LocalizationHelper::SetLocalizedText(actNameText.Get(), model.ActNameKey);
    else
        actNameText->SetText(model.ActName);
    battleIcon->SetActive(model.IsBattleAct);
    unlockContent->SetActive(!model.IsLocked);
    lockContent->SetActive(model.IsLocked);
    notification->SetActive(model.HasNotification);
    // As with a chapter node, the mark has to be set again after each fill.
    selectedMarker->SetActive(false);
    rewardGroup->SetActive(model.IsContainReward);
    // Without a reward the amount and the claimed marks are not touched, so a reused node relies
    // on the group just switched off to hide them.
    if (!model.IsContainReward)
        return;
    rewardAmountText->SetText(model.RewardAmountStr);
    rewardClaimedIcon->SetActive(model.IsRewardClaimed);
    claimedBg->SetActive(model.IsRewardClaimed);
}

// The lock is kept here as well as shown: an act that is not open yet never starts, whatever the template holds.
void UIStoryActNode::OnClicked() {
    if (!isLocked)
        EventEnterButtonClicked(actId);
}

void UIStoryActNode::SetSelectedStatus(bool isSelected) {
    selectedMarker->SetActive(isSelected);
}

void UIStoryActNode::Show() {
    GetSceneObject()->SetActive(true);
}

void UIStoryActNode::Hide() {
    GetSceneObject()->SetActive(false);
}

bool UIStoryActNode::IsShown() const {
    // Reads the node's own switch, the one that Show and Hide set, so a shown node counts as shown
    // even while the page above it is hidden.
    return GetSceneObject()->IsActiveSelf();
}

void UIStoryActNode::Dispose() {
    if (enterButton)
        enterButton->ButtonClicked.Remove(this);
}

REGISTER_COMPONENT(UIStoryActNode);

void UIMainStoryChapterSelectionArea::Describe(Fields& fields) {
    chapterNodes.Describe(fields, "chapterNodeTemplate", "nodeParent");
    fields("layoutGroup", layoutGroup);
}

void UIMainStoryChapterSelectionArea::Init() {
    // MoveToLatestChapter does nothing until this parent is set, and nothing again once Dispose
    // has cleared it.
    nodeParentProperty = chapterNodes.Container();
    // Read once, so a spacing changed after Init does not reach the step that MoveToLatestChapter
    // computes.
    paddingOffset = layoutGroup->Spacing();
}

void UIMainStoryChapterSelectionArea::Dispose() {
    chapterNodes.Dispose();
    nodeParentProperty = nullptr;
}

// Moves the strip at once, by whole steps of one node and one gap, to bring the chosen chapter to
// the second place. The step comes from the chosen node's own width, so the result is right only
// when the nodes are equally wide. An index outside the parent's children leaves the strip where
// it is.
void UIMainStoryChapterSelectionArea::MoveToLatestChapter(int targetNode) {
    auto* parent = dynamic_cast<RectTransform*>(nodeParentProperty.Get());
    if (!parent || targetNode < 0 || targetNode >= parent->ChildCount())
        return;
    auto* child = dynamic_cast<RectTransform*>(parent->GetChild(targetNode));
    if (!child)
        return;
    const float width = child->GetRect().width;
    // With nodes 300 wide and a spacing of 20, a step is 320: index 0 gives +320, index 1 gives 0
    // and index 4 gives 320 * (1 - 4) = -960. The vertical position is kept.
    parent->SetAnchoredPosition(
        {(width + paddingOffset) * static_cast<float>(1 - targetNode), parent->AnchoredPosition().y});
}

REGISTER_COMPONENT(UIMainStoryChapterSelectionArea);

void UIMainStoryActSelectionArea::Describe(Fields& fields) {
    actNodes.Describe(fields, "actNodeTemplate", "nodeParent");
    fields("chapterNumberText", chapterNumberText);
    fields("chapterNameText", chapterNameText);
    fields.Optional("autoSmoothScroll", autoSmoothScroll);
}

void UIMainStoryActSelectionArea::Init() {
    nodeParentProperty = actNodes.Container();
    if (autoSmoothScroll)
        autoSmoothScroll->Init();
}

void UIMainStoryActSelectionArea::Dispose() {
    actNodes.Dispose();
    nodeParentProperty = nullptr;
    if (autoSmoothScroll)
        autoSmoothScroll->Dispose();
}

void UIMainStoryActSelectionArea::SetChapterNumber(const std::string& localizedKey, const std::string& param) {
    // An empty key detaches the text from its former key and parameter instead of looking up an
    // empty one.
    if (localizedKey.empty())
        return LocalizationHelper::ClearLocalizedTextValues(chapterNumberText.Get());
    LocalizationHelper::SetLocalizedText(chapterNumberText.Get(), localizedKey, {param});
}

void UIMainStoryActSelectionArea::SetChapterName(const std::string& localizedKey) {
    if (localizedKey.empty())
        return LocalizationHelper::ClearLocalizedTextValues(chapterNameText.Get());
    LocalizationHelper::SetLocalizedText(chapterNameText.Get(), localizedKey);
}

// Where chapters are placed by arithmetic, acts leave the movement to the scroll widget, which
// brings the target to the centre. That widget is optional; without it the strip stays put and the
// error is logged.
void UIMainStoryActSelectionArea::MoveToLatestAct(int targetNode) {
    if (!autoSmoothScroll) {
        DebugLogHelper::LogError(fmt::format("{}:{} - No autoSmoothScroll ref!! cannot snap",
                                             TypeName<UIMainStoryActSelectionArea>(), "MoveToLatestAct"));
        return;
    }
    autoSmoothScroll->SmoothScrollTo(targetNode, UIAutoSmoothScroll::UIAutoScrollingModeEnum::ScrollToCenterTarget);
}

REGISTER_COMPONENT(UIMainStoryActSelectionArea);

void UIMainStory::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields.Optional("chapterSelectionArea", chapterSelectionArea);
    fields.Optional("actSelectionArea", actSelectionArea);
    fields("background", background);
    fields("titleText", titleText);
    fields("backButton", backButton);
    fields("mainMenuButton", mainMenuButton);
}

void UIMainStory::Init() {
    // Both relays are registered under this page, which is how Dispose can take them off again
    // with a plain Remove.
    backButton->ButtonClicked.Relay(this, EventBackButtonClicked);
    mainMenuButton->ButtonClicked.Relay(this, EventMainMenuButtonClicked);
    // The areas take their node parents from their lists in Init, so this has to run before the
    // page is asked to move to a chapter.
    if (chapterSelectionArea)
        chapterSelectionArea->Init();
    if (actSelectionArea)
        actSelectionArea->Init();
    ShowBackground();
}

void UIMainStory::Dispose() {
    // Either button may already be gone when the page is torn down, so each is tested before its
    // relay is removed.
    for (ButtonWithEvent* button : {backButton.Get(), mainMenuButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
    if (chapterSelectionArea)
        chapterSelectionArea->Dispose();
    if (actSelectionArea)
        actSelectionArea->Dispose();
}

// Gives null, after logging, when the scene has no chapter area, so callers have to test the
// result. GetActNodeParent follows the same rule for the act area.
Transform* UIMainStory::GetChapterNodeParent() const {
    if (!chapterSelectionArea) {
        DebugLogHelper::LogError("Missing UIMainStoryChapterSelectionArea reference on UIMainStory");
        return nullptr;
    }
    return chapterSelectionArea->NodeParent();
}

Transform* UIMainStory::GetActNodeParent() const {
    if (!actSelectionArea) {
        DebugLogHelper::LogError("Missing UIMainStoryActSelectionArea reference on UIMainStory");
        return nullptr;
    }
    return actSelectionArea->NodeParent();
}

// Unlike the two parent getters, this call and the three below it do not test for their area; use
// them only on a page whose scene has it.
void UIMainStory::MoveToLatestChapter(int targetNode) {
    chapterSelectionArea->MoveToLatestChapter(targetNode);
}

void UIMainStory::MoveToLatestAct(int targetNode) {
    actSelectionArea->MoveToLatestAct(targetNode);
}

void UIMainStory::SetActSelectionChapterNumberText(const std::string& localizedKey, const std::string& param) {
    actSelectionArea->SetChapterNumber(localizedKey, param);
}

void UIMainStory::SetActSelectionChapterNameText(const std::string& localizedKey) {
    actSelectionArea->SetChapterName(localizedKey);
}

REGISTER_COMPONENT(UIMainStory);

} // namespace pellinor
