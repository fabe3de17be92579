/*
 * Fills the widgets that describe a recruitment banner: a roll button, a character node made of
 * five atlas sprites, and a block with name, remaining time and a fixed row of nodes. The block
 * hands one model to each node by position and hides the nodes it does not need. Clicks travel the
 * other way, from the nodes up to the block. Each fill of the block is paired with a release,
 * tracked by isPopulated and setDetailNodeCount, so that sprites are unloaded before new ones are
 * set.
 */
#include "game/recruitment/widgets/ui_recruitment_banner_info.h"

#include "game/foundation/logging.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIRecruitmentRollButton);
REGISTER_COMPONENT(UIRecruitmentDetailNode);
REGISTER_COMPONENT(UIRecruitmentDetailBlock);

// ---- UIRecruitmentRollButton

void UIRecruitmentRollButton::Describe(Fields& fields) {
    fields("button", button);
    fields.Optional("buttonText", buttonText);
}

void UIRecruitmentRollButton::OnCreated() {
    button->EventButtonClicked.Add(this, &UIRecruitmentRollButton::OnButtonClicked);
}

void UIRecruitmentRollButton::OnDestroyed() {
    // The button may already be gone when this widget is destroyed, hence the test here that
    // OnCreated does without.
    if (button)
        button->EventButtonClicked.Remove(this);
}

void UIRecruitmentRollButton::Populate(const UIRecruitmentRollButtonModel& model) {
    buttonPos = model.ButtonPos;
    button->Populate(model.ButtonModel);
}

void UIRecruitmentRollButton::DePopulate() {
    button->Depopulate();
}

// ---- UIRecruitmentDetailNode

void UIRecruitmentDetailNode::Describe(Fields& fields) {
    fields("elementIcon", elementIcon);
    fields("roleIcon", roleIcon);
    fields("characterIcon", characterIcon);
    fields("characterBGIcon", characterBGIcon);
    fields("characterFrameIcon", characterFrameIcon);
    fields("nodeButton", nodeButton);
}

void UIRecruitmentDetailNode::OnCreated() {
    EnsureLoaders();
    nodeButton->ButtonClicked.Add(this, &UIRecruitmentDetailNode::OnNodeClicked);
}

// A node may be filled before it was first switched on, which is when it is created.
void UIRecruitmentDetailNode::EnsureLoaders() {
    // A non-empty list means the loaders exist, so OnCreated and Populate can both call this in
    // either order.
    if (!loaders.empty())
        return;
    // The order fixes the indexes that Populate uses: 0 element, 1 role, 2 character, 3
    // background, 4 frame. A new image has to be added in both places at the same position.
    for (const Ref<Image>& image : {elementIcon, roleIcon, characterIcon, characterBGIcon, characterFrameIcon})
        loaders.push_back(MakeOwned<UISimpleAtlasSpriteLoader>(image->GetSprite()));
}

void UIRecruitmentDetailNode::OnDestroyed() {
    if (nodeButton)
        nodeButton->ButtonClicked.Remove(this);
    for (const Owned<UISimpleAtlasSpriteLoader>& loader : loaders)
        loader->Dispose();
    // Disposed loaders must not remain in the list, or EnsureLoaders would take them for usable
    // ones.
    loaders.clear();
}

void UIRecruitmentDetailNode::Populate(const UIRecruitmentDetailNodeModel& model) {
    EnsureLoaders();
    loaders[0]->LoadSprite(elementIcon.Get(), model.AtlasElementIcon, model.SpriteElementIcon);
    loaders[1]->LoadSprite(roleIcon.Get(), model.AtlasRoleIcon, model.SpriteRoleIcon);
    loaders[2]->LoadSprite(characterIcon.Get(), model.AtlasCharacterIcon, model.SpriteCharacterIcon);
    loaders[3]->LoadSprite(characterBGIcon.Get(), model.AtlasBGIcon, model.SpriteBGIcon);
    loaders[4]->LoadSprite(characterFrameIcon.Get(), model.AtlasFrameIcon, model.SpriteFrameIcon);
}

