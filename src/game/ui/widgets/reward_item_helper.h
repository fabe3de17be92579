#pragma once

#include "game/backend/models/reward_models.h"
#include "game/ui/widgets/display_nodes.h"
#include "game/ui/widgets/reward_item.h"

namespace pellinor {

struct RewardItemData;

/// Turns rewards in any of their shapes into what reward cells show. Each list keeps one place for each reward, in
/// order; a reward whose art cannot be found leaves its place empty, and is logged.
class RewardItemHelper {
public:
    /// Nothing when the game data has no such reward group.
    [[nodiscard]] static std::optional<UIRewardItemModels>
    ConvertToRewardItemModelList(std::string_view rewardId, bool isShowAmount, bool isShowClaimedObject);
    /// Nothing for no rewards. Grouping merges the rewards of one item, after an action reward has become the item
    /// that it stands for.
    [[nodiscard]] static std::optional<UIRewardItemModels> ConvertToRewardItemModelList(const RewardList& rewards,
                                                                                        bool isGroupAndSum,
                                                                                        bool isShowAmount,
                                                                                        bool isShowClaimedObject);
    /// Nothing for no rewards. An id of a playable character gives a portrait.
    [[nodiscard]] static std::optional<UIRewardItemModels>
    ConvertToRewardItemModelList(const Map<std::string, int>& rewards, bool isShowAmount, bool isShowClaimedObject);
    static UIRewardItemModels ConvertToRewardItemModelList(const std::vector<Shared<RewardItemData>>& rewardItemDatas,
                                                           bool isShowAmount, bool isShowClaimedObject);
    [[nodiscard]] static std::optional<UIRewardItemModel> ConvertToUIRewardItemModel(const std::string& itemId,
                                                                                     int amount, bool isCharacter,
                                                                                     bool isShowAmount,
                                                                                     bool isShowClaimedObject);
    /// These skip, and log, what the game data does not know.
    static std::vector<UITitleTextNodeModel>
    ConvertToUITitleTextNodeModelList(const std::vector<Shared<RewardItemData>>& rewardItemDatas);
    static std::vector<UISpecialItemNodeModel>
    ConvertToUISpecialItemNodeModelList(const std::vector<Shared<RewardItemData>>& rewardItemDatas);

    /// By item id, in the order of each id's first reward; the ids of the merged rewards are joined by commas.
    static RewardList GroupAndSumRewards(const RewardList& dataModels);
};

} // namespace pellinor
