/*
 * Fills a row of rewards and turns a press of its claim button into an event carrying the row's
 * reward id. The id stored by the last fill links the two, and Depopulate and Dispose clear it.
 * Init empties the node list, so it must come before the first fill.
 */
#include "game/social/widgets/base_ui_leaderboard_claim_reward_node.h"

namespace pellinor {

void BaseUILeaderboardClaimRewardNode::Describe(Fields& fields) {
    fields("claimButton", claimButton);
    fields("selectedGroup", selectedGroup);
    fields("background", background);
    fields("claimedBackground", claimedBackground);
    fields("rewardItemTemplate", rewardItemTemplate);
    fields("rewardContainer", rewardContainer);
}

void BaseUILeaderboardClaimRewardNode::Init() {
    rewardItemNodes.clear();
    claimButton->EventButtonClicked.Add(this, &BaseUILeaderboardClaimRewardNode::OnClaimClicked);
}

void BaseUILeaderboardClaimRewardNode::Dispose() {
    if (claimButton)
        claimButton->EventButtonClicked.Remove(this);
    for (const Ref<UIRewardItem>& item : std::exchange(rewardItemNodes, {}))
        if (item)
            item->Dispose();
    rewardId.clear();
}

void BaseUILeaderboardClaimRewardNode::Depopulate() {
    for (const Ref<UIRewardItem>& item : rewardItemNodes)
        item->Depopulate();
    background->SetActive(false);
    claimedBackground->SetActive(false);
    selectedGroup->SetActive(false);
    rewardId.clear();
}

void BaseUILeaderboardClaimRewardNode::PopulateClaimReward(
    const std::string& id, const std::optional<UIRewardItemModels>& rewardItemNodeModels, bool hasClaimed,
    bool isClaimable, const UIGenericSecondaryButtonModel& claimButtonModel, bool isShowBackground) {
    rewardId = id;
    if (rewardItemNodeModels) {
        const UIRewardItemModels& items = *rewardItemNodeModels;
        // Nodes from earlier fills are reused and the list grows by the shortfall: with 1 node and
        // 3 models, 2 more are made. A new node starts inactive, so a place without a model stays
        // hidden on it.
        while (Count(rewardItemNodes) < Count(items)) {
            const Ref<UIRewardItem> item = Instantiate(rewardItemTemplate.Get(), rewardContainer.Get());
            item->SetActive(false);
            item->Initialize();
            rewardItemNodes.push_back(item);
        }
        for (int i = 0; i < Count(items); ++i)
            if (items[i]) {
                rewardItemNodes[i]->SetActive(true);
                rewardItemNodes[i]->SetData(items[i]);
            }
    }
    // Once claimed, the claimed background replaces the normal one, even when isShowBackground is
    // true.
    background->SetActive(isShowBackground && !hasClaimed);
    claimedBackground->SetActive(hasClaimed);
    selectedGroup->SetActive(isClaimable);
    claimButton->Populate(claimButtonModel);
}

void BaseUILeaderboardClaimRewardNode::OnClaimClicked() {
    // An empty id means that the row holds no reward, so the press is dropped.
    if (!rewardId.empty())
        EventClaimRewardButtonClicked(rewardId);
}

} // namespace pellinor
