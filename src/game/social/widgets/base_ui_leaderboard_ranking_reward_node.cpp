/*
 * Builds the contents of a rank bracket's row from up to three lists and tears them down again.
 * PopulateRewards destroys what the last fill made and instantiates new nodes under one container,
 * remembering them in four lists that CleanUp empties. Depopulate is the lighter step: it blanks
 * the nodes and the row but keeps them until the next fill or Dispose. The sprite loader lives
 * from Init to Dispose and serves SetImage.
 */
#include "game/social/widgets/base_ui_leaderboard_ranking_reward_node.h"

namespace pellinor {

void BaseUILeaderboardRankingRewardNode::Describe(Fields& fields) {
    fields("rankImage", rankImage);
    fields("rankRangeNumberText", rankRangeNumberText);
    fields("rewardContainer", rewardContainer);
    fields("selectedGroup", selectedGroup);
    fields("background", background);
    fields("specialItemTemplate", specialItemTemplate);
    fields("rewardItemTemplate", rewardItemTemplate);
    fields("titleTextTemplate", titleTextTemplate);
    fields("plusIconTemplate", plusIconTemplate);
}

void BaseUILeaderboardRankingRewardNode::Init() {
    // The lists are cleared without destroying anything, so a row that is already filled must go
    // through Dispose before it is initialized again.
    specialItemNodes.clear();
    rewardItemNodes.clear();
    titleTextNodes.clear();
    plusIcons.clear();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void BaseUILeaderboardRankingRewardNode::Dispose() {
    CleanUp();
    if (spriteLoader)
        spriteLoader->Dispose();
    // A null loader marks the row as disposed: SetImage and Depopulate both check it and skip
    // their sprite work.
    spriteLoader = nullptr;
}

void BaseUILeaderboardRankingRewardNode::Depopulate() {
    for (const Ref<UIRewardItem>& item : rewardItemNodes)
        if (item)
            item->Depopulate();
    for (const Ref<BaseUIComponent>& node : titleTextNodes)
        if (node)
            node->Depopulate();
    for (const Ref<BaseUIComponent>& node : specialItemNodes)
        if (node)
            node->Depopulate();
    // The sprites are released but the loader stays, so the row can be filled again without
    // another Init.
    if (spriteLoader)
        spriteLoader->UnloadAll();
    SetText(rankRangeNumberText.Get(), "");
    selectedGroup->SetActive(false);
    background->SetActive(false);
}

void BaseUILeaderboardRankingRewardNode::CleanUp() {
    // The exchange empties the member before the first node is disposed, so the list never holds a
    // node that is being destroyed.
    for (const Ref<UIRewardItem>& item : std::exchange(rewardItemNodes, {}))
        if (item) {
            item->Dispose();
            Destroy(item->GetSceneObject());
        }
    // Titles and special items are kept as their common base type, which lets one loop take down
    // both lists.
    for (auto* list : {&titleTextNodes, &specialItemNodes})
        for (const Ref<BaseUIComponent>& node : std::exchange(*list, {}))
            if (node) {
                node->Dispose();
                Destroy(node->GetSceneObject());
            }
    for (const Ref<SceneObject>& plus : std::exchange(plusIcons, {}))
        if (plus)
            Destroy(plus.Get());
}

Ref<SceneObject> BaseUILeaderboardRankingRewardNode::AddPlusIcon() {
    const Ref<SceneObject> plus = Instantiate(plusIconTemplate.Get(), rewardContainer.Get());
    plus->SetActive(true);
    plusIcons.push_back(plus);
    return plus;
}

void BaseUILeaderboardRankingRewardNode::PopulateRewards(
    const std::optional<UIRewardItemModels>& rewardItemNodeModels,
    const std::optional<std::vector<UITitleTextNodeModel>>& titleTextNodeModels,
    const std::optional<std::vector<UISpecialItemNodeModel>>& specialItemNodeModels) {
    // Starting from empty lists makes the loops below create exactly one node for each model,
    // whatever the last fill held.
    CleanUp();
    if (rewardItemNodeModels) {
        while (Count(rewardItemNodes) < Count(*rewardItemNodeModels)) {
            const Ref<UIRewardItem> item = Instantiate(rewardItemTemplate.Get(), rewardContainer.Get());
            item->SetActive(false);
            item->Initialize();
            rewardItemNodes.push_back(item);
        }
        for (int i = 0; i < Count(*rewardItemNodeModels); ++i) {
            // A place without a model still has its node, left inactive, so that node i keeps
            // matching model i; RewardItemCount includes it.
            if (!(*rewardItemNodeModels)[i])
                continue;
            rewardItemNodes[i]->SetActive(true);
            rewardItemNodes[i]->SetData((*rewardItemNodeModels)[i]);
        }
    }
    // An empty list is treated like an absent one, so no plus appears for it. Two rewards, one
    // title and no special items give two reward nodes, one plus and one title.
    if (titleTextNodeModels && !titleTextNodeModels->empty()) {
        AddPlusIcon();
        while (Count(titleTextNodes) < Count(*titleTextNodeModels)) {
            const Ref<UITitleTextNode> node = Instantiate(titleTextTemplate.Get(), rewardContainer.Get());
            node->Hide();
            node->Init();
            titleTextNodes.push_back(node);
        }
        for (int i = 0; i < Count(*titleTextNodeModels); ++i)
            if (const Ref<UITitleTextNode> node = titleTextNodes[i].As<UITitleTextNode>()) {
                node->Show();
                node->Populate((*titleTextNodeModels)[i]);
            }
    }
    if (specialItemNodeModels && !specialItemNodeModels->empty()) {
        AddPlusIcon();
        while (Count(specialItemNodes) < Count(*specialItemNodeModels)) {
            const Ref<UISpecialItemNode> node = Instantiate(specialItemTemplate.Get(), rewardContainer.Get());
            node->Hide();
            node->Init();
            specialItemNodes.push_back(node);
        }
        for (int i = 0; i < Count(*specialItemNodeModels); ++i)
            if (const Ref<UISpecialItemNode> node = specialItemNodes[i].As<UISpecialItemNode>()) {
                node->Show();
                node->Populate((*specialItemNodeModels)[i]);
            }
    }
}

void BaseUILeaderboardRankingRewardNode::SetImage(Image* image, const std::string& atlasName,
                                                  const std::string& iconName) {
    // With an empty name or no loader the image keeps the sprite it has; nothing is cleared here.
    if (!image || atlasName.empty() || iconName.empty() || !spriteLoader)
        return;
    spriteLoader->LoadSprite(image, atlasName, iconName, 1, 0, {}, true);
}

void BaseUILeaderboardRankingRewardNode::SetText(Text* tmpText, const std::string& displayString) {
    if (tmpText)
        tmpText->SetText(displayString);
}

} // namespace pellinor
