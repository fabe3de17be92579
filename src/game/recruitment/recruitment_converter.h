#pragma once

#include "game/recruitment/widgets/ui_recruitment_models.h"

namespace pellinor {

struct ExchangedRewardItemModel;
struct RewardDataContainer;

/// Turns a loot-box result into what the result screens show: the recruited cadets, what their duplicates were
/// exchanged for, and the buttons that go on.
class RecruitmentConverter {
public:
    using ExchangedItems = std::vector<Shared<ExchangedRewardItemModel>>;

    /// One entry per draw, in draw order; a draw without game data keeps its place as an empty entry.
    static std::vector<RecruitedCharacterModel> GetRecruitedCharacterModel(const RewardDataContainer& result);
    static UIRecruitmentResultSummaryModel GetResultSummaryModel(const RewardDataContainer& result);
    static int GetTotalForsakenShardAmount(const RewardDataContainer& result);
    static UIRecruitmentResultButtonPanelModel GetResultButtonPanelModel(const RewardDataContainer& result,
                                                                         bool isCampaignAvailable,
                                                                         bool haveEnoughCurrency, bool isReroll);
    static UIRecruitmentResultButtonPanelModel GetResultButtonPanelModelWithOnlyFinishButton();
    /// The empty model when nothing was exchanged.
    static UIRecruitmentResultShardInfoModel GetShardInfoModel(const ExchangedItems* exchanged);

    /// The first character-shard item of an exchanged list.
    static const ExchangedRewardItemModel* TryGetCharacterShardFromExchangedItem(const ExchangedItems& items);
    /// The first currency item of an exchanged list, when it is forsaken shards.
    static const ExchangedRewardItemModel* TryGetForsakenShardFromExchangedItem(const ExchangedItems& items);
};

} // namespace pellinor
