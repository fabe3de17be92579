#pragma once

#include "game/ui/widgets/display_nodes.h"
#include "game/ui/widgets/reward_item.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

/// A row of a leaderboard's one-time rewards: what a goal of the season pays, with its claim button, highlighted while
/// claimable and marked once claimed. The goal itself (a best rank, a total score) is the subclass's to show.
class BaseUILeaderboardClaimRewardNode : public BaseUIComponent {
public:
    Event<const std::string&> EventClaimRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Depopulate() override;

    const std::string& RewardId() const { return rewardId; }
    bool IsClaimedShown() const { return claimedBackground->IsActiveSelf(); }
    const Ref<UIGenericSecondaryButton>& ClaimButton() const { return claimButton; }

protected:
    /// Shows the rewards (an absent list, or an empty place in it, keeps its rows as they are) and the claim state.
    void PopulateClaimReward(const std::string& id, const std::optional<UIRewardItemModels>& rewardItemNodeModels,
                             bool hasClaimed, bool isClaimable, const UIGenericSecondaryButtonModel& claimButtonModel,
                             bool isShowBackground);

private:
    void OnClaimClicked();

    Ref<UIGenericSecondaryButton> claimButton;
    Ref<SceneObject> selectedGroup, background, claimedBackground;
    Ref<UIRewardItem> rewardItemTemplate;
    Ref<Transform> rewardContainer;
    std::vector<Ref<UIRewardItem>> rewardItemNodes;
    std::string rewardId;
};

} // namespace pellinor