// Unloads the sprites but keeps the loaders for the next fill. On a node that was never filled or
// created the list is empty and nothing happens.
void UIRecruitmentDetailNode::DePopulate() {
    for (const Owned<UISimpleAtlasSpriteLoader>& loader : loaders)
        loader->UnloadAll();
}

// ---- UIRecruitmentDetailBlock

void UIRecruitmentDetailBlock::Describe(Fields& fields) {
    fields("bannerNameText", bannerNameText);
    fields("remainingTimeText", remainingTimeText);
    fields("detailButton", detailButton);
    fields("detailButtonNoti", detailButtonNoti);
    fields("detailNodes", detailNodes);
}

void UIRecruitmentDetailBlock::OnCreated() {
    detailButton->ButtonClicked.Add(this, &UIRecruitmentDetailBlock::OnDetailClicked);
    // Indexes are given out once, by position. SetNodes pairs models and nodes the same way, so a
    // node's index is also that of its model.
    for (int index = 0; index < Count(detailNodes); ++index) {
        detailNodes[index]->SetNodeIndex(index);
        detailNodes[index]->EventNodeButtonClicked.Add(this, &UIRecruitmentDetailBlock::OnNodeClicked);
    }
}

void UIRecruitmentDetailBlock::Populate(const UIRecruitmentDetailBlockModel& model) {
    // The old nodes are released first; otherwise SetNodes would find a count still set, log an
    // error and leave the old content standing.
    if (isPopulated)
        UnsetNodes();
    isPopulated = true;
    LocalizationHelper::SetLocalizedText(bannerNameText, model.LocalizedDetailNameKey);
    LocalizationHelper::SetLocalizedTextOrClear(remainingTimeText, model.LocalizedRemainingTimeKey,
                                                model.RemainingTimeParams);
    remainingTimeText->SetActive(model.IsShowingRemainingTime);
    detailButtonNoti->SetActive(model.IsShowingDetailButtonNoti);
    SetNodes(model.DetailNodes);
}

void UIRecruitmentDetailBlock::DePopulate() {
    // Returning early also spares a block that was never filled the error that UnsetNodes logs.
    if (!isPopulated)
        return;
    UnsetNodes();
    isPopulated = false;
}

void UIRecruitmentDetailBlock::SetNodes(const std::vector<UIRecruitmentDetailNodeModel>& models) {
    if (setDetailNodeCount) {
        DebugLogHelper::LogError("Detail nodes are already set. Need to unset before setting again.");
        return;
    }
    const int count = Count(models);
    // Recorded even if no node ends up visible. An empty model list stores 0, which still counts
    // as set; only nullopt means not set.
    setDetailNodeCount = count;
    for (int index = 0; index < Count(detailNodes); ++index) {
        // Too short a list hides the whole row, not just the spare nodes. Models beyond the row
        // are dropped: with 5 nodes and 7 models, the first 5 are shown.
        const bool isShown = index < count && count >= FORCE_HIDE_ALL_NODES_IF_COUNT_LESS_THAN;
        detailNodes[index]->SetActive(isShown);
        if (isShown)
            detailNodes[index]->Populate(models[index]);
    }
}

void UIRecruitmentDetailBlock::UnsetNodes() {
    if (!setDetailNodeCount) {
        DebugLogHelper::LogError("Detail nodes are not set. Cannot unset.");
        return;
    }
    // Reads the count and clears it in one step, so SetNodes may run again. The count is that of
    // the models and can exceed the row, so it is capped: 7 models on 5 nodes release 5.
    const int count = std::min(*std::exchange(setDetailNodeCount, std::nullopt), Count(detailNodes));
    for (int index = 0; index < count; ++index) {
        detailNodes[index]->DePopulate();
        detailNodes[index]->SetActive(false);
    }
}

} // namespace pellinor
